/*
 * Picks a zone by vote: each recorded symptom the chart can place and each band word that names a
 * zone adds one to that zone's count, and the highest count wins. The contraband test stands apart
 * and looks names up in the item catalogue.
 */
#include "app/autoplay/ZoneJudgement.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "content/backpack/ItemCatalogue.h"

namespace app::autoplay {
namespace {

// These values also index the counts in JudgeZone, so they must stay within 0 to 2.
constexpr int kQuarantine = 0;
constexpr int kLiquidation = 1;
constexpr int kSafe = 2;

bool Mentions(std::string_view words, std::string_view word) {
  const auto found = std::search(words.begin(), words.end(), word.begin(), word.end(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
  return found != words.end();
}

std::optional<int> ChartZoneOf(const std::vector<ChartEntry>& chart, std::string_view symptom) {
  for (const ChartEntry& entry : chart) {
    if (entry.name == symptom) return ZoneNamedBy(entry.pointsTo);
  }
  return std::nullopt;
}

}  // namespace

std::optional<int> ZoneNamedBy(std::string_view words) {
  // The order matters when the words name several zones: the first test that matches wins.
  if (Mentions(words, "liquidation")) return kLiquidation;
  if (Mentions(words, "quarantine")) return kQuarantine;
  if (Mentions(words, "safe")) return kSafe;
  return std::nullopt;
}

int JudgeZone(const std::vector<ChartEntry>& chart, const std::vector<std::string>& recorded,
              std::string_view heartRateBand, std::string_view temperatureBand) {
  std::array<int, 3> counts{};
  for (const std::string& symptom : recorded) {
    if (const std::optional<int> zone = ChartZoneOf(chart, symptom)) ++counts[static_cast<size_t>(*zone)];
  }
  const std::optional<int> heartZone = ZoneNamedBy(heartRateBand);
  for (const std::optional<int> band : {heartZone, ZoneNamedBy(temperatureBand)}) {
    if (band) ++counts[static_cast<size_t>(*band)];
  }
  const int most = *std::max_element(counts.begin(), counts.end());
  // With no votes at all the answer is quarantine.
  if (most == 0) return kQuarantine;
  // The heart rate settles ties: one liquidation symptom against a quarantine heart band counts
  // {1, 1, 0}, and quarantine is returned. Without a heart band, the order below decides.
  if (heartZone && counts[static_cast<size_t>(*heartZone)] == most) return *heartZone;
  for (const int zone : {kLiquidation, kQuarantine, kSafe}) {
    if (counts[static_cast<size_t>(zone)] == most) return zone;
  }
  return kQuarantine;
}

bool IsContraband(std::string_view itemName) {
  for (const content::ItemGroupLook& category : content::RestrictedCategoryLooks()) {
    for (const content::ItemLook& item : category.items) {
      if (itemName == item.name) return true;
    }
  }
  return false;
}

}  // namespace app::autoplay
