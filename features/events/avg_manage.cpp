/*
 * Plays story scenes: a background, up to four placed actors, sounds, talk lines and choices.
 * Single steps come in through RunCommand, while PlayCGEvent loads a packed scene that carries its
 * own script. UpdateFrame drives both: it ends timed shakes and waits, and with none left it calls
 * StepScript. There SelectNext finds a group of conditions that holds, RunResults performs its
 * results until one has to wait, and Advance moves on. Run keeps the place in the script; Waiting
 * and Answer link it to the message boxes. Numbered tables start at 1.
 */
#include "features/events/avg_manage.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string_view>

#include "actors/box_speaker.h"
#include "actors/map_npc.h"
#include "actors/portrait_draw.h"
#include "actors/role_show.h"
#include "data/talk_table.h"
#include "features/events/event_links.h"
#include "features/events/event_manage.h"
#include "features/events/movie.h"
#include "graphics/mrg_data.h"
#include "graphics/pic_db.h"
#include "gui/boxes/choice_msg_box.h"
#include "gui/boxes/story_msg_box.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "platform/arith_errors.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "platform/hook_calls.h"
#include "platform/message_box.h"
#include "platform/random.h"
#include "platform/registration.h"
#include "platform/singletons.h"
#include "player/local_player.h"
#include "player/player.h"
#include "sound/music.h"
#include "sound/sound_player.h"
#include "world/actor_set.h"

TAvgManage* AvgManage = nullptr;
[[maybe_unused]] const bool kTrackedAvgManage = platform::TrackSingleton("AvgManage", AvgManage);
TLeaveCGForm* LeaveCGForm = nullptr;

namespace {

constexpr const char* kCgLoaderProc = "In <procedure TAvgManage.LoadCGEvent>";
constexpr const char* kCgFallbackScene = "12003";
constexpr int32_t kCgStageY = 571;
constexpr int32_t kCgDefaultMs = 1'000;
// What a choice leaves in Answer: 20 and 21 for the first two buttons, 30 to 39 for the list
// lines, 40 for closing. CgAnswerMatches compares a condition's wanted code with these.
constexpr uint8_t kCgAnswerOk = 20;
constexpr uint8_t kCgAnswerCancel = 21;
constexpr uint8_t kCgAnswerClose = 40;
constexpr uint8_t kCgMaxListLines = 10;

double CgFrameClock() {
  return double(GetTickCount());
}

// More than the duration (1,000 when 0) has passed since the start.
bool CgElapsed(double start, int32_t duration) {
  // The comparison below is strict, so a duration of 500 is over at 501 ms. A negative duration
  // turns into a huge unsigned one and runs for weeks.
  const uint32_t ms = duration == 0 ? uint32_t(kCgDefaultMs) : uint32_t(duration);
  return TicksSince(start) > ms;
}

std::string CgTalkText(uint16_t id) {
  if (!TalkTable) return {};
  // Index 0 means that the table has no such text; the result is then empty, as it is without a
  // table.
  const uint16_t record = TalkTable->IndexOf(id);
  return record != 0 ? TalkTable->Text(record) : std::string();
}

void CgSend(uint8_t major, uint8_t minor, uint32_t arg = 0) {
  if (FConnect) FConnect->Send(major, minor, arg);
}

// A result's fields as the CG script names them.
struct CgRes {
  uint8_t Kind;
  uint16_t Op, A, B;
  int32_t V, W;
};
// The letters shift by one: the record's A becomes Op, B becomes A, C becomes B, E becomes V and F
// becomes W. Holds reads the record directly, so its A and B are not the ones meant here.
CgRes CgFields(const TResultData& r) {
  return CgRes{r.Category, r.A, r.B, r.C, r.E, int32_t(r.F)};
}

// The talk state's frame set and frame (the battle figures' expression
// table).
std::pair<uint8_t, uint8_t> CgExpressionFrame(uint8_t state) {
  // States 1 to 3 are frames of set 3; any other state has a set of its own, so state 4 gives set
  // 20, frame 0.
  switch (state) {
    case 1:
      return {3, 3};
    case 2:
      return {3, 2};
    case 3:
      return {3, 4};
    default:
      return {uint8_t(state + 16), 0};
  }
}

bool CgHasPrefix(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

}  // namespace

// --- Actors --------------------------------------------------------------------

TAvgHuman::TAvgHuman() : THuman(-2) {
  // Outside the screen until DrawActor gives the actor its place.
  PosX = -100;
  PosY = -100;
  // The first interval's random part is drawn when the actor is first
  // drawn, so making the stage at start-up takes nothing from the random
  // sequence.
  BlinkTime = CgFrameClock();
}

// Clears the stage fields and leaves CharId and the look. A freed actor can still carry an old id,
// so a search has to compare CgKind as well, which is 0 here.
void TAvgHuman::ReleaseCG() {
  InUse = 0;
  CgKind = 0;
  Pose = 0;
  TalkState = 0;
  Centring = 0;
  Shaking = 0;
  ShakeStart = 0;
  ShakeDuration = 0;
  HomeX = 0;
  HomeY = 0;
}

bool CgAnswerMatches(uint16_t wanted, uint8_t answer) {
  // Reduces the code to its first digit, which names the family of answers: 35 gives 3, and 35 -
  // 30 is at most 9, so it matches answer 35. 205 gives 2, but 205 - 20 is over 9, so it matches
  // nothing. With first digit 4, nothing above 40 passes.
  uint16_t d = wanted;
  while (d >= 10)
    d /= 10;
  if (d == 2 || d == 3) return int32_t(wanted) - 10 * d <= 9 && answer == wanted;
  if (d == 4) return wanted <= 40 && answer == wanted;
  return false;
}

// --- Construction and files -------------------------------------------------------

TAvgManage::TAvgManage() {
  // Element 0 stays null, which is why the loops over Actors start at 1.
  for (size_t i = 1; i < Actors.size(); ++i)
    Actors[i] = std::make_unique<TAvgHuman>();
}

TAvgManage::~TAvgManage() {
  if (AvgManage == this) AvgManage = nullptr;
}

void TAvgManage::Create() {
  // The triggers are emptied first, so a missing file leaves none from an earlier call.
  Triggers = TCgTriggers{};
  std::vector<uint8_t> text;
  if (platform::ReadWholeFile("data\\CgEve.dat", text))
    ReadCgEveTriggers(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()),
                      Triggers);
  try {
    LoadCGIndex();
  } catch (const std::exception&) {
    // A pack that cannot be opened does not stop the start-up; LoadCGEvent reports it when a scene
    // is asked for.
    Pack.Close();
  }
}

