/*
 * Draws a whole frame: the cameras in depth order, then the screen passes, the overlays, an
 * optional capture and the copy to the window. For a camera it renders the sun's shadow map, fills
 * view_ in BeginView, sorts visible renderers into lists in Collect, and draws opaque, sky,
 * blended, particles and outlines in that order. view_ is shared by all these steps, and its stamp
 * tells each program when its view uniforms are out of date. Collect relies on the lights
 * BeginView chose, so that order must hold.
 */
#include "engine/render/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/LightChoice.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenPass.h"
#include "engine/render/ShaderProperty.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SunShadowView.h"
#include "engine/render/gl/GlShaderSources.h"

namespace engine::gl {
namespace {

constexpr uint64_t kSweepEveryFrames = 600;
// Normal offset of a shadow look-up, in shadow-map texels: enough to keep lit faces free of acne.
constexpr float kShadowNormalOffsetTexels = 1.5f;
// How far a skinned mesh reaches round its root bone, for the lights that reach it (metres).
constexpr float kSkinnedReach = 1.5f;

// Six planes taken from a view-projection matrix, with their normals pointing inwards. It serves
// both the camera's view and the light's box.
struct Frustum {
  Vector4 planes[6];
  explicit Frustum(const Matrix4& m) {
    // glm stores columns, so the transpose makes t[i] a row. A point is inside when -w <= x, y, z
    // <= w, which gives the fourth row plus or minus each of the others.
    const glm::mat4 t = glm::transpose(m);
    planes[0] = t[3] + t[0];
    planes[1] = t[3] - t[0];
    planes[2] = t[3] + t[1];
    planes[3] = t[3] - t[1];
    planes[4] = t[3] + t[2];
    planes[5] = t[3] - t[2];
    // With unit normals the plane equation gives a distance in world units, which can be compared
    // with a radius.
    for (Vector4& p : planes) p /= glm::length(Vector3(p));
  }
  // A sphere of radius 1 whose centre lies 0.5 outside a plane is kept, and one 1.5 outside is
  // dropped. A sphere near a corner may pass while wholly outside, which costs a draw but loses
  // nothing visible.
  bool SeesSphere(const Vector3& centre, float radius) const {
    for (const Vector4& p : planes) {
      if (glm::dot(Vector3(p), centre) + p.w < -radius) return false;
    }
    return true;
  }
};

// The columns' lengths are the scales along the axes: scales of 1, 3 and 2 give 3, so a bounding
// sphere still covers an unevenly scaled mesh.
float MaxScale(const Matrix4& m) {
  return std::max({glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))});
}

// Stable, and without the heap buffer std::stable_sort takes.
template <class T, class Before>
void InsertionSort(std::vector<T>& items, Before before) {
  // The comparison must be strict: equal items are then not swapped and keep their order. The cost
  // grows with the square of the length, so this suits short lists such as cameras and passes.
  for (size_t i = 1; i < items.size(); ++i) {
    for (size_t j = i; j > 0 && before(items[j], items[j - 1]); --j) std::swap(items[j], items[j - 1]);
  }
}

// The outline is the silhouette drawn again, moved this way by its width, all round.
constexpr float kDiagonal = 0.70710678f;
// Unit vectors, the diagonals included, so the rim is equally wide in all eight directions.
constexpr Vector2 kOutlineDirections[] = {{1.0f, 0.0f},
                                          {-1.0f, 0.0f},
                                          {0.0f, 1.0f},
                                          {0.0f, -1.0f},
                                          {kDiagonal, kDiagonal},
                                          {-kDiagonal, kDiagonal},
                                          {kDiagonal, -kDiagonal},
                                          {-kDiagonal, -kDiagonal}};

}  // namespace

