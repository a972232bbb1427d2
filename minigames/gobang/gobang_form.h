#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "gui/forms/form.h"

class TFq_Button;
class TFq_Editor;
class TFq_FixedButton;
class TFq_panel;
class THuman;
namespace registration {
class WindowRegistry;
}

namespace gobang {

// The stake window of the five-in-a-row hall: five amounts, a typed amount,
// OK and Cancel.
class TAnteForm : public TFq_Form {
 public:
  TAnteForm();
  ~TAnteForm() override;

  TFq_FixedButton* CloseButton = nullptr;
  TFq_Editor* Amount = nullptr;
  TFq_Button* OkButton = nullptr;
  TFq_Button* CancelButton = nullptr;
  std::array<TFq_Button*, 5> AmountButtons{};  // 0, 50, 100, 200, 500
  TFq_panel* MoneyBag = nullptr;

  void Pick(int32_t Gold);
  void Confirm();
  void Cancel();
  static void ShowNoMoney(int32_t Kind);
  void Paint() override;
};

}  // namespace gobang

// The five-in-a-row hall: per table a sit button, its stake, the two names
// and its number; Return (from the table) and Close (the hall).
class TGobangForm : public TFq_Form {
 public:
  static constexpr int32_t kTables = 16;

  TGobangForm();
  ~TGobangForm() override;

  gobang::TAnteForm* Ante = nullptr;
  struct TTableFields {
    TFq_Editor* Stake = nullptr;
    TFq_Editor* NoOther = nullptr;
    TFq_Editor* Name1 = nullptr;
    TFq_Editor* Name2 = nullptr;
    TFq_Editor* Number = nullptr;
    TFq_FixedButton* Sit = nullptr;
  };
  std::array<TTableFields, kTables + 1> TableFields{};  // 1..16
  TFq_FixedButton* ReturnButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  std::unique_ptr<THuman> MyFigure;
  THuman* OpponentFigure = nullptr;  // a hall figure of the game
  TFq_Editor* MyName = nullptr;
  TFq_Editor* OpponentName = nullptr;
  TFq_Editor* Thinking = nullptr;
  int32_t MyTable = 0;
  int32_t ChosenTable = 0;
  uint8_t StakeWindowOpen = 0;
  uint8_t RefusalShown = 0;
  double RefusalTime = 0;  // ms

  void SitClick(int32_t Table);
  void JoinAccepted();
  void ReturnClick();
  void LeaveTable();
  void Quit();
  void SetupTableFigures();
  void Paint() override;
  // The number in a table's stake field (0 when it is not one).
  int32_t StakeOf(int32_t Table) const;

 private:
  std::unique_ptr<gobang::TAnteForm> ownedAnte_;
};

extern TGobangForm* GobangForm;

// A stake amount typed or shown: its number, 0 when it is not one.
int32_t StakeNumber(const std::string& Text);

void RegisterWindowClasses_gobang(registration::WindowRegistry& Factories);
