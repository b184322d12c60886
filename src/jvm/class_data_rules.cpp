// The class-data cache's rules on numbers and bytes.
#include "jvm/class_data_rules.h"

#include "core/little_endian.h"
#include "core/paths.h"

namespace {

// Holds the class-data cache's fixed rules, as free functions that share no state. A runtime's
// version picks which archive options the VM gets. A start's writing file is named and later
// recognised by its process ID. Everything an archive depends on is folded into a 64-bit FNV-1a
// key. An archive's head is checked against the base archive's format. Its trailer pairs the two
// sides: ArchiveTrailer builds the 24 bytes that IsArchiveTrailer checks.
constexpr uint32_t kBaseArchiveMagic = 0xf00baba2;
constexpr uint32_t kDynamicArchiveMagic = 0xf00baba8;
constexpr std::string_view kTrailerMark = "VORNCDS1";

constexpr std::u16string_view kWritingExtension = u".tmp";
constexpr size_t kKeyNameLength = 16;

// Releases below the first of these get no options; releases from the second on create and map the
// archive themselves.
constexpr int32_t kFirstDynamicRelease = 13;
constexpr int32_t kFirstAutoCreateRelease = 19;

// Low word first, matching the little-endian order AppendU64 writes.
uint64_t ReadU64(std::string_view bytes, size_t at) {
  return ReadU32(bytes, at) | (static_cast<uint64_t>(ReadU32(bytes, at + 4)) << 32);
}

void AppendU64(ByteString& bytes, uint64_t value) {
  for (int shift = 0; shift < 64; shift += 8) bytes += static_cast<char>((value >> shift) & 0xFF);
}

}  // namespace

int32_t FeatureRelease(const VersionNumber& version) {
  // For 1.8.0_392 the first part is 1, so the result is 8; for 17.0.9 it is 17.
  return version.first == 1 ? version.second : version.first;
}

// For 21 the result is AutoCreate whatever the archive; for 17 it is Map or WriteAtExit; for 11,
// or 0 when unknown, it is None.
ArchiveUse ChooseArchiveUse(int32_t featureRelease, bool usableArchive) {
  if (featureRelease >= kFirstAutoCreateRelease) return ArchiveUse::AutoCreate;
  if (featureRelease < kFirstDynamicRelease) return ArchiveUse::None;
  return usableArchive ? ArchiveUse::Map : ArchiveUse::WriteAtExit;
}

// Every runtime from 13 on knows the cds tag; an unknown tag would stop the VM.
TextList ArchiveOptions(ArchiveUse use, const Text& file) {
  switch (use) {
    case ArchiveUse::None:
      return {};
    case ArchiveUse::WriteAtExit:
      return {u"-XX:ArchiveClassesAtExit=" + file, u"-Xlog:cds*=off"};
    case ArchiveUse::Map:
      return {u"-XX:SharedArchiveFile=" + file, u"-Xlog:cds*=off"};
    case ArchiveUse::AutoCreate:
      return {u"-XX:+AutoCreateSharedArchive", u"-XX:SharedArchiveFile=" + file,
              u"-Xlog:cds*=off"};
  }
  // Reached only for a value outside the listed enumerators.
  return {};
}

bool TakesClassDataInHand(const Text& parameter) {
  static const char16_t* const kPrefixes[] = {u"-Xshare:",
                                              u"-XX:SharedArchiveFile=",
                                              u"-XX:ArchiveClassesAtExit=",
                                              u"-XX:+AutoCreateSharedArchive",
                                              u"-XX:-AutoCreateSharedArchive",
                                              u"-XX:AOT",
                                              u"-XX:SharedClassListFile="};
  for (const char16_t* prefix : kPrefixes) {
    // Prefix matching, so every option beginning with -XX:AOT counts, whatever follows.
    if (StartsWith(parameter, prefix)) return true;
  }
  return false;
}

Text CacheFolderName(const Text& executablePath, const HostRules& host) {
  return host.executablesHaveExtensions ? FileNameWithoutExtension(executablePath)
                                        : FileName(executablePath);
}

Text WritingFileName(const Text& keyName, uint32_t processId) {
  // For example, "0123456789abcdef.4242.tmp".
  return keyName + u'.' + DecimalText(processId) + Text(kWritingExtension);
}

