/*
 * Tells whether an object clips its children; no mask means no clipping.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/GameObject.h"

namespace engine::ui {

bool RectMask::Clips(const GameObject& object) {
  const RectMask* mask = object.GetComponent<RectMask>();
  return mask != nullptr && mask->enabled();
}

}  // namespace engine::ui
