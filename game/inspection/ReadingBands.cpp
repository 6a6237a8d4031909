/*
 * Sorts a reading into a zone band by fixed limits and gives the word for the result. Both
 * readings share BandOf and differ only in their limits.
 */
#include "game/inspection/ReadingBands.h"

namespace game::ReadingBands {

namespace {

struct Bounds {
  float safeAbove;  // excluded
  float quarantineFrom;
  float liquidationFrom;
  float liquidationBelow;  // excluded
};

// The bands touch without overlapping: a heart rate of 119.9 is Safe, 120 is Quarantine, 180 is
// Liquidation and 200 has no band. NaN fails every comparison, so it has no band either.
std::optional<DestinationZone> BandOf(float value, const Bounds& bounds) {
  if (value > bounds.safeAbove && value < bounds.quarantineFrom) return DestinationZone::Safe;
  if (value >= bounds.quarantineFrom && value < bounds.liquidationFrom) return DestinationZone::Quarantine;
  if (value >= bounds.liquidationFrom && value < bounds.liquidationBelow) return DestinationZone::Liquidation;
  return std::nullopt;
}

}  // namespace

std::optional<DestinationZone> HeartRateBand(float bpm) { return BandOf(bpm, {1.0f, 120.0f, 180.0f, 200.0f}); }

std::optional<DestinationZone> TemperatureBand(float celsius) { return BandOf(celsius, {1.0f, 37.0f, 41.0f, 45.0f}); }

std::string_view BandWord(std::optional<DestinationZone> band, float value) {
  if (!band) return value <= 1.0f ? "NO READING" : "OFF SCALE";
  switch (*band) {
    case DestinationZone::Safe:
      return "SAFE";
    case DestinationZone::Quarantine:
      return "QUARANTINE";
    case DestinationZone::Liquidation:
      return "LIQUIDATION";
  }
  // Reached only if band holds a value outside the three enumerators.
  return "OFF SCALE";
}

}  // namespace game::ReadingBands