void TAvgManage::LoadCGIndex() {
  Pack.Open("Data\\CGEve.cmg");
}

bool TAvgManage::LoadCGEvent(const std::string& numberText) {
  // The old scene and its surfaces go first, so after a failure Scene is null and nothing of the
  // previous scene can run.
  Scene.reset();
  Surfaces = {};
  SurfaceCount = 0;
  CurrentSurface = 0;
  try {
    if (!Pack.IsOpen()) throw std::runtime_error("CGEve.cmg missing");
    auto entry = Pack.Find(numberText);
    // A number the pack lacks falls back to one fixed scene; the load fails only when that is
    // missing too.
    if (!entry) entry = Pack.Find(kCgFallbackScene);
    if (!entry) throw std::runtime_error("erg missing" + numberText + ".ncge");
    std::vector<uint8_t> block;
    auto scene = std::make_unique<TCGScene>();
    if (!Pack.ReadBlock(*entry, block) || !ReadCGFile(block, *scene)) {
      platform::ShowMessage("Open CGEveMrg Error!!");
      return false;
    }
    // The scene is read into a local object and handed over once it is complete, so a half-read
    // one is never kept.
    Scene = std::move(scene);
  } catch (const std::exception& e) {
    platform::ShowMessage(e.what() + std::string(kCgLoaderProc));
    return false;
  }
  BuildSurfaces();
  return true;
}

// Turns the scene's interactions into surfaces under the same numbers. Numbers may have gaps, so
// the loop runs until InteractCount of them are found or the range ends. List entries are counted
// upwards, so Surfaces has to be empty beforehand.
void TAvgManage::BuildSurfaces() {
  uint16_t built = 0;
  for (uint16_t n = 1; n <= kCgHighestNumber && built < Scene->InteractCount; ++n) {
    const TInteract* it = Scene->Interacts[n].get();
    if (!it) continue;
    ++built;
    TSurface& s = Surfaces[n];
    s.Number = it->Slot;
    // Kinds 1, 2 and 3 become modes 0, 1 and 3; others keep their number. ShowInteraction puts a
    // question for mode 0 alone.
    s.Mode = it->Kind == 1 ? 0 : it->Kind == 2 ? 1 : it->Kind == 3 ? 3 : it->Kind;
    s.EntryCount = it->EntryCount;
    // At most 10 entries are copied, but EntryCount keeps the scene's figure, so a reader of the
    // surface has to apply the limit of 10 again.
    for (uint8_t k = 1; k <= it->EntryCount && k <= 10; ++k) {
      TSurfaceEntry& e = s.Entries[k];
      e.TextNumber = it->Entries[k].Value;
      e.HasText = it->Entries[k].ContentKind;
      e.Kind = it->Entries[k].EntryKind;
      e.InUse = 1;
      if (e.Kind == 3) {
        if (s.ListCount == 0) s.FirstList = k;
        ++s.ListCount;
      }
    }
  }
  SurfaceCount = built;
}

// --- The presentation ---------------------------------------------------------------

void TAvgManage::Reset() {
  Presentation = 0;
  Active = 0;
  Pending = 0;
  Waiting = 0;
  DeferredFinish = 0;
  BackgroundPic = -1;
  BackgroundName.clear();
  ShakeOn = WaitOn = 0;
  ShakeDuration = WaitDuration = 0;
  LastEffect.clear();
  LastSecondEffect.clear();
  LastMusic.clear();
  Answer = 0;
  ClearRun();
  for (size_t i = 1; i < Actors.size(); ++i)
    Actors[i]->ReleaseCG();
}

void TAvgManage::StartCutScene(int32_t number, uint8_t kind) {
  // Reset has to come first: it would wipe the background and the Presentation flag set below.
  Reset();
  SetBackground(number, kind);
  Presentation = 1;
}

// Kind 2 only marks the end as deferred; StopCutScene carries it out later. Without force, help
// mode holds back the end as well, and so does an earlier deferral, even when kind is not 2 this
// time.
void TAvgManage::FinishCutScene(uint8_t kind, bool force) {
  if (kind == 2) DeferredFinish = 1;
  if (!force && (DeferredFinish || InHelpMode())) return;
  EndPresentation(true, true);
}

void TAvgManage::StopCutScene(int32_t kind) {
  // Acts only on a deferred end. A kind other than 0 brings the game's windows back, and voices
  // are not stopped on this path.
  if (!DeferredFinish) return;
  Presentation = 0;
  EndPresentation(kind != 0, false);
}

void TAvgManage::EndPresentation(bool showWindows, bool stopVoices) {
  Presentation = 0;
  Active = 0;
  if (showWindows) links::Call(MovieLinks().ShowGameUi, 1, 0);
  ClearActors();
  Sleep(50);
  StopEffects(0);
  Sleep(50);
  // LastMusic tells whether the cut scene replaced the scene's music. Reset clears it, so this
  // test has to come before the Reset at the end.
  if (!LastMusic.empty()) {
    StopMusic();
    if (EventManage) EventManage->PlaySceneMusic();
  }
  if (stopVoices) StopVoices();
  if (LeaveCGForm) LeaveCGForm->Hide();
  Reset();
}

