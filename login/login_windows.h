#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/forms/form.h"
#include "login/server_list.h"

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

// The account and password window.
class TFq_IDPassored {
 public:
  virtual ~TFq_IDPassored() = default;
  bool Visible = false;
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
  virtual void Show() { Visible = true; }
  // Gives up a login: hides this window, shows the server list again and
  // clears the login-sent time.
  virtual void ResetLogin();
};

// The character selection.
class TFq_SelectCharacter {
 public:
  virtual ~TFq_SelectCharacter() = default;
  bool Visible = false;
  // Enters the game with the chosen character (Mode 1 or 2).
  virtual void EnterGame(uint8_t Mode) { (void)Mode; }
  // The server's character list (the payload from the minor on); kept until
  // the list window lands.
  std::string CharacterListBody;
  virtual void RevCharacterList(std::string_view Body) { CharacterListBody.assign(Body); }
  virtual void Show() { Visible = true; }
  virtual void Hide() { Visible = false; }
};

extern TFq_SelectServer* SelectServerForm;
extern TFq_IDPassored* IDPassoredForm;
extern TFq_SelectCharacter* SelectCharacterForm;
