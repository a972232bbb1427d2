/*
 * Creates, owns and releases the running battle's field. OpenFightField builds it into the single
 * global owner; the constructor loads pictures, picks the music, starts the screen transition and
 * sets up slots that are made when first reached. CloseFightField empties the global before the
 * destructor undoes this step by step. The accessors hand out the same object as its different
 * base parts, or nullptr outside battles. Picture names are collected in a shared list during the
 * battle, and the destructor frees pictures by that list.
 */
#include "battle/field/fight_field.h"

#include <cstddef>
#include <cstdio>
#include <exception>
#include <memory>
#include <string_view>

#include "actors/base_player.h"
#include "actors/human.h"
#include "actors/light.h"
#include "actors/two_entry_table.h"
#include "battle/field/command_phase.h"
#include "battle/field/field_fighter_view.h"
#include "battle/field/fight_field_links.h"
#include "battle/fighters/fight_hum.h"
#include "battle/fighters/fight_hum_links.h"
#include "battle/rules/battle_member_table.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "hud/chat_input_bar.h"
#include "hud/main_status.h"
#include "net/queues.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "platform/recycled_blocks.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "player/player_walk_state.h"
#include "sound/music.h"
#include "sound/sound_player.h"
#include "world/ground_obj.h"
#include "world/scene_element_placed.h"

namespace {

std::unique_ptr<TFightField> gField;  // the one owner

TFightFieldLinks& Links() {
  return FightFieldLinks();
}

// A swallowed failure still leaves a line for the developer. A template, not
// a std::function: the field's creation and release run it 700 times.
template <class Fn>
void Guard(std::string_view step, Fn&& fn) noexcept {
  // Nothing thrown by the step gets past here, so the release steps that follow a failed one still
  // run.
  try {
    fn();
  } catch (const std::exception& e) {
    platform::DeveloperLogLine("battle field: " + std::string(step) + ": " + e.what());
  } catch (...) {
    platform::DeveloperLogLine("battle field: " + std::string(step) + ": failed");
  }
}

// Names that were found go into BattlePictureNames, which is what gets the picture freed at the
// battle's end. A picture looked up without this helper must be entered there by hand, as
// LoadPictures does for the target marker.
int32_t PictureIndex(std::string_view name, bool retryFromPacks) {
  if (!PicDB) return -1;
  const int32_t index = retryFromPacks ? PicDB->IndexOrLoad(name) : PicDB->IndexOfName(name);
  if (index >= 0) BattlePictureNames().emplace_back(name);
  return index;
}

// A missing picture measures 0, so the sizes and frame heights derived from it become 0 too.
int32_t Width(int32_t index) {
  return index >= 0 && PicDB ? PicDB->PicWidth(index) : 0;
}
int32_t Height(int32_t index) {
  return index >= 0 && PicDB ? PicDB->PicHeight(index) : 0;
}

uint32_t LocalMap() {
  return LocalPlayer ? LocalPlayerWalkState()->SceneNumber : 0;
}

bool LocalSpectating() {
  return LocalPlayer && LocalPlayerBase()->BattleState == 4;
}

}  // namespace

// The field, its action slots and its scene elements are made again for
// every battle; their blocks wait for the next one.
CLIENT_RECYCLED_BLOCKS_DEFINE(TFightField, 1)
CLIENT_RECYCLED_BLOCKS_DEFINE(TAttack, TFieldFighters::kSlots)
CLIENT_RECYCLED_BLOCKS_DEFINE(TFieldElement, TFieldGrid::kElements)

TFightFieldLinks& FightFieldLinks() {
  // Lives for the whole program, across battles. Links can be empty, so callers here test them
  // before calling.
  static TFightFieldLinks links;
  return links;
}

void ResetFightFieldLinks() {
  FightFieldLinks() = TFightFieldLinks{};
}

std::vector<std::string>& BattlePictureNames() {
  static std::vector<std::string> names;
  return names;
}

