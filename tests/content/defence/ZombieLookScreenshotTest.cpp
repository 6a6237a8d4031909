// A zombie beside a survivor in a real window: the zombie's skin reads green-grey where the survivor's
// reads warm, and its hunched walk carries its head lower and further forward than a survivor's.

#include <gtest/gtest.h>

#include <cstdlib>

#include "content/defence/ZombieAnimation.h"
#include "content/defence/ZombieTemplates.h"
#include "content/survivors/SurvivorTemplates.h"
#include "engine/animation/Animation.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "tests/engine/render/WindowFixture.h"

namespace {

class ZombieLookScreenshot : public testing_support::WindowFixture {};

}  // namespace

TEST_F(ZombieLookScreenshot, a_zombie_reads_green_grey_and_hunched_beside_a_warm_upright_survivor) {
  AddCamera({0.0f, 1.2f, 0.0f});
  AddSun({-35.0f, 20.0f, 0.0f});
  render().ambientLight = engine::Color{0.35f, 0.35f, 0.35f, 1.0f};
  const engine::Quaternion facingCamera = engine::QuaternionFromEuler({0.0f, 180.0f, 0.0f});
  engine::GameObject& survivor =
      harness.world().Instantiate(content::MaleSurvivorPrefab(), {-0.6f, 0.0f, -3.2f}, facingCamera);
  engine::GameObject& zombie =
      harness.world().Instantiate(content::MaleClipZombiePrefab(), {0.6f, 0.0f, -3.2f}, facingCamera);
  zombie.GetComponent<engine::Animation>()->Play(content::ZombieWalkClipNames()[0]);
  harness.StepSeconds(0.3f);
  const engine::Image image = DrawFrame();
  if (const char* folder = std::getenv("EDGEWATCH_SCREENSHOTS"))
    engine::SavePng(image, std::string(folder) + "/zombie_look.png");

  // The cheek just beside the nose, on each body.
  const auto cheek = [&](engine::GameObject& body) {
    const engine::Transform* head = body.transform().Find("Root/Hips/Spine/Chest/Neck/Head");
    return head->TransformPoint({0.06f, 0.1f, -0.1f});
  };
  const engine::Color survivorSkin = SeenAt(image, cheek(survivor));
  const engine::Color zombieSkin = SeenAt(image, cheek(zombie));
  EXPECT_GT(survivorSkin.r, survivorSkin.g) << "warm survivor skin";
  EXPECT_GT(zombieSkin.g, zombieSkin.r) << "green-grey zombie skin";
  const auto headHeight = [](engine::GameObject& body) {
    return body.transform().Find("Root/Hips/Spine/Chest/Neck/Head")->position().y;
  };
  EXPECT_LT(headHeight(zombie), headHeight(survivor) - 0.05f) << "the zombie's head hangs lower";
}
