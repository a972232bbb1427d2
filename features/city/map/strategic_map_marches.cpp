// The player's own three marches on the strategic map, their one-second
// steps, and the war overlay: the remaining times of the own marches and the
// armies marching on the own city.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "data/text_helpers.h"
#include "features/city/map/strategic_map.h"
#include "features/city/model/struct_manage.h"
#include "features/city/world/map_village.h"
#include "features/city/world/village_armies.h"
#include "features/city/world/world_village_manage.h"
#include "features/city/world/world_village_reach.h"
#include "features/guild/guild_manage.h"
#include "graphics/ensign.h"
#include "graphics/mouse_info.h"
#include "hud/chat_log.h"
#include "platform/clock.h"
#include "player/local_player.h"
#include "player/player.h"
#include "sound/sound_player.h"
#include "text/chinese.h"

namespace {

// Keeps the player's marches in three slots, numbered 1 to 3, spread over parallel arrays that
// share one OwnCity and one MarchClock. Begin and Resume fill a slot and hand it to StartMarch,
// which sets the route, the total time and the walking figure. MarchTick then moves each figure
// once a second and plays out the fight after arrival, until ResetMarch frees the slot.
// MarchScreenPos turns world positions into screen positions, which DrawWarOverlay uses to draw
// the figures and the time lines, along with the armies of other cities and bases.
constexpr const char* kMarchFightSound = "sound\\SEB0036.WAV";

bool MarchSlotValid(uint8_t slot) {
  return slot >= 1 && slot <= 3;
}

// Converting NaN or infinity to an integer is undefined in C++, so a distance or time that is not
// finite becomes 0.
int32_t MarchRound(double v) {
  return std::isfinite(v) ? int32_t(std::nearbyint(v)) : 0;
}

// Owner 0 means nobody and is refused, so a free city does not count as the player's even if the
// local id were 0.
bool MarchOwnedByLocal(int32_t city) {
  if (!WorldVillageManage || !LocalPlayer) return false;
  const int32_t owner = WorldVillageManage->OwnerOf(city);
  return owner != 0 && owner == int32_t(LocalPlayer->CharId);
}

const std::string& MarchCityName(int32_t city) {
  // The function returns a reference, so the empty answer must outlive the call.
  static const std::string none;
  if (!WorldVillageManage || !TWorldVillageManage::ValidCityId(city)) return none;
  return WorldVillageManage->Names[size_t(city)];
}

std::string MarchBaseName(int32_t base) {
  return WorldVillageManage ? WorldVillageManage->BaseNpcName(base) : std::string();
}

void MarchChat(const std::string& text) {
  if (TalkMsgForm) TalkMsgForm->AddMessage(0, text, 0, 255, 0);
}

// The two lines at the mouse over a march figure.
void MarchHoverLabel(const std::string& first, uint32_t firstColour2, const std::string& second) {
  if (!MouseInfo) return;
  const int32_t x = MouseInfo->x - 40, y = MouseInfo->y;
  Tju_Chinese::DrawText12(x, y - 25, 1, 0xFFFFFF, firstColour2, 200, 20, first);
  Tju_Chinese::DrawText12(x, y - 13, 1, 0xFFFFFF, 0, 200, 20, second);
}

std::string MarchTargetText(int32_t target, bool toBase) {
  if (toBase) return CityCut("Target: Hades" + MarchBaseName(target), 23);
  return "Target:" + MarchCityName(target);
}

// The guild emblem of a hovered figure over its label, once it has come.
void MarchEnsign(int32_t index) {
  if (index < 0 || !OrganManage || !MouseInfo || !OrganManage->HasEnsign(index)) return;
  if (const TOrgEnsignRec* rec = OrganManage->EnsignAt(index))
    DrawEnsign(rec->Picture, MouseInfo->x - 40, MouseInfo->y - 50);
}

int32_t MarchGuildEnsign(int32_t city) {
  // The -1 for missing data is an index that MarchEnsign ignores, so callers can pass the result
  // on unchecked.
  if (!OrganManage || !WorldVillageManage || !TWorldVillageManage::ValidCityId(city)) return -1;
  return OrganManage->IndexOfEnsign(uint32_t(WorldVillageManage->GuildIds[size_t(city)]));
}

void OverlayLine(int32_t x, int32_t y, const std::string& text) {
  Tju_Chinese::DrawText(x, y, 0, 0x0000FF, 0, 320, 20, text);
}

}  // namespace

