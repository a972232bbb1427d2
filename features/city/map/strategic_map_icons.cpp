// The strategic map's cities, NPC bases and occupation flags: their marks on
// the thumbnail, their icons placed (and cut at the view's edges) in the
// view, and the names and information beside them.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "actors/light.h"
#include "data/text_helpers.h"
#include "features/city/map/strategic_map.h"
#include "features/city/map/strategic_map_registry.h"
#include "features/city/world/map_village.h"
#include "features/city/world/village_armies.h"
#include "features/city/world/world_village_manage.h"
#include "features/guild/guild_manage.h"
#include "graphics/ensign.h"
#include "graphics/pic_db.h"
#include "gui/boxes/choice_msg_box.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"

namespace {

// Projects cities, NPC bases and occupied blocks from world coordinates onto both the thumbnail,
// at one pixel per 16 world pixels, and the scrolled view. The placing methods go first: they set
// each icon's position, clip and Visible, and paint it through PlaceIconAt, which also settles
// whether the mouse is over it. DrawLabels then reads Visible, ClipKind and Hovered to choose
// between a short caption and the full information, so it depends on the placement already done.
// City icons may be cut at the view's edges, while bases and flags are shown whole or hidden.
constexpr int32_t kW = TVillageStrategicMap::kViewWidth;
constexpr int32_t kH = TVillageStrategicMap::kViewHeight;

// A missing picture database gives -1 like any other negative index, so the test in MapMark also
// keeps it from using a null PicDB.
int32_t MapPicture(const char* name) {
  return PicDB ? PicDB->IndexOfName(name) : -1;
}

void MapMark(const char* name, int32_t x, int32_t y, bool faint = false) {
  const int32_t pic = MapPicture(name);
  if (pic < 0) return;
  if (faint)
    PicDB->DrawAlpha(pic, x, y, 150);
  else
    PicDB->Draw(pic, x, y, true, 0);
}

// Returns 0 without a local player. Since 0 also marks a city without an owner, callers must rule
// out 0 before they take an equal id as ownership.
int32_t MapLocalId() {
  return LocalPlayer ? int32_t(LocalPlayer->CharId) : 0;
}

// Style 1 (shadowed) 12-pixel text.
void MapShadowText(int32_t x, int32_t y, uint32_t shadow, const std::string& text) {
  Tju_Chinese::DrawText12(x, y, 1, 0xFFFFFF, shadow, 200, 12, text);
}

// The labels of the hovered city: big, outlined or plain.
void MapLabel(int32_t x, int32_t y, const std::string& text, bool outlined) {
  if (outlined)
    Tju_Chinese::DrawText12(x, y, 2, 0xFFFFFF, 0xFF0000, 200, 12, text);
  else
    Tju_Chinese::DrawText(x, y, 0, 0xFFFFFF, 0, 200, 16, text);
}

// The mark of a figure at world (x, y) on the thumbnail.
void MapFigureMark(TPoint thumb, double x, double y) {
  // The world point is shifted by (40, 32), divided by 16 and rounded, then raised by 4 pixels.
  // World (1000, 500) gives 1040 / 16 = 65 across and 532 / 16 = 33.25, rounded to 33 and raised
  // to 29 down, both counted from the thumbnail's corner.
  MapMark("Icon_VillAttacker", thumb.X + int32_t(std::nearbyint((x + 40) / 16)),
          thumb.Y + int32_t(std::nearbyint((y + 32) / 16)) - 4);
}

}  // namespace

