// The class-data cache's rules on numbers and bytes: which options a runtime version gets,
// the key an archive is filed under, and what an archive's first and last bytes must say.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/host_rules.h"
#include "core/text.h"
#include "runtime/version.h"

// The feature release of a runtime version (1.8.0_392 is 8, 17.0.9 is 17); 0 when unknown.
int32_t FeatureRelease(const VersionNumber& version);

enum class ArchiveUse {
  None,         // the runtime keeps no dynamic archive (before 13, or unknown)
  WriteAtExit,  // 13 to 18 without a usable archive: the VM writes one as it ends
  Map,          // 13 to 18 with a usable archive
  AutoCreate,   // 19 and later: the VM maps the archive and rewrites it when it cannot
};
ArchiveUse ChooseArchiveUse(int32_t featureRelease, bool usableArchive);

// The VM options of a use, with `file` in the host's spelling: the archive options, then the
// log selector that keeps the VM's archive warnings off the program's output (later -Xlog
// options of the user still apply). None gives none.
TextList ArchiveOptions(ArchiveUse use, const Text& file);

// A VM parameter with which the user runs the class data themselves (an archive of their
// own, -Xshare, the ahead-of-time cache): the launcher then keeps out of it.
bool TakesClassDataInHand(const Text& parameter);

// The cache folder's name below the per-user cache folder: the executable's name, without
// its extension where executables have one.
Text CacheFolderName(const Text& executablePath, const HostRules& host);

// The file a start's VM writes its archive into, before the launcher gives it the archive's
// name: the key's name, the start's process ID, ".tmp".
Text WritingFileName(const Text& keyName, uint32_t processId);
// The process ID in such a file's name; false for any other name.
bool WritingFileOwner(const Text& fileName, uint32_t& processId);

// FNV-1a over everything that decides whether an archive fits a start: the runtime library,
// its version, the class path, and the size and time of each file.
class ArchiveKey {
 public:
  void Add(const Text& text);
  void Add(uint64_t number);
  uint64_t Value() const { return value_; }
  // Sixteen hexadecimal digits: the archive's file name without extension.
  Text Name() const;

 private:
  void AddByte(uint8_t byte);
  uint64_t value_ = 14695981039346656037ull;
};

// The first bytes of an archive: magic, header checksum, format version.
constexpr size_t kArchiveHeadSize = 12;
// The format of a runtime's base archive from its first bytes; false when they are not the
// head of one.
bool BaseArchiveFormat(std::string_view head, uint32_t& format);
// A dynamic archive written by a runtime whose base archive has `format`.
bool IsDynamicArchiveHead(std::string_view head, uint32_t format);

// What the launcher appends to an archive its VM wrote, before it is put in place: a mark,
// the key, and the archive's size. An archive cut short, or another start's, has none that
// fits; the VM reads no further than its own regions.
constexpr size_t kArchiveTrailerSize = 24;
ByteString ArchiveTrailer(uint64_t key, uint64_t archiveSize);
// The trailer of a file of `fileSize` bytes, read from its last kArchiveTrailerSize bytes.
bool IsArchiveTrailer(std::string_view trailer, uint64_t key, uint64_t fileSize);
