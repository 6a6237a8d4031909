/*
 * Assembles a complete survivor on an empty object handed in by a prefab. The skeleton comes
 * first, because the skinned body, clothing root, symptom decals and heart markers all hang on or
 * point at its bones; the components are then wired to each other by raw pointers within the same
 * copy. Meshes, materials and clips are function-local statics, built with the first survivor and
 * shared by all later ones. The two prefabs differ only in name and in the Look they pass to the
 * common builder.
 */
#include "content/survivors/SurvivorTemplates.h"

#include <memory>
#include <vector>

#include "content/presentation/Audio.h"
#include "content/survivors/BodyShape.h"
#include "content/survivors/Clothing.h"
#include "content/survivors/RigidSkin.h"
#include "content/survivors/Skeleton.h"
#include "content/survivors/SurvivorAnimation.h"
#include "content/survivors/SymptomDecals.h"
#include "content/world/GameLayers.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Colliders.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/frontend/AnimSpeed.h"
#include "game/survivors/HeartController.h"
#include "game/survivors/NPCController.h"
#include "game/survivors/NPCGenerator.h"
#include "game/survivors/NPCMeta.h"
#include "game/survivors/NPCSymptomSystem.h"

namespace content {

namespace {

using game::NPCType;
using namespace skeleton;

constexpr float kHeight = 1.8f;  // metres, the agent
// The collider stands taller than the figure so its rounded top still covers the forehead: a ray aimed
// at the forehead marker (the temperature scan) must meet the survivor, not pass over its shoulder.
constexpr float kColliderHeight = 1.95f;
// The capsule's straight wall ends at 1.95 - 0.28 = 1.67 m and its top curves inwards above that.
// Widening the radius lowers that edge, so check it against the forehead marker when changing
// either value.
constexpr float kRadius = 0.28f;            // metres
constexpr float kWalkSpeed = 1.4f;          // metres per second
constexpr float kStoppingDistance = 0.05f;  // metres; the line judges "in place" within 0.2
constexpr const char* kHeartBeatClip = "HeartBeat";
constexpr const char* kSurvivorTag = "NPC";  // doors, the gate and the escort triggers react to it

// What sets one template apart from the other. The skin colour is used twice, in the shared
// material and as the symptom system's default colour, and the two must agree.
struct Look {
  NPCType type;
  game::Gender gender;
  engine::Color skin;
};

constexpr Look kMale{NPCType::Male, game::Gender::Male, {0.87f, 0.67f, 0.52f, 1.0f}};
constexpr Look kFemale{NPCType::Female, game::Gender::Female, {0.94f, 0.78f, 0.67f, 1.0f}};

engine::MaterialPtr SkinMaterial(const Look& look) {
  auto material = std::make_shared<engine::Material>(look.type == NPCType::Female ? "FemaleSkin" : "MaleSkin");
  material->SetColor(look.skin);
  return material;
}

engine::MaterialPtr MarkerMaterial(const char* name, const engine::Color& color) {
  auto material = std::make_shared<engine::Material>(name);
  material->SetColor(color);
  material->EnableKeyword("_UNLIT");
  return material;
}

// One beat swells to 1.35 within 0.12 s, is back to normal size at 0.3 s and rests until 0.8 s,
// which makes 75 beats a minute at normal speed. The equal first and last keys keep the loop from
// jumping.
engine::ClipPtr HeartBeat() {
  auto clip = std::make_shared<engine::AnimationClip>(kHeartBeatClip, 0.8f, true);
  clip->AddScaleKey("", 0.0f, engine::Vector3(1.0f));
  clip->AddScaleKey("", 0.12f, engine::Vector3(1.35f));
  clip->AddScaleKey("", 0.3f, engine::Vector3(1.0f));
  clip->AddScaleKey("", 0.8f, engine::Vector3(1.0f));
  return clip;
}

// A hidden marker in front of a bone, outside any clothing.
engine::GameObject& Marker(engine::World& world, engine::Transform& bone, const char* name, const engine::Vector3& at,
                           const engine::MeshPtr& mesh, const engine::MaterialPtr& material) {
  // Being a child of the bone, the marker follows the animated body, and `at` is measured from the
  // bone rather than from the survivor.
  engine::GameObject& marker = world.CreateObject(name, &bone);
  marker.transform().SetLocalPosition(at);
  marker.AddComponent<engine::MeshFilter>(mesh);
  marker.AddComponent<engine::MeshRenderer>(material);
  marker.SetActive(false);
  return marker;
}

// Places both markers from the body piece of the given type, so they follow the male or female
// proportions, and stores them in `heart`. The assets are shared between survivors, while the
// marker objects and their players belong to one copy.
void AddHeartMarkers(engine::World& world, const std::vector<engine::Transform*>& bones, NPCType type,
                     game::HeartController& heart) {
  static const engine::MeshPtr heartMesh = engine::MeshBuilders::Sphere(0.045f, 10, 6);
  static const engine::MeshPtr foreheadMesh = engine::MeshBuilders::Cylinder(0.03f, 0.006f, 12);
  static const engine::MaterialPtr heartMaterial = MarkerMaterial("HeartMarker", {0.95f, 0.1f, 0.15f, 1.0f});
  static const engine::MaterialPtr foreheadMaterial = MarkerMaterial("ForeheadMarker", {1.0f, 0.6f, 0.1f, 1.0f});
  static const engine::ClipPtr beat = HeartBeat();

  const RigidPiece& chest = BodyPiece(type, kChest);
  const RigidPiece& head = BodyPiece(type, kHead);
  // Front is -Z, so half the chest's depth is subtracted to reach its front face and another 0.06
  // m to clear the clothes. A chest 0.24 m deep and centred on its bone would put the heart at z =
  // -0.18. The 0.07 on X moves it to the character's right.
  heart.Heart =
      &Marker(world, *bones[kChest], "Heart",
              {0.07f, chest.center.y + 0.04f, chest.center.z - 0.5f * chest.size.z - 0.06f}, heartMesh, heartMaterial);
  auto& player = heart.Heart->AddComponent<engine::Animation>();
  player.AddClip(beat);
  player.clip = beat;
  player.playAutomatically = false;
  auto& speed = heart.Heart->AddComponent<game::AnimSpeed>();
  // Refers to the clip by name, so it has to be the name HeartBeat() gives the clip; both use the
  // same constant.
  speed.Anim = kHeartBeatClip;
  speed.Speed = 1.2f;
  heart.HeartAnim = &speed;

  // Here 0.005 is added, not subtracted: the disc sits 5 mm behind the head's foremost depth,
  // since it is placed above the head's centre.
  engine::GameObject& forehead = Marker(world, *bones[kHead], "Forehead",
                                        {0.0f, head.center.y + 0.058f, head.center.z - 0.5f * head.size.z + 0.005f},
                                        foreheadMesh, foreheadMaterial);
  forehead.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});  // the disc faces forward
  heart.Forehead = &forehead;
}

