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
#include "hud/chat_log.h"
#include "platform/clock.h"
#include "player/local_player.h"
#include "player/player.h"
#include "sound/sound_player.h"
#include "text/chinese.h"

namespace {

constexpr const char* kMarchFightSound = "sound\\SEB0036.WAV";

bool MarchSlotValid(uint8_t slot) {
  return slot >= 1 && slot <= 3;
}

int32_t MarchRound(double v) {
  return std::isfinite(v) ? int32_t(std::nearbyint(v)) : 0;
}

bool MarchOwnedByLocal(int32_t city) {
  if (!WorldVillageManage || !LocalPlayer) return false;
  const int32_t owner = WorldVillageManage->OwnerOf(city);
  return owner != 0 && owner == int32_t(LocalPlayer->CharId);
}

const std::string& MarchCityName(int32_t city) {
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

void OverlayLine(int32_t x, int32_t y, const std::string& text) {
  Tju_Chinese::DrawText(x, y, 0, 0x0000FF, 0, 320, 20, text);
}

}  // namespace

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

void TVillageStrategicMap::ResumeMarch(uint8_t Slot, int32_t Own, int32_t Target, int32_t X,
                                       int32_t Y, uint8_t Forces) {
  if (!MarchSlotValid(Slot) || Target == 0) return;
  OwnCity = uint16_t(Own);
  MarchTarget[Slot] = uint16_t(Target);
  MarchActive[Slot] = 1;
  MarchFigures[Slot].X = X;
  MarchFigures[Slot].Y = Y;
  MarchForces[Slot] = Forces;
  StartMarch(Slot, true);
}

void TVillageStrategicMap::ResumeBaseMarch(uint8_t Slot, int32_t Own, int32_t Base, int32_t X,
                                           int32_t Y, uint8_t Forces) {
  if (!MarchSlotValid(Slot) || Base == 0) return;
  MarchToBase[Slot] = 1;
  ResumeMarch(Slot, Own, Base, X, Y, Forces);
}

void TVillageStrategicMap::ResetMarch(uint8_t Slot) {
  if (!MarchSlotValid(Slot)) return;
  MarchFigures[Slot].Standing = true;
  MarchActive[Slot] = 0;
  MarchKind[Slot] = 0;
  MarchFrames[Slot] = 0;
  MarchReady[Slot] = 0;
  MarchForces[Slot] = 0;
  MarchToBase[Slot] = 0;
  MarchTarget[Slot] = 0;
}

void TVillageStrategicMap::EndMarchKeepReady(uint8_t Slot) {
  if (!MarchSlotValid(Slot)) return;
  const uint8_t ready = MarchReady[Slot];
  const uint8_t forces = MarchForces[Slot];
  ResetMarch(Slot);
  MarchReady[Slot] = ready;
  MarchForces[Slot] = forces;
}

uint8_t TVillageStrategicMap::FreeMarchSlot() const {
  for (uint8_t slot = 1; slot <= 3; ++slot)
    if (MarchActive[slot] == 0) return slot;
  return 0;
}

bool TVillageStrategicMap::MarchesBusy() const {
  for (uint8_t slot = 1; slot <= 3; ++slot)
    if (MarchKind[slot] == 9 || MarchKind[slot] == 26) return true;
  return false;
}

void TVillageStrategicMap::StartMarch(uint8_t Slot, bool KeepStart) {
  if (!MarchSlotValid(Slot) || MarchActive[Slot] == 0) return;
  TMarchFigure& f = MarchFigures[Slot];
  f.LookId = TVillageAttacker::kCityLook;
  // The route: from the own block's edge towards the target's. A target on
  // the own block has none and leaves the figure as it is.
  const bool toBase = MarchToBase[Slot] != 0;
  if (toBase || MarchTarget[Slot] != OwnCity) {
    int32_t ox = 0, oy = 0, tx = 0, ty = 0, sx = 0, sy = 0, ex = 0, ey = 0;
    try {
      if (TVillageArmies::CityCorner(OwnCity, ox, oy) &&
          (toBase ? TVillageArmies::BaseCorner(MarchTarget[Slot], tx, ty)
                  : TVillageArmies::CityCorner(MarchTarget[Slot], tx, ty)) &&
          MarchRouteBetween(ox, oy, tx, ty, sx, sy, ex, ey)) {
        if (!KeepStart) {
          f.X = sx;
          f.Y = sy;
        }
        f.TargetX = ex;
        f.TargetY = ey;
      }
    } catch (const std::exception&) {
    }
  }
  MarchX[Slot] = f.X;
  MarchY[Slot] = f.Y;
  f.PathCells = {f.X / 20, f.Y / 20, f.TargetX / 20, f.TargetY / 20};
  f.Standing = false;
  MarchSpeed = kMarchSpeed;
  const double dx = double(f.TargetX) - f.X, dy = double(f.TargetY) - f.Y;
  MarchTotal[Slot] = MarchRound(std::sqrt(dx * dx + dy * dy) / MarchSpeed);
  MarchElapsed[Slot] = 0;
  MarchClock = GetTickCount();
  f.Path = {f.X / 20 * 20 + 2, f.Y / 20 * 20 + 1, f.TargetX / 20 * 20 + 2,
            f.TargetY / 20 * 20 + 15};
  f.Action = 8;
}

void TVillageStrategicMap::MarchScreenPos() {
  const TPoint p = AbsolutePos();
  for (uint8_t slot = 1; slot <= 3; ++slot) {
    if (!MarchActive[slot]) continue;
    MarchScreenX[slot] = p.X + 27 + MarchFigures[slot].X - 16 * ViewRect.Left;
    MarchScreenY[slot] = p.Y + 53 + MarchFigures[slot].Y - 16 * ViewRect.Top;
    MarchFigures[slot].ScreenX = MarchScreenX[slot];
    MarchFigures[slot].ScreenY = MarchScreenY[slot];
  }
}

void TVillageStrategicMap::MarchTick() {
  for (uint8_t slot = 1; slot <= 3; ++slot) {
    TMarchFigure& f = MarchFigures[slot];
    if (!MarchActive[slot] || !f.Standing) continue;
    const bool alarm =
        MarchToBase[slot] ? BaseAlarm(MarchTarget[slot]) : CityAlarm(MarchTarget[slot]);
    if ((alarm || MarchFrames[slot] > 400) && MarchReady[slot] == 0) {
      ResetMarch(slot);
      continue;
    }
    if (MarchFrames[slot] < 28) {
      if (f.FrameSet < 16) f.FrameSet = uint8_t(f.FrameSet + 8);
      if (Visible && (MarchFrames[slot] == 0 || MarchFrames[slot] == 10))
        PlaySoundByName(kMarchFightSound);
    } else if (f.FrameSet >= 16) {
      f.FrameSet = uint8_t(f.FrameSet - 8);
    }
    ++MarchFrames[slot];
  }
  if (!TickElapsed(1000, MarchClock)) return;
  for (uint8_t slot = 1; slot <= 3; ++slot) {
    if (!MarchActive[slot]) continue;
    TMarchFigure& f = MarchFigures[slot];
    ++MarchElapsed[slot];
    const double ex = f.TargetX - MarchX[slot], ey = f.TargetY - MarchY[slot];
    if (std::fabs(ex) <= MarchSpeed && std::fabs(ey) <= MarchSpeed) {
      f.X = f.TargetX;
      f.Y = f.TargetY;
      if (!f.Standing) {
        f.Standing = true;
        f.Action = 8;
      }
      continue;
    }
    MarchStepTowards(MarchX[slot], MarchY[slot], f.TargetX, f.TargetY, MarchSpeed);
    f.X = MarchRound(MarchX[slot]);
    f.Y = MarchRound(MarchY[slot]);
  }
}

void TVillageStrategicMap::DrawWarOverlay() {
  const TPoint p = AbsolutePos();
  for (uint8_t slot = 1; slot <= 3; ++slot) {
    if (!MarchActive[slot]) continue;
    const std::string rest = SecondsText(MarchTotal[slot] - MarchElapsed[slot]);
    const uint16_t target = MarchTarget[slot];
    std::string line;
    if (MarchToBase[slot])
      line = target == 0 ? "Distance: Hades base remain: " + rest
                         : "Distance: " + MarchBaseName(target) + "Base" + rest;
    else
      line = std::string(MarchKind[slot] == 26 || MarchKind[slot] == 32 ? "Def. distance: "
                                                                        : "Distance: ") +
             MarchCityName(target) + " cities remain:" + rest;
    OverlayLine(p.X + 475 - 6 * int32_t(line.size()), p.Y + 503 - 12 * (slot - 1), line);
  }
  bool underAttack = false;
  int32_t n = 0;
  const auto listed = [&](const std::string& line) {
    OverlayLine(p.X + 32, p.Y + 54 + 12 * n, line);
    ++n;
  };
  TVillageArmies& armies = VillageArmies();
  for (int32_t city = 1; city <= kCities; ++city)
    for (int32_t k = 1; k <= 3; ++k) {
      const TVillageAttacker& a = armies.CityAttackers[size_t(city)][size_t(k)];
      if (a.Finished != 0 || !a.HasFigure) continue;
      const bool defence = a.Kind == 26 || a.Kind == 32;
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
      const TVillageAttacker& a = armies.BaseAttackers[size_t(base)][size_t(k)];
      if (a.Finished != 0 || !a.HasFigure || !a.Shown || !MarchOwnedByLocal(a.Target)) continue;
      listed("Will be attacked by:" + MarchBaseName(base) + " bases remain:" + a.RemainingText());
      underAttack = true;
    }
  OwnCityUnderAttack = underAttack;
}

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
      MarchChat(CityCut(head + " base. Remains:", 43) + a.RemainingText());
    }
}
