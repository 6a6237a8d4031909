#pragma once
// The interface's floats that animation clips may drive, under the names clips use:
//   "CanvasGroup": "alpha"
//   "RectTransform": "anchoredPosition.x", "anchoredPosition.y", "sizeDelta.x", "sizeDelta.y",
//                    "localScale.x", "localScale.y", "localScale.z"
//   "Image": "fillAmount", "color.r", "color.g", "color.b", "color.a"
//   "Text": "color.a"
// They are offered once per run, before the first interface element is built.

namespace engine::ui {

void ExposeAnimatableProperties();

}  // namespace engine::ui
