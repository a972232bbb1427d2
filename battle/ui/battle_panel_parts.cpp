#include "battle/ui/battle_panel_parts.h"

#include <algorithm>
#include <exception>
#include <string>

#include "actors/figure_links.h"
#include "actors/human.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "gui/boxes/tip_box.h"
#include "platform/debug_log.h"
#include "player/player.h"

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
  const int64_t w = std::min<int64_t>(width, PicDB->PicWidth(picture));
  if (w <= 0) return;
  PicDB->DrawRect(picture, x, y, Rect(0, 0, int32_t(w), PicDB->PicHeight(picture)), true, 0);
}

int64_t TruncBarWidth(int64_t width, int64_t value, int64_t max) {
  if (max <= 0 || value <= 0 || width <= 0) return 0;
  return std::min(width, width * value / max);
}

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
    if (c < '0' || c > '9') continue;
    const int32_t top = rowStep * (c - '0');
    PicDB->DrawRect(picture, x + step * int32_t(k), y, Rect(0, top, w, top + h), true, 0);
  }
}

TPoint MousePoint() {
  return MouseInfo ? TPoint{MouseInfo->x, MouseInfo->y} : TPoint{-100000, -100000};
}

bool MouseIn(const TRect& r) {
  const TPoint m = MousePoint();
  return m.X >= r.Left && m.X < r.Right && m.Y >= r.Top && m.Y < r.Bottom;
}

void Tip(int32_t x, int32_t y, std::string_view text) {
  DrawTipBox(x, y, text, 0xFF0000, 0xF98B3D, 0xFFFFFF);
}

bool DrawEffectIcon(uint16_t skill, const TRect& at) {
  try {
    return TFightHum::DrawMarkIcon(skill, at);
  } catch (const std::exception& e) {
    platform::DeveloperLogLine(std::string("panel effect icon: ") + e.what());
    return false;
  }
}

bool DrawDieOverTimeIcon(const TRect& at) {
  const int32_t picture = Picture("Icon_DieOverTime");
  if (picture < 0) return false;
  PicDB->StretchDraw(picture, at, Rect(0, 0, 32, 32), true, 0);
  if (MouseIn(at)) {
    const TPoint m = MousePoint();
    Tip(m.X + 70, m.Y, "Died 3 times");
  }
  return true;
}

bool DrawNpcFigure(THuman& figure, uint32_t npcId, int32_t tint) {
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
