#include "engine/render/SunShadowView.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

// Casters this far beyond the covered sphere, towards the sun, still throw their shadows into it.
constexpr float kCasterReach = 60.0f;

}  // namespace

SunShadowView ComputeSunShadowView(const SunShadowRequest& request) {
  // The smallest sphere round the view's slice from the eye to `distance`: centred on the view axis,
  // as far from the eye as from the slice's far corners, but no further out than the far plane.
  const float ty = std::tan(glm::radians(request.verticalFieldOfView) * 0.5f);
  const float tx = ty * request.aspect;
  const float spread = tx * tx + ty * ty;
  const float d = std::max(request.distance, 0.1f);
  float along = d * (1.0f + spread) * 0.5f;
  float radius = along;
  if (along > d) {
    along = d;
    radius = d * std::sqrt(spread);
  }
  const Vector3 centre = request.eye + request.forward * along;

  // The light's frame depends on the sun alone, so snapping the centre to its texels keeps them still.
  const Vector3 back = glm::normalize(request.towardsSun);
  const Vector3 helper = std::abs(back.y) > 0.99f ? kForward : kUp;
  const Matrix4 rotation = glm::lookAt(Vector3(0.0f), -back, helper);
  const int size = std::max(request.mapSize, 1);
  const float texel = 2.0f * radius / static_cast<float>(size);
  Vector3 lightCentre = Vector3(rotation * Vector4(centre, 1.0f));
  lightCentre.x = std::floor(lightCentre.x / texel) * texel;
  lightCentre.y = std::floor(lightCentre.y / texel) * texel;

  // Light space looks down -Z: nearer the sun is larger z.
  const Matrix4 projection =
      glm::ortho(lightCentre.x - radius, lightCentre.x + radius, lightCentre.y - radius, lightCentre.y + radius,
                 -(lightCentre.z + radius + kCasterReach), -(lightCentre.z - radius));
  SunShadowView view;
  view.viewProjection = projection * rotation;
  const Matrix4 bias = glm::translate(Matrix4(1.0f), Vector3(0.5f)) * glm::scale(Matrix4(1.0f), Vector3(0.5f));
  view.toMap = bias * view.viewProjection;
  view.metresPerTexel = texel;
  return view;
}

}  // namespace engine
