#pragma once
#include <cstdint>
#include <span>

class TFq_UIHandler;

// The fixed groups of feature windows closed when the game's state changes,
// each an ordered table of steps. Owners never edit them; a window is found
// by the class of the window-table row that made it (the first such window).
enum class TWindowGroup : uint8_t { Battle, AllFeatures, House, ShopAndMailLog };

enum class TGroupStep : uint8_t {
  Hide,                  // the class's window: its Hide
  MessageBox,            // SystemMsgBox out of sight while a server question waits
  NoteBookMenu,          // Pv_NoteBook.HideWindow
  HideUnlessAutoPlay,    // Hide, except while automatic play runs
  CloseReferToMaterial,  // its Close, when the window is visible
  StopFurnitureUse,      // a set furniture-use flag cleared and the piano stopped
};

struct TWindowGroupStep {
  TGroupStep Step;
  const char* Class;  // the window's class for Hide and HideUnlessAutoPlay
};

std::span<const TWindowGroupStep> WindowGroupSteps(TWindowGroup Group);

// Closes the groups, and hides the system message box while a server
// question waits (showing it again later).
class TAllFormManager {
 public:
  // Handler: the window manager whose windows are searched; nil: UIHandler.
  explicit TAllFormManager(TFq_UIHandler* Handler = nullptr) : Handler_(Handler) {}

  void CloseWindowsForBattle() { Run(TWindowGroup::Battle); }
  void CloseAllFeatureWindows() { Run(TWindowGroup::AllFeatures); }
  void CloseHouseWindows() { Run(TWindowGroup::House); }
  void CloseShopAndMailLog() { Run(TWindowGroup::ShopAndMailLog); }
  void RestoreMessageBox();
  // A service window that keeps the player from clicking an NPC is shown
  // (money, sale, inn, announcement, leave-word, refill, warehouse, partner
  // upgrade, wedding, couple, prize board and bank windows).
  bool ServiceWindowBlocks() const;

 private:
  void Run(TWindowGroup Group);

  TFq_UIHandler* Handler_;
};

extern TAllFormManager* AllFormManager;
