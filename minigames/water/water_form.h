#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "gui/forms/form.h"

class TFq_Editor;
class TFq_FixedButton;
class THallLabel;
class THuman;
namespace registration {
class WindowRegistry;
}

namespace water {

// The water duel's stake window: five amounts, OK and Cancel.
class TAnteForm : public TFq_Form {
 public:
  TAnteForm();
  ~TAnteForm() override;

  TFq_Editor* AmountField = nullptr;  // right-aligned, not typed into
  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* CancelButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  std::array<TFq_FixedButton*, 5> AmountButtons{};

  void Confirm();
  void Cancel();
  // Amount code 0..4 (0, 50, 100, 200, 500 gold).
  void Pick(int32_t Code);
  static void ShowNoMoney(int32_t Kind);
  void Paint() override;
};

extern TAnteForm* AnteForm;

}  // namespace water

// The water duel's hall window: a seat button and four labels per table,
// Return and Close, and the names shown during a match. It lives for the
// whole program; the game object (type 41) keeps the hall's state.
class TWaterForm : public TFq_Form {
 public:
  static constexpr int32_t kTables = 16;
  static constexpr int32_t kMoneyPauseMs = 1300;

  TWaterForm();
  ~TWaterForm() override;

  TFq_FixedButton* ReturnButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  std::array<TFq_FixedButton*, kTables + 1> SeatButtons{};
  std::array<THallLabel*, kTables + 1> StakeLabels{};
  std::array<THallLabel*, kTables + 1> NoPlayerLabels{};
  std::array<THallLabel*, kTables + 1> Seat1Labels{};
  std::array<THallLabel*, kTables + 1> Seat2Labels{};
  THallLabel* OwnNameLabel = nullptr;
  THallLabel* OpponentLabel = nullptr;
  THallLabel* NextLabel = nullptr;
  THallLabel* ReadyLabel = nullptr;
  std::unique_ptr<THuman> OwnFigure;
  THuman* Opponent = nullptr;  // one of the game's table figures
  uint8_t SelectedTable = 0;
  uint8_t ClickedTable = 0;
  uint8_t StakeWindowFlag = 0;
  uint8_t MoneyPause = 0;
  double MoneyPauseStart = 0;

  void SeatClick(int32_t Table);
  void ReturnClick();
  void LeaveTable();
  void StayAtTable() {}
  void Quit();
  void PrepareMatchFigures();
  void ShowSeatButtons(bool Shown);
  void ShowMatchLabels(bool Shown);
  void Paint() override;

 private:
  bool ownsAnte_ = false;
};

extern TWaterForm* WaterForm;

void RegisterWindowClasses_water(registration::WindowRegistry& Factories);
