#include "design/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>

#include "design/DesignFileError.h"
#include "design/FileProblem.h"

namespace cablesel {
namespace {

[[noreturn]] void failSaving(const std::string& shownName, const std::string& reason) {
    throw DesignFileError("Не удалось сохранить файл \"" + shownName + "\": " + reason);
}

// Every byte, or the errno of the write that failed.
int writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = ::write(descriptor, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return errno;
        // Nothing written and no error: give up rather than spin.
        if (count == 0) return EIO;
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return 0;
}

// The file being written, removed unless it was renamed into place.
class TemporaryFile {
public:
    TemporaryFile(const std::filesystem::path& target, std::string shownName) : shownName_(std::move(shownName)) {
        const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
        // Hidden beside the target, so that the rename stays in one file
        // system; O_EXCL never takes over a file that is already there.
        std::random_device random;
        for (int attempt = 0; attempt < 100; ++attempt) {
            path_ = folder / ("." + target.filename().string() + "." + std::to_string(random() % 1000000) + ".tmp");
            descriptor_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
            if (descriptor_ >= 0 || errno != EEXIST) break;
        }
        if (descriptor_ < 0) fail(errno);
    }
    ~TemporaryFile() {
        if (descriptor_ >= 0) ::close(descriptor_);
        if (!renamed_) ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    void takePermissionsOf(const std::filesystem::path& target) {
        struct stat status {};
        if (::stat(target.c_str(), &status) == 0 && ::fchmod(descriptor_, status.st_mode & 07777) != 0) fail(errno);
    }
    void write(std::string_view bytes) {
        if (const int code = writeAll(descriptor_, bytes)) fail(code);
    }
    // On the disk before it is renamed: otherwise a crash could leave the
    // target renamed but empty.
    void flushAndClose() {
        if (::fsync(descriptor_) != 0) fail(errno);
        const int descriptor = descriptor_;
        descriptor_ = -1;
        if (::close(descriptor) != 0) fail(errno);
    }
    void renameTo(const std::filesystem::path& target) {
        if (::rename(path_.c_str(), target.c_str()) != 0) fail(errno);
        renamed_ = true;
    }

    [[noreturn]] void fail(int code) const { failSaving(shownName_, fileProblemText(code)); }

private:
    std::filesystem::path path_;
    std::string shownName_;
    int descriptor_ = -1;
    bool renamed_ = false;
};

// The rename itself is durable once the folder is flushed too; a failure
// there leaves the new file in place, so it is not reported.
void flushFolderOf(const std::filesystem::path& target) {
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

// A device or a FIFO takes the bytes as they are written; nothing is
// created beside it.
void writeInto(const std::filesystem::path& target, const std::function<void(const ByteSink&)>& produce,
               const std::string& shownName) {
    const int descriptor = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) failSaving(shownName, fileProblemText(errno));
    int code = 0;
    try {
        produce([&](std::string_view bytes) {
            if (code == 0) code = writeAll(descriptor, bytes);
        });
    } catch (...) {
        ::close(descriptor);
        throw;
    }
    const bool closed = ::close(descriptor) == 0;
    if (code != 0) failSaving(shownName, fileProblemText(code));
    if (!closed) failSaving(shownName, fileProblemText(errno));
}

}  // namespace

void saveFileAtomically(const std::filesystem::path& path, std::string_view bytes, SpecialTarget special) {
    saveFileAtomically(
        path, [bytes](const ByteSink& sink) { sink(bytes); }, special);
}

void saveFileAtomically(const std::filesystem::path& path, const std::function<void(const ByteSink&)>& produce,
                        SpecialTarget special) {
    const std::string shownName = path.filename().string();
    // Through a link, the file it points to is saved; renaming over the
    // link would leave that file old.
    std::filesystem::path target = path;
    std::error_code error;
    if (std::filesystem::is_symlink(path, error)) {
        const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
        if (!error) target = resolved;
    }
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    // The rename needs only the folder's permission: a file the user may not
    // write must be refused here, or it would be replaced. A file with no
    // write permission at all is read-only for everybody, root included.
    if (exists && S_ISREG(existing.st_mode) &&
        (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0 || (existing.st_mode & 0222) == 0))
        failSaving(shownName, "файл только для чтения");
    // A device or a FIFO is never replaced by a file.
    if (exists && !S_ISREG(existing.st_mode)) {
        if (S_ISDIR(existing.st_mode)) failSaving(shownName, fileProblemText(EISDIR));
        const bool written = special == SpecialTarget::writeInto ||
                             (special == SpecialTarget::writeIntoDevice && S_ISCHR(existing.st_mode));
        if (!written) failSaving(shownName, "это не обычный файл");
        writeInto(target, produce, shownName);
        return;
    }
    TemporaryFile temporary(target, shownName);
    temporary.takePermissionsOf(target);
    produce([&temporary](std::string_view bytes) { temporary.write(bytes); });
    temporary.flushAndClose();
    temporary.renameTo(target);
    flushFolderOf(target);
}

}  // namespace cablesel
