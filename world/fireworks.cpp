/*
 * Runs a fixed pool of forty lights in which a thrown rocket and the burst it ends in share one
 * light, and separately drives a strip light in mid-screen. A launch takes the first finished
 * light. Update then moves the lights, clears the burst areas of the update before, draws, and
 * turns each landed rocket into a burst or frees a light that has run out. A burst area therefore
 * answers BurstKindAt from the end of one Update until the next. Lights are held in screen
 * coordinates with the view origin of their launch, burst areas in map coordinates.
 */
#include "world/fireworks.h"

#include "graphics/pic_db.h"
#include "platform/bytes.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "sound/sound_player.h"
#include "world/map.h"

TKz_EffectManage* FireworksManage = nullptr;
TLight* CenterStripLight = nullptr;
TEffectLight* CenterLight = nullptr;

namespace fireworks_parts {
namespace {

// Frames serves as both the last frame and the strip length. DrawDy moves only the picture and
// AreaDy only the burst area, so the two can be tuned apart.
struct BurstRule {
  const char* Picture;
  int32_t FrameMs;
  uint8_t Frames;
  int32_t DrawDy;
  uint8_t Follow;
  int32_t AreaDy;
  int32_t HalfWidth;
  int32_t HalfHeight;
  const char* Sound;
};

// Indexed by rocket kind less 1. FollowView acts on Follow 1 alone, so only the first burst keeps
// to its map point; the other two stay where they are on the screen while the view scrolls.
constexpr BurstRule kBursts[] = {
    {"S10682", 17, 17, 60, 1, 0, 50, 30, "sound\\SEB0031.wav"},
    {"S10797", 10, 10, 65, 2, 0, 60, 40, "sound\\SEB0153.wav"},
    {"S40017", 12, 12, 60, 3, 60, 60, 60, "sound\\SEB0051.wav"},
};

// Without a map the origin is (0, 0), and screen and map coordinates are then the same.
void ViewOrigin(int32_t& x, int32_t& y) {
  x = SceneMap ? SceneMap->ViewX : 0;
  y = SceneMap ? SceneMap->ViewY : 0;
}

}  // namespace
}  // namespace fireworks_parts

// --- The fireworks light ------------------------------------------------------------

void TFireworksLight::Launch(const std::string& Name, int32_t FrameDurationMs, uint8_t First,
                             uint8_t Last, uint8_t Strip, uint8_t Move, int32_t AtX, int32_t AtY,
                             uint8_t Level, bool Looped, uint16_t OffsetY, int32_t ToX, int32_t ToY,
                             double PixelsPerMs, uint8_t FollowMode, uint8_t LightKind) {
  if (!Finished) return;
  Start(Name, FrameDurationMs, First, Last, Strip, Move, AtX, AtY, Level, Looped, OffsetY, ToX, ToY,
        PixelsPerMs);
  // This origin is what FollowView measures scrolling against, so it must be noted anew at each
  // launch.
  fireworks_parts::ViewOrigin(LaunchViewX, LaunchViewY);
  Follow = FollowMode;
  Kind = LightKind;
  Finished = false;
}

// Shifts the position in place, so a second call would shift it again. With a launch view X of 100
// and a view X of 130 now, the light moves 30 pixels left.
void TFireworksLight::FollowView(int32_t ViewX, int32_t ViewY) {
  if (Follow != 1) return;
  X += LaunchViewX - ViewX;
  Y += LaunchViewY - ViewY;
}

bool TFireworksLight::DrawOnMap() {
  // The shift is wanted for this draw only. Without putting the position back, each draw would add
  // the whole scroll distance once more.
  HeldX = X;
  HeldY = Y;
  int32_t vx = 0;
  int32_t vy = 0;
  fireworks_parts::ViewOrigin(vx, vy);
  FollowView(vx, vy);
  const bool result = Draw(true);
  X = HeldX;
  Y = HeldY;
  return result;
}

// --- The pool ------------------------------------------------------------------------

TKz_EffectManage::TKz_EffectManage() {
  // Slot 0 stays null; each loop over the pool has to start at 1.
  for (int i = 1; i <= kLights; ++i)
    Lights[size_t(i)] = std::make_unique<TFireworksLight>();
}

