#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "gui/forms/form.h"

class TDuelAnteForm;
class TDuelHallForm;
class TDuelHallGame;
class TFq_Editor;
class TFq_FixedButton;
class THallLabel;
class THuman;
struct TStakeFields;

// What tells one duel's hall window from another's: its family minor, its
// request fields, its pictures and where the match's labels stand.
struct TDuelHallLayout {
  const char* ClassTag = "";
  const char* AnteClassTag = "";
  uint8_t Minor = 0;
  TStakeFields* Fields = nullptr;
  const char* SeatPicture = "";
  const char* ReturnPicture = "";
  int32_t ReturnX = 0, ReturnY = 0;
  const char* ClosePicture = "";
  bool CloseFromPacks = false;  // loaded from the packs when missing
  int32_t OwnNameX = 455, OwnNameY = 0;
  int32_t OpponentX = 455, OpponentY = 0;
  bool NextAndReady = false;  // the "Next" and "Ready" labels of the match
  // The duel's global name for its stake window, kept while it lives.
  TDuelAnteForm** AnteGlobal = nullptr;
};

// A duel's stake window: five amounts, OK and Cancel.
class TDuelAnteForm : public TFq_Form {
 public:
  TDuelAnteForm(TDuelHallForm& Hall, const char* ClassTag);
  ~TDuelAnteForm() override;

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

 private:
  friend class TDuelHallForm;
  TDuelHallForm* hall_;  // null once the hall window is gone
  TDuelAnteForm** global_;
};

// A duel's hall window: a seat button and four labels per table, Return and
// Close, and the names shown during a match. It lives for the whole
// program; the game object keeps the hall's state.
class TDuelHallForm : public TFq_Form {
 public:
  static constexpr int32_t kTables = 16;
  static constexpr int32_t kMoneyPauseMs = 1300;

  explicit TDuelHallForm(const TDuelHallLayout& Layout);
  ~TDuelHallForm() override;

  const TDuelHallLayout Layout;
  TDuelAnteForm* Ante = nullptr;
  TFq_FixedButton* ReturnButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  std::array<TFq_FixedButton*, kTables + 1> SeatButtons{};
  std::array<THallLabel*, kTables + 1> StakeLabels{};
  std::array<THallLabel*, kTables + 1> NoPlayerLabels{};
  std::array<THallLabel*, kTables + 1> Seat1Labels{};
  std::array<THallLabel*, kTables + 1> Seat2Labels{};
  THallLabel* OwnNameLabel = nullptr;
  THallLabel* OpponentLabel = nullptr;
  THallLabel* NextLabel = nullptr;  // null without "Next" and "Ready"
  THallLabel* ReadyLabel = nullptr;
  std::unique_ptr<THuman> OwnFigure;
  THuman* Opponent = nullptr;  // one of the game's table figures
  uint8_t SelectedTable = 0;
  uint8_t ClickedTable = 0;
  uint8_t StakeWindowFlag = 0;
  uint8_t MoneyPause = 0;
  double MoneyPauseStart = 0;

  // The running duel of this hall; null otherwise.
  TDuelHallGame* Game() const;
  void SeatClick(int32_t Table);
  void ReturnClick();
  void LeaveTable();
  void StayAtTable() {}
  void Quit();
  virtual void PrepareMatchFigures();
  void ShowSeatButtons(bool Shown);
  void ShowMatchLabels(bool Shown);
  void Paint() override;

 protected:
  void Send(uint8_t Sub) const;

 private:
  bool ownsAnte_ = false;
};
