// The process environment and the VM option strings assembled from the settings.
#include "core/environment_references.h"
#include "core/paths.h"
#include "core/words.h"
#include "jvm/class_data_rules.h"
#include "jvm/java_host.h"
#include "jvm/memory_options.h"
#include "jvm/runtime_paths.h"
#include "jvm/vm_parameters.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/memory.h"
#include "platform/process.h"
#include "reporting/messages.h"

namespace {

// Section names the settings are read under; the runtime section supplies the VM parameters, the
// application section the rest.
const Text kRuntimeSection = u"Java Runtime Environment";
const Text kApplicationSection = u"Application";

// Each environment reference in the text is replaced through os::FindEnvironmentValue.
Text Expanded(const Text& text) { return ExpandReferences(text, os::FindEnvironmentValue); }

// A file name setting with its environment references resolved, in the launcher's spelling
// (the host's own spelling is accepted too).
Text FileSetting(const SettingsSource& settings, const Text& key) {
  return ToLauncherPath(Expanded(settings.Get(kApplicationSection, key)), os::Host());
}

// Appends the files a relative or wildcard entry names, in the order the file system lists
// them; a pattern without matches adds nothing.
void ExpandClassPathEntry(const Text& entry, const Text& executableFolder, Text& classPath) {
  const HostRules& host = os::Host();
  ClassPathSearch search = ClassPathSearchFor(entry, executableFolder, host);
  for (const Text& name : os::FindEntryNames(search.pattern)) {
    classPath += search.folder + name + host.listSeparator;
  }
}

// Each entry is followed by the host's list separator, so a non-empty result ends with one: plain
// entries a and b give a, separator, b, separator. Entries are split on ';' whatever the host's
// own separator is.
Text BuildClassPath(const SettingsSource& settings, const Text& executablePath) {
  const HostRules& host = os::Host();
  Text executableFolder = FolderOf(executablePath);
  TextList entries;
  SplitList(settings.Get(u"Class Path", u"Class Path"), u";", entries);
  Text classPath;
  for (const Text& written : entries) {
    Text entry = ToLauncherPath(Expanded(written), host);
    if (IsSearchedClassPathEntry(entry, host)) {
      ExpandClassPathEntry(entry, executableFolder, classPath);
    } else {
      classPath += entry + host.listSeparator;
    }
  }
  // The executable itself then heads the class path, before every listed entry; the value is
  // compared without regard to case.
  if (EqualsIgnoreCase(settings.Get(kApplicationSection, u"Embedded Jar"), u"Yes")) {
    classPath = executablePath + host.listSeparator + classPath;
  }
  return classPath;
}

}  // namespace

void JavaHost::PrepareRuntimeEnvironment(const Text& runtimeLibraryPath, const Text& libraryPath,
                                         const Text& systemPath, const Text& executablePath) {
  const HostRules& host = os::Host();
  // One level above ParentPath(runtimeLibraryPath, 2), the folder the runtime library is loaded
  // with as its search folder.
  Text runtimeHome = ParentPath(runtimeLibraryPath, 3);
  os::SetEnvironmentValue(u"VORN_JVM_PATH", ToNativePath(runtimeLibraryPath, host));
  os::SetEnvironmentValue(u"VORN_JVM_HOME", ToNativePath(runtimeHome, host));
  // Without a library path setting no -Djava.library.path option is added.
  if (!libraryPath.empty()) {
    Text text = LibraryPathText(ToLauncherPath(libraryPath, host), FolderOf(executablePath),
                                runtimeHome + u"\\lib", host);
    vmOptions.push_back(
        os::ToThreadCodePage(u"-Djava.library.path=" + ToNativePath(Expanded(text), host)));
  }
  Text searchPath =
      SearchPathText(ToLauncherPath(systemPath, host), ParentPath(runtimeLibraryPath, 2), host);
  // The search path variable is replaced, not appended to, with the text built from the system
  // path setting and the runtime library's folder two levels up.
  os::SetEnvironmentValue(host.pathVariable, ToNativePath(Expanded(searchPath), host));
}

bool JavaHost::AssembleVmOptions(const SettingsSource& settings, const Text& executablePath,
                                 const ClassDataRuntime& cacheRuntime, TextList& arguments) {
  Text classPath = BuildClassPath(settings, executablePath);
  // vmOptions is left untouched here; the caller goes on to create the VM anyway.
  if (classPath.empty()) {
    ReportError(LoadMessage(kMsgNoClassPath));
    return false;
  }

  TextList parameters;
  for (const Text& parameter :
       SplitVmParameters(settings.Get(kRuntimeSection, u"Virtual Machine Parameters"))) {
    // Quotes are stripped, relative memory sizes become absolute ones, and any -Xss sets
    // vmThreadStackSize.
    AddVmParameter(parameter, parameters);
  }
  vmOptions.push_back(
      os::ToThreadCodePage(Expanded(u"-Djava.class.path=" + ToNativePath(classPath, os::Host()))));
  // Before the user's parameters, so that their own -Xlog options still apply. The cache's
  // paths are taken as they are: they hold no references.
  bool userTakesClassData = false;
  // One parameter that takes class data is enough to drop every cache option; the check sees the
  // parameters before their references are expanded.
  for (const Text& parameter : parameters) userTakesClassData |= TakesClassDataInHand(parameter);
  if (!userTakesClassData) {
    for (const Text& option : classData.Prepare(cacheRuntime, classPath, executablePath)) {
      vmOptions.push_back(os::ToThreadCodePage(option));
    }
  }
  // User parameters follow the class path and cache options, so a later option of theirs comes
  // after the launcher's own.
  for (const Text& parameter : parameters) {
    vmOptions.push_back(os::ToThreadCodePage(Expanded(parameter)));
  }

  outputFile = FileSetting(settings, u"Output File");
  // Only the exact lowercase "yes" turns appending on, unlike the case-blind check for Embedded
  // Jar.
  appendOutput = settings.Get(kApplicationSection, u"Output Append") == u"yes";
  errorFile = FileSetting(settings, u"Error File");
  appendError = settings.Get(kApplicationSection, u"Error Append") == u"yes";

  Text extraArguments = settings.Get(kApplicationSection, u"Cmd");
  if (!extraArguments.empty()) {
    TextList words;
    // References are expanded before the text is split into words, so a value holding spaces
    // yields several words; they go after the arguments already in the list.
    TokenizeArguments(Expanded(extraArguments), words);
    for (Text& word : words) {
      if (!word.empty()) arguments.push_back(std::move(word));
    }
  }
  return true;
}

void JavaHost::AddVmParameter(Text parameter, TextList& list) {
  RemoveQuotes(parameter);
  if (IsRelativeMemoryOption(parameter)) {
    parameter = ComputeMemoryOption(parameter, os::CurrentMemoryFigures());
  }
  // "-Xss2m" passes "2m"; with several -Xss parameters the last one read decides the VM thread's
  // stack size.
  if (StartsWith(parameter, u"-Xss")) vmThreadStackSize = ParseStackSize(parameter.substr(4));
  list.push_back(std::move(parameter));
}
