#pragma once
#include <cstdint>
#include <string>

// The login screens' windows, as far as the frame uses them. The loading
// routine creates them; the server list, login and character windows grow
// them.

// The server list.
class TFq_SelectServer {
 public:
  virtual ~TFq_SelectServer() = default;
  bool Visible = false;
  virtual void Show() { Visible = true; }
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
};

extern TFq_SelectServer* SelectServerForm;
extern TFq_IDPassored* IDPassoredForm;
extern TFq_SelectCharacter* SelectCharacterForm;