// Kind and number make the picture's name: number 15 is "JRole15" for kind 2, "15" for 3,
// "nJRole15" for 4 and "bgp15" otherwise. It is looked for among the loaded pictures, then as a
// file in pic, then in the packs. If it is not found BackgroundPic stays negative and nothing is
// drawn.
void TAvgManage::SetBackground(int32_t number, uint8_t kind) {
  BackgroundKind = kind;
  const std::string n = std::to_string(number);
  switch (kind) {
    case 2:
      BackgroundName = "JRole" + n;
      break;
    case 3:
      BackgroundName = n;
      break;
    case 4:
      BackgroundName = "nJRole" + n;
      break;
    default:
      BackgroundName = "bgp" + n;
      break;
  }
  BackgroundPic = -1;
  if (!PicDB) return;
  BackgroundPic = PicDB->IndexOfJpg(BackgroundName);
  if (BackgroundPic >= 0) return;
  PicDB->LoadJpgFile(ExeDir + "pic\\", BackgroundName);
  if (PicDB->IndexOfJpg(BackgroundName) < 0)
    PicDB->LoadFromPacks(BackgroundName, PackKindJpg, 0, false);
  BackgroundPic = PicDB->IndexOfJpg(BackgroundName);
}

void TAvgManage::PlayCGSound(int32_t number, uint8_t kind) {
  const char* prefix = kind == 1 ? "Wav" : kind == 2 ? "Seb" : kind == 3 ? "Bgm" : nullptr;
  if (!prefix) return;
  char name[32];
  // The number is padded to four digits: kind 1 with number 7 is sound\Wav0007.wav.
  std::snprintf(name, sizeof name, "sound\\%s%.4d.wav", prefix, int(number));
  Sleep(50);
  if (kind == 3) {
    StopMusic();
    if (platform::FileExists(name)) PlayMusic(name, false);
    // Remembered even if the file does not exist: the music before it has been stopped either way,
    // and EndPresentation must know to start the scene's music again.
    LastMusic = name;
    return;
  }
  StopEffects(0);
  if (platform::FileExists(name)) PlaySoundByName(name);
  (kind == 1 ? LastEffect : LastSecondEffect) = name;
}

// Puts the local player's likeness on the stage. Any earlier one is removed first, so the player
// stands there once; a slot outside 1 to 4 returns before that and changes nothing.
void TAvgManage::PlacePlayerActor(uint8_t pose, int32_t slot, uint8_t centring, int32_t x) {
  if (slot < 1 || slot > 4) return;
  ClearPlayerActors();
  TAvgHuman& a = *Actors[size_t(slot)];
  a.ReleaseCG();
  if (LocalPlayer) {
    a.CopyLocalPlayerLook();
    a.CharId = LocalPlayer->Id;
  }
  a.InUse = 1;
  a.CgKind = 1;
  a.Pose = pose;
  a.Centring = centring;
  // An x of 0 asks for the slot's usual place: slot 2 stands at 400.
  a.HomeX = x != 0 ? x : 200 + 100 * slot;
  a.HomeY = kCgStageY;
}

void TAvgManage::PlaceNpcActor(uint32_t npcId, uint8_t pose, uint8_t centring, int32_t x,
                               int32_t slot) {
  if (slot < 1 || slot > 4) return;
  // The same NPC is taken from its old slot first, so placing it again moves it. ReleaseCG below
  // also frees the slot from whoever stood there.
  ClearNpcActors(npcId);
  TAvgHuman& a = *Actors[size_t(slot)];
  a.ReleaseCG();
  a.SetupFromNpcRecord(npcId);
  a.CharId = npcId;
  a.CgKind = 3;
  a.InUse = 1;
  a.Pose = pose;
  a.Centring = centring;
  a.HomeX = x != 0 ? x : 200 + 100 * slot;
  a.HomeY = kCgStageY;
}

void TAvgManage::ShakeActor(uint8_t kind, uint32_t npcId, int32_t duration) {
  for (size_t i = 1; i < Actors.size(); ++i) {
    TAvgHuman& a = *Actors[i];
    // The player is found by kind alone, an NPC by its id as well; the first match shakes.
    if (!a.InUse || a.CgKind != kind || (kind == 3 && a.CharId != npcId)) continue;
    a.Shaking = 1;
    a.ShakeStart = CgFrameClock();
    a.ShakeDuration = duration;
    return;
  }
  // No actor matched, so no shake will end later. The event script is let go at once, or it would
  // wait for good.
  ReleaseEventWait();
}

void TAvgManage::ClearActors() {
  for (size_t i = 1; i < Actors.size(); ++i)
    Actors[i]->ReleaseCG();
}

void TAvgManage::ClearPlayerActors() {
  for (size_t i = 1; i < Actors.size(); ++i)
    if (Actors[i]->CgKind == 1) Actors[i]->ReleaseCG();
}

void TAvgManage::ClearNpcActors(uint32_t npcId) {
  for (size_t i = 1; i < Actors.size(); ++i)
    if (Actors[i]->CgKind == 3 && Actors[i]->CharId == npcId) Actors[i]->ReleaseCG();
}

void TAvgManage::SetActorState(uint32_t id, uint8_t kind, uint8_t state) {
  for (size_t i = 1; i < Actors.size(); ++i)
    if (Actors[i]->CharId == id && Actors[i]->CgKind == kind) Actors[i]->TalkState = state;
}

void TAvgManage::StartShake(int32_t duration) {
  // A shake and a wait replace each other, so at most one of the two timers runs; StartWait does
  // the same the other way round.
  ShakeOn = 1;
  WaitOn = 0;
  ShakeStartTick = CgFrameClock();
  ShakeDuration = duration;
}

void TAvgManage::StartWait(int32_t duration) {
  WaitOn = 1;
  ShakeOn = 0;
  WaitStartTick = CgFrameClock();
  WaitDuration = duration;
}

void TAvgManage::ReleaseEventWait() {
  if (!EventManage) return;
  const auto& ins = EventManage->Instruction;
  const uint16_t op = platform::LoadLE16(&ins[6]);
  // Lets the event script go on only if its current instruction has 25 in byte 4 and operation 8
  // or 9, the timed ones. A shake started by a scene's own script therefore does not push on an
  // unrelated instruction.
  if (ins[4] == 25 && (op == 8 || op == 9)) EventManage->Continue = 1;
}

