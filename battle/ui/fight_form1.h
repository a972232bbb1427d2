#pragma once
#include <cstdint>
#include <string>

#include "gui/forms/form.h"

class TFq_Button;
class TFq_FixedButton;
class TFq_Memo;
namespace net {
class Composer;
}
namespace registration {
class WindowRegistry;
}

// The GM's small battle panel: "Win", "Lose", "Run", "View end" and a sit
// switch ask the server to end the battle with a chosen outcome. It starts
// as its small tab (created hidden at loading). It also holds what other
// windows send through it: the end choice that 11/0, 11/1 and 23/106 carry
// (1 win, 2 lose, 3 run; 0 until something sets it) and the inventory slot
// of an item whose use in battle waits for the player's answer.
class TFightForm1 : public TFq_Form {
 public:
  TFightForm1();
  ~TFightForm1() override;

  uint8_t EndChoice = 0;
  int32_t FPanelWidth = 220;
  int32_t FPanelHeight = 133;
  int32_t FTabOffsetX = 50;
  int32_t FTabOffsetY = 25;
  TFq_Button* WinButton = nullptr;
  TFq_Button* LoseButton = nullptr;
  TFq_Button* SitButton = nullptr;
  TFq_Button* RunButton = nullptr;
  TFq_Button* ViewEndButton = nullptr;
  TFq_FixedButton* MinimizeButton = nullptr;
  TFq_Memo* Memo = nullptr;
  uint8_t FPendingItemSlot = 0;
  bool FMinimized = false;
  bool FSitEnabled = true;

  // 11/0 with a win (1) or a loss (2).
  void WinClick();
  void LoseClick();
  // Flips the sit switch; the caption tells the state before the click.
  void SitClick();
  // 11/1 with a run (3).
  void RunClick();
  // 11/1 with the end choice as it stands.
  void ViewEndClick();
  // Between the full panel and its small tab, the tab keeping the corner
  // where the panel's minimize button was.
  void ToggleMinimized();

  // A GM fighting (not watching) finds the panel at each round start, as
  // it was left; a hidden panel shows.
  void ShowForGm();

  // The OK answer of "Want to use #RVictory Medal/#R to win?": a win, and
  // 23/106 with the waiting slot.
  void UseVictoryMedal();
  // The OK answer of "Want to use <item> ?": the waiting item is used.
  void UsePendingItem();
  // The Cancel answer of both questions: the slot is forgotten.
  void ClearPendingItem() { FPendingItemSlot = 0; }

 private:
  // Every request of the panel first stops the round's running actions.
  void StopRoundPresentation();
  void Send(uint8_t minor);
};

// The panel of the battle shown; none before loading.
extern TFightForm1* FightForm1;

// The question of an item used in battle that waits for the player: the
// panel keeps the slot, a box asks "Want to use" + name + " ?", OK uses the
// item and Cancel forgets it. Nothing without the panel or a message box.
void AskPendingItem(uint8_t slot, const std::string& itemName);

// 11/0 and 11/1, end and leave the battle, with the panel's end choice (0
// without a panel); 23/106, the victory medal, with the end choice and the
// waiting slot.
void RegisterBattleRequests(net::Composer& builders);
void RegisterWindowClasses_fightForm1(registration::WindowRegistry& Factories);