// Works out where a city icon goes and which of its sides are cut. ClipKind is 0 for whole, 1
// left, 2 right, 3 top, 4 bottom, 5 left and top, 6 right and top, 7 left and bottom, 8 right and
// bottom. For a left or top cut the clip value is the hidden part; for a right or bottom cut it is
// the part still visible. An icon wholly outside matches no branch and keeps the default
// placement, which the caller tests through Visible.
TIconPlacement PlaceStrategicIcon(int32_t X, int32_t Y, TPoint ViewWorld, TPoint ViewScreen) {
  const int32_t vx = ViewWorld.X, vy = ViewWorld.Y, sx = ViewScreen.X, sy = ViewScreen.Y;
  const int32_t px = X - vx + sx, py = Y - vy + sy;
  TIconPlacement p;
  const auto place = [&p](int32_t left, int32_t top, uint8_t kind, int32_t cx, int32_t cy) {
    // The narrowing to a byte loses nothing: the range tests around each call keep the cut values
    // between 0 and 78.
    p = {true, left, top, kind, uint8_t(cx), uint8_t(cy)};
  };
  // An icon may hang over the left edge by 10 pixels and the top by 8 before it counts as cut.
  // With vx = 1000, X = 995 is still whole and lands 5 pixels left of the view, while X = 989 is
  // cut.
  const bool leftIn = X + 10 >= vx, topIn = Y + 8 >= vy;
  if (leftIn && topIn) {
    if (X + 70 < vx + kW && Y + 56 < vy + kH) {
      place(px, py, 0, 0, 0);
    } else if (X + 70 >= vx + kW) {
      // Here ClipX is the width left inside the view: an icon starting 30 pixels before the right
      // edge gets 30. One starting at or beyond the edge is not placed.
      if (px < sx + kW && py < sy + kH) {
        if (py + 63 > sy + kH)
          place(px, py, 8, vx + kW - X, vy + kH - Y);
        else
          place(px, py, 2, vx + kW - X, 0);
      }
    } else if (py < sy + kH) {
      place(px, py, 4, 0, vy + kH - Y);
    }
  } else if (!leftIn && topIn) {
    // The icon counts as 79 pixels wide, so at least one column must remain. With vx = 1000 and X
    // = 960 the first 40 columns are hidden: Left becomes the view's own edge and ClipX is 40.
    if (vx - X < 79 && py < sy + kH) {
      if (py + 63 > sy + kH)
        place(sx, py, 7, vx - X, vy + kH - Y);
      else
        place(sx, py, 1, vx - X, 0);
    }
  } else if (leftIn && !topIn) {
    // The same scheme for the top edge with a height of 63. In the corner case the two values
    // differ in meaning: ClipX is the visible width, ClipY the hidden height.
    if (vy - Y < 63 && px < sx + kW) {
      if (px + 79 > sx + kW)
        place(px, sy, 6, vx + kW - X, vy - Y);
      else
        place(px, sy, 3, 0, vy - Y);
    }
  } else if (vx - X < 79 && vy - Y < 63) {
    place(sx, sy, 5, vx - X, vy - Y);
  }
  return p;
}

// Uses the same bounds as clip kind 0 above, so the two must be changed together. When the icon
// does not fit, At is left untouched.
bool PlaceWholeIcon(int32_t X, int32_t Y, TPoint ViewWorld, TPoint ViewScreen, TPoint& At) {
  const int32_t vx = ViewWorld.X, vy = ViewWorld.Y;
  if (X + 10 < vx || Y + 8 < vy || X + 70 >= vx + kW || Y + 56 >= vy + kH) return false;
  At = {X - vx + ViewScreen.X, Y - vy + ViewScreen.Y};
  return true;
}

// Placed icons are painted with this frame's input device, so that they are
// hit-tested and follow the mouse like the controls.
void TVillageStrategicMap::PlaceIconAt(TFq_GrBasic& Icon) {
  Icon.Visible = true;
  if (paintDevice_)
    Icon.PaintTree(*paintDevice_);
  else
    Icon.Paint();
}

