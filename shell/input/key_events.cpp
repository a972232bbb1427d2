// Keys and typed characters of the main window. The form sees a key before
// its controls: screens that take over, Esc, the mini-game keys, the quick
// phrases and action slots, the shortcut keys, then the router and the map.
#include "features/city/map/strategic_map.h"
#include "features/events/star_system.h"
#include "features/housing/piano_form.h"
#include "features/social/social_form.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "gui/manager/ui_handler.h"
#include "hud/chat_log.h"
#include "hud/menus/debug_menu.h"
#include "minigames/quiz/conundrum_game.h"
#include "minigames/quiz/water_melon_game.h"
#include "minigames/sport_manage.h"
#include "platform/clock.h"
#include "player/player.h"
#include "shell/input/battle_input.h"
#include "shell/input/input_common.h"
#include "shell/input/main_mouse.h"
#include "world/map.h"

namespace {

using namespace shell::input;
using shell::InputLinks;
using shell::TInputLinks;

constexpr uint16_t kVkEscape = 27;
constexpr uint16_t kVkDelete = 46;
constexpr uint16_t kVkF8 = 119;
constexpr uint16_t kVkF10 = 121;
constexpr uint16_t kVkP = 80;
constexpr uint16_t kVkQ = 81;
constexpr uint16_t kVkSpace = 32;
// Bit 29 of a Windows key message's data is the context code, set while Alt is held down.
constexpr uint32_t kAltContextBit = 1u << 29;

// Mini-games that leave the keys to the windows (and Esc to nobody).
bool KeysPassGame(uint8_t type) {
  return type == 18 || type == 41 || type == 42 || type == 44;
}

uint8_t GameType() {
  return SportManage ? SportManage->GameType : 0;
}

void ClearChatOutputs() {
  for (TTalkMsgForm* log :
       {static_cast<TTalkMsgForm*>(TalkMsgForm), static_cast<TTalkMsgForm*>(WorldMsgForm),
        DetachedTalkMsgForm, DetachedWorldMsgForm}) {
    if (log) log->ClearLines();
  }
}

// The map and battle keys that follow the router.
void WorldKeys(uint16_t& key, bool up) {
  TVillageStrategicMap* const stratMap = VillageStrategicMap;
  const bool strategic = stratMap && stratMap->Visible;
  // A visible strategic map takes the keys in place of the battle field, so one arrow key never
  // moves both.
  if (InBattle() && !strategic) {
    if (up) {
      FightKeyUp(key);
    } else {
      FightKeyDown(key);
    }
  }
  if (strategic) {
    if (up) {
      stratMap->ScrollKeyUp(key);
    } else {
      stratMap->ScrollKeyDown(key);
    }
  }
  const uint16_t map = PlayerMap();
  if (!SceneMap) return;
  auto scroll = [&] {
    if (up) {
      SceneMap->ArrowKeyUp(key);
    } else {
      SceneMap->ArrowKeyDown(key);
    }
  };
  // Releases reach the map whatever the battle state, so a scroll never sticks.
  if (IsCityMap(map) && (up || (!InBattle() && !strategic))) scroll();
  if (FindCastleScene(map) && (up || !InBattle())) scroll();
}

}  // namespace

void TForm1::DXDraw1KeyDown(uint16_t& Key, uint8_t Shift) {
  if (!InputOpen(*this)) return;
  if (FCtrl && FCtrl->IsViewModeActive()) return;
  if (WorldInputHeld()) return;
  // Delete empties the chat logs here and still goes on to the router, whereas FormKeyDown stops
  // after clearing.
  if (Key == kVkDelete && !QuizZoneShown()) ClearChatOutputs();
  if (TFq_HInputDevice* router = KeyRouter()) router->InputKeyDown(Key, Shift);
}

