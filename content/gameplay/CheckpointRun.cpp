/*
 * Assembles the parts of a checkpoint run around a run controller that already exists, and links
 * them to it and to each other. BuildCheckpointRun calls the helpers in a fixed order, because
 * each leaves pointers in the controller or in the CheckpointRun result that later ones read: the
 * economy comes before the backpack search, the intro before the defence, the interface before the
 * zone menu and the menu before the scanners. In the helpers the name run means the controller,
 * whereas in BuildCheckpointRun it means the result being filled. Several neighbours may be null,
 * and the wiring that needs them is then skipped.
 */
#include "content/gameplay/CheckpointRun.h"

#include "content/backpack/BackpackSearch.h"
#include "content/defence/ZombieDefence.h"
#include "content/economy/EarningsScreen.h"
#include "content/economy/RankTable.h"
#include "content/gameplay/PlayerLook.h"
#include "content/gameplay/SurvivorLine.h"
#include "content/gameplay/ZoneEscort.h"
#include "content/hud/HudWidgets.h"
#include "content/inspection/DistributionMenu.h"
#include "content/inspection/Scanners.h"
#include "content/intro/IntroContent.h"
#include "content/presentation/Overlay.h"
#include "content/sound/SoundEffects.h"
#include "content/world/CheckpointWorld.h"
#include "engine/camera/CameraBlender.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/PostEffect.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/defence/SceneCleanupManager.h"
#include "game/defence/ZombieAttackManager.h"
#include "game/defence/ZombiePoolManager.h"
#include "game/economy/EconomyManager.h"
#include "game/economy/RankManager.h"
#include "game/frontend/UIFader.h"
#include "game/inspection/BackpackExamineManager.h"
#include "game/inspection/DistributionManager.h"
#include "game/inspection/ScanToolManager.h"
#include "game/run/GameManager.h"

