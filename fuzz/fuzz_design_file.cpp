// Arbitrary bytes as the text of a design file. Only the design library's
// error may come out of reading; a design that reads must save without an
// error and read back as the same text, and compare with itself as unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "design/DesignChanges.h"
#include "design/DesignFileError.h"
#include "design/DesignFormat.h"

using namespace cablesel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    DesignRecord design;
    try {
        design = parseDesignText(text, "fuzz.cablesel");
    } catch (const DesignFileError&) {
        return 0;
    }
    // Any exception from here on escapes and aborts: a design that opens but
    // cannot be saved again would be lost work.
    const std::string saved = designFileText(design);
    if (designFileText(parseDesignText(saved, "fuzz.cablesel")) != saved) std::abort();
    if (!designChanges(design, design.results, design.catalogue, design.decimalSeparator).empty()) std::abort();
    return 0;
}
