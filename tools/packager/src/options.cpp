// Reading the packaging tool's options and operands.
#include "options.h"

// The exit statuses listed at its end are the ones main.cpp returns.
const char16_t kToolUsage[] =
    u"Usage: embed-settings --upgrade-code CODE [--output FILE] [--verbatim]\n"
    u"                      [--replace-read-only] [--utf-8] [--per-monitor-dpi]\n"
    u"                      EXECUTABLE SETTINGS\n"
    u"       embed-settings --print --upgrade-code CODE EXECUTABLE\n"
    u"\n"
    u"Writes the settings file SETTINGS into the launcher EXECUTABLE as its embedded settings\n"
    u"(resources RCDATA 8000 and 9000, enciphered), which the launcher reads beneath the\n"
    u"settings file beside it. The settings file beside the executable must name the same\n"
    u"upgrade code as key 'Upgrade Code' of section [Product Information].\n"
    u"\n"
    u"  -u, --upgrade-code CODE  the product's upgrade code (printable ASCII)\n"
    u"  -o, --output FILE        write the result to FILE instead of replacing EXECUTABLE\n"
    u"      --verbatim           store the text exactly as decoded; by default every line end\n"
    u"                           becomes CR LF and a leading byte-order mark is dropped\n"
    u"      --replace-read-only  write over a read-only EXECUTABLE or FILE, which is refused\n"
    u"                           otherwise\n"
    u"      --utf-8              also make UTF-8 the process's ANSI code page (manifest\n"
    u"                           activeCodePage; Windows 10 1903 and later): VM options, the\n"
    u"                           class path and the runtime's own conversions keep every\n"
    u"                           character. For runtimes 18 and later\n"
    u"      --per-monitor-dpi    also declare per-monitor DPI awareness (manifest dpiAwareness\n"
    u"                           PerMonitorV2, dpiAware true/pm). For runtimes 9 and later\n"
    u"  -p, --print              print the embedded settings of EXECUTABLE instead; fails when\n"
    u"                           the upgrade code does not open them\n"
    u"  -h, --help               show this text\n"
    u"\n"
    u"SETTINGS may be UTF-8, with or without a byte-order mark, or UTF-16 with a byte-order\n"
    u"mark. The executable is replaced only when everything has succeeded.\n"
    u"Exit status: 0 done, 1 refused (nothing written), 2 wrong command line.\n";

namespace {

// "--name=value" or "--name value" for long options, "-x value" for short ones.
bool TakeValue(const Text& argument, const Text& longName, const Text& shortName,
               const TextList& arguments, size_t& index, Text& value, bool& matched, Text& error) {
  // Cleared first, so a false result with matched false tells the caller to try the next option.
  matched = false;
  // Only the long name takes "=value"; "--upgrade-code=" gives an empty value, and "-u=x" is not
  // matched here.
  if (StartsWith(argument, longName + u"=")) {
    matched = true;
    value = argument.substr(longName.size() + 1);
    return true;
  }
  // Another option: true with matched still false.
  if (argument != longName && argument != shortName) return true;
  matched = true;
  // The option is the last argument, so there is no value to take.
  if (index + 1 >= arguments.size()) {
    error = argument + u" needs a value";
    return false;
  }
  // The next argument is taken whatever it looks like, so "-u --print" sets the upgrade code to
  // "--print".
  value = arguments[++index];
  return true;
}

}  // namespace

// Options and operands may be mixed in any order; operands are collected and checked only after
// the loop.
bool ParseToolOptions(const TextList& arguments, ToolOptions& options, Text& error) {
  TextList operands;
  bool optionsEnded = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const Text& argument = arguments[i];
    // After "--", an empty argument, one not starting with '-', and a lone "-" are all operands.
    if (optionsEnded || argument.empty() || argument[0] != u'-' || argument == u"-") {
      operands.push_back(argument);
      continue;
    }
    bool matched = false;
    if (!TakeValue(argument, u"--upgrade-code", u"-u", arguments, i, options.upgradeCode, matched,
                   error)) {
      return false;
    }
    if (matched) {
      // Kept apart from the text, so an explicitly empty code still counts as given here; its
      // value is left to the code that uses it.
      options.upgradeCodeGiven = true;
      continue;
    }
    if (!TakeValue(argument, u"--output", u"-o", arguments, i, options.output, matched, error)) {
      return false;
    }
    if (matched) continue;
    // Every later argument is an operand, even one starting with '-'.
    if (argument == u"--") {
      optionsEnded = true;
    } else if (argument == u"--help" || argument == u"-h") {
      options.help = true;
    } else if (argument == u"--print" || argument == u"-p") {
      options.print = true;
    } else if (argument == u"--verbatim") {
      options.verbatim = true;
    } else if (argument == u"--replace-read-only") {
      options.replaceReadOnly = true;
    } else if (argument == u"--utf-8") {
      options.manifest.utf8CodePage = true;
    } else if (argument == u"--per-monitor-dpi") {
      options.manifest.perMonitorDpi = true;
    } else {
      error = u"unknown option " + argument;
      return false;
    }
  }
  // Help needs nothing else, so the missing-option and operand checks are skipped.
  if (options.help) return true;
  if (!options.upgradeCodeGiven) {
    error = u"the upgrade code is missing (--upgrade-code CODE)";
    return false;
  }
  // --print combined with any option that only writing uses is refused rather than ignored.
  if (options.print && (!options.output.empty() || options.verbatim || options.replaceReadOnly ||
                        AnyManifestChoice(options.manifest))) {
    error = u"--print writes nothing: --output, --verbatim, --replace-read-only, --utf-8 and "
            u"--per-monitor-dpi do not apply";
    return false;
  }
  // --print takes the executable alone; embedding takes the executable and then the settings file.
  size_t wanted = options.print ? 1 : 2;
  if (operands.size() != wanted) {
    error = options.print ? u"--print takes one executable"
                          : u"an executable and a settings file are needed";
    return false;
  }
  options.executable = operands[0];
  if (!options.print) options.settingsFile = operands[1];
  return true;
}