void TKz_EffectManage::Launch(const std::string& Name, int32_t FrameDurationMs, uint8_t First,
                              uint8_t Last, uint8_t Strip, uint8_t Move, int32_t AtX, int32_t AtY,
                              uint8_t Level, bool Looped, uint16_t OffsetY, int32_t ToX,
                              int32_t ToY, double PixelsPerMs, uint8_t Follow, uint8_t Kind) {
  // When all forty lights are busy the launch is dropped without a sign to the caller.
  for (int i = 1; i <= kLights; ++i) {
    TFireworksLight& light = *Lights[size_t(i)];
    if (!light.Finished) continue;
    light.Launch(Name, FrameDurationMs, First, Last, Strip, Move, AtX, AtY, Level, Looped, OffsetY,
                 ToX, ToY, PixelsPerMs, Follow, Kind);
    ++LightsInUse;
    return;
  }
}

void TKz_EffectManage::LaunchRocket(uint8_t Kind, int32_t X, int32_t Y, int32_t ToX, int32_t ToY) {
  const char* picture = Kind == 1 ? "3794" : Kind == 2 ? "3788" : Kind == 3 ? "4928" : nullptr;
  if (!picture) return;
  // The rocket starts 50 pixels above the given point: Y 300 launches at 250. Follow 1 lets Burst
  // work out its map point, and Kind stays on the light to pick the burst.
  Launch(picture, 10, 1, 1, 1, 4, X, Y - 50, 255, true, 10, ToX, ToY, 0.36, 1, Kind);
}

void TKz_EffectManage::Update() {
  for (int i = 1; i <= kLights; ++i) {
    TFireworksLight& light = *Lights[size_t(i)];
    if (light.Number != 0) light.Update();
  }
  // Has to run before the last loop, which adds the new areas; the other way round they would be
  // gone before BurstKindAt could find them.
  for (int i = 1; i <= kAreas; ++i) {
    if (Areas[size_t(i)].Kind != 0) RemoveBurstArea(i);
  }
  DrawAll();
  for (int i = 1; i <= kLights; ++i) {
    TFireworksLight& light = *Lights[size_t(i)];
    if (light.Finished || light.Number != 0) continue;
    // A burst is launched with kind 0, so when it ends it takes the other branch and frees its
    // light instead of bursting again.
    if (light.Kind >= 1 && light.Kind <= 3) {
      Burst(light);
    } else {
      light.Kind = 0;
      light.Follow = 0;
      light.LaunchViewX = light.LaunchViewY = 0;
      light.HeldX = light.HeldY = 0;
      light.Finished = true;
      // A rocket and its burst count as one light in use, because Burst relaunches the light
      // directly and not through the pool's Launch.
      --LightsInUse;
    }
  }
}

// The landed rocket becomes its burst on the same light.
void TKz_EffectManage::Burst(TFireworksLight& light) {
  const fireworks_parts::BurstRule& rule = fireworks_parts::kBursts[light.Kind - 1];
  // Kept aside because the relaunch below sets the light's Kind to 0, while the area still needs
  // the rocket's kind.
  const uint8_t kind = light.Kind;
  int32_t vx = 0;
  int32_t vy = 0;
  fireworks_parts::ViewOrigin(vx, vy);
  // Here the shift is meant to stay. A rocket at X 400 launched under view X 100 moves to 370 when
  // the view is at 130, and 370 + 130 gives map X 500, the same point as 400 + 100.
  light.FollowView(vx, vy);
  const int32_t landX = light.X + vx;
  const int32_t landY = light.Y + vy;
  // Launch works on free lights only; the landed rocket hands its light over.
  light.Finished = true;
  light.Launch(rule.Picture, rule.FrameMs, 1, rule.Frames, rule.Frames, 2, light.X,
               light.Y + rule.DrawDy, 25, false, 0, 0, 0, 0, rule.Follow, 0);
  // For kind 3 the area is moved down by its half height of 60, so it reaches from the landing row
  // to 120 below it.
  AddBurstArea(landX, landY + rule.AreaDy, rule.HalfWidth, rule.HalfHeight, kind);
  const std::string sound = ExeDir + rule.Sound;
  if (platform::FileExists(sound)) PlaySoundByName(sound);
}

