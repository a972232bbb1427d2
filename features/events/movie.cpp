/*
 * Plays a scripted cut-scene from loading to its end. StartMovie checks the name and hands a path
 * to PlayMovie, which queues it while another scene runs or loads it through TakeScript into the
 * ground, lead, actor, picture, talk and frame tables. Update then moves the parts that belong to
 * CurrentFrame and calls EndFrame once all of them, the frame's duration and its talk are
 * finished; past LastFrame it calls End. Draw paints the same state in depth order. Actors and
 * pictures count from 1, with slot 0 left over.
 */
#include "features/events/movie.h"

#include <algorithm>
#include <climits>

#include "actors/role_show.h"
#include "data/map_rules.h"
#include "data/scene_layout.h"
#include "data/scene_table.h"
#include "features/events/event_links.h"
#include "graphics/pic_db.h"
#include "graphics/primitives.h"
#include "gui/boxes/talk_msg_form.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "platform/singletons.h"
#include "player/player.h"
#include "sound/music.h"
#include "sound/sound_player.h"
#include "world/ground_obj.h"
#include "world/map.h"
#include "world/weather.h"

TMovie* Movie = nullptr;
uint8_t MovieOwnMap = 0;
uint8_t MovieJrpFlag = 0;
// PlayMovie appends here while a cut-scene runs; with no queue set, that request is dropped.
std::deque<std::string>* MovieQueue = nullptr;
[[maybe_unused]] const bool kTrackedMovieQueue = platform::TrackSingleton("MovieQueue", MovieQueue);
// 255 shows the scene in full, 0 hides it under the fade colour.
int32_t MovieBrightness = 255;
uint8_t MovieOtherPlayerShown = 0;
std::vector<std::string>* MoviePicNames = nullptr;

TMovieLinks& MovieLinks() {
  static TMovieLinks links;
  return links;
}

bool MovieHasPoseRole() {
  if (!Movie) return false;
  // RoleIds keeps the script's own numbers, so this still finds a role whose Identity TakeScript
  // set to 0.
  for (const uint32_t id : Movie->RoleIds)
    if (id >= 99901 && id <= 99904) return true;
  return false;
}

// The name goes straight between folder and extension in MovieFilePath, so it must be a bare file
// name: "intro" passes, while "a\b", "c:x" and names with ".." or control characters do not.
bool IsPlainMovieName(std::string_view name) {
  if (name.empty() || name.find("..") != std::string_view::npos) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (c >= 0x80) {
      // The trail byte of a two-byte character is never a separator.
      if (++i >= name.size()) return false;
      continue;
    }
    if (c == '\\' || c == '/' || c == ':' || c < 0x20) return false;
  }
  return true;
}

std::string MovieFilePath(std::string_view name) {
  return ExeDir + "sty\\" + std::string(name) + ".sty";
}

