/*
 * Polls /proc/self/task, which has one entry per thread, until one entry is left or time runs out.
 */
#include "ui/ThreadsAtExit.h"

#include <chrono>
#include <filesystem>
#include <iterator>
#include <system_error>
#include <thread>

namespace cablesel::ui {

void waitForOtherThreadsToEnd() {
    // A steady clock, so that setting the system time cannot stretch the wait.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < giveUp) {
        std::error_code error;
        auto threads = std::filesystem::directory_iterator("/proc/self/task", error);
        // An unreadable directory ends the wait at once: nothing can be counted.
        if (error || std::distance(threads, std::filesystem::directory_iterator()) <= 1) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace cablesel::ui
