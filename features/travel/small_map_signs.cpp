// What the map frames draw over the small-map picture: the main view's
// outline, the player's marker, the NPC and door signs with the names of the
// scenes the doors lead to, and a city's exit signs.
#include <algorithm>
#include <array>
#include <exception>
#include <string>

#include "actors/figure_links.h"
#include "actors/human.h"
#include "actors/map_npc.h"
#include "actors/scratch_humans.h"
#include "data/scene_table.h"
#include "features/events/door_lights.h"
#include "features/events/event_manage.h"
#include "features/travel/small_map.h"
#include "graphics/pic_db.h"
#include "graphics/primitives.h"
#include "platform/bytes.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"
#include "world/map.h"

namespace small_map_signs {

constexpr uint8_t kExitSign = 5;
// Doors count as in view a little beyond the window's edges.
constexpr int64_t kDoorSlack = 5;
// Names are placed as if every byte were this wide.
constexpr int64_t kNameByteWidth = 6;
constexpr uint32_t kOutlineColour = 0xFF0000;  // blue-green-red: blue
constexpr uint32_t kNameColour = 0xFFFFFF;
constexpr uint32_t kNameOutline = 0;
constexpr int32_t kOutlinedStyle = 2;
constexpr int32_t kMarkerWidth = 9;
constexpr int32_t kMarkerHeight = 10;
constexpr uint8_t kMarkerFacing = 4;
// A picture narrower or lower than this is padded (its signs shift with it).
constexpr int32_t kPaddedWidth = 150;
constexpr int32_t kPaddedHeight = 90;
// The whole battle picture is in view below this size.
constexpr int32_t kSmallBattlePicture = 200;
// Two maps whose small pictures lay their door names out by hand.
constexpr int32_t kShiftedNamesMap = 12801;
constexpr int32_t kSecondDoorOnlyMap = 12095;

struct SignPicture {
  int32_t Index = -1;
  int32_t W = 0;
  int32_t H = 0;
};

// The sign pictures of one DrawSigns call, looked up once each.
class SignPictures {
 public:
  const SignPicture& Of(uint8_t number) {
    if (!looked_[number]) {
      looked_[number] = true;
      SignPicture& p = pictures_[number];
      if (PicDB) p.Index = PicDB->IndexOrLoad("Icon_Sign_" + std::to_string(number));
      if (p.Index >= 0) {
        p.W = PicDB->PicWidth(p.Index);
        p.H = PicDB->PicHeight(p.Index);
      }
    }
    return pictures_[number];
  }

 private:
  std::array<SignPicture, 256> pictures_{};
  std::array<bool, 256> looked_{};
};

// Where the signs land: the view in small-map pixels and the screen offset
// of the frame's picture window.
struct SignView {
  int64_t ScrollX = 0;
  int64_t ScrollY = 0;
  int64_t ViewW = 0;
  int64_t ViewH = 0;
  int64_t Left = 0;
  int64_t Top = 0;
  int64_t Ax = 0;  // the padding a map smaller than the frame got
  int64_t Ay = 0;

  bool Inside(int64_t x, int64_t y, const SignPicture& p) const {
    return ScrollX < x && x < ScrollX + ViewW - p.W && ScrollY < y && y < ScrollY + ViewH - p.H;
  }
  bool InsideWithSlack(int64_t x, int64_t y, const SignPicture& p) const {
    return ScrollX < x + kDoorSlack && x - kDoorSlack < ScrollX + ViewW - p.W &&
           ScrollY < y + kDoorSlack && y - kDoorSlack < ScrollY + ViewH - p.H;
  }
  int32_t ScreenX(int64_t x) const { return platform::Clamp32(x - ScrollX + Left + Ax); }
  int32_t ScreenY(int64_t y) const { return platform::Clamp32(y - ScrollY + Top + Ay); }
};

void DrawSignAt(const SignPicture& p, int32_t x, int32_t y) {
  if (PicDB && p.Index >= 0) PicDB->Draw(p.Index, x, y, true, 0);
}

// Slot 1..count of the event manager's map NPCs; null for an empty slot.
const TMapNpc* SignNpc(int32_t i) {
  return i >= 1 && size_t(i) <= kMaxMapNpcs ? MapNpcs[size_t(i)].get() : nullptr;
}

bool HiddenNpc(const TMapNpc& npc) {
  return npc.ShowState == 2 || npc.ShowState == 4;
}

// The door light standing for door d; null when there is none.
const TWk_DoorLight* DoorLightOf(int32_t d) {
  if (!DoorLights || d < 1 || d > DoorLights->Count || d > TWk_Door::kMaxLights) return nullptr;
  return DoorLights->Lights[size_t(d)].get();
}

}  // namespace small_map_signs

