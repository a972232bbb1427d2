#pragma once
// The notice boards' compose and read dialogs, public and guild: a title
// editor and a text memo; composing checks and builds the post, reading
// shows one notice with its delete and answer-by-mail buttons.

#include <cstdint>
#include <string>

#include "gui/forms/fixed_form.h"

class TFq_Editor;
class TFq_FixedButton;
class TFq_Memo;
class TFq_panel;

class TNoticeForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 418;
  static constexpr int32_t kHeight = 252;

  TNoticeForm();

  TFq_Editor* TitleEditor = nullptr;
  TFq_Memo* TextMemo = nullptr;

  void Show() override;
  void Hide() override;

 protected:
  // The dialog's own picture and size, centred on the display.
  void Place(const char* Picture, int32_t Width, int32_t Height);
};

class TSendNoticeForm : public TNoticeForm {
 public:
  static constexpr int32_t kComposeWidth = 416;
  static constexpr int32_t kComposeHeight = 281;

  TSendNoticeForm();
  ~TSendNoticeForm() override;

  // The post's body after the codes, less the board kind: the lengths and
  // texts as cut (each length the byte count of its text).
  std::string NoticeText;
  uint8_t BoardKind = 1;

  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* SendButton = nullptr;

  void Show() override;
  virtual void SendNotice();

 protected:
  // Checks and builds the post; false when a check refused it.
  bool PrepareNotice();
  // The request that carries the post: 82/1 here, 82/7 from the guild's.
  virtual uint8_t PostMinor() const { return 1; }
};

class TReadNoticeForm : public TNoticeForm {
 public:
  static constexpr int32_t kReadWidth = 416;
  static constexpr int32_t kReadHeight = 296;

  TReadNoticeForm();
  ~TReadNoticeForm() override;

  int32_t TextAuthorId = 0;
  int32_t RowAuthorId = 0;
  std::string AuthorName;
  std::string MailName;  // the copy the mail window shows and 82/6 sends
  uint8_t BoardKind = 1;
  int32_t MailIcon = -1;  // item 39109's picture, -1 none

  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* DeleteButton = nullptr;
  TFq_panel* DeleteGrey = nullptr;
  TFq_FixedButton* ReplyButton = nullptr;
  TFq_panel* ReplyGrey = nullptr;

  void Show() override;
  virtual void DeleteNotice();
  virtual void ReplyByMail();
  // Empties the memo and shows the notice text's title and text.
  void Fill(const std::string& Title, int32_t AuthorId, const std::string& Text);

 protected:
  void SetButtons();
};

class TOrgSendNoticeForm : public TSendNoticeForm {
 public:
  TOrgSendNoticeForm();
  ~TOrgSendNoticeForm() override;

 protected:
  uint8_t PostMinor() const override { return 7; }
};

class TOrgReadNoticeForm : public TReadNoticeForm {
 public:
  TOrgReadNoticeForm();
  ~TOrgReadNoticeForm() override;

  void Show() override;
  void DeleteNotice() override;
  void ReplyByMail() override;
};

extern TNoticeForm* NoticeForm;
extern TSendNoticeForm* SendNoticeForm;
extern TReadNoticeForm* ReadNoticeForm;
extern TOrgSendNoticeForm* OrgSendNoticeForm;
extern TOrgReadNoticeForm* OrgReadNoticeForm;
