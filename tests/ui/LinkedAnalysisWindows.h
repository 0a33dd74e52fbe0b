#pragma once

#include <memory>

#include "ui/AnalysisPlugin.h"
#include "ui/analysis/AnalysisWindowSet.h"

namespace cablesel::testing {

// The analysis windows linked into a test, in place of the plugin.
class LinkedAnalysisWindows : public ui::AnalysisWindowsPlugin {
public:
    std::unique_ptr<ui::AnalysisWindows> createWindows(ui::AnalysisHost& host) override {
        return ui::createAnalysisWindows(host);
    }
};

}  // namespace cablesel::testing