// Byte 5 is sub, 6 and 7 the operation, 8 the type, 9 to 12 the value, 13 and 14 talk, all
// little-endian. Their meaning changes with the operation: talk is the slot when the player is
// placed, but the NPC's id when an NPC is placed, whose slot is then in sub.
void TAvgManage::RunCommand(const std::array<uint8_t, 15>& step) {
  const uint8_t sub = step[5];
  const uint16_t op = platform::LoadLE16(&step[6]);
  const uint8_t type = step[8];
  const int32_t value = int32_t(platform::LoadLE32(&step[9]));
  const uint16_t talk = platform::LoadLE16(&step[13]);
  switch (op) {
    case 1:
      StartCutScene(value, type);
      break;
    case 2:
      FinishCutScene(type, false);
      break;
    case 3:
      SetBackground(value, type);
      break;
    case 4:
      PlayCGSound(value, type);
      break;
    case 5:
    case 10:
      PlacePlayerActor(type, talk, op == 10, value);
      break;
    case 6:
    case 11:
      PlaceNpcActor(talk, type, op == 11, value, sub);
      break;
    case 7:
      if (type == 1) {
        if (sub == 1)
          ClearPlayerActors();
        else
          ClearNpcActors(talk);
      } else if (type == 2) {
        ClearActors();
      }
      break;
    case 8:
      if (type < 2)
        StartShake(value);
      else if (type == 2)
        StartWait(value);
      break;
    case 9:
      ShakeActor(type == 1 ? 1 : 3, talk, value);
      break;
    case 12:
      // Keeps the last three decimal digits, then the low byte: 12003 gives page 3. The page is
      // set before SetHelpMode, which looks up the triggers by it.
      HelpPage = uint8_t(uint32_t(value) % 1000);
      SetHelpMode(type);
      break;
    default:
      break;
  }
}

// --- Scripted scenes -----------------------------------------------------------------

void TAvgManage::PlayCGEvent(uint32_t number) {
  Active = 1;
  // After a failed load LeaveCGEvent clears Active, so the leave button stays hidden, and
  // RunHeadList returns because there is no scene.
  if (!LoadCGEvent(std::to_string(number)) || !Scene) LeaveCGEvent();
  if (Active && LeaveCGForm) LeaveCGForm->Show();
  // RunHeadList does nothing while a run is marked as running, so what is left of an earlier scene
  // is cleared first.
  ClearRun();
  RunHeadList();
}

// Ends the script and tells the event manager so. Presentation, the background and the actors stay
// until the cut scene itself is ended.
void TAvgManage::LeaveCGEvent() {
  Active = 0;
  Waiting = 0;
  if (EventManage) EventManage->SetEventDone();
  if (LeaveCGForm) LeaveCGForm->Hide();
}

void TAvgManage::ClearRun() {
  Run = TRunCGInfo{};
  Pending = 0;
}

void TAvgManage::RunHeadList() {
  if (Run.Running || !Scene) return;
  ClearRun();
  Run.ListLength = std::min<uint8_t>(Scene->Head.ListLength, 10);
  for (uint8_t i = 1; i <= Run.ListLength; ++i)
    Run.List[i] = Scene->Head.List[i];
  // Set after ClearRun, which zeroes it. Without Pending, StepScript would not touch the list.
  Pending = 1;
  // Selecting at once lets LeaveClicked see from Run.Running whether any event of the list holds.
  if (!Run.Selected) SelectNext();
}

void TAvgManage::ClickScene(int32_t x, int32_t y) {
  if (!Active || !Scene || Run.Running) return;
  const uint8_t n = Scene->LumpAt(x, y);
  if (n == 0) return;
  const TLump& lump = *Scene->Lumps[n];
  // The clicked part's list replaces the current one. Nothing is selected here; StepScript does
  // that on the next frame without a timer running.
  Run.ListLength = std::min<uint8_t>(lump.ListLength, 10);
  for (uint8_t i = 1; i <= Run.ListLength; ++i)
    Run.List[i] = lump.List[i];
  Pending = 1;
}

void TAvgManage::LeaveClicked() {
  // The head list gets its chance first. The scene is left only if none of its events holds;
  // otherwise they run and the player stays.
  RunHeadList();
  if (!Run.Running) LeaveCGEvent();
}

bool TAvgManage::Holds(const TResultData& c, bool previous) const {
  switch (c.Category) {
    case 0:
    case 1:
      return true;
    case 2:
      // Tests the answer to one interaction: A is its number and B the wanted code. The last
      // interaction shown has to be that one, so an answer to another does not count.
      return CurrentSurface == c.A && CgAnswerMatches(c.B, Answer);
    case 3: {
      // A test of this category that is not known repeats the outcome of the condition before it
      // in the group, which is false at the start of a group.
      if (c.A != 1 || c.B == 0 || c.B > 8) return previous;
      const uint8_t body = LocalPlayer ? LocalPlayer->BodyType : 0;
      // 1 to 4 ask for exactly that body type and 5 to 8 for a pair: with body type 3, tests 3, 6
      // and 7 hold.
      switch (c.B) {
        case 5:
          return body == 1 || body == 2;
        case 6:
          return body == 3 || body == 4;
        case 7:
          return body == 1 || body == 3;
        case 8:
          return body == 2 || body == 4;
        default:
          return body == c.B;
      }
    }
    default:
      return false;
  }
}

