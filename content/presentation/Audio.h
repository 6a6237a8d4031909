#pragma once
// The sound of a scene: the named effects every scene's interface and tools ask for, the music
// player with the scene's theme, and the voice players of the checkpoint's people.
//
// The survivor templates call AddSurvivorVoiceOver on each copy they build, and the checkpoint run
// puts AddInspectorVoiceOver on its own object; both take their clips from the voice catalogue.

#include <string_view>

#include "game/SharedTypes.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace game {
class AudioManager;
class MusicManager;
class VoiceOverManager;
}  // namespace game

namespace content {

// An "AudioManager" object under `parent` that plays every sound effect by its name ("Click" on
// the interface bus, the rest on the effects bus).
game::AudioManager& AddSoundEffects(engine::World& world, engine::Transform* parent);

// A "MusicManager" object of its own (it outlives the scene when it becomes the live player) with
// `theme` (kMenuTheme or kGameplayTheme), ducked in the gameplay scene. When a player already runs,
// this copy removes itself and the music goes on.
game::MusicManager& AddMusic(engine::World& world, std::string_view theme);

// Both of the above: what every scene with sound calls once.
void AddSceneAudio(engine::World& world, engine::Transform* parent, std::string_view theme);

// The inspector's and the sergeant's voice player on `owner`, speaking through a voice source of its own.
game::VoiceOverManager& AddInspectorVoiceOver(engine::GameObject& owner);

// The survivor's voice player on a survivor copy, speaking the survivors' lines in a voice of its
// body type through the source on its "Voice" child (one is added on the survivor when there is none).
game::VoiceOverManager& AddSurvivorVoiceOver(engine::GameObject& survivor, game::NPCType bodyType);

}  // namespace content
