/*
 * Runs the star sky as a small state machine driven by the frame function. An introduction passes
 * through rise, flight and hold, while OpenSky goes straight to the browsable sky. Both end in the
 * same fade, whose last frame calls Finish and switches the state off. DrawState moves the timers
 * and positions as well as drawing, so nothing advances unless frames are drawn. DrawStars records
 * the star under the mouse in Hovered, and Release later acts on that value. Starting code must
 * set State last, because ReplaceMusic does nothing once a state is active.
 */
#include "features/events/star_system.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "actors/light.h"
#include "actors/map_npc.h"
#include "features/events/event_manage.h"
#include "features/events/scene_exp_form.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "graphics/primitives.h"
#include "gui/manager/all_form_manager.h"
#include "hud/main_buttons.h"
#include "login/role_viewer.h"
#include "net/field_reader.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "platform/singletons.h"
#include "player/player.h"
#include "sound/music.h"
#include "sound/sound_player.h"

Pv_StarSystem* StarSystem = nullptr;
[[maybe_unused]] const bool kTrackedStarSystem = platform::TrackSingleton("StarSystem", StarSystem);

namespace {

constexpr int32_t kSkyScreenW = 800, kSkyScreenH = 600;
// A star that leaves the right edge comes back this far left, so at 2 pixels a frame it stays away
// for up to 300 frames.
constexpr int32_t kReentryX = -600;
constexpr uint32_t kRiseStepMs = 60, kHoldStepMs = 300, kScrollStepMs = 20, kMusicWaitMs = 50;
// The rise step is tied to a timer, but the drift step is added once per drawn sky frame, so the
// drift speed follows the frame rate.
constexpr int32_t kRiseStep = 10, kDriftStep = 2;
constexpr uint8_t kHoldSteps = 5;
constexpr int32_t kSkyCentreX = 416, kSkyCentreY = 300;
constexpr int32_t kFlightStartY = 600, kFlightSkyX = -16, kFlightSkyY = -20;
constexpr double kFlightPixelsPerMs = 0.2;
constexpr const char* kSkyMusic = "Sound\\BGM0017.wav";
constexpr const char* kRiseSound = "Sound\\WAV0149.wav";
constexpr const char* kRiseLight = "S10231";
constexpr int32_t kLightFrames = 4, kLightFrameMs = 80;

int32_t LookUpStarPicture(const std::string& name) {
  // -1 stands for "no picture" throughout, and the size helpers turn it into 0 so that layout
  // arithmetic still works.
  return PicDB ? PicDB->IndexOrLoad(name) : -1;
}

std::string StarPictureName(uint8_t star) {
  return "Star_" + std::to_string(star);
}

int32_t StarPicWidth(int32_t index) {
  return PicDB && index >= 0 ? PicDB->PicWidth(index) : 0;
}
int32_t StarPicHeight(int32_t index) {
  return PicDB && index >= 0 ? PicDB->PicHeight(index) : 0;
}

bool SkyMusicOn() {
  return links::Ask(SoundLinks().SettingsMusicOn, false);
}

// Where the introduced figure comes from: the local player, or the map NPC
// of the slot; the middle of the screen when there is none.
TPoint IntroSourcePoint(uint8_t source) {
  const THuman* who = nullptr;
  if (source == 0)
    who = LocalPlayer;
  else if (source <= kMaxMapNpcs)
    who = MapNpcs[source].get();
  if (!who) return {kSkyScreenW / 2, kSkyScreenH / 2};
  return {who->ScreenX, who->ScreenY};
}

// Moves v towards target by step pixels without passing it.
int32_t ApproachTarget(int32_t v, int32_t target, int32_t step) {
  // The clamp prevents oscillation around the target: from 10 towards 14 with step 6 gives min(14,
  // 16) = 14.
  if (v < target) return std::min(target, v + step);
  return std::max(target, v - step);
}

}  // namespace

uint8_t StarSkyState() {
  return StarSystem ? StarSystem->State : 0;
}

Pv_StarSystem::Pv_StarSystem() : Light(std::make_unique<TLight>()) {
  // Zero would count as a valid picture index in the tests for >= 0, so the table has to start at
  // -1.
  StarPicture.fill(-1);
}

