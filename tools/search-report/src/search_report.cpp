// Search report lines: sources, registry roots and entries with their verdicts, the choice.
#include "search_report.h"

#include "platform/host.h"
#include "platform/mapped_file.h"

namespace {

// Only two hives are named: anything other than CurrentUser prints as HKLM.
const char16_t* HiveName(os::RegistryHive hive) {
  return hive == os::RegistryHive::CurrentUser ? u"HKCU" : u"HKLM";
}

// This build's own view is the one its machine type sees.
const char16_t* ViewName(os::RegistryView view) {
  // own32 is true when this build's machine is 0x014C. The Default view is this build's own, so a
  // 32-bit build shows Default as the 32-bit view and the other view as 64-bit, and any other
  // build shows the reverse.
  bool own32 = os::kLoadableMachine == 0x014C;
  return (view == os::RegistryView::Default) == own32 ? u"32-bit view" : u"64-bit view";
}

// Any, and any value not listed, prints as any.
const char16_t* JvmTypeName(JvmType type) {
  switch (type) {
    case JvmType::Server: return u"server";
    case JvmType::FavorServer: return u"favor_server";
    case JvmType::Any: break;
  }
  return u"any";
}

const char16_t* KindName(RuntimeKind kind) {
  return kind == RuntimeKind::Jdk ? u"kit" : u"runtime";
}

Text YesNo(bool value) { return value ? u"yes" : u"no"; }

Text RangeText(const SearchPolicy& policy) {
  return FormatVersion(policy.minVersion) + u" to " + FormatVersion(policy.maxVersion);
}

// An empty library means the folder had no runtime library.
Text Found(const Text& library) {
  return library.empty() ? Text(u"no runtime library") : u"runtime library " + Shown(library);
}

Text SettingShown(const Text& value) { return value.empty() ? Text(u"not set") : Shown(value); }

// 0 stands for an image that could not be read. Any other unlisted machine prints as exactly four
// hex digits, taken by shifts of 12, 8, 4 and 0: 0x1234 gives image of machine 0x1234, and 0x5
// gives 0x0005.
Text MachineName(uint16_t machine) {
  switch (machine) {
    case 0: return u"no readable image";
    case kMachineX86: return u"x86 image";
    case kMachineX64: return u"x64 image";
    case kMachineArm64: return u"ARM64 image";
  }
  static const char16_t kDigits[] = u"0123456789ABCDEF";
  Text hex;
  for (int shift = 12; shift >= 0; shift -= 4) hex += kDigits[(machine >> shift) & 0xF];
  return u"image of machine 0x" + hex;
}

// The launcher a loader names, with the setting that names a companion.
const char16_t* LoaderName(Loader loader) {
  switch (loader) {
    case Loader::Self: return u"this launcher";
    case Loader::PairProduct: return u"the companion (Pair Product)";
    case Loader::PairProductArm64: return u"the ARM64 companion (Pair Product ARM64)";
    case Loader::Nobody: break;
  }
  return u"no launcher";
}

// These are the C0 controls below 0x20, plus DEL and the C1 range 0x7F to 0x9F.
bool IsControl(char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

}  // namespace

// Writes each control character as two hex digits in angle brackets, so a CR (0x0D) becomes <0D>
// and a line break inside a path or registry value cannot split a report line. Controls are below
// 0xA0, so c >> 4 is at most 9 and always indexes kDigits.
Text Shown(const Text& text) {
  static const char16_t kDigits[] = u"0123456789ABCDEF";
  Text shown;
  for (char16_t c : text) {
    if (IsControl(c)) {
      shown += {u'<', kDigits[c >> 4], kDigits[c & 0xF], u'>'};
    } else {
      shown += c;
    }
  }
  return shown;
}

// Vendors are listed in a fixed order (JavaSoft, JRockit, IBM) and joined by commas, while
// preferred versions are joined by semicolons; either list prints none when empty. Kinds come from
// wantJdk and wantJre, and favorSource only adds a note that the kinds are favoured and not
// required.
Text DescribePolicy(const SearchPolicy& policy, const LauncherSettings& settings) {
  Text kinds = policy.wantJdk && policy.wantJre ? u"kits and runtimes"
               : policy.wantJdk                 ? u"kits"
               : policy.wantJre                 ? u"runtimes"
                                                : u"none";
  Text vendors;
  const std::pair<const char16_t*, bool> searched[] = {
      {u"JavaSoft", policy.Searches(RuntimeVendor::JavaSoft)},
      {u"JRockit", policy.Searches(RuntimeVendor::JRockit)},
      {u"IBM", policy.Searches(RuntimeVendor::Ibm)}};
  for (const auto& [name, on] : searched) {
    if (on) vendors += (vendors.empty() ? u"" : u", ") + Text(name);
  }
  Text preferred = policy.preferredVersions.empty() ? Text(u"none") : Text();
  for (const Text& entry : policy.preferredVersions) {
    preferred += (preferred.empty() ? u"" : u";") + Shown(entry);
  }
  return u"Version range: " + RangeText(policy) + u"\nPreferred versions: " + preferred +
         u"\nJVM Type: " + JvmTypeName(policy.jvmType) + u"\nWanted: " + kinds +
         (policy.favorSource ? u" (kinds favoured, not required)" : u"") +
         u"\nVendors searched: " + (vendors.empty() ? Text(u"none") : vendors) +
         u"\nVendor runtimes: " + YesNo(policy.vendorRuntimes) + u"\nJRE Path: " +
         SettingShown(settings.jrePath) + u"\nPair Product: " +
         SettingShown(settings.pairProduct) + u"\nPair Product ARM64: " +
         SettingShown(settings.pairProductArm64) + u"\n";
}

// Gives one phrase per verdict. NoHome names the registry value that the entry's root reads its
// home from. OtherMachine names the companion setting that was missing: Pair Product ARM64 for an
// ARM64 image and Pair Product for any other. The final return is reached only by a value outside
// the enum.
Text DescribeVerdict(EntryVerdict verdict, const RuntimeCandidate& entry,
                     const SearchPolicy& policy) {
  switch (verdict) {
    case EntryVerdict::Admitted:
      return Text(u"admitted") + (entry.server ? u", server VM" : u"") + u", " +
             MachineName(entry.machine) + u", for " + LoaderName(entry.loader);
    case EntryVerdict::OutsideRange:
      return u"not admitted: outside the version range " + RangeText(policy);
    case EntryVerdict::UnknownVersion:
      return u"not admitted: version unknown, and the version range has a bound";
    case EntryVerdict::KindNotWanted:
      return Text(u"not admitted: JVM Source does not want a ") + KindName(entry.kind);
    case EntryVerdict::NoHome:
      return Text(u"not admitted: no ") + entry.root->homeValue + u" value";
    case EntryVerdict::NoLibrary:
      return Text(u"not admitted: no runtime library for JVM Type ") +
             JvmTypeName(policy.jvmType);
    case EntryVerdict::OtherMachine:
      return u"not admitted: " + MachineName(entry.machine) + u", and no " +
             (entry.machine == kMachineArm64 ? u"Pair Product ARM64" : u"Pair Product");
  }
  return Text();
}

// A private runtime with no home is reported as absent. A JRE Path folder is always listed with
// its home and whatever library was found.
void SearchReport::Folder(FolderSource source, const Text& home, const Text& library) {
  if (source == FolderSource::PrivateRuntime && home.empty()) {
    text_ += u"Private runtime: none (no " + Text(os::Host().privateRuntimeMarker) +
             u" beside the launcher or in its jre\\ folder)\n";
    return;
  }
  text_ += (source == FolderSource::JrePath ? u"JRE Path " : u"Private runtime ") + Shown(home) +
           u": " + Found(library) + u"\n";
}

// Only stores the title. Chosen writes it out, together with the roots gathered since, when the
// pass ends.
void SearchReport::Pass(RegistrySet set, os::RegistryView view) {
  passTitle_ = Text(u"Registry, ") +
               (set == RegistrySet::Classic ? u"classic roots, " : u"vendor roots, ") +
               ViewName(view) + u":\n";
}

// Roots are kept in the order reported, and Entry fills in their entry lines later.
void SearchReport::Root(os::RegistryHive hive, os::RegistryView, const Text& key,
                        bool present) {
  roots_.push_back(RootLines{hive, key, present, Text()});
}

// The line is attached to the most recently recorded root with the same hive and key, searching
// backward from the end. An entry whose root was never recorded is not printed.
void SearchReport::Entry(os::RegistryView, const RuntimeCandidate& entry,
                         EntryVerdict verdict) {
  Text line = u"    " + Shown(EntryKeyBelowRoot(entry)) + u":";
  if (!entry.home.empty()) line += u" home " + Shown(entry.home) + u",";
  line += u" version " + (entry.versionKnown ? FormatVersion(entry.version) : Text(u"unknown")) +
          u", " + KindName(entry.kind) + u": " + DescribeVerdict(verdict, entry, policy_) + u"\n";
  for (auto root = roots_.rbegin(); root != roots_.rend(); ++root) {
    if (root->hive == entry.hive && root->key == entry.root->key) {
      root->entries += line;
      return;
    }
  }
}

// Expects, for each pass, a call to Pass, then the Root and Entry calls, then this call. Absent
// roots are only counted, as in 5 of 8. The chosen entry prints as hive, root key and its key
// below the root. Clearing roots_ makes the next pass start empty.
void SearchReport::Chosen(os::RegistryView, const RuntimeCandidate* chosen) {
  text_ += passTitle_;
  size_t absent = 0;
  for (const RootLines& root : roots_) {
    if (!root.present) {
      ++absent;
      continue;
    }
    text_ += Text(u"  ") + HiveName(root.hive) + u"\\" + root.key + u"\n" + root.entries;
  }
  text_ += u"  keys not present: " + DecimalText(static_cast<long long>(absent)) + u" of " +
           DecimalText(static_cast<long long>(roots_.size())) + u"\n  chosen: " +
           (chosen ? HiveName(chosen->hive) + Text(u"\\") + chosen->root->key +
                         Shown(EntryKeyBelowRoot(*chosen))
                   : Text(u"none")) +
           u"\n";
  roots_.clear();
}

// When the loader is Nobody, the runtime is still reported as started by this launcher. Otherwise
// the loader's name is followed by its companion path when CompanionPath gives one.
void SearchReport::Finish(bool found, const RuntimeChoice& choice) {
  if (!found) {
    text_ += u"Result: no runtime found; the launcher reports that none was found.\n";
    return;
  }
  Text companion = CompanionPath(settings_, choice.loader);
  text_ += u"Result: " + Shown(choice.runtimeLibraryPath) + u"\nStarted by: " +
           (choice.loader == Loader::Nobody
                // It is tried in-process all the same, where the load failure is reported.
                ? Text(u"this launcher, which cannot load it: no companion for its machine")
                : LoaderName(choice.loader) + (companion.empty() ? u"" : u" " + Shown(companion))) +
           u"\n";
}
