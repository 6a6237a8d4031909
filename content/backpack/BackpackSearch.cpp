/*
 * Builds the backpack search as a tree of objects under one root and connects its buttons to the
 * rest of the game. BuildBackpackSearch makes the manager first, because the helpers then hand it
 * the objects it works with and note in the result struct those the caller may need. Places are
 * local to the root, whose origin is the middle of the mat. Items, inspection view, back control
 * and hint start switched off; BindBackpackButton adds the press handler that has the manager lay
 * the items out and then calls the opener it was given.
 */
#include "content/backpack/BackpackSearch.h"

#include <array>

#include "content/backpack/ItemCatalogue.h"
#include "content/backpack/ItemMeshes.h"
#include "content/presentation/UiElements.h"
#include "content/world/GameLayers.h"
#include "content/world/WorldLayout.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/inspection/BackpackExamineManager.h"
#include "game/inspection/ItemData.h"
#include "game/inspection/ItemTapHandler.h"

namespace content {
namespace {

using engine::Vector2;
using engine::Vector3;
using engine::ui::TextAnchor;
using namespace ui_elements;

// Places on the mat, relative to its middle (metres). Every restricted item lies at one place; the
// i-th item of a food set at the i-th food place, so two items shown never lie on each other.
constexpr Vector3 kRestrictedPlace{-0.17f, 0.012f, 0.03f};
// An item's index in its set picks its place, so a place has to suit the item listed there. The
// bread loaf is second in its set and 0.22 wide: centred at x = 0.04 it ends at 0.15, just short
// of the backpack, whose body starts at 0.17.
constexpr std::array<Vector3, 3> kFoodPlaces{Vector3{0.07f, 0.012f, 0.13f}, Vector3{0.04f, 0.012f, -0.1f},
                                             Vector3{-0.2f, 0.012f, -0.17f}};
// The backpack's body is 0.26 wide, so from x = 0.3 it reaches 0.43, which is exactly the right
// edge of the 0.86 wide mat.
constexpr Vector3 kBackpackPlace{0.3f, 0.012f, -0.14f};
constexpr Vector3 kMatSize{0.86f, 0.012f, 0.56f};
// The inspection view: above the near edge of the mat, looking down on it.
constexpr Vector3 kViewOffset{0.0f, 0.72f, 0.64f};
// Has to change together with kViewOffset. From 0.72 up, a 50 degree slope meets the mat 0.72 /
// tan 50 = 0.60 further on, at z = 0.64 - 0.60 = 0.04, close to the middle.
constexpr float kViewPitch = -50.0f;
constexpr float kViewFieldOfView = 50.0f;
constexpr float kPanelHeightAboveItem = 0.26f;

// The decision panel, in canvas units; kPanelScale metres per unit.
constexpr Vector2 kPanelSize{460.0f, 270.0f};
// Makes the panel 460 * 0.0007 = 0.32 m wide and 270 * 0.0007 = 0.19 m high, less than half the
// width of the mat.
constexpr float kPanelScale = 0.0007f;
constexpr int kControlsSortingOrder = 6;  // over the gameplay controls, under the earnings screen

const engine::ui::Color kPanelColor{0.08f, 0.09f, 0.1f, 0.94f};
const engine::ui::Color kInk{0.94f, 0.95f, 0.92f, 1.0f};
const engine::ui::Color kButtonInk{0.05f, 0.05f, 0.05f, 1.0f};
const engine::ui::Color kApproveColor{0.3f, 0.75f, 0.35f, 1.0f};
const engine::ui::Color kConfiscateColor{0.9f, 0.3f, 0.25f, 1.0f};
const engine::ui::Color kBackColor{0.85f, 0.62f, 0.12f, 1.0f};
const engine::ui::Color kHintColor{0.0f, 0.0f, 0.0f, 0.55f};

// The button sits on the same object as its face image, and that image is made a raycast target so
// that a press anywhere on the coloured area can reach it. The returned button belongs to its game
// object; callers keep only its address.
engine::ui::Button& LabelledButton(const char* name, const char* text, engine::Transform& parent,
                                   const Placement& placement, const engine::ui::Color& color, int fontSize) {
  engine::ui::Image& face = Panel(name, parent, placement, color);
  face.raycastTarget = true;
  Label("Text", face.transform(), Fill(), text, fontSize, TextAnchor::MiddleCenter, kButtonInk);
  return face.gameObject().AddComponent<engine::ui::Button>();
}

// Makes one item complete but switched off. The name serves three times: for the object, for the
// text in its ItemData and for its icon's sprite. If the atlas has no free cell the icon is null
// and the item is still made.
engine::GameObject& AddItem(engine::World& world, engine::Transform& mat, const ItemLook& look, const Vector3& place,
                            const engine::MaterialPtr& paint, IconAtlas& icons) {
  engine::GameObject& item = world.CreateObject(look.name, &mat);
  item.SetLayer(GameLayers::kBackpackItem);
  item.transform().SetLocalPosition(place);
  // Each call of look.mesh() builds a new mesh, so one result is kept for both the filter and the
  // collider.
  const engine::MeshPtr mesh = look.mesh();
  item.AddComponent<engine::MeshFilter>(mesh);
  item.AddComponent<engine::MeshRenderer>(paint);
  auto& collider = item.AddComponent<engine::BoxCollider>();
  // The meshes stand on their origin instead of being centred on it, so the box has to be moved to
  // the middle of the bounds.
  collider.SetCenter(mesh->bounds().center);
  // Extents are half sizes, hence the doubling; the extra centimetre is 5 mm on each side. The
  // chocolate bar, 0.17 x 0.017 x 0.072, gets a box of 0.18 x 0.027 x 0.082, which matters most
  // for its height.
  collider.SetSize(mesh->bounds().extents * 2.0f + Vector3{0.01f});  // a little larger: easy to tap
  auto& data = item.AddComponent<game::ItemData>();
  data.itemNameOrSpecs = look.name;
  data.itemIcon = icons.Paint(look.name, look.icon);
  item.AddComponent<game::ItemTapHandler>();
  item.SetActive(false);
  return item;
}

// Turns the catalogue into objects, adding each one to its group in the manager and to the flat
// list in the result. The transform called mat is the search root, not the SearchMat object; both
// have the same origin, so the places still count from the middle of the mat.
void AddItems(engine::World& world, engine::Transform& mat, game::BackpackExamineManager& manager,
              BackpackSearch& search) {
  auto paint = std::make_shared<engine::Material>("BackpackItem");  // the colours are in the meshes
  // One atlas serves both loops, so all icons share a texture. The catalogue's 6 restricted and 9
  // food items take 15 of its 16 cells; a second further item would get no icon.
  IconAtlas icons;
  for (const ItemGroupLook& group : RestrictedCategoryLooks()) {
    game::ItemCategory& category = manager.restrictedCategories.emplace_back();
    category.categoryName = group.name;
    for (const ItemLook& look : group.items) {
      category.items.push_back(&AddItem(world, mat, look, kRestrictedPlace, paint, icons));
      search.items.push_back(category.items.back());
    }
  }
  for (const ItemGroupLook& group : FoodSetLooks()) {
    game::FoodSet& set = manager.foodSets.emplace_back();
    set.setName = group.name;
    // Stops at the shorter of the two lists: a fourth item in a set would have no place and is not
    // created.
    for (size_t i = 0; i < group.items.size() && i < kFoodPlaces.size(); ++i) {
      set.foodItems.push_back(&AddItem(world, mat, group.items[i], kFoodPlaces[i], paint, icons));
      search.items.push_back(set.foodItems.back());
    }
  }
}

// Adds the fixed parts: mat, backpack and lamp are siblings under the root, so moving or scaling
// one leaves the others and the items alone.
void AddMatAndBackpack(engine::World& world, engine::Transform& root, game::BackpackExamineManager& manager) {
  engine::GameObject& mat = world.CreateObject("SearchMat", &root);
  mat.AddComponent<engine::MeshFilter>(engine::MeshBuilders::Box(kMatSize));
  auto matPaint = std::make_shared<engine::Material>("SearchMat");
  matPaint->SetColor(engine::Color{0.16f, 0.2f, 0.18f, 1.0f});
  mat.AddComponent<engine::MeshRenderer>(matPaint);
  mat.AddComponent<engine::BoxCollider>().SetSize(kMatSize);  // an empty-space tap lands here

  engine::GameObject& backpack = world.CreateObject("OpenBackpack", &root);
  backpack.transform().SetLocalPosition(kBackpackPlace);
  backpack.AddComponent<engine::MeshFilter>(ItemMeshes::OpenBackpack());
  backpack.AddComponent<engine::MeshRenderer>(std::make_shared<engine::Material>("OpenBackpack"));
  engine::GameObject& mouth = world.CreateObject("Mouth", &backpack.transform());
  // The body of the backpack is 0.24 high, so this point lies 2 cm below its top, inside the
  // opening. The manager gets this transform, not the backpack's own, whose origin is at the base.
  mouth.transform().SetLocalPosition({0.0f, 0.22f, 0.0f});
  manager.backpackTransform = &mouth.transform();

  engine::GameObject& lamp = world.CreateObject("SearchLamp", &root);
  lamp.transform().SetLocalPosition({0.0f, 0.7f, 0.1f});
  auto& light = lamp.AddComponent<engine::Light>();
  light.type = engine::Light::Type::Point;
  light.range = 2.0f;
  light.intensity = 1.2f;
}

// Builds the panel in canvas units and shrinks it as a whole through its scale, so sizes and
// offsets below are units, not metres.
void AddDecisionPanel(engine::World& world, engine::Transform& root, const engine::Quaternion& facing,
                      game::BackpackExamineManager& manager, BackpackSearch& search) {
  engine::GameObject& panel = world.CreateObject("DecisionUIPanel", &root);
  panel.AddComponent<engine::ui::RectTransform>().SetSizeDelta(kPanelSize);
  panel.AddComponent<engine::ui::Canvas>().renderMode = engine::ui::RenderMode::WorldSpace;
  panel.transform().SetRotation(facing);  // square to the inspection view
  panel.transform().SetLocalScale(Vector3{kPanelScale});
  engine::Transform& face = Panel("Background", panel.transform(), Fill(), kPanelColor).transform();

  // The icon ends at 20 + 120 = 140 units; the name starts at 155 and, 285 wide, ends at 440,
  // leaving the same margin of 20 on the right. The manager keeps both, and the name starts out
  // empty.
  auto& icon =
      Element("ItemIcon", face, At({0.0f, 1.0f}, {20.0f, -20.0f}, {120.0f, 120.0f})).AddComponent<engine::ui::Image>();
  icon.raycastTarget = false;
  manager.itemIconImage = &icon;
  manager.itemNameText = &Label("ItemName", face, At({0.0f, 1.0f}, {155.0f, -20.0f}, {285.0f, 120.0f}), "", 34,
                                TextAnchor::MiddleLeft, kInk);
  // Two buttons of 200 and two margins of 20 leave a gap of 460 - 440 = 20 between them, so
  // widening either one means changing the other or the panel.
  search.approveButton = &LabelledButton("ApproveButton", "APPROVE", face,
                                         At({0.0f, 0.0f}, {20.0f, 20.0f}, {200.0f, 95.0f}), kApproveColor, 34);
  search.confiscateButton = &LabelledButton("ConfiscateButton", "CONFISCATE", face,
                                            At({1.0f, 0.0f}, {-20.0f, 20.0f}, {200.0f, 95.0f}), kConfiscateColor, 30);
  manager.approveButton = search.approveButton;
  // What the player reads as CONFISCATE is the manager's disapprove button.
  manager.disapproveButton = search.confiscateButton;
  manager.decisionUIPanel = &panel;
  search.decisionPanel = &panel;
}

// These controls sit on a canvas of their own, apart from the panel's world-space one, so they do
// not move with the panel.
void AddScreenControls(engine::World& world, engine::Transform& root, const BackpackSearchWiring& wiring,
                       game::BackpackExamineManager& manager, BackpackSearch& search) {
  engine::GameObject& canvasObject = world.CreateObject("BackpackSearchControls", &root);
  canvasObject.AddComponent<engine::ui::Canvas>().sortingOrder = kControlsSortingOrder;
  engine::Transform& canvas = canvasObject.transform();

  engine::ui::Button& back =
      LabelledButton("BackButton", "BACK", canvas, At({0.0f, 0.0f}, {60.0f, 60.0f}, {260.0f, 110.0f}), kBackColor, 44);
  // The callback is copied into the listener, because wiring is only a reference and may be gone
  // by the time of a press. The listener closes nothing by itself: that is left to onBack.
  back.onClick.AddListener([onBack = wiring.onBack] {
    if (!onBack) {
      engine::Log::Error("[Backpack] The back control has no run controller to close the search.");
      return;
    }
    onBack();
  });
  back.gameObject().SetActive(false);
  search.backButton = &back.gameObject();
  manager.backButton = search.backButton;

  engine::ui::Image& hint = Panel("TapIcon", canvas, At({0.5f, 1.0f}, {0.0f, -140.0f}, {620.0f, 80.0f}), kHintColor);
  Label("Text", hint.transform(), Fill(), "Tap an item to inspect it", 40, TextAnchor::MiddleCenter, kInk);
  hint.gameObject().SetActive(false);
  search.tapIcon = &hint.gameObject();
  manager.TapIcon = search.tapIcon;
}

}  // namespace

// Puts the mat 0.75 m ahead of the player's feet, towards negative z, at the height of the sill.
// With kViewOffset the inspection view then stands 0.11 m ahead of the feet and 0.72 m above the
// sill.
engine::Vector3 DefaultSearchSpot() { return {0.0f, WorldLayout::kWindowSill, WorldLayout::kPlayerFeet.z - 0.75f}; }

BackpackSearch BuildBackpackSearch(engine::World& world, const BackpackSearchWiring& wiring, const Vector3& spot,
                                   engine::Transform* parent) {
  BackpackSearch search;
  engine::GameObject& root = world.CreateObject("BackpackSearch", parent);
  // The spot is a world position, whatever the parent; everything below the root is placed
  // relative to it.
  root.transform().SetPosition(spot);
  search.root = &root;

  engine::GameObject& managerObject = world.CreateObject("BackpackExamineManager", &root.transform());
  auto& source = managerObject.AddComponent<engine::AudioSource>();
  // The source is there for the manager to play through and must not sound when the scene starts.
  source.playOnAwake = false;
  auto& manager = managerObject.AddComponent<game::BackpackExamineManager>();
  manager.economyManager = wiring.economy;
  manager.voiceOvers = wiring.voiceOvers;
  manager.popSound = wiring.popSound;
  manager.audioSource = &source;
  manager.panelHeightAboveItem = kPanelHeightAboveItem;
  search.manager = &manager;

  // One rotation serves the view and the panel, so the panel is seen without slant. It is set in
  // world space while the offsets are local, so the two fit together only as long as the root is
  // not turned.
  const engine::Quaternion facing = engine::QuaternionFromEuler({kViewPitch, 0.0f, 0.0f});
  engine::GameObject& view = world.CreateObject("InspectionCam", &root.transform());
  view.transform().SetLocalPosition(kViewOffset);
  view.transform().SetRotation(facing);
  view.AddComponent<engine::VirtualCamera>().lens.fieldOfView = kViewFieldOfView;
  view.SetActive(false);
  search.inspectionCam = &view;

  AddMatAndBackpack(world, root.transform(), manager);
  AddItems(world, root.transform(), manager, search);
  AddDecisionPanel(world, root.transform(), facing, manager, search);
  AddScreenControls(world, root.transform(), wiring, manager, search);
  return search;
}

void BindBackpackButton(engine::ui::Button& button, game::BackpackExamineManager& search,
                        std::function<bool()> survivorAtCheckpoint, std::function<void()> openInspection) {
  // The button and the manager are captured by reference and must outlive the listener; the two
  // callbacks are moved in and owned by it.
  button.onClick.AddListener([&button, &search, survivorAtCheckpoint = std::move(survivorAtCheckpoint),
                              openInspection = std::move(openInspection)] {
    // Only a check that answers no stops the press, and it does so before anything has changed, so
    // the button stays visible and can be pressed again.
    if (!survivorAtCheckpoint) {
      engine::Log::Warning("[Backpack] The backpack control cannot tell who is at the checkpoint; it opens anyway.");
    } else if (!survivorAtCheckpoint()) {
      engine::Log::Warning("[Backpack] Nobody is at the checkpoint; there is no backpack to search.");
      return;
    }
    button.gameObject().SetActive(false);
    // The reset has to come before InitItems, or items of the previous search would still be laid
    // out beside the new ones. With no active items there is nothing to clear.
    if (!search.allActiveItems.empty()) search.ResetExamine();
    search.InitItems();
    if (!openInspection) {
      engine::Log::Error("[Backpack] The backpack control has no run controller to open the inspection view.");
      return;
    }
    openInspection();
  });
}

}  // namespace content
