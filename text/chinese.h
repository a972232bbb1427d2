#pragma once
#include <cstdint>
#include <string_view>

// The text-drawing front every window and panel calls. Each call draws
// nothing while the application is minimised or the text is empty, and
// otherwise hands the text to the renderer DrawFont (text/draw_font.h).

namespace platform {
class Surface;
class Display;
}  // namespace platform

class Tju_Chinese {
 public:
  // A wrap width no line reaches: the text stays on one line (a width under
  // one character would put every character on a line of its own).
  static constexpr int32_t kOneLine = 1 << 20;
  // Style: the low byte counts (0 plain, 1 shadow, 2 outline, 3 plain,
  // 4 underline, 5 background). Surface, Option1 and Option2 have no effect.
  // 16-pixel text with wrapping; an outline is drawn as a shadow.
  static void DrawText(int32_t X, int32_t Y, int32_t Style, uint32_t Colour, uint32_t Colour2,
                       int32_t WrapWidth, int32_t LineStep, std::string_view Text,
                       platform::Surface* Surface = nullptr, int32_t Option1 = 1,
                       int32_t Option2 = 0);
  // One line of 12-pixel text; WrapWidth and LineStep have no effect.
  static void DrawText12(int32_t X, int32_t Y, int32_t Style, uint32_t Colour, uint32_t Colour2,
                         int32_t WrapWidth, int32_t LineStep, std::string_view Text,
                         platform::Surface* Surface = nullptr, int32_t Option1 = 1);
  // Anti-aliased 24-pixel text with wrapping.
  static void DrawText24(int32_t X, int32_t Y, int32_t Style, uint32_t Colour, uint32_t Colour2,
                         int32_t WrapWidth, int32_t LineStep, std::string_view Text,
                         platform::Surface* Surface = nullptr, int32_t Option1 = 1);
  // One line of 16-pixel text scrolled left by ScrollOffset inside MaxWidth.
  static void DrawTextEx(int32_t X, int32_t Y, int32_t Style, uint32_t Colour, uint32_t Colour2,
                         int32_t MaxWidth, int32_t LineStep, std::string_view Text,
                         int32_t ScrollOffset);
  // Draws nothing.
  static void DrawTextDisabled(int32_t X, int32_t Y, int32_t Style, uint32_t Colour,
                               uint32_t Colour2, int32_t WrapWidth, int32_t LineStep,
                               std::string_view Text, platform::Surface* Surface = nullptr,
                               int32_t Option1 = 1);
};

// Never given an instance: the operations are static, reach them as
// Tju_Chinese::DrawText.
extern Tju_Chinese* ChineseFont;

// Start-up and restore hooks of text drawing; they have nothing to do.
void InitTextDrawing(platform::Display* Display);
void DoneTextDrawing();

// 1 Traditional Chinese (Big5), 0 Simplified. Nothing that draws reads it.
extern uint16_t LanguageMode;
// Sets LanguageMode from the locale: 0 on Simplified Chinese systems, else 1.
void InitLanguageMode();