Pv_StarSystem::~Pv_StarSystem() {
  // The global is cleared only when it still points here, so destroying another instance leaves it
  // alone.
  if (StarSystem == this) StarSystem = nullptr;
}

// Some places lie left of the screen, such as star 20 at x = -140, and drift into view. The result
// (-1, -1) is a marker that DrawStars skips, not a position.
TPoint Pv_StarSystem::StarPosition(uint8_t star) {
  switch (star) {
    case 1:
      return {180, 350};
    case 3:
      return {600, 170};
    case 4:
      return {470, 70};
    case 5:
      return {220, 50};
    case 6:
      return {-40, 350};
    case 8:
      return {480, 300};
    case 9:
      return {60, 160};
    case 20:
      return {-140, 55};
    default:
      return {-1, -1};
  }
}

const char* Pv_StarSystem::IntroPicture(uint8_t star) {
  switch (star) {
    case 8:
      return "JRole_5_1";
    case 1:
      return "JRole_5_2";
    case 5:
      return "JRole_5_8";
    case 20:
      return "JRole_5_10";
    case 6:
      return "JRole_5_4";
    default:
      return "";
  }
}

// --- Replies ---------------------------------------------------------------------------

void Pv_StarSystem::RevStarList(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t count = r.u8();
  for (uint8_t i = 0; i < count; ++i) {
    const uint8_t star = r.u8();
    // Numbers 29 to 88 set a flag but have no picture to look up. Flags are only added here, so a
    // later list never locks a star again.
    if (star <= kStarCount) {
      Unlocked[star] = 1;
      if (star >= 1 && star <= kPictureStars)
        StarPicture[star] = LookUpStarPicture(StarPictureName(star));
    } else if (star <= kOwnStarBase + kPictureStars) {
      // The own star is sent with an offset: 100 means star 12, because 100 - 88 = 12.
      OwnStar = uint8_t(star - kOwnStarBase);
      OwnPicture = LookUpStarPicture(StarPictureName(OwnStar));
    } else {
      throw net::RangeError("star above its table");
    }
  }
}

void Pv_StarSystem::RevIntroduction(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t star = r.u8();
  const uint8_t source = r.u8();
  CurrentStar = star;
  // During a battle no state starts, and the sky, the music and the event block stay untouched.
  if (LocalPlayer && LocalPlayer->InBattle()) return;
  // Takes the old own star out of the sky while the new figure is on its way; ApplyResult puts the
  // new one in when it arrives.
  if (source == 0) OwnStar = 0;
  if (star > kPictureStars) throw net::RangeError("introduced star above its table");
  FigurePicture = star >= 1 ? LookUpStarPicture(StarPictureName(star)) : -1;
  if (source == 0) {
    OwnPicture = FigurePicture;
    FromOwnPlayer = 1;
  } else {
    FromOwnPlayer = 0;
    // Finish and EndForBattle release this block.
    if (EventManage) EventManage->StarSkyBlock = 1;
  }
  // The picture holds two looks, one above the other, so one look is h / 2 high and h / 4 is half
  // of that. With w = 80 and h = 200 the target becomes (376, 250), which centres one look on
  // (416, 300).
  const int32_t w = StarPicWidth(FigurePicture), h = StarPicHeight(FigurePicture);
  const TPoint from = IntroSourcePoint(source);
  StartX = CurrentX = from.X - w / 2;
  StartY = CurrentY = from.Y - h / 4;
  TargetX = kSkyCentreX - w / 2;
  TargetY = kSkyCentreY - h / 4;
  // The upper look is used for the rise and the flight; FlightStep changes to the lower one on
  // arrival.
  FigureSource = Rect(0, 0, w, h / 2);
  Light->Start(kRiseLight, kLightFrameMs, 1, kLightFrames, kLightFrames, 0, from.X, from.Y,
               kStarLevel, true, 0, 0, 0, 0);
  ShowGameUi(2, false);
  PlaySoundByName(kRiseSound);
  // This has to come before State is set. If the sky is already open, the call returns early and
  // the music saved at its opening is kept.
  ReplaceMusic();
  StepTimeX = StepTimeY = GetTickCount();
  Hovered = 0;
  Fade = FadeNone;
  // The introduction runs on its own from here: rise, flight, hold, fade.
  // Nothing else would start it, and an NPC's keeps the events held.
  State = StateRise;
}