// Fills the slot before StartMarch, which reads OwnCity, the target, the active flag and
// MarchToBase from the fields rather than from arguments. Invalid input changes nothing. Kinds 9
// and 26 count one more force: Forces 2 with Kind 9 is stored as 3.
void TVillageStrategicMap::BeginMarch(int32_t Own, int32_t Target, uint8_t Slot, uint8_t Kind,
                                      uint8_t Forces) {
  if (Own == 0 || Target == 0 || !MarchSlotValid(Slot)) return;
  OwnCity = uint16_t(Own);
  MarchTarget[Slot] = uint16_t(Target);
  MarchActive[Slot] = 1;
  MarchKind[Slot] = Kind;
  MarchToBase[Slot] = 0;
  MarchForces[Slot] = uint8_t(Forces + (Kind == 9 || Kind == 26 ? 1 : 0));
  StartMarch(Slot, false);
}

// Like BeginMarch, but the target number is a base, which MarchToBase must record before
// StartMarch looks up its corner. Of the kinds, 9 alone adds a force here.
void TVillageStrategicMap::BeginBaseMarch(int32_t Own, int32_t Base, uint8_t Slot, uint8_t Kind,
                                          uint8_t Forces) {
  if (Own == 0 || Base == 0 || !MarchSlotValid(Slot)) return;
  OwnCity = uint16_t(Own);
  MarchTarget[Slot] = uint16_t(Base);
  MarchActive[Slot] = 1;
  MarchKind[Slot] = Kind;
  MarchToBase[Slot] = 1;
  MarchFigures[Slot].FrameSet = 12;
  MarchForces[Slot] = uint8_t(Forces + (Kind == 9 ? 1 : 0));
  StartMarch(Slot, false);
}

// Continues a march from a known point: the position is stored first, and StartMarch is told to
// keep it. The total time therefore covers just the remaining distance. Forces is stored as given,
// and MarchKind and MarchToBase are left as they are.
void TVillageStrategicMap::ResumeMarch(uint8_t Slot, int32_t Own, int32_t Target, int32_t X,
                                       int32_t Y, uint8_t Forces) {
  if (!MarchSlotValid(Slot) || Target == 0) return;
  OwnCity = uint16_t(Own);
  MarchTarget[Slot] = uint16_t(Target);
  MarchActive[Slot] = 1;
  MarchFigures[Slot].PosX = X;
  MarchFigures[Slot].PosY = Y;
  MarchForces[Slot] = Forces;
  StartMarch(Slot, true);
}

void TVillageStrategicMap::ResumeBaseMarch(uint8_t Slot, int32_t Own, int32_t Base, int32_t X,
                                           int32_t Y, uint8_t Forces) {
  if (!MarchSlotValid(Slot) || Base == 0) return;
  // Must come before ResumeMarch, which does not set this flag but starts the route with it.
  // Otherwise the base number could be looked up as a city.
  MarchToBase[Slot] = 1;
  ResumeMarch(Slot, Own, Base, X, Y, Forces);
}

// Frees the slot and clears its target, kind and counters. Route and time values stay behind,
// since StartMarch writes them anew before the slot is used again.
void TVillageStrategicMap::ResetMarch(uint8_t Slot) {
  if (!MarchSlotValid(Slot)) return;
  MarchFigures[Slot].Idle = 1;
  MarchFigures[Slot].MouseOver = 0;
  MarchActive[Slot] = 0;
  MarchKind[Slot] = 0;
  MarchFrames[Slot] = 0;
  MarchReady[Slot] = 0;
  MarchForces[Slot] = 0;
  MarchToBase[Slot] = 0;
  MarchTarget[Slot] = 0;
}

// Ends the march but carries MarchReady and MarchForces over the reset, which would clear both.
// The slot then counts as free for FreeMarchSlot.
void TVillageStrategicMap::EndMarchKeepReady(uint8_t Slot) {
  if (!MarchSlotValid(Slot)) return;
  const uint8_t ready = MarchReady[Slot];
  const uint8_t forces = MarchForces[Slot];
  ResetMarch(Slot);
  MarchReady[Slot] = ready;
  MarchForces[Slot] = forces;
}

