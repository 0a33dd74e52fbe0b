#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/CableType.h"

namespace cablesel {

// One row of a catalogue file as the calculation reads it, with every value
// of its line, the unused positions included, and where in the file it came
// from.
struct CatalogueLine {
    int firstLine = 0;           // of the file, counted from 1, where its first value is
    int lastLine = 0;            // where its last value is (later than firstLine for a short line)
    std::vector<double> values;  // valuesPerLine values; a value missing at the end of the data is 0
    int valuesFound = 0;         // values present in the file; fewer at the end of the data
    int valuesIgnored = 0;       // values after the last position on its last line, which the reading skips
    std::string error;           // the reader's message for a value that does not read, else empty
};

// The rows of a catalogue file in slot order, from the type's first slot.
struct CatalogueLines {
    CableType type = CableType::zv1;
    std::vector<CatalogueLine> rows;
    bool restNotRead = false;  // the table was full before the end of the data
};

// Reads the file as loadCableCatalogue reads it, keeping what it drops:
// every row gets the values the calculation gets, in the same slots, but a
// value that does not read is kept as the row's error and the reading goes
// on. Raises EngineError for a file that cannot be read, with the
// calculation's texts.
CatalogueLines readCatalogueLines(CableType type, const std::filesystem::path& file);

}  // namespace cablesel
