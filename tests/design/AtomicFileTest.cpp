// Saving onto what no rename may replace: a report may go to a device or a
// FIFO, a window's file to a device only, a design file to neither.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "design/AtomicFile.h"
#include "design/DesignFileError.h"
#include "tests/support/CatalogueFolder.h"
#include "tests/support/ErrorOf.h"

using namespace cablesel;
using cablesel::testing::CatalogueFolder;
using cablesel::testing::errorOf;
namespace fs = std::filesystem;

namespace {

// Calls saveFileAtomically on a FIFO, on a device that is always full, on read-only files and with
// a callback that writes in pieces, then checks the error message and what is left on disk. Tests
// that work in a folder count its entries afterwards, so a temporary file left behind shows as one
// too many. The third argument says which special files may be written into; leaving it out
// refuses them.
TEST(AtomicFile, AFifoTakesTheBytesWhenAskedAndIsNeverReplaced) {
    CatalogueFolder folder;
    const fs::path fifo = folder.path() / "report.pdf";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Refused before it is opened: opening it would wait for a reader.
    for (const SpecialTarget refusing : {SpecialTarget::refuse, SpecialTarget::writeIntoDevice})
        EXPECT_EQ(errorOf<DesignFileError>([&] { saveFileAtomically(fifo, "%PDF", refusing); }),
                  "Не удалось сохранить файл \"report.pdf\": это не обычный файл");

    // Opening a FIFO waits for its other end, so the reader needs a thread of its own before the
    // save starts. A deferred launch would first run at get(), after the save that was waiting for
    // it.
    std::future<std::string> reader = std::async(std::launch::async, [&] {
        std::ifstream in(fifo, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    });
    saveFileAtomically(fifo, "%PDF-1.4 …", SpecialTarget::writeInto);
    EXPECT_EQ(reader.get(), "%PDF-1.4 …");
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST(AtomicFile, AFullDeviceSaysSo) {
    // /dev/full is a Linux device on which each write fails for lack of space; other systems may
    // not have it.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    for (const SpecialTarget writing : {SpecialTarget::writeInto, SpecialTarget::writeIntoDevice})
        EXPECT_EQ(errorOf<DesignFileError>([&] { saveFileAtomically("/dev/full", "%PDF", writing); }),
                  "Не удалось сохранить файл \"full\": нет места на диске");
    EXPECT_EQ(errorOf<DesignFileError>([] { saveFileAtomically("/dev/full", "%PDF"); }),
              "Не удалось сохранить файл \"full\": это не обычный файл");
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

TEST(AtomicFile, AReadOnlyFileIsRefusedAndKept) {
    // The folder is writable, so a rename alone would have replaced it.
    CatalogueFolder folder;
    const fs::path design = folder.path() / "линия.cablesel";
    std::ofstream(design) << "old";
    fs::permissions(design, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // The link leads to the read-only file, so a save through it is refused as well, but the
    // message names link.csv, the path that was asked for.
    const fs::path link = folder.path() / "link.csv";
    fs::create_symlink(design, link);
    for (const SpecialTarget special :
         {SpecialTarget::refuse, SpecialTarget::writeInto, SpecialTarget::writeIntoDevice})
        for (const fs::path& target : {design, link})
            EXPECT_EQ(errorOf<DesignFileError>([&] { saveFileAtomically(target, "new", special); }),
                      "Не удалось сохранить файл \"" + target.filename().string() + "\": файл только для чтения");
    std::ifstream in(design);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2);

    // With add the read bits stay; the default would replace them, and the owner could not read
    // the file back below.
    fs::permissions(design, fs::perms::owner_write, fs::perm_options::add);
    saveFileAtomically(design, "new");
    std::ifstream again(design);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(again), {}), "new");
}

// A file made piece by piece (a report's PDF as it is painted) is there
// whole, or not at all when its making fails half-way.
TEST(AtomicFile, AFileMadePieceByPieceIsWholeOrNotThere) {
    CatalogueFolder folder;
    const fs::path note = folder.path() / "записка.pdf";
    std::ofstream(note) << "old";
    const auto read = [&] {
        std::ifstream in(note);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Some bytes have been handed over when the callback throws. They must not reach the old file,
    // and the callback's own message has to come out unchanged.
    EXPECT_EQ(errorOf<std::runtime_error>([&] {
                  saveFileAtomically(note, [](const ByteSink& sink) {
                      sink("%PDF half");
                      throw std::runtime_error("Не удалось начать печать отчёта");
                  });
              }),
              "Не удалось начать печать отчёта");
    EXPECT_EQ(read(), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);

    // Both pieces have to arrive in the order of the sink calls, with nothing between them.
    saveFileAtomically(note, [](const ByteSink& sink) {
        sink("%PDF-1.4 ");
        sink("… %%EOF");
    });
    EXPECT_EQ(read(), "%PDF-1.4 … %%EOF");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

}  // namespace
