// Editing the windowsSettings of a launcher's manifest as text: the launcher's own manifest
// is known, and a text edit leaves every other byte of it as it was.
#include "manifest_choices.h"

namespace {

constexpr char kSettings2005[] = "http://schemas.microsoft.com/SMI/2005/WindowsSettings";
constexpr char kSettings2016[] = "http://schemas.microsoft.com/SMI/2016/WindowsSettings";
constexpr char kSettings2019[] = "http://schemas.microsoft.com/SMI/2019/WindowsSettings";

// Where the element's start tag begins at or after `from`, or npos. A longer name that begins
// alike (dpiAware, dpiAwareness) is not the element.
size_t FindStartTag(const ByteString& text, const ByteString& name, size_t from) {
  ByteString open = "<" + name;
  for (size_t at = text.find(open, from); at != ByteString::npos; at = text.find(open, at + 1)) {
    char next = at + open.size() < text.size() ? text[at + open.size()] : '\0';
    if (next == '>' || next == '/' || next == ' ' || next == '\t' || next == '\r' ||
        next == '\n') {
      return at;
    }
  }
  return ByteString::npos;
}

// The settings block: from its start tag to its end tag.
struct Block {
  size_t start = ByteString::npos;
  size_t end = ByteString::npos;  // where "</windowsSettings>" begins
};

Block FindSettingsBlock(const ByteString& text) {
  Block block;
  block.start = FindStartTag(text, "windowsSettings", 0);
  if (block.start != ByteString::npos) block.end = text.find("</windowsSettings>", block.start);
  return block;
}

// Sets the element's text within the block, or adds the element as the block's last child,
// indented one step further than the end tag and with the manifest's own line ends. False
// when the element found there is not closed inside the block.
bool SetSetting(ByteString& text, const ByteString& name, const char* space,
                const ByteString& value) {
  Block block = FindSettingsBlock(text);
  size_t at = FindStartTag(text, name, block.start);
  if (at < block.end) {
    size_t tagEnd = text.find('>', at);
    if (tagEnd >= block.end) return false;
    if (text[tagEnd - 1] == '/') {
      // An empty element (<name/>) gives way to a full one.
      text.erase(at, tagEnd + 1 - at);
      block = FindSettingsBlock(text);
    } else {
      size_t contentEnd = text.find("</" + name + ">", tagEnd);
      if (contentEnd >= block.end) return false;
      text.replace(tagEnd + 1, contentEnd - tagEnd - 1, value);
      return true;
    }
  }
  size_t lineStart = text.find_last_not_of(" \t", block.end - 1) + 1;
  bool ownLine = lineStart > 0 && text[lineStart - 1] == '\n';
  ByteString indent = ownLine ? text.substr(lineStart, block.end - lineStart) : ByteString();
  ByteString lineEnd = text.find("\r\n") != ByteString::npos ? "\r\n" : "\n";
  ByteString element = "<" + name + " xmlns=\"" + space + "\">" + value + "</" + name + ">";
  if (ownLine) {
    text.insert(lineStart, indent + "  " + element + lineEnd);
  } else {
    text.insert(block.end, element);
  }
  return true;
}

}  // namespace

bool AnyManifestChoice(const ManifestChoices& choices) {
  return choices.utf8CodePage || choices.perMonitorDpi;
}

bool WriteManifestChoices(ByteString& manifest, const ManifestChoices& choices, Text& error) {
  Block block = FindSettingsBlock(manifest);
  ByteString edited = manifest;
  bool written = block.end != ByteString::npos &&
                 (!choices.utf8CodePage ||
                  SetSetting(edited, "activeCodePage", kSettings2019, "UTF-8")) &&
                 (!choices.perMonitorDpi ||
                  (SetSetting(edited, "dpiAware", kSettings2005, "true/pm") &&
                   SetSetting(edited, "dpiAwareness", kSettings2016, "PerMonitorV2")));
  if (!written) {
    error = u"its manifest has no well-formed windowsSettings element to take the manifest options";
    return false;
  }
  manifest = std::move(edited);
  return true;
}
