// The checkpoint's world: the gameplay scene builds it cleanly, every place is where later game code
// looks for it, and the booth's camera looks out at the checkpoint.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "content/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShaderProperty.h"
#include "tests/content/WorldFixture.h"

using testing_support::CheckpointWorldFixture;

namespace {

// The object at `path`: its first name found in the scene, the rest below it.
engine::Transform* FindPlace(const engine::World& world, std::string_view path) {
  // A path without a slash leaves npos here, and substr then takes the whole path as the first
  // name.
  const size_t slash = path.find('/');
  engine::GameObject* first = world.Find(path.substr(0, slash));
  if (first == nullptr) return nullptr;
  // This must return before the last line: npos + 1 wraps to 0, so a single name would be looked
  // for again below its own object.
  if (slash == std::string_view::npos) return &first->transform();
  return first->transform().Find(path.substr(slash + 1));
}

}  // namespace

// Goes through the scene loader instead of the fixture, so it covers what the game itself builds,
// the navigation mesh included.
TEST(CheckpointWorldScene, the_gameplay_scene_builds_the_world_and_its_navigation_mesh_without_a_warning_or_error) {
  testing_support::Harness harness;
  content::RegisterScenes(harness.engine().scenes());
  ASSERT_TRUE(harness.engine().scenes().LoadSceneImmediately(content::kGameplayScene));
  // A few frames run before the log is read, so complaints from the first updates count as well as
  // those from building.
  harness.Step(3);

  // Any line above or below Info fails the test and prints its own text, so a new warning in the
  // scene's start-up shows up here.
  for (const engine::LogLine& line : engine::LogCapture::Lines()) {
    EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
  }
  // The full path from the scene's root also fixes the nesting, which the shorter paths in the
  // next test leave open.
  EXPECT_NE(FindPlace(harness.world(), "NewGameplay/CheckpointWorld/Line/CheckPoint"), nullptr);
  EXPECT_TRUE(harness.engine().GetOrAddSystem<engine::NavigationSystem>().hasNavMesh());
  EXPECT_EQ(engine::Camera::main(), harness.world().Find("MainCamera")->GetComponent<engine::Camera>());
}

