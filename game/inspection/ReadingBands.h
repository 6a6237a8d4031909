#pragma once
// The bands a heart-rate or temperature reading falls in, as the record shows them: each band points
// to the zone it argues for. A band is told by its colour, and also by its word and icon, so a player
// who cannot tell the colours apart reads the same record.

#include <optional>
#include <string_view>

#include "game/SharedTypes.h"

namespace game::ReadingBands {

// Lower bound included, upper bound excluded; a value in no band (no reading, or off the scale)
// has no zone.
// Heart rate: safe above 1 and below 120, quarantine 120 to below 180, liquidation 180 to below 200.
std::optional<DestinationZone> HeartRateBand(float bpm);
// Temperature (degrees Celsius): safe above 1 and below 37, quarantine 37 to below 41, liquidation 41
// to below 45.
std::optional<DestinationZone> TemperatureBand(float celsius);

// The word shown beside a reading: the band's zone ("SAFE", "QUARANTINE", "LIQUIDATION"), or, out of
// every band, "NO READING" for a value of 1 or less and "OFF SCALE" above.
std::string_view BandWord(std::optional<DestinationZone> band, float value);

}  // namespace game::ReadingBands
