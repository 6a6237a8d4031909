#pragma once
// Walks a canvas's elements in the order they are drawn: a parent before its children, earlier
// siblings before later ones, so what is visited later is drawn on top. Inactive objects and
// everything below them are skipped.

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// `visit(GameObject&, const RectPlacement&)` for every active object under (and on) the canvas.
template <class Visit>
void VisitInDrawOrder(const Canvas& canvas, Visit&& visit) {
  struct Walker {
    Visit& visit;
    void Walk(GameObject& object, const RectPlacement& placement) {
      if (!object.activeInHierarchy()) return;
      visit(object, placement);
      // By index: a visit may add children.
      for (size_t i = 0; i < object.transform().childCount(); ++i) {
        GameObject& childObject = object.transform().GetChild(i).gameObject();
        Walk(childObject, PlaceChild(childObject, placement));
      }
    }
  };
  Walker{visit}.Walk(canvas.gameObject(), canvas.rootPlacement());
}

}  // namespace engine::ui
