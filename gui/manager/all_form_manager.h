#pragma once
#include <cstdint>

// Closes fixed groups of feature windows when the game's state changes, and
// hides the system message box while a server question waits.
class TAllFormManager {
 public:
  void CloseWindowsForBattle() {}
  void CloseAllFeatureWindows() {}
  void RestoreMessageBox() {}
  void CloseHouseWindows() {}
  void CloseShopAndMailLog() {}
};

extern TAllFormManager* AllFormManager;
