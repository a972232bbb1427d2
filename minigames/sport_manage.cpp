// The mini-game frame: start and end on the server's word, the interface
// switch around a game, the routing of the frame's calls and the result.
#include "minigames/sport_manage.h"

#include <initializer_list>
#include <string>

#include "data/scene_layout.h"
#include "data/scene_table.h"
#include "features/events/event_links.h"
#include "features/events/event_manage.h"
#include "features/mall/shopping_form.h"
#include "features/pets/time_effect_status.h"
#include "features/travel/map_frame.h"
#include "features/travel/mini_map_forms.h"
#include "features/travel/stage_form.h"
#include "graphics/mouse_info.h"
#include "gui/base/gr_basic.h"
#include "hud/chat_input_bar.h"
#include "hud/chat_log.h"
#include "hud/hotkey_bar.h"
#include "hud/main_buttons.h"
#include "hud/main_status.h"
#include "minigames/frame/game_explain.h"
#include "minigames/frame/game_start_form.h"
#include "net/connect.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "platform/singletons.h"
#include "player/local_player.h"
#include "player/player.h"
#include "sound/music.h"
#include "world/map.h"

// Runs one mini-game at a time, with GameType as the shared switch: 0 means none, and most entry
// points return at once on it. StartGame decodes the payload, hides the interface, lets the type's
// table row create the game object and sets GameType last. From then on updates, drawing and input
// go to the running object. ReportResult only records and announces an outcome; the object lives
// until EndGame, which brings the interface back, frees it and clears GameType.
TSportManage* SportManage = nullptr;
// The constant exists for its initializer, which registers the pointer during static
// initialization; nothing reads the value, hence maybe_unused.
[[maybe_unused]] const bool kTrackedSportManage =
    platform::TrackSingleton("SportManage", SportManage);

namespace {

// The byte at an offset from the major byte; 0 past the end of the body.
uint8_t ByteAt(std::string_view Payload, size_t Offset) {
  // Offsets count from 1, so offset 2 is Payload[1]. Testing for at least 1 first keeps Offset - 1
  // from wrapping around at 0.
  return Offset >= 1 && Offset - 1 < Payload.size() ? uint8_t(Payload[Offset - 1]) : 0;
}

// Low byte first: F8 2A gives 0x2AF8, which is 11000. If the body ends after the low byte, the
// high byte reads as 0.
uint16_t WordAt(std::string_view Payload, size_t Offset) {
  return uint16_t(ByteAt(Payload, Offset) | (ByteAt(Payload, Offset + 1) << 8));
}

// The six HUD windows a game hides once more and brings back at its end.
void SetHudVisible(bool Flag) {
  for (TFq_GrBasic* w :
       {static_cast<TFq_GrBasic*>(InputBar), static_cast<TFq_GrBasic*>(MainBtnForm),
        static_cast<TFq_GrBasic*>(FuncBtnForm), static_cast<TFq_GrBasic*>(MainStatus),
        static_cast<TFq_GrBasic*>(HotKeyForm), static_cast<TFq_GrBasic*>(TalkMsgForm)})
    if (w) w->SetVisible(Flag);
}

// EndGame calls this on both sides of freeing the game object; the row decides for each window
// which of the two calls hides it.
void HideWindows(THideAt When, const TSportRow& Row) {
  if (Row.Explain == When && GameExplain) GameExplain->Hide();
  if (Row.StartPage == When && GameStartForm) GameStartForm->Hide();
}

// Whether the start hid the two mini-maps, so that the end shows only those.
bool MiniMapHidden = false;
bool WorldMapHidden = false;

// Each window is checked for null because any of them may not exist yet. The time effect window is
// hidden here but is not among those SetHudVisible handles.
void HideInterface() {
  if (GameStartForm) GameStartForm->Show();
  for (TFq_GrBasic* w :
       {static_cast<TFq_GrBasic*>(InputBar), static_cast<TFq_GrBasic*>(MainBtnForm),
        static_cast<TFq_GrBasic*>(FuncBtnForm), static_cast<TFq_GrBasic*>(MainStatus),
        static_cast<TFq_GrBasic*>(TimeEffectStatusForm), static_cast<TFq_GrBasic*>(HotKeyForm),
        static_cast<TFq_GrBasic*>(TalkMsgForm)})
    if (w) w->Hide();
  HideStageWindows();
  // In this memory mode the maps are left alone, and ShowInterface skips them under the same
  // condition.
  if (MemoryMode == ShortMemory) return;
  if (SceneMap && MiniMapForm && MiniMapForm->Visible) {
    MiniMapForm->Hide();
    // Set only if the map was visible, so a map the player had already closed stays closed after
    // the game.
    MiniMapHidden = true;
  }
  if (LocalPlayer && SceneTypeOf(LocalPlayer->SceneNumber) == 1 && MiniMapFormWorld &&
      MiniMapFormWorld->Visible) {
    MiniMapFormWorld->Hide();
    WorldMapHidden = true;
  }
  if (MainMapFrame && MainMapFrame->Visible) MainMapFrame->Hide();
}

void ShowInterface() {
  for (TFq_GrBasic* w :
       {static_cast<TFq_GrBasic*>(InputBar), static_cast<TFq_GrBasic*>(MainBtnForm),
        static_cast<TFq_GrBasic*>(FuncBtnForm), static_cast<TFq_GrBasic*>(MainStatus),
        static_cast<TFq_GrBasic*>(TimeEffectStatusForm), static_cast<TFq_GrBasic*>(HotKeyForm),
        static_cast<TFq_GrBasic*>(TalkMsgForm)})
    if (w) w->Show();
  if (!LocalPlayer) return;
  if (MemoryMode != ShortMemory) {
    if (MiniMapHidden && SceneMap && MiniMapForm && !MiniMapForm->Visible) MiniMapForm->Show();
    // The scene type is tested again because the player may stand in another scene by now than
    // when the game started.
    if (WorldMapHidden && SceneTypeOf(LocalPlayer->SceneNumber) == 1 && MiniMapFormWorld &&
        !MiniMapFormWorld->Visible)
      MiniMapFormWorld->Show();
    if (MainMapFrame) MainMapFrame->Show();
  }
  // Cleared even when no map was shown, so that a stale flag cannot open a map after a later game.
  MiniMapHidden = false;
  WorldMapHidden = false;
}

void RestoreSceneMusic() {
  if (!LocalPlayer) return;
  const uint16_t scene = LocalPlayer->SceneNumber;
  // An effect map with the event flag set has a fixed track, which takes precedence over the scene
  // table.
  if (links::Ask(EventLinks().EventMusicFlag, false) && TPlayer::IsEffectMap(scene)) {
    PlayMusic("Sound\\BGM0040.wav", false);
    return;
  }
  std::string name;
  // Index 0 counts as not found, so RecordOf is asked only for a scene the table holds.
  if (SceneTable && SceneTable->IndexOf(scene) != 0)
    name = SceneTable->RecordOf(scene).Str(tables::scene_field::Music,
                                           tables::scene_field::MusicCapacity);
  PlayMusic("Sound\\" + name + ".wav", false);
}

void Log(const std::string& Line) {
  platform::DeveloperLogLine("57/1: " + Line);
}

}  // namespace