// Still nullptr while the constructor runs, because the global is assigned after construction
// ends. Code called from the constructor can't reach the field this way.
TFightField* FightField() {
  return gField.get();
}

TFieldFighters* FightFieldFighters() {
  return gField.get();
}

TFieldCommand* FightFieldCommand() {
  return gField.get();
}

TFieldGrid* FightFieldGrid() {
  return gField.get();
}

TFieldView* FightFieldView() {
  return gField.get();
}

// With a field already open, that one is returned and all three arguments are ignored. An
// exception from the creation is passed on to the caller, with no field left open.
TFightField* OpenFightField(uint8_t musicSelector, uint8_t fixedView, uint8_t sideMode) {
  if (gField) return gField.get();
  try {
    gField = std::make_unique<TFightField>(musicSelector, fixedView, sideMode);
  } catch (...) {
    // What the creation set outside the field is taken back with it.
    if (MouseInfo) {
      // A constructor that throws doesn't get its destructor run, so the cursor, the battle flag
      // and the transition handler are put back by hand.
      MouseInfo->InBattle = false;
      MouseInfo->SetCursorKind(0);
    }
    if (Links().ClearTransitionHandler) Links().ClearTransitionHandler();
    throw;
  }
  // The fighters' side receives the field once it is complete, not while it is being built.
  InstallFieldForFighters(gField.get());
  return gField.get();
}

void CloseFightField() {
  // The global goes first so nothing the destructor calls finds a field
  // half freed.
  InstallFieldForFighters(nullptr);
  // Moving the owner out makes FightField() return nullptr for the whole of the destructor. With
  // no field open the reset does nothing, but the popups are still told to hide.
  std::unique_ptr<TFightField> field = std::move(gField);
  field.reset();
  links::Call(FightFieldLinks().HideBattlePopups);
}

namespace {

// The holder is allocated once and not deleted, so it is still there when a field is destroyed
// during program exit and gives its cells back.
platform::KeptStorage<TFieldGrid::TCells>& KeptCells() {
  static auto* const cells = new platform::KeptStorage<TFieldGrid::TCells>();
  return *cells;
}

}  // namespace

// The borrowed storage may hold an earlier battle's cells, so the whole block is overwritten with
// the new layout.
TFieldGrid::TFieldGrid(const TCells& cells) : Cells(KeptCells().Borrow()) {
  Cells = cells;
}

TFieldGrid::~TFieldGrid() {
  KeptCells().GiveBack(Cells);
}

TFightField::TFightField(uint8_t musicSelector, uint8_t fixedView, uint8_t sideMode)
    : TFieldGrid(NewCells(fixedView != 0)) {
  // The member initialisers give the creation state; the cells are laid out
  // for the view.
  if (fixedView != 0) FixedView = fixedView;
  // The base class has already laid out the cells for the view by now; changing FixedView later
  // doesn't lay them out again.
  SideMode = sideMode;
  HoverChip = std::make_unique<TShowChip>();
  CommandTickTime = Now();
  WarningTickTime = CommandTickTime;
  LoadPictures();
  LoadPathPictures();
  PortraitFigure = std::make_unique<THuman>(-2);
  if (MouseInfo) MouseInfo->SetCursorKind(6);
  ChooseMusic(musicSelector);
  // The screen goes over to the battle; the field takes the screen after.
  if (Links().StartTransition)
    Links().StartTransition(IsInTwoEntryTable(LocalMap(), true, false) ? 17 : 1, [] {
      // The field is looked up when the callback runs instead of being captured, so a transition
      // that ends after the battle was closed does nothing.
      if (TFightField* field = FightField()) field->OnBattleScreenShown();
    });
  ResetCamera();
  // Installs the makers for slots, elements and ground objects; it has to come before anything
  // that reaches an entry, such as the round reset below.
  CreateSlots();
  // The command bar starts each battle with no members (its buttons go back
  // to their places where the battle opens the field: OpenBattleField).
  if (TBattleMemberTable* members = CommandBarMembers()) members->ClearMembers();
  PhaseTime = Now();
  PhaseBTime = PhaseTime;
  if (Links().RecordStartValues) Links().RecordStartValues();
  if (MouseInfo) MouseInfo->InBattle = true;
  ResetBattleClock();
  ClockPicture = PictureIndex("SC_F_1", true);
  ResetFightersForRound();
  MySidePicture = PictureIndex("MySide", true);
  DefendSidePicture = PictureIndex("DefendSide", true);
  AttackSidePicture = PictureIndex("AttackSide", true);
  EnemySidePicture = PictureIndex("EnemySide", true);
  FieldItems = std::make_unique<TbattleFieldItemManager>();
  LoadCriticalPictures();
  Weather = std::make_unique<TRz_FieldWeather>();
}

