#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/forms/form.h"
#include "gui/lists/select_text.h"

class TFq_Memo;
class TFq_SelectTextPlus;
class TFq_ScrollButton;
class TFq_FixedButton;

// A list whose mouse wheel can be switched off, so that lists drawn in step
// with it (icons, a second column) never fall behind.
class Tux_SelectText : public TFq_SelectText {
 public:
  using TFq_SelectText::TFq_SelectText;
  bool WheelLocked = false;
  void WheelDown(TShiftState Shift, TPoint MousePos, bool& Handled) override;
  void WheelUp(TShiftState Shift, TPoint MousePos, bool& Handled) override;
};

// One line of the quest log: the quest's completion id and whether it is
// in progress (3) or finished (4).
struct TTaskLine {
  uint16_t CompletionId = 0;
  uint8_t State = 0;
};

// The quest log: the finished quests (grey, pass icon) and those in
// progress (no-pass icon), ten to a page, and the current step's text of the
// quest clicked. Rebuilt whenever the server changes the quest state, shown
// or not. One instance, Ux_TaskView, made by the loading routine.
class Tux_TaskView : public TFq_Form {
 public:
  static constexpr uint16_t kFlagsScanned = 2'000;
  static constexpr int32_t kRows = 10;

  Tux_TaskView();
  ~Tux_TaskView() override;

  void Show() override;
  void Paint() override;
  // Hides a shown log; otherwise rebuilds it and shows it.
  void Toggle();
  // Rebuilds the lists when a quest-change marker is set, then clears both.
  void RefreshQuests();
  void ShowQuestText(int32_t Line);

  Tux_SelectText* Names = nullptr;
  std::vector<TTaskLine> States;  // one per name line
  TFq_Memo* Title = nullptr;
  TFq_SelectTextPlus* TextPanel = nullptr;
  TFq_ScrollButton* NameBar = nullptr;
  TFq_ScrollButton* TextBar = nullptr;
  TFq_Memo* PageCounter = nullptr;
  TFq_FixedButton* PrevButton = nullptr;
  TFq_FixedButton* NextButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* SmallCloseButton = nullptr;
  std::array<std::string, kRows> Icons{};  // the pass or no-pass icon of each row on screen

 private:
  void AddActiveQuest(uint32_t HeaderIndex);
  void AddLine(uint32_t Record, uint32_t Colour, uint8_t State);
  // Flag number -> first mark record carrying it (0 none), built once per
  // mark table rather than searched for every set flag of every rebuild.
  const std::vector<uint16_t>& FlagRecords();
  std::vector<uint16_t> flagRecords_;
  const void* flagRecordsOf_ = nullptr;
  uint32_t flagRecordsCount_ = 0;
};

extern Tux_TaskView* Ux_TaskView;

namespace registration {
class WindowRegistry;
}
void RegisterWindowClasses_taskView(registration::WindowRegistry& Factories);