bool WritingFileOwner(const Text& fileName, uint32_t& processId) {
  const std::u16string_view name(fileName);
  // The name must be longer than 16 + 1 + 4 = 21 units, so at least one process ID digit sits
  // between the dot and ".tmp".
  if (name.size() <= kKeyNameLength + 1 + kWritingExtension.size() ||
      name[kKeyNameLength] != u'.' ||
      name.substr(name.size() - kWritingExtension.size()) != kWritingExtension) {
    return false;
  }
  // Only the sixteen lowercase hexadecimal digits that ArchiveKey::Name produces are accepted.
  for (char16_t unit : name.substr(0, kKeyNameLength)) {
    if (!((unit >= u'0' && unit <= u'9') || (unit >= u'a' && unit <= u'f'))) return false;
  }
  uint64_t id = 0;
  for (char16_t unit : name.substr(kKeyNameLength + 1,
                                   name.size() - kKeyNameLength - 1 - kWritingExtension.size())) {
    if (unit < u'0' || unit > u'9') return false;
    id = id * 10 + static_cast<uint64_t>(unit - u'0');
    // id is at most UINT32_MAX before each step, so id * 10 + 9 cannot overflow 64 bits.
    if (id > UINT32_MAX) return false;
  }
  processId = static_cast<uint32_t>(id);
  return true;
}

void ArchiveKey::AddByte(uint8_t byte) {
  // FNV-1a order: xor the byte in first, then multiply by the 64-bit FNV prime.
  value_ ^= byte;
  value_ *= 1099511628211ull;
}

// Each text ends with a unit no path holds, so that ("ab", "c") and ("a", "bc") differ.
void ArchiveKey::Add(const Text& text) {
  for (char16_t unit : text) {
    // Each UTF-16 unit goes in low byte first.
    AddByte(static_cast<uint8_t>(unit & 0xFF));
    AddByte(static_cast<uint8_t>(unit >> 8));
  }
  // These two zero bytes make one zero unit.
  AddByte(0);
  AddByte(0);
}

void ArchiveKey::Add(uint64_t number) {
  // Always eight bytes, low first, so numbers need no terminator.
  for (int shift = 0; shift < 64; shift += 8) AddByte(static_cast<uint8_t>(number >> shift));
}

Text ArchiveKey::Name() const {
  static const char16_t kDigits[] = u"0123456789abcdef";
  Text name(16, u'0');
  // Digit 15 takes the lowest nibble: value 0x1f gives "000000000000001f".
  for (int i = 0; i < 16; ++i) name[15 - i] = kDigits[(value_ >> (4 * i)) & 0xF];
  return name;
}

bool BaseArchiveFormat(std::string_view head, uint32_t& format) {
  if (head.size() < kArchiveHeadSize || ReadU32(head, 0) != kBaseArchiveMagic) return false;
  // Offset 0 holds the magic, 4 the header checksum, and 8 the format.
  format = ReadU32(head, 8);
  return true;
}

bool IsDynamicArchiveHead(std::string_view head, uint32_t format) {
  // The dynamic archive must carry its base archive's format, or the runtime would not map it.
  return head.size() >= kArchiveHeadSize && ReadU32(head, 0) == kDynamicArchiveMagic &&
         ReadU32(head, 8) == format;
}

ByteString ArchiveTrailer(uint64_t key, uint64_t archiveSize) {
  // Layout: the 8 mark bytes, the key at offset 8, the size at 16, 24 bytes in all.
  ByteString trailer(kTrailerMark);
  AppendU64(trailer, key);
  AppendU64(trailer, archiveSize);
  return trailer;
}

bool IsArchiveTrailer(std::string_view trailer, uint64_t key, uint64_t fileSize) {
  // A 1000-byte archive with its trailer is a 1024-byte file that records 1000. A file cut short
  // records more than it holds and fails.
  return fileSize > kArchiveTrailerSize && trailer.size() == kArchiveTrailerSize &&
         trailer.substr(0, kTrailerMark.size()) == kTrailerMark &&
         ReadU64(trailer, 8) == key && ReadU64(trailer, 16) == fileSize - kArchiveTrailerSize;
}
