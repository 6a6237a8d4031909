#pragma once
// The sun's view for its shadow map: an orthographic box along the light that holds the part of the
// camera's view nearer than the shadow distance, with room towards the sun for tall casters. The box
// moves in whole texels, so shadow edges stay still while the camera turns or walks.

#include "engine/core/Math.h"

namespace engine {

struct SunShadowView {
  Matrix4 viewProjection{1.0f};  // world to the light's clip space (what the shadow pass draws with)
  Matrix4 toMap{1.0f};           // world to the map's 0..1 coordinates and depth
  float metresPerTexel = 0.0f;
};

struct SunShadowRequest {
  Vector3 eye{0.0f};
  Vector3 forward{kForward};          // unit length, the camera's view direction
  Vector3 towardsSun{kUp};            // unit length
  float verticalFieldOfView = 60.0f;  // degrees
  float aspect = 1.0f;                // width / height
  float distance = 40.0f;             // metres in front of the eye that must be covered
  int mapSize = 1024;                 // texels on a side
};

SunShadowView ComputeSunShadowView(const SunShadowRequest& request);

}  // namespace engine
