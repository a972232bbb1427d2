/*
 * Composes and reads board notices in a public and a guild variant, the guild classes overriding
 * little more than message codes and delete rights. Composing checks the two fields, keeps the
 * finished body in NoticeText and calls Send with the codes alone; the builders in
 * notice_messages.cpp read NoticeText and BoardKind from the dialog. For reading, a reply must
 * call Fill before Show, because Show picks the delete and answer buttons from the author id that
 * Fill stores. The dialogs are reached through the global pointers, which can be null and are
 * tested before use.
 */
#include "features/guild/notice_dialogs.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "data/item_table.h"
#include "data/map_rules.h"
#include "features/guild/guild_members.h"
#include "features/guild/notice_board.h"
#include "features/social/mail_windows.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/panel.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "gui/lists/memo.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_links.h"
#include "net/body_writer.h"
#include "net/connect.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "player/local_player.h"
#include "player/player.h"

TNoticeForm* NoticeForm = nullptr;
TSendNoticeForm* SendNoticeForm = nullptr;
TReadNoticeForm* ReadNoticeForm = nullptr;
TOrgSendNoticeForm* OrgSendNoticeForm = nullptr;
TOrgReadNoticeForm* OrgReadNoticeForm = nullptr;

namespace {

namespace nb = notice_board;

constexpr uint16_t kNoticeMailIconItem = 39109;
constexpr int32_t kNoticeSwearMs = 2000;

TFq_FixedButton* NoticeDialogButton(TFq_GrBasic* parent, const char* picture, int32_t x, int32_t y,
                                    int32_t w, int32_t h, std::function<void()> action) {
  TFq_FixedButton* b = NewPictureButton(parent, picture, x, y, w, h);
  b->OnLeftUp = std::move(action);
  return b;
}

TFq_panel* NoticeGreyPanel(TFq_GrBasic* parent, const char* picture, int32_t x, int32_t y) {
  auto* p = new TFq_panel(parent);
  p->SetPicture(picture, x, y, 67, 25, true, 0, 0, 67, 25);
  p->HoverLook = false;
  return p;
}

// Blanks and control characters off both ends, as the check sees the text.
bool NoticeBlankText(const std::string& text) {
  // The cast keeps bytes above 127, as in multi-byte text, from comparing as negative and counting
  // as blank. An empty string is blank too, since all_of is true on an empty range.
  return std::all_of(text.begin(), text.end(), [](char c) { return uint8_t(c) <= ' '; });
}

// The limit counts bytes, not characters, to match the byte lengths written into the post.
std::string NoticeCutTo(std::string text, size_t bytes) {
  if (text.size() > bytes) text.resize(bytes);
  return text;
}

// 0 stands for no local player, so callers test for 0 before comparing it with an author or member
// id.
uint32_t NoticeOwnId() {
  return LocalPlayer ? LocalPlayer->Id : 0;
}

}  // namespace

// --- The dialog base -------------------------------------------------------------------

TNoticeForm::TNoticeForm() {
  ClassTag = "TNoticeForm";
  Place("Form_BlackBoard_2", kWidth, kHeight);
  PixelHitTest = false;
  TitleEditor = new TFq_Editor(this);
  TitleEditor->SetPicture("", 76, 60, 250, 20, false, 0, 0, 0, 0);
  TitleEditor->SetColor(0xFFFFFF);
  TitleEditor->SetMaxLength(int32_t(nb::kTitleBytes));
  TitleEditor->Focusable = true;
  // The dialogs and their fields take the mouse by their rectangles.
  TitleEditor->PixelHitTest = false;
  TextMemo = new TFq_Memo(this);
  TextMemo->SetBounds(25, 105, 380, 100);
  TextMemo->SetColor(0xFFFFFF);
  TextMemo->MaxLength = int32_t(nb::kTextBytes);
  TextMemo->Focusable = true;
  Visible = false;
}

// The casts make the subtraction signed: a display 1024 wide and a dialog 416 wide give a left of
// 304, and a display narrower than the dialog gives a negative left instead of a wrapped one.
// Derived constructors call this again to replace the base picture and size.
void TNoticeForm::Place(const char* Picture, int32_t Width, int32_t Height) {
  SetPicture(Picture, (int32_t(ScreenWidth) - Width) / 2, (int32_t(ScreenHeight) - Height) / 2,
             Width, Height, false, 0, 0, 0, 0);
}

void TNoticeForm::Show() {
  if (Visible) return;
  TFq_FixedForm::Show();
  SetActive(true);
  // Focus goes to the memo, not the title, in both composing and reading.
  if (InputDevice) InputDevice->SetFocusObject(TextMemo);
}