// The GL context must already be current. One uniform buffer, sized for the largest skeleton
// allowed, stays on the binding point that every program's Bones block is attached to.
GlRenderer::GlRenderer(std::shared_ptr<void> context) : context_(std::move(context)) {
  glGenVertexArrays(1, &emptyVertexArray_);
  glGenBuffers(1, &boneBuffer_);
  glBindBuffer(GL_UNIFORM_BUFFER, boneBuffer_);
  glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(SkinnedMeshRenderer::kMaxBones * sizeof(Matrix4)), nullptr,
               GL_STREAM_DRAW);
  glBindBufferBase(GL_UNIFORM_BUFFER, kBoneBlockBinding, boneBuffer_);
  // Reserving ahead keeps ordinary frames from allocating; larger scenes still grow the lists.
  cameras_.reserve(8);
  opaque_.reserve(2048);
  blended_.reserve(512);
  outlined_.reserve(32);
  casters_.reserve(2048);
  passes_.reserve(8);
  skin_.reserve(SkinnedMeshRenderer::kMaxBones);
}

// Members are destroyed after this body, so context_ still holds its reference while these objects
// are deleted.
GlRenderer::~GlRenderer() {
  glDeleteVertexArrays(1, &emptyVertexArray_);
  glDeleteBuffers(1, &boneBuffer_);
}

