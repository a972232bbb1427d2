#include "text/font_hooks.h"

#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/message_box.h"
#include "text/draw_font.h"

namespace {
uint32_t g_lastCacheFree = 0;
}

void CreateDrawFont() {
  FreeDrawFont();
  DrawFont = new TDrawFont(ExeDir + "Font");
  DrawFont->SetTarget(800, 600, FrameBuffer);
  // Without any font no window shows a word, its own boxes included: say so
  // in the system's box, which draws its own text.
  if (!DrawFont->HasAnyFont())
    platform::ShowMessage(
        "No font could be read from the Font folder of the installation: "
        "no text can be shown.");
}

void FreeDrawFont() {
  delete DrawFont;
  DrawFont = nullptr;
}

void SetTextTarget(int32_t Width, int32_t Height) {
  if (DrawFont) DrawFont->SetTarget(Width, Height, FrameBuffer);
}

void FreeGlyphCachesWhenDue(bool InGameWorld) {
  if (!InGameWorld) return;
  const uint32_t now = GetTickCount();
  // Unsigned difference: a wrapped tick count still measures the interval.
  if (now - g_lastCacheFree > 60'000) {
    TDrawFont::FreeGlyphCaches();
    g_lastCacheFree = now;
  }
}
