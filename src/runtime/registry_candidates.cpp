// Registry roots, entry homes, and the ranking and choice of registered runtimes.
#include "runtime/registry_candidates.h"

#include <algorithm>
#include <string_view>

#include "core/utf16le.h"
#include "core/paths.h"

namespace {

bool WantsKind(const SearchPolicy& policy, RuntimeKind kind) {
  switch (kind) {
    case RuntimeKind::Jdk: return policy.wantJdk;
    case RuntimeKind::Jre: return policy.wantJre;
    // Either is wanted when either kind is wanted.
    case RuntimeKind::Either: return policy.wantJdk || policy.wantJre;
  }
  return false;
}

}  // namespace

bool IsSearched(RuntimeVendor vendor, RuntimeKind kind, const SearchPolicy& policy) {
  // favorSource admits roots of an unwanted kind to the search, but IsPreferred below still
  // requires the kind. Such candidates are collected yet never rank as preferred.
  return (policy.favorSource || WantsKind(policy, kind)) && policy.Searches(vendor);
}

bool IsRootSearched(const RegistryRoot& root, const SearchPolicy& policy) {
  return IsSearched(root.vendor, root.kind, policy);
}

bool IsPreferred(RuntimeVendor vendor, RuntimeKind kind, const SearchPolicy& policy) {
  return WantsKind(policy, kind) && policy.Prefers(vendor);
}

JvmType EntryProbeType(const RegistryRoot& root, JvmType type) {
  // Only FavorServer changes, and only for flagged roots; every other type passes unchanged.
  return root.favorServerProbedAsAny && type == JvmType::FavorServer ? JvmType::Any : type;
}

bool IsVersionAdmitted(const VersionNumber& version, const VersionNumber& minVersion,
                       const VersionNumber& maxVersion) {
  return CompareVersions(version, maxVersion) <= 0 && CompareVersions(version, minVersion) >= 0;
}

Text EntryKeyBelowRoot(const RuntimeCandidate& candidate) {
  // With an empty entry key the sub-key holds the value itself. Otherwise the path is, for
  // example, "17.0.2" then "\hotspot\MSI".
  if (!*candidate.root->entryKey) return candidate.name;
  return candidate.name + u'\\' + candidate.root->entryKey;
}

Text HomeFromValue(const std::vector<uint8_t>& bytes, const RegistryRoot& root) {
  Text home = TextFromUtf16Le(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  // Registry string data usually carries its terminating NUL. Cutting there keeps the appended
  // backslash attached to the path.
  size_t nul = home.find(u'\0');
  if (nul != Text::npos) home.resize(nul);
  home = WithTrailingBackslash(home);
  // Applied after the backslash, so a kit's home "C:\kit" becomes "C:\kit\jre\".
  if (root.homeInsideKit) home += u"jre\\";
  return home;
}

void RankCandidates(std::vector<RuntimeCandidate>& candidates, bool favorSource, JvmType type,
                    uint16_t preferredMachine) {
  bool byServer = type == JvmType::FavorServer;
  // This is a strict order: true only when `a` must come first. When every key ties it returns
  // false. The machine key decides only when `a` alone matches a non-zero preferred machine.
  auto ranksHigher = [&](const RuntimeCandidate& a, const RuntimeCandidate& b) {
    if (favorSource && a.preferred != b.preferred) return a.preferred;
    if (byServer && a.server != b.server) return a.server;
    if (int order = CompareVersions(a.version, b.version)) return order > 0;
    return preferredMachine != 0 && a.machine == preferredMachine &&
           b.machine != preferredMachine;
  };
  // Equal ranks keep the order of collection. Sorting positions rather than a stable sort
  // of the candidates themselves needs no scratch buffer.
  std::vector<size_t> order(candidates.size());
  for (size_t at = 0; at < order.size(); ++at) order[at] = at;
  // When neither candidate ranks higher, the smaller collection index goes first. For example,
  // equal candidates at positions 1 and 3 keep 1 before 3, so std::sort gives a stable result.
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (ranksHigher(candidates[a], candidates[b])) return true;
    return !ranksHigher(candidates[b], candidates[a]) && a < b;
  });
  std::vector<RuntimeCandidate> ranked;
  ranked.reserve(candidates.size());
  // Each index appears once, so every candidate is moved exactly once.
  for (size_t at : order) ranked.push_back(std::move(candidates[at]));
  candidates = std::move(ranked);
}

const RuntimeCandidate* ChooseCandidate(std::vector<RuntimeCandidate>& ranked,
                                        const TextList& preferredVersions,
                                        const CandidateCheck& passes) {
  enum class Check : uint8_t { Pending, Passed, Failed };
  // The check's result is remembered per candidate, because the preferred-version loops may reach
  // the same candidate several times.
  std::vector<Check> checks(ranked.size(), Check::Pending);
  auto usable = [&](size_t at) {
    if (checks[at] == Check::Pending) {
      checks[at] = passes(ranked[at]) ? Check::Passed : Check::Failed;
    }
    return checks[at] == Check::Passed;
  };
  // Preferred entries are tried in their given order. A candidate matching an earlier entry wins
  // over a higher-ranked one that matches only a later entry or none.
  for (const Text& entry : preferredVersions) {
    VersionNumber pattern = ParseVersion(entry, 0);
    for (size_t at = 0; at < ranked.size(); ++at) {
      if (MatchesVersion(ranked[at].version, pattern) && usable(at)) return &ranked[at];
    }
  }
  // With no preferred match that passes, the best-ranked candidate that passes is chosen. Those
  // already checked are not checked again.
  for (size_t at = 0; at < ranked.size(); ++at) {
    if (usable(at)) return &ranked[at];
  }
  return nullptr;
}