void AddMovement(engine::GameObject& survivor) {
  auto& collider = survivor.AddComponent<engine::CapsuleCollider>();
  collider.SetRadius(kRadius);
  collider.SetHeight(kColliderHeight);
  // Centred at half its height, 0.975 m, so the capsule's lower end touches the ground at the
  // survivor's origin.
  collider.SetCenter({0.0f, 0.5f * kColliderHeight, 0.0f});

  auto& agent = survivor.AddComponent<engine::NavMeshAgent>();
  agent.speed = kWalkSpeed;
  agent.angularSpeed = 360.0f;
  agent.stoppingDistance = kStoppingDistance;
  // Slightly wider than the collider, 0.30 against 0.28 m, so paths planned for the agent leave
  // the capsule some room.
  agent.radius = kRadius + 0.02f;
  agent.height = kHeight;

  survivor.AddComponent<engine::Animator>().SetRuntimeAnimatorController(SurvivorAnimatorController());
  survivor.AddComponent<game::NPCController>();
}

// Fills one copy from its Look. The type picks between two cached meshes and two cached materials,
// and the materials take their colour from kMale and kFemale, not from `look`. A further Look with
// its own skin therefore needs its own static material here.
void BuildSurvivor(engine::GameObject& survivor, const Look& look) {
  static const engine::MeshPtr maleBody = BuildRigidSkin("MaleBody", BodyPieces(NPCType::Male));
  static const engine::MeshPtr femaleBody = BuildRigidSkin("FemaleBody", BodyPieces(NPCType::Female));
  static const engine::MaterialPtr maleSkin = SkinMaterial(kMale);
  static const engine::MaterialPtr femaleSkin = SkinMaterial(kFemale);
  const bool female = look.type == NPCType::Female;

  NameGameLayers();
  engine::World& world = survivor.world();
  survivor.SetTag(kSurvivorTag);
  survivor.SetLayer(GameLayers::kNPC);

  // Body and the skeleton's Root are both children of the survivor with no offset, so the mesh's
  // space coincides with Root's as the bind poses require.
  engine::GameObject& body = world.CreateObject("Body", &survivor.transform());
  body.SetLayer(GameLayers::kNPC);
  const std::vector<engine::Transform*> bones = skeleton::Build(world, survivor.transform());
  auto& bodyRenderer =
      AddSkinnedMesh(body, female ? femaleBody : maleBody, bones, bones[kRoot], female ? femaleSkin : maleSkin);

  survivor.AddComponent<game::NPCMeta>().npcType = look.type;
  AddMovement(survivor);

  auto& generator = survivor.AddComponent<game::NPCGenerator>();
  generator.gender = look.gender;
  generator.rootBone = bones[kRoot];
  generator.allParts = ClothingCatalogue();

  auto& symptoms = survivor.AddComponent<game::NPCSymptomSystem>();
  // The symptom system gets the renderer together with the material and colour it started with.
  // That material is shared by every survivor of the type, so changing it in place would recolour
  // them all.
  symptoms.defaultBody = &bodyRenderer;
  symptoms.defaultSkinMaterial = female ? femaleSkin : maleSkin;
  symptoms.defaultSkinColor = look.skin;
  symptoms.fixedConfig.emplace();  // off until the tutorial pins a case on it
  BuildSymptomDecals(world, bones, look.type, symptoms);

  auto& heart = survivor.AddComponent<game::HeartController>();
  // The heart needs the symptom system's address, so that component has to be added first.
  heart.npcSymptoms = &symptoms;
  AddHeartMarkers(world, bones, look.type, heart);

  // The voice-over component plays its lines through this source.
  engine::GameObject& voice = world.CreateObject("Voice", &survivor.transform());
  // Sits at the head's rest height of 1.62 m but hangs on the survivor, not on the head bone, so
  // head animation does not move the sound.
  voice.transform().SetLocalPosition(RestPosition(kHead));
  auto& source = voice.AddComponent<engine::AudioSource>();
  source.playOnAwake = false;
  source.spatialBlend = 1.0f;
  AddSurvivorVoiceOver(survivor, look.type);
}

}  // namespace

// The prefab is created on the first call and lives until the program ends, so the reference may
// be kept. BuildSurvivor runs on the copy it is given, not on a stored original.
const engine::Prefab& MaleSurvivorPrefab() {
  static const engine::Prefab prefab{kMaleSurvivorName, [](engine::GameObject& copy) { BuildSurvivor(copy, kMale); }};
  return prefab;
}

const engine::Prefab& FemaleSurvivorPrefab() {
  static const engine::Prefab prefab{kFemaleSurvivorName,
                                     [](engine::GameObject& copy) { BuildSurvivor(copy, kFemale); }};
  return prefab;
}

}  // namespace content
