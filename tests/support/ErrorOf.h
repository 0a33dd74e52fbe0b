#pragma once

#include <string>

#include "engine/EngineError.h"

namespace cablesel::testing {

// The message of the error of that kind (the engine's by default) the call
// raises, or "(no error)".
template <typename Error = EngineError>
std::string errorOf(auto&& call) {
    try {
        call();
    } catch (const Error& error) {
        return error.what();
    }
    return "(no error)";
}

}  // namespace cablesel::testing
