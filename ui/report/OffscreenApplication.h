#pragma once

#include <memory>

class QApplication;

namespace cablesel::ui {

// The Qt application a report needs when the process has none (cablesel-cli):
// on the offscreen platform, so that no display is needed, whatever
// QT_QPA_PLATFORM says. Nothing is started when an application runs already.
class OffscreenApplication {
public:
    OffscreenApplication();
    ~OffscreenApplication();
    OffscreenApplication(const OffscreenApplication&) = delete;
    OffscreenApplication& operator=(const OffscreenApplication&) = delete;

private:
    // QApplication keeps argc and argv for its lifetime.
    int argc_ = 3;
    char program_[16] = "cablesel-cli";
    char platformOption_[16] = "-platform";
    char platform_[16] = "offscreen";
    char* argv_[4] = {program_, platformOption_, platform_, nullptr};
    std::unique_ptr<QApplication> application_;
};

}  // namespace cablesel::ui
