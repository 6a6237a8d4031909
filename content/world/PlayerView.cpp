// The player in the booth: the ground player rig, the camera root the first-person look turns, the
// main camera at eye height looking out of the window, and the hands (layer "Hands") holding a
// placeholder scanner under the camera.

#include "content/world/GameLayers.h"
#include "content/world/WorldLayout.h"
#include "content/world/WorldParts.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/PostEffect.h"

namespace content {
namespace {

void SetLayerBelow(engine::GameObject& object, int layer) {
  object.SetLayer(layer);
  for (engine::Transform* child : object.transform().children()) SetLayerBelow(child->gameObject(), layer);
}

engine::GameObject& BuildHands(const Site& site, engine::Transform& camera, CheckpointWorld& out) {
  // Low and to the right of the view, close enough to read, far enough to clear the near plane.
  engine::GameObject& hands = AddGroup(site, &camera, "Hands", {0.22f, -0.25f, -0.45f});
  engine::Transform& h = hands.transform();
  AddBlock(site, h, "Forearm", {0.03f, -0.05f, 0.16f}, {0.10f, 0.10f, 0.34f}, site.paints.sleeve, Solidity::None, 8.0f);
  AddBlock(site, h, "Palm", {0.0f, -0.01f, -0.04f}, {0.09f, 0.05f, 0.11f}, site.paints.skin, Solidity::None);
  AddBlock(site, h, "Thumb", {-0.05f, 0.015f, -0.05f}, {0.025f, 0.025f, 0.07f}, site.paints.skin, Solidity::None,
           -20.0f);

  engine::GameObject& tool = AddGroup(site, &h, "ScannerTool", {0.0f, 0.04f, -0.09f});
  engine::Transform& t = tool.transform();
  AddBlock(site, t, "Body", {0.0f, 0.0f, -0.02f}, {0.075f, 0.05f, 0.24f}, site.paints.toolBody, Solidity::None);
  AddBlock(site, t, "Display", {0.0f, 0.027f, 0.03f}, {0.05f, 0.005f, 0.07f}, site.paints.toolGlow, Solidity::None);
  AddBall(site, t, "Lens", {0.0f, 0.0f, -0.145f}, 0.022f, site.paints.toolGlow);

  SetLayerBelow(hands, GameLayers::kHands);
  out.tool = &tool;
  return hands;
}

}  // namespace

void BuildPlayerView(const Site& site, engine::Transform& root, CheckpointWorld& out) {
  engine::GameObject& player = AddGroup(site, &root, "GroundPlayer", WorldLayout::kPlayerFeet);
  engine::GameObject& cameraRoot =
      AddGroup(site, &player.transform(), "CameraRoot", {0.0f, WorldLayout::kEyeHeight, 0.0f});
  cameraRoot.transform().SetLocalEulerAngles({WorldLayout::kViewPitch, 0.0f, 0.0f});

  engine::GameObject& cameraObject = AddGroup(site, &cameraRoot.transform(), "MainCamera");
  cameraObject.SetTag("MainCamera");
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.fieldOfView = 60.0f;
  camera.nearClipPlane = 0.05f;
  camera.farClipPlane = 300.0f;
  camera.clearFlags = engine::Camera::ClearFlags::Sky;
  camera.backgroundColor = {0.55f, 0.62f, 0.70f, 1.0f};  // should the sky ever be switched off

  // The time of day sets the grade; the tone curve keeps sunlit and lamplit colours from burning out.
  auto& post = cameraObject.AddComponent<engine::PostEffect>();
  post.toneMapping = 1.0f;
  post.contrast = 1.08f;
  post.vignetteIntensity = 0.35f;
  post.vignetteRadius = 0.5f;
  out.postEffect = &post;

  out.groundPlayer = &player;
  out.cameraRoot = &cameraRoot.transform();
  out.mainCamera = &camera;
  out.hands = &BuildHands(site, cameraObject.transform(), out);
}

}  // namespace content