// Two ways to reach a place have to agree: the lookup by name and the pointer the builder hands
// out. Renaming or moving an object breaks the first while the second still works.
TEST_F(CheckpointWorldFixture, every_named_place_is_found_by_its_name_and_is_the_one_the_builder_returns) {
  // The path may start at any object in the scene, as "Hands/ScannerTool" does, because FindPlace
  // looks up its first name in the whole world.
  struct Named {
    const char* path;
    const engine::Transform* returned;
  };
  // The lists are read with at(), so one that is too short throws and fails the test instead of
  // reading past its end.
  const auto& w = built;
  const Named places[] = {
      {"QueuePosition_0", w.queuePositions.at(0)},
      {"QueuePosition_1", w.queuePositions.at(1)},
      {"QueuePosition_2", w.queuePositions.at(2)},
      {"SpawnPoint_0", w.spawnPoints.at(0)},
      {"SpawnPoint_1", w.spawnPoints.at(1)},
      {"CheckPoint", w.checkPoint},
      {"WalkThroughGate", &w.gate->transform()},
      {"Booth", &w.booth->transform()},
      {"GroundPlayer", &w.groundPlayer->transform()},
      {"GroundPlayer/CameraRoot", w.cameraRoot},
      {"GroundPlayer/CameraRoot/MainCamera", &w.mainCamera->transform()},
      {"MainCamera/Hands", &w.hands->transform()},
      {"Hands/ScannerTool", &w.tool->transform()},
      {"Path_Quarantine/Waypoint_0", w.quarantinePath.waypoints.at(0)},
      {"Path_Quarantine/Waypoint_3", w.quarantinePath.waypoints.at(3)},
      {"Path_Liquidation/Waypoint_3", w.liquidationPath.waypoints.at(3)},
      {"Path_SafeZone/Waypoint_3", w.safePath.waypoints.at(3)},
      {"QuarantineBlock/Door_Quarantine", &w.quarantinePath.door.root->transform()},
      {"Door_Quarantine/Leaf", w.quarantinePath.door.door},
      {"Door_Liquidation/LeftLeaf", w.liquidationPath.door.leftDoor},
      {"Door_Liquidation/RightLeaf", w.liquidationPath.door.rightDoor},
      {"Door_SafeZone/LeftLeaf", w.safePath.door.leftDoor},
      {"Door_SafeZone/RightLeaf", w.safePath.door.rightDoor},
      {"QuarantineEscortStart", w.quarantineEscortStart},
      {"LiquidationEscortStart", w.liquidationEscortStart},
      {"Path_QuarantineEscort/Waypoint_2", w.quarantineEscortWaypoints.at(2)},
      {"Path_LiquidationEscortReturn/Waypoint_1", w.liquidationEscortReturnWaypoints.at(1)},
      {"WatchTower", &w.tower->transform()},
      {"WatchTower/TowerShootingPosition", w.towerShootingPosition},
      {"GroundShootingPosition", w.groundShootingPosition},
      {"Barrier/BarrierSection_0", &w.barrierObjects.at(0)->transform()},
      {"Barrier/BarrierSection_3", &w.barrierObjects.at(3)->transform()},
      {"ZombieSpawnPoint_0", w.zombieSpawnPoints.at(0)},
      {"ZombieSpawnPoint_3", w.zombieSpawnPoints.at(3)},
      {"ZombieTarget_0", w.zombieTargets.at(0)},
      {"ZombieTarget_3", w.zombieTargets.at(3)},
      {"ZombieBreachTarget", w.zombieBreachTarget},
      {"StreetLight_0/Light", &w.streetLights.at(0)->transform()},
      {"Booth/SurveillanceMonitor", &w.surveillanceMonitor->transform()},
      {"SurveillanceMonitor/Screen", &w.monitorScreen->transform()},
  };
  for (const Named& place : places) {
    SCOPED_TRACE(place.path);
    // Checked first because a place missing on both sides would compare null with null and pass.
    ASSERT_NE(place.returned, nullptr);
    EXPECT_EQ(FindPlace(harness.world(), place.path), place.returned);
  }
  // The table samples only some indices, so the exact sizes are checked apart: at(2) proves there
  // are at least three queue places, this that there is no fourth.
  EXPECT_EQ(w.queuePositions.size(), 3u);
  EXPECT_EQ(w.spawnPoints.size(), 2u);
  EXPECT_EQ(w.quarantinePath.waypoints.size(), 4u);
  EXPECT_EQ(w.zombieSpawnPoints.size(), 4u);
  EXPECT_EQ(w.zombieTargets.size(), 4u);
}

// The order of queuePositions matters: index 0 is the front of the line, and each later index must
// lie further from the checkpoint.
TEST_F(CheckpointWorldFixture, the_line_and_the_checkpoint_face_the_booth_and_the_front_place_is_nearest) {
  const engine::Vector3 booth = built.booth->transform().position();
  for (const engine::Transform* place : built.queuePositions) {
    const engine::Vector3 toBooth = glm::normalize(booth - place->position());
    // Both vectors have length one, so the dot product is the cosine of the angle between them;
    // 0.7 allows about 45 degrees off the booth.
    EXPECT_GT(glm::dot(place->forward(), toBooth), 0.7f) << place->gameObject().name();
  }
  // The checkpoint must face along +Z almost exactly: a cosine within 0.0001 of 1 is an angle
  // under one degree.
  EXPECT_NEAR(glm::dot(built.checkPoint->forward(), engine::Vector3{0, 0, 1}), 1.0f, 1e-4f);
  // Starts at 1 so that each place has one before it to compare with; three places give two
  // comparisons.
  for (size_t i = 1; i < built.queuePositions.size(); ++i) {
    EXPECT_LT(glm::distance(built.queuePositions[i - 1]->position(), built.checkPoint->position()),
              glm::distance(built.queuePositions[i]->position(), built.checkPoint->position()));
  }
}

