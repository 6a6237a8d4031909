/*
 * Converts between screen pixels, canvas units and world space, and registers outermost canvases
 * with the UiSystem. On a screen canvas, canvas space is screen pixels and scaleFactor sizes the
 * units; on a world-space canvas the transform does the mapping. Registration follows enabling and
 * disabling, with registered_ recording whether there is anything to undo.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

float Canvas::scaleFactor() const {
  if (renderMode == RenderMode::WorldSpace || !scaleWithScreenSize) return 1.0f;
  // Written as a negated comparison so that NaN is caught along with zero and negative sizes.
  if (!(referenceResolution.x > 0.0f) || !(referenceResolution.y > 0.0f)) return 1.0f;
  const float widthRatio = static_cast<float>(Screen::width()) / referenceResolution.x;
  const float heightRatio = static_cast<float>(Screen::height()) / referenceResolution.y;
  // On a 3840x1080 screen with the default reference the ratios are 2 and 1. At match 0.5 the fit
  // is 2^0.5, about 1.41, where a plain average would give 1.5.
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Blending in log space keeps the interface's size between the two ratios geometrically.
  const float screenFit = std::exp2(std::log2(widthRatio) * (1.0f - match) + std::log2(heightRatio) * match);
  const float playerScale = std::isnan(interfaceScale) ? 1.0f : std::clamp(interfaceScale, 0.5f, 2.0f);
  return screenFit * playerScale;
}

RectPlacement Canvas::rootPlacement() const {
  RectPlacement placement;
  placement.canvas = const_cast<Canvas*>(this);
  if (renderMode == RenderMode::WorldSpace) {
    const RectTransform* rect = gameObject().GetComponent<RectTransform>();
    const Vector2 size = rect != nullptr ? rect->sizeDelta() : Vector2{100.0f};
    const Vector2 pivot = rect != nullptr ? rect->pivot() : Vector2{0.5f};
    // Puts the pivot at the origin: a 100x100 panel with pivot 0.5 starts at (-50, -50).
    placement.local = {-size * pivot, size};
    return placement;
  }
  const float scale = scaleFactor();
  // Pixels divided by the scale give canvas units: 3840x2160 at scale 2 is laid out as 1920x1080,
  // and placement.scale turns it back into pixels.
  placement.local = {Vector2{0.0f},
                     Vector2{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())} / scale};
  placement.scale = Vector2{scale};
  return placement;
}

bool Canvas::ScreenToCanvasPoint(const Vector2& screenPoint, const ScreenRayFunction& screenPointToRay,
                                 Vector2& out) const {
  if (renderMode == RenderMode::ScreenSpace) {
    out = screenPoint;
    return true;
  }
  Vector3 origin;
  Vector3 direction;
  if (!screenPointToRay || !screenPointToRay(screenPoint, origin, direction)) return false;
  // Into the canvas's own space, where the panel is the plane z = 0.
  const Matrix4 toLocal = transform().worldToLocalMatrix();
  // The 1 lets the translation move the point; the 0 below keeps it off the direction.
  const Vector3 localOrigin{toLocal * Vector4{origin, 1.0f}};
  const Vector3 localDirection{toLocal * Vector4{direction, 0.0f}};
  // The ray runs almost parallel to the panel, and the division below would blow up.
  if (std::abs(localDirection.z) < 1e-6f) return false;
  const float distance = -localOrigin.z / localDirection.z;
  // The plane lies behind the start of the ray.
  if (distance < 0.0f) return false;
  const Vector3 hit = localOrigin + localDirection * distance;
  out = {hit.x, hit.y};
  // Only the plane is tested, so the point can lie outside the panel's rectangle.
  return true;
}

Vector3 Canvas::CanvasToWorld(const Vector2& canvasPoint) const {
  if (renderMode == RenderMode::ScreenSpace) return {canvasPoint, 0.0f};
  return transform().TransformPoint({canvasPoint, 0.0f});
}

void Canvas::OnEnable() {
  const Transform* parent = transform().parent();
  if (parent != nullptr && parent->gameObject().GetComponentInParent<Canvas>() != nullptr) {
    // A canvas inside another is laid out and drawn as part of the outer one.
    return;
  }
  Engine::Current().GetOrAddSystem<UiSystem>().Register(*this);
  registered_ = true;
}

void Canvas::OnDisable() {
  // Covers nested canvases, which were not registered, and the second call that OnDestroy makes
  // after a normal disable.
  if (!registered_) return;
  registered_ = false;
  // Looks the system up without adding it, so that a shutdown does not create a new one.
  if (auto* system = Engine::Current().GetSystem<UiSystem>()) system->Unregister(*this);
}

void Canvas::OnDestroy() { OnDisable(); }

}  // namespace engine::ui
