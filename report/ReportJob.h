#pragma once

#include <string>

#include "design/AnalysisOptions.h"
#include "design/TitleBlock.h"
#include "engine/Calculation.h"
#include "engine/InputTexts.h"

namespace cablesel {

// The parts of a report the user asks for beside those it always has.
struct ReportParts {
    bool stringing = false;
    bool sagWindow = false;  // needs the clearance of the analysis options
    bool spanProfile = false;
    bool route = false;  // needs the job's pole list
};

// What one report is made from: the inputs as typed, how they are read, the
// analysis options, the parts asked for and the title block of its pages.
struct ReportJob {
    InputTexts texts;
    CalculationOptions options;
    AnalysisOptions analysis;
    ReportParts parts;
    // The route's pole list, read when the report is made, so that it shows
    // the file as it is then; empty while there is none.
    std::string poleListFile;
    TitleBlock titleBlock;
};

}  // namespace cablesel
