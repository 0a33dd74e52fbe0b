#pragma once

#include "engine/DesignRequest.h"
#include "engine/InputTexts.h"

namespace cablesel {

// Which of the request's own values the checks see.
enum class CheckedRequest {
    whole,
    // The sag window scans the sag: its reduced height is checked at every
    // scanned sag (checkReducedHeight) instead.
    anySag,
    // A route: its pole list, checked as it is read, gives the spans and the
    // heights, and each section's reduced height is checked on its own.
    withoutSpanAndHeight,
};

// Refuses a request the calculation cannot mean, before its catalogue is
// read: the first failing check, in a fixed order, raises its EngineError.
// A text the message quotes is quoted as typed, its first 40 characters
// when longer. A request that passes is calculated unchanged.
void checkDesignRequest(const DesignRequest& request, const InputTexts& texts,
                        CheckedRequest checked = CheckedRequest::whole);

// The one check of a request whose sag or geometry was derived anew: the
// reduced height within the wind tables.
void checkReducedHeight(const DesignRequest& request);

}  // namespace cablesel
