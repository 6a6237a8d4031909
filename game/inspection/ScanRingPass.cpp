/*
 * Draws the scan ring additively and, before each draw, fits the pass's region to the ring's
 * current centre and size from global shader values.
 */
#include "game/inspection/ScanRingPass.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/Shader.h"
#include "game/inspection/ScannerShaders.h"

namespace game {

ScanRingPass::ScanRingPass() {
  material = std::make_shared<engine::Material>("Scan Ring");
  material->SetShader(ScannerShaders::RingProgram());
  blend = Blend::Additive;
}

void ScanRingPass::PrepareToDraw() {
  const float radius = engine::Shader::GetGlobalFloat("_ScanRadius");
  if (radius <= 0.0f) {
    region = {0.0f, 0.0f, 0.0f, 0.0f};
    return;
  }
  // Radius and band are fractions of the screen height; a pixel of margin on each side.
  const auto width = static_cast<float>(std::max(engine::Screen::width(), 1));
  // Sizes of at least 1 keep the divisions below valid.
  const auto height = static_cast<float>(std::max(engine::Screen::height(), 1));
  const float reach = radius + engine::Shader::GetGlobalFloat("_RingWidth") + 1.0f / height;
  const engine::Vector4 centre = engine::Shader::GetGlobalVector("_ScanCenter");
  // Dividing by the aspect ratio keeps the region square in pixels: at 1920 by 1080, a reach of
  // 0.25 becomes about 0.14 across.
  const float across = reach * height / width;
  region = {centre.x - across, centre.y - reach, 2.0f * across, 2.0f * reach};
}

}  // namespace game
