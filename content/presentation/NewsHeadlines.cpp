/*
 * Holds the ticker's headlines as a compile-time table and hands out a view of it without copying.
 */
#include "content/presentation/NewsHeadlines.h"

namespace content {
namespace {

// The array takes its length from the list, so a headline can be added or removed here without
// changing a count elsewhere.
constexpr std::string_view kHeadlines[] = {
    "Infected zone widens by four kilometres overnight; eastern farms evacuated",
    "Checkpoint Edgewatch processes its thousandth survivor since the outbreak",
    "Health authority: fever above 38.5 degrees is the surest early sign of infection",
    "Quarantine camps ask families not to approach the fences",
    "Convoy of medical supplies reaches the safe zone under military escort",
    "Restricted items seized at the barrier: knives, raw meat and unmarked pills",
    "Sightings of large groups of the infected near the old rail yard",
    "Curfew extended: no movement on the roads between dusk and dawn",
    "Scientists report the infection spreads fastest in the first twelve hours",
    "Safe zone opens two new shelters as arrivals double this week",
    "Army asks inspectors to check every survivor's back and arms for marks",
    "Power restored to the northern district after three days of darkness",
    "Volunteers needed at the liquidation zone's field kitchen",
    "Rumours of a cure are false, says the ministry; stay at the checkpoint",
};

}  // namespace

// The span points into static storage, so callers may keep it for the whole run but cannot change
// the texts through it.
std::span<const std::string_view> NewsHeadlines() { return kHeadlines; }

}  // namespace content
