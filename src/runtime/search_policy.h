// What the runtime search accepts: the VM type, the version range, the kinds and vendors of
// runtime searched and preferred, and the preferred versions, as the settings give them.
#pragma once

#include <array>
#include <cstddef>

#include "config/settings_sources.h"
#include "core/text.h"
#include "runtime/version.h"

enum class JvmType { Any, Server, FavorServer };

// The families of VM the search tells apart. Today's HotSpot builds are searched and preferred
// as JavaSoft runtimes, OpenJ9 builds as IBM ones. A new family is one more value here, one more
// column in the VM Provider table and its registry roots.
enum class RuntimeVendor { JavaSoft, JRockit, Ibm };
constexpr size_t kRuntimeVendorCount = 3;

// What the search does with one family's runtimes: look at them, and rank them first.
struct VendorChoice {
  bool searched = false;
  bool preferred = false;
};
using VendorChoices = std::array<VendorChoice, kRuntimeVendorCount>;

struct SearchPolicy {
  JvmType jvmType = JvmType::Any;
  VersionNumber minVersion;
  VersionNumber maxVersion;
  bool wantJdk = false;
  bool wantJre = false;
  bool favorSource = true;
  // By RuntimeVendor: JavaSoft's runtimes alone, searched and preferred.
  VendorChoices vendors = {{{true, true}, {false, false}, {false, false}}};
  TextList preferredVersions;
  // Today's vendors' registrations are searched when the classic sources give nothing.
  bool vendorRuntimes = true;

  // A preferred family is searched too.
  bool Searches(RuntimeVendor vendor) const {
    const VendorChoice& choice = vendors[static_cast<size_t>(vendor)];
    return choice.searched || choice.preferred;
  }
  bool Prefers(RuntimeVendor vendor) const {
    return vendors[static_cast<size_t>(vendor)].preferred;
  }
  // IBM's runtimes keep the thread that ran main attached until System.exit.
  bool AdmitsIbm() const { return Searches(RuntimeVendor::Ibm); }
};

// The policy from the "Java Runtime Environment" settings.
SearchPolicy ReadSearchPolicy(const SettingsSource& settings);
// The JVM Source words (exact): the kinds wanted and whether kinds are only favoured.
void ApplyJvmSource(const Text& value, SearchPolicy& policy);
// The VM Provider words (any case): the vendors searched and preferred.
void ApplyVmProvider(const Text& value, SearchPolicy& policy);
