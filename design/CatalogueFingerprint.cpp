#include "design/CatalogueFingerprint.h"

#include <array>
#include <memory>

#include <openssl/evp.h>

#include "design/DesignFileError.h"
#include "design/ReadOnlyFile.h"
#include "engine/CableType.h"

namespace cablesel {
namespace {

std::string hexOf(const unsigned char* bytes, unsigned int count) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < count; ++i) {
        hex += kDigits[bytes[i] >> 4];
        hex += kDigits[bytes[i] & 0xf];
    }
    return hex;
}

// Streamed through the digest: memory stays the same whatever the size.
std::string sha256Of(ReadOnlyFile& file) {
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    const auto check = [&](int status) {
        if (status != 1) throw DesignFileError("Не удалось вычислить SHA-256 для " + file.describe());
    };
    check(context != nullptr);
    check(EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr));
    std::array<char, 16384> buffer;
    while (const std::size_t count = file.read(buffer)) check(EVP_DigestUpdate(context.get(), buffer.data(), count));
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    check(EVP_DigestFinal_ex(context.get(), digest.data(), &length));
    return hexOf(digest.data(), length);
}

}  // namespace

CatalogueFingerprint fingerprintCatalogue(const InputTexts& texts, const std::filesystem::path& catalogueDirectory) {
    const char* fileName = cableTypeDefinition(cableTypeFromText(texts.cableType)).catalogue.fileName;
    ReadOnlyFile file(catalogueDirectory / fileName, "каталог");
    return {fileName, sha256Of(file)};
}

}  // namespace cablesel
