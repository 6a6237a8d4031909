#pragma once
// How a surface is drawn: the shader program it names, main colour and texture, named floats, colours
// and vectors, keywords and the render queue. Materials are assets held by std::shared_ptr; a
// renderer's `material()` gives it its own copy (see Renderer.h).
//
// Queues: below 3000 draws opaque, in queue order; from 3000 up draws blended, back to front.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Texture.h"

namespace engine {

class Material {
 public:
  static constexpr int kGeometryQueue = 2000;
  static constexpr int kTransparentQueue = 3000;

  explicit Material(std::string name = "Material");

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // The registered shader program it draws with (ShaderProgram.h); empty: the engine's surface program.
  void SetShader(std::string_view programName);
  std::string_view shader() const;
  // The property id of the program's name, -1 for the surface program.
  int shaderId() const { return shaderId_; }

  // The main colour, "_Color".
  Color color() const { return GetColor(colorId_); }
  void SetColor(const Color& color) { SetColor(colorId_, color); }

  // Values by name or by id (engine::PropertyToID). Reading a value never set gives 0 (or clear).
  void SetFloat(std::string_view name, float value);
  void SetFloat(int id, float value);
  float GetFloat(std::string_view name) const;
  float GetFloat(int id) const;
  void SetColor(std::string_view name, const Color& color);
  void SetColor(int id, const Color& color);
  Color GetColor(std::string_view name) const;
  Color GetColor(int id) const;
  void SetVector(std::string_view name, const Vector4& value);
  void SetVector(int id, const Vector4& value);
  Vector4 GetVector(std::string_view name) const;
  Vector4 GetVector(int id) const;
  bool HasProperty(std::string_view name) const;
  bool HasProperty(int id) const { return Find(id) != nullptr; }

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  bool IsKeywordEnabled(int id) const;

  // "_MainTex": the picture and its placement, uv' = uv × scale + offset.
  const TexturePtr& mainTexture() const { return mainTexture_; }
  void SetMainTexture(TexturePtr texture) { mainTexture_ = std::move(texture); }
  const Vector2& mainTextureOffset() const { return mainTextureOffset_; }
  void SetMainTextureOffset(const Vector2& offset) { mainTextureOffset_ = offset; }
  const Vector2& mainTextureScale() const { return mainTextureScale_; }
  void SetMainTextureScale(const Vector2& scale) { mainTextureScale_ = scale; }

  int renderQueue() const { return renderQueue_; }
  void SetRenderQueue(int queue) { renderQueue_ = queue; }
  bool isBlended() const { return renderQueue_ >= kTransparentQueue; }

 private:
  struct Value {
    int id;
    Vector4 value;
  };
  const Value* Find(int id) const;

  std::string name_;
  int shaderId_ = -1;
  int colorId_;
  std::vector<Value> values_;
  std::vector<int> keywords_;
  TexturePtr mainTexture_;
  Vector2 mainTextureOffset_{0.0f};
  Vector2 mainTextureScale_{1.0f};
  int renderQueue_ = kGeometryQueue;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
