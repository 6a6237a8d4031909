/*
 * Keeps the lists of what can be drawn and passes them to the backend once a frame. Components add
 * themselves when enabled and remove themselves when disabled; the lists hold plain pointers and
 * own nothing, so an object must be unregistered before it is destroyed. OnDraw gives the whole
 * system to the backend, together with a pending capture. The Shader functions at the end read and
 * write the globals of the current engine's system.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Shader.h"

namespace engine {
namespace {

// Registering twice has no further effect, so an item is not drawn twice. New items go to the end,
// which keeps the order of enabling.
template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
  if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

// Closes the gap instead of swapping in the last item, because mainCamera and passes of equal
// order depend on the sequence. An item not in the list is ignored.
template <class T>
void RemoveKeepingOrder(std::vector<T*>& list, T& item) {
  list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}

RenderSystem& CurrentRender() { return Engine::Current().GetOrAddSystem<RenderSystem>(); }

}  // namespace

RenderSystem::RenderSystem() {
  renderers_.reserve(1024);
  cameras_.reserve(8);
  lights_.reserve(16);
  particleSystems_.reserve(64);
  screenPasses_.reserve(8);
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::OnDraw() {
  // Without a backend a requested capture stays pending, and captureDone stays false.
  if (backend_ == nullptr) return;
  backend_->DrawFrame(*this, capture_);
  // Cleared only after the draw: this is what turns captureDone true, and it keeps later frames
  // from writing to the caller's image.
  capture_ = nullptr;
}

// At least 1 each way, so a ratio of width to height never divides by zero.
int RenderSystem::screenWidth() const { return std::max(Screen::width(), 1); }
int RenderSystem::screenHeight() const { return std::max(Screen::height(), 1); }

void RenderSystem::AddOverlay(RenderOverlay& overlay) { AddOnce(overlays_, overlay); }
void RenderSystem::RemoveOverlay(RenderOverlay& overlay) { RemoveKeepingOrder(overlays_, overlay); }

void RenderSystem::Register(Renderer& renderer) { AddOnce(renderers_, renderer); }
void RenderSystem::Unregister(Renderer& renderer) { RemoveKeepingOrder(renderers_, renderer); }
void RenderSystem::Register(Camera& camera) { AddOnce(cameras_, camera); }
void RenderSystem::Unregister(Camera& camera) { RemoveKeepingOrder(cameras_, camera); }
void RenderSystem::Register(Light& light) { AddOnce(lights_, light); }
void RenderSystem::Unregister(Light& light) { RemoveKeepingOrder(lights_, light); }
void RenderSystem::Register(ParticleSystem& particles) { AddOnce(particleSystems_, particles); }
void RenderSystem::Unregister(ParticleSystem& particles) { RemoveKeepingOrder(particleSystems_, particles); }
void RenderSystem::Register(ScreenPass& pass) { AddOnce(screenPasses_, pass); }
void RenderSystem::Unregister(ScreenPass& pass) { RemoveKeepingOrder(screenPasses_, pass); }

// With several tagged cameras, the one enabled earliest wins.
Camera* RenderSystem::mainCamera() const {
  for (Camera* camera : cameras_) {
    if (camera->gameObject().CompareTag("MainCamera")) return camera;
  }
  return nullptr;
}

namespace Shader {
// Globals are stored as vectors, so a float takes the first component and the rest are zero.
void SetGlobalFloat(int id, float value) { CurrentRender().globals().Set(id, Vector4(value, 0.0f, 0.0f, 0.0f)); }
void SetGlobalVector(int id, const Vector4& value) { CurrentRender().globals().Set(id, value); }
void SetGlobalColor(int id, const Color& color) { CurrentRender().globals().Set(id, color.ToVector()); }
// The overloads by name look the id up on each call; code that sets a value often can keep the id.
void SetGlobalFloat(std::string_view name, float value) { SetGlobalFloat(PropertyToID(name), value); }
void SetGlobalVector(std::string_view name, const Vector4& value) { SetGlobalVector(PropertyToID(name), value); }
void SetGlobalColor(std::string_view name, const Color& color) { SetGlobalColor(PropertyToID(name), color); }
float GetGlobalFloat(std::string_view name) { return CurrentRender().globals().GetFloat(PropertyToID(name)); }
Vector4 GetGlobalVector(std::string_view name) { return CurrentRender().globals().Get(PropertyToID(name)); }
Color GetGlobalColor(std::string_view name) { return Color(CurrentRender().globals().Get(PropertyToID(name))); }
}  // namespace Shader

}  // namespace engine