TEST_F(CheckpointWorldFixture, the_main_camera_in_the_booth_sees_the_survivor_at_the_checkpoint_through_the_window) {
  engine::Camera* camera = engine::Camera::main();
  ASSERT_EQ(camera, built.mainCamera);
  const engine::Vector3 spot = built.checkPoint->position();
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  // All three heights have to fit the picture at once, so a camera tilted too far up or down loses
  // the feet or the head.
  for (float up : {0.0f, 1.0f, 1.7f}) {  // the spot on the ground, a survivor's chest and head
    SCOPED_TRACE(up);
    const engine::Vector3 screen = camera->WorldToScreenPoint(spot + engine::Vector3{0, up, 0});
    // Depth is checked along with x and y, since a point outside the clip planes is not drawn even
    // when its screen position lies within the picture.
    EXPECT_GT(screen.z, camera->nearClipPlane);
    EXPECT_LT(screen.z, camera->farClipPlane);
    EXPECT_GE(screen.x, 0.0f);
    EXPECT_LE(screen.x, width);
    EXPECT_GE(screen.y, 0.0f);
    EXPECT_LE(screen.y, height);
  }
  // Nothing solid stands between the eye and the survivor's chest: the window pane lets rays through.
  const engine::Vector3 eye = camera->transform().position();
  // The ray is aimed 1.2 m above the spot and ends there, so walls behind the survivor do not
  // count as obstacles.
  const engine::Vector3 chest = spot + engine::Vector3{0, 1.2f, 0};
  EXPECT_FALSE(engine::Physics::Raycast(eye, glm::normalize(chest - eye), glm::distance(eye, chest)));
  // The camera stands inside the booth's walls.
  const engine::Vector3 inBooth = built.booth->transform().InverseTransformPoint(eye);
  // Measured in the booth's own axes, so the limits hold wherever the booth stands and whichever
  // way it is turned.
  EXPECT_GT(inBooth.z, 0.0f);
  EXPECT_LT(std::abs(inBooth.x), 1.8f);
}

TEST_F(CheckpointWorldFixture, the_hands_and_their_tool_are_on_the_hands_layer_under_the_main_camera) {
  const int hands = engine::Layers::NameToLayer("Hands");
  // A negative number means no layer has that name. The fixture names the layers before it builds
  // the world.
  ASSERT_GE(hands, 0);
  EXPECT_TRUE(built.hands->transform().IsChildOf(built.mainCamera->transform()));
  EXPECT_TRUE(built.tool->transform().IsChildOf(built.hands->transform()));
  std::vector<engine::MeshRenderer*> drawn;
  built.hands->GetComponentsInChildren(drawn);
  // Without a single renderer the loop below would pass without checking anything.
  ASSERT_FALSE(drawn.empty());
  for (const engine::MeshRenderer* renderer : drawn) {
    // Each object carries its own layer, so one mesh left on another layer would fail here even if
    // its parent is right.
    EXPECT_EQ(renderer->gameObject().layer(), hands) << renderer->gameObject().name();
  }
  EXPECT_TRUE(built.mainCamera->DrawsLayer(hands));
}