void TForm1::FormKeyDown(uint16_t& Key, uint8_t Shift) {
  if (DeferredAction != 0) return;
  // Keys refused by the deferred action above do not count as input; those a mini-game or the star
  // sky takes below do.
  LastInputTick = GetTickCount();
  const TInputLinks& h = InputLinks();
  const bool world = InWorld();
  if (world) {
    if (StarSkyActive()) return;
    // In the world, a game that does not pass its keys ends the handling here: no Esc, shortcuts,
    // router or map. The passing types fall through to the steps below.
    if (MiniGameRuns() && !KeysPassGame(GameType())) {
      if (SportManage) SportManage->KeyDown(Key, Shift);
      return;
    }
  }
  // A server question in the system box cannot be waved away with Esc.
  if (Key == kVkEscape && LocalPlayer && LocalPlayer->QuestionKind != 0 && SystemMsgBox &&
      SystemMsgBox->Visible)
    return;
  // Closing the top window does not end the handling: Esc still reaches the shortcut keys and, if
  // they leave it, the router.
  if (Key == kVkEscape) {
    if (MiniGameRuns() && KeysPassGame(GameType())) return;
    if (!Ask(h.MusicPaused, false) && !InBattle() && !QuizWindowShown() && !QuizZoneShown()) {
      EscCloseTop();
    }
  }
  // Codes 37 to 40 are the arrow keys. In the world only the passing games get this far, and the
  // same key goes on to the windows afterwards.
  if (MiniGameRuns() && ((Key >= 37 && Key <= 40) || Key == kVkQ || Key == kVkSpace)) {
    if (SportManage) SportManage->KeyPress(Key);
  }
  if (Key == kVkF8 && Shift == ssCtrl && Qo_DebugMenu) Qo_DebugMenu->PlayMovieFromEditor();
  if (TFq_EmotiomForm* social = SocialFormIfCreated()) {
    // The modifier must match exactly, so Ctrl+Alt+3 does neither action. Digit keys carry their
    // character code: '3' is 51, less 48 gives phrase 3.
    if (Shift == ssAlt && Key >= '1' && Key <= '5') social->TypeQuickPhrase(int32_t(Key - '0'));
    if (Shift == ssCtrl && Key >= '1' && Key <= '8') {
      social->UseActionSlot(int32_t(Key - '0'));
      social->ClearSocialDrag();
    }
  }
  // A focused text box keeps Delete for its own editing.
  if (Key == kVkDelete && InputDevice2 && !FocusIsTextBox() && !QuizZoneShown()) {
    ClearChatOutputs();
    return;
  }
  // The mark outlives this call: WMChar reads it to drop the character that follows a shortcut
  // key, which would otherwise be typed into the chat. Each key that gets this far sets it anew.
  KeySwallowed = ShortcutKeys(Key, Shift) ? 1 : 0;
  if (KeySwallowed) return;
  if (Key == kVkP && (Shift & ssAlt)) GetPicAndSave2();
  if (FCtrl && FCtrl->IsViewModeActive()) return;
  if (world && Key < 256 && PianoWindow && PianoWindow->Visible) PianoWindow->PlayKey(Key);
  if (TFq_HInputDevice* router = KeyRouter()) router->InputKeyDown(Key, Shift);
  if (world) WorldKeys(Key, false);
}

void TForm1::FormKeyUp(uint16_t& Key, uint8_t Shift) {
  if (DeferredAction != 0) return;
  const bool world = InWorld();
  if (world) {
    if (StarSkyActive()) return;
    // Unlike key downs, releases go to any running game, passing types included, and stop there.
    if (MiniGameRuns()) {
      if (SportManage) SportManage->KeyUp(Key, Shift);
      return;
    }
    if (QuizWindowShown()) return;
  }
  // Releases go to the main router even when KeyRouter sent the key down to the detached chat
  // window's.
  if (InputDevice) InputDevice->InputKeyUp(Key, Shift);
  if (world) {
    if (PianoWindow && PianoWindow->Visible) PianoWindow->KeyReleased();
    WorldKeys(Key, true);
  }
}

void TForm1::WMChar(uint8_t Char) {
  if (!InputDevice) return;
  // Checked before any focus moves, so a swallowed character leaves the focus where it was. The
  // mark is good for one character.
  if (KeySwallowed) {
    KeySwallowed = 0;
    return;
  }
  if (InWorld()) {
    // Focus is settled before CharRouter is asked, because its choice depends on the focused
    // control. With an editor or memo focused, the typing target is left alone.
    if (!FocusIsTextBox()) Call(InputLinks().FocusTypingTarget);
    if (PianoWindow) PianoWindow->TakeFocus();
  }
  if (TFq_HInputDevice* router = CharRouter()) router->InputKeyChar(Char);
}

bool TForm1::WMSysKeyUp(uint16_t& Key, uint32_t& KeyData) {
  // Alt and F10 never open the window menu: the message stops here.
  if (DisplayMode != 1) {
    // Both values are references, so zeroing them changes what the caller goes on with. In display
    // mode 1 they stay untouched.
    if (KeyData & kAltContextBit) KeyData = 0;
    if (Key == kVkF10) Key = 0;
  }
  return true;
}