// Several pictures are vertical strips of equal frames, so a frame's height is the picture's
// height divided by the frame count: a ring picture 128 pixels high gives four frames of 32. The
// division drops a remainder.
void TFightField::LoadPictures() {
  MissionPictures[1] = PictureIndex("BattleVictory", true);
  MissionPictures[2] = PictureIndex("MissionFail", true);
  ActedPicture = PictureIndex("Battle_Acted", true);
  AttackIconPicture = PictureIndex("Icon_Attack", false);
  DefendIconPicture = PictureIndex("Icon_Defend", false);
  RoundHeadPicture = PictureIndex("Icon_RoundHead", false);
  RoundEndPicture = PictureIndex("Icon_RoundEnd", false);
  constexpr std::string_view kBack[4] = {"Back", "Back2", "Back_R", "Back_L"};
  for (int i = 0; i < 4; ++i)
    BackPictures[i] = PictureIndex(kBack[i], true);
  constexpr std::string_view kChips[4] = {"Escape_2", "MeEnter_2", "EnemyEnter_2", "TargetGrid_2"};
  for (int i = 0; i < 4; ++i)
    OddRowChips[i] = PictureIndex(kChips[i], true);
  // The indices aren't kept. The calls enter the names that were found in the shared list, so
  // these pictures are freed with the battle.
  for (std::string_view name : {"triangle1", "triangle2", "AwlYellow", "Icon_AutoTarget_1"})
    PictureIndex(name, false);
  RingPicture = PictureIndex("E119", false);
  RingWidth = static_cast<uint16_t>(Width(RingPicture));
  RingFrameHeight = static_cast<uint16_t>(Height(RingPicture) / 4);
  WaitPicture = PictureIndex("Icon_Wait", false);
  ThinkPicture = PictureIndex("Icon_Think", false);
  RetreatPicture = PictureIndex("Icon_Retreat", false);
  ThinkWidth = static_cast<uint16_t>(Width(ThinkPicture));
  ThinkFrameHeight = static_cast<uint16_t>(Height(ThinkPicture) / 4);
  ViewButtonPicture = PictureIndex("Btn_View_3", false);
  ViewButtonWidth = static_cast<uint16_t>(Width(ViewButtonPicture));
  ViewButtonFrameHeight = static_cast<uint16_t>(Height(ViewButtonPicture) / 3);
  // Three sources in turn: a picture already known by name, then the bitmap in the program's pic
  // folder, then the packs through PictureIndex.
  TargetMarkerPicture = PicDB ? PicDB->IndexOfName("Win_Target") : -1;
  if (TargetMarkerPicture < 0 && PicDB) {
    PicDB->LoadBmpFile(ExeDir + "pic\\", "Win_Target", 0, false);
    TargetMarkerPicture = PicDB->IndexOfName("Win_Target");
  }
  if (TargetMarkerPicture < 0) {
    TargetMarkerPicture = PictureIndex("Win_Target", true);
  } else {
    // PictureIndex was not used on this branch, so the name is entered here to have the picture
    // freed at the end.
    BattlePictureNames().emplace_back("Win_Target");
  }
  TargetMarkerWidth = static_cast<uint16_t>(Width(TargetMarkerPicture));
  TargetMarkerFrameHeight = static_cast<uint16_t>(Height(TargetMarkerPicture) / 2);
  constexpr std::string_view kAngles[4] = {"Icon_Angle_B", "Icon_Angle_R", "Icon_Angle_G",
                                           "Icon_Angle_Y"};
  // Angle pictures are stored from entry 1 to 4; entry 0 isn't set here. The icon size below is
  // taken from entry 1 and stands for all four.
  for (int i = 0; i < 4; ++i)
    AnglePictures[i + 1] = PictureIndex(kAngles[i], false);
  AngleIconWidth = Width(AnglePictures[1]);
  AngleIconFrameHeight = Height(AnglePictures[1]) / 4;
}

