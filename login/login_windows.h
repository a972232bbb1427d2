#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "gui/forms/form.h"
#include "login/login_doors.h"
#include "login/saved_accounts.h"
#include "login/server_list.h"

class TFq_Editor;
class THv_ComboBox;
class TFq_FixedButton;
class TFq_SelectText;
class TGy_ElementIconPanel;
class THuman;

// The login screens' windows, as far as the frame uses them. The loading
// routine creates them; the server list, login and character windows grow
// them.

// The server list: groups from "SERVER.INI" in one list, the servers of
// the chosen group in the other; choosing one connects the game socket.
class TFq_SelectServer : public TFq_Form {
 public:
  TFq_SelectServer();
  // Rereads the file and lists its groups; nothing while a reconnect waits
  // or runs.
  void Show() override;
  // Saves TopLine, closes the doors and hides the controls.
  void Hide() override;
  // 1 closes the program, 2 connects the server selected, 3 and 4 scroll
  // the server list, 5 plays the second intro movie.
  void ButtonClick(int32_t Tag);
  void SelectGroup(int32_t Row);
  void ConnectServer(int32_t Row);
  TServerListRows Rows;
  TFq_SelectText* GroupList = nullptr;  // children, owned by the window
  TFq_SelectText* ServerList = nullptr;
  TFq_FixedButton* UpButton = nullptr;
  TFq_FixedButton* DownButton = nullptr;

  // The doors in front of the list until they have opened.
  TLoginDoors Doors;
  void StartDoors(int32_t State);
  // The shell's call on entering the login screen.
  virtual void OpenDoor(int32_t Mode) { StartDoors(Mode); }
  void Paint() override;
  // The state icons of the visible rows, with the tip of the one under the
  // mouse.
  void DrawServerStates();

  // The intro movies: a choice box (0 the second movie, 1 the first).
  void AskIntroMovie();
  // Set when the house's TV piece asked for the movies.
  uint8_t FromFurniture = 0;
  void PlayFirstIntro();
  void PlaySecondIntro();

  // Opens the status socket on a server of the group shown.
  void ProbeServer(int32_t Row);

  // The server list's first visible row, kept in "user\save.dat".
  int32_t TopLine = 0;
  void LoadTopLine();
  void SaveTopLine();

  // The tick count of the connect to a chosen server, until the login
  // window shows (0: none waits). A server that refuses or never answers
  // sends the player back to the list with a message.
  double ConnectSentTime = 0;
  void GiveUpConnecting();

  // Automatic reconnection.
  double LastReconnectTry = 0;  // tick count
  bool AutoReconnectDone = false;
  int64_t ReconnectKey = 0;
  // The settings' auto-reconnect option is on and the login window logs in
  // by itself.
  static bool AutoLoginRunning();
  void TryAutoReconnect();
  void ReconnectFromFile(int64_t Key);
  // The first server of the first group, then the login with the account
  // and password the reconnect request keeps.
  void Reconnect();
  virtual void Relogin() { Reconnect(); }
  // Connects straight to an address, then logs in as Reconnect does.
  void ConnectAddress(const std::string& Address);
  virtual void ConnectToServer(const std::string& Address) { ConnectAddress(Address); }

 private:
  void SetControlsVisible(bool On);
  void ShowListText(TFq_SelectText& List, const std::string& Name, bool HasColor, uint32_t Color);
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
  // "IDField": the account box, a drop-down list of the saved names. A
  // left click on a name takes it into the box, a right click offers to
  // delete it.
  THv_ComboBox* AccountBox = nullptr;  // children, owned by the window
  TFq_Editor* PasswordBox = nullptr;
  TFq_FixedButton* LoginButton = nullptr;
  TFq_FixedButton* PrevButton = nullptr;
  TFq_FixedButton* ApplyButton = nullptr;  // "Btn_applyID_1"
  TFq_FixedButton* SaveBox = nullptr;      // the save check box
  // The drop-down's choice: the name into the box, the keys to the password.
  void ChooseSavedAccount(int32_t Index);
  // The drop-down list again from the saved names.
  void LoadAccounts();
  void ToggleSaveAccount();
  // Opens the account application page (the "login.apply_url" setting,
  // https only) in the user's browser.
  bool OpenApplyPage();