// --- Opening the sky ---------------------------------------------------------------------

void Pv_StarSystem::LookUpStarPictures() {
  // With StarSignShowAll set, stars that were never unlocked are shown too, so their pictures must
  // be found here and not just in RevStarList.
  const bool showAll = LocalPlayer && LocalPlayer->StarSignShowAll != 0;
  for (uint8_t s = 1; s <= kPictureStars; ++s)
    if (Unlocked[s] || showAll) StarPicture[s] = LookUpStarPicture(StarPictureName(s));
}

// The sky's own music, once: a second start keeps the music saved first.
void Pv_StarSystem::ReplaceMusic() {
  if (Active()) return;
  // Saved even when the sky's music is switched off, since Finish uses this name whichever way the
  // sky began.
  SavedMusic = LastMusicFile;
  if (!SkyMusicOn()) return;
  Sleep(kMusicWaitMs);
  StopMusic();
  PlayMusic(kSkyMusic, false);
}

void Pv_StarSystem::OpenSky() {
  // The sky waits while the house maid talks.
  if (Active() || MemoryMode == ShortMemory || links::Ask(TravelListLinks().MaidBusy, false))
    return;
  if (AllFormManager) AllFormManager->CloseShopAndMailLog();
  ShowGameUi(2, false);
  // Every opening starts with the stars at their home positions.
  Drift.fill(0);
  SkyPicture = LookUpStarPicture("Star_Sky");
  LookUpStarPictures();
  OwnDrift = 0;
  if (OwnStar != 0) OwnPicture = LookUpStarPicture(StarPictureName(OwnStar));
  ReplaceMusic();
  // Keeps a click that comes before the first drawn frame from opening a star hovered in an
  // earlier session.
  Hovered = 0;
  Fade = FadeNone;
  if (StarSysExit) StarSysExit->Show();
  ScrollTime = GetTickCount();
  State = StateSky;
}

// --- Frames --------------------------------------------------------------------------------

void Pv_StarSystem::DrawState(uint8_t state) {
  // The caller names the state it wants drawn, and a call for any other state does nothing.
  if (state != State) return;
  switch (State) {
    case StateRise:
      RiseStep();
      // RiseStep may have just switched to the flight, which needs the sky behind the figure, so
      // the figure is left out of this call. The rise does not run FadeStep either, so a fade
      // requested now waits for the flight.
      if (State == StateRise) DrawFigure();
      break;
    case StateFlight:
    case StateHold:
      // Once the fade lightens, the sky is no longer drawn and the world shows beneath it. Steps
      // run before DrawFigure so that the new position is seen in the same frame, and the fade
      // comes last to cover everything.
      if (Fade != FadeLighten) {
        DrawSky();
        DrawStars(false);
        if (State == StateFlight)
          FlightStep();
        else
          HoldStep();
        DrawFigure();
      }
      FadeStep();
      break;
    case StateSky:
      if (Fade != FadeLighten) {
        for (int32_t& d : Drift)
          d += kDriftStep;
        OwnDrift += kDriftStep;
        DrawSky();
        DrawStars(true);
      }
      FadeStep();
      break;
    default:
      break;
  }
}

void Pv_StarSystem::DrawSky() {
  // Moves at most one pixel per call, so a slow frame is not caught up.
  if (TicksSince(ScrollTime) >= kScrollStepMs) {
    ScrollTime = GetTickCount();
    if (++SkyX >= kSkyWidth) SkyX = 0;
  }
  if (!PicDB || SkyPicture < 0) return;
  // Two copies side by side hide the seam. At SkyX = 100 they start at 100 and -732 and together
  // cover -732 to 931; at the flight's start value of -16 the first copy alone reaches 816, past
  // the 800-pixel screen.
  PicDB->Draw(SkyPicture, SkyX, SkyY, false, 0);
  PicDB->Draw(SkyPicture, SkyX - kSkyWidth, SkyY, false, 0);
}

