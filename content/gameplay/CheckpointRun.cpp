#include "content/gameplay/CheckpointRun.h"

#include "content/backpack/BackpackSearch.h"
#include "content/economy/EarningsScreen.h"
#include "content/economy/RankTable.h"
#include "content/gameplay/PlayerLook.h"
#include "content/gameplay/SurvivorLine.h"
#include "content/gameplay/ZoneEscort.h"
#include "content/presentation/Overlay.h"
#include "content/world/CheckpointWorld.h"
#include "engine/camera/CameraBlender.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/PostEffect.h"
#include "engine/ui/EventSystem.h"
#include "game/economy/EconomyManager.h"
#include "game/economy/RankManager.h"
#include "game/inspection/BackpackExamineManager.h"
#include "game/inspection/DistributionManager.h"
#include "game/inspection/ScanToolManager.h"
#include "game/run/GameManager.h"

namespace content {
namespace {

constexpr int kFirstPersonViewPriority = 0;  // every other view wins over the booth's own

// The main camera follows the rig: a blending unit on it, and the first-person view where the main
// camera rests under the look's root, so it turns with the look and is live whenever no other view is.
void AddViews(engine::World& world, const CheckpointWorld& places, game::GameManager& run, CheckpointRun& out) {
  if (!places.mainCamera || !places.cameraRoot) return;
  engine::GameObject& camera = places.mainCamera->gameObject();
  out.blender = &camera.AddComponent<engine::CameraBlender>();
  out.blender->defaultBlendTime = 0.0f;
  out.postEffect = &camera.AddComponent<engine::PostEffect>();

  engine::GameObject& view = world.CreateObject("FPSCamera", places.cameraRoot);
  view.transform().SetLocalPosition(camera.transform().localPosition());
  view.transform().SetLocalRotation(camera.transform().localRotation());
  auto& firstPerson = view.AddComponent<engine::VirtualCamera>();
  firstPerson.lens.fieldOfView = places.mainCamera->fieldOfView;
  firstPerson.priority = kFirstPersonViewPriority;

  run.MainCam = out.blender;
  run.FPSCamera = &view;
  run.postEffect = out.postEffect;
}

void AddEconomyAndRank(engine::World& world, game::GameManager& run, engine::Transform* parent, CheckpointRun& out) {
  out.rank = &world.CreateObject("RankManager", parent).AddComponent<game::RankManager>();
  out.rank->rankDatabase = &CheckpointRankTable();
  out.economy = &world.CreateObject("EconomyManager", parent).AddComponent<game::EconomyManager>();
  out.economy->gameManager = &run;
  out.economy->RankMultiplier = CheckpointRankMultipliers();
  BuildEarningsScreen(world, *out.economy, parent);
  run.economyManager = out.economy;
  run.rankManager = out.rank;
}

void AddInspectionTools(engine::World& world, const RunNeighbours& neighbours, game::GameManager& run,
                        engine::Transform* parent, CheckpointRun& out) {
  BackpackSearchWiring wiring;
  wiring.economy = out.economy;
  wiring.voiceOvers = neighbours.inspectorVoice;
  wiring.onBack = [&run] { run.OnExaminBack(); };
  const BackpackSearch search = BuildBackpackSearch(world, wiring, DefaultSearchSpot(), parent);
  out.backpackSearch = search.manager;
  run.backpackExamineManager = search.manager;
  run.InspectionCam = search.inspectionCam;
  run.TapIcon = search.tapIcon;

  out.distribution = &world.CreateObject("DistributionManager", parent).AddComponent<game::DistributionManager>();
  out.distribution->gameManager = &run;
  run.distributionManager = out.distribution;

  out.tools = &world.CreateObject("ScanToolManager", parent).AddComponent<game::ScanToolManager>();
  out.tools->npcQueueManager = neighbours.line.queue;
  out.tools->gameManager = &run;
  out.tools->Hands = neighbours.places.hands;
  run.scanToolManager = out.tools;
}

void WirePresentation(const RunNeighbours& neighbours, game::GameManager& run) {
  const PresentationOverlay& overlay = neighbours.overlay;
  run.CCTVScreen = overlay.CCTVScreen;
  run.SubtitleBase = overlay.SubtitleBase;
  run.subtitleLable = overlay.subtitleLable;
  run.subtitleManager = overlay.subtitleManager;
  run.cctvManager = overlay.cctvManager;
  run.announcementSystem = overlay.announcementSystem;
  run.BlackFade = overlay.BlackFade;
  run.voiceOvers = neighbours.inspectorVoice;
  run.fpsLook = neighbours.look.look;
}

void WireEscort(const RunNeighbours& neighbours, game::GameManager& run) {
  run.npcQueueManager = neighbours.line.queue;
  run.quarantineSystem = neighbours.escort.quarantineSystem;
  run.QuarantineCam = neighbours.escort.quarantineView;
  run.LiquidationCam = neighbours.escort.liquidationView;
  run.SafeZoneCam = neighbours.escort.safeZoneView;
}

}  // namespace

CheckpointRun BuildCheckpointRun(engine::World& world, const RunNeighbours& neighbours, engine::Transform* parent) {
  CheckpointRun run;
  game::GameManager& controller = *neighbours.line.gameManager;
  controller.IntroPrefString = "ScanningIntro";
  world.CreateObject("EventSystem", parent).AddComponent<engine::ui::EventSystem>();
  AddViews(world, neighbours.places, controller, run);
  AddEconomyAndRank(world, controller, parent, run);
  AddInspectionTools(world, neighbours, controller, parent, run);
  WirePresentation(neighbours, controller);
  WireEscort(neighbours, controller);

  HudTargets targets{controller, *run.economy, *run.rank, *neighbours.line.queue, *neighbours.escort.calls};
  targets.backpackSearch = run.backpackSearch;
  targets.tools = run.tools;
  run.hud = BuildGameplayHud(world, targets, parent);
  return run;
}

}  // namespace content
