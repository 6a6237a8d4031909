#pragma once
// The scan ring's screen pass: the ring program drawn additively over the frame, kept to the square
// round the ring that the scanner's global values describe, and not drawn at all while "_ScanRadius"
// is 0 (the tool idle).

#include "engine/render/ScreenPass.h"

namespace game {

class ScanRingPass : public engine::ScreenPass {
 public:
  ScanRingPass();
  void PrepareToDraw() override;
};

}  // namespace game