namespace {

using links::Ask;
using links::Call;

uint8_t ViewMode() {
  return Ask(EventLinks().MovieMode, uint8_t(0));
}

bool SoundOn() {
  return SoundReady != 0;
}

bool GameMasterViewer() {
  return LocalPlayer && IsGameMasterKind(AccountKind(int32_t(LocalPlayer->Id)));
}

// The current scene's own music, "sound\<name>.wav" of its scene record.
std::string SceneMusicFile() {
  if (!LocalPlayer || !SceneTable) return {};
  const uint16_t scene = LocalPlayer->SceneNumber;
  if (SceneTable->IndexOf(scene) == 0) return {};
  const std::string name = SceneTable->RecordOf(scene).Str(tables::scene_field::Music,
                                                           tables::scene_field::MusicCapacity);
  return name.empty() ? std::string() : "sound\\" + name + ".wav";
}

void PlaySceneMusic() {
  const std::string file = SceneMusicFile();
  if (!file.empty()) PlayMusic(file, false);
}

// Line n of the sound table as background music; nothing outside the table.
void PlayTableMusic(int32_t n) {
  const std::string name = Ask(MovieLinks().SoundName, std::string(), n);
  if (!name.empty()) PlayMusic("sound\\" + name, false);
}

bool IsEffectMap(uint16_t scene) {
  return scene == 10118 || scene == 11250 || scene == 11550 || scene == 13000;
}

void StopLoopedStream(int32_t stream) {
  if (stream >= kFirstEffectStream && stream <= kLastEffectStream) StopEffects(uint8_t(stream));
}

// The name after the last folder separator; the trail byte of a two-byte
// character is never one.
std::string FileNameOf(std::string_view path) {
  // start moves past each separator, so "sty\a.sty" gives "a.sty" and a path ending in a separator
  // gives an empty name.
  size_t start = 0;
  for (size_t i = 0; i < path.size(); ++i) {
    const auto c = static_cast<unsigned char>(path[i]);
    if (c >= 0x80)
      ++i;
    else if (c == '\\' || c == '/')
      start = i + 1;
  }
  return std::string(path.substr(std::min(start, path.size())));
}

// The lead actor, 20 actors, 30 pictures and the map's objects.
constexpr size_t kDrawListEntries = 351;

// Sums in 64 bits so that extreme script values cannot wrap. Y 200, height 80 and offset 5 give
// 245.
int64_t DepthKeyOfPicture(const Tkq_Picture& p) {
  return int64_t(p.Y) + p.DepthOffset + p.Height / 2;
}

}  // namespace

// --- Life ------------------------------------------------------------------------

TMovie::TMovie(platform::Display* display)
    : DXDraw(display),
      Actors(size_t(kMovieMaxActors) + 1),
      Pictures(size_t(kMovieMaxPictures) + 1) {
  for (size_t i = 0; i < Pictures.size(); ++i)
    Pictures[i].Number = int32_t(i);
  Reset();
}

TMovie::~TMovie() {
  // The boxes' wide frame lasts only while a "JRP" cut-scene is there.
  if (Movie == this || !Movie) MovieJrpFlag = 0;
  // LoadedSets lists the sets this cut-scene loaded itself, so sets that were there before it
  // stay. The reference reaches the shared slot, and nulling it lets a later scene load the set
  // anew.
  for (const std::string& name : LoadedSets) {
    Trole_show*& set = RoleShowSet(name);
    delete set;
    set = nullptr;
  }
  LoadedSets.clear();
  // Pictures loaded on demand go with the cut-scene.
  if (!MoviePicNames) return;
  if (PicDB)
    for (const std::string& name : *MoviePicNames) {
      const int32_t index = PicDB->IndexOfName(name);
      if (index >= 0) PicDB->FreePicture(index);
    }
  MoviePicNames->clear();
}

void TMovie::Reset() {
  Header = {};
  Playing = 0;
  CurrentFrame = 0;
  LastFrame = 0;
  WaitingTalk = Fading = ShakeAOn = ShakeBOn = 0;
  GroundVisible = 1;
  CameraX = CameraY = 0;
  ShakeStep = 0;
  ShakeInterval = 180;
  EffectKind = 0;
  Nodes = {};
  Effects = {};
  // Clocks are started after the tables are emptied, since the assignments above would wipe the
  // start times.
  Nodes.FrameStart = GetTickCount();
  Effects.RestartClocks();
}

// Clamped on each call, so loops over the result stay inside the tables whatever the header holds.
int32_t TMovie::ActorCount() const {
  return std::clamp(Header.ActorCount, 0, kMovieMaxActors);
}

int32_t TMovie::PictureCount() const {
  return std::clamp(Header.PictureCount, 0, kMovieMaxPictures);
}

int32_t TMovie::LastTalk() const {
  return std::clamp(Header.LastTalk, 0, kMovieMaxTalk);
}

// --- Loading -----------------------------------------------------------------------

void TMovie::LoadMovie(const std::string& fileName) {
  MovieOtherPlayerShown = 0;
  // Cleared here because TakeScript sets it only when the script has a ground.
  MovieJrpFlag = 0;
  Name = FileNameOf(fileName);
  const TMovieScript script = LoadMovieScript(fileName);
  if (script.StoppedIn == MovieStop::Missing) return;
  TakeScript(script);
}