void Pv_StarSystem::DrawStars(bool hover) {
  const bool showAll = LocalPlayer && LocalPlayer->StarSignShowAll != 0;
  // Without mouse data the point is (-1, -1), which no star can contain because every placed star
  // lies at y = 50 or lower on the screen.
  const int32_t mx = MouseInfo ? MouseInfo->x : -1;
  const int32_t my = MouseInfo ? MouseInfo->y : -1;
  // One star: its re-entry, its hover test (edges included) and its frame.
  const auto star = [&](uint8_t id, TPoint at, int32_t picture, int32_t& drift) -> bool {
    if (at.X == -1 && at.Y == -1) return false;
    // Star 3 has x = 600: a drift of 200 puts it at 800, beyond 799, so the drift becomes -600 -
    // 600 = -1200 and the star continues from x = -600.
    if (at.X + drift > kSkyScreenW - 1) drift = kReentryX - at.X;
    const int32_t x = at.X + drift;
    const int32_t w = StarPicWidth(picture), h = StarPicHeight(picture) / 2;
    const bool over = picture >= 0 && mx >= x && mx <= x + w && my >= at.Y && my <= at.Y + h;
    // The first match wins, so where stars overlap the lowest number is chosen and the own star
    // comes last.
    if (hover && over && Hovered == 0) Hovered = id;
    return over;
  };
  // Hovering is settled for all stars in a first pass, so the drawing pass below highlights one
  // star at most.
  if (hover) Hovered = 0;
  for (uint8_t s = 1; s <= kPictureStars; ++s)
    if (Unlocked[s] || showAll) star(s, StarPosition(s), StarPicture[s], Drift[s]);
  if (OwnStar != 0) star(kOwnStarHover, OwnStarPosition(), OwnPicture, OwnDrift);

  if (!PicDB) return;
  const auto draw = [&](uint8_t id, TPoint at, int32_t picture, int32_t drift) {
    if (picture < 0 || (at.X == -1 && at.Y == -1)) return;
    const int32_t x = at.X + drift;
    const int32_t w = StarPicWidth(picture), h = StarPicHeight(picture) / 2;
    if (x + w <= 0 || x >= kSkyScreenW) return;
    // The lower half of the picture is the highlighted look.
    const int32_t top = Hovered == id ? h : 0;
    PicDB->DrawAddRect(picture, x, at.Y, kStarLevel, Rect(0, top, w, top + h));
  };
  for (uint8_t s = 1; s <= kPictureStars; ++s)
    if (Unlocked[s] || showAll) draw(s, StarPosition(s), StarPicture[s], Drift[s]);
  if (OwnStar != 0) draw(kOwnStarHover, OwnStarPosition(), OwnPicture, OwnDrift);
}

void Pv_StarSystem::RiseStep() {
  if (TicksSince(StepTimeX) > kRiseStepMs) {
    CurrentY -= kRiseStep;
    StepTimeX = GetTickCount();
  }
  const int32_t h = StarPicHeight(FigurePicture);
  // Waits until one look has left the top edge. With h = 200 the rise goes on at y = -90 and ends
  // at y = -100; the figure then re-enters from the bottom at y = 600 with its x unchanged.
  if (CurrentY + h / 2 >= 1) return;
  SkyPicture = LookUpStarPicture("Star_Sky");
  StartY = CurrentY = kFlightStartY;
  CurrentX = StartX;
  SkyX = kFlightSkyX;
  SkyY = kFlightSkyY;
  DistX = std::abs(TargetX - StartX);
  DistY = std::abs(TargetY - kFlightStartY);
  StepTimeX = StepTimeY = ScrollTime = GetTickCount();
  State = StateFlight;
}