void TVillageStrategicMap::PlaceCityIcons() {
  if (!WorldVillageManage) return;
  const TWorldVillageManage& w = *WorldVillageManage;
  TVillageMapIcons& icons = VillageMapIcons();
  const TPoint t = ThumbScreenCorner();
  const int32_t me = MapLocalId();
  const uint16_t own = StrategicMapOwnCityId(MapLocalId());
  const int32_t myGuild = own != 0 ? w.GuildIds[own] : 0;
  // A search number above kCities falls back to entry 0, which keeps the index inside the array.
  const std::string& searchGuild = w.GuildNames[SearchCity <= kCities ? SearchCity : 0];
  // The guilds of the ticked alliance filters; a negative id matches no city.
  std::array<int32_t, 3> filterGuild{};
  for (int32_t j = 1; j <= 2; ++j)
    if (AllianceFilter[size_t(j)]) filterGuild[size_t(j)] = std::max(AllianceFilterGuild(j), 0);
  // Marks and icons are separate passes with their own handlers: an exception ends the pass it
  // occurs in, and the icons are still placed after a failed marks pass.
  try {
    for (int32_t id = 1; id <= kCities; ++id) {
      const int32_t owner = w.Villages[size_t(id)].OwnerId;
      if (owner == 0) continue;
      TMapVillage& icon = icons.City(id);
      const int32_t mx = t.X + icon.MarkX, my = t.Y + icon.MarkY;
      const bool sameGuild = ShowGuildCities && myGuild != 0 && w.GuildIds[size_t(id)] == myGuild;
      const int32_t guild = w.GuildIds[size_t(id)];
      // The test for a positive guild id is needed because unticked filters hold 0, which would
      // otherwise match every city without a guild. A running search switches this highlight off
      // so that its own marks stand out.
      const bool allied =
          guild > 0 && (guild == filterGuild[1] || guild == filterGuild[2]) && !SearchHighlight;
      // The search match is tested first and so wins over the mark for own and guild cities.
      if (SearchHighlight && w.GuildNames[size_t(id)] == searchGuild)
        MapMark("Icon_SmallVillage_4", mx, my);
      else if (owner == me || sameGuild || allied)
        MapMark("Icon_SmallVillage_2", mx, my);
      else
        MapMark("Icon_SmallVillage_1", mx, my, true);
      if (icon.Alarm == 1 && BlinkOn) MapMark("Icon_VillAttacker", mx + 1, my + 1);
    }
  } catch (...) {
  }
  const TPoint v = ViewWorldOrigin();
  const TPoint s = ViewScreenCorner();
  try {
    for (int32_t id = 1; id <= kCities; ++id) {
      if (w.Villages[size_t(id)].OwnerId == 0) {
        // A city that lost its owner may still have an icon from an earlier frame, which must be
        // hidden. FindCity can return null, so nothing is done for a city that has none.
        if (TMapVillage* gone = icons.FindCity(id)) gone->Visible = false;
        continue;
      }
      TMapVillage& icon = icons.City(id);
      const TIconPlacement p = PlaceStrategicIcon(icon.WorldX, icon.WorldY, v, s);
      if (!p.Visible) {
        icon.Visible = false;
        continue;
      }
      icon.Left = p.Left;
      icon.Top = p.Top;
      icon.ClipKind = p.ClipKind;
      icon.ClipX = p.ClipX;
      icon.ClipY = p.ClipY;
      icon.ApplyClip();
      PlaceIconAt(icon);
      // The light is left out for cut icons, since it is drawn at a fixed offset without any
      // clipping. One AlarmLight serves all the cities, and setting it back to frame 1 when
      // finished makes it loop.
      if (p.ClipKind == 0 && w.Protected[size_t(id)] && w.Built[size_t(id)] && AlarmLight) {
        if (AlarmLight->IsFinished()) AlarmLight->CurrentFrame = 1;
        AlarmLight->Draw(icon.Left + 40, icon.Top + 78);
      }
    }
  } catch (...) {
  }
}

