// A frame of the inspection with the visual scanner held on a decal of the survivor at the checkpoint:
// its two aim rays, the fill and texts, the ring's values, the clothing mask's ray, the other two
// scanners put away, the survivor idling. Reports allocations per frame.

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "content/inspection/DistributionMenu.h"
#include "content/inspection/Scanners.h"
#include "content/survivors/SurvivorTemplates.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/inspection/ScanToolManager.h"
#include "game/inspection/ScannerMaskController.h"
#include "game/run/GameManager.h"
#include "game/survivors/NPCQueueManager.h"
#include "game/survivors/NPCSymptomSystem.h"
#include "game/survivors/SurvivorFacing.h"
#include "game/survivors/SymptomDecal.h"

namespace {

// The sixtieth of a second is passed in rather than measured, so simulated time moves the same
// amount each frame however long the frame took to compute.
constexpr float kFrame = 1.0f / 60.0f;

// Evaluated as the argument of the engine's constructor, so the log level is set before the engine
// exists and its start-up already obeys it. The fixed seed hands each run the same starting point
// for its random choices.
engine::EngineOptions Options() {
  engine::Log::Configure(spdlog::level::warn, true);
  engine::EngineOptions options;
  options.seed = 11;
  return options;
}

void VisualScannerFrame(benchmark::State& state) {
  engine::Engine engine(Options());
  engine::World& world = engine.world();
  world.BeginBuild();
  engine::GameObject& player = world.CreateObject("GroundPlayer");
  engine::GameObject& camera = world.CreateObject("MainCamera", &player.transform());
  camera.SetTag("MainCamera");
  camera.AddComponent<engine::Camera>();
  auto& view = world.CreateObject("FPSCamera").AddComponent<engine::VirtualCamera>();
  view.transform().SetPosition({0.0f, 1.5f, 1.6f});
  engine::GameObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<engine::ui::RectTransform>();
  canvas.AddComponent<engine::ui::Canvas>();
  auto& run = world.CreateObject("Run").AddComponent<game::GameManager>();
  // The run and the line are here for the scanners to be wired to. Both are disabled, and the
  // bench sets the one piece of line state it needs, currentAtCheckpoint, by hand further down.
  run.SetEnabled(false);
  auto& line = world.CreateObject("Line").AddComponent<game::NPCQueueManager>();
  line.SetEnabled(false);
  const content::DistributionMenu menu = content::BuildDistributionMenu(world, canvas.transform());
  content::ScannersWiring wiring;
  wiring.player = &player;
  wiring.camera = &camera.transform();
  wiring.canvas = &canvas.transform();
  wiring.view = &view;
  wiring.gameManager = &run;
  wiring.record = menu.manager;
  wiring.line = &line;
  const content::Scanners scanners = content::BuildScanners(world, wiring);
  world.EndBuild();

  engine::GameObject& survivor = world.Instantiate(content::MaleSurvivorPrefab());
  survivor.transform().SetRotation(game::RotationForFacing(180.0f));
  line.currentAtCheckpoint = &survivor;
  auto& symptoms = *survivor.GetComponent<game::NPCSymptomSystem>();
  // Clears whatever symptoms the template starts with, so the variant enabled below is the one
  // symptom showing.
  symptoms.DisableAllSymptoms();
  game::SymptomDecal* front = nullptr;
  // Takes the first front-facing decal in group order. Once front is set, the !front test ends the
  // inner loop and lets the remaining groups fall through without a pass, so at most one variant
  // is enabled. The index i is the variant's place in its own group's list, which is what
  // EnableSpecificVariant is given.
  for (game::SymptomGroup* group : symptoms.OrderedGroups()) {
    for (size_t i = 0; i < group->decalVariants.size() && !front; ++i) {
      auto* decal = group->decalVariants[i]->GetComponent<game::SymptomDecal>();
      if (decal && decal->side == game::SymptomSide::Front) {
        symptoms.EnableSpecificVariant(group, static_cast<int>(i));
        front = decal;
      }
    }
  }
  if (!front) {
    state.SkipWithError("the survivor template has no front decal");
    return;
  }
  scanners.tools->SelectMaskScanner();
  // Has to be set before the warm-up, which already fills: at sixty frames a second, a million
  // seconds is sixty million frames.
  scanners.visual->symptomFillTime = 1e6f;  // the fill runs through every measured frame
  // The view is aimed once, before the warm-up, and is not turned again here. The survivor goes on
  // idling, so the check after the loop confirms that the aim still held.
  view.transform().LookAt(front->transform().position());
  for (int i = 0; i < 120; ++i) engine.Frame(kFrame);

  // Read after the two seconds of warm-up and subtracted after the loop, so building the scene and
  // the first frames stay out of the figure.
  const uint64_t allocationsBefore = bench::AllocationCount();
  for (auto _ : state) engine.Frame(kFrame);
  const uint64_t allocations = bench::AllocationCount() - allocationsBefore;
  // Without this check a scanner that had lost the decal would still report a plausible time and
  // allocation count, but for a cheaper path through the frame. Both the decal and some progress
  // are required, since being on the decal does not by itself show that the fill is running.
  if (scanners.visual->currentDecal != front || scanners.visual->symptomFillProgress <= 0.0f) {
    state.SkipWithError("the scanner is not filling on the decal");
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / frames);
  // Both radii are shader globals read back after the loop, so they show the state left by the
  // last frame and not an average.
  state.counters["scan_radius"] = benchmark::Counter(engine::Shader::GetGlobalFloat("_ScanRadius"));
  state.counters["cloth_opened"] = benchmark::Counter(engine::Shader::GetGlobalFloat("_ScanRadiusWorld"));
}
BENCHMARK(VisualScannerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
