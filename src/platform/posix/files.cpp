// POSIX side of the file-system queries, with first-file-search semantics.
#include "platform/files.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/posix/posix_paths.h"
#include "platform/posix/unique_handle.h"

namespace os {

// Only '*' and '?' make a pattern; a name with neither is looked up directly with stat, so any
// other character in it is taken literally.
static bool HasWildcard(const ByteString& name) {
  return name.find_first_of("*?") != ByteString::npos;
}

TextList FindEntryNames(const Text& pattern) {
  TextList names;
  ByteString path = ToPosixPath(pattern);
  size_t slash = path.rfind('/');
  ByteString folder = slash == ByteString::npos ? "." : path.substr(0, slash + 1);
  ByteString name = slash == ByteString::npos ? path : path.substr(slash + 1);
  // A pattern that ends in a separator names no entry, so nothing is found.
  if (name.empty()) return names;
  if (!HasWildcard(name)) {
    struct stat info;
    // The name is reported as the caller spelled it, not as the directory stores it.
    if (stat(path.c_str(), &info) == 0) names.push_back(FromUtf8(name));
    return names;
  }
  DirectoryStream dir(opendir(folder.c_str()));
  if (!dir) return names;
  while (dirent* entry = readdir(dir.Get())) {
    // FNM_PERIOD makes a leading dot match only a literal dot, so "*" skips hidden entries and "."
    // and "..".
    if (fnmatch(name.c_str(), entry->d_name, FNM_PERIOD) == 0) {
      names.push_back(FromUtf8(entry->d_name));
    }
  }
  return names;
}

bool FindsEntry(const Text& path) { return !FindEntryNames(path).empty(); }

uint32_t CreateFolder(const Text& path) {
  // The mode is further reduced by the process umask.
  if (mkdir(ToPosixPath(path).c_str(), 0777) == 0) return 0;
  return errno == EEXIST ? kErrorAlreadyExists : static_cast<uint32_t>(errno);
}

bool ReadFileFacts(const Text& path, FileFacts& facts) {
  struct stat info;
  if (stat(ToPosixPath(path).c_str(), &info) != 0) return false;
  facts.size = static_cast<uint64_t>(info.st_size);
  // Nanoseconds since the epoch, which fits the header's rule that the value is only compared with
  // another read the same way.
  facts.modified = static_cast<uint64_t>(info.st_mtim.tv_sec) * 1000000000u +
                   static_cast<uint64_t>(info.st_mtim.tv_nsec);
  facts.folder = S_ISDIR(info.st_mode);
  return true;
}

bool ReadFileBytes(const Text& path, uint64_t offset, size_t count, ByteString& bytes) {
  FileDescriptor file(open(ToPosixPath(path).c_str(), O_RDONLY | O_CLOEXEC));
  if (!file) return false;
  bytes.resize(count);
  // A read at or past the end returns 0, which leaves the bytes empty and still counts as success.
  ssize_t read = pread(file.Get(), &bytes[0], count, static_cast<off_t>(offset));
  if (read < 0) return false;
  bytes.resize(static_cast<size_t>(read));
  return true;
}

bool CreateNewFile(const Text& path) {
  FileDescriptor file(open(ToPosixPath(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                           0644));
  return static_cast<bool>(file);
}

// The VM leaves its archives readable only.
bool AppendToFile(const Text& path, const ByteString& bytes) {
  ByteString name = ToPosixPath(path);
  // The mode is reset to 0644 first; when that fails, for example on a file of another owner,
  // nothing is written.
  if (chmod(name.c_str(), 0644) != 0) return false;
  FileDescriptor file(open(name.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC));
  return file && write(file.Get(), bytes.data(), bytes.size()) ==
                     static_cast<ssize_t>(bytes.size());
}

// A second name first: link fails when the target exists, so it replaces nothing.
bool MoveFileIntoPlace(const Text& from, const Text& to) {
  ByteString source = ToPosixPath(from);
  // link also fails across file systems, and `from` is then left in place.
  if (link(source.c_str(), ToPosixPath(to).c_str()) != 0) return false;
  unlink(source.c_str());
  return true;
}

bool RemoveFile(const Text& path) { return unlink(ToPosixPath(path).c_str()) == 0; }

// Only an absolute XDG_CACHE_HOME counts; otherwise the default below the home folder.
bool UserCacheFolder(Text& folder) {
  const char* cache = getenv("XDG_CACHE_HOME");
  if (cache && cache[0] == '/') {
    folder = FromPosixPath(cache);
  } else {
    const char* home = getenv("HOME");
    if (!home || home[0] != '/') return false;
    folder = FromPosixPath(ByteString(home) + "/.cache");
  }
  // Both branches end the same way, so the caller can always append a file name directly.
  if (!EndsWith(folder, u'\\')) folder += u'\\';
  return true;
}

}  // namespace os
