#include "engine/render/gl/GlRenderer.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShaderProperty.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlShaderSources.h"

namespace engine::gl {
namespace {

constexpr uint64_t kSweepEveryFrames = 600;

struct Frustum {
  Vector4 planes[6];
  explicit Frustum(const Matrix4& m) {
    const glm::mat4 t = glm::transpose(m);
    planes[0] = t[3] + t[0];
    planes[1] = t[3] - t[0];
    planes[2] = t[3] + t[1];
    planes[3] = t[3] - t[1];
    planes[4] = t[3] + t[2];
    planes[5] = t[3] - t[2];
    for (Vector4& p : planes) p /= glm::length(Vector3(p));
  }
  bool SeesSphere(const Vector3& centre, float radius) const {
    for (const Vector4& p : planes) {
      if (glm::dot(Vector3(p), centre) + p.w < -radius) return false;
    }
    return true;
  }
};

float MaxScale(const Matrix4& m) {
  return std::max({glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))});
}

}  // namespace

GlRenderer::GlRenderer(std::shared_ptr<void> context) : context_(std::move(context)) {
  ringProgram_ = BuildProgram("scan ring", kRingVertex, kRingFragment);
  if (ringProgram_ != 0) {
    auto at = [this](const char* name) { return glGetUniformLocation(ringProgram_, name); };
    ring_ = {at("u_ScreenSize"), at("u_ScanCenter"),    at("u_ScanRadius"),
             at("u_RingWidth"),  at("u_RingIntensity"), at("u_RingColor")};
  }
  glGenVertexArrays(1, &emptyVertexArray_);
  glGenBuffers(1, &boneBuffer_);
  glBindBuffer(GL_UNIFORM_BUFFER, boneBuffer_);
  glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(SkinnedMeshRenderer::kMaxBones * sizeof(Matrix4)), nullptr,
               GL_STREAM_DRAW);
  glBindBufferBase(GL_UNIFORM_BUFFER, kBoneBlockBinding, boneBuffer_);
  cameras_.reserve(8);
  opaque_.reserve(2048);
  blended_.reserve(512);
  skin_.reserve(SkinnedMeshRenderer::kMaxBones);
}

GlRenderer::~GlRenderer() {
  glDeleteProgram(ringProgram_);
  glDeleteVertexArrays(1, &emptyVertexArray_);
  glDeleteBuffers(1, &boneBuffer_);
}

void GlRenderer::DrawFrame(RenderSystem& render, Image* capture) {
  target_.Bind(render.screenWidth(), render.screenHeight());
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // By depth, keeping the order of enabling among equals: an insertion sort, as std::stable_sort takes
  // its buffer from the heap.
  cameras_.assign(render.cameras().begin(), render.cameras().end());
  for (size_t i = 1; i < cameras_.size(); ++i) {
    for (size_t j = i; j > 0 && cameras_[j]->depth < cameras_[j - 1]->depth; --j) {
      std::swap(cameras_[j], cameras_[j - 1]);
    }
  }
  for (const Camera* camera : cameras_) DrawCamera(render, *camera);
  DrawRing(render);

  // The interface and anything else drawn over the scene.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  for (RenderOverlay* overlay : render.overlays()) {
    target_.Bind(render.screenWidth(), render.screenHeight());
    overlay->DrawOverlay(target_.width(), target_.height());
  }

  if (capture != nullptr) Capture(*capture);
  target_.Present();
  if (++frames_ % kSweepEveryFrames == 0) resources_.Sweep();
}

void GlRenderer::DrawCamera(RenderSystem& render, const Camera& camera) {
  target_.Bind(render.screenWidth(), render.screenHeight());
  if (camera.clearFlags == Camera::ClearFlags::SolidColor) {
    const Color c = camera.backgroundColor;
    glClearColor(c.r, c.g, c.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (camera.clearFlags == Camera::ClearFlags::DepthOnly) {
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  if (!surface_.ready()) return;

  const Matrix4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
  Collect(render, camera, viewProjection);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
  surface_.BeginCamera(render, viewProjection, target_.width(), target_.height());

  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  DrawItems(opaque_);

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  DrawItems(blended_);

  particles_.Draw(render, camera, viewProjection);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void GlRenderer::Collect(const RenderSystem& render, const Camera& camera, const Matrix4& viewProjection) {
  opaque_.clear();
  blended_.clear();
  const Frustum frustum(viewProjection);
  const Vector3 eye = camera.transform().position();
  for (const Renderer* renderer : render.renderers()) {
    const Material* material = renderer->sharedMaterial().get();
    if (material == nullptr || !camera.DrawsLayer(renderer->gameObject().layer())) continue;
    const auto order = static_cast<uint32_t>(opaque_.size() + blended_.size());
    DrawItem item{renderer, nullptr, material, renderer->transform().localToWorldMatrix(), material->renderQueue(),
                  0.0f,     order};
    Vector3 centre;
    if (renderer->kind() == Renderer::Kind::Mesh) {
      const MeshPtr& mesh = static_cast<const MeshRenderer*>(renderer)->sharedMesh();
      if (mesh == nullptr) continue;
      centre = Vector3(item.model * Vector4(mesh->bounds().center, 1.0f));
      const float radius = glm::length(mesh->bounds().extents) * MaxScale(item.model);
      if (!frustum.SeesSphere(centre, radius)) continue;
      item.mesh = resources_.Mesh(mesh);
    } else {
      // Bones may carry a skinned mesh anywhere, so it is never culled by its own bounds.
      const auto* skinned = static_cast<const SkinnedMeshRenderer*>(renderer);
      const Transform* root = skinned->rootBone();
      centre = root ? root->position() : renderer->transform().position();
      item.mesh = resources_.Mesh(skinned->sharedMesh());
    }
    if (item.mesh == nullptr) continue;
    const Vector3 offset = centre - eye;
    item.distance = glm::dot(offset, offset);
    (material->isBlended() ? blended_ : opaque_).push_back(item);
  }
  // The arrival order breaks ties, so equal items draw the same way every frame.
  std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.distance != b.distance) return a.distance < b.distance;  // front to back: hidden fragments fail early
    return a.order < b.order;
  });
  std::sort(blended_.begin(), blended_.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.distance != b.distance) return a.distance > b.distance;
    return a.order < b.order;
  });
}

