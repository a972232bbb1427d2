/*
 * Plays light effects into the frame buffer, in three independent families. TMLight and the
 * classes built on it use one picture per frame, named by a base name plus frame number, and step
 * by FrameTime. TLight cuts its frames from one vertical strip, may travel straight or in an arc,
 * and times itself with GetTickCount. TEffectLight pulses the opacity of a single picture. The
 * draw calls themselves advance the animation, while travel has its own step: Update for TLight
 * and Move for the typhoon.
 */
#include "actors/light.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "actors/actor_context.h"
#include "graphics/pic_db.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "sound/sound_player.h"

TLightLinks& LightLinks() {
  // Built on first use, so code that runs during static initialisation can already fill in the
  // hooks.
  static TLightLinks links;
  return links;
}

namespace {

constexpr uint8_t kMLightLevel = 25;
constexpr uint8_t kBattleLevel = 30;
constexpr uint8_t kTyphoonLevel = 30;
constexpr uint16_t kMapScale = 70;

// Frame pictures drawn colour-keyed rather than added.
constexpr std::array<std::string_view, 15> kKeyedNames = {
    "S10130", "S10540", "S10541", "S10900", "S10907", "S10912", "S10905", "S10922",
    "S10927", "S10906", "S10910", "S10911", "S10913", "S10916", "S10920"};
// Play compares lengths before it searches the list. A keyed name of another length would be taken
// for an additive one, so it stops the build here.
static_assert(std::all_of(kKeyedNames.begin(), kKeyedNames.end(),
                          [](std::string_view n) { return n.size() == kKeyedNames[0].size(); }));

// Round to nearest, halves to even, limited to 32 bits.
int32_t Round32(double v) {
  // NaN fails both limit tests below and would reach the integer cast, whose result is then
  // undefined.
  if (std::isnan(v)) return 0;
  v = std::nearbyint(v);
  if (v <= double(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  if (v >= double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  return int32_t(v);
}

// Picture index by name, loading it from the packs when the database lacks it.
int32_t FindPicture(const std::string& name) {
  if (!PicDB) return -1;
  return PicDB->IndexOrLoad(name);
}

void PlayGameSound(const char* file) {
  PlaySoundByName(ExeDir + "sound\\" + file);
}

// The frame scaled about its centre, its unscaled top left at (left, top);
// nothing when the box is empty. At full size the plain blits give the same
// pixels without the scaling scratch.
void DrawScaledFrame(int32_t index, int32_t left, int32_t top, int32_t boxWidth, int32_t boxHeight,
                     bool additive, uint8_t level, int16_t scale) {
  if (!PicDB || boxWidth == 0 || boxHeight == 0) return;
  // Scale 0 counts as full size, just like 100.
  const bool full = scale == 0 || scale == 100;
  if (additive && full)
    PicDB->DrawAdd(index, left, top, level);
  else if (additive)
    PicDB->DrawAddScaled(index, left, top, Rect(0, 0, boxWidth, boxHeight), level, uint16_t(scale));
  else if (full)
    PicDB->DrawToBuffer(index, left, top, FrameBuffer);
  else
    PicDB->DrawScaledToBuffer(index, left, top, Rect(0, 0, boxWidth, boxHeight), uint16_t(scale));
}

TLightPoint ViewOrigin() {
  const TViewFrame view = CurrentViewFrame();
  return {view.ViewX, view.ViewY};
}

uint32_t Ticks() {
  return GetTickCount();
}

}  // namespace

// --- TMLight ---------------------------------------------------------------------

// The state Clear leaves, set directly: a battle field makes 1,300 lights.
TMLight::TMLight() : Additive(true), LastStepTime(FrameTime), Interval(200), Scale(100) {}

// FrameCount 0 makes Draw return at once, and the empty box lets the next light's first frame set
// its own size.
void TMLight::Clear() {
  PictureName.clear();
  SoundFile.clear();
  FrameCount = 0;
  PictureIndex = -1;
  MapX = 0;
  MapY = 0;
  CurrentFrame = 0;
  SoundFrame = 0;
  LastStepTime = FrameTime;
  Interval = 200;
  BoxWidth = 0;
  BoxHeight = 0;
  Additive = true;
  Scale = 100;
}

void TMLight::Play(const std::string& Name, uint8_t Frames, uint8_t Start, uint16_t IntervalMs) {
  Clear();
  PictureName = Name;
  FrameCount = Frames;
  StartFrame = Start;
  CurrentFrame = Start;
  LastStepTime = FrameTime;
  Interval = IntervalMs;
  // Every keyed name has six characters: most names are told apart by length.
  Additive = Name.size() != kKeyedNames[0].size() ||
             std::find(kKeyedNames.begin(), kKeyedNames.end(), Name) == kKeyedNames.end();
}

// Call this after Play, which clears the light and any sound set before.
void TMLight::SetFrameSound(uint8_t Frame, const std::string& FileName) {
  SoundFrame = Frame;
  SoundFile = FileName;
}

bool TMLight::IsFinished() const {
  return FrameCount == 0 || CurrentFrame >= FrameCount;
}

// FrameTime wraps after 49 days; a difference beyond half the range is taken
// across the wrap, so a light neither freezes nor skips there. Times set
// ahead of the clock (a delayed first step) stay ahead.
bool TMLight::StepDue(double Ms) const {
  // A step at 4294967290 and a clock now at 10 differ by -4294967280, which becomes 16 ms. An
  // elapsed time equal to Ms is not yet due.
  double elapsed = double(FrameTime) - LastStepTime;
  if (elapsed < -2'147'483'648.0) elapsed += 4'294'967'296.0;
  return elapsed > Ms;
}

void TMLight::AdvanceFrame() {
  if (!StepDue(Interval)) return;
  // Going through 0 makes 255 continue at 1 instead of overflowing to 0. One call moves one frame
  // at most, however late it comes, so a slow frame rate stretches the animation and skips no
  // pictures.
  if (CurrentFrame == 255) CurrentFrame = 0;
  ++CurrentFrame;
  LastStepTime = FrameTime;
  if (CurrentFrame > FrameCount) CurrentFrame = FrameCount;
}

void TMLight::AdvanceFrameWithSound(const char* Sound) {
  if (!StepDue(Interval)) return;
  // The sound belongs to the step that leaves frame 2, so it does not repeat while frame 2 is
  // being shown.
  if (CurrentFrame == 2) PlayGameSound(Sound);
  if (CurrentFrame == 255) CurrentFrame = 0;
  ++CurrentFrame;
  LastStepTime = FrameTime;
  if (CurrentFrame > FrameCount) CurrentFrame = FrameCount;
}

void TMLight::PlayFrameSound() {
  if (SoundFile.empty() || CurrentFrame != SoundFrame) return;
  PlaySoundByName(ExeDir + "sound\\" + SoundFile);
  // Clearing the name makes the sound play once, although the same frame is usually drawn many
  // times.
  SoundFile.clear();
  SoundFrame = 0;
}

void TMLight::ResolveFrame(int32_t& OffsetX, int32_t& OffsetY) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%.2d", int(CurrentFrame));
  PictureIndex = FindPicture(PictureName + digits);
  const int32_t w = PicDB ? PicDB->PicWidth(PictureIndex) : 0;
  const int32_t h = PicDB ? PicDB->PicHeight(PictureIndex) : 0;
  // The first frame measured fixes the box, and later frames are centred in it so that pictures of
  // different sizes do not jump. A frame larger than the box gets negative offsets.
  if (BoxWidth == 0 && BoxHeight == 0) {
    BoxWidth = w;
    BoxHeight = h;
  }
  OffsetX = platform::Clamp32((int64_t(BoxWidth) - w) / 2);
  OffsetY = platform::Clamp32((int64_t(BoxHeight) - h) / 2);
}

void TMLight::PlaceInBox(int32_t X, int32_t Y, int32_t& Left, int32_t& Top) {
  int32_t ox = 0, oy = 0;
  ResolveFrame(ox, oy);
  // (X, Y) is the middle of the box's bottom edge. A 60 × 40 frame in a 100 × 80 box at (200, 300)
  // gets offsets 20 and 20, so its top left is (170, 240).
  Left = platform::Clamp32(int64_t(X) + ox - BoxWidth / 2);
  Top = platform::Clamp32(int64_t(Y) + oy - BoxHeight);
}

void TMLight::Draw(int32_t X, int32_t Y) {
  // The end is tested before the step, so the step that reaches FrameCount still draws that
  // picture once. With 5 frames started at 1, pictures 01 to 04 last an interval or more and 05 a
  // single draw.
  if (FrameCount == 0 || CurrentFrame == FrameCount) return;
  PlayFrameSound();
  AdvanceFrame();
  int32_t left = 0, top = 0;
  PlaceInBox(X, Y, left, top);
  DrawScaledFrame(PictureIndex, left, top, BoxWidth, BoxHeight, Additive, kMLightLevel, Scale);
}

// --- Presets -------------------------------------------------------------------------

namespace {

// The settings every preset shares; the first frame shows for one interval.
void ApplyPreset(TMLight& light, const char* name, uint8_t frames) {
  // Sets just these fields: a light that is reused keeps the box, scale and sound it had.
  light.PictureName = name;
  light.FrameCount = frames;
  light.Interval = 100;
  light.CurrentFrame = 1;
  light.Additive = true;
  light.LastStepTime = FrameTime;
}

}  // namespace

void TExplodeLight::Reset() {
  ApplyPreset(*this, "S10136", 13);
  PictureIndex = -1;
  MapX = 0;
  MapY = 0;
}

void TExplodeLight::ResetWithSound() {
  Reset();
  // This stored sound is for Draw. DrawOnBattleElement does not call PlayFrameSound and names its
  // sound itself.
  SetFrameSound(2, "SEB0015.wav");
}

void TExplodeLight::DrawOnBattleElement(int32_t X, int32_t Y, int32_t Element) {
  TLightPoint shake;
  if (!links::Ask(LightLinks().BattleShake, false, shake)) return;
  if (Element < 1 || Element > 200) return;
  if (CurrentFrame == FrameCount) return;
  bool destroyed = false, exploding = false;
  if (!links::Ask(LightLinks().BattleElement, false, Element, destroyed, exploding)) return;
  // A destroyed element that is not yet exploding draws nothing until more than 600 ms have passed
  // since the last step. Starting the explosion stamps LastStepTime, so the advance below is not
  // due in the same call and the current frame is shown first.
  if (destroyed && !exploding) {
    if (!StepDue(600)) return;
    links::Call(LightLinks().StartElementExplosion, Element);
    LastStepTime = FrameTime;
  }
  AdvanceFrameWithSound("SEB0015.wav");
  int32_t left = 0, top = 0;
  PlaceInBox(X, Y, left, top);
  if (PicDB) PicDB->DrawAdd(PictureIndex, left, top, kBattleLevel);
}

void TcalamityLight::Preset() {
  ApplyPreset(*this, "S10624", 7);
}

void TcalamityLight::ResetWithSound() {
  Preset();
  SetFrameSound(2, "Wav0203.wav");
}

void TcalamityLight::DrawOnMap() {
  if (CurrentFrame == FrameCount) return;
  AdvanceFrameWithSound("Wav0203.wav");
  int32_t ox = 0, oy = 0;
  ResolveFrame(ox, oy);
  const TLightPoint view = ViewOrigin();
  const int32_t left = platform::Clamp32(int64_t(MapX) - view.X + ox - BoxWidth / 2);
  // The height counts at 70 percent, as the picture is scaled: a 200-row box starts 140 rows above
  // the map point.
  const int32_t top =
      platform::Clamp32(int64_t(MapY) - view.Y - int64_t(BoxHeight) * kMapScale / 100);
  if (PicDB)
    PicDB->DrawScaledToBuffer(PictureIndex, left, top, Rect(0, 0, BoxWidth, BoxHeight), kMapScale);
}

TtyphoonLight::TtyphoonLight() : TMLight(Unset{}) {
  ApplyPreset(*this, "S10184", 8);
}

void TtyphoonLight::SetPath(int32_t FromColumn, int32_t FromRow, int32_t ToColumn, int32_t ToRow) {
  const auto cell = [](int32_t column, int32_t row) {
    return links::Ask(LightLinks().CityCellToScreen, TLightPoint{-1, -1}, column, row);
  };
  Flying = true;
  const TLightPoint from = cell(FromColumn, FromRow);
  const TLightPoint to = cell(ToColumn, ToRow);
  MapX = from.X;
  MapY = from.Y;
  TargetX = to.X;
  TargetY = to.Y;
  Direction = FromColumn > ToColumn ? 1 : 2;
  // The division drops the remainder: a distance of 1000 gives steps of 6, and the flight ends on
  // the 167th Move.
  StepX = platform::Clamp32(std::llabs(int64_t(MapX) - TargetX) / 150);
  StepY = platform::Clamp32(std::llabs(int64_t(MapY) - TargetY) / 150);
}

// A flight toward lower columns ends when it reaches the target column from
// the right, as one toward higher columns does from the left.
void TtyphoonLight::Move() {
  if (!Flying) return;
  // The steps are magnitudes, so the signs come from Direction: leftward flight goes down the
  // screen and rightward flight goes up. X alone decides arrival.
  if (Direction == 1) {
    MapX = platform::Clamp32(int64_t(MapX) - StepX);
    MapY = platform::Clamp32(int64_t(MapY) + StepY);
    if (MapX <= TargetX) Flying = false;
  } else if (Direction == 2) {
    MapX = platform::Clamp32(int64_t(MapX) + StepX);
    MapY = platform::Clamp32(int64_t(MapY) - StepY);
    if (MapX >= TargetX) Flying = false;
  }
}

void TtyphoonLight::DrawOnMap() {
  // The animation starts over at its end and does not look at Flying, so the typhoon goes on
  // turning after arrival for as long as it is drawn.
  if (CurrentFrame == FrameCount) CurrentFrame = 1;
  AdvanceFrameWithSound("SEB0001.wav");
  int32_t ox = 0, oy = 0;
  ResolveFrame(ox, oy);
  const TLightPoint view = ViewOrigin();
  const int32_t left = platform::Clamp32(int64_t(MapX) - view.X + ox - BoxWidth / 2);
  const int32_t top =
      platform::Clamp32(int64_t(MapY) - view.Y - int64_t(BoxHeight) * kMapScale / 100);
  if (PicDB)
    PicDB->DrawAddScaled(PictureIndex, left, top, Rect(0, 0, BoxWidth, BoxHeight), kTyphoonLevel,
                         kMapScale);
}

TDefendSmoke::TDefendSmoke() : TMLight(Unset{}) {
  ApplyPreset(*this, "S10703", 10);
}

TGodFeather::TGodFeather() : TMLight(Unset{}) {
  ApplyPreset(*this, "S10105", 10);
}

// --- TMAlphaLight -----------------------------------------------------------------------

TMAlphaLight::TMAlphaLight() {
  // TMLight() cleared; the wave and intensity defaults are the members'.
}

void TMAlphaLight::Clear() {
  TMLight::Clear();
  Backward = false;
  BackwardEnd = 255;
  Wave = false;
}

void TMAlphaLight::PlayBackTo(uint8_t Frame) {
  // Only a frame below the current one starts backward play; an equal or higher one returns the
  // light to forward play.
  if (Frame < CurrentFrame) {
    Backward = true;
    BackwardEnd = Frame;
  } else {
    Backward = false;
    BackwardEnd = 255;
  }
}

bool TMAlphaLight::IsBackDone() const {
  // BackwardEnd is 255 when no backward play is set, and every frame passes the test then: a light
  // with frames that was not sent back counts as done.
  return FrameCount == 255 || (FrameCount != 0 && CurrentFrame <= BackwardEnd);
}

void TMAlphaLight::AdvanceAlphaFrame() {
  if (!Backward) {
    AdvanceFrame();
    return;
  }
  if (!StepDue(Interval)) return;
  if (CurrentFrame == 0) CurrentFrame = 255;
  --CurrentFrame;
  LastStepTime = FrameTime;
  if (CurrentFrame < BackwardEnd) CurrentFrame = BackwardEnd;
}

void TMAlphaLight::WaveTick() {
  if (!Wave) return;
  WavePhase = platform::Clamp32(int64_t(WavePhase) + WaveStep);
  const int64_t period = int64_t(WaveHalfPeriod) * 2;
  // The phase returns to 0 only on an exact multiple of the period. With half period 16, a step of
  // 8 restarts at 32 and a step of 5 at 160.
  if (WavePhase > 0 && period != 0 && WavePhase % period == 0) WavePhase = 0;
}

void TMAlphaLight::Draw(int32_t X, int32_t Y) {
  if (FrameCount == 0) return;
  // Forward play normally ends at FrameCount, but a waving light stays on its last frame.
  const bool shows = Backward ? CurrentFrame > BackwardEnd : (CurrentFrame != FrameCount || Wave);
  if (!shows) return;
  PlayFrameSound();
  AdvanceAlphaFrame();
  WaveTick();
  int32_t left = 0, top = 0;
  // Needed for the wave too, which is drawn from X and Y and ignores left and top: this call also
  // looks up PictureIndex for the frame just reached.
  PlaceInBox(X, Y, left, top);
  if (Additive && Wave) {
    if (PicDB)
      PicDB->DrawWave(PictureIndex, X, Y, WaveHalfPeriod, WaveAmplitude, WavePhase, Intensity,
                      true);
    return;
  }
  DrawScaledFrame(PictureIndex, left, top, BoxWidth, BoxHeight, Additive, Intensity, Scale);
}

// --- TLight ------------------------------------------------------------------------------

TLight::TLight() : LastFrameTime(Ticks()) {}

void TLight::Start(const std::string& Name, int32_t FrameDurationMs, uint8_t First, uint8_t Last,
                   uint8_t Strip, uint8_t Move, int32_t AtX, int32_t AtY, uint8_t Level,
                   bool Looped, uint16_t OffsetY, int32_t ToX, int32_t ToY, double PixelsPerMs) {
  StartWith(Source::Packs, -1, Name, FrameDurationMs, First, Last, Strip, Move, AtX, AtY, Level,
            Looped, OffsetY, ToX, ToY, PixelsPerMs);
}

void TLight::StartNumbered(int32_t PictureNumber, int32_t FrameDurationMs, uint8_t First,
                           uint8_t Last, uint8_t Strip, uint8_t Move, int32_t AtX, int32_t AtY,
                           uint8_t Level, bool Looped, uint16_t OffsetY, int32_t ToX, int32_t ToY,
                           double PixelsPerMs) {
  Number = PictureNumber;
  StartWith(Source::Packs, -1, "L" + std::to_string(PictureNumber), FrameDurationMs, First, Last,
            Strip, Move, AtX, AtY, Level, Looped, OffsetY, ToX, ToY, PixelsPerMs);
}

void TLight::StartByIndex(int32_t Index, int32_t FrameDurationMs, uint8_t First, uint8_t Last,
                          uint8_t Strip, uint8_t Move, int32_t AtX, int32_t AtY, uint8_t Level,
                          bool Looped, uint16_t OffsetY, int32_t ToX, int32_t ToY,
                          double PixelsPerMs) {
  if (Index < 0) return;
  StartWith(Source::Known, Index, PicDB ? PicDB->PicName(Index) : std::string(), FrameDurationMs,
            First, Last, Strip, Move, AtX, AtY, Level, Looped, OffsetY, ToX, ToY, PixelsPerMs);
}

void TLight::StartSkillLight(const std::string& Name, int32_t FrameDurationMs, uint8_t First,
                             uint8_t Last, uint8_t Strip, uint8_t Move, int32_t AtX, int32_t AtY,
                             uint8_t Level, bool Looped, uint16_t OffsetY, int32_t ToX, int32_t ToY,
                             double PixelsPerMs) {
  StartWith(Source::SkillFolder, -1, Name, FrameDurationMs, First, Last, Strip, Move, AtX, AtY,
            Level, Looped, OffsetY, ToX, ToY, PixelsPerMs);
}

void TLight::StartWith(Source From, int32_t Index, const std::string& Name, int32_t FrameDurationMs,
                       uint8_t First, uint8_t Last, uint8_t Strip, uint8_t Move, int32_t AtX,
                       int32_t AtY, uint8_t Level, bool Looped, uint16_t OffsetY, int32_t ToX,
                       int32_t ToY, double PixelsPerMs) {
  // Number also marks the light as alive, since Draw shows nothing at 0. A start revives an ended
  // light with 1 but keeps a number StartNumbered has just stored.
  if (Number == 0) Number = 1;
  PictureName = Name;
  FrameDuration = FrameDurationMs;
  Intensity = Level;
  Loop = Looped;
  YOffset = OffsetY;
  FirstFrame = First;
  LastFrame = Last;
  StripFrames = Strip;
  Speed = PixelsPerMs;

  switch (From) {
    case Source::Known:
      PictureIndex = Index;
      break;
    case Source::Packs:
      PictureIndex = FindPicture(Name);
      break;
    case Source::SkillFolder:
      PictureIndex = PicDB ? PicDB->IndexOfName(Name) : -1;
      // Only a bare name may become a file path.
      if (PictureIndex == -1 && PicDB && IsLooseFileName(Name)) {
        PicDB->LoadBmpFile(ExeDir + "SkillLight\\", Name, 0, false);
        PictureIndex = PicDB->IndexOfName(Name);
      }
      break;
  }
  const int32_t w = PicDB ? PicDB->PicWidth(PictureIndex) : 0;
  const int32_t h = PicDB ? PicDB->PicHeight(PictureIndex) : 0;
  // Strip is the number of frames stacked in the picture: 320 rows with Strip 8 give frames of 40.
  // Testing it first also avoids a division by zero.
  if (w > 0 && h > 0 && Strip > 0) {
    FrameWidth = uint16_t(std::min(w, 65'535));
    FrameHeight = uint16_t(std::min(h / Strip, 65'535));
  } else {
    FrameWidth = 0;
    FrameHeight = 0;
  }

  X = AtX;
  Y = AtY;
  // A target of (0, 0) means none was given, and the earlier target stays.
  if (Move == 3 && (ToX != 0 || ToY != 0)) {
    TargetX = ToX;
    TargetY = ToY;
  }
  if (Move == 4 && (ToX != 0 || ToY != 0)) SetArc(AtX, AtY, ToX, ToY);

  MoveType = Move;
  GroundX = X;
  GroundY = Y;
  LastMoveTime = Ticks();
  LastFrameTime = LastMoveTime;
  Shadow = true;
  FrameCounter = 0;
}

void TLight::SetArc(int32_t AtX, int32_t AtY, int32_t ToX, int32_t ToY) {
  MoveType = 4;
  X = AtX;
  Y = AtY;
  TargetX = ToX;
  TargetY = ToY;
  const double d = std::hypot(double(ToX) - AtX, double(ToY) - AtY);
  // The full distance at the start is what ArcStep measures progress against, so set the arc
  // before the light moves.
  ArcLength = uint16_t(std::clamp(Round32(d), 0, 65'535));
  ShadowPicture = PicDB ? PicDB->IndexOfName("Shadow") : -1;
}

bool TLight::TimeUp(int32_t Ms) {
  const uint32_t now = Ticks();
  // Unsigned subtraction keeps the difference right when the tick counter wraps.
  if (int64_t(now - LastFrameTime) <= Ms) return false;
  LastFrameTime = now;
  return true;
}

void TLight::Update() {
  if (MoveType == 3 || MoveType == 4) MoveStep();
}

void TLight::MoveStep() {
  // The step that lands on the target leaves Number alone; the next one finds the light there and
  // ends it. A light stepped and drawn in turn is therefore still seen at its target.
  Arrived = X == TargetX && Y == TargetY;
  if (Arrived) {
    Number = 0;
    MoveType = 0;
  }
  const uint32_t now = Ticks();
  const uint32_t elapsed = now - LastMoveTime;
  LastMoveTime = now;
  const int64_t step = Round32(double(elapsed) * Speed);

  const int64_t dx = std::llabs(int64_t(TargetX) - X);
  const int64_t dy = std::llabs(int64_t(TargetY) - Y);
  // A step longer than both remaining distances lands on the target, where it would otherwise
  // overshoot and swing back.
  if (step > dx && step > dy) {
    X = TargetX;
    Y = TargetY;
    Arrived = true;
  } else {
    // The longer axis takes the whole step and the shorter one its share. With dx 100, dy 50 and
    // step 10, a is 0 and moveX is 10, while b is about 2 and moveY is 5. The 0.001 terms keep the
    // divisors above zero.
    const double a = dy > dx ? double(dy) / (double(dx) + 0.001) : 0;
    const double b = dy <= dx ? double(dx) / (double(dy) + 0.001) : 0;
    const double s = double(step);
    const int64_t moveX = Round32(std::min(s, s / (a + 0.001)));
    const int64_t moveY = Round32(std::min(s, s / (b + 0.001)));
    if (X < TargetX) X = platform::Clamp32(X + moveX);
    if (X > TargetX) X = platform::Clamp32(X - moveX);
    if (Y < TargetY) Y = platform::Clamp32(Y + moveY);
    if (Y > TargetY) Y = platform::Clamp32(Y - moveY);
  }
  GroundX = X;
  GroundY = Y;
}

void TLight::ArcStep() {
  if (Shadow && PicDB)
    PicDB->DrawRectToBuffer(ShadowPicture, X, Y, Rect(0, 0, 23, 11), FrameBuffer);
  // The lift is for display only. Draw restores this value at its end; otherwise the lifts would
  // add up and spoil the straight path in MoveStep.
  SavedY = Y;
  const double d = std::nearbyint(std::hypot(double(GroundX) - TargetX, double(GroundY) - TargetY));
  // h rises from 0 at the start to 180 halfway and falls back to 0 at the target. Halfway the lift
  // is 180 - 97.2, rounded to 83 rows; at a quarter of the way h is 90 and the lift 66.
  const double h = std::nearbyint((0.5 - std::fabs(d / (ArcLength + 0.001) - 0.5)) * 360);
  const int32_t lift = Round32(h - h * h * 0.003);
  Y = platform::Clamp32(int64_t(Y) - lift);
}

bool TLight::Draw(bool Plain) {
  if ((X <= 0 && Y <= 0) || Number == 0) return true;
  TLightPoint shake;
  if (links::Ask(LightLinks().BattleShake, false, shake)) {
    ShakeX = shake.X;
    ShakeY = shake.Y;
  }
  if (MoveType == 4) ArcStep();

  int32_t low = FirstFrame, high = LastFrame, offset = FrameCounter;
  if (FirstFrame > LastFrame) {
    low = LastFrame;
    high = FirstFrame;
    offset = FirstFrame - 1 - FrameCounter;
  }
  // Frames count from 1 and rows from 0: FirstFrame 3 starts at row 2. FirstFrame 5 with LastFrame
  // 1 runs backward, from row 1 + 4 - 1 = 4 down to row 0.
  const int32_t row = low + offset - 1;
  const int64_t top = int64_t(row) * FrameHeight;
  SourceRect = Rect(0, platform::Clamp32(top), FrameWidth, platform::Clamp32(top + FrameHeight));

  const int32_t left = platform::Clamp32(int64_t(X) - FrameWidth / 2 + ShakeX);
  const int32_t drawTop = platform::Clamp32(int64_t(Y) - FrameHeight + YOffset + ShakeY);
  if (PicDB) {
    // Level 255 does not mean brightest: it switches from additive drawing to the two other ways,
    // chosen by Plain.
    if (Intensity != 255)
      PicDB->DrawAddRectFast(PictureIndex, left, drawTop, SourceRect, Intensity);
    else if (Plain)
      PicDB->DrawRectToBuffer(PictureIndex, left, drawTop, SourceRect, FrameBuffer);
    else
      PicDB->DrawRect(PictureIndex, left, drawTop, SourceRect, true, 0);
  }

  bool result = true;
  if (TimeUp(FrameDuration)) {
    // Counted past a byte is past any strip.
    const int32_t next = FrameCounter + 1;
    FrameCounter = uint8_t(next);
    if (low + next > high || next > 255) {
      // At the end of the strip, move type 2 ends the light even if Loop is set. A looped light
      // starts over; any other holds its last frame, and false is returned from the draws that
      // find the strip at its end.
      if (MoveType == 2) {
        Number = 0;
        MoveType = 0;
      } else if (Loop) {
        FrameCounter = 0;
      } else {
        FrameCounter = uint8_t(high - low);
        Finished = true;
        result = false;
      }
    }
  }
  if (MoveType == 4) Y = SavedY;
  return result;
}

bool TLight::UpdateAndDraw(bool Plain) {
  Update();
  return Draw(Plain);
}

// --- TEffectLight ---------------------------------------------------------------------

void TEffectLight::Reset() {
  PictureName.clear();
  Intensity = 0;
  PictureIndex = -1;
  LastTick = Ticks();
  X = 0;
  Y = 0;
  Width = 0;
  Height = 0;
  Holding = false;
  FadingOut = false;
  PulsesLeft = 0;
}

void TEffectLight::Start(const std::string& Name, int32_t AtX, int32_t AtY) {
  Reset();
  PictureName = Name;
  X = AtX;
  Y = AtY;
  PictureIndex = FindPicture(Name);
  Width = PicDB ? PicDB->PicWidth(PictureIndex) : 0;
  Height = PicDB ? PicDB->PicHeight(PictureIndex) : 0;
  PulsesLeft = 1;
}

void TEffectLight::PulseStep() {
  const uint32_t now = Ticks();
  // One pulse rises by 10 a call from 0 to 250, holds for 500 ms, then falls by 10 a call to 0,
  // and the call after that uses up the pulse. Only the hold is timed; both fades follow the frame
  // rate.
  if (Holding) {
    if (now - LastTick < 500) return;
    Holding = false;
  } else if (FadingOut) {
    if (Intensity < 10) {
      FadingOut = false;
      --PulsesLeft;
    } else {
      Intensity = uint8_t(Intensity - 10);
    }
  } else if (Intensity > 245) {
    // Both flags are set together, but Holding is tested first, so the fade waits for the hold to
    // end.
    Holding = true;
    FadingOut = true;
  } else {
    Intensity = uint8_t(Intensity + 10);
  }
  LastTick = now;
}

void TEffectLight::Draw() {
  // A pause hides the picture and stops the fades, yet its time still counts toward the hold.
  if (DispatchPaused() || PulsesLeft <= 0) return;
  PulseStep();
  if (PicDB)
    PicDB->DrawAlpha(PictureIndex, platform::Clamp32(int64_t(X) - Width / 2),
                     platform::Clamp32(int64_t(Y) - Height / 2), Intensity);
}
