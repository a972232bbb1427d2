#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "gui/forms/form.h"

struct SystemSettings;
class TFq_FixedButton;
namespace net {
class Composer;
}

// The settings window, as far as the frame and the main window use it: the
// pending server switch, the deferred log-out and exit, and the level
// settings stepped on activation. The main interface grows it.
class TFq_SystemForm : public TFq_Form {
 public:
  TFq_SystemForm();

  // Server switch: 0 none, 1 waiting for its delay, 2 under way.
  uint8_t SwitchState = 0;
  bool SwitchHasAddress = false;  // the switch names a server address
  std::string SwitchAddress;
  double SwitchTime = 0;  // date-time the switch was asked for
  uint32_t SwitchDelaySeconds = 0;
  // True in state 1 once the delay has passed.
  bool SwitchDue() const;
  // A move to another server: the reconnection waits DelaySeconds from now,
  // then goes to Address (empty: the first server of the list).
  void PrepareServerHop(const std::string& Address, uint32_t DelaySeconds);
  // A pending move forgotten (a server notice, the first character record);
  // the address stays for the world entry's comparison.
  void ClearServerHop();
  // The world entered after a move: on the interserver only when the move
  // went to its address; the address is then forgotten.
  void EnteredAfterHop();
  // While set, many windows refuse their work ("Doesn't work on
  // Interserver").
  bool OnInterserver = false;
  // The interserver's address (the server list's group 95), as the last
  // move there found it.
  std::string InterserverAddress;

  // Sends the player back to its saved point (5/8), leaving its team first
  // (13/4) when it is in one.
  void ReturnToSavePoint();
  // The return point chosen (1 home, 2 the recorded point), as 5/17 carries it.
  uint8_t ReturnPoint = 1;
  // The return-point button: refused with a timed text where no return is
  // possible, else asks for home or the recorded point.
  void ReturnPointClick();
  // The answer to that question (0 home, 1 recorded point).
  void ReturnPointChosen(int32_t Choice);
  // Leaves the team when in one (13/4), sends 5/17 and hides the window.
  void SendReturnPoint();

  // Back to the server list: hidden, 50 ms, the leave requests 23/52 and
  // 23/54 with the activities they end, the reconnection record dropped.
  virtual void Logout();
  // Out of the program: as Logout without 23/52, then the main window
  // closes without asking.
  virtual void ExitGame();
  // The voice the farewell and cancel clips are named from (empty: none).
  std::string VoicePrefix;
  // Chooses VoicePrefix: the player's own voice, or a partner's with a
  // voice (the first partner twice as likely as each other one).
  void PickVoice();
  // The log-out (Exit false) and quit questions with their voices; the
  // answers run ConfirmLogout, ConfirmExit or CancelQuit.
  void AskQuit(bool Exit);
  // The answers: the sounds stopped, the farewell voice played (the frame
  // loop then finishes the job once it has had its time) or the log-out or
  // exit run at once.
  void ConfirmLogout();
  void ConfirmExit();
  void CancelQuit();

  // Auto-reconnect: the option (cleared by the server's update notice) and
  // the state (0 none, 1 waiting, 2 reconnecting, 3 reset).
  uint8_t AutoReconnect = 0;
  uint8_t ReconnectState = 0;
  // Drops the pending reconnect: the state becomes 3.
  void ResetReconnect() { ReconnectState = 3; }
  // The server list's group and row of the last server-info reply, and whether
  // the next login reconnects to the same server.
  uint8_t ChosenGroup = 0, ChosenRow = 0, ReconnectSameServer = 0;

  // Level settings 1 and 2 (music and effect volume), each 0 to 10.
  std::array<uint8_t, 2> Levels{5, 5};
  // Arrow k (1..16) steps level (k + 1) / 2 down (odd k) or up (even k):
  // levels 1 and 2 are the volumes (0..10, stopping at the ends), 3..8 the
  // channel colours (1..10, wrapping). The value goes through SetLevel.
  void StepLevel(uint8_t Op);
  // Stores a level of arrow k (1 and 3 take 0..10, the others 1..10) and
  // applies a volume; nothing without a sound player or out of bounds.
  void SetLevel(uint8_t Op, int32_t Value);
  // The value of level n (1..8); 0 for any other n.
  uint8_t Level(size_t N) const;

