/*
 * Hands the colour grade and vignette settings to the screen pass's material. The constructor
 * creates a material for this effect alone and sets it up as a replacing pass; PrepareToDraw then
 * copies the public fields into it before each draw, so a changed field shows in the next frame.
 */
#include "engine/render/PostEffect.h"

#include "engine/render/ShaderProgram.h"
#include "engine/render/ShaderProperty.h"

namespace engine {
namespace {

struct Ids {
  int exposure = PropertyToID("_Exposure");
  int toneMapping = PropertyToID("_ToneMapping");
  int contrast = PropertyToID("_Contrast");
  int saturation = PropertyToID("_Saturation");
  int tint = PropertyToID("_Tint");
  int vignetteIntensity = PropertyToID("_VignetteIntensity");
  int vignetteRadius = PropertyToID("_VignetteRadius");
  int vignetteSoftness = PropertyToID("_VignetteSoftness");
};

const Ids& PostIds() {
  // Built on the first call, so the names are looked up once.
  static const Ids ids;
  return ids;
}

}  // namespace

PostEffect::PostEffect() {
  material = std::make_shared<Material>("Post Effect");
  material->SetShader(ShaderPrograms::kPostEffect);
  blend = Blend::Replace;
  order = kOrder;
  postProcessing = true;
  // Inside a constructor this runs PostEffect's own version, even when a derived class overrides
  // it.
  PrepareToDraw();  // every value exists from the start, so later frames only overwrite them
}

void PostEffect::PrepareToDraw() {
  const Ids& id = PostIds();
  material->SetFloat(id.exposure, exposure);
  material->SetFloat(id.toneMapping, toneMapping);
  material->SetFloat(id.contrast, contrast);
  material->SetFloat(id.saturation, saturation);
  material->SetColor(id.tint, tint);
  material->SetFloat(id.vignetteIntensity, vignetteIntensity);
  material->SetFloat(id.vignetteRadius, vignetteRadius);
  material->SetFloat(id.vignetteSoftness, vignetteSoftness);
}

}  // namespace engine
