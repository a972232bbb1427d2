/*
 * Runs the lights of battle skills from waiting through running to finished. Fill reads a motion
 * record, sets the name and path, calls Start and, for path modes 5 and 6, Scatter, which makes
 * sub-lights of the same type. Update then advances frames, moves the light along its path and
 * checks the start trigger; Draw turns the current state into a picture name and paints it. Lights
 * share the battle ground's camera, which a followed light may move itself, and the fighter
 * field's overlay flag. Path points, sub-lights and path indices count from 1.
 */
#include "battle/presentation/battle_light.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string_view>

#include "battle/fighters/fight_hum.h"
#include "battle/fighters/fighter_field.h"
#include "battle/presentation/battle_ground.h"
#include "battle/presentation/fight_channel.h"
#include "battle/rules/battle_grid.h"
#include "battle/rules/motion_skill.h"
#include "graphics/mrg_data.h"
#include "graphics/pic_db.h"
#include "hud/main_buttons.h"
#include "platform/arith_errors.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace {

// A light of mode 3 whose owner uses this skill gets both ends of its leg at one point; see
// AimAtTarget.
constexpr int32_t kNoCurveSkill = 60003;
constexpr uint8_t kBaseAction = 23;

// Frames are stored in a byte, so sums are clamped here first; a plain cast would turn 256 into
// frame 0.
uint8_t ClampFrame(int32_t v) {
  return uint8_t(std::clamp(v, 0, 255));
}

// Cuts the name at 31 characters and always ends it with a zero, which AppendTwoDigits needs for
// its strlen.
void CopyName(std::array<char, 32>& to, std::string_view from) {
  const size_t n = std::min(from.size(), to.size() - 1);
  std::memcpy(to.data(), from.data(), n);
  to[n] = '\0';
}

// base + two digits (direction or frame), as "%.2d" writes them: a minus
// sign, then at least two digits, cut where the name is full. Every light
// names its picture on every frame, so this stays clear of printf.
void AppendTwoDigits(std::array<char, 32>& name, int32_t v) {
  // Worked cases: 7 appends "07", -3 appends "-03" and 123 appends "123". A name that already
  // holds 31 characters is left as it is.
  const size_t n = std::strlen(name.data());
  if (n + 1 >= name.size()) return;
  std::array<char, 16> digits{};
  size_t len = 0;
  if (v < 0) digits[len++] = '-';
  // Negating in unsigned arithmetic also gives the right magnitude for the lowest int32, where -v
  // would overflow.
  const uint32_t magnitude = v < 0 ? 0u - uint32_t(v) : uint32_t(v);
  if (magnitude < 10) digits[len++] = '0';
  len = size_t(std::to_chars(digits.data() + len, digits.data() + digits.size(), magnitude).ptr -
               digits.data());
  // One byte stays reserved for the terminator: with 30 characters in place only the first digit
  // is kept.
  const size_t kept = std::min(len, name.size() - 1 - n);
  std::memcpy(name.data() + n, digits.data(), kept);
  name[n + kept] = '\0';
}

bool StartsWithAJ(std::string_view name) {
  return name.size() >= 2 && (name[0] == 'A' || name[0] == 'a') &&
         (name[1] == 'J' || name[1] == 'j');
}

// Every ordinary light picture drawn once; the list only grows.
std::set<std::string, std::less<>>& LightPictures() {
  // The transparent comparison (std::less<>) lets FindPicture search with a string_view without
  // building a string for every drawn frame.
  static std::set<std::string, std::less<>> names;
  return names;
}

enum class PicKind { Ordinary, Jpg, Tga };

// Index means something only together with Kind, because each kind has its own lookup and size
// calls in PicDB. An Index of -1 says no picture was found.
struct FoundPicture {
  PicKind Kind = PicKind::Ordinary;
  int32_t Index = -1;
};

// A light picture by the naming rules; loading it from the packs on demand
// when asked to.
FoundPicture FindPicture(std::string_view name, bool load, std::string_view tgaName) {
  FoundPicture f;
  if (!PicDB || name.empty()) return f;
  // The rules are tried in order: TGA first, then the AJ names, then ordinary pictures. The TGA
  // rule wants the given name plus exactly two more characters, the room a two-digit frame takes.
  if (name.substr(0, tgaName.size()) == tgaName && name.size() == tgaName.size() + 2) {
    f.Kind = PicKind::Tga;
    f.Index = PicDB->IndexOfTga(name);
    if (f.Index < 0 && load) {
      // After a load the index is asked for again; it stays negative when the packs did not supply
      // the picture, and callers must test for that.
      PicDB->LoadFromPacks(name, PackKindTga, 0, true);
      f.Index = PicDB->IndexOfTga(name);
    }
    return f;
  }
  if (StartsWithAJ(name)) {
    f.Kind = PicKind::Jpg;
    f.Index = PicDB->IndexOfJpg(name);
    if (f.Index < 0 && load) {
      PicDB->LoadFromPacks(name, PackKindJpg, 0, true);
      f.Index = PicDB->IndexOfJpg(name);
    }
    return f;
  }
  if (load) {
    f.Index = PicDB->IndexOfName(name);
    if (f.Index >= 0 && LightPictures().find(name) == LightPictures().end())
      LightPictures().emplace(name);
  } else {
    // Without loading, a known but not yet loaded entry counts as not found, so Start can look for
    // a picture without bringing one in.
    const int32_t e = PicDB->Names.ObjectOf(name);
    f.Index =
        e >= 0 && size_t(e) < PicDB->Entries.size() && PicDB->Entries[size_t(e)].Loaded ? e : -1;
  }
  return f;
}

int32_t WidthOf(const FoundPicture& f) {
  if (f.Index < 0 || !PicDB) return 0;
  switch (f.Kind) {
    case PicKind::Jpg:
      return PicDB->JpgWidth(f.Index);
    case PicKind::Tga:
      return PicDB->TgaWidth(f.Index);
    default:
      return PicDB->PicWidth(f.Index);
  }
}

int32_t HeightOf(const FoundPicture& f) {
  if (f.Index < 0 || !PicDB) return 0;
  switch (f.Kind) {
    case PicKind::Jpg:
      return PicDB->JpgHeight(f.Index);
    case PicKind::Tga:
      return PicDB->TgaHeight(f.Index);
    default:
      return PicDB->PicHeight(f.Index);
  }
}

