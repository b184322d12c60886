// Who loads a runtime library: this launcher or one of its companions, decided by the
// library's machine type alone, the same way in every build.
#pragma once

#include <cstdint>

#include "config/launcher_settings.h"
#include "core/text.h"

// Machine types of the Portable Executable file header.
constexpr uint16_t kMachineX86 = 0x014C;
constexpr uint16_t kMachineX64 = 0x8664;
constexpr uint16_t kMachineArm64 = 0xAA64;

enum class Loader : uint8_t {
  Self,              // this launcher, in-process
  PairProduct,       // the companion named by Pair Product
  PairProductArm64,  // the ARM64 companion named by Pair Product ARM64
  Nobody,            // no configured launcher can load it
};

// Which companions the settings name.
struct Companions {
  bool pairProduct = false;
  bool pairProductArm64 = false;
};
Companions ConfiguredCompanions(const LauncherSettings& settings);

// A library of the launcher's own machine loads in-process; an ARM64 one goes to the ARM64
// companion; any other machine's to Pair Product, as it always has. A library whose companion
// is not configured is Nobody's.
Loader ChooseLoader(uint16_t libraryMachine, uint16_t ownMachine, const Companions& companions);

inline bool IsCompanion(Loader loader) {
  return loader == Loader::PairProduct || loader == Loader::PairProductArm64;
}

// The executable a companion loader names in the settings; empty for the others.
Text CompanionPath(const LauncherSettings& settings, Loader loader);