void TMovie::LoadPictureSet(const Tkq_Picture& picture) {
  if (picture.KindOf() != Tkq_Picture::Kind::AnimationSet || picture.SetName.empty()) return;
  // The viewer's own figure comes from the shared character sets.
  if (picture.ShowsViewer() || !IsPlainMovieName(picture.SetName)) return;
  Trole_show*& set = RoleShowSet(picture.SetName);
  // A set that is already there is shared and not noted in LoadedSets, so the destructor will not
  // delete it.
  if (set) return;
  // A cut-scene's set is read whole: it lives only as long as the scene.
  set = new Trole_show(picture.SetName, false);
  LoadedSets.push_back(picture.SetName);
}

void TMovie::TakeScript(const TMovieScript& script) {
  Header = script.Header;
  // Counts take only what the file held; a stopped reading plays as far as
  // it goes.
  Header.ActorCount = int32_t(script.Actors.size());
  Header.PictureCount = int32_t(script.Pictures.size());
  if (script.HasLead) Lead.Take(script.Lead);
  // Zeroing the flag when there is no lead keeps Update, Draw and End off the Lead slot.
  Header.LeadFlag = script.HasLead ? Header.LeadFlag : 0;
  RoleIds.clear();
  TMovieCastDraw draw;
  // Script entry i fills slot i + 1, so the script must hold no more than kMovieMaxActors actors.
  for (size_t i = 0; i < script.Actors.size(); ++i) {
    Tkq_Role& actor = Actors[i + 1];
    actor.Take(script.Actors[i]);
    RoleIds.push_back(uint32_t(script.Actors[i].Identity));
    // An actor who cannot be cast gets Identity 0, which skips SetUpFigure below but keeps the
    // slot, so later actors keep their numbers.
    if (!ResolveMovieCast(actor.Identity, draw, actor.Cast)) actor.Identity = 0;
    // NPC figures start their first walk in the pose of their start.
    if (actor.Cast.Figure == MovieFigure::Npc) actor.Actions[1].Motion = actor.Actions[0].Motion;
    actor.LookOverride = {};
    if (i < script.Looks.size())
      std::copy(script.Looks[i].begin(), script.Looks[i].end(), actor.LookOverride.begin() + 1);
    if (actor.Identity >= 1) actor.SetUpFigure();
  }
  MovieOtherPlayerShown = draw.OtherPlayerShown ? 1 : 0;
  if (script.HasLead) {
    Lead.Actions[1].Motion = Lead.Actions[0].Motion;
    // The lead is cast with the fixed number 99918 and then given the script's own Identity; draw
    // is the one the actors used.
    ResolveMovieCast(99918, draw, Lead.Cast);
    Lead.Cast.Figure = MovieFigure::Character;
    Lead.Identity = script.Lead.Identity;
    Lead.SetUpFigure();
  }
  for (size_t i = 0; i < script.Pictures.size(); ++i) {
    Pictures[i + 1].Take(script.Pictures[i]);
    LoadPictureSet(Pictures[i + 1]);
  }

  if (script.HasGround) {
    const TMovieGroundName ground = ClassifyGroundName(script.Ground.Name);
    MovieJrpFlag = ground.SkipInShortMemory ? 1 : 0;
    MovieOwnMap = ground.IsMap ? 1 : 0;
    Ground.Prepare(script.Ground.Name);
    Ground.StartFrame = script.Ground.StartFrame;
    Ground.LastKey = std::min(script.Ground.LastKey, kMovieMaxStep);
    Ground.Keys.fill({});
    std::copy_n(script.Ground.Keys.begin(),
                std::min(script.Ground.Keys.size(), kMovieStepTable - 1), Ground.Keys.begin());
    // The view's corner lies 400 x 300 before its key: a key at the far end
    // of the range stays where that corner can still be worked out.
    for (TMovieKey& key : Ground.Keys) {
      // A key at INT32_MIN is raised to INT32_MIN + 400, so taking 400 off again lands on
      // INT32_MIN and does not overflow.
      key.X = std::max(key.X, INT32_MIN + 400);
      key.Y = std::max(key.Y, INT32_MIN + 300);
    }
  }
  Ground.KeyIndex = 0;
  // AimAt has to run first: the next two lines copy its target into position and start, so the
  // camera begins at rest on key 0.
  Ground.AimAt(0);
  Ground.X = Ground.StartX = Ground.TargetX;
  Ground.Y = Ground.StartY = Ground.TargetY;
  Ground.Speed = 4;
  Ground.MoveClock = GetTickCount();

  // Frames past what the tables hold have no duration and no effect.
  LastFrame = std::max(0, Header.LastFrame);
  if (Header.LastFrame > 0) {
    Nodes.Durations = script.Durations;
    Effects.Frames = script.Frames;
    // One blank entry keeps frame 0 readable when the file gave a last frame but no frame data.
    if (Nodes.Durations.empty()) Nodes.Durations = {0};
    if (Effects.Frames.empty()) Effects.Frames = {TMovieFrame{}};
    Nodes.FrameStart = GetTickCount();
    Effects.RestartClocks();
    // Frame 0 gets its screen code here, as EndFrame calls ApplyFrameStart for frame 1 and later.
    // Codes 3 to 5 become effects 1 to 3.
    switch (Effects.At(0).Screen) {
      case 0:
        MovieBrightness = 255, EffectKind = 0;
        break;
      case 1:
        MovieBrightness = 0;
        break;
      case 2:
        MovieBrightness = 255;
        break;
      case 3:
      case 4:
      case 5:
        EffectKind = uint8_t(Effects.At(0).Screen - 2);
        break;
      case 7:
      case 8:
      case 9:
      case 10:
        EffectKind = Effects.At(0).Screen;
        break;
      default:
        break;
    }
  } else {
    LastFrame = 0;
  }
  for (int32_t t = 0; t <= LastTalk() && size_t(t) < script.Talks.size(); ++t) {
    const TMovieTalk& talk = script.Talks[size_t(t)];
    Talks[size_t(t)] = {talk.Speaker, talk.TalkNumber, talk.Frame, talk.MinTime, 0, GetTickCount()};
  }
  Header.LastTalk = std::min(Header.LastTalk, int32_t(script.Talks.size()) - 1);
  GroundNames = script.GroundNames;
}

