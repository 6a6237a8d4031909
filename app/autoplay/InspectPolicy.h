#pragma once
// The player that inspects: it plays the scanning run as a person does, from what the screen shows.
// It calls the survivor, searches the backpack (confiscating the items whose names are contraband),
// reads the symptom chart once, sweeps the visual scanner over the body side by side (turning the
// survivor between sides) and holds on each mark until it is recorded, holds the heart-rate and
// temperature scanners on the survivor until each shows its reading, and in the zone menu picks the
// zone the record points to and accepts. Every screen after that is the continue rule's.

#include <memory>

#include "app/autoplay/AutoplayPolicy.h"

namespace app::autoplay {

std::unique_ptr<AutoplayPolicy> MakeInspectPolicy();

}  // namespace app::autoplay
