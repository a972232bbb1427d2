#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/forms/form.h"
#include "login/saved_accounts.h"
#include "login/server_list.h"

class TFq_Editor;
class TFq_FixedButton;
class TFq_SelectText;

// The login screens' windows, as far as the frame uses them. The loading
// routine creates them; the server list, login and character windows grow
// them.

// The server list: groups from "SERVER.INI" in one list, the servers of
// the chosen group in the other; choosing one connects the game socket.
class TFq_SelectServer : public TFq_Form {
 public:
  TFq_SelectServer();
  // Rereads the file and lists its groups.
  void Show() override;
  void Hide() override;
  // 2 connects the server selected, 3 and 4 scroll the server list.
  void ButtonClick(int32_t Tag);
  void SelectGroup(int32_t Row);
  void ConnectServer(int32_t Row);
  TServerListRows Rows;
  TFq_SelectText* GroupList = nullptr;  // children, owned by the window
  TFq_SelectText* ServerList = nullptr;
  // Starts the list's opening animation; nothing until the list lands.
  virtual void OpenDoor(int32_t Mode) { (void)Mode; }
  // Connects the game socket to a server of the list.
  virtual void ConnectToServer(const std::string& Address) { (void)Address; }
  // Logs in again with the remembered server, account and password.
  virtual void Relogin() {}
};

// The account and password window, full screen, created hidden.
class TFq_IDPassored : public TFq_Form {
 public:
  TFq_IDPassored();
  ~TFq_IDPassored() override;
  // The tick count at which the login request went out; 0 when none.
  double LoginSentTime = 0;
  // Set when a dropped connection is to be restored without the player.
  bool AutoLogin = false;
  // The account box (as corrected) and the password box. The password is
  // wiped, never copied into a log.
  std::string AccountText;
  std::string PasswordText;
  // Empties both boxes, zeroing the password's bytes first.
  void ClearBoxes();
  // Shown unless a reconnect is under way: empties the password box, loads
  // the saved accounts, then logs in again by itself or empties the account.
  void Show() override;
  // Remembers the boxes in LastAccount and LastPassword, wipes the password.
  void Hide() override;
  // Checks the account, sends the login and waits; false when refused.
  bool Login();
  // The login button and Enter in the password box: takes the editors'
  // texts into the boxes, then Login.
  bool LoginClicked();
  // Enter in the account box.
  void AccountBoxEntered();
  TFq_Editor* AccountBox = nullptr;  // children, owned by the window
  TFq_Editor* PasswordBox = nullptr;
  TFq_FixedButton* LoginButton = nullptr;
  TFq_FixedButton* PrevButton = nullptr;
  // Zeroes the password in the box and in PasswordText.
  void WipePasswordBox();
  // Enter in the account box: the same account checks, without sending.
  bool AccountEntered();
  // After a successful login: keeps LastAccount among the saved names.
  void SaveAccounts();
  // Drops a saved name and rewrites the file, whatever SaveAccount says.
  void DeleteAccount(const std::string& Name);
  // Asks before DeleteAccount (right-click on a saved name).
  void AskDeleteAccount(const std::string& Name);
  // The automatic login of a reconnect, with the password held in memory.
  bool RunAutoLogin();
  // Keeps what a reconnect logs in with, for this run only.
  void SetReconnect(const std::string& Account, const std::string& Password);
  void ClearReconnect();
  // Timed notices ("Wrong account", "Enter pass"); tests catch them.
  virtual void ShowNote(const std::string& Text, int32_t DurationMs);
  bool SaveAccount = true;  // the check box
  bool NamedMode = false;   // the shell's named-account login
  std::string LastAccount;
  std::string LastPassword;  // wiped once copied
  TSavedAccounts Accounts;   // the drop-down list
  std::string ReconnectAccount;
  std::string ReconnectPassword;  // never written to disk
  // Gives up a login: hides this window, wipes the password, shows the
  // server list again and clears the login-sent time.
  virtual void ResetLogin();
};

// One character of the account as the list shows it (login/select_character.cpp).
struct CharacterInfo {
  std::string Name;  // empty: the slot is empty
  uint8_t Level = 0;
  uint8_t Curve = 0;
  uint8_t Job = 0;
  uint8_t Element = 0;
  uint32_t Hp = 0, MaxHp = 0, Sp = 0, MaxSp = 0;
  int32_t Exp = 0;
  uint32_t Gold = 0;
  uint8_t BodyType = 0, HeadStyle = 0, FaceStyle = 0, FigureStyle = 0;
  uint32_t Look1 = 0, Look2 = 0;
  uint16_t Worn[7] = {};      // item id per equipment position 0..6
  uint16_t WornLook[7] = {};  // appearance id per position; 0: the item's own
  int32_t Facing = 0;         // figure direction 8..15
  uint8_t RankKind = 0;
  uint32_t RankValue = 0;
};

// The character selection, full screen, created hidden.
class TFq_SelectCharacter : public TFq_Form {
 public:
  TFq_SelectCharacter();
  // Enters the game with the chosen character (Mode 1 or 2).
  virtual void EnterGame(uint8_t Mode);
  // The server's character list (the payload from the minor on), kept as
  // received and parsed into Characters.
  std::string CharacterListBody;
  virtual void RevCharacterList(std::string_view Body);
  // Per slot (index 0 slot 1): enter, create and delete; tags as ButtonClick.
  TFq_FixedButton* EnterButtons[2] = {};
  TFq_FixedButton* CreateButtons[2] = {};
  TFq_FixedButton* DeleteButtons[2] = {};
  TFq_FixedButton* BackButton = nullptr;
  // Shows the enter and delete buttons of occupied slots, create of empty ones.
  void UpdateButtons();
  void Show() override;

  // Slots 1..3; index 0 is never used.
  CharacterInfo Characters[4];
  uint8_t LastSlot = 1;    // slot of the last entry or creation request
  uint8_t DeleteSlot = 0;  // 1 or 2 while the delete password window is open
  int32_t DoorState = 0;   // last StartDoors state
  void ClearSlot(uint8_t Slot);
  // Replaces the list with the records of Body (from the minor on). A short
  // record or a slot outside 1..3 raises net::RangeError and leaves the list
  // as it was.
  void ParseCharacterList(std::string_view Body);
  void ButtonClick(int32_t Tag);
  void TurnFigure(int32_t Tag);
  void BackToLogin();
  virtual void StartDoors(int32_t State) { DoorState = State; }
  // The password window's answers for deletion.
  void DeletePasswordEntered(const std::string& Password, const std::string& SecondPassword);
  void DeleteCancelled();
  // Opens the password window for deleting DeleteSlot; the window lands
  // with the password forms.
  virtual void OpenDeletePassword() {}
  static bool IsGameMasterAccount();
};

extern TFq_SelectServer* SelectServerForm;
extern TFq_IDPassored* IDPassoredForm;
extern TFq_SelectCharacter* SelectCharacterForm;