// Passing through is noticed by a trigger on the root, while the leaves themselves block. The
// walking tests rely on the first part: they put their listener on the door's root and on the
// gate.
TEST_F(CheckpointWorldFixture, doors_and_the_gate_have_trigger_volumes_and_solid_leaves) {
  const content::WorldDoor* doors[] = {&built.quarantinePath.door, &built.liquidationPath.door, &built.safePath.door};
  for (const content::WorldDoor* door : doors) {
    SCOPED_TRACE(door->root->name());
    ASSERT_NE(door->trigger, nullptr);
    EXPECT_TRUE(door->trigger->isTrigger());
    EXPECT_EQ(&door->trigger->gameObject(), door->root);
    // A double door fills leftDoor and rightDoor, a single one only needs door; picking by
    // isDouble keeps the null check below to the leaves that door should have.
    const std::vector<engine::Transform*> leaves =
        door->isDouble ? std::vector{door->leftDoor, door->rightDoor} : std::vector{door->door};
    for (engine::Transform* leaf : leaves) {
      ASSERT_NE(leaf, nullptr);
      const engine::BoxCollider* collider = leaf->gameObject().GetComponent<engine::BoxCollider>();
      ASSERT_NE(collider, nullptr);
      EXPECT_FALSE(collider->isTrigger());
    }
  }
  EXPECT_FALSE(built.quarantinePath.door.isDouble);
  EXPECT_TRUE(built.liquidationPath.door.isDouble);
  // The gate follows the doors' rule: its trigger sits on the gate object itself, where a listener
  // added to that object is called.
  EXPECT_TRUE(built.gateTrigger->isTrigger());
  EXPECT_EQ(&built.gateTrigger->gameObject(), built.gate);
  // The lamps have materials of their own; green glows before the first scan, red does not.
  EXPECT_NE(built.gateRedLamp->sharedMaterial(), built.gateGreenLamp->sharedMaterial());
  // The glow is a keyword on the material, so lamps sharing one material could only be lit or dark
  // together.
  EXPECT_TRUE(built.gateGreenLamp->sharedMaterial()->IsKeywordEnabled(engine::ShaderNames::kEmissionKeyword));
  EXPECT_FALSE(built.gateRedLamp->sharedMaterial()->IsKeywordEnabled(engine::ShaderNames::kEmissionKeyword));
}

TEST_F(CheckpointWorldFixture, the_barrier_starts_lowered_and_the_lights_are_on) {
  for (const engine::GameObject* section : built.barrierObjects) EXPECT_FALSE(section->activeSelf()) << section->name();
  // Read without stepping the engine first, because the time of day switches lamps off once it is
  // applied and the count would then depend on the hour.
  const auto& lights = harness.engine().GetOrAddSystem<engine::RenderSystem>().lights();
  // The sun, the booth's lamp, the street lights and the gate's floodlamps, before the hour is applied.
  EXPECT_EQ(lights.size(), 2u + built.streetLights.size() + built.gateLamps.size());
  EXPECT_EQ(built.sun->type, engine::Light::Type::Directional);
  EXPECT_TRUE(built.sun->shadows);
}

// Each waiting survivor, seen from the booth's starting view: the body's middle and both shoulders at
// chest and head height are on screen with nothing solid in the way (the gate's posts least of all).
TEST_F(CheckpointWorldFixture, every_place_in_the_line_is_in_clear_view_from_the_booth) {
  engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  const engine::Vector3 eye = camera->transform().position();
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  // Stops here if a place is missing, so the loop cannot pass on a shorter line.
  ASSERT_EQ(built.queuePositions.size(), 3u);
  for (size_t i = 0; i < built.queuePositions.size(); ++i) {
    const engine::Transform& place = *built.queuePositions[i];
    // Level and at right angles to the line of sight, so the offsets below move the point sideways
    // as the booth sees it, whichever way the survivor faces.
    const engine::Vector3 across = glm::normalize(glm::cross(place.position() - eye, engine::kUp));
    // Two heights and three offsets make six points for each place, 18 in all. A post that hides
    // only one shoulder still fails.
    for (float up : {1.2f, 1.6f}) {
      for (float side : {-0.25f, 0.0f, 0.25f}) {
        SCOPED_TRACE(testing::Message() << "place " << i << ", " << up << " m up, " << side << " m across");
        const engine::Vector3 point = place.position() + engine::Vector3{0, up, 0} + across * side;
        const engine::Vector3 screen = camera->WorldToScreenPoint(point);
        EXPECT_GT(screen.z, camera->nearClipPlane);
        EXPECT_GE(screen.x, 0.0f);
        EXPECT_LE(screen.x, width);
        EXPECT_GE(screen.y, 0.0f);
        EXPECT_LE(screen.y, height);
        engine::RaycastHit hit;
        // The ray stops at the point itself, so only something in front of it counts; the hit is
        // kept to name the object in the way.
        const bool blocked = engine::Physics::Raycast(eye, glm::normalize(point - eye), hit, glm::distance(eye, point));
        EXPECT_FALSE(blocked) << "hidden by " << (blocked && hit.collider ? hit.collider->gameObject().name() : "");
      }
    }
  }
}
