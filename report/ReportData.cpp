#include "report/ReportData.h"

#include "CableselVersion.h"
#include "analysis/RowEvaluation.h"
#include "engine/EngineError.h"

namespace cablesel {
namespace {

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
    data.catalogueFolder = std::filesystem::absolute(folder.empty() ? "." : folder).lexically_normal();
    data.catalogue = describeCatalogue(job.texts, job.options.catalogueDirectory);
    data.ratings = computeRatingTable(job.texts, job.options);

    if (job.parts.stringing) {
        data.stringing = partOf<StringingTable>(
            [&] { return computeStringingTable(job.texts, job.options, job.analysis.stringing); });
    }
    if (job.parts.sagWindow) {
        data.sagWindow = partOf<SagWindow>([&] {
            const std::optional<SagWindowParameters> parameters = sagWindowParameters(job.analysis.sagWindow);
            if (!parameters) throw EngineError(kNoClearanceText);
            return computeSagWindow(job.texts, job.options, *parameters);
        });
    }
    return data;
}

}  // namespace cablesel