void TVillageStrategicMap::PlaceOccupyImages() {
  if (!WorldVillageManage) return;
  const TWorldVillageManage& w = *WorldVillageManage;
  TVillageMapIcons& icons = VillageMapIcons();
  const TPoint v = ViewWorldOrigin();
  const TPoint s = ViewScreenCorner();
  for (int32_t x = 1; x <= kBlocks; ++x) {
    for (int32_t y = 1; y <= kBlocks; ++y) {
      const TOccupyRec& cell = w.OccupyCells[size_t(x)][size_t(y)];
      TOccupyImage* flag = icons.FindFlag(x, y);
      if (cell.OwnerId == 0) {
        if (flag) flag->Visible = false;
        continue;
      }
      if (!flag) flag = &icons.Flag(x, y);
      // Hidden first, because the flag may have left the view since the last frame. PlaceIconAt
      // shows it again if it fits whole.
      flag->Visible = false;
      // A kind outside 1 to 3 leaves the flag's picture as it was.
      if (cell.Kind >= 1 && cell.Kind <= 3) flag->ShowKind(cell.Kind);
      flag->SetBlock(x, y);
      TPoint at;
      if (!PlaceWholeIcon(flag->WorldX, flag->WorldY, v, s, at)) continue;
      flag->Left = at.X;
      flag->Top = at.Y;
      PlaceIconAt(*flag);
      // The hovered flag's holder and block in the information panel.
      if (flag->Hovered) {
        const TPoint p = AbsolutePos();
        const auto text = [](int32_t tx, int32_t ty, const std::string& t) {
          Tju_Chinese::DrawText(tx, ty, 0, 0xFFFFFF, 0, 200, 16, t);
        };
        text(p.X + 517, p.Y + 303, cell.OwnerName);
        text(p.X + 600, p.Y + 386, std::to_string(x));
        text(p.X + 667, p.Y + 386, std::to_string(y));
      }
    }
  }
}

void TVillageStrategicMap::DrawNpcBases() {
  if (!WorldVillageManage) return;
  const TWorldVillageManage& w = *WorldVillageManage;
  const TPoint t = ThumbScreenCorner();
  const TPoint v = ViewWorldOrigin();
  const TPoint s = ViewScreenCorner();
  // The count comes from the world data, so it is capped at the number of bases the map has room
  // for.
  const int32_t count = std::min<int32_t>(w.NpcBaseCount, kBases);
  for (int32_t b = 1; b <= count; ++b) {
    TGdNpcTownBase& icon = VillageMapIcons().Base(b);
    MapMark("Icon_SmallVillage_3", t.X + icon.MarkX, t.Y + icon.MarkY);
    if (icon.Alarm == 1 && BlinkBases)
      MapMark("Icon_VillAttacker", t.X + icon.MarkX + 1, t.Y + icon.MarkY + 1);
    // Cleared before the visibility test, since a base outside the view is not painted and would
    // keep the hover state of an earlier frame. PlaceIconAt may set it again, which is why the
    // caption below tests it afterwards.
    icon.Hovered = false;
    TPoint at;
    if (!PlaceWholeIcon(icon.WorldX, icon.WorldY, v, s, at)) {
      icon.Visible = false;
      continue;
    }
    icon.Left = at.X;
    icon.Top = at.Y;
    icon.ClipKind = 0;
    icon.ApplyClip();
    PlaceIconAt(icon);
    // A hovered base gets its name from DrawBaseInfo instead, so the two captions do not overlap.
    if (!icon.Hovered) MapShadowText(icon.Left + 1, icon.Top + 1, 255, w.BaseNpcName(b) + "Base");
  }
}

