// The settings window's questions: the return point, the log-out and the
// quit, with the farewell voices; and the reconnect data it keeps.
#include <cstdio>
#include <string>
#include <vector>

#include "actors/box_speaker.h"
#include "actors/follow_npc.h"
#include "data/form_rules.h"
#include "data/map_rules.h"
#include "data/scene_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/all_form_manager.h"
#include "hud/quit_links.h"
#include "hud/system_form.h"
#include "hud/system_form_links.h"
#include "items/trade_utensil_form.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "platform/clock.h"
#include "platform/hook_calls.h"
#include "platform/random.h"
#include "player/player.h"
#include "player/rule_checks.h"
#include "player/walk_rules.h"
#include "sound/music.h"
#include "sound/sound_player.h"

namespace {

constexpr const char* kSystemOwner = "settings window";

// Without a player this is false, so the screen transitions of AskQuit and CancelQuit still run.
bool SettingsInBattle() {
  return LocalPlayer && LocalPlayer->BattleState != 0;
}

// The first refusal of a return that holds, with its duration; none when
// the return may go ahead.
struct TSettingsRefusal {
  const char* Text = nullptr;
  int32_t Ms = 0;
};

// The checks run from top to bottom and the first match wins: a player in a house with an open
// stall gets the house text. The place comes first, then what the player is doing, then the map's
// own restriction.
TSettingsRefusal SettingsReturnRefusal(const TPlayer& p) {
  const uint16_t map = p.MapNo;
  if (IsHouseMap(map)) return {"Can't return from House", 1500};
  if (map == 10009) return {"External game, can't return", 1500};
  if (map == 10004) return {"Can't return from prison", 1500};
  // An unset hook answers false here, so it never blocks the return.
  if (links::Ask(RuleCheckLinks().SceneEventRunning, false))
    return {"Can't return during event", 1500};
  if (walkrules::AnyStallOpen(p)) return {"Can't return. Stall open", 1500};
  if (p.VehicleState == 2) return {"Can't return from vehicle", 1500};
  if (p.Fishing != 0) return {"Fishing. Can't return", 2000};
  if (p.GatheringState[0] != 0) return {"Collecting, can't return", 2000};
  if (p.GatheringState[1] != 0) return {"Can't return when mining", 2000};
  if ((TradeUtensilForm && TradeUtensilForm->Visible) ||
      links::Ask(SystemFormLinks().TradeWindowShown, false))
    return {"Cant return during trade", 2000};
  // Only the bit of value 4 matters: flags of 6 refuse the return, flags of 3 let it through.
  // Without a scene table this check is skipped.
  if (SceneTable && (SceneTable->GetRestrictFlags(map) & 4) != 0) return {"Cant return here", 2000};
  return {};
}

void SettingsSpeakAsLocalPlayer(TFq_TalkMsgFormPlus& box) {
  SetBoxSpeaker(box, LocalPlayer, 0, false);
}

// At least two digits ("%.2d").
std::string SettingsTwoDigits(uint32_t v) {
  char text[16];
  // The precision pads but never cuts: 7 gives "07", 12 gives "12" and 123 stays "123". The
  // largest 32-bit value has ten digits, so it fits the buffer.
  std::snprintf(text, sizeof text, "%.2u", v);
  return text;
}

// Plays a voice clip of the chosen voice when it exists; the switch test is
// the caller's.
bool SettingsPlayVoice(const std::string& prefix, const std::string& suffix) {
  // The result tells whether a clip was started. SettingsFarewell relies on it, since without a
  // clip there is nothing to wait for.
  if (prefix.empty()) return false;
  const std::string clip = prefix + suffix + ".ogg";
  if (!VoiceExists(clip)) return false;
  PlaySoundByName(clip);
  return true;
}

void SettingsBuildReturnPoint(uint8_t, uint32_t, net::BodyList& out) {
  net::Body body(5, 17);
  // The byte is read from the window when the body is built, so ReturnPoint has to be set before
  // 5/17 is sent. Without the window it falls back to 1, home.
  body.u8(SystemForm ? SystemForm->ReturnPoint : 1);
  out.add(body);
}

}  // namespace

void TFq_SystemForm::ReturnPointClick() {
  if (!LocalPlayer) return;
  const TSettingsRefusal refusal = SettingsReturnRefusal(*LocalPlayer);
  if (refusal.Text) return ShowTimedMessage(refusal.Text, refusal.Ms);
  if (!MsgBox) return;
  SettingsSpeakAsLocalPlayer(*MsgBox);
  // The callback gets the row picked, counted from 0, and captures this window, which must still
  // exist when the answer arrives.
  MsgBox->AskChoice(
      "Choose return point", "Home\nRecorded\n",
      [this](int32_t choice) { ReturnPointChosen(choice); }, nullptr, true, false);
}

void TFq_SystemForm::ReturnPointChosen(int32_t Choice) {
  if (Choice == 0) {
    ReturnPoint = 1;
  } else if (Choice == 1) {
    ReturnPoint = 2;
    if (!LocalPlayer || !LocalPlayer->RecordPointSaved)
      return ShowTimedMessage("Record point saved", 2000);
  } else {
    // Any other answer leaves ReturnPoint as it was, sends nothing and keeps the window open.
    return;
  }
  SendReturnPoint();
}

void TFq_SystemForm::SendReturnPoint() {
  // The walk is ended and the window hidden even without a connection; only the requests depend on
  // one.
  if (LocalPlayer) LocalPlayer->AbortGpsWalk();
  if (FConnect) {
    if (LocalPlayer && LocalPlayer->TeamRole != 0) FConnect->Send(13, 4, 0);
    FConnect->Send(5, 17, 0);
  }
  Hide();
}

