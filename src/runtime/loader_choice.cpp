// The rule that sends a runtime library to the launcher built for its machine.
#include "runtime/loader_choice.h"

Companions ConfiguredCompanions(const LauncherSettings& settings) {
  return Companions{!settings.pairProduct.empty(), !settings.pairProductArm64.empty()};
}

// The own machine is checked first, so a library of the launcher's own machine loads in-process
// even when companions are configured. For example, an x86 library (0x014C) under an x64 launcher
// (0x8664) goes to Pair Product if it is set, else to Nobody.
Loader ChooseLoader(uint16_t libraryMachine, uint16_t ownMachine, const Companions& companions) {
  if (libraryMachine == ownMachine) return Loader::Self;
  if (libraryMachine == kMachineArm64) {
    return companions.pairProductArm64 ? Loader::PairProductArm64 : Loader::Nobody;
  }
  return companions.pairProduct ? Loader::PairProduct : Loader::Nobody;
}

Text CompanionPath(const LauncherSettings& settings, Loader loader) {
  // Self and Nobody name no executable, so they fall through to the empty text.
  switch (loader) {
    case Loader::PairProduct: return settings.pairProduct;
    case Loader::PairProductArm64: return settings.pairProductArm64;
    case Loader::Self:
    case Loader::Nobody: break;
  }
  return Text();
}