  // The opening animation: two frames 80 ms apart, then the frame picture
  // and the controls.
  double AnimStart = 0;  // date-time
  int32_t AnimFrame = 0;
  bool AnimDone = false;
  void RestartAnimation();
  void Paint() override;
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
  // What a login attempt resets in windows of the world before it checks the
  // account: the furniture marks, the activity flags (not in the named
  // mode) and the shell's movie. Empty until those land.
  static std::function<void(bool Named)> BeforeLogin;
  // Stops the shell's movie on the way back to the server list; empty until
  // the shell's movie player lands.
  static std::function<void()> StopMovie;
  // Gives up a login: hides this window, closes the game socket, wipes the
  // password, shows the server list again and clears the login-sent time.
  virtual void ResetLogin();

 private:
  void SetControlsVisible(bool On);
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
  ~TFq_SelectCharacter() override;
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
  // Turn arrows: tags 1 and 2 turn slot 1's figure, 3 and 4 slot 2's.
  TFq_FixedButton* TurnButtons[4] = {};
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
  // Starts the doors (hiding the slots' buttons); the first opening of a
  // showing plays the door sound.
  virtual void StartDoors(int32_t State);
  TLoginDoors Doors;
  void Paint() override;
  void Hide() override;
  // Replaces the drawing of an occupied slot's face and standing figure
  // (its feet's centre at (X, Y)); empty: DrawSlotFigures draws them.
  static std::function<void(int32_t Slot, const CharacterInfo& Info, int32_t X, int32_t Y)>
      DrawFigure;
  // Per slot 1 and 2 (index 0 slot 1): the face and the standing figure
  // (display figures), and the element icon.
  std::unique_ptr<THuman> FaceFigures[2];
  std::unique_ptr<THuman> StandFigures[2];
  TGy_ElementIconPanel* ElementPanels[2] = {};  // children, owned by the window
  // Dresses the slot's two figures from its record and sets its element.
  void ApplyLook(uint8_t Slot);
  // The face (body types 3 and 4) and the standing figure in its facing.
  void DrawSlotFigures(int32_t Slot, int32_t X, int32_t Y);
  // What entering also does in windows of the world (stall windows, the
  // friends page, the chat channel); empty until they land.
  static std::function<void()> OnEnterGame;
  // The entry voice of a slot's body type; when it exists it plays and the
  // shell enters after 3,100 ms. True then.
  bool PlayEntryVoice(uint8_t Slot);
  // The entry of an automatic reconnection, with the slot it keeps; false
  // (the option switched off when nothing is kept) when it does not run.
  bool AutoEnter();
  // The password window's answers for deletion.
  void DeletePasswordEntered(const std::string& Password, const std::string& SecondPassword);
  void DeleteCancelled();
  // Opens the password window for deleting DeleteSlot: OK validates and
  // deletes, cancel comes back to the list.
  virtual void OpenDeletePassword();
  static bool IsGameMasterAccount();
};

extern TFq_SelectServer* SelectServerForm;
extern TFq_IDPassored* IDPassoredForm;
extern TFq_SelectCharacter* SelectCharacterForm;

// What the login windows change in the main window and the game control.
struct TLoginWindowsLinks {
  // The main window runs its deferred action after its delay (3/4: enter the
  // game with character 1/2).
  std::function<void(uint8_t action)> DeferAction;
  // The game control is no longer logged in.
  std::function<void()> ClearLoggedIn;
};
TLoginWindowsLinks& LoginWindowsLinks();

// Draws the picture of that name whole, its key colour transparent, when the
// picture database has it.
void DrawNamedPicture(const char* name, int32_t x, int32_t y);
