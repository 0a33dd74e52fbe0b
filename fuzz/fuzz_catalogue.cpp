// Arbitrary bytes as the catalogue file of one of the cable types (chosen by
// the first byte), loaded and used by the whole calculation; read as well by
// the catalogue tools, which must see every value where the loader puts it,
// check it, and bring a table without errors through CSV unchanged.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "FuzzSink.h"
#include "analysis/CatalogueCheck.h"
#include "analysis/CatalogueCsv.h"
#include "analysis/CatalogueTable.h"
#include "engine/CableCatalogue.h"
#include "engine/Calculation.h"
#include "engine/EngineError.h"

using namespace cablesel;

namespace {

// A folder of its own for the catalogue file, in memory where there is
// /dev/shm; removed when the process ends normally.
class ScratchDirectory {
public:
    ScratchDirectory() {
        const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string pattern = std::string(base) + "/cablesel-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The tools' reading against the loader's: the same rows, the same values
// in every slot; the loader's error where it fails.
void compareWithTheTools(CableType type, const std::filesystem::path& file) {
    std::string loaderError;
    CableCatalogue catalogue;
    try {
        catalogue = loadCableCatalogue(type, file.parent_path());
    } catch (const EngineError& error) {
        loaderError = error.message();
    }
    CatalogueTable table;
    try {
        table = readCatalogueTable(type, file);
    } catch (const EngineError& error) {
        if (error.message() != loaderError) std::abort();
        return;
    }
    std::string firstError;
    for (const CatalogueTableRow& row : table.rows)
        if (firstError.empty()) firstError = row.readError;
    if (firstError != loaderError) std::abort();
    const std::vector<CatalogueProblem> problems = checkCatalogue(table, ",");
    if (!firstError.empty()) {
        if (!hasCatalogueError(problems)) std::abort();
        return;
    }
    if (static_cast<int>(table.rows.size()) != catalogue.rowsRead) std::abort();
    const int firstSlot = catalogueFormat(type).firstSlot;
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const CatalogueRow row = catalogue.row(firstSlot + static_cast<int>(r));
        const double loaded[] = {row.ratedLoad,    row.diameter,         row.elasticModulus,    row.massPerKm,
                                 row.crossSection, row.thermalExpansion, row.maxPermissibleLoad};
        for (int f = 0; f < kCatalogueFieldCount; ++f) {
            const double read = table.value(r, static_cast<CatalogueField>(f));
            if (!(read == loaded[f] || (read != read && loaded[f] != loaded[f]))) std::abort();
        }
    }
    // Lines past the search only warn in the check, but import sorts every
    // line into blocks and refuses gaps there: the round trip is promised
    // for a table the check finds nothing in.
    if (!problems.empty() || table.rows.size() % static_cast<std::size_t>(catalogueFormat(type).rowsPerRating)) return;
    const CatalogueTable back = importCatalogueCsv(exportCatalogueCsv(table, ","), type);
    if (catalogueFileText(back) != catalogueFileText(table)) std::abort();
}

const std::filesystem::path& scratchDirectory() {
    static const ScratchDirectory directory;
    return directory.path();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const CableTypeDefinition& type = kCableTypes[data[0] % kCableTypes.size()];
    const std::filesystem::path file = scratchDirectory() / type.catalogue.fileName;
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    try {
        const CableCatalogue catalogue = loadCableCatalogue(type.type, scratchDirectory());
        if (catalogue.rowsRead < 1 || catalogue.rowsRead > kCatalogueCapacity) std::abort();
    } catch (const EngineError&) {}

    compareWithTheTools(type.type, file);

    InputTexts texts;
    texts.cableType = type.name;
    texts.fibreCount = (data[0] & 0x80) ? "100" : "16";
    FuzzSink sink(".");
    CalculationOptions options;
    options.catalogueDirectory = scratchDirectory();
    try {
        const CalculationResult result = runCalculation(texts, sink, options);
        if (result.rowsEvaluated < 1 || sink.verdicts() < 1) std::abort();
    } catch (const EngineError&) {}
    return 0;
}
