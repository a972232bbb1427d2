#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The game-control object: the connection and login flags every subsystem
// tests, and the world entry. The receive buffer, send pacing, disconnect
// reason and the two addresses of the game connection are kept by the
// connection (net::Connection(), net/queues.h); the traffic
// scrambler is net::XorScrambleIn / XorScrambleOut (net/framing.h).
class TFCtrl {
 public:
  // The defaults below, the walking clock started, then ReadLoginSet.
  TFCtrl();
  // The program's instance (FCtrl) frees the objects the world entry made,
  // through their owners' hooks; copies and other instances own nothing.
  ~TFCtrl();
  TFCtrl(const TFCtrl&) = default;
  TFCtrl& operator=(const TFCtrl&) = default;

  uint8_t LoggedIn = 0;  // the server accepted the login
  uint8_t InWorld = 0;   // the character is in the game world
  // The disconnect notice shows after a lost connection; world presses are
  // ignored meanwhile.
  uint8_t ConnectionLost = 0;
  // Non-zero holds back the dispatch of received messages.
  uint8_t DispatchPause = 0;
  // Developer switches of the debug drawing.
  std::array<uint8_t, 4> DebugDrawSwitches{1, 1, 1, 1};
  // A battle is starting: name tags are not drawn until its field shows.
  uint8_t BattleStarting = 0;
  // The scene of the battle: 0 the map, 2 a battle, 3 a watching player
  // leaves, 4 the local fighter starts escaping. World actors are neither
  // stepped nor drawn while WorldHidden is set. LeaveTransitionFlag: the
  // battle is left by the transition of kind 2.
  uint8_t SceneMode = 0;
  uint8_t WorldHidden = 0;
  uint8_t LeaveTransitionFlag = 0;
  // 0 normal; 1, 3, 4 a full-screen view owns the screen; 2 an event movie
  // has ended and its last picture stays until the scene changes.
  uint8_t ViewMode = 0;
  uint8_t ServerSwitching = 0;  // reloading after a move between servers
  uint32_t WalkTick = 0;        // the last keyboard walking step
  // The login window's second login variant (named accounts, 63/4).
  uint8_t NamedAccountLogin = 0;
  uint8_t ActivityCode = 0;  // 6 while the character rests at the inn

  // Puts the character into the world: the steps of the world entry table
  // (shell/world/world_entry.h) in order. An error of an unguarded step ends
  // it there and reaches the caller.
  void EnterWorld();
  // A non-zero number on the first line of "GameLoginSet.txt" sets
  // NamedAccountLogin; a missing file or other text leaves it alone.
  void ReadLoginSet();
  // A full-screen view runs (view modes 1, 3 and 4).
  bool IsViewModeActive() const { return ViewMode == 1 || ViewMode == 3 || ViewMode == 4; }
  // The window reset of the world entry, each step guarded.
  void ResetWorldWindows();
  // Reads "sound\soundtabel.txt" into SoundTableNames.
  void LoadMusicTable();
  // Drops a pending log-out or exit of the main window.
  void CancelDeferredQuit();

  // --- Screening of player texts (shell/world/text_screening.cpp) ----------
  // Texts are Big5 bytes; game masters (account kinds 105 to 107 of the
  // local player) may use the two Cupid words in names and are never masked.
  // True when the text may be used as a name.
  static bool CheckNameText(std::string_view Text);
  // True when the text does not hold the reserved word.
  static bool CheckReservedWord(std::string_view Text);
  // True when a chat or notice text may be sent.
  static bool IsTextClean(std::string_view Text);
  // The text trimmed of spaces, each byte of a banned word as "*"; an
  // all-space text comes back as it is.
  static std::string MaskBannedWords(std::string_view Text);
  // Word occurs in Text starting on a character boundary. Both this and
  // ContainsWord answer true when either is empty.
  static bool WordOccurs(std::string_view Text, std::string_view Word);
  // Word does not occur in Text on a character boundary.
  static bool ContainsWord(std::string_view Text, std::string_view Word);
};

extern TFCtrl* FCtrl;

// The last server-info reply: its flag and its name (the server's number is
// ChosenServerNumber, net/game_sockets.h).
extern uint8_t ChosenServerFlag;
extern std::string ChosenServerName;

// Hides the always-visible windows while a full-screen view or movie takes
// the screen.
void HideHudWindows();
