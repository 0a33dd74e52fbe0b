#pragma once

namespace cablesel::ui {

// Waits (at most two seconds) until the process has no thread but the
// caller's. Qt's pool threads (the raster engine fills large images with
// them) are detached: an application's end waits for their work, not for
// their exit. Called as a process ends, so that what runs at exit (the leak
// check of a sanitized build among it) never meets a thread halfway through
// its exit; that check's tracer crashes on one.
void waitForOtherThreadsToEnd();

}  // namespace cablesel::ui