// Gives the lowest free slot, or 0 when all three are taken. Since 0 is not a valid slot, passing
// it on to BeginMarch does nothing.
uint8_t TVillageStrategicMap::FreeMarchSlot() const {
  for (uint8_t slot = 1; slot <= 3; ++slot)
    if (MarchActive[slot] == 0) return slot;
  return 0;
}

// Looks at the kind without the active flag, and so relies on ResetMarch setting the kind back to
// 0.
bool TVillageStrategicMap::MarchesBusy() const {
  for (uint8_t slot = 1; slot <= 3; ++slot)
    if (MarchKind[slot] == 9 || MarchKind[slot] == 26) return true;
  return false;
}

void TVillageStrategicMap::StartMarch(uint8_t Slot, bool KeepStart) {
  if (!MarchSlotValid(Slot) || MarchActive[Slot] == 0) return;
  TMarchFigure& f = MarchFigures[Slot];
  // The route: from the own block's edge towards the target's. A target on
  // the own block has none and leaves the figure as it is.
  const bool toBase = MarchToBase[Slot] != 0;
  // City and base numbers are counted separately, so an equal number means the same place just for
  // a city target.
  if (toBase || MarchTarget[Slot] != OwnCity) {
    int32_t ox = 0, oy = 0, tx = 0, ty = 0, sx = 0, sy = 0, ex = 0, ey = 0;
    try {
      // The figure is changed only after both corners and the route between them were found. On a
      // failure or an exception its old position and destination remain, and the code below works
      // with those.
      if (TVillageArmies::CityCorner(OwnCity, ox, oy) &&
          (toBase ? TVillageArmies::BaseCorner(MarchTarget[Slot], tx, ty)
                  : TVillageArmies::CityCorner(MarchTarget[Slot], tx, ty)) &&
          MarchRouteBetween(ox, oy, tx, ty, sx, sy, ex, ey)) {
        if (!KeepStart) {
          f.PosX = sx;
          f.PosY = sy;
        }
        f.DestX = ex;
        f.DestY = ey;
      }
    } catch (const std::exception&) {
    }
  }
  // The running position is kept apart from the figure's rounded one, so fractions of a step add
  // up over the seconds.
  MarchX[Slot] = f.PosX;
  MarchY[Slot] = f.PosY;
  MarchSpeed = kMarchSpeed;
  const double dx = double(f.DestX) - f.PosX, dy = double(f.DestY) - f.PosY;
  // One step is made per second, so distance divided by step length is the time in seconds. A
  // route of 300 by 400 is 500 long and takes 500 / MarchSpeed.
  MarchTotal[Slot] = MarchRound(std::sqrt(dx * dx + dy * dy) / MarchSpeed);
  MarchElapsed[Slot] = 0;
  MarchClock = GetTickCount();
  f.BeginWalk(f.PosX, f.PosY, f.DestX, f.DestY);
}

void TVillageStrategicMap::MarchScreenPos() {
  const TPoint p = AbsolutePos();
  for (uint8_t slot = 1; slot <= 3; ++slot) {
    if (!MarchActive[slot]) continue;
    // ViewRect counts in thumbnail pixels of 16 world pixels each. With PosX = 1000 and
    // ViewRect.Left = 50 the figure is 1000 - 800 = 200 pixels into the view, or 227 from the
    // window's left side.
    MarchScreenX[slot] = p.X + 27 + MarchFigures[slot].PosX - 16 * ViewRect.Left;
    MarchScreenY[slot] = p.Y + 53 + MarchFigures[slot].PosY - 16 * ViewRect.Top;
    MarchFigures[slot].ScreenX = MarchScreenX[slot];
    MarchFigures[slot].ScreenY = MarchScreenY[slot];
  }
}