void GlRenderer::DrawFrame(RenderSystem& render, Image* capture) {
  // The scene may be drawn smaller and stretched to the screen; the interface is always drawn sharp.
  const float scale = std::clamp(render.quality.renderScale, 0.25f, 1.0f);
  // A 1920 × 1080 screen at scale 0.5 gives 960 × 540; a scale of 0.1 is raised to 0.25 and gives
  // 480 × 270. The minimum of 1 keeps a zero-sized window from asking for empty buffers.
  sceneWidth_ = std::max(static_cast<int>(std::lround(static_cast<float>(render.screenWidth()) * scale)), 1);
  sceneHeight_ = std::max(static_cast<int>(std::lround(static_cast<float>(render.screenHeight()) * scale)), 1);
  const bool scaled = sceneWidth_ != render.screenWidth() || sceneHeight_ != render.screenHeight();
  // Lit colours above white keep their headroom for the post effect's tone mapping.
  target_.SetHdr(render.quality.postEffects);
  target_.Bind(sceneWidth_, sceneHeight_);
  // Scissor and write masks also limit glClear, so they are reset in case an overlay changed them
  // last frame.
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // Sorting a copy leaves the render system's own list alone; cameras of equal depth keep their
  // order from it.
  cameras_.assign(render.cameras().begin(), render.cameras().end());
  InsertionSort(cameras_, [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  for (const Camera* camera : cameras_) DrawCamera(render, *camera);
  DrawScreenPasses(render);

  GlFrameTarget& output = scaled ? screen_ : target_;
  if (scaled) {
    screen_.Bind(render.screenWidth(), render.screenHeight());
    target_.StretchTo(screen_);
  }

  // The interface and anything else drawn over the scene.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  for (RenderOverlay* overlay : render.overlays()) {
    // Bound afresh for each overlay, so one that binds another framebuffer does not redirect the
    // next. The size matches the output's, so nothing is remade.
    output.Bind(render.screenWidth(), render.screenHeight());
    overlay->DrawOverlay(output.width(), output.height());
  }

  // Read after the overlays, so the captured image includes them, and from the output, so it has
  // the screen's size.
  if (capture != nullptr) Capture(output, *capture);
  output.Present();
  if (++frames_ % kSweepEveryFrames == 0) resources_.Sweep();
}

const Light* GlRenderer::ShadowLight(const RenderSystem& render) {
  for (const Light* light : render.lights()) {
    if (light->type == Light::Type::Directional && light->shadows) return light;
  }
  return nullptr;
}

// Clears as the camera asks, then draws its view over what earlier cameras left. Other clear flags
// than the three tested keep both colour and depth.
void GlRenderer::DrawCamera(RenderSystem& render, const Camera& camera) {
  const Light* shadowLight = ShadowLight(render);
  const bool shadowed = ready() && shadowLight != nullptr && DrawShadowMap(render, camera, *shadowLight);
  shadowMap_.Bind(GlMaterialProgram::kShadowTextureUnit);

  // The shadow map has its own buffers, so the frame's are bound again before anything is cleared
  // or drawn.
  target_.Bind(sceneWidth_, sceneHeight_);
  const bool sky = camera.clearFlags == Camera::ClearFlags::Sky;
  if (camera.clearFlags == Camera::ClearFlags::SolidColor || sky) {
    const Color c = sky ? render.environment.skyHorizon : camera.backgroundColor;
    glClearColor(c.r, c.g, c.b, 1.0f);
    // glClear leaves depth untouched while depth writes are off.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (camera.clearFlags == Camera::ClearFlags::DepthOnly) {
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  if (!ready()) return;

  const Matrix4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
  BeginView(render, camera, viewProjection);
  Collect(render, camera, viewProjection);
  // Without a map drawn for this camera view_ still holds an older camera's shadow matrix, so the
  // shadow is switched off. This must come before the first Use, which uploads the index and then
  // skips this stamp.
  if (!shadowed) view_.shadowLight = -1;

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);

  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  DrawItems(render, opaque_);
  if (sky) {
    // The shadow-casting sun is preferred; failing that, the first directional light is used even
    // if it casts no shadow. With neither, sun stays null.
    const Light* sun = shadowLight;
    for (size_t i = 0; sun == nullptr && i < render.lights().size(); ++i) {
      if (render.lights()[i]->type == Light::Type::Directional) sun = render.lights()[i];
    }
    sky_.Draw(render.environment, sun, viewProjection);
  }
  if (render.quality.contactShadows) contactShadows_.Draw(render, viewProjection);

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Blended surfaces still test against opaque depth but do not write their own, so they cannot
  // hide the blended things and particles drawn after them.
  glDepthMask(GL_FALSE);
  DrawItems(render, blended_);

  particles_.Draw(render, camera, viewProjection);
  glDisable(GL_BLEND);
  DrawOutlines();
  // Depth writes were turned off for the blended part and are restored here for whatever draws
  // next.
  glDepthMask(GL_TRUE);
}

// Fills the values shared by this camera's draws. The shadow matrix, taps and parameters are left
// alone, because DrawShadowMap has already written them.
void GlRenderer::BeginView(const RenderSystem& render, const Camera& camera, const Matrix4& viewProjection) {
  const size_t count = ChooseLights(render.lights(), camera.transform().position(), chosenLights_);
  view_.shadowLight = -1;
  for (size_t i = 0; i < count; ++i) {
    const Light& light = *chosenLights_[i];
    // The index counts within the chosen lights, not the scene's list, because that is the order
    // the shader receives.
    if (light.type == Light::Type::Directional && light.shadows && view_.shadowLight < 0) {
      view_.shadowLight = static_cast<int>(i);
    }
    // A directional light shines along its forward; the shader wants the way back towards it.
    lightPositions_[i] = light.type == Light::Type::Directional ? Vector4(-light.transform().forward(), 0.0f)
                                                                : Vector4(light.transform().position(), 1.0f);
    const Color c = light.color;
    // The w component carries the range, which LightsReaching reads back; in the positions w is 0
    // for a direction and 1 for a point.
    lightColors_[i] = Vector4(c.r * light.intensity, c.g * light.intensity, c.b * light.intensity, light.range);
  }
  view_.viewProjection = viewProjection;
  view_.ambient = render.ambientLight;
  view_.lightCount = static_cast<int>(count);
  // view_ only points at these member arrays, so they must stay unchanged until the camera's draws
  // are done.
  view_.lightPositions = lightPositions_.data();
  view_.lightColors = lightColors_.data();
  view_.width = target_.width();
  view_.height = target_.height();
  view_.time = Time::time();
  view_.cameraPosition = camera.transform().position();
  const Environment& environment = render.environment;
  view_.fog = Vector4(environment.fogColor.r, environment.fogColor.g, environment.fogColor.b,
                      std::max(environment.fogDensity, 0.0f));
  // Must follow any change of view, or programs that hold the old stamp keep the old uniforms.
  ++view_.stamp;
}

// Draws the casters from the sun's side and leaves the look-up values in view_. It returns false
// before touching either when shadows are turned off by quality or the program is unavailable.
bool GlRenderer::DrawShadowMap(const RenderSystem& render, const Camera& camera, const Light& sun) {
  const RenderQuality& quality = render.quality;
  GlMaterialProgram* program = programs_.Engine(ShaderPrograms::kShadowCaster);
  if (quality.shadowMapSize <= 0 || quality.shadowDistance <= 0.0f || program == nullptr) return false;

  SunShadowRequest request;
  request.eye = camera.transform().position();
  request.forward = camera.transform().forward();
  request.towardsSun = -sun.transform().forward();
  request.verticalFieldOfView = camera.fieldOfView;
  request.aspect = camera.aspect();
  request.distance = quality.shadowDistance;
  request.mapSize = quality.shadowMapSize;
  const SunShadowView shadow = ComputeSunShadowView(request);

  // Casters: opaque surfaces the camera would draw, inside the light's box (skinned ones always).
  casters_.clear();
  const Frustum box(shadow.viewProjection);
  const int surfaceId = PropertyToID(ShaderPrograms::kSurface);
  for (const Renderer* renderer : render.renderers()) {
    const Material* material = renderer->sharedMaterial().get();
    if (material == nullptr || !renderer->castShadows || material->isBlended() ||
        !camera.DrawsLayer(renderer->gameObject().layer())) {
      continue;
    }
    // Game programs may cut or move their surface; only the standard one is known to be solid.
    if (material->shaderId() >= 0 && material->shaderId() != surfaceId) continue;
    DrawItem item{renderer, nullptr, material, renderer->transform().localToWorldMatrix(), 0, 0.0f, 0, 0};
    if (renderer->kind() == Renderer::Kind::Mesh) {
      const MeshPtr& mesh = static_cast<const MeshRenderer*>(renderer)->sharedMesh();
      if (mesh == nullptr) continue;
      const Vector3 centre = Vector3(item.model * Vector4(mesh->bounds().center, 1.0f));
      // The test uses the light's box, not the camera's view: something off screen can still throw
      // a shadow into it.
      if (!box.SeesSphere(centre, glm::length(mesh->bounds().extents) * MaxScale(item.model))) continue;
      item.mesh = resources_.Mesh(mesh);
    } else {
      item.mesh = resources_.Mesh(static_cast<const SkinnedMeshRenderer*>(renderer)->sharedMesh());
    }
    if (item.mesh != nullptr) casters_.push_back(item);
  }

  shadowMap_.BeginDraw(quality.shadowMapSize);
  // A fresh view has no lights and no shadow of its own. Its stamp comes from the same counter as
  // view_, so the two cannot share a number.
  GlViewState lightView;
  lightView.viewProjection = shadow.viewProjection;
  lightView.stamp = ++view_.stamp;
  program->Use(lightView);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  // Both faces: open planes (roofs, awnings) cast as well as closed blocks.
  glDisable(GL_CULL_FACE);
  // Pushes the stored depths away from the light, more so on slopes, so a lit surface does not
  // shadow itself through rounding.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.0f, 4.0f);
  for (const DrawItem& item : casters_) {
    Pose(item, *program);
    DrawMesh(item);
  }
  glBindVertexArray(0);
  glDisable(GL_POLYGON_OFFSET_FILL);

  view_.shadowMatrix = shadow.toMap;
  view_.shadowTaps = quality.shadowFilterTaps;
  // A 2048 map gives a texel of 1 / 2048; at 0.04 metres per texel the normal offset is 0.04 * 1.5
  // = 0.06 metres.
  view_.shadowParams = Vector4(1.0f / static_cast<float>(shadowMap_.size()),
                               shadow.metresPerTexel * kShadowNormalOffsetTexels, quality.shadowDistance, 0.0f);
  return true;
}

// Fills the three lists with what this camera may see. An outlined item is also in one of the
// other two, so it is drawn normally and then again for its rim.
void GlRenderer::Collect(const RenderSystem& render, const Camera& camera, const Matrix4& viewProjection) {
  opaque_.clear();
  blended_.clear();
  outlined_.clear();
  const Frustum frustum(viewProjection);
  const Vector3 eye = camera.transform().position();
  for (const Renderer* renderer : render.renderers()) {
    const Material* material = renderer->sharedMaterial().get();
    if (material == nullptr || !camera.DrawsLayer(renderer->gameObject().layer())) continue;
    // The sum grows by one with each item kept, so no two items in a list share an order.
    const auto order = static_cast<uint32_t>(opaque_.size() + blended_.size());
    DrawItem item{renderer, nullptr, material, renderer->transform().localToWorldMatrix(), material->renderQueue(),
                  0.0f,     order,   0};
    Vector3 centre;
    float radius = kSkinnedReach;
    if (renderer->kind() == Renderer::Kind::Mesh) {
      const MeshPtr& mesh = static_cast<const MeshRenderer*>(renderer)->sharedMesh();
      if (mesh == nullptr) continue;
      centre = Vector3(item.model * Vector4(mesh->bounds().center, 1.0f));
      radius = glm::length(mesh->bounds().extents) * MaxScale(item.model);
      if (!frustum.SeesSphere(centre, radius)) continue;
      item.mesh = resources_.Mesh(mesh);
    } else {
      // Bones may carry a skinned mesh anywhere, so it is never culled by its own bounds.
      const auto* skinned = static_cast<const SkinnedMeshRenderer*>(renderer);
      const Transform* root = skinned->rootBone();
      // Serves the light test and the distance for sorting; a skinned mesh without a root bone
      // uses the renderer's own place.
      centre = root ? root->position() : renderer->transform().position();
      item.mesh = resources_.Mesh(skinned->sharedMesh());
    }
    if (item.mesh == nullptr) continue;
    item.lights = LightsReaching(centre, radius);
    const Vector3 offset = centre - eye;
    // The squared distance sorts the same way and saves a square root.
    item.distance = glm::dot(offset, offset);
    (material->isBlended() ? blended_ : opaque_).push_back(item);
    if (renderer->outline().on && renderer->outline().width > 0.0f) outlined_.push_back(item);
  }
  // The arrival order breaks ties, so equal items draw the same way every frame.
  std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.distance != b.distance) return a.distance < b.distance;  // front to back: hidden fragments fail early
    return a.order < b.order;
  });
  // Within a queue the farthest comes first, because blending mixes with what is already there:
  // squared distance 25 is drawn before 4.
  std::sort(blended_.begin(), blended_.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.distance != b.distance) return a.distance > b.distance;
    return a.order < b.order;
  });
}

