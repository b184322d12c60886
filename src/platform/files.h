// File-system queries and folder creation used by the settings, search and hosting code.
// Paths are Windows paths (backslashes); the POSIX side maps them at this boundary.
#pragma once

#include <cstdint>

#include "core/text.h"

namespace os {

// True when a first-file search for the exact path finds an entry (nothing is opened).
bool FindsEntry(const Text& path);

// Names (not paths) of the entries that match a pattern, in the order the file system
// returns them; "*" and "?" match in the last component.
TextList FindEntryNames(const Text& pattern);

// Creates one folder; 0 on success, otherwise the error code (183 when it already exists).
uint32_t CreateFolder(const Text& path);

constexpr uint32_t kErrorAlreadyExists = 183;

// Size and last write time of a file (in the system's own unit, compared only with itself).
struct FileFacts {
  uint64_t size = 0;
  uint64_t modified = 0;
  bool folder = false;
};
bool ReadFileFacts(const Text& path, FileFacts& facts);

// Up to `count` bytes from `offset` (fewer at the end of the file); false when the file
// cannot be opened or read.
bool ReadFileBytes(const Text& path, uint64_t offset, size_t count, ByteString& bytes);

// Creates an empty file that did not exist; false when it exists or cannot be created.
bool CreateNewFile(const Text& path);

// Appends bytes to an existing file, which may have been left read-only by its writer.
bool AppendToFile(const Text& path, const ByteString& bytes);

// Gives the file at `from` the name `to`, which must not exist: an existing file is never
// replaced, and `to` never names a partly written file. False, with `from` left, otherwise.
bool MoveFileIntoPlace(const Text& from, const Text& to);

// Deletes a file, a read-only one too; false when it stays.
bool RemoveFile(const Text& path);

// The per-user folder for caches, with its trailing backslash; false when the environment
// names none.
bool UserCacheFolder(Text& folder);

}  // namespace os
