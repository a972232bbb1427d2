#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;

// What the two button bars reach above their floor; an unset slot answers
// neutrally.
struct TMainButtonsLinks {
  // A castle war is running (neutral: false).
  std::function<bool()> InCastleWar;
  // The window a main-bar button opens: 1..8 by tag, 9 the furniture depot
  // (neutral: nothing).
  std::function<void(int32_t Tag)> OpenMainWindow;
  // The function bar's windows: 6 business menu, 10 the battle list
  // (neutral: nothing).
  std::function<void(int32_t Tag)> OpenFuncWindow;
  // The main window's pointer mode (neutral: nothing).
  std::function<void(uint8_t Mode)> SetupMouse;
  // The local player's level of the mastery skill and mastery points
  // (neutral: 0).
  std::function<int32_t()> MasterySkillLevel;
  std::function<int32_t()> MasteryPoints;
  // The local player's blocked-action flag (neutral: false).
  std::function<bool()> ActionBlocked;
  // Entries of the friend list (neutral: 0).
  std::function<int32_t()> FriendCount;
  // The local player's trading number (neutral: 0).
  std::function<int32_t()> TradingNumber;
};
TMainButtonsLinks& MainButtonsLinks();

// The strip of picture buttons at the bottom right of the map screen, with
// the mastery bar under it.
class TGY_MainBtnForm : public TFq_FixedForm {
 public:
  TGY_MainBtnForm();
  ~TGY_MainBtnForm() override;

  std::array<TFq_FixedButton*, 9> Buttons{};
  int32_t Pitch = 43;
  TFq_FixedButton* PickupButton = nullptr;
  uint8_t LayoutMode = 0;  // 0 seven buttons, 1 eight (the city button)

  void LayoutButtons(uint8_t Mode);
  void SetFirstButtonFlash(bool Stop);
  // The City button flashes while city notices wait unread.
  void SetCityButtonFlash(bool Stop);
  void ButtonClick(int32_t Tag);
  void PickupFurnitureClick();
  void Paint() override;
  // The text under the mastery bar: points "/" maximum.
  static std::string MasteryText(int32_t Points, int32_t SkillLevel);
};

// The strip of picking-mode buttons at the top right; it folds to one button.
class TGY_FuncBtnForm : public TFq_FixedForm {
 public:
  TGY_FuncBtnForm();
  ~TGY_FuncBtnForm() override;

  std::array<TFq_FixedButton*, 9> Buttons{};
  int32_t Pitch = 41;
  uint8_t JoinMode = 1;  // 1 join a team, 2 invite into the own team
  uint8_t LayoutMode = 0;
  TFq_FixedButton* FoldButton = nullptr;
  bool Folded = false;
  uint8_t FoldedByScene = 0;
  TFq_FixedButton* BattleListButton = nullptr;

  void LayoutButtons(uint8_t Mode);
  void SetJoinMode(uint8_t Mode);
  void ButtonClick(int32_t Tag);
  void ToggleBar();
  void BattleListClick();
  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void Show() override;

 private:
  void PlaceFoldButton();
};

extern TGY_MainBtnForm* MainBtnForm;
extern TGY_FuncBtnForm* FuncBtnForm;

// Nonzero while the main bar shows its eighth button (the chat bars narrow).
bool MainButtonsCompact();

// Shows (kind 1) or hides (kind 2) the map screen's always-visible windows;
// Reduced leaves the function bar and the mini map out.
struct TGameUiLinks {
  std::function<void()> ShowTimeEffectBar;     // neutral: nothing
  std::function<void()> ShowHotKeyBar;         // neutral: nothing
  std::function<void()> ShowMiniMap;           // when allowed; neutral: nothing
  std::function<void()> ShowBattleBar;         // visibility only; neutral: nothing
  std::function<void()> HideStoreAndCompound;  // neutral: nothing
};
TGameUiLinks& GameUiLinks();
void ShowGameUi(int32_t Kind, bool Reduced);

namespace registration {
class WindowRegistry;
class StepRegistry;
}  // namespace registration

void RegisterWindowClasses_mainButtons(registration::WindowRegistry& Factories);
// The world entry's "MainButtonBar", "FuncButtonBar" and "MainButtonExtra" rows,
// the window reset's "MainButtonLayout" row and the return's "FuncBtnJoinMode"
// row.
void RegisterMainButtons(registration::StepRegistry& Entry, registration::StepRegistry& WindowReset,
                         registration::StepRegistry& Return);