void TMovie::PlayMovie(const std::string& fileName) {
  if (Playing) {
    if (MovieQueue) MovieQueue->push_back(fileName);
    return;
  }
  LoadMovie(fileName);
  Playing = 1;
  Start();
  WaitingTalk = Fading = ShakeAOn = ShakeBOn = 0;
  if (SoundOn()) MusicPosition = MusicStreamPosition();
  Sleep(50);
  // End takes a filled MusicName as the sign to bring the music back.
  if (SoundOn()) MusicName = LastMusicFile;
}

void TMovie::Start() {
  CurrentFrame = 0;
  // Jumping past the last frame makes the first Update go to End, so a flagged scene is skipped
  // when memory is short.
  if (MovieJrpFlag && MemoryMode == ShortMemory) {
    MovieJrpFlag = 0;
    CurrentFrame = LastFrame + 1;
  }
}

// --- Frames ------------------------------------------------------------------------

void TMovie::RestartMoveClocks() {
  const uint32_t now = GetTickCount();
  Nodes.FrameStart = now;
  Ground.MoveClock = now;
  Lead.MoveClock = now;
  for (Tkq_Role& a : Actors)
    a.MoveClock = now;
  for (Tkq_Picture& p : Pictures)
    p.MoveClock = now;
}

// Each call moves the brightness by 5, so a full fade takes 51 calls, and one further call finds
// the limit and clears Fading. Update then carries on with the frame in that same pass.
void TMovie::FadeStep() {
  const uint8_t code = Effects.At(CurrentFrame).Screen;
  if (code == 1) {
    if (MovieBrightness >= 255)
      Fading = 0;
    else
      MovieBrightness = std::min(255, MovieBrightness + 5);
  } else if (code == 2) {
    if (MovieBrightness <= 0)
      Fading = 0;
    else
      MovieBrightness = std::max(0, MovieBrightness - 5);
  } else {
    Fading = 0;
    return;
  }
  // Nothing moves and no frame time passes while the screen fades.
  RestartMoveClocks();
}

