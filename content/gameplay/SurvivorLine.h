#pragma once
// The survivors of the gameplay scene: the run controller's object, the pools of male and female
// survivors and the line manager, wired to the world's places.

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace game {
class GameManager;
class NPCPool;
class NPCQueueManager;
}  // namespace game

namespace content {

struct CheckpointWorld;

struct SurvivorLine {
  game::GameManager* gameManager = nullptr;
  game::NPCPool* pool = nullptr;
  game::NPCQueueManager* queue = nullptr;
};

inline constexpr int kSurvivorsPerType = 5;

SurvivorLine BuildSurvivorLine(engine::World& world, const CheckpointWorld& places, engine::Transform* parent);

}  // namespace content