// Builds the mask that SetLights takes, bit i standing for light i of the view.
uint32_t GlRenderer::LightsReaching(const Vector3& centre, float radius) const {
  uint32_t mask = 0;
  for (int i = 0; i < view_.lightCount; ++i) {
    const Vector4& light = lightPositions_[static_cast<size_t>(i)];
    const float reach = radius + lightColors_[static_cast<size_t>(i)].w;
    const Vector3 offset = Vector3(light) - centre;
    // A directional light has w of 0 and reaches everything. For a point light, radius 1 and range
    // 5 reach 6, so a centre 5.5 away counts: 30.25 < 36.
    if (light.w == 0.0f || glm::dot(offset, offset) < reach * reach) mask |= 1u << i;
  }
  return mask;
}

// Program and material are set only when they change between neighbours in the list, while lights
// and pose go out with every item.
void GlRenderer::DrawItems(const RenderSystem& render, const std::vector<DrawItem>& items) {
  const Material* current = nullptr;
  GlMaterialProgram* program = nullptr;
  for (const DrawItem& item : items) {
    if (item.material != current) {
      GlMaterialProgram* wanted = programs_.ForMesh(*item.material);
      // Use comes before SetMaterial and SetLights, as both write to the current program and
      // SetLights compares with the mask that Use may reset.
      if (wanted != program) {
        program = wanted;
        program->Use(view_);
      }
      program->SetMaterial(*item.material, resources_, render.globals());
      current = item.material;
    }
    program->SetLights(item.lights, view_);
    Pose(item, *program);
    DrawMesh(item);
  }
  glBindVertexArray(0);
}