TSportManage::TSportManage() = default;

TSportManage::~TSportManage() {
  // Objects a restart left behind are freed too; nothing else is restored
  // while the program ends.
  for (auto& game : instances_)
    game.reset();
}

// Types with a negative ClassSlot have no object here and may supply a window instead. The result
// can be null and is not owned by the caller; for a slot it is valid only until EndGame resets it.
TBaseSport* TSportManage::Instance(uint8_t Type) const {
  const TSportRow& row = SportTable().Row(Type);
  if (row.ClassSlot < 0) return row.Window ? row.Window() : nullptr;
  return instances_[size_t(row.ClassSlot)].get();
}

void TSportManage::StartGame(std::string_view Payload) {
  const uint8_t type = ByteAt(Payload, 2);
  const TSportRow& row = SportTable().Row(type);
  // A start that cannot be played leaves the interface as it is: the HUD
  // would otherwise stay hidden until another start and end arrived.
  if (type == 0 || Payload.size() < 2) {
    Log("no game type; ignored");
    return;
  }
  // Extra2 sits at offset 6, so the body needs six bytes. Without this check ByteAt would quietly
  // deliver 0.
  if (row.NeedsExtra2 && Payload.size() < 6) {
    Log("type " + std::to_string(type) + " without its extra bytes; ignored");
    return;
  }
  // A failure while hiding windows must not stop the start; the game is still created and GameType
  // still set.
  try {
    HideInterface();
  } catch (const std::exception&) {
  }
  TSportArgs args;
  args.Type = type;
  // Type 24 reads two words, at offsets 3 and 5; the others read a word at 3 and single bytes at 5
  // and, where the row asks for it, 6.
  if (type == 24) {
    args.N = WordAt(Payload, 3);
    args.Kind = WordAt(Payload, 5);
  } else {
    args.Param = WordAt(Payload, 3);
    args.Extra1 = ByteAt(Payload, 5);
    if (row.NeedsExtra2) args.Extra2 = ByteAt(Payload, 6);
  }
  // The start page normally has the type's own number; a row can choose another from the
  // arguments.
  const uint8_t page = row.Page ? row.Page(args) : type;
  if (type == 30) {
    if (GameStartForm) GameStartForm->ShowPage(page);
    if (row.AfterPage) row.AfterPage();
    Sleep(50);
    StopMusic();
  } else if (row.ClassSlot >= 0 && !instances_[size_t(row.ClassSlot)]) {
    if (row.HideHud) SetHudVisible(false);
    if (row.Create) {
      auto& slot = instances_[size_t(row.ClassSlot)];
      // The slot is filled before Prepare runs, so Instance already finds the object during that
      // call.
      slot = row.Create(args);
      if (slot && row.PrepareAfterCreate) slot->Prepare();
    }
    if (GameStartForm) GameStartForm->ShowPage(page);
    if (row.StopMusic) {
      Sleep(50);
      StopMusic();
    }
  }
  GameType = type;
}