// Works at two rates. Figures that have arrived advance their fight on each call, while walking
// figures move once the shared clock has run a full second.
void TVillageStrategicMap::MarchTick() {
  for (uint8_t slot = 1; slot <= 3; ++slot) {
    TMarchFigure& f = MarchFigures[slot];
    if (!MarchActive[slot] || !f.Standing()) continue;
    if (Visible) f.DrawAt(1);
    const bool alarm =
        MarchToBase[slot] ? BaseAlarm(MarchTarget[slot]) : CityAlarm(MarchTarget[slot]);
    // A march that has arrived ends when its target raises the alarm or after more than 400 calls
    // of standing there. A nonzero MarchReady holds the slot past both limits.
    if ((alarm || MarchFrames[slot] > 400) && MarchReady[slot] == 0) {
      ResetMarch(slot);
      continue;
    }
    // For the first 28 calls the figure uses the frame set 8 higher, then goes back: a base march
    // goes from 12 to 20 and returns to 12. The comparisons with 16 stop the shift from being
    // added or taken off twice. The sound is played on counts 0 and 10.
    if (MarchFrames[slot] < 28) {
      if (f.FrameSet < 16) f.FrameSet = uint8_t(f.FrameSet + 8);
      if (Visible && (MarchFrames[slot] == 0 || MarchFrames[slot] == 10))
        PlaySoundByName(kMarchFightSound);
    } else if (f.FrameSet >= 16) {
      f.FrameSet = uint8_t(f.FrameSet - 8);
    }
    ++MarchFrames[slot];
  }
  // Everything below happens once per second, which is what lets MarchElapsed be subtracted from
  // MarchTotal as seconds.
  if (!TickElapsed(1000, MarchClock)) return;
  for (uint8_t slot = 1; slot <= 3; ++slot) {
    if (!MarchActive[slot]) continue;
    TMarchFigure& f = MarchFigures[slot];
    ++MarchElapsed[slot];
    const double ex = f.DestX - MarchX[slot], ey = f.DestY - MarchY[slot];
    // Within one step of the goal on both axes the figure is put exactly on it, since another full
    // step could carry it past and back again.
    if (std::fabs(ex) <= MarchSpeed && std::fabs(ey) <= MarchSpeed) {
      f.PosX = f.DestX;
      f.PosY = f.DestY;
      // A figure already standing is left alone, so its action is not started over every second.
      if (!f.Standing()) {
        f.Idle = 1;
        try {
          f.SetAction(8);
        } catch (const std::exception&) {
        }
      }
      continue;
    }
    MarchStepTowards(MarchX[slot], MarchY[slot], f.DestX, f.DestY, MarchSpeed);
    // The rounding goes to the figure and not back into MarchX. Otherwise a step of 0.4 pixels on
    // one axis would be rounded away each second and that axis would stand still.
    f.PosX = MarchRound(MarchX[slot]);
    f.PosY = MarchRound(MarchY[slot]);
  }
}

