// The class-data cache: a dynamic archive of the classes the program loads, kept per user for
// each runtime and class path, which later starts map instead of loading the classes again.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/text.h"
#include "runtime/version.h"

// The runtime the cache is kept for; a start that does not want the cache passes none.
struct ClassDataRuntime {
  bool wanted = false;
  Text libraryPath;
  VersionNumber version;
};

class ClassDataCache {
 public:
  // The VM options that keep the archive for this start, to go right after the class path
  // (`classPath` as the launcher spells it, entries ending with the list separator). None
  // when the runtime keeps no dynamic archive or has no base archive, when a class path
  // entry is a folder (which the VM refuses to archive), or when the cache folder cannot be
  // written: the start then runs as without the cache. An archive that does not fit is
  // removed here.
  TextList Prepare(const ClassDataRuntime& runtime, const Text& classPath,
                   const Text& executablePath);
  // Once the VM has ended, on either road (its destruction returned, or its exit hook):
  // the archive it wrote is checked, marked and put in place, unless another start put one
  // there first; then the executable's other archives go, with the files of starts that
  // ended without settling. Only the first call does anything.
  void Settle();

 private:
  bool IsUsableArchive(bool launcherWritten) const;
  void RemoveStaleFiles() const;

  Text folder_;
  Text archive_;
  Text written_;  // where the VM writes at its end, when it does
  uint64_t key_ = 0;
  uint32_t format_ = 0;
  std::atomic<bool> pending_{false};
};
