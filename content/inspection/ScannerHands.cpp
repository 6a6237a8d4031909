/*
 * Assembles the player's hand and three scanners from simple blocks and balls under the camera.
 * Each tool builder returns its model and also stores in the shared result the material or
 * renderer through which its glow or screen can be changed later. The layer is applied once the
 * whole tree stands, and then the models and the hands are switched off separately.
 */
#include "content/inspection/ScannerHands.h"

#include "content/world/GameLayers.h"
#include "content/world/WorldKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/inspection/ScannerShaders.h"

namespace content {

namespace {

// Sets the layer on the object and then, by recursion, on everything below it. Pieces attached
// after the call are not reached, so it has to run when the tree is complete.
void SetLayerBelow(engine::GameObject& object, int layer) {
  object.SetLayer(layer);
  for (engine::Transform* child : object.transform().children()) SetLayerBelow(child->gameObject(), layer);
}

// The visual scanner: held out in front, its lens towards the survivor and an emitter strip along the
// top that glows orange at rest and green on a survivor.
engine::GameObject& BuildVisualScanner(const Site& site, engine::Transform& grip, ScannerHands& out) {
  // The three tools use the same offset from the hand, so switching models leaves the grip where
  // it was.
  engine::GameObject& tool = AddGroup(site, &grip, "VisualScanner", {0.0f, 0.04f, -0.09f});
  engine::Transform& t = tool.transform();
  AddBlock(site, t, "Body", {0.0f, 0.0f, -0.02f}, {0.08f, 0.055f, 0.24f}, site.paints.toolBody, Solidity::None);
  AddBlock(site, t, "Handle", {0.0f, -0.06f, 0.06f}, {0.045f, 0.08f, 0.05f}, site.paints.darkMetal, Solidity::None);
  // Forward is negative z here. The body's front face lies at -0.02 - 0.12 = -0.14, and the lens
  // is centred just beyond it, so that it bulges out of the front.
  AddBall(site, t, "Lens", {0.0f, 0.0f, -0.145f}, 0.024f, site.paints.glass);
  // Kept in the result as well as on the emitter: changing this material later recolours the strip
  // without a search for the block.
  out.visualGlow = GlowPaint("VisualScannerGlow", {1.0f, 0.5f, 0.0f}, {1.0f, 0.5f, 0.0f});
  AddBlock(site, t, "Emitter", {0.0f, 0.03f, -0.03f}, {0.05f, 0.008f, 0.16f}, out.visualGlow, Solidity::None);
  return tool;
}

// The heart-rate scanner: a grip with a tilted screen facing the player, drawn by the wave program.
engine::GameObject& BuildHeartScanner(const Site& site, engine::Transform& grip, ScannerHands& out) {
  engine::GameObject& tool = AddGroup(site, &grip, "HeartRateScanner", {0.0f, 0.04f, -0.09f});
  engine::Transform& t = tool.transform();
  AddBlock(site, t, "Body", {0.0f, 0.0f, -0.03f}, {0.09f, 0.04f, 0.20f}, site.paints.toolBody, Solidity::None);
  AddBlock(site, t, "Probe", {0.0f, 0.0f, -0.15f}, {0.03f, 0.03f, 0.05f}, site.paints.metal, Solidity::None);
  // A group of its own, so that the tilt below turns the bezel and the screen together and they
  // stay parallel.
  engine::GameObject& bezel = AddGroup(site, &t, "ScreenBezel", {0.0f, 0.03f, 0.0f});
  bezel.transform().SetLocalEulerAngles({35.0f, 0.0f, 0.0f});  // tipped towards the eye
  AddBlock(site, bezel.transform(), "Bezel", {0.0f, -0.004f, 0.0f}, {0.085f, 0.008f, 0.075f}, site.paints.darkMetal,
           Solidity::None);
  engine::GameObject& screen = site.world.CreateObject("Screen", &bezel.transform());
  // The bezel is 0.008 thick and centred at -0.004, which puts its top face at 0. Raising the
  // screen by 0.001 keeps the two surfaces from coinciding and flickering.
  screen.transform().SetLocalPosition({0.0f, 0.001f, 0.0f});
  // Smaller than the bezel's 0.085 by 0.075, so a dark rim remains around the picture.
  screen.AddComponent<engine::MeshFilter>(engine::MeshBuilders::Plane(0.075f, 0.062f));
  // The renderer and the result share this one material, so values set through heartScreen show on
  // the screen.
  out.heartScreen = game::ScannerShaders::HeartWaveScreenMaterial();
  screen.AddComponent<engine::MeshRenderer>(out.heartScreen);
  return tool;
}

// The thermometer: a slim gun with a glowing tip.
engine::GameObject& BuildThermometer(const Site& site, engine::Transform& grip, ScannerHands& out) {
  engine::GameObject& tool = AddGroup(site, &grip, "Thermometer", {0.0f, 0.04f, -0.09f});
  engine::Transform& t = tool.transform();
  AddBlock(site, t, "Barrel", {0.0f, 0.0f, -0.04f}, {0.05f, 0.05f, 0.22f}, site.paints.boothTrim, Solidity::None);
  AddBlock(site, t, "Handle", {0.0f, -0.07f, 0.04f}, {0.04f, 0.10f, 0.05f}, site.paints.toolBody, Solidity::None, 0.0f);
  AddBlock(site, t, "Readout", {0.0f, 0.03f, 0.03f}, {0.04f, 0.006f, 0.05f}, site.paints.screenGlow, Solidity::None);
  // The glow material is made for the tip alone and not stored by itself; it is reached through
  // the renderer taken from the tip below.
  engine::GameObject& tip = AddBall(site, t, "Tip", {0.0f, 0.0f, -0.155f}, 0.02f,
                                    GlowPaint("ThermometerGlow", {1.0f, 0.5f, 0.0f}, {1.0f, 0.5f, 0.0f}));
  out.thermometerGlow = tip.GetComponent<engine::MeshRenderer>();
  return tool;
}

}  // namespace

// The returned pointers refer to objects in the world, so the struct can be copied freely but is
// of use only while those objects exist.
ScannerHands BuildScannerHands(engine::World& world, engine::Transform& camera) {
  // Made on the first call and reused by later ones, so building the hands again does not create
  // the common paints anew.
  static const WorldPaints paints = MakeWorldPaints();
  const Site site{world, paints};
  ScannerHands out;
  // Low and to the right of the view, close enough to read, far enough to clear the near plane.
  engine::GameObject& hands = AddGroup(site, &camera, "ScannerHands", {0.22f, -0.25f, -0.45f});
  engine::Transform& h = hands.transform();
  AddBlock(site, h, "Forearm", {0.03f, -0.05f, 0.16f}, {0.10f, 0.10f, 0.34f}, paints.sleeve, Solidity::None, 8.0f);
  AddBlock(site, h, "Palm", {0.0f, -0.01f, -0.04f}, {0.09f, 0.05f, 0.11f}, paints.skin, Solidity::None);
  AddBlock(site, h, "Thumb", {-0.05f, 0.015f, -0.05f}, {0.025f, 0.025f, 0.07f}, paints.skin, Solidity::None, -20.0f);
  // The position in this list is the tool's number, 0 visual, 1 heart rate, 2 temperature, and
  // must stay in step with the tool selection. A braced list is evaluated from left to right, so
  // the builders run in that order.
  out.models = {&BuildVisualScanner(site, h, out), &BuildHeartScanner(site, h, out), &BuildThermometer(site, h, out)};
  // Runs after the three models are attached, otherwise they would keep their old layer while the
  // arm moved to the hands' layer.
  SetLayerBelow(hands, GameLayers::kHands);
  // The models are switched off one by one besides the parent. Showing the hands then brings up
  // the bare arm until one model is switched on too.
  for (engine::GameObject* model : out.models) model->SetActive(false);
  hands.SetActive(false);
  out.hands = &hands;
  return out;
}

}  // namespace content