// Slot 0 and negative slots mean no fighter, and so does a missing field, so every caller must
// handle null.
TFightHum* FighterAt(int32_t slot) {
  TFighterField* field = FighterField();
  return field && slot > 0 ? field->Fighter(slot) : nullptr;
}

// The flag belongs to the field, not to one light. When one light clears it, another that still
// needs it sets it again in its next Draw.
void ClearOverlay() {
  if (TFighterField* field = FighterField()) field->SetLightOverlay(false);
}

void SetOverlay() {
  if (TFighterField* field = FighterField()) field->SetLightOverlay(true);
}

}  // namespace

// --- Names and directions -------------------------------------------------------

void LightBaseName(int32_t number, int32_t facing, std::string& name) {
  // The facing indexes the suffix: number 10006 with facing 1 gives "S10006L", and 100123 with
  // facing 0 gives "AJ123". A facing outside 0..10 leaves the name untouched, which is why Fill
  // clears it beforehand.
  static constexpr const char* kSuffix[11] = {"",  "L",  "R",  "F",  "B", "U",
                                              "D", "RU", "RD", "LU", "LD"};
  if (facing < 0 || facing > 10) return;
  if (number < 100'000)
    name = "S" + std::to_string(number);
  else
    name = "AJ" + std::to_string(int64_t(number) - 100'000);
  name += kSuffix[facing];
}

// Directions run counter-clockwise from up: 0 is U, 1 is LU, 2 is L and so on to 7, RU. An unknown
// direction gives 0, the facing without a suffix. DirectionOfFacing is the inverse, so the two
// tables must be changed together.
uint8_t FacingOfDirection(int32_t direction) {
  static constexpr uint8_t kFacing[8] = {5, 9, 1, 10, 6, 8, 2, 7};
  return direction >= 0 && direction < 8 ? kFacing[direction] : 0;
}

uint8_t DirectionOfFacing(int32_t facing) {
  // Facings 0, 3 and 4 have no direction of their own; they and unknown values give 8, one past
  // the valid range 0..7.
  switch (facing) {
    case 1:
      return 2;
    case 2:
      return 6;
    case 5:
      return 0;
    case 6:
      return 4;
    case 7:
      return 7;
    case 8:
      return 5;
    case 9:
      return 1;
    case 10:
      return 3;
    default:
      return 8;
  }
}

// Samples a Bezier curve of any degree by summing the Bernstein weights. A count of 5 takes t = 0,
// 0.25, 0.5 and 0.75 in the loop, and the end point is copied from the last control point so that
// rounding cannot miss it. With no control points the result is count zero points.
void BezierPath(const std::vector<Pv_TLight::TPoint>& control, int32_t count,
                std::vector<Pv_TLight::TPoint>& out) {
  out.assign(size_t(std::max(count, 0)), {});
  if (count <= 0 || control.empty()) return;
  const int32_t n = int32_t(control.size()) - 1;
  for (int32_t j = 1; j < count; ++j) {
    const double t = count > 1 ? double(j - 1) / (count - 1) : 0.0;
    double x = 0, y = 0, binomial = 1;
    for (int32_t i = 0; i <= n; ++i) {
      // Builds each binomial coefficient from the one before; for three control points (n = 2) the
      // values are 1, 2, 1.
      if (i > 0) binomial = binomial * (n - i + 1) / i;
      const double w = binomial * std::pow(t, i) * std::pow(1 - t, n - i);
      x += w * control[size_t(i)].X;
      y += w * control[size_t(i)].Y;
    }
    out[size_t(j - 1)] = {RoundEvenSaturated(x), RoundEvenSaturated(y)};
  }
  out[size_t(count - 1)] = control.back();
}

// --- Life cycle ----------------------------------------------------------------

Pv_TLight::Pv_TLight() {
  Restart();
}

Pv_TLight::~Pv_TLight() = default;

// Rewinds the path and loop count and sets all timers to now, but leaves state, position, frame
// and path points alone. Update calls it again when the wait ends, so waiting time is not counted
// as animation or travel.
void Pv_TLight::Restart() {
  FSpareByte2 = 0;
  FLegSet = 0;
  FPathIndex = 1;
  FLoopNo = 1;
  const double now = GetTickCount();
  FFrameTimer = FSpareTimer = FTimerX = FTimerY = FStartTime = now;
}

// Leaves the light finished with path mode 0, so Update neither moves it nor starts it until Start
// is called. The name and the allocated sub-lights stay for reuse.
void Pv_TLight::Clear() {
  FHoldFrame = FFirstFrame = FLastFrame = FFrame = 0;
  FPlayMode = FPathMode = 0;
  FFrameTime = 0;
  FSpeed = 0;
  FTrigger = 0;
  FLoops = 0;
  FLoopNo = 1;
  FPathCount = 0;
  FPathIndex = 1;
  FPath.fill({});
  FLegSet = 0;
  FX = FY = FStartX = FStartY = FTargetX = FTargetY = 0;
  FRect = TRect{};
  FAnchorLeft = FAnchorTop = FAnchorRight = FAnchorBottom = 0;
  FSubCount = 0;
  FFrameTimer = FSpareTimer = FTimerX = FTimerY = FStartTime = 0;
  FState = kFinished;
}

void Pv_TLight::SetPathCount(int32_t count) {
  FPathCount = std::clamp(count, 0, kMaxPathPoints);
}

// An index outside 1..kMaxPathPoints is dropped silently; slot 0 is never a path point.
void Pv_TLight::SetPathPoint(int32_t index, int32_t x, int32_t y) {
  if (index < 1 || index > kMaxPathPoints) return;
  FPath[size_t(index)] = {x, y};
}

void Pv_TLight::SetSubCount(int32_t count) {
  FSubCount = std::clamp(count, 0, kMaxSubLights);
}

// The clamp makes a read past the last slot return the last slot, so PathAt(i + 1) is valid for
// every i.
const Pv_TLight::TPoint& Pv_TLight::PathAt(int32_t i) const {
  return FPath[size_t(std::clamp(i, 1, kMaxPathPoints))];
}

void Pv_TLight::Start(uint8_t holdFrame, uint8_t firstFrame, uint8_t lastFrame, int32_t trigger,
                      uint8_t playMode, uint8_t pathMode, int32_t frameTime, double speed,
                      uint8_t intensity, int32_t startX, int32_t startY) {
  // The position goes in before the main Start runs, because that one places and anchors the light
  // from FX and FY.
  FX = FStartX = startX;
  FY = FStartY = startY;
  Start(holdFrame, firstFrame, lastFrame, trigger, playMode, pathMode, frameTime, speed, intensity);
}

void Pv_TLight::Start(uint8_t holdFrame, uint8_t firstFrame, uint8_t lastFrame, int32_t trigger,
                      uint8_t playMode, uint8_t pathMode, int32_t frameTime, double speed,
                      uint8_t intensity) {
  // A reused light starts its wait, path and loops afresh.
  Restart();
  FHoldFrame = holdFrame;
  FFirstFrame = firstFrame;
  FLastFrame = lastFrame;
  FPlayMode = playMode;
  FPathMode = pathMode;
  FFrameTime = frameTime;
  // A NaN or infinite speed would spoil every step computed from it, so such a light gets speed 0
  // and stands still.
  FSpeed = std::isfinite(speed) ? speed : 0;
  FIntensity = intensity;
  FPathCount = std::clamp(FPathCount, 0, kMaxPathPoints);
  FSubCount = std::clamp(FSubCount, 0, kMaxSubLights);
  // Forgets the pictures of an earlier run; otherwise FrameName could still return the names saved
  // for that flight.
  FHasPicture = 0;
  FAdditive = 0;
  FDirPicture[0] = '\0';
  FCurvePicture[0] = '\0';
  // The camera origin must be known before ScreenPlace, which subtracts it, and ScreenPlace must
  // come before Anchor, which reads the screen position.
  FOriginX = BattleGround ? BattleGround->FCameraX : 0;
  FOriginY = BattleGround ? BattleGround->FCameraY : 0;
  ScreenPlace(FX, FY);
  Anchor();
  // A last frame below the first means the animation counts down, for example from 9 to 2.
  // AdvanceFrame picks its branch by this flag.
  FBackward = FLastFrame < FFirstFrame;
  FFrame = FFirstFrame;
  const size_t f = std::min<size_t>(FFrame, FWidths.size() - 1);
  FRect = TRect{0, 0, FWidths[f], FHeights[f]};
  FTrigger = trigger;
  FState = kWaiting;
  std::array<char, 32> name{};
  CopyName(name, FName);
  AppendTwoDigits(name, FFrame);
  // Takes the picture only if it is already loaded; loading is left to Draw.
  FPic = FindPicture(name.data(), false, "aaaaS10006").Index;
}

// --- Frame update --------------------------------------------------------------

void Pv_TLight::Update(int32_t progress) {
  const bool scatter = FPathMode == 5 || FPathMode == 6;
  // The vector has a slot 0 that is not updated here, so its size less one bounds the loop. An
  // empty vector gives -1 and the loops do not run.
  const int32_t subs = std::min<int32_t>(FSubCount, int32_t(FSubLights.size()) - 1);
  // Frames advance before the path step, since DirectionalFlight puts the current frame into its
  // picture name.
  if (FState == kRunning) AdvanceFrame();
  if (scatter) {
    for (int32_t i = 1; i <= subs; ++i) {
      Pv_TLight& sub = *FSubLights[size_t(i)];
      if (sub.FState == kRunning) sub.AdvanceFrame();
    }
  }
  FOriginX = BattleGround ? BattleGround->FCameraX : 0;
  FOriginY = BattleGround ? BattleGround->FCameraY : 0;
  // The trigger is checked after this step, so a light that starts in this update first moves in
  // the next one.
  PathStep();
  if (scatter) {
    for (int32_t i = 1; i <= subs; ++i) {
      Pv_TLight& sub = *FSubLights[size_t(i)];
      // Copied after the parent's own step, so a camera that the step has just moved is already
      // taken into account.
      sub.FOriginX = FOriginX;
      sub.FOriginY = FOriginY;
      sub.PathStep();
    }
  }
  if (FState == kWaiting) {
    // A trigger of 1..100 is a skill progress to reach; other values are a wait in ticks. So 40
    // starts at progress 40, while 250 starts 250 ms after FStartTime.
    if (FTrigger < 1 || FTrigger > 100)
      StartByTime();
    else if (progress >= FTrigger) {
      FState = kRunning;
      Restart();
    }
  }
  if (!scatter) return;
  for (int32_t i = 1; i <= subs; ++i) {
    Pv_TLight& sub = *FSubLights[size_t(i)];
    if (sub.FState != kWaiting) continue;
    // Sub-lights start in two stages. Reaching the progress replaces the trigger with a wait above
    // 100 ticks that has a random part, so later updates take the branch below and the sub-lights
    // of one scatter start at different moments.
    if (sub.FTrigger >= 0 && sub.FTrigger <= 100) {
      if (progress >= sub.FTrigger) {
        sub.FStartTime = GetTickCount();
        sub.FTrigger = 101 + Random(FDelayMax);
      }
    } else {
      sub.StartByTime();
    }
  }
}

void Pv_TLight::StartByTime() {
  // A negative trigger waits no time at all.
  if (FTrigger > 0 && TicksSince(FStartTime) < uint32_t(FTrigger)) return;
  FState = kRunning;
  Restart();
}

void Pv_TLight::Finish() {
  FState = kFinished;
  ClearOverlay();
}

void Pv_TLight::AdvanceFrame() {
  const uint32_t elapsed = TicksSince(FFrameTimer);
  if (FPlayMode == 4) {
    // Held: the frame never advances, a frame above the hold falls back.
    if (elapsed > uint32_t(std::max(FFrameTime, 0))) {
      FFrameTimer = GetTickCount();
      if (FFrame > FHoldFrame) FFrame = FHoldFrame;
    }
    return;
  }
  int32_t k = 1;
  // The frame count makes up for slow updates: with a frame time of 100 and 250 elapsed, (250 +
  // 99) / 100 - 1 = 2 frames. The sum is taken in 64 bits so it cannot wrap. The result can be 0,
  // hence the k > 0 tests below.
  if (FFrameTime > 0) {
    if (elapsed < uint32_t(FFrameTime)) return;
    // The least n with n frame times covering the elapsed time, less one.
    k = int32_t((uint64_t(elapsed) + uint32_t(FFrameTime) - 1) / uint32_t(FFrameTime)) - 1;
  }
  // A frame time of 0 (or less) advances one frame per update.
  FFrameTimer = GetTickCount();
  const int32_t frame = FFrame;
  switch (FPlayMode) {
    // Mode 1 loops, and FLoops 0 means without end. FLoopNo starts at 1 and grows at each wrap, so
    // going forward with FLoops 3 the third wrap makes it 4 and finishes the light.
    case 1:
      if (!FBackward) {
        if (frame >= FLastFrame) {
          FFrame = FFirstFrame;
          if (FLoops != 0) {
            ++FLoopNo;
            if (FLoopNo > FLoops) Finish();
            return;
          }
        }
        if (FFirstFrame != FLastFrame && k > 0)
          FFrame = ClampFrame(std::min<int32_t>(FFrame + k, FLastFrame));
      } else {
        if (frame < FLastFrame) {
          if (FLoops != 0 && ++FLoopNo > FLoops) {
            FFrame = FFirstFrame;
            Finish();
            return;
          }
          FFrame = FFirstFrame;
        }
        if (k > 0) FFrame = ClampFrame(std::max<int32_t>(std::max<int32_t>(FFrame, 1) - k, 0));
      }
      break;
    // Mode 2 never finishes the light itself: going forward, the frame climbs no further than
    // FHoldFrame and stays on show.
    case 2:
      if (!FBackward) {
        if (frame > FLastFrame) FFrame = FLastFrame;
        if (k > 0) FFrame = ClampFrame(std::min<int32_t>(FFrame + k, FHoldFrame));
      } else {
        if (frame < FLastFrame) FFrame = FLastFrame;
        if (k > 0) FFrame = ClampFrame(std::max<int32_t>(FFrame - k, 0));
      }
      break;
    // Mode 3 plays once and finishes when the frame has passed FLastFrame.
    case 3:
      if (!FBackward) {
        if (frame > FLastFrame) {
          Finish();
          FFrame = FFirstFrame;
        } else if (k > 0) {
          if (FFrame > FHoldFrame) FFrame = FHoldFrame;
          // The frame may go one past the hold so that the end test can succeed. With last and
          // hold both 5, frame 5 moves to 6, and the next advance finishes the light.
          FFrame = FFrame + k <= FHoldFrame ? ClampFrame(FFrame + k) : ClampFrame(FHoldFrame + 1);
        }
      } else {
        if (frame < FLastFrame) {
          Finish();
          FFrame = FFirstFrame;
        } else if (k > 0) {
          FFrame = ClampFrame(std::max<int32_t>(FFrame - k, 0));
        }
      }
      break;
    default:
      break;
  }
}

// --- Paths ---------------------------------------------------------------------

bool Pv_TLight::CameraFollows() const {
  // Both the owner and the light must ask for the camera; a light without an owner flies on its
  // own.
  const TFightHum* owner = FighterAt(FOwner);
  return owner && owner->FCameraFollow && FCameraFollow;
}

// Points the current leg at the aimed fighter, 50 above its position. PathStep calls this on every
// step, but SetLeg reads the points only while no leg is set, so a target that moves later does
// not bend a leg already under way. Without an aimed fighter the stored points stay in use.
void Pv_TLight::AimAtTarget(bool skillRule) {
  SetPathCount(2);
  TFightHum* aimed = FighterAt(FAimed);
  if (!aimed) return;
  const Pv_TBattleMotion& m1 = aimed->Channel(1).Motion;
  TPoint to =
      aimed->FActionBase == kBaseAction ? TPoint{m1.FBaseX, m1.FBaseY} : TPoint{m1.FX, m1.FY};
  to.Y -= 50;
  const int32_t next = std::clamp(FPathIndex + 1, 1, kMaxPathPoints);
  FPath[size_t(next)] = to;
  const TFightHum* owner = FighterAt(FOwner);
  if (skillRule && owner && owner->FSkillId == kNoCurveSkill) {
    const Pv_TBattleMotion& m0 = aimed->Channel(0).Motion;
    const TPoint p{m0.FX, m0.FY - 50};
    FPath[size_t(std::clamp(FPathIndex, 1, kMaxPathPoints))] = p;
    FPath[size_t(next)] = p;
  }
}

void Pv_TLight::SetLeg(int32_t i) {
  // A leg is measured once and kept until FLegSet is cleared. From (100, 100) to (400, 500) the
  // distances are 300 and 400 and the length is 500, which makes y the main axis.
  if (FLegSet) return;
  const TPoint& from = PathAt(i);
  const TPoint& to = PathAt(i + 1);
  FDistX = platform::Clamp32(std::llabs(int64_t(from.X) - to.X));
  FDistY = platform::Clamp32(std::llabs(int64_t(from.Y) - to.Y));
  FLegLength = RoundEvenSaturated(std::sqrt(double(FDistX) * FDistX + double(FDistY) * FDistY));
  FTargetX = to.X;
  FTargetY = to.Y;
  FLegSet = 1;
}

void Pv_TLight::PathStep() {
  if (FState != kRunning) return;
  // Sleep(0) offers the rest of the time slice to other threads, for owners that ask for it.
  if (const TFightHum* owner = FighterAt(FOwner); owner && owner->FYieldLights) Sleep(0);
  switch (FPathMode) {
    // A resting light is placed again on every step because the camera may have moved, which
    // changes its screen position.
    case 0: {
      const TPoint& p = PathAt(FPathIndex);
      ScreenPlace(p.X, p.Y);
      break;
    }
    case 1:
    case 3:
      if (FPathMode == 3) AimAtTarget(true);
      // With fewer than two points, or at the last one, there is no leg to fly.
      if (FPathCount < 2 || FPathIndex >= FPathCount) break;
      SetLeg(FPathIndex);
      if (CameraFollows())
        FlyWithCamera();
      else
        Fly();
      if (Arrived()) {
        ++FPathIndex;
        FLegSet = 0;
        if (FPathIndex >= FPathCount) {
          // At the last point modes 1 and 3 turn into mode 0: the light stays there and its frames
          // play on. Modes 2, 4, 5 and 6 finish the light instead.
          FPathMode = 0;
          FPathIndex = FPathCount;
        }
      }
      break;
    case 2:
    case 4:
    case 5:
    case 6: {
      if (FPathMode == 4) AimAtTarget(false);
      if (FPathCount < 2 || FPathIndex >= FPathCount) break;
      SetLeg(FPathIndex);
      // For names built by LightBaseName from numbers below 100000 this is the number's first
      // digit: 1 flies straight and 5 picks its picture by heading. Mode 6 flies straight whatever
      // the name.
      const char second = FName.size() > 1 ? FName[1] : '\0';
      if (second == '1' || FPathMode == 6)
        StraightFlight();
      else if (second == '5')
        DirectionalFlight();
      else
        break;  // this light does not travel
      if (Arrived()) {
        FPathIndex = std::min(FPathIndex + 1, FPathCount);
        FLegSet = 0;
        ClearOverlay();
        if (FPathIndex >= FPathCount) FState = kFinished;
      }
      break;
    }
    default:
      break;
  }
}

int32_t Pv_TLight::StepAxis(int32_t v, int32_t target, bool mainAxis, double share, double& timer) {
  const uint32_t elapsed = TicksSince(timer);
  // The timer restarts even when the axis is already at its target, so idle time does not turn
  // into a jump on the next leg.
  timer = GetTickCount();
  if (v == target) return target;
  // A negative speed from a bad record stands still rather than drifting.
  const int32_t h = std::max(0, RoundEvenSaturated(FSpeed * elapsed));
  // The main axis takes the full step and the other its share. At speed 0.5 and 40 ms the step is
  // 20; on a leg of 300 by 400, y moves 20 and x moves 0.75 * 20 = 15.
  const int32_t step = mainAxis ? h : RoundEvenSaturated(share * h);
  const int64_t next = target > v ? int64_t(v) + step : int64_t(v) - step;
  // A step that would reach or pass the target lands exactly on it, which the equality test in
  // Arrived depends on.
  if ((target > v && next >= target) || (target < v && next <= target)) return target;
  return platform::Clamp32(next);
}

bool Pv_TLight::Arrived() const {
  // Only the longer axis decides, with x on a tie. The shorter one moves by rounded shares and can
  // lag behind, so waiting for both could hold up the leg.
  return FDistX < FDistY ? FY == FTargetY : FX == FTargetX;
}

void Pv_TLight::Fly() {
  const bool xMain = FDistX >= FDistY;
  // The 0.0001 keeps the division defined when the leg does not move on the other axis. StepAxis
  // uses the share only for the shorter axis, where it stays below 1.
  FX = StepAxis(FX, FTargetX, xMain, FDistX / (FDistY + 0.0001), FTimerX);
  FY = StepAxis(FY, FTargetY, !xMain, FDistY / (FDistX + 0.0001), FTimerY);
  ScreenPlace(FX, FY);
  Anchor();
  FDrawX = platform::Clamp32(int64_t(FX) + FOriginX);
  FDrawY = platform::Clamp32(int64_t(FY) + FOriginY);
}

// The light keeps to its side of the view while the camera takes the move
// whenever the light sits at the centre and heads away from it.
void Pv_TLight::FlyWithCamera() {
  if (!BattleGround) {
    Fly();
    return;
  }
  Pv_TBattleGround& g = *BattleGround;
  // The ground's follow step runs at this light's speed over its leg.
  g.FFollowSpeed = FSpeed;
  g.FDistX = FDistX;
  g.FDistY = FDistY;
  // Calling an empty std::function throws, so an unset link is replaced by a default view with no
  // scrolling.
  const TBattleFieldView field =
      BattleGroundLinks().Field ? BattleGroundLinks().Field() : TBattleFieldView{};
  const int32_t hw = BattleHalfWidth, hh = BattleHalfHeight;
  const int32_t cx = g.FCameraX, cy = g.FCameraY;
  const bool xMain = FDistX >= FDistY;

  // x: who moves.
  bool lightX = false;
  const int32_t sx = FX - cx;
  if (field.ScrollFlag && cx < g.FNearWidth) {
    lightX = FScreenX < hw || (FScreenX >= hw && FTargetX < FX);
    FAxisStateX = 1;
  } else if (cx > 0 && cx + BattleScreenWidth < g.FNearWidth) {
    // Between the edges the light moves only while it heads back towards the centre. With a half
    // width of 400, the camera at 500 and the light at 1000 flying left, the light steps itself
    // until it reaches 900, then the camera takes over.
    if (sx > hw && FX >= FTargetX) {
      lightX = true;
      FAxisStateX = 2;
    } else if (sx < hw && FX < g.FNearWidth / 2 && FTargetX >= FX) {
      lightX = true;
      FAxisStateX = 1;
    }
  } else if (cx > 0) {
    // Here the view has reached the right end, so the light moves itself when it is right of
    // centre, or at the centre and heading further right.
    lightX = FX > cx + hw || (FX == cx + hw && FX < FTargetX);
    FAxisStateX = 2;
  } else {
    lightX = FScreenX < hw || (FScreenX >= hw && FTargetX < FX);
    FAxisStateX = 1;
  }
  int32_t bx = hw;
  if (lightX) {
    bx = StepAxis(FX, FTargetX, xMain, FDistX / (FDistY + 0.0001), FTimerX);
  } else {
    const int32_t nx = g.FollowStepX(FX, FTargetX, 0, 1, 0, uint32_t(int64_t(FTimerX)));
    // The followed coordinate becomes the middle of the view, so the camera origin is half a
    // screen to its left.
    g.SetCamera(nx - hw, g.FCameraY);
    FAxisStateX = 0;
    // Restarted because the camera has used this time; the light would otherwise count it again
    // when it takes the axis back.
    FTimerX = GetTickCount();
  }

  // y: who moves.
  bool lightY = false;
  const int32_t sy = FY - cy;
  // The same choice for y, with states 3 and 4 for the upper and lower side. State 0 on either
  // axis says the camera took the move.
  if (cy < 1) {
    lightY = FScreenY < hh || (FScreenY == hh && FTargetY < FY);
    FAxisStateY = 3;
  } else if (cy + BattleScreenHeight < g.FNearHeight) {
    if (sy > hh && FTargetY < FY) {
      lightY = true;
      FAxisStateY = 4;
    } else if (sy < hh && FY < FTargetY) {
      lightY = true;
      FAxisStateY = 3;
    }
  } else {
    lightY = FY > cy + hh || (FY == cy + hh && FY < FTargetY);
    FAxisStateY = 4;
  }
  int32_t by = hh;
  if (lightY) {
    by = StepAxis(FY, FTargetY, !xMain, FDistY / (FDistX + 0.0001), FTimerY);
  } else {
    const int32_t ny = g.FollowStepY(FY, FTargetY, 0, 1, 0, uint32_t(int64_t(FTimerY)));
    g.SetCamera(g.FCameraX, ny - hh);
    FAxisStateY = 0;
    FTimerY = GetTickCount();
  }

  // Read again because either axis may have moved the camera; the old origin would put the light
  // off by that movement.
  FOriginX = g.FCameraX;
  FOriginY = g.FCameraY;
  // A camera axis keeps the light at the view's centre; a light axis keeps
  // the stepped value (in state 1 the stepped x as it is).
  FX = lightX ? bx : platform::Clamp32(int64_t(bx) + FOriginX);
  FY = lightY ? by : platform::Clamp32(int64_t(by) + FOriginY);
  ScreenPlace(FX, FY);
  Anchor();
  FDrawX = platform::Clamp32(int64_t(FX) + FOriginX);
  FDrawY = platform::Clamp32(int64_t(FY) + FOriginY);
}

// The arc height follows the distance left, zero at both ends and highest halfway. On a leg of 200
// with 100 left, a is 180, then 180 - 0.003 * 180 * 180 = 82.8, rounded to 83 and multiplied by
// FArcFactor. The 0.001 avoids a division by zero on an empty leg.
void Pv_TLight::ComputeArc() {
  const double dx = double(FTargetX) - FX, dy = double(FTargetY) - FY;
  const int32_t d = RoundEvenSaturated(std::sqrt(dx * dx + dy * dy));
  int32_t a = RoundEvenSaturated((0.5 - std::fabs(d / (FLegLength + 0.001) - 0.5)) * 360);
  a = RoundEvenSaturated(a - 0.003 * double(a) * a);
  FArc = RoundEvenSaturated(a * double(FArcFactor));
}

void Pv_TLight::StraightFlight() {
  if (CameraFollows())
    FlyWithCamera();
  else
    Fly();
  ComputeArc();
  // The arc shifts only the screen position. FX and FY stay on the straight line, so stepping and
  // arrival are unaffected, and since each flight step places the light anew the shift does not
  // add up. Anchor runs again to take in the new height.
  FScreenY = platform::Clamp32(FArcSign == 0 ? int64_t(FScreenY) - FArc : int64_t(FScreenY) + FArc);
  Anchor();
}

void Pv_TLight::DirectionalFlight() {
  // The heading is taken from the screen positions before and after the step, so it includes the
  // arc.
  const int32_t beforeX = FScreenX, beforeY = FScreenY;
  StraightFlight();
  std::array<char, 32> name{};
  // The name is the first four characters, the heading and the frame: "S5123" with heading 7 and
  // frame 2 becomes "S5120702".
  CopyName(name, std::string_view(FName).substr(0, 4));
  AppendTwoDigits(name, FacingOf16(beforeX, beforeY, FScreenX, FScreenY));
  AppendTwoDigits(name, FFrame);
  const FoundPicture f = FindPicture(name.data(), true, "aaaaS10006");
  FPic = f.Index;
  const size_t slot = std::min<size_t>(FFrame, FWidths.size() - 1);
  FWidths[slot] = WidthOf(f);
  FHeights[slot] = HeightOf(f);
  FWidth = FWidths[slot];
  FHeight = FHeights[slot];
  FDirPicture = name;
  FFrame = FFirstFrame;
  FLoopNo = 1;
}

// Converts ground coordinates to the view and centres the light by the size in slot 0, whatever
// frame is showing. The sums use 64 bits and are clamped, so extreme coordinates cannot overflow.
void Pv_TLight::ScreenPlace(int32_t x, int32_t y) {
  FScreenX = platform::Clamp32(int64_t(x) + FOffsetX - FOriginX);
  FScreenY = platform::Clamp32(int64_t(y) + FOffsetY - FOriginY);
  FLeft = platform::Clamp32(int64_t(FScreenX) - RoundEvenSaturated(FWidths[0] / 2.0));
  FTop = platform::Clamp32(int64_t(FScreenY) - RoundEvenSaturated(FHeights[0] / 2.0));
}

void Pv_TLight::Anchor() {
  // A screen-fixed light is anchored at its raw coordinates, so neither the camera nor the arc
  // moves its anchor.
  const int32_t x = FScreenFixed ? FX : FScreenX;
  const int32_t y = FScreenFixed ? FY : FScreenY;
  const int32_t hw = RoundEvenSaturated(FWidths[0] / 2.0),
                hh = RoundEvenSaturated(FHeights[0] / 2.0);
  FAnchorLeft = platform::Clamp32(int64_t(x) - hw);
  FAnchorTop = platform::Clamp32(int64_t(y) - hh);
  FAnchorRight = platform::Clamp32(int64_t(x) + hw);
  FAnchorBottom = platform::Clamp32(int64_t(y) + hh);
}

// --- Scatter -------------------------------------------------------------------

void Pv_TLight::Scatter() {
  // Clamps the count again before it sizes the vectors, then fills slots 0 to count, reusing
  // sub-lights made earlier.
  SetSubCount(FSubCount);
  const int32_t count = FSubCount;
  if (FSubLights.size() < size_t(count) + 1) FSubLights.resize(size_t(count) + 1);
  const auto jitter = [](int32_t spread) {
    // A spread of 10 gives offsets from -10 to 10. The clamp keeps abs and 2 * s + 1 from
    // overflowing on extreme record values.
    const int32_t s = std::abs(std::clamp(spread, -100'000, 100'000));
    return Random(2 * s + 1) - s;
  };
  const TPoint p1 = PathAt(1), p2 = PathAt(2);
  for (int32_t i = 0; i <= count; ++i) {
    auto& slot = FSubLights[size_t(i)];
    if (!slot) slot = std::make_unique<Pv_TLight>();
    Pv_TLight& sub = *slot;
    sub.Restart();
    const int32_t ax = jitter(FSourceSpread), ay = jitter(FSourceSpread);
    sub.FPath[1] = {platform::Clamp32(int64_t(p1.X) + ax), platform::Clamp32(int64_t(p1.Y) + ay)};
    const int32_t bx = jitter(FTargetSpread), by = jitter(FTargetSpread);
    sub.FPath[2] = {platform::Clamp32(int64_t(p2.X) + bx), platform::Clamp32(int64_t(p2.Y) + by)};
    // The limits are in thousandths, so 200 stands for a speed of 0.2. If either limit is 0 the
    // light's own speed is kept. The drawn values go into the parent's fields, from which
    // sub.Start below takes them, so the parent keeps the last ones drawn.
    if (FSpeedMin != 0 && FSpeedMax != 0)
      FSpeed = (FSpeedMin + Random(platform::Clamp32(std::llabs(int64_t(FSpeedMax) - FSpeedMin)))) /
               1000.0;
    if (FDelayMin != 0 && FDelayMax != 0) FTrigger = FDelayMin;
    if (FFrameTimeMin != 0 && FFrameTimeMax != 0)
      FFrameTime = platform::Clamp32(
          int64_t(FFrameTimeMin) +
          Random(platform::Clamp32(std::llabs(int64_t(FFrameTimeMax) - FFrameTimeMin))) + 1);
    sub.FName = FName;
    sub.FLoops = FLoops;
    sub.FArcFactor = FArcFactor;
    sub.FArcSign = FArcSign;
    sub.FSide = FSide;
    sub.FScale = FScale;
    sub.FSourceSpread = FSourceSpread;
    sub.FTargetSpread = FTargetSpread;
    sub.FSubCount = 0;  // a sub-light scatters nothing itself
    sub.FAdditive = FAdditive;
    sub.FSpareByte = FSpareByte;
    sub.FSpareByte2 = FSpareByte2;
    sub.FSpareInt = FSpareInt;
    sub.FPathCount = 2;
    // The name, path points and path count must be in place by now: Start looks up the picture by
    // name and clamps the count.
    sub.Start(FHoldFrame, FFirstFrame, FLastFrame, FTrigger, FPlayMode, FPathMode, FFrameTime,
              FSpeed, FIntensity, sub.FPath[1].X, sub.FPath[1].Y);
  }
  if (FPathMode != 6) return;
  // Curves are taken about a point 800 left and 400 up, and put back.
  constexpr int32_t kShiftX = 800, kShiftY = 400;
  if (FCurveControl.size() < size_t(count) + 1) FCurveControl.resize(size_t(count) + 1);
  if (FCurves.size() < size_t(count) + 1) FCurves.resize(size_t(count) + 1);
  const auto shifted = [](TPoint p) {
    return TPoint{platform::Clamp32(int64_t(p.X) - kShiftX),
                  platform::Clamp32(int64_t(p.Y) - kShiftY)};
  };
  for (int32_t i = 1; i <= count; ++i) {
    Pv_TLight& sub = *FSubLights[size_t(i)];
    std::vector<TPoint>& control = FCurveControl[size_t(i)].Points;
    // Three control points make a quadratic curve: it leaves from the exact source, bends towards
    // the scattered source and ends at the scattered target.
    control.assign({shifted(p1), shifted(sub.FPath[1]), shifted(sub.FPath[2])});
    std::vector<TPoint>& curve = FCurves[size_t(i)].Points;
    BezierPath(control, kCurvePoints, curve);
    for (TPoint& p : control)
      p = {platform::Clamp32(int64_t(p.X) + kShiftX), platform::Clamp32(int64_t(p.Y) + kShiftY)};
    for (size_t j = 0; j < curve.size(); ++j) {
      curve[j] = {platform::Clamp32(int64_t(curve[j].X) + kShiftX),
                  platform::Clamp32(int64_t(curve[j].Y) + kShiftY)};
      // This overwrites points 1 and 2, which served as control points, so the control list must
      // be built before.
      sub.FPath[j + 1] = curve[j];
    }
    sub.FPathCount = kCurvePoints;
  }
}

// --- The fill from a motion record ------------------------------------------------

bool Pv_TLight::Fill(const Pv_TMotionInfo_RunTime& m, int32_t k, int32_t direction, int32_t baseX,
                     int32_t baseY, bool casterOnSide1) {
  // The checks come before the first change, so a refused record leaves the light as it was.
  if (direction < 0 || direction > 7 || !HoldsLight(m, k)) return false;
  const size_t i = size_t(k);
  int32_t facing = m.LightFacing[i];
  // A caster on side 1 faces the other way.
  if (casterOnSide1 && (facing == 1 || facing == 2)) facing = 3 - facing;
  FName.clear();
  LightBaseName(m.LightPicture[i], facing, FName);
  FSide = uint8_t(facing);
  FLoops = m.LightLoops[i];
  SetPathCount(m.LightPointCount[i]);
  FArcFactor = m.LightArc[i];
  FArcSign = m.LightArcSign[i];
  FScale = m.LightScale.size() > i ? m.LightScale[i] : 0;
  static const std::vector<TMotionPoint> kNoPoints;
  const auto& byStep = m.LightPath[size_t(direction)];
  const std::vector<TMotionPoint>& points = byStep.size() > i ? byStep[i] : kNoPoints;
  // Slot 0 of the record's points is not used, so the last usable index is the size less one. An
  // empty list gives -1 and no point is copied.
  const int32_t stored = int32_t(points.size()) - 1;
  for (int32_t j = 1; j <= std::min(FPathCount, stored); ++j)
    SetPathPoint(j, platform::Clamp32(int64_t(baseX) + points[size_t(j)].X),
                 platform::Clamp32(int64_t(baseY) + 18 + points[size_t(j)].Y));
  // The hundreds carry the screen-fixed mark: 105 means path mode 5, fixed to the screen.
  const uint8_t mode = m.LightPathMode[i] % 100;
  FScreenFixed = m.LightPathMode[i] >= 100;
  const bool scatter = mode == 5 || mode == 6;
  if (scatter) {
    // Points 3..7 hold the scatter's settings.
    const auto at = [&](int32_t j) { return j <= stored ? points[size_t(j)] : TMotionPoint{}; };
    SetSubCount(at(3).X);
    FSourceSpread = at(4).X;
    FTargetSpread = at(4).Y;
    FSpeedMin = at(5).X;
    FSpeedMax = at(5).Y;
    FFrameTimeMin = at(6).X;
    FFrameTimeMax = at(6).Y;
    FDelayMin = at(7).X;
    FDelayMax = at(7).Y;
    // The points after the second are settings in this mode and must not be flown to.
    if (mode == 5) SetPathCount(2);
  }
  const TPoint start = PathAt(1);
  // Start needs the points loaded above, and Scatter has to follow it because it hands the frame,
  // mode and speed fields set here on to the sub-lights.
  Start(m.LightHoldFrame[i], m.LightFirstFrame[i], m.LightLastFrame[i], m.LightTrigger[i],
        m.LightPlayMode[i], mode, m.LightFrameTime[i], m.LightSpeed[i], m.LightIntensity[i],
        start.X, start.Y);
  if (scatter) Scatter();
  return true;
}

// --- Drawing -------------------------------------------------------------------

void Pv_TLight::FrameName(std::array<char, 32>& name) const {
  // On a curve the picture follows the heading of the current piece, so it can change at every
  // curve point.
  if (FPathMode == 6 && FPathIndex < FPathCount) {
    const TPoint& a = PathAt(FPathIndex);
    const TPoint& b = PathAt(FPathIndex + 1);
    if (FName.size() > 1 && FName[1] == '5') {
      CopyName(name, std::string_view(FName).substr(0, 4));
      AppendTwoDigits(name, FacingOf16(a.X, a.Y, b.X, b.Y));
    } else {
      int32_t number = 0;
      // Reads up to five digits after the first letter, so "S10006L" gives 10006 and the old
      // facing suffix drops out before LightBaseName adds the new one.
      for (size_t i = 1; i < std::min<size_t>(FName.size(), 6); ++i) {
        if (FName[i] < '0' || FName[i] > '9') break;
        number = number * 10 + (FName[i] - '0');
      }
      std::string base;
      LightBaseName(number, FacingOfDirection(FacingOf8(a.X, a.Y, b.X, b.Y)), base);
      CopyName(name, base);
    }
    AppendTwoDigits(name, FFrame);
    return;
  }
  // Once the curve is flown there is no next point to take a heading from, so the last name that
  // Draw saved is used.
  if (FPathMode == 6 && FCurvePicture[0] != '\0') {
    name = FCurvePicture;
    return;
  }
  if (FDirPicture[0] != '\0') {
    name = FDirPicture;
    return;
  }
  CopyName(name, FName);
  AppendTwoDigits(name, FFrame);
}

void Pv_TLight::Draw(int32_t offsetY) {
  FDrawnName[0] = '\0';
  try {
    if (FFigure != 0) {
      DrawFigure();
      return;
    }
    std::array<char, 32> name{};
    FrameName(name);
    // Saved only while a piece of the curve is left, so FrameName can keep showing the last
    // heading afterwards.
    if (FPathMode == 6 && FPathIndex < FPathCount) FCurvePicture = name;
    FDrawnName = name;
    const std::string_view n(name.data());
    const FoundPicture f = FindPicture(n, true, "aaaaaS10006");
    FPic = f.Index;
    if (f.Index >= 0) {
      FHasPicture = 1;
      // The top left pixel decides how an ordinary picture is drawn: any value but 0 there selects
      // additive drawing.
      if (f.Kind == PicKind::Ordinary) FAdditive = PicDB->GetPixel(f.Index, 0, 0) != 0;
    }
    // FHasPicture stays set once a picture has been found, so a later frame whose picture is
    // missing still marks the overlay for an AJ name and then returns without drawing.
    if (!FHasPicture || !PicDB) return;
    const bool aj = StartsWithAJ(n);
    if (aj) SetOverlay();
    if (f.Index < 0) return;
    const int32_t w = WidthOf(f), h = HeightOf(f);
    int64_t x = FAnchorLeft, y = FAnchorTop;
    // TGA pictures take the shake, the view origin and offsetY even when the light is fixed to the
    // screen; other kinds skip all three then.
    if (!FScreenFixed || f.Kind == PicKind::Tga) {
      const TFighterField* field = FighterField();
      const TFighterField::TPoint shake = field ? field->ShakeOffset() : TFighterField::TPoint{};
      const TFighterField::TPoint view = field ? field->CameraOrigin() : TFighterField::TPoint{};
      x += int64_t(shake.X) - view.X;
      y += int64_t(shake.Y) - view.Y + offsetY;
    }
    x -= w / 2;
    y -= h / 2;
    const int32_t dx = platform::Clamp32(x), dy = platform::Clamp32(y);
    const TRect src{0, 0, w, h};
    if (f.Kind == PicKind::Tga)
      PicDB->DrawTga(f.Index, dx, dy, src, 250);
    else if (aj)
      PicDB->DrawJpgAdd(f.Index, dx, dy, FScale, src);
    else if (FAdditive)
      PicDB->DrawAddScaled(f.Index, dx, dy, src, 30, FScale);
    else
      PicDB->DrawScaledToBuffer(f.Index, dx, dy, src, FScale);
  } catch (const std::exception&) {
    // A light that fails to draw is drawn again next frame.
  }
}

// A figure light hides the always-visible windows and marks the overlay. The
// figure itself needs the figure copy and the fighters' looks, which the
// skill presentation brings; until then nothing more is drawn.
void Pv_TLight::DrawFigure() {
  ShowGameUi(2, false);
  SetOverlay();
}