// Prepares the transform of the next draw. Skinned meshes share one bone buffer that is
// overwritten here, so an item must be drawn before the next one is posed.
void GlRenderer::Pose(const DrawItem& item, GlMaterialProgram& program) {
  if (item.renderer->kind() == Renderer::Kind::SkinnedMesh && item.mesh->skinnable) {
    const auto* renderer = static_cast<const SkinnedMeshRenderer*>(item.renderer);
    // The larger of the two counts, so every slot the weights name has a matrix: 20 bones and a
    // mesh naming 24 slots upload 24, the last four holding the model matrix.
    const size_t slots = std::max(renderer->boneCount(), static_cast<size_t>(item.mesh->boneSlots));
    if (slots > SkinnedMeshRenderer::kMaxBones) {
      // Remembered by renderer, so the message is logged once and not every frame.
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
      program.SetSkinned();
      return;
    }
  }
  // Reached by plain meshes, and by skinned ones without bones, without weights or with too many
  // bones. It also clears the skinned flag a previous item may have set.
  program.SetRigid(item.model);
}

void GlRenderer::DrawMesh(const DrawItem& item) {
  glBindVertexArray(item.mesh->vertexArray);
  glDrawElements(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
}

// Works in two rounds over the stencil: mark all silhouettes, then draw shifted copies where no
// mark is. With the depth test off, an outline also shows through whatever stands in front of its
// object.
void GlRenderer::DrawOutlines() {
  GlMaterialProgram* program = outlined_.empty() ? nullptr : programs_.Engine(ShaderPrograms::kOutline);
  if (program == nullptr) return;
  program->Use(view_);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_STENCIL_TEST);
  // The stencil mask limits glClear as well, so it is opened before clearing.
  glStencilMask(0xFF);
  glClear(GL_STENCIL_BUFFER_BIT);

  // Every outlined silhouette into the stencil first, so no rim covers an outlined object.
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glStencilFunc(GL_ALWAYS, 1, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  program->SetClipOffset({0.0f, 0.0f});
  for (const DrawItem& item : outlined_) {
    Pose(item, *program);
    DrawMesh(item);
  }

  // Then each silhouette moved all round by its width, drawn only outside them.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
  // Rims leave the stencil unmarked, so where two of them cross, the later one covers the earlier.
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  // The visible range from -1 to 1 is 2 wide, so a pixel is 2 / width: at 1920 pixels a width of 3
  // moves the copy by 0.003125.
  const Vector2 pixel(2.0f / static_cast<float>(view_.width), 2.0f / static_cast<float>(view_.height));
  for (const DrawItem& item : outlined_) {
    const Renderer::Outline& outline = item.renderer->outline();
    program->SetFlatColor(outline.color);
    // One pose serves all eight copies, since only the clip offset changes between them.
    Pose(item, *program);
    for (const Vector2& direction : kOutlineDirections) {
      program->SetClipOffset(direction * pixel * outline.width);
      DrawMesh(item);
    }
  }
  program->SetClipOffset({0.0f, 0.0f});
  glBindVertexArray(0);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
}

// Runs the passes in ascending order over the finished cameras' image; equal orders keep the
// render system's order.
void GlRenderer::DrawScreenPasses(const RenderSystem& render) {
  passes_.assign(render.screenPasses().begin(), render.screenPasses().end());
  if (passes_.empty()) return;
  InsertionSort(passes_, [](const ScreenPass* a, const ScreenPass* b) { return a->order < b->order; });
  // The stamp survives the reset because programs remember it: counting again from zero could
  // repeat a number they already hold.
  const uint64_t stamp = view_.stamp;
  view_ = GlViewState{};
  view_.stamp = stamp;
  view_.width = target_.width();
  view_.height = target_.height();
  view_.time = Time::time();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  for (ScreenPass* pass : passes_) {
    if (pass->postProcessing && !render.quality.postEffects) continue;
    DrawScreenPass(render, *pass);
  }
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

// Draws one pass over its region, or nothing when it has no material, an empty region or no usable
// screen program.
void GlRenderer::DrawScreenPass(const RenderSystem& render, ScreenPass& pass) {
  if (pass.material == nullptr) return;
  pass.PrepareToDraw();
  // The region in whole pixels, clipped to the frame.
  const auto width = static_cast<float>(target_.width()), height = static_cast<float>(target_.height());
  const ScreenPass::Region& r = pass.region;
  // Rounded outwards so that partly covered pixels are included: on a frame 1001 wide, x 0.25 and
  // width 0.5 run from 250.25 to 750.75, giving pixels 250 up to 751.
  const GLint left = std::max(static_cast<GLint>(std::floor(r.x * width)), 0);
  const GLint bottom = std::max(static_cast<GLint>(std::floor(r.y * height)), 0);
  const GLint right = std::min(static_cast<GLint>(std::ceil((r.x + r.width) * width)), target_.width());
  const GLint top = std::min(static_cast<GLint>(std::ceil((r.y + r.height) * height)), target_.height());
  if (right <= left || top <= bottom) return;
  GlMaterialProgram* program = programs_.ForScreen(*pass.material);
  if (program == nullptr) return;
  // Drawing to a texture while sampling it is undefined in GL, so the pass reads a copy. It is
  // taken anew for each such pass, so it holds the results of earlier ones.
  if (program->readsScene()) {
    const GLuint scene = target_.CopyToTexture();
    glActiveTexture(GL_TEXTURE0 + GlMaterialProgram::kSceneTextureUnit);
    glBindTexture(GL_TEXTURE_2D, scene);
    glActiveTexture(GL_TEXTURE0);
  }
  switch (pass.blend) {
    case ScreenPass::Blend::Replace:
      glDisable(GL_BLEND);
      break;
    case ScreenPass::Blend::Alpha:
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case ScreenPass::Blend::Additive:
      glEnable(GL_BLEND);
      glBlendFunc(GL_ONE, GL_ONE);
      break;
  }
  // Use compares only stamps, so a new one is needed for the program to take the values of this
  // pass.
  ++view_.stamp;
  program->Use(view_);
  program->SetMaterial(*pass.material, resources_, render.globals());
  glEnable(GL_SCISSOR_TEST);
  // The scissor box limits the drawing to the region, whatever area the triangle covers.
  glScissor(left, bottom, right - left, top - bottom);
  // The core profile needs some vertex array bound to draw. This one has no attributes, so the
  // vertex shader must work out the three positions by itself.
  glBindVertexArray(emptyVertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
}

// Fills the image with four bytes a pixel, and glReadPixels gives the bottom row first.
void GlRenderer::Capture(const GlFrameTarget& frame, Image& image) {
  image.width = frame.width();
  image.height = frame.height();
  image.rgba.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frame.framebuffer());
  // An alignment of 1 packs the rows without padding, which is what the buffer's size assumes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
}

}  // namespace engine::gl
