// A real survivor turned in front of a camera in a real window: the facing it is given decides which
// side of its body the camera sees, and the decals named after that side are the ones in view.
//
// The decals are repainted in plain colours (they show only inside the scanner's window otherwise),
// and a marker on each hand tells the body's own right from its left.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/survivors/SurvivorTemplates.h"
#include "engine/core/Prefab.h"
#include "game/survivors/NPCController.h"
#include "game/survivors/NPCGenerator.h"
#include "game/survivors/NPCSymptomSystem.h"
#include "game/survivors/SymptomDecal.h"
#include "tests/engine/render/WindowFixture.h"

using engine::Color;
using engine::Vector3;
using game::SymptomSide;

namespace {

const Color kRightDecals{1.0f, 0.0f, 1.0f};
const Color kLeftDecals{0.0f, 1.0f, 1.0f};
const Color kRightHand{0.0f, 0.0f, 1.0f};
const Color kLeftHand{1.0f, 1.0f, 0.0f};

bool Near(const Color& a, const Color& b) {
  constexpr float kTolerance = 0.06f;
  return std::abs(a.r - b.r) < kTolerance && std::abs(a.g - b.g) < kTolerance && std::abs(a.b - b.b) < kTolerance;
}

int PixelsOf(const engine::Image& image, const Color& color) {
  int count = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) count += Near(image.At(x, y), color) ? 1 : 0;
  }
  return count;
}

engine::MaterialPtr Flat(const Color& color) {
  auto material = std::make_shared<engine::Material>("Marker");
  material->SetColor(color);
  material->EnableKeyword("_UNLIT");
  return material;
}

class SurvivorFacingScreenshot : public testing_support::WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    if (IsSkipped()) return;
    AddCamera({0.0f, 1.1f, 0.0f});  // looks down -Z, at the survivor's front while it faces 180
    AddSun({-30.0f, 20.0f, 0.0f});
    survivor = &harness.world().Instantiate(content::MaleSurvivorPrefab(), {0.0f, 0.0f, -2.6f},
                                            engine::QuaternionFromEuler({0.0f, 180.0f, 0.0f}));
    // Undressed, so no sleeve hides a decal or a marker.
    survivor->GetComponent<game::NPCGenerator>()->allParts.clear();
    ShowSideDecals();
    MarkHand("Right", 1.0f, kRightHand);
    MarkHand("Left", -1.0f, kLeftHand);
    controller = survivor->GetComponent<game::NPCController>();
    harness.Step();
  }

  // Every Left and Right decal shown, in its side's colour; the others stay hidden.
  void ShowSideDecals() {
    auto& symptoms = *survivor->GetComponent<game::NPCSymptomSystem>();
    for (game::SymptomGroup* group : symptoms.OrderedGroups()) {
      for (engine::GameObject* decal : group->decalVariants) {
        const SymptomSide side = decal->GetComponent<game::SymptomDecal>()->side;
        if (side != SymptomSide::Left && side != SymptomSide::Right) continue;
        decal->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(
            Flat(side == SymptomSide::Right ? kRightDecals : kLeftDecals));
        decal->SetActive(true);
      }
    }
  }

  // A small block on the outer side of the `side` ("Left" or "Right") hand bone.
  void MarkHand(const std::string& side, float outward, const Color& color) {
    const std::string arm = side + "UpperArm/" + side + "LowerArm/" + side + "Hand";
    engine::Transform* hand = survivor->transform().Find("Root/Hips/Spine/Chest/" + arm);
    ASSERT_NE(hand, nullptr) << side;
    engine::GameObject& marker = harness.world().CreateObject(side + "HandMarker", hand);
    marker.transform().SetLocalPosition({outward * 0.05f, -0.05f, 0.0f});
    marker.AddComponent<engine::MeshFilter>(engine::MeshBuilders::Box({0.05f, 0.06f, 0.06f}));
    marker.AddComponent<engine::MeshRenderer>(Flat(color));
    markers.push_back(&marker);
  }

  // Turns the survivor with the turn button's quarter turns until it faces `facing`, and lets the turn end.
  engine::Image DrawFacing(int facing) {
    for (int turns = 0; controller->npcOrientation != facing && turns < 4; ++turns) controller->RotateNPC();
    EXPECT_EQ(controller->npcOrientation, facing);
    harness.StepSeconds(0.6f);
    return DrawFrame();
  }

  Vector3 MarkerAt(int index) const { return markers[static_cast<size_t>(index)]->transform().position(); }

  engine::GameObject* survivor = nullptr;
  game::NPCController* controller = nullptr;
  std::vector<engine::GameObject*> markers;  // right hand, left hand
};

}  // namespace

TEST_F(SurvivorFacingScreenshot, at_90_the_camera_sees_the_right_side_with_its_right_decals_and_at_270_the_left) {
  const struct {
    int facing;
    int nearHand, farHand;  // marker indices
    Color nearDecals, farDecals;
  } views[] = {{90, 0, 1, kRightDecals, kLeftDecals}, {270, 1, 0, kLeftDecals, kRightDecals}};
  const Color handColors[] = {kRightHand, kLeftHand};
  for (const auto& view : views) {
    SCOPED_TRACE(view.facing);
    const engine::Image frame = DrawFacing(view.facing);
    EXPECT_TRUE(Near(SeenAt(frame, MarkerAt(view.nearHand)), handColors[view.nearHand]));
    EXPECT_FALSE(Near(SeenAt(frame, MarkerAt(view.farHand)), handColors[view.farHand]));
    const int nearDecalsSeen = PixelsOf(frame, view.nearDecals);
    EXPECT_GT(nearDecalsSeen, 150);
    EXPECT_LT(PixelsOf(frame, view.farDecals), nearDecalsSeen / 20);
  }
}

TEST_F(SurvivorFacingScreenshot, at_180_the_camera_sees_the_front_with_neither_hand_marker_hidden_behind_the_body) {
  const engine::Image front = DrawFacing(180);
  EXPECT_TRUE(Near(SeenAt(front, MarkerAt(0)), kRightHand));
  EXPECT_TRUE(Near(SeenAt(front, MarkerAt(1)), kLeftHand));
  // Seen from the front, the body's right hand is on the camera's left.
  const Vector3 rightOnScreen = engine::Camera::main()->WorldToScreenPoint(MarkerAt(0));
  const Vector3 leftOnScreen = engine::Camera::main()->WorldToScreenPoint(MarkerAt(1));
  EXPECT_LT(rightOnScreen.x, leftOnScreen.x);
}