// Codes 1 and 2 shake the camera; 3 hides the ground and 4 to 6 work on the zoom. The clock
// argument keeps the two shake slots of a frame on timers of their own.
void TMovie::ShakeStepOf(uint8_t code, int32_t clock) {
  static constexpr int32_t kSteady[7][2] = {{5, -5}, {-5, 5}, {5, 2}, {-5, -5},
                                            {0, 0},  {5, 5},  {0, -2}};
  static constexpr int32_t kQuickening[7][2] = {{2, -2}, {-2, 2}, {3, 0}, {-2, -2},
                                                {0, 0},  {5, 5},  {0, 0}};
  const TMovieLinks& hooks = MovieLinks();
  switch (code) {
    case 0:
      CameraX = CameraY = 0;
      break;
    case 1:
      CameraX = kSteady[ShakeStep % 7][0];
      CameraY = kSteady[ShakeStep % 7][1];
      ShakeStep = uint8_t((ShakeStep + 1) % 7);
      break;
    case 2:
      if (!Effects.TimeUp(ShakeInterval, clock)) break;
      // The wait shrinks from 180 to 172, 164 and so on and reaches 0 after 23 steps, so the
      // shaking speeds up.
      ShakeInterval = std::max(0, ShakeInterval - 8);
      CameraX = kQuickening[ShakeStep % 7][0];
      CameraY = kQuickening[ShakeStep % 7][1];
      ShakeStep = uint8_t((ShakeStep + 1) % 7);
      break;
    case 3:
      // Update sets GroundVisible back to 1 on each pass, so this code has to be applied anew each
      // time.
      GroundVisible = 0;
      break;
    case 4:
      if (Effects.TimeUp(30, clock)) Call(hooks.ShrinkZoomRect);
      break;
    case 5:
      if (Effects.TimeUp(30, clock) && Ask(hooks.ZoomStep, 0) != 0) Call(hooks.GrowZoomRect);
      break;
    case 6:
      // Step 9 marks the rectangle as already narrowed; without the test it would shrink on each
      // update. A rectangle of 800 x 600 becomes 400 x 300 about the same centre.
      if (Ask(hooks.ZoomStep, 0) != 9) {
        ZoomRect.Left += 200;
        ZoomRect.Right -= 200;
        ZoomRect.Top += 150;
        ZoomRect.Bottom -= 150;
        Call(hooks.SetZoomStep, 9);
      }
      break;
    default:
      break;
  }
}

void TMovie::ApplyFrameStart(int32_t frame) {
  const TMovieFrame& f = Effects.At(frame);
  switch (f.Screen) {
    case 0:
      EffectKind = 0;
      MovieBrightness = 255;
      Fading = 0;
      if (FrameBuffer) std::fill_n(FrameBuffer, size_t(ScreenWidth) * ScreenHeight, uint16_t(0));
      break;
    case 1:
      MovieBrightness = 0, Fading = 1;
      break;
    case 2:
      MovieBrightness = 255, Fading = 1;
      break;
    case 3:
    case 4:
    case 5:
      EffectKind = uint8_t(f.Screen - 2), Fading = 0;
      break;
    case 6:
      Fading = 0;
      break;
    case 9:
    case 10:
      EffectKind = f.Screen, Fading = 0;
      break;
    default:
      break;
  }
  // Codes up to 2 start from a centred view; higher ones leave the camera offset alone. Code 2
  // runs its interval down while it plays, so a new one has to begin at 180 again.
  auto shake = [this](uint8_t code, uint8_t& on) {
    if (code <= 2) CameraX = CameraY = 0;
    on = code == 0 ? 0 : 1;
    if (code == 2) ShakeInterval = 180;
  };
  shake(f.ShakeA, ShakeAOn);
  shake(f.ShakeB, ShakeBOn);
  // Scene music starts at frame 1 when neither frame 0 nor frame 1 names a piece of its own.
  if (frame == 1 && Effects.At(0).Music == 0 && f.Music == 0) {
    Sleep(50);
    PlaySceneMusic();
  }
  if (f.Music > 0) {
    Sleep(100);
    PlayTableMusic(f.Music);
  }
}

