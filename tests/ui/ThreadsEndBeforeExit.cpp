// Linked into every window test: destroyed with the static objects, before
// the leak check of a sanitized build runs, it lets Qt's pool threads end.
#include "ui/ThreadsAtExit.h"

namespace {

struct ThreadsEndBeforeExit {
    ThreadsEndBeforeExit() = default;
    ThreadsEndBeforeExit(const ThreadsEndBeforeExit&) = delete;
    ThreadsEndBeforeExit& operator=(const ThreadsEndBeforeExit&) = delete;
    ~ThreadsEndBeforeExit() { cablesel::ui::waitForOtherThreadsToEnd(); }
};

const ThreadsEndBeforeExit waitAtExit;

}  // namespace