// Reads the placement left on the icons and paints over them. The army marks on the thumbnail need
// no world data, so they are drawn even while WorldVillageManage is null.
void TVillageStrategicMap::DrawLabels() {
  const TPoint t = ThumbScreenCorner();
  for (uint8_t slot = 1; slot <= 3; ++slot)
    if (MarchActive[slot]) MapFigureMark(t, MarchFigures[slot].PosX, MarchFigures[slot].PosY);
  TVillageArmies& armies = VillageArmies();
  const TWorldVillageManage* w = WorldVillageManage;
  const int32_t me = MapLocalId();
  for (int32_t id = 1; id <= kCities; ++id) {
    for (int32_t k = 1; k <= 3; ++k) {
      const TVillageAttacker& a = armies.CityAttackers[size_t(id)][size_t(k)];
      if (a.Finished == 0) MapFigureMark(t, a.X, a.Y);
    }
    if (!w) continue;
    const int32_t owner = w->Villages[size_t(id)].OwnerId;
    if (owner == 0 || w->Names[size_t(id)].empty()) continue;
    const TMapVillage* icon = VillageMapIcons().FindCity(id);
    // A cut icon has no room for a caption at its corner, so cities are labelled when shown whole.
    if (!icon || !icon->Visible || icon->ClipKind != 0) continue;
    // DrawCityEnsign both paints the emblem and reports whether its place is taken. The name then
    // starts at 26 instead of 1 pixel from the icon's left edge.
    if (icon->Hovered)
      DrawCityInfo(id);
    else if (DrawCityEnsign(id))
      MapShadowText(icon->Left + 26, icon->Top + 1, 0xFF0000, w->Names[size_t(id)]);
    else
      MapShadowText(icon->Left + 1, icon->Top + 1, owner == me ? 0xFF0000 : 255,
                    w->Names[size_t(id)]);
  }
  for (int32_t b = 1; b <= kBases; ++b) {
    for (int32_t k = 1; k <= 3; ++k) {
      const TVillageAttacker& a = armies.BaseAttackers[size_t(b)][size_t(k)];
      if (a.Finished == 0) MapFigureMark(t, a.X, a.Y);
    }
    const TGdNpcTownBase* base = VillageMapIcons().FindBase(b);
    if (base && base->Visible && base->Hovered) DrawBaseInfo(b);
  }
  if (!w) return;
  for (int32_t x = 1; x <= kBlocks; ++x)
    for (int32_t y = 1; y <= kBlocks; ++y) {
      const TOccupyImage* flag = VillageMapIcons().FindFlag(x, y);
      if (flag && flag->Visible)
        MapShadowText(flag->Left + 26, flag->Top + 1, 0xFF0000,
                      w->OccupyCells[size_t(x)][size_t(y)].OwnerName);
    }
}

void TVillageStrategicMap::DrawCityInfo(int32_t Id) {
  if (!WorldVillageManage || !TWorldVillageManage::ValidCityId(Id)) return;
  const TWorldVillageManage& w = *WorldVillageManage;
  const TVillageRec& v = w.Villages[size_t(Id)];
  const std::string& name = w.Names[size_t(Id)];
  if (v.OwnerId == 0 || name.empty()) return;
  const TMapVillage* icon = VillageMapIcons().FindCity(Id);
  if (!icon) return;
  const TPoint p = AbsolutePos();
  MapLabel(p.X + 517, p.Y + 303, name, false);
  MapLabel(p.X + 517, p.Y + 354, std::to_string(v.InfoNumber), false);
  MapLabel(p.X + 540, p.Y + 385, std::to_string(v.X), false);
  MapLabel(p.X + 607, p.Y + 385, std::to_string(v.Y), false);
  MapLabel(p.X + 642, p.Y + 303, w.GuildNames[size_t(Id)], false);
  // The argument is evaluated before the label is drawn, so the emblem is painted here first and
  // its result moves the name clear of it.
  MapLabel(icon->Left + (DrawCityEnsign(Id) ? 25 : 1), icon->Top + 1, name, true);
  MapLabel(icon->Left + 1, icon->Top + 27,
           "Prosper:" + std::to_string(w.Prosperity[size_t(Id)]) + " " +
               "Militar:" + std::to_string(w.Military[size_t(Id)]),
           true);
  // Zero stands for no route as well as for the own city, and the line is then left out.
  if (const int32_t seconds = MarchSecondsTo(Id, false))
    MapLabel(icon->Left + 1, icon->Top + 40, "Time to attack: " + SecondsText(seconds), true);
}

