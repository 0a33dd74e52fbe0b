#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace cablesel {

// What saving does with a target that exists and is not a regular file (a
// device, a FIFO), which no rename may replace: refuse it, write the bytes
// into it as they are (a report piped on, or sent to a device), or write
// into a character device only (/dev/null, a link to /dev/full) and refuse
// the rest: a window must not open a FIFO, which waits for a reader.
enum class SpecialTarget { refuse, writeInto, writeIntoDevice };

// Writes the bytes to a new file in the target's folder, flushes it to the
// disk and renames it over the target, so that the target is either the old
// file or the whole new one, whatever happens. An existing target keeps its
// permissions; through a symbolic link, the file it points to is saved. A
// read-only target is refused and stays as it is.
// Raises DesignFileError "Не удалось сохранить файл "<name>": <reason>";
// the temporary file is removed then.
void saveFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                        SpecialTarget special = SpecialTarget::refuse);

// Takes a file's bytes piece by piece, as they are made.
using ByteSink = std::function<void(std::string_view)>;

// The same, with the bytes handed to the sink by `produce` as it makes
// them, so that a large file is never held whole in memory. What `produce`
// raises leaves the target as it was and is raised again.
void saveFileAtomically(const std::filesystem::path& path, const std::function<void(const ByteSink&)>& produce,
                        SpecialTarget special = SpecialTarget::refuse);

}  // namespace cablesel