// Step 5 of an update: true while the talk of this frame holds the cut-scene.
bool TMovie::WaitForTalk() {
  if (!WaitingTalk || LastTalk() <= 0) return false;
  for (int32_t t = 1; t <= LastTalk(); ++t) {
    Tkq_Talk& talk = Talks[size_t(t)];
    if (talk.Frame != CurrentFrame) continue;
    // The talk is held for MinTime first, then until its box is closed. Pictures get TalkWaitFrame
    // during the first stretch, in place of their usual movement.
    if (!talk.TimeUp(talk.MinTime)) {
      for (int32_t p = 1; p <= PictureCount(); ++p)
        Pictures[size_t(p)].TalkWaitFrame();
      return true;
    }
    if (MovieBoxShown()) return true;
    WaitingTalk = 0;
    // Done keeps Update from starting the same talk again when it reaches its talk check in this
    // very pass.
    talk.Done = 1;
  }
  return false;
}

void TMovie::End() {
  Playing = 0;
  Call(EventLinks().SetMovieMode, uint8_t(ViewMode() == 4 ? 2 : 0));
  if (!MusicName.empty()) {
    Sleep(100);
    const uint16_t scene = LocalPlayer ? LocalPlayer->SceneNumber : 0;
    if (LocalPlayer && LocalPlayer->PhotoBookFlag)
      PlayMusic("Sound\\BGM0017.wav", false);
    else if (IsEffectMap(scene) && Ask(EventLinks().EventMusicFlag, false))
      PlayMusic("Sound\\BGM0040.wav", false);
    else
      PlaySceneMusic();
  }
  auto lastStream = [](const auto& steps, int32_t last) {
    return steps[size_t(std::clamp<int32_t>(last, 0, kMovieMaxStep))].Stream;
  };
  // A part's last step may have left an effect stream running, and no later step follows to stop
  // it.
  if (Header.LeadFlag > 0) StopLoopedStream(lastStream(Lead.Actions, Lead.LastAction));
  for (int32_t a = 1; a <= ActorCount(); ++a)
    StopLoopedStream(lastStream(Actors[size_t(a)].Actions, Actors[size_t(a)].LastAction));
  for (int32_t p = 1; p <= PictureCount(); ++p)
    StopLoopedStream(lastStream(Pictures[size_t(p)].Keys, Pictures[size_t(p)].LastKey));
}

void TMovie::EndFrame() {
  if (Ground.TakesPart(CurrentFrame)) {
    // Parts advance while CurrentFrame still names the finished frame, because TakesPart is asked
    // about it; the index stops at the table's last slot.
    Ground.KeyIndex = std::min(Ground.KeyIndex + 1, int32_t(kMovieStepTable) - 1);
    Ground.AimAt(Ground.KeyIndex);
    Ground.Speed = Ground.Keys[size_t(Ground.KeyIndex)].Speed;
  }
  if (Header.LeadFlag > 0 && Lead.TakesPart(CurrentFrame)) Lead.NextAction(true);
  for (int32_t a = 1; a <= ActorCount(); ++a)
    if (Actors[size_t(a)].TakesPart(CurrentFrame)) Actors[size_t(a)].NextAction(false);
  for (int32_t p = 1; p <= PictureCount(); ++p)
    if (Pictures[size_t(p)].TakesPart(CurrentFrame)) Pictures[size_t(p)].NextKey();
  ++CurrentFrame;
  if (CurrentFrame <= LastFrame) ApplyFrameStart(CurrentFrame);
  // The clocks restart after ApplyFrameStart, whose Sleep calls would otherwise eat into the new
  // frame's time.
  Nodes.FrameStart = GetTickCount();
  Effects.RestartClocks();
}

