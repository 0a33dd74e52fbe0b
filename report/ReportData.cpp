/*
 * Computes what a report shows in one pass and hands it on as a single ReportData. The main
 * calculation, the catalogue's facts and the rating table come first and unguarded, so an
 * exception from them leaves gatherReport. Each optional analysis then runs inside partOf, which
 * turns an EngineError into text, so one failed analysis does not stop the next. The route comes
 * last, and its sections are worked through only if it has figures.
 */
#include "report/ReportData.h"

#include "CableselVersion.h"
#include "analysis/RowEvaluation.h"
#include "engine/EngineError.h"

namespace cablesel {
namespace {

// Points of the sag window's chart across its range.
constexpr int kSagCurveIntervals = 300;

// Leaves the figures empty when compute raises an EngineError. Other exception types are not
// caught here and pass to the caller.
template <typename Figures, typename Compute>
ReportPart<Figures> partOf(Compute compute) {
    ReportPart<Figures> part;
    try {
        part.figures = compute();
    } catch (const EngineError& error) {
        part.error = error.what();
    }
    return part;
}

}  // namespace

ReportData gatherReport(const ReportJob& job) {
    ReportData data;
    data.job = job;
    data.createdAt = std::time(nullptr);
    data.programVersion = CABLESEL_VERSION;
    DiscardingSink nothingShown;
    data.result = runCalculation(job.texts, nothingShown, job.options, data.trace);
    const std::filesystem::path& folder = job.options.catalogueDirectory;
    // An empty folder means the current directory: run in /home/a, it becomes "/home/a/." and then
    // "/home/a/".
    data.catalogueFolder = std::filesystem::absolute(folder.empty() ? "." : folder).lexically_normal();
    data.catalogue = describeCatalogue(job.texts, job.options.catalogueDirectory);
    data.ratings = computeRatingTable(job.texts, job.options);

    if (job.parts.stringing) {
        data.stringing = partOf<StringingTable>(
            [&] { return computeStringingTable(job.texts, job.options, job.analysis.stringing); });
    }
    if (job.parts.sagWindow) {
        data.sagWindow = partOf<SagWindowFigures>([&] {
            const std::optional<SagWindowParameters> parameters = sagWindowParameters(job.analysis.sagWindow);
            if (!parameters) throw EngineError(kNoClearanceText);
            SagWindowFigures figures;
            figures.window = computeSagWindow(job.texts, job.options, *parameters);
            const std::vector<SagWindowRow>& rows = figures.window.rows;
            // Finds the recommended row by its slot. With no recommendation or no match, chartRow
            // keeps its initial 0, the first row.
            for (std::size_t i = 0; i < rows.size(); ++i)
                if (figures.window.recommended && rows[i].slot == figures.window.recommended->slot)
                    figures.chartRow = i;
            // Without rows, index 0 would be out of range, so the curve stays empty.
            if (!rows.empty())
                figures.curve = computeSagCurve(job.texts, job.options, *parameters, rows[figures.chartRow].slot,
                                                kSagCurveIntervals);
            return figures;
        });
    }
    if (job.parts.spanProfile) {
        data.spanProfile = partOf<SpanProfile>([&] {
            SpanProfileParameters parameters;
            parameters.groundRise = job.analysis.sagWindow.groundRise;
            parameters.clearance = job.analysis.sagWindow.clearance;
            return computeSpanProfile(job.texts, job.options, parameters);
        });
    }
    if (job.parts.route) {
        // With the options the route window shares with the sag and
        // stringing windows.
        data.route = partOf<Route>([&] {
            if (job.poleListFile.empty()) throw EngineError(kNoPoleListText);
            RouteParameters parameters;
            parameters.clearance = job.analysis.sagWindow.clearance;
            parameters.stringing = job.analysis.stringing;
            checkRouteParameters(parameters);
            return computeRoute(readPoleList(job.poleListFile), job.texts, job.options, parameters);
        });
        if (data.route->figures) data.routeWorking = workThroughSections(*data.route->figures, job.texts, job.options);
    }
    return data;
}

}  // namespace cablesel
