#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/forms/form.h"

class TFq_Editor;
class TFq_FixedButton;
class TXe_RoleImgList;
struct TRoleLook;

namespace net {
class Composer;
class Dispatcher;
}  // namespace net

// The message board: a shared board of short messages, each line with its
// writer's figure, the time, the message and the writer's name. A player
// keeps at most three messages there, deletes his own, finds lines by
// writer and whispers to a writer who is online. Pages of five lines.
class TXe_LeaveWordForm : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 389;
  static constexpr int32_t kHeight = 471;
  static constexpr int32_t kPageLines = 5;
  static constexpr int32_t kMaxLines = 500;
  static constexpr size_t kMessageBytes = 60;
  static constexpr int32_t kOwnMessages = 3;

  TXe_LeaveWordForm();
  ~TXe_LeaveWordForm() override;

  TXe_RoleImgList* List = nullptr;
  TFq_Editor* MessageEdit = nullptr;
  TFq_Editor* FindEdit = nullptr;
  TFq_FixedButton* PostButton = nullptr;
  TFq_FixedButton* DeleteButton = nullptr;
  TFq_FixedButton* FindButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* PreviousButton = nullptr;
  TFq_FixedButton* NextButton = nullptr;
  uint8_t Busy = 0;  // 0 idle, 1 a delete pending, 2 a post pending
  uint8_t PageCount = 0;
  uint8_t Page = 0;  // 1-based

  void PostMessage();
  void DeleteOwnMessage();
  void DoForwardFind();
  void PreviousPage();
  void NextPage();
  void UpdatePages();
  void CloseWindow();
  void SelectOwnLine(int32_t Index);
  void WhisperToWriter(int32_t Index);
  void ShowLast();
  // A look number of the local player changed: his lines follow.
  void UpdateOwnLook1(uint32_t Id, int32_t LookNumber);
  void UpdateOwnLook2(uint32_t Id, int32_t LookNumber);

  // Replies, payloads from the minor on.
  void RevAllLeaveWord(std::string_view Payload);    // 36/4
  void RevLeaveWord(std::string_view Payload);       // 36/5
  void RevClearLeaveWord(std::string_view Payload);  // 36/6

  void Show() override;
  void SetColor(uint32_t AColor) override;
  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;

 private:
  bool IsOwnLine(int32_t Index) const;
  void SetTop(int64_t Top);
  void AddBoardLine(const std::string& Text, const std::string& Time, const std::string& Name,
                    const TRoleLook& Look);
};

extern TXe_LeaveWordForm* Xe_LeaveWordForm;

// A date-time (days since 1899-12-30) as the board shows it:
// "2026/12/29 PM03:05".
std::string BoardTimeText(double When);
// The nine look digits From.. as decimal texts read as one number; raises
// net::RangeError when that does not fit 32 bits.
int32_t LookNumberOfDigits(const uint8_t* Digits, size_t Count);

// Requests 36/1 (post the editor's text), 36/2 (delete the selected line)
// and replies 36/3-36/7.
void RegisterLeaveWordMessages(net::Dispatcher& Handlers, net::Composer& Builders);
