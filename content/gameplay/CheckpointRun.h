#pragma once
// The checkpoint run's hub in the gameplay scene: the run controller's partners (the economy and its
// earnings screen, the rank, the backpack search, the record and zone choice, the tool selection,
// the attack director, the clean-up of the intro's props), the intro and tutorial content, the
// camera's blending and post effect, and the interface; every
// reference between them and the run controller is set here, both ways.

#include "content/hud/GameplayHud.h"

namespace engine {
class CameraBlender;
class PostEffect;
class Transform;
class World;
}  // namespace engine

namespace game {
class BackpackExamineManager;
class DistributionManager;
class EconomyManager;
class RankManager;
class ScanToolManager;
class SceneCleanupManager;
class VoiceOverManager;
}  // namespace game

namespace content {

struct CheckpointWorld;
struct PlayerLook;
struct PresentationOverlay;
struct SurvivorLine;
struct ZoneEscort;
struct ZombieDefence;

// What the scene built before the run: the world's places, the line, the escort, the look, the
// presentation overlay, the zombie defence and the inspector's voice.
struct RunNeighbours {
  const CheckpointWorld& places;
  const SurvivorLine& line;
  const ZoneEscort& escort;
  const PlayerLook& look;
  const PresentationOverlay& overlay;
  const ZombieDefence& defence;
  game::VoiceOverManager* inspectorVoice = nullptr;
};

struct CheckpointRun {
  game::EconomyManager* economy = nullptr;
  game::RankManager* rank = nullptr;
  game::BackpackExamineManager* backpackSearch = nullptr;
  game::DistributionManager* distribution = nullptr;
  game::ScanToolManager* tools = nullptr;
  game::SceneCleanupManager* sceneCleaner = nullptr;
  engine::CameraBlender* blender = nullptr;
  engine::PostEffect* postEffect = nullptr;
  GameplayHud hud;
};

CheckpointRun BuildCheckpointRun(engine::World& world, const RunNeighbours& neighbours, engine::Transform* parent);

}  // namespace content
