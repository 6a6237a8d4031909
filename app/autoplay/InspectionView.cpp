/*
 * Answers the inspecting player's questions about the checkpoint from the scene's live widgets.
 * Refresh fills the cached component references, and the const queries then read through them
 * without searching the scene, so it has to run first. A query whose component is absent or whose
 * widget is hidden answers with null, false, zero or empty text rather than failing. Single words
 * come back as string_views that own nothing, while the two Read methods copy what they find into
 * the caller's vector.
 */
#include "app/autoplay/InspectionView.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/inspection/BackpackExamineManager.h"
#include "game/inspection/DistributionManager.h"
#include "game/inspection/ScanToolManager.h"
#include "game/inspection/ScannerMaskController.h"
#include "game/inspection/ScannerSineWaveController.h"
#include "game/inspection/ScannerTemperatureController.h"
#include "game/run/GameManager.h"
#include "game/survivors/NPCQueueManager.h"
#include "game/weapons/FPSLookTouch.h"

namespace app::autoplay {
namespace {

bool Shown(const engine::GameObject* object) { return object != nullptr && object->activeInHierarchy(); }

// Null, hidden and blank texts all come back as the same empty view, so callers need only one
// test.
std::string_view ShownText(const engine::ui::Text* text) {
  return text != nullptr && text->gameObject().activeInHierarchy() ? std::string_view(text->text())
                                                                   : std::string_view{};
}

std::string_view ShownChildText(const engine::Transform& parent, std::string_view path) {
  const engine::Transform* child = parent.Find(path);
  return child ? ShownText(child->gameObject().GetComponent<engine::ui::Text>()) : std::string_view{};
}

template <typename T>
void FindOnce(engine::Ref<T>& cached) {
  // A reference that still reads null is searched for again on the next Refresh; one that is set
  // costs only this test.
  if (cached.get() == nullptr) cached = engine::Engine::Current().world().FindObjectOfType<T>(true);
}

std::string_view StatusOf(const game::VitalSignScanner* scanner) {
  return scanner && Shown(scanner->scanUIRoot) ? ShownText(scanner->scanStatusText) : std::string_view{};
}

// Every shown object named `name` at any depth below `root`.
template <typename Visit>
void ForEachNamed(const engine::Transform& root, std::string_view name, Visit visit) {
  for (const engine::Transform* child : root.children()) {
    // A hidden child is skipped with everything beneath it.
    if (!child->gameObject().activeInHierarchy()) continue;
    if (child->gameObject().name() == name) visit(*child);
    // The search goes on below a match too, so a nested object of the same name is visited as
    // well, after its parent.
    ForEachNamed(*child, name, visit);
  }
}

}  // namespace

bool InspectionView::Refresh() {
  if (!engine::Engine::HasCurrent()) return false;
  FindOnce(run_);
  FindOnce(line_);
  FindOnce(tools_);
  FindOnce(visual_);
  FindOnce(record_);
  FindOnce(search_);
  // Both scanners are held as VitalSignScanner, from which FindOnce would deduce the base type and
  // could take either scanner for either field. Naming the concrete class keeps the two apart.
  if (heartRate_.get() == nullptr) {
    heartRate_ = engine::Engine::Current().world().FindObjectOfType<game::ScannerSineWaveController>(true);
  }
  if (temperature_.get() == nullptr) {
    temperature_ = engine::Engine::Current().world().FindObjectOfType<game::ScannerTemperatureController>(true);
  }
  // Only the run decides the result: the other references may still be null after true, which is
  // why each query tests its own.
  return run_.get() != nullptr;
}

engine::GameObject* InspectionView::survivor() const {
  const game::NPCQueueManager* line = line_.get();
  return line ? line->currentAtCheckpoint : nullptr;
}

const engine::Transform* InspectionView::eye() const {
  const game::ScannerMaskController* visual = visual_.get();
  // The scanner's own ray origin comes before the main camera, so the aim is measured from where
  // the scan starts.
  if (visual && visual->rayOrigin) return visual->rayOrigin;
  const engine::Camera* camera = engine::Camera::main();
  return camera ? &camera->transform() : nullptr;
}

// The look that carries the view: the drag look on the eye or above it.
const game::FPSLookTouch* InspectionView::look() const {
  // Climbs from the eye through its parents and takes the nearest look; with no eye the loop never
  // runs and the result is null.
  for (const engine::Transform* at = eye(); at != nullptr; at = at->parent()) {
    if (const auto* look = at->gameObject().GetComponent<game::FPSLookTouch>()) return look;
  }
  return nullptr;
}

bool InspectionView::visualScannerOut() const {
  const game::ScanToolManager* tools = tools_.get();
  return tools && Shown(tools->ReticleCircle);
}

bool InspectionView::dotReticleOut() const {
  const game::ScanToolManager* tools = tools_.get();
  return tools && Shown(tools->ReticleDot);
}

float InspectionView::ringRadiusPixels() const {
  const game::ScannerMaskController* visual = visual_.get();
  // The radius is a fraction of the screen's height: 0.1 on a screen 1080 pixels high gives 108.
  return visual ? visual->radiusUVActual * static_cast<float>(engine::Screen::height()) : 0.0f;
}

std::string_view InspectionView::symptomStatus() const {
  const game::ScannerMaskController* visual = visual_.get();
  return visual && Shown(visual->symptomAlertUI) ? ShownText(visual->symptomAlertText) : std::string_view{};
}

std::string_view InspectionView::heartRateStatus() const { return StatusOf(heartRate_.get()); }
std::string_view InspectionView::temperatureStatus() const { return StatusOf(temperature_.get()); }

bool InspectionView::symptomChartOpen() const {
  const game::GameManager* run = run_.get();
  return run && Shown(run->SymptomsMenu);
}

void InspectionView::ReadSymptomChart(std::vector<ChartEntry>& out) const {
  // Cleared before the test, so a closed chart leaves an empty list and not the last one read.
  out.clear();
  if (!symptomChartOpen()) return;
  ForEachNamed(run_.get()->SymptomsMenu->transform(), "Symptom", [&](const engine::Transform& entry) {
    const std::string_view name = ShownChildText(entry, "Name");
    // An entry without a shown name is dropped, but one without shown "PointsTo" words is kept
    // with an empty string, which names no zone.
    if (!name.empty()) out.push_back({std::string(name), std::string(ShownChildText(entry, "PointsTo"))});
  });
}

bool InspectionView::zoneMenuOpen() const {
  const game::GameManager* run = run_.get();
  return run && Shown(run->DistributionMenu);
}

void InspectionView::ReadRecordedSymptoms(std::vector<std::string>& out) const {
  out.clear();
  const game::DistributionManager* record = record_.get();
  if (record == nullptr || !zoneMenuOpen()) return;
  for (const engine::GameObject* panel : record->symptomUIPrefabs) {
    // Also passes over null slots in the panel list.
    if (!Shown(panel)) continue;
    const std::string_view name = ShownChildText(panel->transform(), "Name");
    if (!name.empty()) out.emplace_back(name);
  }
}

std::string_view InspectionView::heartRateBand() const {
  const game::DistributionManager* record = record_.get();
  // The band words count only while the zone menu is open, as the recorded symptoms do.
  return record && zoneMenuOpen() ? ShownText(record->BPMBandLabel) : std::string_view{};
}

std::string_view InspectionView::temperatureBand() const {
  const game::DistributionManager* record = record_.get();
  return record && zoneMenuOpen() ? ShownText(record->TempBandLabel) : std::string_view{};
}

std::string_view InspectionView::itemName() const {
  const game::BackpackExamineManager* search = search_.get();
  return search && Shown(search->decisionUIPanel) ? ShownText(search->itemNameText) : std::string_view{};
}

}  // namespace app::autoplay