void TFq_SmallMap::DrawViewRect() {
  using namespace small_map_signs;
  try {
    if (!Frame) return;
    const TSmallMapFrameInfo& f = *Frame;
    const int32_t dx = f.Left + 3 - ScrollX + CentringOffsetX;
    const int32_t dy = f.Top + 3 - ScrollY + CentringOffsetY;
    TRect outline{ViewRect.Left + dx, ViewRect.Top + dy, ViewRect.Right + dx, ViewRect.Bottom + dy};
    const TRect clip{f.Left + 3, f.Top + 3, f.Left + 3 + f.ViewWidth, f.Top + 3 + f.ViewHeight};
    if (f.BattleMapOff == 0 && BattleWidth < kSmallBattlePicture &&
        BattleHeight < kSmallBattlePicture)
      outline = clip;
    const TSmallMapFrameSet& frames = SmallMapFrames();
    TRect shown{};
    if (IntersectRect(shown, outline, clip) &&
        (SmallMapFrameShown(frames.Fight) || SmallMapFrameShown(frames.City)))
      FrameRect16(ScreenWidth, ScreenHeight, FrameBuffer, shown, kOutlineColour, 1);
    if (SmallMapFrameShown(frames.Main) && LocalPlayer && ZoomDivisor > 0)
      DrawPlayerMarker(LocalPlayer->X / ZoomDivisor, LocalPlayer->Y / ZoomDivisor);
  } catch (const std::exception&) {
    // Decoration only: a failure here must not end the frame.
  }
}

void TFq_SmallMap::DrawPlayerMarker(int32_t X, int32_t Y) {
  using namespace small_map_signs;
  if (!Frame || !LocalPlayer || !ScratchHuman2) return;
  const TSmallMapFrameInfo& f = *Frame;
  const int64_t boxX = int64_t(X) - ScrollX - 4 + CentringOffsetX;
  const int64_t boxY = int64_t(Y) - ScrollY - 10 + CentringOffsetY;
  if (boxX < 0 || boxY < 0 || boxX + kMarkerWidth > f.ViewWidth ||
      boxY + kMarkerHeight > f.ViewHeight)
    return;
  const TPlayer& player = *LocalPlayer;
  const char* set = nullptr;
  int32_t firstFigure = 0;
  if (player.BodyType == 3) {
    set = "004f";
    firstFigure = 4601;
  } else if (player.BodyType == 4) {
    set = "005f";
    firstFigure = 5601;
  } else {
    return;
  }
  THuman& figure = *ScratchHuman2;
  figure.BodyType = player.BodyType;
  figure.LookVariant = player.LookVariant;
  figure.PattDigits = player.PattDigits;
  figure.ScreenX = platform::Clamp32(int64_t(f.Left) + 5 + X - ScrollX - 2 + CentringOffsetX);
  figure.ScreenY = platform::Clamp32(int64_t(f.Top) + 5 + Y - ScrollY - 4 + CentringOffsetY);
  figure.FrameCount = 0;
  figure.FrameIndex = 0;
  RoleDrawer().DrawRole(set, firstFigure + int32_t(player.LookVariant), kMarkerFacing,
                        figure.FrameCount, figure.FrameIndex, figure, 0, 0, 1, 255, 0, 0, 0);
}

