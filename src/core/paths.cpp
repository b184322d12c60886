// Folders, parents and components of paths in the launcher's spelling.
#include "core/paths.h"

Text ParentPath(Text path, int n) {
  for (int i = 0; i < n; ++i) {
    size_t slash = path.rfind(u'\\');
    // A path with fewer than n backslashes loses all it has; the remaining passes change nothing.
    if (slash != Text::npos) path.erase(slash);
  }
  return path;
}

Text FolderOf(const Text& path) {
  size_t slash = path.rfind(u'\\');
  // "C:\Apps\tool.exe" gives "C:\Apps\".
  return slash == Text::npos ? Text() : path.substr(0, slash + 1);
}

Text FileName(const Text& path) {
  size_t slash = path.rfind(u'\\');
  return slash == Text::npos ? path : path.substr(slash + 1);
}

Text FileNameWithoutExtension(const Text& path) {
  Text name = FileName(path);
  // With no dot, rfind gives npos and substr keeps the whole name.
  return name.substr(0, name.rfind(u'.'));
}

Text WithTrailingBackslash(Text folder) {
  if (!EndsWith(folder, u'\\')) folder += u'\\';
  return folder;
}

bool IsUncPath(const Text& path) {
  // The "?" excludes the long-path prefix "\\?\", which is not a UNC path.
  return path.size() >= 2 && path[0] == u'\\' && path[1] == u'\\' &&
         (path.size() < 3 || path[2] != u'?');
}

TextList SplitPathComponents(const Text& path) {
  const Text kLongPrefix = u"\\\\?\\";
  Text prefix;
  Text rest = path;
  if (StartsWith(path, kLongPrefix)) {
    prefix = kLongPrefix;
    rest = path.substr(kLongPrefix.size());
  }
  // For UNC the search skips the leading two backslashes, so "\\server\share\a" has root
  // "\\server"; for "\Apps" the backslash is at 0, giving the empty root.
  size_t rootEnd = rest.find(u'\\', IsUncPath(rest) ? 2 : 0);
  TextList components{prefix + rest.substr(0, rootEnd)};
  // "C:" alone, with no backslash after the root, is only its root.
  if (rootEnd == Text::npos) return components;
  TextList names;
  SplitList(rest.substr(rootEnd + 1), u"\\", names);
  components.insert(components.end(), names.begin(), names.end());
  return components;
}
