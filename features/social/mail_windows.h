#pragma once
// The mail windows: the message log that lists the mail box ("Form_MailBox_1"),
// the two reading windows (friend mail and guild mail) and the compose
// window. The letters themselves live in the mail box (mail_box.h).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gui/forms/fixed_form.h"
#include "gui/forms/form.h"

class TFq_FixedButton;
class TFq_Memo;
class TFq_panel;
namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class StepRegistry;
class WindowRegistry;
}  // namespace registration

// The letter as the log hands it to a reading window.
struct TMailView {
  int32_t SenderId = 0;
  std::string SenderName;  // as the log stored it; may be empty
  std::string Text;
  double Time = 0;
};

// The message log: ten letters a page, newest first, read ones grey.
class TMailSaveBoxForm : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 604;
  static constexpr int32_t kHeight = 365;
  static constexpr int32_t kRows = 10;
  static constexpr uint32_t kUnreadColour = 0xFFFFFF;
  static constexpr uint32_t kReadColour = 0xA0A0A0;

  TMailSaveBoxForm();

  int32_t HoverRow = 0;
  int32_t PressedRow = 0;
  int32_t MailFormsLeft = 0;
  int32_t MailFormsTop = 0;

  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* SendMailButton = nullptr;
  TFq_FixedButton* DeleteButton = nullptr;
  TFq_FixedButton* PrevPageButton = nullptr;
  TFq_FixedButton* NextPageButton = nullptr;

  void Show() override;
  void Hide() override;
  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;

  int32_t PageCount() const;
  // Letters on the current page.
  int32_t RowsOnPage() const;
  void PrevPageClick();
  void NextPageClick();
  void DeleteClick();
  // Shows the letter at Position in the reading window of its kind and
  // marks it read.
  void OpenMessage(int32_t Position);
  void SetMailFormsLeft(int32_t Value);
  void SetMailFormsTop(int32_t Value);
  // Merges the older log folder of kind 1 (friend), 2 (guild) or 3 (house).
  static void OpenLog(uint8_t Kind);
  // The text a row shows as subject: up to the first line break, cut with
  // "..." past 20 bytes.
  static std::string Subject(std::string_view Text);
};

// A reading window: mail kind 0 reads friend (and system) letters, 1 guild
// letters.
class TFq_ReadMailForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 250;
  static constexpr int32_t kHeight = 376;

  TFq_ReadMailForm();

  uint8_t MailKind = 0;
  int32_t SenderId = 0;
  std::string SenderText;
  int32_t Position = 0;
  std::string DateText;
  bool Invitation = false;
  TMailView Shown;

  TFq_Memo* Memo = nullptr;
  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* ReplyButton = nullptr;
  TFq_FixedButton* DeleteButton = nullptr;
  TFq_FixedButton* PrevButton = nullptr;
  TFq_FixedButton* NextButton = nullptr;
  TFq_panel* PrevGray = nullptr;
  TFq_panel* NextGray = nullptr;
  TFq_FixedButton* CloseButton = nullptr;

  void Show() override;
  void Hide() override;
  void Paint() override;
  void SetColor(uint32_t Color) override;

  // A received letter goes to the mail box unread; it is not shown.
  void StoreMail(int32_t Sender, std::string_view Text, double Time);
  void ShowMail(const TMailView& Mail);
  void ClearMail();
  void OpenLog();
  void NextClick();
  void PrevClick();
  void DeleteClick();
  void ReplyClick();
  // The old log folder of this window's kind of a character the server
  // deleted (slot 1 the account's own id, slot 2 the id 4,500,000 above).
  void DeleteMailLog(uint32_t Account, uint8_t Slot);
  // The name drawn for the sender: the world list, the friend or guild
  // member entry, the name the log stored, else "Unknown".
  std::string ResolveSenderName() const;

 private:
  void UpdateNavigation();
};

// The browsing that every reading window of the mail box shares: Step 1 or
// -1 from the letter at Position opens its neighbour, when there is one, in
// the window that suits its kind (the window hides first), and once nothing
// is unread the chat bar stops blinking.
void BrowseMail(TFq_FixedForm& Window, int32_t Position, int32_t Step);
// Deletes the letter at Position with its notice, hides the window and opens
// the letter now at that place, or the new last one; none when the box is
// empty.
void DeleteShownMail(TFq_FixedForm& Window, int32_t Position);

// The compose window. Recipient kinds: 0 a friend, 1 a guild member, 2 the
// ticked friends, 3 the ticked guild members, 4 a notice's author, 5 a
// player by name (the caption).
class TFq_SendMailForm : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 249;
  static constexpr int32_t kHeight = 376;

  TFq_SendMailForm();

  uint8_t RecipientKind = 0;
  uint32_t RecipientId = 0;
  std::string Caption;
  // The picture drawn beside the recipient's name (a notice's answer), -1 none.
  int32_t RecipientIcon = -1;
  // Set by a game master's mute notice (16/3) for the own character.
  bool MuteFlag = false;

  TFq_Memo* Memo = nullptr;
  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* SendButton = nullptr;
  TFq_FixedButton* PastMailButton = nullptr;
  TFq_FixedButton* ClearButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;

  void Show() override;
  void Hide() override;
  void Paint() override;
  void SendClick();
  void CloseClick();
  void TellChatBars(int32_t Target);
};

extern TMailSaveBoxForm* MailSaveBoxForm;
extern TFq_ReadMailForm* FriendMailForm;
extern TFq_ReadMailForm* GuildMailForm;
extern TFq_SendMailForm* SendMailForm;

// What the last send put on its way: the recipient block and the text the
// request builders of 14/1, 39/4, 82/6 and 39/56 write.
struct TMailOutbox {
  std::vector<uint32_t> Recipients;
  std::string Name;  // 82/6: the notice author; 39/56: the recipient
  std::string Text;
};
TMailOutbox& MailOutbox();

// For the friends page: the friend's latest letter in the friend reading
// window; false when none is shown. And the compose window for a recipient.
bool ReadFriendMail(uint32_t FriendId);
void ComposeMail(uint8_t Kind, uint32_t RecipientId, std::string Caption,
                 int32_t RecipientIcon = -1);

// Both reading windows drop the old log folders of a deleted character.
void DeleteOldMailLogsOf(uint32_t Account, uint8_t Slot);
// "user\Server<n>\MsgFriendLog<k>" (kind 1) or "...\MsgArmyLog<k>" (kind 2)
// of a character; empty for any other kind.
std::string OldMailLogFolder(uint8_t Kind, uint32_t CharId);
// The step of the guild data reply 39/2.
void GuildDataMailStep();

void RegisterMailWindowMessages(net::Dispatcher& Handlers, net::Composer& Builders);
void RegisterWindowClasses_mail(registration::WindowRegistry& Factories);
// Back to the server list: both reading windows forget their letter and the
// compose window closes empty.
void RegisterMailWindowReturn(registration::StepRegistry& Return);