void TFightField::LoadCriticalPictures() {
  // A missing picture is looked for again after its stand-in two numbers
  // lower came from the packs.
  constexpr std::string_view kNames[3] = {"Critical_3", "Critical_4", "Critical_5"};
  constexpr std::string_view kPacks[3] = {"Critical_1", "Critical_2", "Critical_3"};
  for (int i = 0; i < 3; ++i) {
    if (!PicDB) return;
    int32_t index = PicDB->IndexOfName(kNames[i]);
    if (index < 0) {
      PicDB->LoadFromPacks(kPacks[i], 0, 0, false);
      index = PicDB->IndexOfName(kNames[i]);
    }
    // Only the name is kept, not the index, and a name that is still missing after the second look
    // is left out.
    if (index >= 0) BattlePictureNames().emplace_back(kNames[i]);
  }
}

// The position in this list is the index in PathArrowPictures, so reordering the names changes
// which arrow piece an index gives.
void TFightField::LoadPathPictures() {
  constexpr std::string_view kNames[16] = {
      "PathStartNode", "PathEndNode", "PathShortLt", "PathShortRt", "PathShortRb", "PathShortLb",
      "PathLineR",     "PathLineL",   "PathCrossL",  "PathCrossR",  "PathCrossB",  "PathCrossT",
      "PathHeadLt",    "PathHeadLb",  "PathHeadRb",  "PathHeadRt"};
  for (int i = 0; i < 16; ++i)
    PathArrowPictures[i] = PictureIndex(kNames[i], true);
}

// Selector 0 decides by the local map alone. Otherwise the event's music byte decides: 1 gives
// track 14, 2 and 3 give track 3, and any other value falls back to the map's choice. For byte 2
// the result is the file BGM0003.wav, and the byte is also passed on through SetBattleMusicByte.
// Without sound nothing happens and BattleMusic keeps its value.
void TFightField::ChooseMusic(uint8_t selector) {
  if (!SoundReady) return;
  Sleep(50);
  const auto bySelectorZero = [] { return LocalMap() == 10991 ? 3u : 14u; };
  uint32_t number = 0;
  if (selector == 0) {
    number = bySelectorZero();
  } else {
    const uint8_t music = Links().EventMusicByte ? Links().EventMusicByte(selector) : 0;
    if (music == 1) {
      number = 14;
    } else if (music == 2 || music == 3) {
      number = 3;
    } else {
      number = bySelectorZero();
    }
    if (music >= 1 && music <= 3 && Links().SetBattleMusicByte) Links().SetBattleMusicByte(music);
  }
  Sleep(50);
  // The scene's music stops here; the line below stores the battle track's file name and doesn't
  // start it.
  StopMusic();
  BattleMusic = BattleMusicFile(number);
}