void GlRenderer::DrawItems(const std::vector<DrawItem>& items) {
  const Material* current = nullptr;
  for (const DrawItem& item : items) {
    if (item.material != current) {
      surface_.SetMaterial(*item.material, resources_);
      current = item.material;
    }
    bool skinned = false;
    if (item.renderer->kind() == Renderer::Kind::SkinnedMesh && item.mesh->skinnable) {
      const auto* renderer = static_cast<const SkinnedMeshRenderer*>(item.renderer);
      const size_t slots = std::max(renderer->boneCount(), static_cast<size_t>(item.mesh->boneSlots));
      if (slots > SkinnedMeshRenderer::kMaxBones) {
        if (std::find(warnedRenderers_.begin(), warnedRenderers_.end(), item.renderer) == warnedRenderers_.end()) {
          warnedRenderers_.push_back(item.renderer);
          Log::Warning("'{}' has {} bones, more than the {} the renderer skins; it is drawn unskinned",
                       item.renderer->gameObject().name(), slots, SkinnedMeshRenderer::kMaxBones);
        }
      } else if (renderer->boneCount() > 0) {
        renderer->ComputeSkinMatrices(skin_);
        // Weights that name a bone past the list follow the renderer, as an empty entry does.
        skin_.resize(slots, item.model);
        glBindBuffer(GL_UNIFORM_BUFFER, boneBuffer_);
        glBufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(slots * sizeof(Matrix4)), skin_.data());
        skinned = true;
      }
    }
    if (skinned) {
      surface_.SetSkinned();
    } else {
      surface_.SetRigid(item.model);
    }
    glBindVertexArray(item.mesh->vertexArray);
    glDrawElements(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
  }
  glBindVertexArray(0);
}

void GlRenderer::DrawRing(const RenderSystem& render) {
  static const int radiusId = PropertyToID(ShaderNames::kScanRadius);
  static const int centreId = PropertyToID(ShaderNames::kScanCenter);
  static const int widthId = PropertyToID(ShaderNames::kRingWidth);
  static const int intensityId = PropertyToID(ShaderNames::kRingIntensity);
  static const int colorId = PropertyToID(ShaderNames::kRingColor);
  const GlobalShaderValues& globals = render.globals();
  const float radius = globals.GetFloat(radiusId);
  if (radius <= 0.0f || ringProgram_ == 0) return;

  const Vector4 centre = globals.Get(centreId), color = globals.Get(colorId);
  glUseProgram(ringProgram_);
  glUniform2f(ring_.screenSize, static_cast<float>(target_.width()), static_cast<float>(target_.height()));
  glUniform2f(ring_.scanCenter, centre.x, centre.y);
  glUniform1f(ring_.scanRadius, radius);
  glUniform1f(ring_.ringWidth, globals.GetFloat(widthId));
  glUniform1f(ring_.ringIntensity, globals.GetFloat(intensityId));
  glUniform4f(ring_.ringColor, color.x, color.y, color.z, color.w);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  // Only the square around the ring can glow.
  const float reach = (radius + globals.GetFloat(widthId)) * static_cast<float>(target_.height()) + 2.0f;
  const float cx = centre.x * static_cast<float>(target_.width()), cy = centre.y * static_cast<float>(target_.height());
  glEnable(GL_SCISSOR_TEST);
  glScissor(static_cast<GLint>(cx - reach), static_cast<GLint>(cy - reach), static_cast<GLsizei>(2.0f * reach),
            static_cast<GLsizei>(2.0f * reach));
  glBindVertexArray(emptyVertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
}

void GlRenderer::Capture(Image& image) {
  image.width = target_.width();
  image.height = target_.height();
  image.rgba.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target_.framebuffer());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
}

}  // namespace engine::gl