  // A click on switch 1..9 or the battle switch (20): the state flips (1
  // and 2), the level switches 4 and 5 step 1..5, and the PK, join and trade
  // switches tell the server (33/1, 33/2, 33/4).
  void SwitchClick(uint8_t Switch);
  // Sets a switch's state (1 or 2; 1..5 for switches 4 and 5), its picture
  // and its effect; other states are ignored.
  void SetSwitch(uint8_t Switch, uint8_t State);
  // The command buttons 1..12.
  void CommandClick(uint8_t Command);
  // The display-size boxes (0: 1024 x 768, 1: 800 x 600).
  void SetDisplaySize(uint8_t Box);

  // Switch states 1..9 (index 0 unused): 1 on, 2 off. Switch 7 is the music,
  // 8 the sound effects, 9 the voices.
  static constexpr size_t kMusicSwitch = 7;
  static constexpr size_t kEffectSwitch = 8;
  static constexpr size_t kVoiceSwitch = 9;
  std::array<uint8_t, 10> Switches{0, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  bool MusicOn() const { return Switches[kMusicSwitch] == 1; }
  bool EffectsOn() const { return Switches[kEffectSwitch] == 1; }
  bool VoicesOn() const { return Switches[kVoiceSwitch] == 1; }
  // Pushes the sound settings into the sound player: music through stream 0,
  // both volumes as level x 300 - 3000 (-10000 when switched off), and the
  // music volume onto stream 0 during a battle.
  void ApplySoundSettings();

  // The player-information display switches 1..11 (index 0 is switch 1).
  std::array<bool, 11> HumInfo{true, true, true, true, true, true, true, true, true, true, true};
  // Colour numbers of the channels Local, Whisper, Team, Guild, World and
  // Alliance.
  std::array<uint8_t, 6> ChannelColors{9, 10, 6, 5, 1, 3};
  // The compound window's two book settings, kept in the same file.
  bool MiddleCompoundUse = false;
  int32_t HighCompoundUse = 0;

  // The player settings file: read when shown and on entering the world,
  // written when hidden. Reading applies the sound settings. Reading also
  // keeps the reconnect data.
  void LoadSettings();
  void SaveSettings();
  // The reconnect data of the login kept in memory while the auto-reconnect
  // option is on (dropped when off).
  void SaveReconnect();
  // Drops the settings file of a deleted character (kind 1: Id, kind 2: its
  // interserver id).
  static void DeleteSettingsFile(uint32_t Id, uint8_t Kind);
  void Show() override;
  void Hide() override;
  // The two volume bars.
  void Paint() override;
  // The window, the volumes pushed into the sound player and the channel
  // names in their colours.
  void PaintTree(TFq_HInputDevice& Device) override;

  // The controls, by number as their clicks name them.
  std::array<TFq_FixedButton*, 13> CommandButtons{};  // 1..12 (3 never shown)
  std::array<TFq_FixedButton*, 17> ArrowButtons{};    // 1..16
  std::array<TFq_FixedButton*, 10> SwitchButtons{};   // 1..9
  TFq_FixedButton* BattleButton = nullptr;
  std::array<TFq_FixedButton*, 3> SetupButtons{};  // channels, player info, blacklist
  std::array<TFq_FixedButton*, 2> DisplayBoxes{};
  // Shown while the server offers the trade security lock.
  TFq_FixedButton* ExchangeLockButton = nullptr;
  int32_t DisplaySizeChoice = 0;

 private:
  SystemSettings StoredSettings() const;
  void TakeSettings(const SystemSettings& Settings);
  void DrawChannelNames();
  // Every switch button and the battle button show their state (after the
  // settings file set the states without their effects).
  void ShowSwitchPictures();
};

// Requests 5/8 (no fields), 5/17 (the chosen return point) and 34/1 (the
// point balance: the argument's low byte).
void RegisterSystemFormRequests(net::Composer& Builders);

// The colour number the player chose for a chat log kind (1 world, 2 local,
// 3 whisper, 5 team, 6 guild, 7 alliance); 0 for other kinds, without the
// window, or while no sound player let the colours be set.
uint8_t ChannelColourOfKind(uint8_t Kind);

// The battle switch of the settings window (1 on).
extern uint8_t BattleSwitch;

extern TFq_SystemForm* SystemForm;

// The settings window's interserver flag (false before the window exists).
bool PlayingOnInterserver();

// The steps of LeaveWorld that some callers leave out.
struct TLeaveWorldSteps {
  bool StopDelivery = true;
  bool DropReconnectRecord = true;
};
// The way out of the world shared by the log-out, the exit and the main
// window's close: fishing ended, the system message box hidden, the leave
// request 23/54, the delivery stopped, gathering ended, the reconnection
// record dropped, then back to the server list.
void LeaveWorld(const TLeaveWorldSteps& Steps = {});