void Pv_StarSystem::FlightStep() {
  const bool xLeads = DistX >= DistY;
  // The longer axis moves at full speed and the other in proportion, so both arrive nearly
  // together. With distances 200 and 350, a step of 3 moves x by lround(1.71) = 2. The small
  // addend avoids dividing by zero when both distances are 0.
  const double lead = double(std::max(DistX, DistY)) + 0.0001;
  const auto axis = [&](int32_t& v, int32_t target, int32_t dist, double& stepTime, bool leads) {
    const int32_t step = int32_t(std::lround(kFlightPixelsPerMs * TicksSince(stepTime)));
    // The time stamp is left alone when the step rounds to 0, so very short frames add up instead
    // of stopping the figure: 2 ms gives 0, 3 ms gives 1.
    if (step <= 0) return;
    stepTime = GetTickCount();
    const int32_t move = leads ? step : int32_t(std::lround(step * (dist / lead)));
    v = ApproachTarget(v, target, move);
  };
  axis(CurrentX, TargetX, DistX, StepTimeX, xLeads);
  axis(CurrentY, TargetY, DistY, StepTimeY, !xLeads);
  const int32_t left = xLeads ? std::abs(TargetX - CurrentX) : std::abs(TargetY - CurrentY);
  // The leading axis alone decides the arrival; rounding can leave the other a little off, so both
  // are set to the target below.
  if (left >= 1) return;
  State = StateHold;
  HoldCounter = 0;
  CurrentX = TargetX;
  CurrentY = TargetY;
  const int32_t w = StarPicWidth(FigurePicture), h = StarPicHeight(FigurePicture);
  // Doubling h / 2 keeps both looks equally high for odd heights: 201 gives rows 100 to 200.
  FigureSource = Rect(0, h / 2, w, h / 2 * 2);
  StepTimeX = GetTickCount();
  // The star counts as collected on arrival, before the hold and the fade.
  ApplyResult();
}

void Pv_StarSystem::HoldStep() {
  if (TicksSince(StepTimeX) <= kHoldStepMs) return;
  StepTimeX = GetTickCount();
  const int32_t w = StarPicWidth(FigurePicture), h = StarPicHeight(FigurePicture);
  FigureSource = Rect(0, h / 2, w, h / 2 * 2);
  if (HoldCounter < kHoldSteps) ++HoldCounter;
  // The counter stays at 5 after about 1.5 seconds. Without the test for FadeNone, each later hold
  // step would restart the darkening.
  if (HoldCounter == kHoldSteps && Fade == FadeNone) {
    Fade = FadeDarken;
    FadeCounter = 0;
  }
}

void Pv_StarSystem::DrawFigure() {
  Light->UpdateAndDraw(true);
  if (PicDB && FigurePicture >= 0)
    PicDB->DrawAddRect(FigurePicture, CurrentX, CurrentY, kStarLevel, FigureSource);
}

// Needs CurrentStar, so callers must run it before that is reset to 0. Running it again during the
// hold writes the same values.
void Pv_StarSystem::ApplyResult() {
  if (FromOwnPlayer) {
    OwnStar = CurrentStar;
    OwnPicture = FigurePicture;
  } else if (CurrentStar <= kStarCount) {
    Unlocked[CurrentStar] = 1;
    if (CurrentStar >= 1 && CurrentStar <= kPictureStars) StarPicture[CurrentStar] = FigurePicture;
  }
}

void Pv_StarSystem::FadeStep() {
  if (Fade == FadeNone) return;
  // The counter becomes the alpha of a black fill. Darkening draws 0 to 19 and lightening 20 down
  // to 1, so alpha peaks at 20 * 12 = 240 and fits its byte; the whole fade takes 40 frames.
  const uint32_t argb = uint32_t(FadeCounter * kFadeStep) << 24;
  if (FrameBuffer)
    FillRectARGB16(ScreenWidth, ScreenHeight, FrameBuffer, int32_t(ScreenWidth) * 2, 0, 0,
                   kSkyScreenW, kSkyScreenH, argb);
  if (Fade == FadeDarken) {
    if (++FadeCounter > kFadeFrames - 1) {
      Fade = FadeLighten;
      // The world shows through the lightening fade, its windows with it.
      ShowGameUi(1, false);
    }
    return;
  }
  if (FadeCounter > 0) --FadeCounter;
  if (FadeCounter < 1) Finish();
}

