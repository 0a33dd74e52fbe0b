#include "design/CatalogueFingerprint.h"

#include <array>
#include <cstdint>
#include <memory>

#include <glib.h>

#include "design/DesignFileError.h"
#include "design/FileReadRefusal.h"
#include "engine/CableType.h"

namespace cablesel {
namespace {

// GLib's checksum: the window loads GLib anyway (through Qt), so hashing
// costs its start-up nothing, where a crypto library would add its pages.
// Streamed: memory stays the same whatever the size. The size is what was
// hashed, which a file written meanwhile may make differ from its size on
// opening.
CatalogueFileFacts hashOf(BoundedFile& file, const char* fileName) {
    const std::unique_ptr<GChecksum, decltype(&g_checksum_free)> checksum(g_checksum_new(G_CHECKSUM_SHA256),
                                                                          g_checksum_free);
    CatalogueFileFacts facts;
    facts.fileName = fileName;
    std::array<char, 16384> buffer;
    while (const std::size_t count = file.read(buffer)) {
        g_checksum_update(checksum.get(), reinterpret_cast<const guchar*>(buffer.data()), static_cast<gssize>(count));
        facts.size += count;
    }
    facts.sha256 = g_checksum_get_string(checksum.get());
    return facts;
}

}  // namespace

CatalogueFileFacts describeCatalogue(const InputTexts& texts, const std::filesystem::path& catalogueDirectory) {
    const char* fileName = cableTypeDefinition(cableTypeFromText(texts.cableType)).catalogue.fileName;
    // Hashed as streamed, whatever its size.
    BoundedFile file(catalogueDirectory / fileName, SIZE_MAX, fileReadRefusal("каталог", fileName));
    return hashOf(file, fileName);
}

CatalogueFingerprint fingerprintCatalogue(const InputTexts& texts, const std::filesystem::path& catalogueDirectory) {
    CatalogueFileFacts facts = describeCatalogue(texts, catalogueDirectory);
    return {std::move(facts.fileName), std::move(facts.sha256)};
}

}  // namespace cablesel