// Looks for the next group of conditions that holds, going on from Run's position if a run is
// under way. When one is found, Selected is set and the place is kept for RunResults; when the
// list is used up, the run is ended and Pending cleared.
void TAvgManage::SelectNext() {
  if (!Scene) return;
  if (!Run.Running) {
    Run.Position = 1;
    Run.Condition = 1;
    Run.Result = 1;
    Run.Running = 1;
  }
  try {
    for (; Run.Position <= Run.ListLength; ++Run.Position) {
      // With FixedEvent set, the event already in Run is used and the list's number is not looked
      // up.
      if (!Run.FixedEvent) {
        const uint8_t number = Run.List.at(Run.Position);
        if (number > kCgHighestNumber || !Scene->Events[number]) throw ERangeError();
        Run.Event = Scene->Events[number].get();
      }
      if (!Run.Event) throw ERangeError();
      const TEveData& ev = *Run.Event;
      Run.Scanning = 1;
      uint32_t examined = 0;
      uint32_t groupSize = 0;
      bool outcome = false;
      uint32_t c = Run.Condition;
      while (c <= ev.ConditionCount) {
        const TResultData& body = ev.Conditions.at(c).Body;
        ++examined;
        // The Link of a group's condition gives the number of conditions that must all hold; a 0
        // keeps the size read before.
        if (body.Link != 0) groupSize = body.Link;
        // A group of size 0 counts as one condition.
        const uint32_t size = std::max<uint32_t>(groupSize, 1);
        outcome = Holds(body, outcome);
        // Holds so far, but the group has further members to test.
        if (outcome && examined < size) {
          ++c;
          continue;
        }
        if (outcome) {
          // Goes back to the group's first condition, which carries the results: a group of 2
          // ending at condition 5 gives 5 - 1 = 4.
          Run.Condition = uint8_t(c - (size - 1));
          Run.Selected = 1;
          SelectedEvent = ev.Slot;
          SelectedCondition = Run.Condition;
          SelectedResult = Run.Result;
          return;
        }
        // Past the rest of the failed group, never back.
        c = std::max<uint32_t>(c + 1, c + (size > examined ? size - examined : 0) + 1);
        Run.Result = 1;
        examined = 0;
        groupSize = 0;
        outcome = false;
      }
      Run.Scanning = 0;
      Run.Condition = 1;
      Run.Result = 1;
    }
    Run.Running = 0;
    Run.Position = 1;
    Run.Selected = 0;
    Run.Result = 1;
    Run.Scanning = 0;
    Run.Condition = 1;
    Pending = 0;
  } catch (const std::exception&) {
    // A bad event number or index ends the run; StepScript then clears what is left of it.
    Run.Running = 0;
    Run.Selected = 0;
  }
}

// Performs results from Run.Result on. A result that needs time or an answer stops the loop with
// the next number stored, so the following call goes on behind it. A number past ResultCount tells
// Advance that the group is done.
void TAvgManage::RunResults() {
  if (!Run.Selected || Waiting || !Run.Event) return;
  if (Run.Condition > Run.Event->ConditionCount) return;
  const TCdnData& cdn = Run.Event->Conditions[Run.Condition];
  for (uint32_t r = Run.Result; r <= cdn.ResultCount; ++r) {
    bool stop = false;
    try {
      const TResultData& res = cdn.Results.at(r);
      const CgRes f = CgFields(res);
      switch (f.Kind) {
        case 1:
          RunStageOp(res);
          // Shakes and waits stop the loop without setting Waiting: UpdateFrame does not step the
          // script while their timers run.
          stop = f.Op == 7 || (f.Op == 6 && f.A <= 2);
          break;
        case 2:
          stop = ShowTalkLine(res);
          break;
        case 3:
          if (f.Op == 1) {
            // Set before the call, because ShowInteraction clears it again when the question
            // cannot be put.
            Waiting = 1;
            ShowInteraction(res);
            stop = true;
          }
          break;
        case 4:
          if (f.Op == 1 || f.Op == 2) {
            // The request goes out before the scene is left; operation 1 leaves without it.
            if (f.Op == 2) CgSend(87, 21);
            LeaveCGEvent();
            stop = true;
          }
          break;
        case 5:
          Waiting = 1;
          ShowInteraction(res);
          stop = true;
          break;
        default:
          break;
      }
    } catch (const std::exception&) {
      // The faulty result is passed over, so the script does not stall on it.
      Run.Result = uint8_t(r + 1);
      return;
    }
    if (stop) {
      Run.Result = uint8_t(r + 1);
      return;
    }
  }
  Run.Result = uint8_t(cdn.ResultCount + 1);
}

void TAvgManage::Advance() {
  // A box is still open: the place in the script must not move before it is answered.
  if (Waiting) return;
  try {
    if (!Run.Event || Run.Condition > Run.Event->ConditionCount) {
      Run.Running = 0;
      return;
    }
    const TCdnData& cdn = Run.Event->Conditions.at(Run.Condition);
    if (Run.Result > cdn.ResultCount) {
      Run.Selected = 0;
      Run.Result = 1;
      // Steps over the whole group: from condition 1 with Link 2 to condition 3. A Link of 0
      // counts as 1.
      Run.Condition = uint8_t(Run.Condition + std::max<uint8_t>(cdn.Body.Link, 1));
      if (Run.Condition > Run.Event->ConditionCount) {
        Run.Scanning = 0;
        Run.Condition = 1;
        // The event has no further conditions, so the next one in the list follows; past the last
        // one the run ends.
        ++Run.Position;
      }
      if (Run.Position > Run.ListLength) {
        Run.Running = 0;
        Run.Position = 1;
      }
    }
  } catch (const std::exception&) {
    Run.Running = 0;
  }
}

void TAvgManage::StepScript() {
  if (!Active || !Pending) return;
  if (!Run.Selected) SelectNext();
  RunResults();
  if (Run.Running) Advance();
  if (!Run.Running) {
    // The answer is kept until the list has ended, so later conditions of the same list can still
    // test it.
    Answer = 0;
    CurrentSurface = 0;
    ClearRun();
  }
}

// Does for a scene's script what RunCommand does for the event script, but the operations are
// numbered differently: shake and wait are 6 here and 8 there. What it throws is caught in
// RunResults, which passes over the result.
void TAvgManage::RunStageOp(const TResultData& r) {
  const CgRes f = CgFields(r);
  switch (f.Op) {
    case 1:
      SetBackground(f.V, uint8_t(f.A));
      break;
    case 2:
      // Checked before the cast, which would turn 257 into the valid kind 1.
      if (f.A > 255) throw ERangeError();
      PlayCGSound(f.V, uint8_t(f.A));
      break;
    case 3:
    case 8:
      PlacePlayerActor(uint8_t(f.A), f.B, f.Op == 8, f.V);
      break;
    case 4:
    case 9:
      PlaceNpcActor(f.A, uint8_t(f.B), f.Op == 9, f.V, f.W);
      break;
    case 5:
      if (f.A == 1) {
        if (f.B == 1)
          ClearPlayerActors();
        else
          ClearNpcActors(uint32_t(f.W));
      } else if (f.A == 2) {
        ClearActors();
      }
      break;
    case 6:
      if (f.A < 2)
        StartShake(f.V);
      else if (f.A == 2)
        StartWait(f.V);
      break;
    case 7:
      ShakeActor(f.A == 1 ? 1 : 3, f.B, f.V);
      break;
    default:
      break;
  }
}

