#pragma once

#include <cstddef>
#include <filesystem>

#include "design/DesignRecord.h"

namespace cablesel {

// A design file holds a few KiB; anything much larger is not one.
inline constexpr std::size_t kMaxDesignFileBytes = 1024 * 1024;

// Reads and checks a design file (see parseDesignText). Raises
// DesignFileError for a file that cannot be opened or read, is not a regular
// file, or holds more than kMaxDesignFileBytes.
DesignRecord readDesignFile(const std::filesystem::path& path);

// Writes the design to a new file in the target's folder, flushes it to the
// disk and renames it over the target, so that the target is either the old
// file or the whole new one, whatever happens. An existing target keeps its
// permissions. Raises DesignFileError; the temporary file is removed then.
void writeDesignFile(const std::filesystem::path& path, const DesignRecord& record);

}  // namespace cablesel
