// Which launcher loads a runtime library, for every build's machine and every pair of settings.
#include "runtime/loader_choice.h"

#include <gtest/gtest.h>

namespace {

// Runs ChooseLoader over cases giving the library's machine, the launcher's own machine and which
// companions exist. A launcher loads a library of its own machine itself. An x64 or x86 library
// from another launcher goes to PairProduct and an ARM64 library goes to PairProductArm64, each
// only when that companion is present; otherwise the result is Nobody. From the x86 launcher an
// unlisted machine also goes to PairProduct.
struct LoaderCase {
  const char* name;
  uint16_t library;
  uint16_t own;
  Companions companions;
  Loader expected;
};

// The flags follow the Nobody cases. With kPair an ARM64 library finds no loader, and with kArm64
// an x64 library finds none.
constexpr Companions kNone{false, false};
constexpr Companions kPair{true, false};
constexpr Companions kArm64{false, true};
constexpr Companions kBoth{true, true};

class ChooseLoaderTest : public testing::TestWithParam<LoaderCase> {};

TEST_P(ChooseLoaderTest, SendsTheLibraryToTheLauncherOfItsMachine) {
  const LoaderCase& c = GetParam();
  EXPECT_EQ(ChooseLoader(c.library, c.own, c.companions), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChooseLoaderTest,
    testing::Values(
        // The 32-bit launcher.
        LoaderCase{"x86_loads_x86", kMachineX86, kMachineX86, kBoth, Loader::Self},
        LoaderCase{"x86_hands_x64_to_pair", kMachineX64, kMachineX86, kBoth,
                   Loader::PairProduct},
        LoaderCase{"x86_hands_arm64_to_arm64_pair", kMachineArm64, kMachineX86, kBoth,
                   Loader::PairProductArm64},
        LoaderCase{"x86_never_hands_arm64_to_the_x64_pair", kMachineArm64, kMachineX86, kPair,
                   Loader::Nobody},
        LoaderCase{"x86_never_hands_x64_to_the_arm64_pair", kMachineX64, kMachineX86, kArm64,
                   Loader::Nobody},
        LoaderCase{"x86_without_companions", kMachineX64, kMachineX86, kNone, Loader::Nobody},
        LoaderCase{"x86_hands_other_machines_to_pair", 0x01C4, kMachineX86, kBoth,
                   Loader::PairProduct},
        // The x64 companion.
        LoaderCase{"x64_loads_x64", kMachineX64, kMachineX64, kBoth, Loader::Self},
        LoaderCase{"x64_hands_arm64_to_arm64_pair", kMachineArm64, kMachineX64, kBoth,
                   Loader::PairProductArm64},
        LoaderCase{"x64_hands_x86_to_pair", kMachineX86, kMachineX64, kBoth,
                   Loader::PairProduct},
        // The ARM64 companion: an x64 library goes back to Pair Product, never to itself.
        LoaderCase{"arm64_loads_arm64", kMachineArm64, kMachineArm64, kBoth, Loader::Self},
        LoaderCase{"arm64_hands_x64_to_pair", kMachineX64, kMachineArm64, kBoth,
                   Loader::PairProduct},
        LoaderCase{"arm64_without_pair", kMachineX64, kMachineArm64, kArm64, Loader::Nobody}),
    [](const testing::TestParamInfo<LoaderCase>& info) { return info.param.name; });

}  // namespace
