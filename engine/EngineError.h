#pragma once

#include <stdexcept>
#include <string>

namespace cablesel {

// The one kind of error the engine raises. Its what() is the exact text the
// user sees (the window may add a full stop when it shows it).
class EngineError : public std::runtime_error {
public:
    explicit EngineError(const std::string& message) : std::runtime_error(message) {}
};

// Texts of the arithmetic faults, shared by every formula.
inline constexpr const char* kDivisionByZeroText = "Floating point division by zero";
inline constexpr const char* kInvalidOperationText = "Invalid floating point operation";
inline constexpr const char* kOverflowText = "Floating point overflow";

}  // namespace cablesel
