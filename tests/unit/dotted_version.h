// A version number in dotted form, for tests that compare versions: all four components at
// once, and a failure that reads like a version.
#pragma once

#include <string>

#include "runtime/version.h"

inline std::string Dotted(const VersionNumber& v) {
  return std::to_string(v.first) + '.' + std::to_string(v.second) + '.' +
         std::to_string(v.third) + '.' + std::to_string(v.fourth);
}
