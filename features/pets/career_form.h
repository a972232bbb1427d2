#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "actors/human.h"
#include "gui/forms/form.h"

class TFq_FixedButton;
namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class WindowRegistry;
}  // namespace registration

// A job preview figure: a display copy of a character that wears its job's
// items and knows its job's texts.
class TShowModel : public THuman {
 public:
  explicit TShowModel(int32_t TargetId = -2);
  uint8_t Job = 0;

  // The copy wears nothing in slot 6 and no extra looks of its own.
  void Assign(const THuman& source) override;
  // An item of equipment position 1..6 goes into its slot and its look is
  // applied; other items are ignored.
  void EquipItem(uint16_t Item);
  // The job, its figure name and its items (jobs 7..10 wear only the suit).
  void SetJob(uint8_t AJob);
  std::string Description() const;
  std::string BonusText() const;
  void PoseHover();
  void PoseSelected();
  void DrawName() const;
};

// The job-change window: four job cells of a page with their preview
// figures, a selection and its confirmation (79/1 for a first higher job,
// 79/2 for a change between higher jobs with the transfer mirror).
class TCareerForm : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 420;
  static constexpr int32_t kHeight = 544;
  static constexpr int32_t kCells = 4;
  static constexpr int32_t kCellWidth = 124;
  static constexpr int32_t kCellHeight = 116;
  static constexpr std::array<TPoint, kCells + 1> kCellAt = {
      {{0, 0}, {20, 51}, {20, 204}, {280, 51}, {280, 204}}};

  TCareerForm();
  ~TCareerForm() override;

  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* CancelButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  std::unique_ptr<THuman> PlayerCopy;
  std::array<std::unique_ptr<TShowModel>, kCells + 1> Cells;  // 1..4
  std::unique_ptr<TShowModel> Spare;

  uint8_t Page = 3;
  bool ChangeMode = false;
  int32_t SelectedCell = 0;
  int32_t HoveredCell = 0;
  uint8_t SelectedJob = 0;
  uint8_t MirrorSlot = 0;
  uint8_t SuitSlot = 0;

  void ResetSelection();
  void SetupFigures(uint8_t APage);
  void SetChangeMode(bool Flag) { ChangeMode = Flag; }
  // The server's 79/1 and the transfer mirror: page 3 in the given mode.
  void Open(bool Mode);

  void Paint() override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;

  // The mouse calls take screen points; CellAt a window point: the cell
  // (1..4) whose rectangle holds it, 0 for none.
  static int32_t CellAt(int32_t X, int32_t Y);
  void ConfirmClick();
  void ConfirmChange();
  void RecvJobReply(std::string_view Payload);  // 79/2
  void RecvChanged(std::string_view Payload);   // 79/3
  // The confirmation's text of the selected job.
  std::string Question() const;
};

extern TCareerForm* CareerForm;

void RegisterWindowClasses_career(registration::WindowRegistry& Factories);
// Requests 79/1 and 79/2 and replies 79/2 and 79/3.
void RegisterCareerMessages(net::Dispatcher& handlers, net::Composer& builders);