// Returns true when the script has to stop for the line. Operation 1 is spoken by the player, with
// the text in A; operation 2 by the NPC in A, with the text in B.
bool TAvgManage::ShowTalkLine(const TResultData& r) {
  const CgRes f = CgFields(r);
  if (f.Op != 1 && f.Op != 2) return false;
  Waiting = 1;
  if (!StoryMsgBox) return true;
  THuman* speaker = nullptr;
  uint16_t talk = 0;
  if (f.Op == 1) {
    talk = f.A;
    if (LocalPlayer) StoryMsgBox->SetSpeaker(f.B, LocalPlayer->Id, 1);
    speaker = LocalPlayer;
  } else {
    talk = f.B;
    Speaker.SetupFromNpcRecord(f.A);
    Speaker.CharId = f.A;
    StoryMsgBox->SetSpeaker(f.W, f.A, 3);
    speaker = &Speaker;
  }
  if (speaker) SetBoxSpeaker(*StoryMsgBox, speaker, 1, true);
  StoryMsgBox->ShowMessageCallback(
      CgTalkText(talk), 0,
      [] {
        if (AvgManage) AvgManage->TalkClosed();
      },
      false, false);
  PlayBoxVoice(*StoryMsgBox, talk);
  return true;
}

void TAvgManage::ShowInteraction(const TResultData& r) {
  const CgRes f = CgFields(r);
  TFq_TalkMsgFormPlus* box = MsgBox;
  // B picks the box: below 2 it is ChoiceMsgBox3 during a presentation if that exists, 2 and 3
  // name a box directly, and anything else stays with MsgBox.
  if (f.B < 2) {
    if (Presentation && ChoiceMsgBox3) box = ChoiceMsgBox3;
  } else if (f.B == 2) {
    box = ChoiceMsgBox;
  } else if (f.B == 3) {
    box = ChoiceMsgBox3;
  }
  if (f.A < 1 || f.A > kCgHighestNumber) throw ERangeError();
  CurrentSurface = f.A;
  const TSurface& s = Surfaces[f.A];
  // A record of another mode cannot be answered: it counts as closed.
  if (s.Mode != 0 || s.Number == 0 || !box) {
    Answer = kCgAnswerClose;
    Waiting = 0;
    return;
  }
  std::string message, list;
  uint8_t buttons = 0, lines = 0;
  for (uint8_t k = 1; k <= s.EntryCount && k <= 10; ++k) {
    const TSurfaceEntry& e = s.Entries[k];
    if (e.Kind == 1 && e.HasText == 1) {
      message += CgTalkText(e.TextNumber);
    } else if (e.Kind == 2) {
      ++buttons;
    } else if (e.Kind == 3 && lines < kCgMaxListLines) {
      // One line each, so the answer codes stay 30..39.
      std::string text = e.HasText == 1 ? CgTalkText(e.TextNumber) : std::string();
      std::replace(text.begin(), text.end(), '\r', ' ');
      std::replace(text.begin(), text.end(), '\n', ' ');
      // An entry without a text still takes a line, so a line's position and its answer code stay
      // in step.
      list += text + "\r";
      ++lines;
    }
  }
  THuman* speaker = LocalPlayer;
  // An Op of 1 means the player asks; any other value is the number of the NPC that does.
  if (f.Op != 1) {
    Speaker.SetupFromNpcRecord(f.Op);
    Speaker.CharId = f.Op;
    speaker = &Speaker;
  }
  SetBoxSpeaker(*box, speaker, 0, true);
  // Stores the code and lets the script go on. It captures nothing, so the boxes can keep copies
  // of it.
  auto answer = [](uint8_t code) {
    if (!AvgManage) return;
    AvgManage->Answer = code;
    AvgManage->Waiting = 0;
  };
  if (lines > 0) {
    box->AskChoice(
        message, list,
        [answer](int32_t i) {
          // The third line has index 2 and answers 32. An index outside 0 to 9 is ignored and the
          // script goes on waiting.
          if (i >= 0 && i < kCgMaxListLines) answer(uint8_t(30 + i));
        },
        [answer] { answer(kCgAnswerClose); }, false, false);
  } else if (buttons == 2) {
    box->ShowMessageBox(
        message, false, [answer] { answer(kCgAnswerOk); }, [answer] { answer(kCgAnswerCancel); },
        false);
  } else {
    // Any number of buttons other than two, none included, gets the box with three answers.
    box->AskThree(
        message, false, [answer] { answer(kCgAnswerOk); }, [answer] { answer(kCgAnswerCancel); },
        [answer] { answer(kCgAnswerClose); }, false);
  }
  if (s.EntryCount >= 1) PlayBoxVoice(*box, s.Entries[1].TextNumber);
}

// --- Help mode -------------------------------------------------------------------

bool TAvgManage::InHelpMode() const {
  // Help mode has no flag of its own: it is the local player's WalkBlocked, so without a player it
  // is off.
  return LocalPlayer && LocalPlayer->WalkBlocked != 0;
}

void TAvgManage::SetHelpMode(uint8_t mode) {
  if (!Presentation) return;
  if (mode == 1) {
    if (LocalPlayer) LocalPlayer->WalkBlocked = 1;
    HelpTriggerUsed = 0;
    HelpTalkStarted = 0;
    const uint16_t map = LocalPlayer ? LocalPlayer->SceneNumber : 0;
    // Finds where the pointer goes for this page and map. If several triggers match, the last one
    // counts; if none does, the former place stays. The offsets of 32 and 40 are those of the
    // background's usual position, so a pointer at 132, 140 is shown at 100, 100.
    for (size_t i = 1; i <= kCgTriggerCount; ++i) {
      const T_CgEve& t = Triggers[i];
      if (t.HelpPage != HelpPage || t.MapNumber != map) continue;
      HelpPointerX = t.PointerX - 32;
      HelpPointerY = t.PointerY - 40;
    }
    links::Call(EventLinks().HelpModeWindow, true, HelpPointerX, HelpPointerY);
  } else if (mode == 2 && InHelpMode()) {
    LocalPlayer->WalkBlocked = 0;
    HelpTriggerUsed = 0;
    HelpTalkStarted = 0;
    HelpPage = 0;
    if (HumManage) HumManage->SelectedTarget = {};
    links::Call(EventLinks().HelpModeWindow, false, 0, 0);
  }
}