namespace content {
namespace {

// The main camera follows the rig through a blending unit (the booth's own view, FPSCamera, is the
// defence's: it hands it to the tower and back), and carries the post effect.
void AddCameraEffects(const RunNeighbours& neighbours, game::GameManager& run, CheckpointRun& out) {
  // Set ahead of the camera check, so the controller gets the booth's view even when there is no
  // main camera. In that case blender and postEffect stay null in the result.
  run.FPSCamera = neighbours.defence.FPSCamera;
  if (!neighbours.places.mainCamera) return;
  engine::GameObject& camera = neighbours.places.mainCamera->gameObject();
  out.blender = &camera.AddComponent<engine::CameraBlender>();
  // With a default of zero, a change of view is a cut unless a blend time is given elsewhere.
  out.blender->defaultBlendTime = 0.0f;
  out.postEffect = &camera.AddComponent<engine::PostEffect>();
  run.MainCam = out.blender;
  run.postEffect = out.postEffect;
}

// The attack director and the run controller know each other; the clean-up takes the intro's props
// away once the run has started, and the attack brings them back.
void WireDefence(engine::World& world, const RunNeighbours& neighbours, const IntroContent& intro,
                 game::GameManager& run, engine::Transform* parent, CheckpointRun& out) {
  // The pool's callback below captures the controller by reference and reads totalScans when it is
  // called, so it sees the current count and not the one at build time. The controller therefore
  // has to live as long as the pool can call it.
  const ZombieDefence& defence = neighbours.defence;
  run.zombieAttackManager = defence.attackManager;
  if (defence.attackManager) defence.attackManager->gameManager = &run;
  run.towerPlayer = defence.towerPlayer;
  run.towerCamera = defence.towerCamera;
  run.groundPlayerPositon = defence.groundShootingPosition;
  // An attack's zombie wave grows with the scanning wave it breaks into.
  if (defence.pool) defence.pool->gameManagerTotalScans = [&run] { return run.totalScans; };

  out.sceneCleaner = &world.CreateObject("SceneCleaner", parent).AddComponent<game::SceneCleanupManager>();
  // The list is copied because the intro content is a local of BuildCheckpointRun and is gone once
  // that returns. Props added to the intro afterwards would not reach the clean-up.
  out.sceneCleaner->extraCutsceneProps.assign(intro.cutsceneProps.begin(), intro.cutsceneProps.end());
  run.SceneCleaner = out.sceneCleaner;
  // The clean-up is created even without an attack director; only this link back to it depends on
  // one.
  if (defence.attackManager) defence.attackManager->cleanupManager = out.sceneCleaner;
}

// Fills out.economy and out.rank, which the backpack search and the interface use later, so it has
// to run before both.
void AddEconomyAndRank(engine::World& world, game::GameManager& run, engine::Transform* parent, CheckpointRun& out) {
  out.rank = &world.CreateObject("RankManager", parent).AddComponent<game::RankManager>();
  // Points at the table shared by the whole process, so nothing here has to keep it alive.
  out.rank->rankDatabase = &CheckpointRankTable();
  out.economy = &world.CreateObject("EconomyManager", parent).AddComponent<game::EconomyManager>();
  out.economy->gameManager = &run;
  out.economy->RankMultiplier = CheckpointRankMultipliers();
  // The returned handles are dropped on purpose: the builder itself points the economy at the
  // labels, panels and buttons, and the economy is what opens and closes the screen.
  BuildEarningsScreen(world, *out.economy, parent);
  run.economyManager = out.economy;
  run.rankManager = out.rank;
}

// Needs out.economy, so it follows AddEconomyAndRank; called earlier it would hand the search a
// null economy.
void AddInspectionTools(engine::World& world, const RunNeighbours& neighbours, game::GameManager& run,
                        engine::Transform* parent, CheckpointRun& out) {
  BackpackSearchWiring wiring;
  wiring.economy = out.economy;
  wiring.voiceOvers = neighbours.inspectorVoice;
  // Captures the controller, not the local wiring, so the callback stays valid after this function
  // returns.
  wiring.onBack = [&run] { run.OnExaminBack(); };
  const BackpackSearch search = BuildBackpackSearch(world, wiring, DefaultSearchSpot(), parent);
  out.backpackSearch = search.manager;
  run.backpackExamineManager = search.manager;
  run.InspectionCam = search.inspectionCam;
  run.TapIcon = search.tapIcon;
}

// Only pointers are handed over here. The look is null when the world has no camera root, as
// AddPlayerLook then adds none, and fpsLook is null with it.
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

// The queue received its pointer to the controller in BuildSurvivorLine; this sets the opposite
// direction.
void WireEscort(const RunNeighbours& neighbours, game::GameManager& run) {
  run.npcQueueManager = neighbours.line.queue;
  run.quarantineSystem = neighbours.escort.quarantineSystem;
  run.QuarantineCam = neighbours.escort.quarantineView;
  run.LiquidationCam = neighbours.escort.liquidationView;
  run.SafeZoneCam = neighbours.escort.safeZoneView;
}

// A frame around a zone button for the tutorial, the same size and place as the button.
engine::GameObject& ZoneFrame(const char* name, engine::ui::Button& zone) {
  // The zone button must carry a RectTransform, as the result is dereferenced unchecked. Its
  // layout is read once, so a button moved later leaves its frame behind.
  const auto& rect = *zone.gameObject().GetComponent<engine::ui::RectTransform>();
  const ui_elements::Placement place{rect.anchorMin(), rect.anchorMax(), rect.pivot(), rect.anchoredPosition(),
                                     rect.sizeDelta()};
  // The frame becomes a sibling of the button: anchors and offsets are relative to the parent, so
  // the same values give the same place only under the same one.
  return hud::HighlightFrame(name, *zone.transform().parent(), place);
}

// The record and zone menu over the interface. Accepting a zone closes it; going back closes it and
// returns to the inspection.
void AddZoneMenu(engine::World& world, game::GameManager& run, const GameplayHud& hud, CheckpointRun& out) {
  // The menu is built on the interface's canvas, so the interface has to exist first.
  const DistributionMenu menu = BuildDistributionMenu(world, hud.canvas->transform());
  out.distribution = menu.manager;
  menu.manager->gameManager = &run;
  run.distributionManager = menu.manager;
  run.DistributionMenu = menu.menu;
  // Captures the panel pointer by value, since menu is a local that ends with this function. This
  // listener only hides the panel.
  menu.accept->onClick.AddListener([shown = menu.menu] { shown->SetActive(false); });
  // The panel is hidden first, then the controller leaves the zone choice and then the popup, in
  // that order.
  menu.back->onClick.AddListener([shown = menu.menu, &run] {
    shown->SetActive(false);
    run.DistributionBack();
    run.OnDecisionPopupBack();
  });
  using Zone = game::DestinationZone;
  // The buttons are looked up by the zone's enum value, so zoneButtons has to keep the order of
  // DestinationZone.
  run.QuarantineButtonTutFrame = &ZoneFrame("QuarantineButtonTutFrame", *menu.zoneButtons[int(Zone::Quarantine)]);
  run.LiquidationButtonTutFrame = &ZoneFrame("LiquidationButtonTutFrame", *menu.zoneButtons[int(Zone::Liquidation)]);
  run.SurvivorButtonTutFrame = &ZoneFrame("SurvivorButtonTutFrame", *menu.zoneButtons[int(Zone::Safe)]);
}

// What the attack puts away while the player is on the tower, and brings back as it was.
void HideScanningInterfaceDuringAttacks(const ZombieDefence& defence, const game::GameManager& run,
                                        const GameplayHud& hud) {
  if (!defence.attackManager) return;
  // The pointers are read from the controller now, not when an attack starts. An element assigned
  // to the controller after this call would stay on screen during attacks, which is why this step
  // comes last.
  defence.attackManager->uiElementsToDisable = {run.TopBar,
                                                run.TaskList,
                                                run.NextNPCButton,
                                                run.BackpackButton,
                                                run.ScannerButton,
                                                run.HeartScannerButton,
                                                run.TempScannerButton,
                                                run.SymptomsButton,
                                                run.DistributionButton,
                                                run.ScannerButtonFrame,
                                                run.HeartButtonFrame,
                                                run.TempButtonFrame,
                                                run.SymptomsButtonFrame,
                                                run.DisButtonFrame,
                                                run.TempTip,
                                                run.BackpackToolTip,
                                                &hud.turnSurvivor->gameObject()};
}

// The three scanners in the hands, their reticles and readings, and the tool selection, driven by the
// interface's tool controls. The world's placeholder hands give way to the scanners' own.
void AddScanners(engine::World& world, const RunNeighbours& neighbours, game::GameManager& run, CheckpointRun& out) {
  const CheckpointWorld& places = neighbours.places;
  // Without a main camera or a ground player no scanners are built: tools stays null and the
  // placeholder hands remain visible.
  if (!places.mainCamera || !places.groundPlayer) return;
  ScannersWiring wiring;
  wiring.player = places.groundPlayer;
  wiring.camera = &places.mainCamera->transform();
  wiring.canvas = &out.hud.canvas->transform();
  // The defence holds the view as a game object, while the scanners want the virtual camera on it.
  // The view stays unset when there is no such object.
  if (neighbours.defence.FPSCamera) wiring.view = neighbours.defence.FPSCamera->GetComponent<engine::VirtualCamera>();
  wiring.checkpoint = places.checkPoint;
  wiring.gameManager = &run;
  // The record comes from AddZoneMenu, so that has to run first; otherwise the scanners would be
  // wired to a null record.
  wiring.record = out.distribution;
  wiring.line = neighbours.line.queue;
  const sound::SoundEffects& sounds = sound::SoundEffects::Shared();
  wiring.humClip = sounds.Find("ScannerHum");
  wiring.heartbeatClip = sounds.Find("Heartbeat");
  wiring.toolButtons = {out.hud.bodyScanner, out.hud.heartScanner, out.hud.tempScanner};
  wiring.toolSelectedMarkers = out.hud.toolSelectedMarks;
  wiring.turnControl = &out.hud.turnSurvivor->gameObject();
  const Scanners scanners = BuildScanners(world, wiring);
  out.tools = scanners.tools;
  run.scanToolManager = scanners.tools;
  // Hidden only once the scanners have been built, so the early return above does not leave the
  // player without hands.
  if (places.hands) places.hands->SetActive(false);
  // The attack takes the booth's hands away with its view.
  if (neighbours.defence.attackManager && scanners.hands.hands)
    neighbours.defence.attackManager->groundPlayer = scanners.hands.hands;
}

}  // namespace

CheckpointRun BuildCheckpointRun(engine::World& world, const RunNeighbours& neighbours, engine::Transform* parent) {
  CheckpointRun run;
  // The line must come with its controller and queue, and the escort with its calls: these three
  // are dereferenced without a check.
  game::GameManager& controller = *neighbours.line.gameManager;
  controller.IntroPrefString = "ScanningIntro";  // before the intro is built: it speaks the intro this run plays
  AddCameraEffects(neighbours, controller, run);
  AddEconomyAndRank(world, controller, parent, run);
  AddInspectionTools(world, neighbours, controller, parent, run);
  WirePresentation(neighbours, controller);
  WireEscort(neighbours, controller);
  // Built before WireDefence, which passes the intro's props on to the clean-up.
  const IntroContent intro = BuildIntroContent(world, parent, neighbours.places, controller);
  intro.WireInto(controller);
  WireDefence(world, neighbours, intro, controller, parent, run);
  // Every start sequence uncovers the screen after the logo.
  if (neighbours.overlay.BlackFade && neighbours.overlay.BlackFade->canvasGroup) {
    neighbours.overlay.BlackFade->canvasGroup->SetAlpha(1.0f);
  }

  // Economy and rank are dereferenced here, so AddEconomyAndRank must have run by now. The
  // backpack search is passed as a pointer.
  HudTargets targets{controller, *run.economy, *run.rank, *neighbours.line.queue, *neighbours.escort.calls};
  targets.backpackSearch = run.backpackSearch;
  run.hud = BuildGameplayHud(world, targets, parent);
  // run.hud is read while the same result is being filled; the menu writes only run.distribution,
  // so the two uses do not collide.
  AddZoneMenu(world, controller, run.hud, run);
  AddScanners(world, neighbours, controller, run);
  HideScanningInterfaceDuringAttacks(neighbours.defence, controller, run.hud);
  // The callbacks bound in the helpers above capture the controller and never this local, so
  // returning it by value leaves none of them dangling.
  return run;
}

}  // namespace content
