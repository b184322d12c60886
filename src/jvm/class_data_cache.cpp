// The class-data cache: choosing the archive and its options, and putting a new one in place.
#include "jvm/class_data_cache.h"

#include "core/paths.h"
#include "jvm/class_data_rules.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/process.h"
#include "platform/process_watch.h"

namespace {

const char16_t kArchiveExtension[] = u".jsa";

// The base archive the VM maps by default lies beside its library.
Text BaseArchivePath(const Text& libraryPath) { return FolderOf(libraryPath) + u"classes.jsa"; }

bool BaseArchiveFormatOf(const Text& libraryPath, uint32_t& format) {
  ByteString head;
  return os::ReadFileBytes(BaseArchivePath(libraryPath), 0, kArchiveHeadSize, head) &&
         BaseArchiveFormat(head, format);
}

// The file's size and time, when it starts as a dynamic archive on a base archive of `format`.
bool ReadDynamicArchive(const Text& path, uint32_t format, os::FileFacts& facts) {
  ByteString head;
  return os::ReadFileFacts(path, facts) && os::ReadFileBytes(path, 0, kArchiveHeadSize, head) &&
         IsDynamicArchiveHead(head, format);
}

// A missing file counts with a size no file has, so that its appearance changes the key.
// True for a folder.
bool AddFileFacts(const Text& path, ArchiveKey& key) {
  os::FileFacts facts;
  if (!os::ReadFileFacts(path, facts)) facts.size = ~0ull;
  key.Add(facts.size);
  key.Add(facts.modified);
  return facts.folder;
}

// Both levels may be missing on a new account (~/.cache on Linux).
bool MakeFolder(const Text& base, const Text& name) {
  for (const Text& folder : {base, base + name}) {
    uint32_t error = os::CreateFolder(folder);
    if (error != 0 && error != os::kErrorAlreadyExists) return false;
  }
  return true;
}

// A path the ANSI code page cannot spell would reach the VM with question marks, and the VM
// stops when it cannot write its archive there.
bool SpellsExactly(const Text& path) {
  return path.find(u'?') != Text::npos ||
         os::ToThreadCodePage(path).find('?') == ByteString::npos;
}

}  // namespace

TextList ClassDataCache::Prepare(const ClassDataRuntime& runtime, const Text& classPath,
                                 const Text& executablePath) {
  const HostRules& host = os::Host();
  const int32_t release = FeatureRelease(runtime.version);
  const ArchiveUse firstUse = ChooseArchiveUse(release, false);
  if (!runtime.wanted || firstUse == ArchiveUse::None ||
      !BaseArchiveFormatOf(runtime.libraryPath, format_)) {
    return {};
  }

  ArchiveKey key;
  key.Add(runtime.libraryPath);
  key.Add(FormatVersion(runtime.version));
  key.Add(classPath);
  // A regenerated base archive makes every archive on top of it useless to the VM.
  AddFileFacts(runtime.libraryPath, key);
  AddFileFacts(BaseArchivePath(runtime.libraryPath), key);
  TextList entries;
  SplitList(classPath, Text(1, host.listSeparator), entries);
  for (const Text& entry : entries) {
    if (!entry.empty() && AddFileFacts(entry, key)) return {};
  }
  key_ = key.Value();

  Text base;
  if (!os::UserCacheFolder(base)) return {};
  Text name = CacheFolderName(executablePath, host);
  if (name.empty() || !MakeFolder(base, name)) return {};
  folder_ = base + name + u'\\';
  archive_ = folder_ + key.Name() + kArchiveExtension;
  if (!SpellsExactly(archive_)) return {};

  // The VM writes its own archives from 19 on, without the launcher's trailer.
  bool usable = IsUsableArchive(firstUse == ArchiveUse::WriteAtExit);
  if (!usable) os::RemoveFile(archive_);
  ArchiveUse use = ChooseArchiveUse(release, usable);

  // A file of this process's own proves the folder writable before the VM depends on it.
  Text probe = folder_ + WritingFileName(key.Name(), os::CurrentProcessId());
  if (use != ArchiveUse::Map && !os::CreateNewFile(probe)) return {};
  Text target = archive_;
  if (use == ArchiveUse::WriteAtExit) {
    written_ = probe;
    target = probe;
    pending_ = true;
  } else if (use == ArchiveUse::AutoCreate) {
    os::RemoveFile(probe);
    if (!usable) RemoveStaleFiles();
  }
  return ArchiveOptions(use, ToNativePath(target, host));
}

bool ClassDataCache::IsUsableArchive(bool launcherWritten) const {
  os::FileFacts facts;
  if (!ReadDynamicArchive(archive_, format_, facts)) return false;
  if (!launcherWritten) return true;
  ByteString trailer;
  return facts.size > kArchiveTrailerSize &&
         os::ReadFileBytes(archive_, facts.size - kArchiveTrailerSize, kArchiveTrailerSize,
                           trailer) &&
         IsArchiveTrailer(trailer, key_, facts.size);
}

void ClassDataCache::Settle() {
  if (!pending_.exchange(false)) return;
  os::FileFacts facts;
  bool complete = ReadDynamicArchive(written_, format_, facts) &&
                  os::AppendToFile(written_, ArchiveTrailer(key_, facts.size));
  if (complete && os::MoveFileIntoPlace(written_, archive_)) {
    RemoveStaleFiles();
    return;
  }
  os::RemoveFile(written_);
}

// One archive per executable: the others were made for a runtime or class path it no longer
// starts with. One another VM still maps stays until a later start. A file a start's VM was
// writing into goes too once that start's process is gone without settling it (ended by force,
// or crashed), so that such ends do not pile up in the folder.
void ClassDataCache::RemoveStaleFiles() const {
  const Text current = archive_.substr(folder_.size());
  for (const Text& name : os::FindEntryNames(folder_ + u'*' + kArchiveExtension)) {
    if (name != current) os::RemoveFile(folder_ + name);
  }
  for (const Text& name : os::FindEntryNames(folder_ + u"*.tmp")) {
    uint32_t owner = 0;
    if (WritingFileOwner(name, owner) && !os::ProcessMayRun(owner)) {
      os::RemoveFile(folder_ + name);
    }
  }
}
