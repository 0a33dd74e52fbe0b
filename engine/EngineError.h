#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace cablesel {

// The one kind of error the engine raises. Its message() is the exact text
// the user sees (the window may add a full stop when it shows it).
class EngineError : public std::runtime_error {
public:
    explicit EngineError(const std::string& message)
        : std::runtime_error(message), message_(std::make_shared<const std::string>(message)) {}

    // The whole text. what() ends at the first NUL byte, and a typed text
    // quoted in the message may hold one. Shared, so that copying the error
    // cannot throw.
    const std::string& message() const noexcept { return *message_; }

private:
    std::shared_ptr<const std::string> message_;
};

// Texts of the arithmetic faults, shared by every formula.
inline constexpr const char* kDivisionByZeroText = "Floating point division by zero";
inline constexpr const char* kInvalidOperationText = "Invalid floating point operation";
inline constexpr const char* kOverflowText = "Floating point overflow";

}  // namespace cablesel
