#pragma once
#include <cstdint>
#include <functional>

// What the settings window's log-out and exit and the disconnect notice ask
// of the main window, the login and the windows above them. Every call goes
// through links::Call or links::Ask, so an empty entry gives its neutral
// answer (nothing, or false).
struct TQuitLinks {
  // --- The main window -----------------------------------------------------------
  // Back to the server list: everything of the game put back as before login.
  std::function<void()> ReturnToServerSelect;
  // What the next close of the main window does (0 ask, 1 cancel, 2 close).
  std::function<void(uint8_t Mode)> SetCloseMode;
  // Closes the main window as its close command does (with the question
  // when the close mode asks).
  std::function<void()> CloseMainWindow;
  // The main window's screen transition flag cleared.
  std::function<void()> ClearTransitionFlag;
  // Starts this program again and asks its other running copies to close.
  std::function<void()> RestartProgram;

  // --- The login --------------------------------------------------------------------
  // Drops the kept record of the automatic reconnection.
  std::function<void()> DeleteReconnectFile;
  // The login screen's automatic reconnection flag.
  std::function<bool()> AutoReconnecting;
  std::function<void()> SetAutoReconnecting;

  // --- Other windows -------------------------------------------------------------
  // Stops a running express delivery.
  std::function<void()> StopDelivery;
  // The auto-play window remembers the remote item's slot, so automatic
  // play resumes after the reconnection.
  std::function<void(uint8_t RemoteSlot)> ResumeAutoPlay;
};

TQuitLinks& QuitLinks();
// Empties every entry (tests, program end).
void ResetQuitLinks();