// The number is padded to four digits, so 14 becomes BGM0014.wav; a longer number keeps all its
// digits. The buffer has room for the ten digits of the largest 32-bit value.
std::string BattleMusicFile(uint32_t MusicNumber) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%04u", unsigned(MusicNumber));
  return ExeDir + "Sound\\BGM" + digits + ".wav";
}

void TFightField::ResetCamera() {
  CameraX = 0;
  CameraY = 0;
  ScrollDirection = 0;
}

void TFightField::CreateSlots() {
  // Every entry is made when first reached, as it would have been made
  // here, each in its own guard: a failure leaves that entry empty.
  MakeSlotsOnDemand();
  // If the construction fails, the guard logs it and the empty pointer is returned, so users of a
  // slot must test it for nullptr.
  Attacks.MakeOnFirstUse([](size_t slot) {
    std::unique_ptr<TAttack> a;
    Guard("action slot", [&] { a = std::make_unique<TAttack>(static_cast<uint8_t>(slot)); });
    return a;
  });
  // The elements' pictures are looked up once, now, and their timers start
  // now, whenever they are reached.
  TSetSceElement::TMadePictures pictures;
  // Stays false when the picture lookup throws; the maker then returns empty entries for every
  // element instead of building them on missing pictures.
  bool looked = false;
  Guard("scene element", [&] {
    pictures = TSetSceElement::LookUpMadePictures();
    looked = true;
  });
  // One start time is shared by all elements. An element first reached 20 seconds into the battle
  // therefore has a timer that is already 20 seconds old.
  const uint32_t ticks = GetTickCount();
  // Pictures, flag and ticks are captured by value because the maker runs long after this function
  // has returned.
  Elements.MakeOnFirstUse([pictures, looked, ticks](size_t) {
    std::unique_ptr<TFieldElement> e;
    if (!looked) return e;
    Guard("scene element", [&] {
      e = std::make_unique<TFieldElement>(pictures);
      e->Timer.StartTime = ticks;
      e->Timer.Mark = 0;
    });
    return e;
  });
  GroundObjects.MakeOnFirstUse([](size_t i) {
    std::unique_ptr<TGroundObj> g;
    Guard("ground object", [&] {
      g = std::make_unique<TGroundObj>();
      // The tag is the object's own index in GroundObjects.
      g->Tag = static_cast<int32_t>(i);
    });
    return g;
  });
}

// The light is made at its first request, so the reference is valid until FreeAll releases it. An
// index out of range throws, and so does a negative one, which turns into a huge size_t.
TExplodeLight& TFieldGrid::ElementLight(int i) {
  std::unique_ptr<TExplodeLight>& light = ElementLights.at(size_t(i));
  if (!light) light = std::make_unique<TExplodeLight>();
  return *light;
}

// A spectator gets the chat input slid open in place of the battle status bar. The destructor
// makes the same distinction when it turns battle mode off.
void TFightField::OnBattleScreenShown() {
  if (LocalSpectating()) {
    if (InputBar) InputBar->SetSlideOpen(true);
  } else if (MainStatus) {
    MainStatus->SetBattleMode(1);
  }
}

// The clock is left stopped at 180 seconds, three minutes. Both the constructor and the destructor
// call this, so the values are back at their start after a battle too.
void TFightField::ResetBattleClock() {
  ClockRunning = 0;
  ClockSeconds = 180;
  ClockKind = 1;
  ClockTickTime = 0;
  ResultOverride = 0;
  ReachPlayerId = 0;
  CastleJoinRef = 0;
}

