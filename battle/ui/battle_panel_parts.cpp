/*
 * Gives the battle panels their shared drawing helpers on top of the picture database, the mouse
 * state and the local player. Picture turns a name into an index and answers -1 when it can't; the
 * size and drawing helpers take that -1 and answer 0 or draw nothing, so a caller can chain them
 * without testing for a missing picture. TruncBarWidth yields a pixel width that suits DrawCut,
 * and MousePoint feeds MouseIn and the tip of the icon. Nothing here keeps state between calls.
 */
#include "battle/ui/battle_panel_parts.h"

#include <algorithm>
#include <exception>
#include <string>

#include "actors/figure_links.h"
#include "actors/human.h"
#include "battle/field/fight_field.h"
#include "battle/field/mark_icon.h"
#include "battle/fighters/fight_hum.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "graphics/primitives.h"
#include "gui/base/gui_links.h"
#include "gui/boxes/tip_box.h"
#include "platform/debug_log.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "text/chinese.h"

namespace battle_panels {

int32_t Picture(std::string_view name) {
  return PicDB ? PicDB->IndexOfName(std::string(name)) : -1;
}

int32_t PictureWidth(int32_t picture) {
  return picture < 0 || !PicDB ? 0 : PicDB->PicWidth(picture);
}

int32_t PictureHeight(int32_t picture) {
  return picture < 0 || !PicDB ? 0 : PicDB->PicHeight(picture);
}

void Draw(int32_t picture, int32_t x, int32_t y) {
  if (picture >= 0 && PicDB) PicDB->Draw(picture, x, y, true, 0);
}

void DrawCut(int32_t picture, int32_t x, int32_t y, int64_t width) {
  if (picture < 0 || !PicDB) return;
  // The 64-bit width is cut to the picture before it narrows to 32 bits, so an oversized share
  // can't overflow the source rectangle.
  const int64_t w = std::min<int64_t>(width, PicDB->PicWidth(picture));
  if (w <= 0) return;
  PicDB->DrawRect(picture, x, y, Rect(0, 0, int32_t(w), PicDB->PicHeight(picture)), true, 0);
}

// Truncation can leave a small value without any bar: width 50 with 1 of 100 gives 50 / 100 = 0
// pixels. A value above the maximum, say 120 of 100, gives 60 and is cut back to 50.
int64_t TruncBarWidth(int64_t width, int64_t value, int64_t max) {
  if (max <= 0 || value <= 0 || width <= 0) return 0;
  return std::min(width, width * value / max);
}

// Adding max - 1 before the division rounds up, so a value above 0 shows at least 1 per cent: 1 of
// 300 gives (100 + 299) / 300 = 1.
int32_t CeilPercent(int64_t value, int64_t max) {
  if (max <= 0 || value <= 0) return 0;
  const int64_t p = (value * 100 + max - 1) / max;
  return int32_t(std::min<int64_t>(p, 100));
}

void DrawStripDigits(int32_t picture, int32_t rows, int32_t rowStep, int32_t x, int32_t y,
                     int32_t step, const std::string& digits) {
  if (picture < 0 || !PicDB || rows <= 0) return;
  const int32_t w = PicDB->PicWidth(picture);
  const int32_t h = PicDB->PicHeight(picture) / rows;
  for (size_t k = 0; k < digits.size(); ++k) {
    const char c = digits[k];
    // A character that is no digit draws nothing but still takes its step, so "1/5" leaves a gap
    // between its two digits.
    if (c < '0' || c > '9') continue;
    const int32_t top = rowStep * (c - '0');
    PicDB->DrawRect(picture, x + step * int32_t(k), y, Rect(0, top, w, top + h), true, 0);
  }
}

TPoint MousePoint() {
  // Without mouse data the point lies far off the screen, so no rectangle on the screen counts as
  // hovered.
  return MouseInfo ? TPoint{MouseInfo->x, MouseInfo->y} : TPoint{-100000, -100000};
}

bool MouseIn(const TRect& r) {
  const TPoint m = MousePoint();
  return m.X >= r.Left && m.X < r.Right && m.Y >= r.Top && m.Y < r.Bottom;
}

void Tip(int32_t x, int32_t y, std::string_view text) {
  DrawTipBox(x, y, text, 0xFF0000, 0xF98B3D, 0xFFFFFF);
}

void DrawMouseTipBox(int32_t mouseX, int32_t mouseY, std::string_view text) {
  if (text.empty() || !FrameBuffer || ScreenWidth == 0) return;
  // A pixel takes 2 bytes, so the buffer's bytes / 2 / width is the number of whole rows it holds.
  // The smaller of that and the screen height is passed on as the drawing height.
  const int32_t rows =
      int32_t(std::min<int64_t>(ScreenHeight, kFrameBufferBytes / 2 / ScreenWidth));
  // Longer texts would not fit any screen.
  const std::string_view shown = text.substr(0, std::min<size_t>(text.size(), 200));
  const int32_t l = mouseX - 1;
  const int32_t t = mouseY - 23;
  const int32_t w = int32_t(shown.size()) * 8 + 7;
  constexpr int32_t kHeight = 17;
  constexpr TColor kFill = 0xF98B3D;
  constexpr TColor kNavy = 0x800000;
  FillRectARGB16(ScreenWidth, rows, FrameBuffer, ScreenWidth * 2, l, t, w, kHeight,
                 ColorToARGB(200, kFill));
  TRect frame = Rect(l, t, l + w - 1, t + kHeight - 1);
  FrameRect16(ScreenWidth, rows, FrameBuffer, frame, kNavy, 1);
  Tju_Chinese::DrawText(mouseX + 2, t, 2, 0xFFFFFF, 0, 800, 16, shown);
}

bool DrawEffectIcon(uint16_t skill, const TRect& at) {
  try {
    return DrawMarkIcon(skill, at);
  } catch (const std::exception& e) {
    platform::DeveloperLogLine(std::string("panel effect icon: ") + e.what());
    return false;
  }
}

bool DrawDieOverTimeIcon(const TRect& at) {
  const int32_t picture = Picture("Icon_DieOverTime");
  if (picture < 0) return false;
  // Picture answers 0 or more only when there is a database, so PicDB needs no test of its own
  // here.
  PicDB->StretchDraw(picture, at, Rect(0, 0, 32, 32), true, 0);
  if (MouseIn(at)) {
    const TPoint m = MousePoint();
    Tip(m.X + 70, m.Y, "Died 3 times");
  }
  return true;
}

bool DrawNpcFigure(THuman& figure, uint32_t npcId, int32_t tint) {
  // An index of 0 means the table has no such NPC, so this test has to come before RecordOf is
  // read.
  if (!NpcTable || npcId == 0 || NpcTable->IndexOf(npcId) == 0) return false;
  const int32_t picture = NpcTable->RecordOf(npcId).U16(tables::npc_field::SmallFigure);
  if (picture == 0) return false;
  TRoleDrawer& drawer = RoleDrawer();
  std::string_view set = drawer.SelectRoleShowPart(picture, "001");
  if (set.empty()) set = "001";
  drawer.DrawRole(set, picture, figure.FrameSet, figure.FrameCount, figure.FrameIndex, figure, 0,
                  255, 1, 255, tint, 0, 0);
  return true;
}

uint32_t LocalId() {
  return LocalPlayer ? LocalPlayer->CharId : 0;
}

bool InBattle() {
  return LocalPlayer && LocalPlayer->BattleRole != 0 && FightField() != nullptr;
}

uint8_t LocalRole() {
  return LocalPlayer ? LocalPlayer->BattleRole : 0;
}

}  // namespace battle_panels
