#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/forms/fixed_form.h"
#include "gui/forms/form.h"

class TFq_Editor;
class TFq_FixedButton;
class TLetterMemo;
class TNameListPanel;
namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class StepRegistry;
class WindowRegistry;
}  // namespace registration

// A letter as the read window takes it (183 bytes in the older log files).
struct TMailboxMessage {
  int32_t SenderId = 0;  // a companion's letter: 10,000,000 + its NPC id
  std::string SenderName;
  std::string Text;
  double Time = 0;
};

// The companion's eyes beside a letter: they close when the interval has
// passed (the next one 6000..7999 ms) and open again 50 ms later.
struct TMailFigureBlink {
  int32_t Interval = 6000;
  uint32_t Since = 0;
  bool Closed = false;
  // A window that shows starts a fresh interval with the eyes open.
  void Restart(uint32_t Now);
  void Step(uint32_t Now);
};

// The house mailbox's read window: one letter of the mail box at a time.
class TReadFurMailBoxForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kCompanionBase = 10'000'000;

  TReadFurMailBoxForm();
  ~TReadFurMailBoxForm() override;

  int32_t Position = 0;  // in the mail box, 1-based; 0 none
  int32_t SenderId = 0;
  std::string SenderName;
  std::string ShownName;
  std::string DateText;
  uint8_t Invitation = 0;
  uint8_t AtMailbox = 0;
  int32_t LastCompanion = 0;
  int32_t UnreadCount = 0;
  TLetterMemo* Memo = nullptr;
  TFq_FixedButton* NextButton = nullptr;
  TFq_FixedButton* PrevButton = nullptr;
  TMailFigureBlink Blink;

  void Show() override;
  void Hide() override;
  void Paint() override;
  void ShowMessage(const TMailboxMessage& Message);
  // Stores a letter in the mail box as a house letter (kind 0).
  void AddMessage(int32_t Sender, std::string_view Name, double Time, std::string_view Text);
  void Reply();
  void NextMessage();
  void PreviousMessage();
  void DeleteMessage();
  void Reset();
  // The older mailbox log folder joins the mail box (world entry).
  static void ImportMailboxLog();
  // A character deleted from slot 1 (the account's id) or 2 (4,500,000
  // above it): the window empties and that character's older mailbox log
  // folder loses its .dat files; any other slot does nothing.
  static void ListLogFiles(uint32_t Account, uint8_t Slot);

 private:
  void UpdateNavigation();
};

// The house mailbox's compose window: a recipient and a short letter, sent
// as 14/6 (or 14/7 once a letter was answered).
class TFurMailBoxForm : public TFq_Form {
 public:
  static constexpr int32_t kRecipientBytes = 10;
  static constexpr int32_t kNameListRowsEnd = 234;  // the name list's last row

  TFurMailBoxForm();
  ~TFurMailBoxForm() override;

  TFq_Editor* Recipient = nullptr;
  TLetterMemo* Memo = nullptr;
  TFq_FixedButton* SendButton = nullptr;
  TFq_FixedButton* LogButton = nullptr;
  TFq_FixedButton* NameListButton = nullptr;
  TNameListPanel* NamePanel = nullptr;
  uint8_t AtMailbox = 0;
  uint8_t AutoReply = 0;
  std::string LastSent;
  TMailFigureBlink Blink;

  void Show() override;
  void Hide() override;
  void Paint() override;
  // The click on a placed mailbox (0) or the server's consent (1).
  void OpenMailbox(uint8_t Flag);
  void Send();
  // Reply 14/16 by its sub-code (the payload from the minor on).
  void MailResult(std::string_view Payload);
  void ReceiveMail(std::string_view Payload);
  void MailboxOpened();
  void Reset();
  // A name from another window (map, guild page, rankings), then shown.
  void SetRecipient(const std::string& Name);
  // The name list beside the window, shown or hidden and refilled; a
  // picked name becomes the recipient.
  void ToggleNameList();
};

extern TFurMailBoxForm* ComposeMailbox;
extern TReadFurMailBoxForm* ReadMailbox;
// 0 sends a letter as 14/6, 1 as 14/7; a reply switches to 1 for good.
extern uint8_t MailboxSendMode;

// Requests 14/6 and 14/7, reply 14/16.
void RegisterHouseMailMessages(net::Dispatcher& Handlers, net::Composer& Builders);
void RegisterWindowClasses_houseMail(registration::WindowRegistry& Factories);
// World entry: both windows reset, the older log imported; the return to
// the server list resets both windows.
void RegisterHouseMailEntry(registration::StepRegistry& Entry);
void RegisterHouseMailReturn(registration::StepRegistry& Return);
