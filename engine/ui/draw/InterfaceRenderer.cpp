/*
 * Runs a private ImGui context whose only output is the interface's draw list. Each DrawOverlay
 * call is one complete ImGui frame: sizes and time go in, the canvases are painted through a
 * shared projection, and the OpenGL backend renders the result. The constructor and destructor
 * mirror each other around ready_, which tells whether the backend started and the text measure
 * was installed.
 */
#include "engine/ui/draw/InterfaceRenderer.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTraversal.h"
#include "engine/ui/draw/CanvasProjection.h"
#include "engine/ui/draw/ElementPainter.h"

namespace engine::ui {
namespace {

constexpr uint64_t kSweepFrames = 300;  // textures no sprite holds any more are freed about every 5 s

}  // namespace

InterfaceRenderer::InterfaceRenderer(std::shared_ptr<void> context) : context_(std::move(context)) {
  imgui_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(imgui_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  fonts_.Load();
  ready_ = ImGui_ImplOpenGL3_Init("#version 330 core");
  if (!ready_) {
    Log::Error("The interface cannot be drawn: ImGui's OpenGL renderer did not start");
    return;
  }
  fonts_.InstallMeasure();
}

InterfaceRenderer::~InterfaceRenderer() {
  // Backend shutdown acts on the current ImGui context, so this one is selected first.
  ImGui::SetCurrentContext(imgui_);
  if (ready_) {
    InterfaceFonts::UninstallMeasure();
    ImGui_ImplOpenGL3_Shutdown();
  }
  ImGui::DestroyContext(imgui_);
}

void InterfaceRenderer::DrawOverlay(int width, int height) {
  // Asked for, not added: adding a system now would change the list the engine is walking.
  UiSystem* interface = Engine::Current().GetSystem<UiSystem>();
  if (!ready_ || interface == nullptr || width <= 0 || height <= 0) return;
  ImGui::SetCurrentContext(imgui_);
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
  io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
  // ImGui asserts that time moves forward between frames, so a delta of 0 is passed as 0.0001 s.
  io.DeltaTime = std::max(Time::unscaledDeltaTime(), 1e-4f);
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();

  ImDrawList& list = *ImGui::GetBackgroundDrawList();
  CanvasProjection projection;
  // The painter keeps a reference to the projection, so each successful Begin below redirects it
  // to the next canvas.
  ElementPainter painter(list, fonts_, projection, textures_);
  for (const Canvas* canvas : interface->canvasesInDrawOrder()) {
    if (!projection.Begin(*canvas, width, height)) continue;
    VisitInDrawOrder(*canvas,
                     [&](GameObject& object, const RectPlacement& placement) { painter.Paint(object, placement); });
  }

  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  // Sweeping waits until the draw data, which refers to textures, has been rendered. Only drawn
  // frames count: the first sweep comes on the 300th.
  if (++frames_ % kSweepFrames == 0) textures_.Sweep();
}

bool AttachInterfaceDrawing(Engine& engine, std::shared_ptr<void> context) {
  InterfaceRenderer& renderer = engine.AddSystem<InterfaceRenderer>(std::move(context));
  // On failure the renderer stays among the engine's systems but is never registered as an
  // overlay.
  if (!renderer.ready()) return false;
  engine.GetOrAddSystem<RenderSystem>().AddOverlay(renderer);
  return true;
}

}  // namespace engine::ui