bool TAvgManage::ClickHelpTrigger(uint8_t button, int32_t x, int32_t y) {
  // One trigger for each time help mode is entered: SetHelpMode clears HelpTriggerUsed. The result
  // tells whether the click was used up here.
  if (button != mbLeft || !InHelpMode() || HelpTriggerUsed) return false;
  const uint16_t map = LocalPlayer ? LocalPlayer->SceneNumber : 0;
  for (size_t i = 1; i <= kCgTriggerCount; ++i) {
    const T_CgEve& t = Triggers[i];
    if (t.HelpPage != HelpPage || t.MapNumber != map || !t.Contains(x, y)) continue;
    // A map NPC that is not there is passed over, and the search goes on with the next trigger.
    if (t.ActionKind == 0 && t.Target >= 0 && size_t(t.Target) <= kMaxMapNpcs &&
        MapNpcs[size_t(t.Target)]) {
      CgSend(88, 9, t.Step);
      if (HumManage) {
        // The target is filled in before ClickNpc, which is given no argument.
        HumManage->SelectedTarget.Active = 1;
        HumManage->SelectedTarget.Kind = 3;
        HumManage->SelectedTarget.Index = t.Target;
      }
      if (EventManage) EventManage->ClickNpc();
      HelpTriggerUsed = 1;
      return true;
    }
    // Event NPCs are the scene's roles.
    if (t.ActionKind == 1 && !HelpTalkStarted && EventManage && t.Target >= 0 &&
        t.Target <= EventManage->Tables.RoleCount()) {
      CgSend(88, 9, t.Step);
      TEventManage& ev = *EventManage;
      // The event's state is complete before the request is sent at the end.
      ev.TargetNpc = uint16_t(t.Target);
      ev.TargetNpcScene = map;
      ev.TriggerKind = 4;
      ev.Running = 1;
      // The 20/4 request carries the door target: the NPC goes there.
      ev.TargetDoor = uint16_t(t.Target);
      HelpTalkStarted = 1;
      CgSend(20, 4, 0);
      HelpTriggerUsed = 1;
      return true;
    }
  }
  return false;
}

// --- Each frame -------------------------------------------------------------------

void TAvgManage::UpdateFrame() {
  if (ShakeOn && CgElapsed(ShakeStartTick, ShakeDuration)) {
    ShakeOn = 0;
    ShakeDuration = 0;
    ReleaseEventWait();
  }
  if (WaitOn && CgElapsed(WaitStartTick, WaitDuration)) {
    WaitOn = 0;
    WaitDuration = 0;
    ReleaseEventWait();
  }
  bool busy = false;
  for (size_t i = 1; i < Actors.size(); ++i) {
    TAvgHuman& a = *Actors[i];
    if (!a.Shaking) continue;
    // Also set for a shake that ends in this frame, so the script goes on one frame later. The two
    // timers above are already cleared when they run out and let it go on at once.
    busy = true;
    if (CgElapsed(a.ShakeStart, a.ShakeDuration)) {
      a.Shaking = 0;
      ReleaseEventWait();
    }
  }
  if (!busy && !ShakeOn && !WaitOn) StepScript();
}

void TAvgManage::DrawBackground() {
  if (BackgroundPic < 0 || !PicDB) return;
  int32_t x = -32, y = -40;
  if (CgHasPrefix(BackgroundName, "nJRole")) x = y = 0;
  if (PicDB->JpgWidth(BackgroundPic) == 1024 && PicDB->JpgHeight(BackgroundPic) == 640) {
    // On a screen 1024 wide the picture is centred vertically: with a height of 768, y is 64. The
    // other case uses x = -112, which centres 1024 pixels on a width of 800.
    if (ScreenWidth == 1024) {
      x = 0;
      y = (int32_t(ScreenHeight) - 640) / 2;
    } else {
      x = -112;
      y = -40;
    }
  }
  if (ShakeOn) {
    x += Random(10);
    y += Random(5);
  }
  PicDB->DrawJpg(BackgroundPic, x, y, 0);
}

void TAvgManage::DrawActors() {
  for (size_t i = 1; i < Actors.size(); ++i) {
    try {
      DrawActor(*Actors[i]);
    } catch (const std::exception&) {
      // One actor's fault leaves the others on the stage.
    }
  }
}

void TAvgManage::DrawActor(TAvgHuman& a) {
  if (!a.InUse) return;
  // Drawing below changes the frame set and index for each layer; they are saved here and put back
  // at the end, so the actor's own animation state is not disturbed.
  const uint8_t frameSet = a.FrameSet, frameIndex = a.FrameIndex;
  int32_t x = a.HomeX, y = a.HomeY;
  if (a.Shaking) {
    x += Random(10);
    y += Random(5);
  }
  a.PosX = a.ScreenX = x;
  a.PosY = a.ScreenY = y;
  a.FrameIndex = 0;
  if (a.CgKind == 1) {
    AlignActor(a, x);
    DrawHumanPortrait(a, 0, true);
  } else if (a.CgKind == 3) {
    a.FrameSet = a.Pose;
    AlignActor(a, x);
    DrawHumanAltFigure(a);
  }
  // The face is a second layer over the figure. An actor with a talk state shows that expression
  // and does not blink.
  if (a.TalkState != 0) {
    const auto [set, frame] = CgExpressionFrame(a.TalkState);
    a.FrameSet = set;
    a.FrameIndex = frame;
    DrawHumanPortrait(a, 0, true);
  } else if (a.BlinkInterval < 0) {
    // A negative interval has not been drawn yet, so this frame just picks one, of at least 6
    // seconds.
    a.BlinkInterval = 6'000 + Random(2'000);
  } else if (TicksSince(a.BlinkTime) > uint32_t(a.BlinkInterval)) {
    a.BlinkInterval = 6'000 + Random(2'000);
    // The clock restarts as the blink is drawn, so the closed frame shows for one frame and a new
    // interval begins.
    a.BlinkTime = CgFrameClock();
    a.FrameSet = 3;
    a.FrameIndex = 1;
    DrawHumanPortrait(a, 0, true);
  }
  a.FrameSet = frameSet;
  a.FrameIndex = frameIndex;
}

