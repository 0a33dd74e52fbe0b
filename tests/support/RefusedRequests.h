#pragma once

#include <string>
#include <vector>

#include "engine/InputTexts.h"

namespace cablesel::testing {

// A request the calculation cannot mean, typed into the window's inputs,
// and the message that refuses it. The texts are the window's defaults but
// for the one changed; numbers are written with ".".
struct RefusedRequest {
    const char* what;
    InputTexts texts;
    std::string message;
};

// Every refusal of the checks, in their order, with the values at the edge
// of each.
const std::vector<RefusedRequest>& refusedRequests();

// The texts with "." replaced by the separator given.
InputTexts withSeparator(InputTexts texts, const std::string& separator);

}  // namespace cablesel::testing