// Draws the own marches first, then the armies of cities and bases, and lists those that concern
// the player. The screen positions must have been brought up to date by MarchScreenPos, or the
// figures lag behind a scrolled view.
void TVillageStrategicMap::DrawWarOverlay() {
  const TPoint p = AbsolutePos();
  const TPoint s = ViewScreenCorner();
  // Figures are drawn while their point lies in the view, short of its
  // right and bottom edges by the figure's size.
  const auto inView = [&s](const THuman& f) {
    return s.X < f.ScreenX && f.ScreenX < s.X + kViewWidth - 60 && s.Y < f.ScreenY &&
           f.ScreenY < s.Y + kViewHeight - 65;
  };
  // A figure out of the view is not under the mouse either.
  const auto drawn = [&inView](TMarchFigure& f) {
    // The result of DrawAt decides whether the label and emblem appear at the mouse. A figure
    // outside the view reports false without being drawn.
    if (inView(f)) return f.DrawAt(0);
    f.MouseOver = 0;
    return false;
  };
  const TPlayer* me = LocalPlayer;
  const std::string& myName = me ? me->Name : MarchCityName(0);
  const int32_t myEnsign = me ? me->EnsignIndex : -1;
  for (uint8_t slot = 1; slot <= 3; ++slot) {
    TMarchFigure& f = MarchFigures[slot];
    if (!MarchActive[slot]) {
      f.MouseOver = 0;
      continue;
    }
    f.ScreenX = MarchScreenX[slot];
    f.ScreenY = MarchScreenY[slot];
    const uint16_t target = MarchTarget[slot];
    const bool defence = MarchKind[slot] == 26 || MarchKind[slot] == 32;
    if (drawn(f)) {
      MarchHoverLabel(std::string(defence ? "Defence:" : "Atacker:") + myName, 0xFF0000,
                      MarchTargetText(target, MarchToBase[slot] != 0));
      MarchEnsign(myEnsign);
    }
    const std::string rest = SecondsText(MarchTotal[slot] - MarchElapsed[slot]);
    std::string line;
    if (MarchToBase[slot])
      line = target == 0 ? "Distance: Hades base remain: " + rest
                         : "Distance: " + MarchBaseName(target) + "Base" + rest;
    else
      line = std::string(defence ? "Def. distance: " : "Distance: ") + MarchCityName(target) +
             " cities remain:" + rest;
    // Aligns the line's right end near x = 475 by allowing 6 pixels a character: 30 characters
    // start at 475 - 180 = 295. The slots stack upwards, at y = 503, 491 and 479.
    OverlayLine(p.X + 475 - 6 * int32_t(line.size()), p.Y + 503 - 12 * (slot - 1), line);
  }
  bool underAttack = false;
  int32_t n = 0;
  // The counter runs on from the city armies to the base armies, so both form one list with 12
  // pixels a line: the first at 54, the third at 78.
  const auto listed = [&](const std::string& line) {
    OverlayLine(p.X + 32, p.Y + 54 + 12 * n, line);
    ++n;
  };
  TVillageArmies& armies = VillageArmies();
  for (int32_t city = 1; city <= kCities; ++city)
    for (int32_t k = 1; k <= 3; ++k) {
      TVillageAttacker& a = armies.CityAttackers[size_t(city)][size_t(k)];
      // HasFigure must be tested before the figure is dereferenced below.
      if (a.Finished != 0 || !a.HasFigure()) continue;
      const bool defence = a.Kind == 26 || a.Kind == 32;
      if (drawn(*a.Figure)) {
        MarchHoverLabel(std::string(defence ? "Defence:" : "Atacker:") + MarchCityName(city), 0,
                        MarchTargetText(a.Target, a.ToBase != 0));
        MarchEnsign(MarchOwnedByLocal(city) ? myEnsign : MarchGuildEnsign(city));
      }
      // A shown army raises the attack flag. One that is not shown but heads for a city of the
      // player is listed as a defender and leaves the flag alone.
      if (a.Shown) {
        listed(std::string(defence ? "Defenders from:" : "Will be attacked by:") +
               MarchCityName(city) + " cities remain:" + a.RemainingText());
        underAttack = true;
      } else if (!a.ToBase && MarchOwnedByLocal(a.Target)) {
        listed("Defenders from:" + MarchCityName(city) + " cities remain:" + a.RemainingText());
      }
    }
  for (int32_t base = 1; base <= kBases; ++base)
    for (int32_t k = 1; k <= 3; ++k) {
      TVillageAttacker& a = armies.BaseAttackers[size_t(base)][size_t(k)];
      if (a.Finished != 0 || !a.HasFigure()) continue;
      if (drawn(*a.Figure))
        MarchHoverLabel("Hades:" + MarchBaseName(base), 0, "Target:" + MarchCityName(a.Target));
      // Tested after the drawing, so a base's army is still visible on the map when it does not
      // concern the player's city.
      if (!a.Shown || !MarchOwnedByLocal(a.Target)) continue;
      listed("Will be attacked by:" + MarchBaseName(base) + " bases remain:" + a.RemainingText());
      underAttack = true;
    }
  // Written once from the finished scan, so the flag drops again as soon as no listed army sets
  // it.
  OwnCityUnderAttack = underAttack;
}

// Writes one chat line for each unfinished army marked as shown. Armies without a figure are
// reported too, because nothing is drawn here.
void TVillageStrategicMap::ReportCityAttacks() {
  TVillageArmies& armies = VillageArmies();
  for (int32_t city = 1; city <= kCities; ++city)
    for (int32_t k = 1; k <= 3; ++k) {
      const TVillageAttacker& a = armies.CityAttackers[size_t(city)][size_t(k)];
      if (a.Finished == 0 && a.Shown)
        MarchChat("Will be attacked by:" + MarchCityName(city) +
                  " cities remain:" + a.RemainingText());
    }
}

void TVillageStrategicMap::ReportBaseAttacks() {
  TVillageArmies& armies = VillageArmies();
  for (int32_t base = 1; base <= kBases; ++base)
    for (int32_t k = 1; k <= 3; ++k) {
      const TVillageAttacker& a = armies.BaseAttackers[size_t(base)][size_t(k)];
      if (a.Finished != 0 || !a.Shown) continue;
      const std::string head = CityCut("Will be attacked: " + MarchBaseName(base), 28);
      // The time is added after both cuts, so a long base name cannot push it out of the message.
      MarchChat(CityCut(head + " base. Remains:", 43) + a.RemainingText());
    }
}