void TFq_SmallMap::DrawSigns() {
  using namespace small_map_signs;
  if (!Frame || !Frame->Visible || ZoomDivisor <= 0 || !EventManage) return;
  const int64_t z = ZoomDivisor;
  const TSmallMapFrameInfo& f = *Frame;
  SignView v;
  v.ScrollX = ScrollX;
  v.ScrollY = ScrollY;
  v.ViewW = f.ViewWidth;
  v.ViewH = f.ViewHeight;
  v.Left = f.Left;
  v.Top = f.Top;
  v.Ax = FullWidth < kPaddedWidth ? (Width - FullWidth) / 2 : 0;
  v.Ay = FullHeight < kPaddedHeight ? (Height - FullHeight) / 2 : 0;
  SignPictures pictures;
  const TEventTables& tables = EventManage->Tables;

  // NPCs: never left of or above the picture's first pixel.
  const int32_t npcs = std::min<int32_t>(tables.RoleCount(), int32_t(kMaxMapNpcs));
  for (int32_t i = 1; i <= npcs; ++i) {
    const TMapNpc* npc = SignNpc(i);
    if (!npc || HiddenNpc(*npc) || npc->SignNumber == 0) continue;
    const SignPicture& sign = pictures.Of(npc->SignNumber);
    if (sign.Index < 0) continue;
    const int64_t x = std::max<int64_t>(1, npc->PosX / z - sign.W / 2);
    const int64_t y = std::max<int64_t>(1, npc->PosY / z - sign.H / 2);
    if (v.Inside(x, y, sign)) DrawSignAt(sign, v.ScreenX(x), v.ScreenY(y));
  }

  // Doors: their own sign, and the exit sign with the name of the scene
  // they lead to.
  const bool padded = FullWidth < kPaddedWidth && FullHeight < kPaddedHeight;
  // The sizing makes the frame as wide as its view.
  const int64_t frameRight = int64_t(f.Left) + f.ViewWidth;
  const int32_t doors = tables.DoorCount();
  for (int32_t d = 1; d <= doors; ++d) {
    const TDoor& door = tables.Doors[size_t(d)];
    if (door.SignNumber != 0) {
      const SignPicture& sign = pictures.Of(door.SignNumber);
      if (sign.Index < 0) continue;
      const int64_t x = door.X / z - sign.W / 2;
      const int64_t y = door.Y / z - sign.H / 2;
      if (v.InsideWithSlack(x, y, sign)) DrawSignAt(sign, v.ScreenX(x), v.ScreenY(y));
    }
    const uint16_t target = uint16_t(door.DoorWord);
    if (target == 0) continue;
    if (MapNumber == kSecondDoorOnlyMap && padded && d != 2) continue;
    const SignPicture& exit = pictures.Of(kExitSign);
    const int64_t x = door.X / z - exit.W / 2;
    const int64_t y = door.Y / z - exit.H / 2;
    if (!v.InsideWithSlack(x, y, exit)) continue;
    const int32_t sx = v.ScreenX(x);
    const int32_t sy = v.ScreenY(y);
    DrawSignAt(exit, sx, sy);
    const std::string name = SceneTable ? SceneTable->GetName(target) : std::string();
    const int64_t nameWidth = kNameByteWidth * int64_t(name.size());
    int64_t nx = int64_t(sx) + exit.W;
    if (nx + nameWidth > frameRight) nx = sx - nameWidth;
    int64_t ny = sy < int64_t(f.Top) + 4 ? int64_t(sy) + 6 : sy;
    if (MapNumber == kShiftedNamesMap && padded) {
      nx += 40;
      ny += 13;
    }
    DrawSceneName(platform::Clamp32(nx), platform::Clamp32(ny), name);
  }

  // A city's exit signs stand on the lights of its doors that lead nowhere.
  if (!SceneMapRef || SceneMapRef->TileKind == 0) return;
  const SignPicture& exit = pictures.Of(kExitSign);
  for (int32_t d = 1; d <= doors; ++d) {
    const TDoor& door = tables.Doors[size_t(d)];
    if (door.DoorWord != 0 || (door.LightKind != 1 && door.LightKind != 2)) continue;
    const TWk_DoorLight* light = DoorLightOf(d);
    if (!light) break;
    const int64_t x = light->X / z + CentringOffsetX - exit.W / 2;
    const int64_t y = light->Y / z + CentringOffsetY - exit.H / 2;
    if (!v.Inside(x, y, exit)) continue;
    DrawSignAt(exit, platform::Clamp32(x - v.ScrollX + v.Left),
               platform::Clamp32(y - v.ScrollY + v.Top));
  }
}

void TFq_SmallMap::DrawSceneName(int32_t X, int32_t Y, const std::string& Text) {
  using namespace small_map_signs;
  Tju_Chinese::DrawText12(X, Y, kOutlinedStyle, kNameColour, kNameOutline, 0, 0, Text);
}