// Steps that call outside the field run in their own guards, so a failing one doesn't keep the
// later ones from running. The pictures go last, after the fighters, elements, lights and weather
// have been released.
TFightField::~TFightField() {
  Guard("reward texts", [] {
    if (Links().ShowBattleReward) Links().ShowBattleReward();
  });
  Guard("scene music", [] {
    Sleep(50);
    if (Links().RestartSceneMusic) Links().RestartSceneMusic();
  });
  EnterIndex = 0;
  BattleCode = 0;
  Guard("transition handler", [] {
    if (Links().ClearTransitionHandler) Links().ClearTransitionHandler();
  });
  FreeAll();
  Guard("partner skill list", [] { links::Call(CommandPhaseLinks().HidePartnerSkillList); });
  Guard("status bar", [] {
    if (!LocalSpectating() && MainStatus) MainStatus->SetBattleMode(0);
  });
  if (MouseInfo) {
    MouseInfo->InBattle = false;
    MouseInfo->SetCursorKind(0);
  }
  ResultValueA = 0;
  ResultValueB = 0;
  ResultShowing = 0;
  Guard("follower request", [this] {
    const bool hasPet = LocalPlayerBase() && LocalPlayerBase()->CurrentPet();
    // The request goes out only when the player has no current pet and a follower was remembered.
    if (hasPet || RestoreFollowerId == 0) return;
    const uint32_t id = static_cast<uint32_t>(RestoreFollowerId);
    // Two leading bytes, then the id with its lowest byte first: id 0x01020304 is sent as 19, 1,
    // 4, 3, 2, 1.
    const char body[6] = {19,
                          1,
                          static_cast<char>(id & 0xFF),
                          static_cast<char>((id >> 8) & 0xFF),
                          static_cast<char>((id >> 16) & 0xFF),
                          static_cast<char>((id >> 24) & 0xFF)};
    net::Wk_AddSedQueue(std::string_view(body, sizeof body));
  });
  ResetBattleClock();
  Guard("weather", [this] { Weather.reset(); });
  Guard("battle pictures", [] {
    std::vector<std::string>& names = BattlePictureNames();
    // Each index is looked up again by name, so a name entered twice or a picture already gone is
    // handled by the index test. The name is removed even without PicDB, which lets the loop end.
    while (!names.empty()) {
      if (PicDB) {
        const int32_t index = PicDB->IndexOfName(names.back());
        if (index >= 0) PicDB->FreePicture(index);
      }
      names.pop_back();
    }
  });
}

void TFightField::FreeAll() noexcept {
  // Making on demand is ended before the entries are released, so the release itself doesn't
  // create new ones.
  Attacks.Stop();
  for (auto& a : Attacks.Made())
    Guard("action slot", [&] { a.reset(); });
  // Must be worked out before the fighters are freed: it records whether some slot was never
  // reached in this battle, which the command buttons step below depends on.
  bool unreached = false;
  for (int slot = 0; slot < kSlots; ++slot)
    unreached = unreached || !SlotReached(slot);
  EndSlotsOnDemand();
  for (auto& f : Fighters)
    Guard("fighter", [&] { f.reset(); });
  // A fighter freed turns the command buttons off: so does a slot never made.
  Guard("command buttons", [unreached] {
    if (unreached && FightHumLinks().SetCommandButtonsEnabled)
      FightHumLinks().SetCommandButtonsEnabled(false);
  });
  Guard("field items", [this] { FieldItems.reset(); });
  Elements.Stop();
  // Elements and their blast lights share the same numbering and are released side by side, each
  // in its own guard.
  for (int i = 0; i < kElements; ++i) {
    Guard("scene element", [&] { Elements[size_t(i)].reset(); });
    Guard("blast light", [&] { ElementLights[i].reset(); });
  }
  Guard("portrait", [this] { PortraitFigure.reset(); });
  // The light is released inside the guard and its entry removed outside it, so a failing release
  // still shortens the list and the loop ends.
  while (!BattleLights.empty()) {
    Guard("battle light", [this] { BattleLights.back().reset(); });
    BattleLights.pop_back();
  }
  GroundObjects.Stop();
  for (auto& g : GroundObjects.Made())
    Guard("ground object", [&] { g.reset(); });
  Guard("hover chip", [this] { HoverChip.reset(); });
  WinTexts.clear();
  LoseTexts.clear();
}
