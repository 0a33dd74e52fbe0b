#pragma once

#include <exception>
#include <new>
#include <optional>
#include <string>

#include "engine/EngineError.h"

namespace cablesel::cli {

// Runs one request; returns the text of the error that ended it, or none.
// Running out of memory is not an outcome of the request: it ends the
// program.
template <typename Run>
std::optional<std::string> requestErrorOf(Run&& run) {
    try {
        run();
    } catch (const EngineError& error) {
        return error.message();
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& error) {
        return std::string(error.what());
    }
    return std::nullopt;
}

}  // namespace cablesel::cli