void TFq_SystemForm::PickVoice() {
  if (!LocalPlayer) return;
  std::vector<uint16_t> voiced;  // the partners' NPC ids, in slot order
  // Slot 0 is passed over, and the size test keeps the loop inside a shorter pet list.
  for (size_t slot = 1; slot <= 10 && slot < LocalPlayer->Pets.size(); ++slot) {
    const TFollowNpc* pet = LocalPlayer->Pets[slot].get();
    if (!pet) continue;
    const uint16_t npc = pet->NpcId();
    // Either number is enough to count as voiced; a partner with both at 0 never enters the draw.
    if (GetNpcByte110(npc) != 0 || NpcByte110Class(npc) != 0) voiced.push_back(npc);
  }
  if (voiced.empty()) {
    // The player's own voice: a kind of 1 gives the prefix "1001".
    VoicePrefix = "10" + SettingsTwoDigits(OddEvenKind(LocalPlayer->BodyType));
    return;
  }
  // Entry 1 counts as entry 2, so the first partner comes up twice as often.
  int32_t r = Random(int32_t(voiced.size()) + 1) + 1;
  if (r == 1) r = 2;
  // With three voiced partners r starts as 1 to 4 and becomes 2, 2, 3 or 4, so r - 2 gives index
  // 0, 0, 1 or 2 and stays within the list.
  const uint16_t npc = voiced[size_t(r - 2)];
  const uint8_t voice = GetNpcByte110(npc);
  // The partner's own voice number goes before its class: voice 7 gives "2007", while voice 0 with
  // class 3 gives "3003".
  VoicePrefix =
      voice != 0 ? "20" + SettingsTwoDigits(voice) : "30" + SettingsTwoDigits(NpcByte110Class(npc));
}

void TFq_SystemForm::AskQuit(bool Exit) {
  TSystemFormLinks& hooks = SystemFormLinks();
  // The screen darkens only outside battle; CancelQuit makes the same test before brightening it
  // again.
  if (!SettingsInBattle()) links::Call(hooks.StartTransition, uint8_t(1));
  StopVoices();
  // Chosen once for each question and kept in VoicePrefix, so the cancel or farewell clip that
  // follows speaks with the same voice.
  PickVoice();
  if (VoicesOn()) SettingsPlayVoice(VoicePrefix, "_nm31");
  if (AllFormManager) AllFormManager->CloseShopAndMailLog();
  if (!MsgBox) return;
  SettingsSpeakAsLocalPlayer(*MsgBox);
  // The warning about lost wins replaces both ordinary questions; Exit then still decides what a
  // yes does.
  const bool pvp = OnInterserver != 0 && LocalPlayer && LocalPlayer->InterserverPvpEnded == 0;
  const std::string text = pvp ? "Logging out on Interserver PVP will reset number of wins. Sure?"
                           : Exit ? "Quit the game?"
                                  : "Want to log out?";
  MsgBox->ShowMessageBox(
      text, true,
      [this, Exit] {
        if (Exit) {
          ConfirmExit();
        } else {
          ConfirmLogout();
        }
      },
      [this] { CancelQuit(); }, false);
}

void TFq_SystemForm::CancelQuit() {
  if (!SettingsInBattle()) links::Call(SystemFormLinks().StartTransition, uint8_t(2));
  StopVoices();
  SettingsPlayVoice(VoicePrefix, "_nm21");
  if (AllFormManager) AllFormManager->RestoreMessageBox();
}

namespace {

// The sounds stopped, then the farewell voice; true when the frame loop
// finishes the job after it.
bool SettingsFarewell(TFq_SystemForm& form, const char* suffix, uint8_t mode) {
  StopAmbient(-1, -1);
  Sleep(50);
  StopMusic();
  Sleep(50);
  StopVoices();
  if (!form.VoicesOn() || !SettingsPlayVoice(form.VoicePrefix, suffix)) return false;
  return links::Ask(SystemFormLinks().DeferQuit, false, mode);
}

}  // namespace

void TFq_SystemForm::ConfirmLogout() {
  // Logout runs here only when nothing was deferred; otherwise the frame loop does it after the
  // clip, and calling it here too would leave twice.
  if (!SettingsFarewell(*this, "_nm11", 1)) Logout();
}

void TFq_SystemForm::ConfirmExit() {
  if (!SettingsFarewell(*this, "", 2)) ExitGame();
}

void TFq_SystemForm::SaveReconnect() {
  // With the option off, the stored record is deleted rather than left for a later login.
  if (AutoReconnect == 0) return links::Call(QuitLinks().DeleteReconnectFile);
  links::Call(SystemFormLinks().KeepReconnectRecord);
}

void RegisterSystemFormRequests(net::Composer& Builders) {
  Builders.on(
      5, 8,
      [](uint8_t, uint32_t, net::BodyList& out) {
        net::Body body(5, 8);
        out.add(body);
      },
      kSystemOwner);
  Builders.on(5, 17, SettingsBuildReturnPoint, kSystemOwner);
  // The point balance asked for: the argument's low byte.
  Builders.on(
      34, 1,
      [](uint8_t, uint32_t argument, net::BodyList& out) {
        net::Body body(34, 1);
        // An argument of 300 goes out as 44, so callers should pass values from 0 to 255.
        body.u8(uint8_t(argument));
        out.add(body);
      },
      kSystemOwner);
}