void TNoticeForm::Hide() {
  TFq_FixedForm::Hide();
  if (NoticeBoardForm) NoticeBoardForm->Grabbed = false;
}

// --- Composing -------------------------------------------------------------------------

TSendNoticeForm::TSendNoticeForm() {
  ClassTag = "TSendNoticeForm";
  Place("notice1", kComposeWidth, kComposeHeight);
  // One byte below the limit that PrepareNotice cuts to, so text typed within this length is never
  // shortened there.
  TextMemo->MaxLength = int32_t(nb::kTextBytes) - 1;
  SmallCloseButton = NoticeDialogButton(this, "Btn_Close_S_1", 394, 23, 17, 17, [this] { Hide(); });
  CloseButton = NoticeDialogButton(this, "Btn_Close_1", 166, 242, 88, 25, [this] { Hide(); });
  // SendNotice is virtual and is looked up at the click, so a derived dialog's override is reached
  // although the button is wired here.
  SendButton = NoticeDialogButton(this, "Btn_OK_2", 177, 217, 67, 25, [this] { SendNotice(); });
}

// The global is cleared only if it still points at this object, so destroying an older dialog
// cannot drop the pointer to a newer one.
TSendNoticeForm::~TSendNoticeForm() {
  if (SendNoticeForm == this) SendNoticeForm = nullptr;
}

void TSendNoticeForm::Show() {
  // Leaving early while the dialog is open keeps a half-written notice: a second 82/8 reply would
  // otherwise clear both fields.
  if (Visible) return;
  TitleEditor->ReadOnly = false;
  TextMemo->ReadOnly = false;
  TextMemo->Left = 26;
  TextMemo->Top = 118;
  TitleEditor->Clear();
  TextMemo->Clear(false);
  TNoticeForm::Show();
}

// Stops at the first failing check, so one message shows at a time, and a refused notice leaves
// both the fields and the earlier NoticeText unchanged.
bool TSendNoticeForm::PrepareNotice() {
  const std::string title = NoticeCutTo(TitleEditor->Text, nb::kTitleBytes);
  const std::string text = NoticeCutTo(TextMemo->Text, nb::kTextBytes);
  const TChatLinks& chat = ChatLinks();
  if (!links::Ask(chat.IsTextClean, true, title) || !links::Ask(chat.IsTextClean, true, text)) {
    ShowTimedMessage("Don't swear!", kNoticeSwearMs);
    return false;
  }
  if (NoticeBlankText(title)) {
    ShowTimedMessage("Can't be blank", nb::kMessageMs);
    return false;
  }
  if (NoticeBlankText(text)) {
    ShowTimedMessage("Enter the text!", nb::kMessageMs);
    return false;
  }
  // Each length counts the bytes that follow it, the texts as typed.
  net::Body body(82, PostMinor());
  body.u32(uint32_t(title.size())).bytes(title).u32(uint32_t(text.size())).bytes(text);
  // The first two bytes are the codes, which NoticeBuildPost writes again through its own Body.
  // Title "Hi" and text "Hello" leave 4 + 2 + 4 + 5 = 15 bytes here, and the board kind added
  // there makes 16.
  NoticeText = body.str().substr(2);
  return true;
}

// A refusal returns with the dialog still open and the text in place for correction. The fields
// can be cleared after Send because the builder reads NoticeText, not the editors.
void TSendNoticeForm::SendNotice() {
  if (!PrepareNotice()) return;
  if (FConnect) FConnect->Send(82, PostMinor(), 0);
  TitleEditor->Clear();
  TextMemo->Clear(false);
  Hide();
}

// Sending is inherited whole: PostMinor turns the request into 82/7, and BoardKind becomes the
// last byte of its body.
TOrgSendNoticeForm::TOrgSendNoticeForm() {
  ClassTag = "TOrgSendNoticeForm";
  BoardKind = nb::kGuildBoard;
  CloseButton->Top = 243;
  SendButton->Top = 218;
}

TOrgSendNoticeForm::~TOrgSendNoticeForm() {
  if (OrgSendNoticeForm == this) OrgSendNoticeForm = nullptr;
}

// --- Reading ---------------------------------------------------------------------------