void TVillageStrategicMap::DrawBaseInfo(int32_t Index) {
  if (!WorldVillageManage || Index < 1 || Index > kBases) return;
  const TWorldVillageManage& w = *WorldVillageManage;
  const TGdNpcTownBase* icon = VillageMapIcons().FindBase(Index);
  if (!icon) return;
  const TNpcBaseRec& rec = w.NpcBases[size_t(Index)];
  const std::string name = w.BaseNpcName(Index) + "Base";
  const TPoint p = AbsolutePos();
  MapLabel(p.X + 517, p.Y + 303, name, false);
  MapLabel(p.X + 540, p.Y + 385, std::to_string(rec.X()), false);
  MapLabel(p.X + 607, p.Y + 385, std::to_string(rec.Y()), false);
  MapLabel(icon->Left + 1, icon->Top + 1, name, true);
  // A destroyed base shows its state in place of the marching time.
  if (rec.Destroyed())
    MapLabel(icon->Left + 1, icon->Top + 18, "Destroyd", true);
  else if (const int32_t seconds = MarchSecondsTo(Index, true))
    MapLabel(icon->Left + 1, icon->Top + 40, "Time to attack: " + SecondsText(seconds), true);
}

// True means the caption must leave room for an emblem, even if none was painted yet. This keeps
// the name from jumping sideways when the picture arrives.
bool TVillageStrategicMap::DrawCityEnsign(int32_t Id) {
  if (!OrganManage || !WorldVillageManage || !TWorldVillageManage::ValidCityId(Id)) return false;
  // While one of these boxes is open no emblem is drawn, and the captions move back to the icon's
  // left edge.
  for (const TFq_TalkMsgFormPlus* box : {MsgBox, static_cast<TFq_TalkMsgFormPlus*>(ChoiceMsgBox),
                                         static_cast<TFq_TalkMsgFormPlus*>(ChoiceMsgBox2)})
    if (box && box->Visible) return false;
  const TMapVillage* icon = VillageMapIcons().FindCity(Id);
  if (!icon) return false;
  // The test against 0 keeps an ownerless city from passing as the player's own when nobody is
  // logged in. It also guarantees that LocalPlayer is not null where its EnsignIndex is read.
  const bool own = WorldVillageManage->OwnerOf(Id) == MapLocalId() && MapLocalId() != 0;
  const int32_t index =
      own ? LocalPlayer->EnsignIndex
          : OrganManage->IndexOfEnsign(uint32_t(WorldVillageManage->GuildIds[size_t(Id)]));
  if (index < 0) return false;
  // An emblem whose picture has not come yet is asked for and drawn later.
  if (!OrganManage->HasEnsign(index)) return true;
  if (const TOrgEnsignRec* rec = OrganManage->EnsignAt(index))
    DrawEnsign(rec->Picture, icon->Left + 1, icon->Top + 1);
  return true;
}

// Estimates the march before it starts, from the straight distance between the two route ends
// divided by kMarchSpeed, the same formula StartMarch uses for its total. A route 300 across and
// 400 down is 500 long and takes 500 / kMarchSpeed seconds, rounded. The own city, a missing icon
// or a failed route gives 0.
int32_t TVillageStrategicMap::MarchSecondsTo(int32_t Id, bool ToBase) const {
  const uint16_t own = StrategicMapOwnCityId(MapLocalId());
  // The comparison with the own city is skipped for bases, whose numbers are counted separately
  // and may equal a city's.
  if (own == 0 || (!ToBase && own == Id)) return 0;
  TVillageMapIcons& icons = VillageMapIcons();
  const TMapVillage* o = icons.FindCity(own);
  const TMapVillage* target = ToBase ? icons.FindBase(Id) : icons.FindCity(Id);
  if (!o || !target) return 0;
  int32_t sx = 0, sy = 0, ex = 0, ey = 0;
  if (!MarchRouteBetween(o->WorldX, o->WorldY, target->WorldX, target->WorldY, sx, sy, ex, ey))
    return 0;
  const double d = std::sqrt(double(ex - sx) * (ex - sx) + double(ey - sy) * (ey - sy));
  return int32_t(std::nearbyint(d / kMarchSpeed));
}
