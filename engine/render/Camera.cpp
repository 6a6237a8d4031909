/*
 * Builds the view and projection matrices from the camera's transform and lens settings, and
 * converts between world points and pixels. Nothing is cached: the screen size is read from the
 * RenderSystem on each call, so a resize counts at once. WorldToScreenPoint goes through both
 * matrices, while ScreenPointToRay works back from the field of view and aspect without inverting
 * them. Pixel (0, 0) is the lower left corner.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void Camera::OnEnable() { Engine::Current().GetOrAddSystem<RenderSystem>().Register(*this); }
void Camera::OnDisable() { Engine::Current().GetOrAddSystem<RenderSystem>().Unregister(*this); }

Camera* Camera::main() {
  if (!Engine::HasCurrent()) return nullptr;
  return Engine::Current().GetOrAddSystem<RenderSystem>().mainCamera();
}

float Camera::aspect() const {
  const RenderSystem& render = Engine::Current().GetOrAddSystem<RenderSystem>();
  return render.screenHeight() > 0
             ? static_cast<float>(render.screenWidth()) / static_cast<float>(render.screenHeight())
             : 1.0f;
}

Matrix4 Camera::projectionMatrix() const {
  return glm::perspective(glm::radians(glm::clamp(fieldOfView, 1e-3f, 179.0f)), aspect(), nearClipPlane, farClipPlane);
}

Matrix4 Camera::worldToCameraMatrix() const {
  // Scale is left out, so a scaled object does not distort the view.
  const Matrix4 placement =
      glm::translate(Matrix4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
  return glm::inverse(placement);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const RenderSystem& render = Engine::Current().GetOrAddSystem<RenderSystem>();
  const Vector4 view = worldToCameraMatrix() * Vector4(world, 1.0f);
  const Vector4 clip = projectionMatrix() * view;
  // A point in the camera's own plane has w = 0; the small substitute avoids dividing by it.
  const float w = std::abs(clip.w) > 1e-8f ? clip.w : 1e-8f;
  const Vector2 ndc(clip.x / w, clip.y / w);
  return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(render.screenWidth()),
          (ndc.y * 0.5f + 0.5f) * static_cast<float>(render.screenHeight()), -view.z};
}

CameraRay Camera::ScreenPointToRay(const Vector2& pixels) const {
  const RenderSystem& render = Engine::Current().GetOrAddSystem<RenderSystem>();
  const float width = static_cast<float>(std::max(render.screenWidth(), 1));
  const float height = static_cast<float>(std::max(render.screenHeight(), 1));
  // Maps pixels to -1..1: on an 800 pixel wide screen, x = 600 gives 0.5.
  const Vector2 ndc(pixels.x / width * 2.0f - 1.0f, pixels.y / height * 2.0f - 1.0f);
  const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  const Vector3 local = glm::normalize(Vector3(ndc.x * tanHalf * aspect(), ndc.y * tanHalf, -1.0f));
  return {transform().position(), glm::normalize(transform().rotation() * local)};
}

}  // namespace engine