void Pv_StarSystem::StartFade() {
  if (!Active()) return;
  Fade = FadeDarken;
  FadeCounter = 0;
}

// The end of every state: the events go on, the music and windows return.
void Pv_StarSystem::Finish() {
  Fade = FadeNone;
  FadeCounter = 0;
  CurrentStar = 0;
  State = StateOff;
  Light->Number = 0;
  if (StarSysExit) StarSysExit->Hide();
  Sleep(kMusicWaitMs);
  if (!SavedMusic.empty()) PlayMusic(SavedMusic, false);
  if (AllFormManager) AllFormManager->RestoreMessageBox();
  if (EventManage) EventManage->StarSkyBlock = 0;
  ShowGameUi(1, false);
}

void Pv_StarSystem::EndForBattle() {
  if (!Active()) return;
  // In the open sky no introduction is pending and CurrentStar is 0, so applying a result there
  // could wipe the own star through an old FromOwnPlayer. Unlike Finish, this path has no fade and
  // does not play the saved music.
  if (State != StateSky) ApplyResult();
  if (PictureWindowOpen && ShowHumInfoForm) ShowHumInfoForm->Hide();
  PictureWindowOpen = 0;
  Fade = FadeNone;
  FadeCounter = 0;
  CurrentStar = 0;
  State = StateOff;
  Light->Number = 0;
  if (StarSysExit) StarSysExit->Hide();
  if (EventManage) EventManage->StarSkyBlock = 0;
  ShowGameUi(1, false);
}

void Pv_StarSystem::ClearForReturn() {
  // RevStarList never clears a flag, so without this the stars would carry over to the next login.
  Unlocked.fill(0);
  Fade = FadeNone;
  FadeCounter = 0;
  CurrentStar = 0;
  State = StateOff;
  Hovered = 0;
  PictureWindowOpen = 0;
  Light->Number = 0;
}

// --- Clicks --------------------------------------------------------------------------------

void Pv_StarSystem::Release(bool right, int32_t, int32_t) {
  if (!Active()) return;
  if (right) {
    // A right click closes an open picture first; the next one fades the sky.
    if (PictureWindowOpen) {
      if (ShowHumInfoForm) ShowHumInfoForm->Hide();
      PictureWindowOpen = 0;
    } else if (Fade == FadeNone) {
      StartFade();
    }
    return;
  }
  if (Fade != FadeNone || PictureWindowOpen) return;
  if (Hovered == kOwnStarHover)
    OpenPicture(0);
  else if (Hovered != 0 && *IntroPicture(Hovered) != '\0')
    OpenPicture(Hovered);
}

// The character-info window over the sky: the player's own picture for the
// own star, else the star's introduction picture.
void Pv_StarSystem::OpenPicture(uint8_t star) {
  if (StarSysExit) StarSysExit->Hide();
  if (ShowHumInfoForm) {
    ShowHumInfoForm->Show();
    // Star 0 leaves the window as Show set it up. For other stars the picture is sought among
    // those loaded, then in the packs, then as a file under pic\; if all fail, LargePicture
    // receives a negative index.
    if (star != 0 && PicDB) {
      const std::string name = IntroPicture(star);
      int32_t index = PicDB->IndexOfJpg(name);
      if (index < 0) {
        PicDB->LoadFromPacks(name, PackKindJpg, 0, false);
        index = PicDB->IndexOfJpg(name);
      }
      if (index < 0) {
        PicDB->LoadJpgFile(ExeDir + "pic\\", name);
        index = PicDB->IndexOfJpg(name);
      }
      ShowHumInfoForm->LargePicture = index;
      ShowHumInfoForm->Overlay = -1;
    }
  }
  // From now on left clicks are ignored until a right click closes the window.
  PictureWindowOpen = 1;
}

void RevStarList(std::string_view payload) {
  // A list that arrives before the star system exists is dropped unread.
  if (StarSystem) StarSystem->RevStarList(payload);
}
void RevStarIntroduction(std::string_view payload) {
  if (StarSystem) StarSystem->RevIntroduction(payload);
}
