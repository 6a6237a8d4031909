/*
 * Loads two font faces into the current ImGui context's atlas and measures text widths with them.
 * Load fills both face pointers; InstallMeasure then publishes the object through a file-wide
 * pointer, because MeasureWithFonts receives no object of its own. That object must stay in place
 * until UninstallMeasure clears the pointer.
 */
#include "engine/ui/draw/InterfaceFonts.h"

#include <cfloat>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

constexpr const char* kRegularFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Glyphs are rasterised at this size and scaled to each text's size when drawn.
constexpr float kAtlasPixels = 48.0f;

const InterfaceFonts* gMeasuring = nullptr;

ImFont* LoadFace(const char* file) {
  std::error_code error;
  // Checked first because ImGui asserts on a font file it cannot open; the error_code overload
  // reports a failed lookup without throwing.
  if (!std::filesystem::is_regular_file(file, error)) return nullptr;
  ImFontConfig config;
  config.OversampleH = 2;
  config.OversampleV = 1;
  return ImGui::GetIO().Fonts->AddFontFromFileTTF(file, kAtlasPixels, &config);
}

float MeasureWithFonts(std::string_view text, int fontSize, bool bold) {
  const ImFont* face = gMeasuring != nullptr ? gMeasuring->Face(bold) : nullptr;
  if (face == nullptr || text.empty()) return 0.0f;
  // No width limit and no wrapping, so the result is the widest line; at fontSize 24 the 48-pixel
  // advances are halved.
  return face->CalcTextSizeA(static_cast<float>(fontSize), FLT_MAX, 0.0f, text.data(), text.data() + text.size()).x;
}

}  // namespace

void InterfaceFonts::Load() {
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  regular = LoadFace(kRegularFile);
  bold = LoadFace(kBoldFile);
  if (regular == nullptr || bold == nullptr) {
    ImFontConfig config;
    config.SizePixels = kAtlasPixels;
    ImFont* fallback = atlas.AddFontDefault(&config);
    Log::Warning("Interface font {} is missing; texts are drawn with the built-in font",
                 regular == nullptr ? kRegularFile : kBoldFile);
    if (regular == nullptr) regular = fallback;
    // Regular is settled first since bold falls back to it.
    if (bold == nullptr) bold = regular;
  }
  atlas.Build();
}

void InterfaceFonts::InstallMeasure() {
  gMeasuring = this;
  Text::SetMeasureFunction(&MeasureWithFonts);
}

void InterfaceFonts::UninstallMeasure() {
  gMeasuring = nullptr;
  Text::SetMeasureFunction(nullptr);
}

}  // namespace engine::ui