void TSportManage::EndGame() {
  // Makes a second end message harmless.
  if (GameType == 0) return;
  const TSportRow& row = SportTable().Row(GameType);
  ShowInterface();
  if (!row.KeepHudAtEnd) SetHudVisible(true);
  HideWindows(THideAt::BeforeFree, row);
  if (row.HideWindows) row.HideWindows();
  // Frees the game object while GameType still names it; the slot is then empty, which lets the
  // next start create a new one.
  if (row.ClassSlot >= 0) instances_[size_t(row.ClassSlot)].reset();
  HideWindows(THideAt::AfterFree, row);
  if (ShoppingForm && ShoppingForm->GameRequestMark) {
    if (FConnect) FConnect->Send(57, 1, 0);
    ShoppingForm->Show();
    if (FConnect) FConnect->Send(34, 1, 0);
  }
  Sleep(50);
  RestoreSceneMusic();
  GameType = 0;
  if (MouseInfo) MouseInfo->SetCursorKind(0);
}

// Does not end the game: the object and GameType stay until EndGame. R is kept in Result and is
// not passed to Send.
void TSportManage::ReportResult(uint8_t R) {
  Result = R;
  if (FConnect) FConnect->Send(57, 1, 0);
  if (EventManage) EventManage->SetEventDone();
}

void TSportManage::UpdateGame() {
  if (GameType == 0) return;
  if (LocalPlayer) LocalPlayer->CastleCountdownTick();
  if (TBaseSport* game = Running()) game->Update();
}

void TSportManage::DrawGame() {
  if (GameType == 0) return;
  if (TBaseSport* game = Running()) game->Draw();
  // Drawn after the game so that the countdown lies on top of it.
  if (LocalPlayer) LocalPlayer->DrawCountdown();
}

bool TSportManage::DrawCoversScreen() const {
  if (GameType == 0) return false;
  const TBaseSport* game = Running();
  return game && game->DrawCoversScreen();
}

void TSportManage::DrawGameOverlay() {
  if (GameType == 0) return;
  if (TBaseSport* game = Running()) game->DrawOverlay();
}

void TSportManage::MouseDown(uint8_t Button, uint8_t Shift, int32_t X, int32_t Y) {
  if (TBaseSport* game = GameType != 0 ? Running() : nullptr) game->MouseDown(Button, Shift, X, Y);
}

void TSportManage::MouseUp(uint8_t Button, uint8_t Shift, int32_t X, int32_t Y) {
  if (TBaseSport* game = GameType != 0 ? Running() : nullptr) game->MouseUp(Button, Shift, X, Y);
}

void TSportManage::MouseMove(uint8_t Shift, int32_t X, int32_t Y) {
  if (TBaseSport* game = GameType != 0 ? Running() : nullptr) game->MouseMove(Shift, X, Y);
}

// Key is passed on by reference, so a change made by the game reaches the caller.
void TSportManage::KeyDown(uint16_t& Key, uint8_t Shift) {
  if (TBaseSport* game = GameType != 0 ? Running() : nullptr) game->KeyDown(Key, Shift);
}

void TSportManage::KeyUp(uint16_t& Key, uint8_t Shift) {
  if (TBaseSport* game = GameType != 0 ? Running() : nullptr) game->KeyUp(Key, Shift);
}

void TSportManage::KeyPress(uint16_t Key) {
  // The brawl game's object takes the key whatever runs.
  if (TBaseSport* game = Instance(2)) game->KeyPress(Key);
}

void TSportManage::Click() {
  // Clicks and double clicks reach type 1 alone; other games get only the separate mouse down, up
  // and move calls.
  if (TBaseSport* game = GameType == 1 ? Running() : nullptr) game->Click();
}

void TSportManage::DblClick() {
  if (TBaseSport* game = GameType == 1 ? Running() : nullptr) game->DblClick();
}

bool KeepsPrizePoints(uint8_t Type) {
  switch (Type) {
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 14:
    case 16:
    case 19:
    case 20:
    case 37:
      return true;
    default:
      return false;
  }
}

void TSportManage::SetPrizePoints(int32_t Points) {
  // Points for other types are dropped: with type 6 running the value is stored, with type 31 or
  // no game nothing happens.
  if (!KeepsPrizePoints(GameType)) return;
  if (TBaseSport* game = Running()) game->Points = Points;
}
