#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "analysis/RatingTable.h"
#include "analysis/Route.h"
#include "analysis/SagWindow.h"
#include "analysis/SpanProfile.h"
#include "analysis/StringingTable.h"
#include "design/CatalogueFingerprint.h"
#include "engine/CalculationTrace.h"
#include "report/ReportJob.h"

namespace cablesel {

// An optional part: its figures, or the error that stopped it (which the
// report states in the part's place).
template <typename Figures>
struct ReportPart {
    std::optional<Figures> figures;
    std::string error;
};

// The sag window's part without a clearance to check.
inline constexpr const char* kNoClearanceText = "Не указан требуемый габарит до земли";
// The route's part without a pole list.
inline constexpr const char* kNoPoleListText = "Не указан список опор";

// The sag window with the curves of the row its chart shows: the
// recommended one, or the weakest where none is.
struct SagWindowFigures {
    SagWindow window;
    std::size_t chartRow = 0;  // in window.rows
    std::vector<SagCurvePoint> curve;
};

// Everything one report shows, computed once.
struct ReportData {
    ReportJob job;
    std::time_t createdAt = 0;
    std::string programVersion;
    std::filesystem::path catalogueFolder;  // absolute
    CatalogueFileFacts catalogue;
    CalculationTrace trace;
    CalculationResult result;
    RatingTable ratings;
    std::optional<ReportPart<StringingTable>> stringing;
    std::optional<ReportPart<SagWindowFigures>> sagWindow;
    std::optional<ReportPart<SpanProfile>> spanProfile;
    std::optional<ReportPart<Route>> route;
    // With the route: each of its sections worked through.
    std::vector<SectionWorking> routeWorking;
};

// A note whose subject is the route of its pole list: then the span of the
// window's inputs is not worked through, and the route's is its one verdict.
inline bool isRouteNote(const ReportData& data) { return data.route && data.route->figures; }

// Runs the calculation with its trace, fingerprints its catalogue and
// computes the analyses of the report. Raises the calculation's EngineError,
// or DesignFileError when the catalogue cannot be read for its hash: then no
// report is made. An optional part that fails keeps its error instead.
ReportData gatherReport(const ReportJob& job);

}  // namespace cablesel
