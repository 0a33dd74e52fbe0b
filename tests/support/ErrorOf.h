#pragma once

#include <string>

#include "engine/EngineError.h"

namespace cablesel::testing {

// The message of the EngineError the call raises, or "(no error)".
inline std::string errorOf(auto&& call) {
    try {
        call();
    } catch (const EngineError& error) {
        return error.what();
    }
    return "(no error)";
}

}  // namespace cablesel::testing
