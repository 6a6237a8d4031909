#pragma once
// The inspection's little pictures, each a shape that reads without its colour: the three band icons
// of the record (safe a disc, quarantine a hollow square, liquidation a cross) and the reticle's
// markers (corner brackets on a decal, a ring when a survivor is locked for a reading).

#include "engine/ui/Sprite.h"
#include "game/SharedTypes.h"

namespace content::inspection_icons {

engine::ui::SpritePtr BandIcon(game::DestinationZone band);
engine::ui::SpritePtr DetectionBrackets();
engine::ui::SpritePtr LockRing();
// A ring for the scan circle widget: a thin circle on a clear square.
engine::ui::SpritePtr ScanCircle();

}  // namespace content::inspection_icons
