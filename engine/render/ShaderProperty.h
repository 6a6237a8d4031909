#pragma once
// Shader value names mapped to small stable ids, process-wide, so that per-frame code sets and reads
// values without building or hashing strings again.

#include <string_view>

namespace engine {

// The id of a shader value (or keyword) name; the same name gives the same id for the whole run.
int PropertyToID(std::string_view name);
// The name of an id, or an empty view for an id never handed out.
std::string_view PropertyName(int id);

// Names the renderer and the game agree on.
namespace ShaderNames {
inline constexpr std::string_view kColor = "_Color";
inline constexpr std::string_view kMainTex = "_MainTex";
inline constexpr std::string_view kEmissionColor = "_EmissionColor";
inline constexpr std::string_view kEmissionKeyword = "_EMISSION";
// Drawn without lighting (flat colour times texture).
inline constexpr std::string_view kUnlitKeyword = "_UNLIT";
}  // namespace ShaderNames

}  // namespace engine
