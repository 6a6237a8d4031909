#pragma once
// The scanners' on-screen parts, on the gameplay screen canvas: the circle reticle with the scan ring
// widget (visual scanner) and the dot reticle (heart-rate and temperature scanners), each with a marker
// and a word that say "on a symptom" or "locked on a survivor" without colour; the zoom control with
// its two icons and the turn control; the symptom alert panel with its status text and fill bar; the
// turn hint; and one progress panel per vital-sign scanner. All start hidden.

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace content {

struct ReadingPanel {
  engine::GameObject* root = nullptr;  // scanUIRoot
  engine::ui::Image* fill = nullptr;   // scanFillImage
  engine::ui::Text* status = nullptr;  // scanStatusText
};

struct ScannerInterface {
  engine::GameObject* reticleCircle = nullptr;      // ScanToolManager.ReticleCircle
  engine::ui::RectTransform* scanCircle = nullptr;  // the ring widget, 150 units square
  engine::ui::Image* circleImage = nullptr;         // tinted on a symptom
  engine::GameObject* detectionIcon = nullptr;      // brackets round the ring on a symptom
  engine::ui::Text* detectionLabel = nullptr;       // "SYMPTOM" on a symptom
  engine::GameObject* reticleDot = nullptr;         // ScanToolManager.ReticleDot
  engine::ui::Image* dotImage = nullptr;            // tinted on a survivor
  engine::GameObject* lockIcon = nullptr;           // a ring round the dot on a survivor
  engine::ui::Text* lockLabel = nullptr;            // "LOCKED" on a survivor
  engine::ui::Button* zoomButton = nullptr;         // ScanToolManager.ZoomButton's control
  engine::GameObject* zoomInIcon = nullptr;
  engine::GameObject* zoomOutIcon = nullptr;
  engine::ui::Button* turnButton = nullptr;  // ScanToolManager.RotateButton's control
  engine::GameObject* alertPanel = nullptr;  // symptomAlertUI
  engine::ui::Text* alertText = nullptr;     // symptomAlertText
  engine::GameObject* filler = nullptr;      // symptomFillerUI
  engine::ui::Image* fillImage = nullptr;    // symptomFillImage
  engine::GameObject* turnHint = nullptr;    // turnAroundTooltipUI
  ReadingPanel heartRatePanel;
  ReadingPanel temperaturePanel;
};

// Builds the scanners' interface on `canvas` (a screen canvas laid out at 1920 x 1080 units); the turn
// control only when `withTurnControl` (a scene may bring its own).
ScannerInterface BuildScannerInterface(engine::Transform& canvas, bool withTurnControl = true);

}  // namespace content