void TKz_EffectManage::DrawAll() {
  // Only the drawing pauses in battle; Update still moves the lights and makes bursts.
  if (LocalPlayer && LocalPlayerInBattle()) return;
  for (int i = 1; i <= kLights; ++i) {
    TFireworksLight& light = *Lights[size_t(i)];
    if (!light.Finished) light.DrawOnMap();
  }
}

uint8_t TKz_EffectManage::BurstKindAt(int32_t X, int32_t Y) const {
  // Counting only to AreasInUse relies on the used slots being packed from 1. Update clears them
  // all and AddBurstArea fills the lowest empty one, which keeps them so.
  for (int i = 1; i <= AreasInUse && i <= kAreas; ++i) {
    const TBurstArea& a = Areas[size_t(i)];
    // Right and Bottom lie outside the area. Where areas overlap, the lowest slot decides.
    if (X >= a.Left && X < a.Right && Y >= a.Top && Y < a.Bottom) return a.Kind;
  }
  return 0;
}

void TKz_EffectManage::AddBurstArea(int32_t CentreX, int32_t CentreY, int32_t HalfWidth,
                                    int32_t HalfHeight, uint8_t Kind) {
  for (int i = 1; i <= kAreas; ++i) {
    TBurstArea& a = Areas[size_t(i)];
    if (a.Kind != 0) continue;
    // The sums are made in 64 bits and then clamped, so a centre near the edge of the int32 range
    // cannot wrap round.
    a = {platform::Clamp32(int64_t{CentreX} - HalfWidth),
         platform::Clamp32(int64_t{CentreY} - HalfHeight),
         platform::Clamp32(int64_t{CentreX} + HalfWidth),
         platform::Clamp32(int64_t{CentreY} + HalfHeight), Kind};
    ++AreasInUse;
    return;
  }
}

void TKz_EffectManage::RemoveBurstArea(int32_t Slot) {
  if (Slot < 1 || Slot > kAreas) return;
  Areas[size_t(Slot)] = {};
  // The count drops even for an empty slot, so the caller checks Kind first, as Update does.
  if (AreasInUse > 0) --AreasInUse;
}

// --- Centre light ----------------------------------------------------------------------

void ShowCenterLight(const std::string& Name, uint8_t Intensity) {
  if (!CenterStripLight) CenterStripLight = new TLight();
  int32_t index = -1;
  if (PicDB) {
    index = PicDB->IndexOfName(Name);
    if (index == -1) {
      PicDB->LoadFromPacks(Name, 0, 0, false);
      index = PicDB->IndexOfName(Name);
    }
  }
  if (index == -1) {
    // Hides a strip shown earlier, which would otherwise go on under a name that was not asked
    // for.
    CenterStripLight->Number = 0;
    return;
  }
  const int32_t x = ScreenWidth / 2;
  // The picture holds seven frames, so a seventh of its height is one frame. A height of 700 on a
  // 600 line screen gives (100 + 600) / 2 = 350, half a frame below the middle.
  const int32_t y = (PicDB->PicHeight(index) / 7 + ScreenHeight) / 2;
  CenterStripLight->Start(Name, 250, 1, 7, 7, 2, x, y, Intensity, true, 0, 0, 0, 0.36);
  CenterStripLight->Number = 1;
}

void DrawCenterLight() {
  if (CenterLight && !CenterLight->PictureName.empty()) CenterLight->Draw();
  if (CenterStripLight && CenterStripLight->Number != 0) CenterStripLight->Draw(true);
}

// The lights are kept and only stop drawing, so a later ShowCenterLight can use the strip again.
void StopCenterLight() {
  if (CenterLight) CenterLight->Reset();
  if (CenterStripLight) CenterStripLight->Number = 0;
}

void FreeCenterLights() {
  delete CenterStripLight;
  // With the pointers null, later draw and stop calls do nothing and ShowCenterLight makes a new
  // strip light.
  CenterStripLight = nullptr;
  delete CenterLight;
  CenterLight = nullptr;
}