TReadNoticeForm::TReadNoticeForm() {
  ClassTag = "TReadNoticeForm";
  Place("notice2", kReadWidth, kReadHeight);
  SmallCloseButton = NoticeDialogButton(this, "Btn_Close_S_1", 394, 23, 17, 17, [this] { Hide(); });
  CloseButton = NoticeDialogButton(this, "Btn_Close_1", 166, 267, 88, 25, [this] { Hide(); });
  // The grey panels first, so a button shown over its panel draws on top.
  DeleteGrey = NoticeGreyPanel(this, "Btn_Del_B", 90, 228);
  ReplyGrey = NoticeGreyPanel(this, "btn_Send_B", 180, 228);
  DeleteButton =
      NoticeDialogButton(this, "Btn_deleteMail_1", 90, 228, 67, 25, [this] { DeleteNotice(); });
  ReplyButton =
      NoticeDialogButton(this, "Btn_sendMail_2", 180, 228, 67, 25, [this] { ReplyByMail(); });
  DeleteGrey->Visible = false;
  ReplyButton->Visible = false;
  // Looked up once, at construction, so the icon stays -1 for this dialog's life if the item table
  // does not exist yet.
  MailIcon = ItemTable ? ItemTable->GetPictureIndex(kNoticeMailIconItem) : -1;
}

TReadNoticeForm::~TReadNoticeForm() {
  if (ReadNoticeForm == this) ReadNoticeForm = nullptr;
}

void TReadNoticeForm::Show() {
  // An open dialog is left as it is, buttons included. To show another notice with the right
  // buttons it must be hidden first, as TOrgNoticeForm::OpenNotice does.
  if (Visible) return;
  TitleEditor->ReadOnly = true;
  TextMemo->ReadOnly = true;
  TextMemo->Top = 85;
  SetButtons();
  TNoticeForm::Show();
}

// Each button and its grey panel share one place, and for ordinary players exactly one of the two
// shows. The author gets delete and a grey answer; anyone else gets the reverse. With no local
// player the id is 0 and nobody counts as author.
void TReadNoticeForm::SetButtons() {
  const bool author = NoticeOwnId() != 0 && NoticeOwnId() == uint32_t(TextAuthorId);
  DeleteButton->Visible = author;
  DeleteGrey->Visible = !author;
  ReplyButton->Visible = !author;
  ReplyGrey->Visible = author;
  // Comes after the author rule because it overrides it: a game master may delete any notice but
  // gets the grey answer panel. DeleteGrey may stay visible, as the button draws over it.
  if (LocalPlayer && IsGameMasterKind(AccountKind(int32_t(NoticeOwnId())))) {
    DeleteButton->Visible = true;
    ReplyButton->Visible = false;
    ReplyGrey->Visible = true;
  }
}

void TReadNoticeForm::Fill(const std::string& Title, int32_t AuthorId, const std::string& Text) {
  // AddLine appends, so without this clear the previous notice's text would stay above the new
  // one.
  TextMemo->Clear(false);
  TextAuthorId = AuthorId;
  TitleEditor->SetText(Title);
  TextMemo->AddLine(Text);
}

void TReadNoticeForm::DeleteNotice() {
  // Only the codes are passed here. The builder takes the notice from the board's selection and
  // the kind from this dialog's BoardKind.
  if (FConnect) FConnect->Send(82, 4, 0);
  Hide();
}

void TReadNoticeForm::ReplyByMail() {
  MailName = AuthorName;
  // Addressed by the id of the row that was opened, not by TextAuthorId, which came with the text
  // and decides the buttons.
  ComposeMail(4, uint32_t(RowAuthorId), MailName, MailIcon);
}

TOrgReadNoticeForm::TOrgReadNoticeForm() {
  ClassTag = "TOrgReadNoticeForm";
  BoardKind = nb::kGuildBoard;
}

TOrgReadNoticeForm::~TOrgReadNoticeForm() {
  if (OrgReadNoticeForm == this) OrgReadNoticeForm = nullptr;
}

void TOrgReadNoticeForm::Show() {
  if (Visible) return;
  // The base must run first, since its SetButtons would undo the delete right given below.
  TReadNoticeForm::Show();
  // The leader and the vice leaders may delete any guild notice.
  const uint32_t own = NoticeOwnId();
  // Slots 1 to 5 hold the leader and vice leaders. The test of own against 0 keeps an empty slot
  // with id 0 from matching when there is no local player.
  for (size_t slot = 1; slot <= 5; ++slot)
    if (own != 0 && GuildMembers[slot].Id == own) {
      DeleteButton->Visible = true;
      DeleteGrey->Visible = false;
    }
}

void TOrgReadNoticeForm::DeleteNotice() {
  // 82/10 is built from the guild board's selection, where the public dialog's 82/4 uses the
  // public board's.
  if (FConnect) FConnect->Send(82, 10, 0);
  Hide();
}

void TOrgReadNoticeForm::ReplyByMail() {
  MailName = AuthorName;
  ComposeMail(1, uint32_t(RowAuthorId), MailName);
}