void TMovie::Update() {
  if (!Playing) return;
  if (FrameBuffer) std::fill_n(FrameBuffer, size_t(ScreenWidth) * ScreenHeight, uint16_t(0));
  GroundVisible = 1;
  if (CurrentFrame > LastFrame) {
    End();
    return;
  }
  if (Fading) {
    FadeStep();
    if (Fading) return;
  }
  if (ShakeAOn) ShakeStepOf(Effects.At(CurrentFrame).ShakeA, 2);
  if (ShakeBOn) ShakeStepOf(Effects.At(CurrentFrame).ShakeB, 3);
  if (WaitForTalk()) return;

  // taking counts the parts of this frame, done those that have finished; both start over on each
  // update. With the camera and two actors taking is 4, so the frame can end on the update where
  // all three are on target and the time is up.
  int32_t taking = 1;  // the frame's own duration
  int32_t done = 0;
  if (Ground.TakesPart(CurrentFrame)) {
    ++taking;
    // A single-key camera stays on its key.
    if (CurrentFrame == Ground.StartFrame) Ground.AimAt(Ground.LastKey >= 1 ? 1 : 0);
    Ground.MoveStep();
    if (Ground.IsMap && MovieMap) {
      // DrawGroundInMovie gets no stage, so the camera position is handed to the map here.
      MovieMap->ViewX = Ground.X;
      MovieMap->ViewY = Ground.Y;
    }
    if (Ground.OnTarget()) {
      Ground.Keys[size_t(Ground.KeyIndex)].Reached = 1;
      ++done;
      // Scenes of kind 2 can change the ground at each key; the name test spares a Prepare for a
      // ground that is already up.
      if (Header.Kind == 2 && size_t(Ground.KeyIndex) < GroundNames.size() &&
          GroundNames[size_t(Ground.KeyIndex)] != Ground.Name)
        Ground.Prepare(GroundNames[size_t(Ground.KeyIndex)]);
      // The scene map comes back at the end once a map ground was shown.
      if (Ground.IsMap) MovieOwnMap = 1;
    }
  }
  auto role = [&](Tkq_Role& r) {
    if (!r.TakesPart(CurrentFrame)) return;
    ++taking;
    r.MoveStep();
    if (r.OnTarget()) {
      r.Arrive();
      ++done;
    }
  };
  if (Header.LeadFlag > 0) role(Lead);
  for (int32_t a = 1; a <= ActorCount(); ++a)
    role(Actors[size_t(a)]);
  for (int32_t p = 1; p <= PictureCount(); ++p) {
    Tkq_Picture& pic = Pictures[size_t(p)];
    if (!pic.TakesPart(CurrentFrame)) continue;
    ++taking;
    pic.MoveStep();
    if (pic.OnTarget()) {
      pic.Arrive();
      ++done;
    }
  }
  if (Nodes.TimeUp(Nodes.Duration(CurrentFrame))) ++done;
  if (taking != done) return;

  // Talks begin once all movement of the frame is over; the return holds EndFrame back until
  // WaitForTalk lets the scene go on.
  if (!WaitingTalk) {
    for (int32_t t = 1; t <= LastTalk(); ++t) {
      Tkq_Talk& talk = Talks[size_t(t)];
      if (talk.Frame != CurrentFrame || talk.Done) continue;
      talk.Start();
      WaitingTalk = 1;
      return;
    }
  }
  EndFrame();
}

// --- Drawing -----------------------------------------------------------------------

TMovieStage TMovie::Stage() const {
  TMovieStage stage;
  stage.ViewX = Ground.X;
  stage.ViewY = Ground.Y;
  stage.ShakeX = CameraX;
  stage.ShakeY = CameraY;
  stage.Playing = Playing != 0;
  stage.Fading = Fading != 0;
  stage.Brightness = MovieBrightness;
  stage.OtherPlayerShown = MovieOtherPlayerShown != 0;
  return stage;
}

