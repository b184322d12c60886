// Win32 side of the file-system queries.
#include "platform/files.h"

#include "platform/process.h"
#include "platform/win32/unique_handle.h"

namespace os {

// True for any match, file or folder, and a wildcard pattern counts too; the search handle closes
// on return.
bool FindsEntry(const Text& path) {
  WIN32_FIND_DATAW data;
  FindHandle find(FindFirstFileW(Wide(path), &data));
  return find.IsValid();
}

// Bare names without their folder; an empty list when nothing matches or the search fails.
TextList FindEntryNames(const Text& pattern) {
  TextList names;
  WIN32_FIND_DATAW data;
  FindHandle find(FindFirstFileW(Wide(pattern), &data));
  if (!find) return names;
  // FindFirstFileW already filled data with the first match, so the loop body runs before the
  // first FindNextFileW.
  do {
    names.push_back(FromWide(data.cFileName));
  } while (FindNextFileW(find.Get(), &data));
  return names;
}

// 0 on success; otherwise FailureError's code, for example when the folder already exists.
uint32_t CreateFolder(const Text& path) {
  return CreateDirectoryW(Wide(path), nullptr) ? 0 : FailureError();
}

bool ReadFileFacts(const Text& path, FileFacts& facts) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(Wide(path), GetFileExInfoStandard, &data)) return false;
  // Each value comes in two 32-bit halves: a high half of 1 and a low half of 5 give 4294967301.
  facts.size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  facts.modified = (static_cast<uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                   data.ftLastWriteTime.dwLowDateTime;
  facts.folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  return true;
}

bool ReadFileBytes(const Text& path, uint64_t offset, size_t count, ByteString& bytes) {
  FileHandle file(CreateFileW(Wide(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  OVERLAPPED at = {};
  // The position travels in the OVERLAPPED block: offset 0x100000010 gives Offset 0x10 and
  // OffsetHigh 1.
  at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  bytes.resize(count);
  DWORD read = 0;
  // ERROR_HANDLE_EOF counts as success with 0 bytes read, so an offset at or past the end yields
  // empty bytes rather than failure.
  if (count > 0 && !ReadFile(file.Get(), &bytes[0], static_cast<DWORD>(count), &read, &at) &&
      GetLastError() != ERROR_HANDLE_EOF) {
    return false;
  }
  // A short read near the end shrinks the result to the bytes actually read.
  bytes.resize(read);
  return true;
}

bool CreateNewFile(const Text& path) {
  // CREATE_NEW fails when the file exists, so true means this call made it; it is left empty once
  // the handle closes.
  FileHandle file(CreateFileW(Wide(path), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  return static_cast<bool>(file);
}

// The VM leaves its archives read-only.
bool AppendToFile(const Text& path, const ByteString& bytes) {
  if (!SetFileAttributesW(Wide(path), FILE_ATTRIBUTE_NORMAL)) return false;
  // FILE_APPEND_DATA without FILE_WRITE_DATA makes every write land at the end; a partial write
  // counts as failure.
  FileHandle file(CreateFileW(Wide(path), FILE_APPEND_DATA, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written = 0;
  return file &&
         WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                   nullptr) &&
         written == bytes.size();
}

// Without MOVEFILE_REPLACE_EXISTING a rename never replaces; within one folder it is atomic.
bool MoveFileIntoPlace(const Text& from, const Text& to) {
  // Without MOVEFILE_COPY_ALLOWED, a move to another volume fails as well.
  return MoveFileExW(Wide(from), Wide(to), 0) != 0;
}

bool RemoveFile(const Text& path) {
  if (DeleteFileW(Wide(path))) return true;
  // A read-only file refuses deletion, so the second try clears its attributes first.
  return SetFileAttributesW(Wide(path), FILE_ATTRIBUTE_NORMAL) && DeleteFileW(Wide(path));
}

// From the environment: an ordinary start loads no shell library to ask for the folder.
bool UserCacheFolder(Text& folder) {
  // An empty value counts as absent; a trailing backslash is added so names can be appended
  // directly, for example "C:\Local" becomes "C:\Local\".
  if (!FindEnvironmentValue(u"LOCALAPPDATA", folder) || folder.empty()) return false;
  if (!EndsWith(folder, u'\\')) folder += u'\\';
  return true;
}

}  // namespace os
