/*
 * Passes text-drawing calls on to the shared renderer DrawFont after MayDraw has let them through,
 * putting the arguments into the renderer's order and dropping those it does not take. The
 * 16-pixel calls first turn the outline style into a shadow; the other sizes hand on the style's
 * low byte as it is. DrawFont has to exist before text can appear, and until then the calls simply
 * return. InitLanguageMode is separate and sets a flag that the drawing calls do not read.
 */
#include "text/chinese.h"

#include "platform/app_state.h"
#include "text/draw_font.h"

Tju_Chinese* ChineseFont = nullptr;
uint16_t LanguageMode = 1;

namespace {

// The common gate of every call; the renderer must exist too.
bool MayDraw(std::string_view text) {
  // Text sent before DrawFont is created is lost, not queued.
  return !IsAppMinimised() && !text.empty() && DrawFont != nullptr;
}

// 16-pixel text has no outline: it is drawn with a shadow.
uint8_t Style16(int32_t style) {
  // Style 2 becomes 1; other values keep their low byte, so 5 stays 5.
  return style == 2 ? 1 : uint8_t(style);
}

}  // namespace

void Tju_Chinese::DrawText(int32_t X, int32_t Y, int32_t Style, uint32_t Colour, uint32_t Colour2,
                           int32_t WrapWidth, int32_t LineStep, std::string_view Text,
                           platform::Surface*, int32_t, int32_t) {
  if (!MayDraw(Text)) return;
  DrawFont->TextOut16(X, Y, Text, WrapWidth, LineStep, Colour, Colour2, Style16(Style), false);
}

void Tju_Chinese::DrawText12(int32_t X, int32_t Y, int32_t Style, uint32_t Colour, uint32_t Colour2,
                             int32_t, int32_t, std::string_view Text, platform::Surface*, int32_t) {
  if (!MayDraw(Text)) return;
  DrawFont->TextOut12Styled(X, Y, Text, Colour, Colour2, uint8_t(Style));
}

void Tju_Chinese::DrawText24(int32_t X, int32_t Y, int32_t Style, uint32_t Colour, uint32_t Colour2,
                             int32_t WrapWidth, int32_t LineStep, std::string_view Text,
                             platform::Surface*, int32_t) {
  if (!MayDraw(Text)) return;
  DrawFont->TextOut24(X, Y, Text, WrapWidth, LineStep, Colour, Colour2, uint8_t(Style));
}

void Tju_Chinese::DrawTextEx(int32_t X, int32_t Y, int32_t Style, uint32_t Colour, uint32_t Colour2,
                             int32_t MaxWidth, int32_t LineStep, std::string_view Text,
                             int32_t ScrollOffset) {
  if (!MayDraw(Text)) return;
  DrawFont->TextOut16Ex(X, Y, Text, MaxWidth, LineStep, Colour, Colour2, Style16(Style),
                        ScrollOffset, false);
}

void Tju_Chinese::DrawTextDisabled(int32_t, int32_t, int32_t, uint32_t, uint32_t, int32_t, int32_t,
                                   std::string_view, platform::Surface*, int32_t) {}

void InitTextDrawing(platform::Display*) {}

void DoneTextDrawing() {}

void InitLanguageMode() {
  LanguageMode = IsSimplifiedChinese() ? 0 : 1;
}