void TAvgManage::AlignActor(TAvgHuman& a, int32_t x) {
  if (!a.Centring) return;
  // The player's likeness measures its whole set, an NPC the part of its pose.
  Trole_show* set = a.CgKind == 1 ? RoleShowOfHuman(a) : PartRoleShowOfHuman(a, a.Pose);
  TJmaFrame frame;
  // Without a frame to measure, the actor keeps the plain x set in DrawActor.
  if (!set || !set->CurrentFrame(frame)) return;
  // P the picture's x inside its canvas, Q its width (rows padded to 4
  // bytes), R the canvas width; x already holds the jitter.
  const int64_t p = frame.PictureX, r = frame.CanvasWidth;
  const int64_t q = std::min<int64_t>(frame.Width, INT32_MAX);
  const int64_t pad = (4 - q % 4) % 4;
  // With x 400, P 50, Q 101 and R 300 the padding is 3, and the result is 400 + 101 - (302 - 300)
  // - 3 - 150 = 346. The sum is made in 64 bits and clamped, so extreme picture sizes cannot
  // overflow.
  const int64_t aligned = int64_t(x) + q - (2 * (p + q) - r) - pad - 150;
  a.PosX = a.ScreenX = int32_t(std::clamp<int64_t>(aligned, INT32_MIN, INT32_MAX));
}

void TAvgManage::DrawTalkFrame(uint8_t type, int32_t x, int32_t y) {
  static constexpr const char* kNames[7] = {"",
                                            "Form_AvgFrame",
                                            "Form_AvgOutFrame",
                                            "Frame_AvgTalk",
                                            "Frame_AvgTalkBorder",
                                            "Frame_JRoleTalk",
                                            "Frame_AvgTalkBorder_2"};
  // Keeps the type inside the tables, whose element 0 is not a frame.
  if (type < 1 || type > 6 || !PicDB) return;
  // Looked up once; -2 remembers a picture the installation lacks.
  if (TalkFramePics[type] == -1) {
    const int32_t found = PicDB->IndexOfName(kNames[type]);
    TalkFramePics[type] = found >= 0 ? found : -2;
  }
  const int32_t pic = TalkFramePics[type];
  if (pic < 0) return;
  // A coordinate of 0 means the story box's own, so a frame cannot be placed at exactly 0 while
  // that box exists.
  if (x == 0 && StoryMsgBox) x = StoryMsgBox->Left;
  if (y == 0 && StoryMsgBox) y = StoryMsgBox->Top;
  y += 5;
  // Types 1, 3 and 5 are blended with TalkFrameAlpha. Types 4 and 6 are borders and sit 17 higher:
  // for y = 100 the frame is drawn at 105 and its border at 88.
  if (type == 1 || type == 3 || type == 5)
    PicDB->DrawAlpha(pic, x, y, TalkFrameAlpha);
  else if (type == 2)
    PicDB->Draw(pic, x, y, true, 0);
  else
    PicDB->Draw(pic, x, y - 17, true, 0);
}

void TAvgManage::DrawTalkFrames(int32_t x, int32_t y, bool withBorder) {
  // The frame goes first, so the border lies over it.
  DrawTalkFrame(5, x, y);
  DrawTalkFrame(withBorder ? 4 : 6, x, y);
}

// --- The leave button ---------------------------------------------------------------

TLeaveCGForm::TLeaveCGForm() {
  ClassTag = "TLeaveCGForm";
  // No picture: the window is its button, so the picture around it stays
  // clickable.
  // The button takes the server list's Leave picture, 80 x 24.
  SetPosition(700, 583);
  SetSize(80, 24);
  LeaveButton = new TFq_FixedButton(this);
  LeaveButton->SetPicture("btn_leave_2", 0, 0, 80, 24, true, 0, 0, 80, 24);
  LeaveButton->OnLeftUp = [] {
    if (AvgManage) AvgManage->LeaveClicked();
  };
  Visible = false;
}

TLeaveCGForm::~TLeaveCGForm() {
  if (LeaveCGForm == this) LeaveCGForm = nullptr;
}

void TLeaveCGForm::PaintTree(TFq_HInputDevice& Device) {
  const TAvgManage* cg = AvgManage;
  // The window hides itself at the first paint after the presentation or the script has ended, so
  // it does not depend on being closed by whoever ended them.
  if (!cg || !cg->Presentation || !cg->Active) {
    Hide();
    return;
  }
  // Free to click the picture: no group selected and nothing runs.
  LeaveButton->Visible = !cg->Run.Selected && !cg->Run.Running;
  TFq_Form::PaintTree(Device);
}

// --- Registration -----------------------------------------------------------------

void RegisterCgRequests(net::Composer& builders) {
  builders.on(
      88, 9,
      [](uint8_t, uint32_t step, net::BodyList& out) {
        // The argument of CgSend arrives here as step and is cut to one byte.
        out.add(net::Body(88, 9).u8(uint8_t(step)).take());
      },
      "events");
  builders.on(
      87, 21, [](uint8_t, uint32_t, net::BodyList& out) { out.add(net::Body(87, 21).take()); },
      "events");
}

void RegisterStartup_avgManage(registration::StartupRegistry& tables) {
  tables.RegisterCreate("TAvgManage", [] {
    // A second call keeps the instance and has it read its files again, so pointers to it stay
    // valid.
    if (!AvgManage) AvgManage = new TAvgManage();
    AvgManage->Create();
  });
  registration::RegisterDeleteOnFree(tables, "TAvgManage", AvgManage);
}

void RegisterAvgManage(registration::StepRegistry& windowReset) {
  windowReset.Register("AvgManage", [] {
    if (AvgManage) AvgManage->Reset();
  });
}

void RegisterWindowClasses_avgManage(registration::WindowRegistry& factories) {
  using registration::WindowClass;
  factories.AddWindow("TLeaveCGForm", WindowClass<TLeaveCGForm>("events", {&LeaveCGForm}));
}
