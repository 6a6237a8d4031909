/*
 * Finds the elements under a screen point by walking canvases, and the elements in them, in the
 * reverse of draw order. The point is converted once per canvas into that canvas's space, and
 * placements are worked out from parent to child on the way down. Both public functions share this
 * walk: one stops at the first hit, the other collects and goes on.
 */
#include "engine/ui/UiRaycast.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {
namespace {

// The graphic's own enabled flag is enough here, as the walk has already turned back at inactive
// objects.
bool StopsTouches(const GameObject& object, const RectPlacement& placement, const Vector2& point) {
  const Graphic* graphic = object.GetComponent<Graphic>();
  return graphic != nullptr && graphic->enabled() && graphic->raycastTarget && placement.InCanvas().Contains(point) &&
         placement.Shows(point);
}

// Walks the elements in reverse draw order (topmost first); `hit` returns true to stop.
template <class Hit>
bool WalkTopmostFirst(GameObject& object, const RectPlacement& placement, const Vector2& point, Hit& hit) {
  if (!object.activeInHierarchy()) return false;
  const CanvasGroup* group = object.GetComponent<CanvasGroup>();
  if (group != nullptr && group->enabled() && !group->blocksRaycasts) return false;  // all below let touches through
  const Transform& transform = object.transform();
  // Children are tested even when the point misses their parent, since they may reach beyond its
  // rectangle.
  for (size_t i = transform.childCount(); i-- > 0;) {
    GameObject& child = transform.GetChild(i).gameObject();
    if (WalkTopmostFirst(child, PlaceChild(child, placement), point, hit)) return true;
  }
  return StopsTouches(object, placement, point) && hit(object);
}

template <class Hit>
void WalkCanvases(UiSystem& ui, const Vector2& screenPoint, const ScreenRayFunction& screenPointToRay, Hit hit) {
  // This is the UiSystem's own buffer, refilled by each call, so `hit` must not ask for it during
  // the walk.
  const std::vector<Canvas*>& canvases = ui.canvasesInDrawOrder();
  for (size_t i = canvases.size(); i-- > 0;) {
    const Canvas& canvas = *canvases[i];
    if (!canvas.isActiveAndEnabled()) continue;
    Vector2 point;
    if (!canvas.ScreenToCanvasPoint(screenPoint, screenPointToRay, point)) continue;
    if (WalkTopmostFirst(canvas.gameObject(), canvas.rootPlacement(), point, hit)) return;
  }
}

}  // namespace

GameObject* RaycastTopmost(UiSystem& ui, const Vector2& screenPoint, const ScreenRayFunction& screenPointToRay) {
  GameObject* topmost = nullptr;
  WalkCanvases(ui, screenPoint, screenPointToRay, [&](GameObject& object) {
    topmost = &object;
    return true;
  });
  return topmost;
}

void RaycastAll(UiSystem& ui, const Vector2& screenPoint, const ScreenRayFunction& screenPointToRay,
                std::vector<GameObject*>& hits) {
  WalkCanvases(ui, screenPoint, screenPointToRay, [&](GameObject& object) {
    hits.push_back(&object);
    return false;
  });
}

}  // namespace engine::ui
