#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/forms/fixed_form.h"

class TFq_Editor;
class TFq_FixedButton;
namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class WindowRegistry;
}  // namespace registration

// The house's blackboard: five rows of author, time and text. A player writes
// into a free row or his own (72/2) and deletes his own, the owner anyone's
// (72/3); the board changes only when the server sends it again (72/1).
class Zi_BlackBoardForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kRows = 5;
  static constexpr size_t kNameBytes = 14;
  static constexpr size_t kTextBytes = 20;
  static constexpr double kRedAfterDays = 5;

  struct TEntry {
    std::string Author;  // empty: a free row
    double Time = 0;
    std::string Text;
  };

  Zi_BlackBoardForm();
  ~Zi_BlackBoardForm() override;

  std::array<TEntry, kRows + 1> Entries{};  // 1..5
  int32_t EditingRow = 0;
  int32_t SelectedRow = 0;
  std::string RequestText;  // after the owner id of 72/2 and 72/3
  TFq_Editor* Editor = nullptr;
  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* CancelButton = nullptr;
  TFq_FixedButton* DeleteButton = nullptr;

  void Show() override;
  void Hide() override;
  void CancelClick();
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  void SelectEntry(int32_t Row);
  void OkClick();
  void DeleteClick();
  // Every message of major 72. A length beyond the body or a row above 5
  // stops the read (RangeError); the rows read before stay.
  void RevBlackBoard(std::string_view Payload);
  void Paint() override;
  void PaintHover();
  // The screen row under a point, 0 for none.
  int32_t RowAt(int32_t X, int32_t Y) const;

 private:
  bool IsOwn(int32_t Row) const;
  static bool IsHouseOwner();
  void ResetEditing();
};

extern Zi_BlackBoardForm* BlackBoardForm;

// Replies 72/x; requests 72/2 and 72/3 (owner id and the request text).
void RegisterBlackBoardMessages(net::Dispatcher& Handlers, net::Composer& Builders);
void RegisterWindowClasses_blackBoard(registration::WindowRegistry& Factories);
