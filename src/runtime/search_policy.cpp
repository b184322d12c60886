// The settings words of the runtime search and the policy they make.
#include "runtime/search_policy.h"

namespace {

const Text kRuntimeSection = u"Java Runtime Environment";

// One row per VM Provider word; its choices are listed in RuntimeVendor order, so a new family
// needs one more entry in every row.
struct ProviderRow {
  const char16_t* name;
  VendorChoices vendors;  // {searched, preferred} for JavaSoft, JRockit, IBM
};

constexpr VendorChoice kNo{false, false}, kSearched{true, false}, kPreferred{true, true};

const ProviderRow kProviders[] = {
    {u"jrockit", {kNo, kPreferred, kNo}},
    {u"ibm", {kNo, kNo, kPreferred}},
    {u"favor_sun", {kPreferred, kSearched, kSearched}},
    {u"favor_jrockit", {kSearched, kPreferred, kSearched}},
    {u"favor_ibm", {kSearched, kSearched, kPreferred}},
    {u"any", {kSearched, kSearched, kSearched}},
};

constexpr VersionNumber kUnboundedVersion{kVersionUnbounded, kVersionUnbounded, kVersionUnbounded,
                                          kVersionUnbounded};

}  // namespace

// An empty value wants both kinds and leaves favorSource as it was; any word sets all three
// fields, e.g. only_JDK gives wantJdk true, wantJre false and favorSource false.
void ApplyJvmSource(const Text& value, SearchPolicy& policy) {
  if (value.empty()) {
    policy.wantJdk = policy.wantJre = true;
    return;
  }
  policy.favorSource = value == u"favor_JDK" || value == u"favor_JRE";
  policy.wantJdk = value == u"favor_JDK" || value == u"only_JDK";
  policy.wantJre = value == u"favor_JRE" || value == u"only_JRE";
}

// The first row whose name matches decides; a value matching no row leaves the vendors as they
// were, JavaSoft alone by default.
void ApplyVmProvider(const Text& value, SearchPolicy& policy) {
  if (value.empty()) return;
  for (const ProviderRow& row : kProviders) {
    if (!EqualsIgnoreCase(value, row.name)) continue;
    policy.vendors = row.vendors;
    return;
  }
}

SearchPolicy ReadSearchPolicy(const SettingsSource& settings) {
  SearchPolicy policy;
  Text minimum = settings.Get(kRuntimeSection, u"Minimum Version");
  policy.minVersion = minimum == u"any" ? VersionNumber{0, 0, 0, 0} : ParseVersion(minimum, 0);
  Text maximum = settings.Get(kRuntimeSection, u"Maximum Version");
  // Missing parts fill with kVersionUnbounded, so a maximum of 1.8 becomes 1.8 followed by two
  // unbounded parts.
  policy.maxVersion =
      maximum == u"any" ? kUnboundedVersion : ParseVersion(maximum, kVersionUnbounded);
  SplitList(settings.Get(kRuntimeSection, u"Preferred versions"), u";", policy.preferredVersions);
  Text type = settings.Get(kRuntimeSection, u"JVM Type");
  // Any other JVM Type word, or none, means Any.
  policy.jvmType = type == u"server"         ? JvmType::Server
                   : type == u"favor_server" ? JvmType::FavorServer
                                             : JvmType::Any;
  ApplyJvmSource(settings.Get(kRuntimeSection, u"JVM Source"), policy);
  ApplyVmProvider(settings.Get(kRuntimeSection, u"VM Provider"), policy);
  // Only the word no, in any case, turns vendor registrations off.
  policy.vendorRuntimes = !EqualsIgnoreCase(settings.Get(kRuntimeSection, u"Vendor Runtimes"),
                                            u"no");
  return policy;
}
