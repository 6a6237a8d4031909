#pragma once
// How the inspecting player reads what it found: the zone a symptom points to, as the symptom chart
// on the screen tells it, the zone a reading's band word names, and the zone the whole record points
// to. No hidden truth goes in: only the words the screen shows.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/autoplay/InspectionView.h"

namespace app::autoplay {

// The zone (as DestinationZone counts: 0 quarantine, 1 liquidation, 2 safe) that words on the screen
// name ("Turning: liquidation", "SAFE", ...); none for words that name no zone ("Harmless: decides
// nothing", "NO READING").
std::optional<int> ZoneNamedBy(std::string_view words);

// The zone the record points to: each recorded symptom the chart ties to a zone and each reading's
// band count one for their zone, the most counted wins; a tie goes to the heart rate's band, the
// reading every survivor has, else to the more careful zone (liquidation before quarantine before
// safe). With nothing to go on, quarantine: held and watched.
int JudgeZone(const std::vector<ChartEntry>& chart, const std::vector<std::string>& recorded,
              std::string_view heartRateBand, std::string_view temperatureBand);

// Whether an item of that shown name is contraband: the names of the restricted categories in the
// checkpoint's item list (weapons, explosives, drugs), which every inspector learns before a shift.
bool IsContraband(std::string_view itemName);

}  // namespace app::autoplay