void TMovie::BuildDrawList() {
  // Kinds are 1 lead, 2 actor, 3 picture and 4 map object; Index is the slot in that kind's table.
  DrawList.clear();
  if (Header.LeadFlag >= 1) DrawList.push_back({1, 0, Lead.Y});
  for (int32_t a = 1; a <= ActorCount(); ++a)
    DrawList.push_back({2, a, int64_t(Actors[size_t(a)].Y) + Actors[size_t(a)].DepthOffset});
  for (int32_t p = 1; p <= PictureCount(); ++p)
    DrawList.push_back({3, p, DepthKeyOfPicture(Pictures[size_t(p)])});
  // The map's objects fill what is left of the list's 351 entries, in their
  // own order.
  if (GroundVisible && Ground.IsMap && MovieMap) {
    const int32_t objects = std::min(MovieMap->GroundObjCount, MaxGroundObjs);
    for (int32_t i = 1; i <= objects && DrawList.size() < kDrawListEntries; ++i) {
      const TGroundObj& obj = MovieMap->GroundObjAt(i);
      int64_t key = int64_t(obj.Y) + obj.DepthOffset;
      // The shift of 999 puts levels 4 and 5 in front of things at a similar height, and levels 1
      // and 2 behind them: Y 300 with no offset sorts at 1299 on level 4.
      if (obj.Level == 4 || obj.Level == 5) key += 999;
      if (obj.Level == 1 || obj.Level == 2) key -= 999;
      DrawList.push_back({4, i, key});
    }
  }
  // Smaller keys are painted first and so lie behind. The stable sort keeps equal keys in the
  // order added: lead, actors, pictures, objects.
  std::stable_sort(DrawList.begin(), DrawList.end(),
                   [](const DrawEntry& a, const DrawEntry& b) { return a.Key < b.Key; });
}

void TMovie::Resort() {
  if (GameMasterViewer()) return;
  BuildDrawList();
}

void TMovie::Draw() {
  if (GameMasterViewer()) return;
  BuildDrawList();
  if (GroundVisible) {
    if (Ground.IsMap && MovieMap)
      MovieMap->DrawGroundInMovie();
    else
      Ground.Draw(Stage());
  }
  if (EffectKind != 0 && EffectManage) EffectManage->DrawUnderLayer(EffectKind);
  for (const DrawEntry& e : DrawList) {
    if (e.Kind == 4) {
      if (MovieMap) MovieMap->GroundObjAt(e.Index).PaintInMovie();
    } else if (e.Kind == 1 || e.Kind == 2) {
      Tkq_Role& r = e.Kind == 1 ? Lead : Actors[size_t(e.Index)];
      // StartFrame itself is left out: a start of 2 with LastAction 3 is drawn in frames 3, 4 and
      // 5. The sum is in 64 bits so that big script numbers cannot wrap.
      if (r.StartFrame < CurrentFrame &&
          int64_t(CurrentFrame) <= int64_t(r.StartFrame) + r.LastAction)
        r.Draw(Stage());
    } else if (e.Kind == 3) {
      Tkq_Picture& p = Pictures[size_t(e.Index)];
      if (p.StartFrame < CurrentFrame && int64_t(CurrentFrame) <= int64_t(p.StartFrame) + p.LastKey)
        p.Draw(Stage());
    }
  }
  if (EffectKind != 0 && EffectManage) EffectManage->DrawOverLayer(EffectKind);
  const TMovieFrame& f = Effects.At(CurrentFrame);
  if (Fading && (f.Screen == 1 || f.Screen == 2) && FrameBuffer) {
    // Brightness 55 gives alpha 200; at 0 the colour covers the scene fully and at 255 it is
    // clear.
    const uint32_t alpha = uint32_t(255 - std::clamp(MovieBrightness, 0, 255));
    const uint32_t argb = alpha << 24 | uint32_t(f.Red) << 16 | uint32_t(f.Green) << 8 | f.Blue;
    FillRectARGB16(ScreenWidth, ScreenHeight, FrameBuffer, ScreenWidth * 2, 0, 0, 800, 600, argb);
  }
}

// --- Starting ----------------------------------------------------------------------

void StartMovie(const std::string& name, uint8_t viewMode, platform::Display* display) {
  // A refused name changes neither the view mode nor a running scene.
  if (!IsPlainMovieName(name)) return;
  Call(EventLinks().SetMovieMode, viewMode);
  if (!Movie) Movie = new TMovie(display);
  Movie->PlayMovie(MovieFilePath(name));
}
