/*
 * Draws and runs the windows of the player's mail: the letter list, two reading windows of one
 * class for friend and guild letters, and the compose window. They keep no letters themselves but
 * work on the shared MailBox(), where position 1 is the newest letter. The list's OpenMessage is
 * the way into a letter: clicking a row, browsing, deleting and ReadFriendMail go through it, and
 * it marks the letter read and picks the window. Outgoing mail goes through MailOutbox():
 * SendClick fills it and sends a bare request, and the builder registered for the same number pair
 * writes the body from it. The read and compose windows also share one screen place, passed on
 * through the list window whenever one of them hides.
 */
#include "features/social/mail_windows.h"

#include "features/social/social_form.h"

#include "features/social/friends_page.h"

#include "features/social/friend_list.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>

#include "actors/human.h"
#include "actors/pattern.h"
#include "actors/portrait_draw.h"
#include "actors/scratch_humans.h"
#include "features/social/blocked_list.h"
#include "features/social/log_merge.h"
#include "features/social/mail_box.h"
#include "features/social/mail_links.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "graphics/primitives.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "gui/lists/memo.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_emoticon_panel.h"
#include "hud/chat_input_bar.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "net/game_sockets.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "platform/hook_calls.h"
#include "platform/registration.h"
#include "player/player.h"
#include "sound/sound_player.h"
#include "text/chinese.h"
#include "world/world_links.h"
#include "world/world_players.h"

// These stay null until the window registration at the end creates the windows, so code reached
// from messages or other windows tests them first.
TMailSaveBoxForm* MailSaveBoxForm = nullptr;
TFq_ReadMailForm* FriendMailForm = nullptr;
TFq_ReadMailForm* GuildMailForm = nullptr;
TFq_SendMailForm* SendMailForm = nullptr;

namespace {

constexpr const char* kOwner = "social mail";
constexpr const char* kMailSound = "sound\\wav0155.wav";

// The correspondent's figure: as the world list shows the player now, else
// as the friend list keeps him; nothing for a stranger.
void DrawCorrespondent(uint32_t id, bool friendMail, int32_t x, int32_t y) {
  // The figure is drawn through the one shared ScratchHuman, so the fields needed here are written
  // again on each call. Without an id there is nobody to look up.
  if (id == 0 || !ScratchHuman) return;
  THuman& f = *ScratchHuman;
  const TWorldPlayer* w = WHumManage ? WHumManage->WorldPlayerById(id) : nullptr;
  if (w) {
    f.PattDigits = w->LookDigits;
    f.BodyType = w->Look[kLookBody];
    f.LookVariant = w->Look[kLookFigure];
  } else {
    const int32_t n = friendMail ? FriendIndexById(id) : -1;
    // Friend indexes start at 1, so 0, the -1 used for guild letters and anything past the table
    // end the drawing here. A guild member missing from the world list therefore gets no figure.
    if (n <= 0 || n > kFriendLimit) return;
    const TFriendEntry& e = FriendTable[size_t(n)];
    f.BodyType = e.BodyType;
    f.LookVariant = e.Head;
    SeparatePatt(f.PattDigits, e.Look1, 1, 255);
    SeparatePatt(f.PattDigits, e.Look5, 5, 255);
  }
  f.CharId = id;
  f.ScreenX = x;
  f.ScreenY = y;
  DrawHumanPortrait(f, 0, false);
}
// ShowMail compares and strips exactly 11 bytes, so a change of this mark has to change that
// number too.
constexpr const char* kInvitation = "^inviation^";
constexpr uint32_t kWhite = 0xFFFFFF;
// The same 152 bytes that the Text field of a stored record can hold.
constexpr int32_t kLetterLimit = 152;

void DrawMailPicture(const std::string& name, int32_t x, int32_t y) {
  if (!PicDB) return;
  const int32_t i = PicDB->IndexOfName(name);
  // A negative index means the name was not found; the picture is then left out.
  if (i >= 0) PicDB->Draw(i, x, y, true, 0);
}

TFq_Memo* LetterMemo(TFq_GrBasic* parent, bool readOnly) {
  auto* memo = new TFq_Memo(parent);
  memo->SetBounds(29, 84, 188, 198);
  memo->MaxLength = kLetterLimit;
  memo->ReadOnly = readOnly;
  memo->Focusable = !readOnly;
  memo->SetColor(0xFFFF);
  return memo;
}

bool InGameWorld() {
  return links::Ask(world::WorldLinks().InWorld, false);
}

// Hiding a read window also clears its SenderText and hands its place to all mail windows, so a
// window that is already hidden is left alone.
void HideReadWindows() {
  if (FriendMailForm && FriendMailForm->Visible) FriendMailForm->Hide();
  if (GuildMailForm && GuildMailForm->Visible) GuildMailForm->Hide();
}

// Server number of the mail folders: rounded down in a group of ten.
uint16_t MailFolderServer() {
  return MailServerNumber(ChosenServerNumber, links::Ask(MailLinks().ServerGrouped, false));
}

// Only the number pair goes in here. The body comes from the builder registered for that pair,
// which reads MailOutbox(), so the outbox has to be filled before this call.
void SendMailRequest(uint8_t major, uint8_t minor) {
  if (FConnect) FConnect->Send(major, minor, 0);
}

// The body is a count byte, the recipients' ids and then the text up to the end. Two recipients
// and a 5-byte text give 1 + 8 + 5 = 14 bytes. More than 255 recipients would not fit the count
// byte, so then, as with none, no body is added.
void BuildRecipientMail(uint8_t major, uint8_t minor, net::BodyList& out) {
  const TMailOutbox& box = MailOutbox();
  if (box.Recipients.empty() || box.Recipients.size() > 255) return;
  net::Body body(major, minor);
  body.u8(uint8_t(box.Recipients.size()));
  for (const uint32_t id : box.Recipients)
    body.u32(id);
  body.bytes(box.Text);
  out.add(body);
}

void BuildNamedMail(uint8_t major, uint8_t minor, net::BodyList& out) {
  const TMailOutbox& box = MailOutbox();
  // The name travels with a length byte in front, which cannot count past 255.
  if (box.Name.size() > 255) return;
  net::Body body(major, minor);
  body.u32(LocalPlayer ? LocalPlayer->Id : 0).pstr(box.Name).bytes(box.Text);
  out.add(body);
}

}  // namespace

// One outbox for the whole program, created on first use. It keeps its contents after sending,
// until the next SendClick overwrites them.
TMailOutbox& MailOutbox() {
  static TMailOutbox outbox;
  return outbox;
}

// --- The message log --------------------------------------------------------------------

TMailSaveBoxForm::TMailSaveBoxForm() {
  ClassTag = "TMailSaveBoxForm";
  const int32_t x = (int32_t(ScreenWidth) - kWidth) / 2, y = (int32_t(ScreenHeight) - kHeight) / 2;
  SetPicture("Form_MailBox_1", x, y, kWidth, kHeight, false, 0, 0, 0, 0);
  SmallCloseButton =
      NewActionButton(this, "Btn_Close_S_1", kWidth - 28, 23, 17, 17, [this] { Hide(); });
  CloseButton = NewActionButton(this, "Btn_Close_2", 353, 317, 67, 25, [this] { Hide(); });
  // The house mailbox's compose window is not part of this client yet.
  SendMailButton = NewActionButton(this, "Btn_sendMail_2", 186, 318, 67, 25, [] {});
  DeleteButton =
      NewActionButton(this, "Btn_deleteMail_1", 269, 317, 67, 25, [this] { DeleteClick(); });
  PrevPageButton =
      NewActionButton(this, "Btn_PrePage_1", 186, 288, 67, 25, [this] { PrevPageClick(); });
  NextPageButton =
      NewActionButton(this, "Btn_NextPage_1", 353, 288, 67, 25, [this] { NextPageClick(); });
  Visible = false;
}

// Rounds up: kRows letters make one page, kRows + 1 make two. An empty box still counts as one
// page, so the list can show a valid page number.
int32_t TMailSaveBoxForm::PageCount() const {
  return std::max(1, (MailBox().MessageCount() + kRows - 1) / kRows);
}

// Pages before the last are full; the last one holds the remainder. The lower bound of 0 covers a
// current page that lies beyond the end after letters were deleted.
int32_t TMailSaveBoxForm::RowsOnPage() const {
  const TMailBox& box = MailBox();
  if (box.CurrentPage < PageCount()) return kRows;
  return std::max(0, box.MessageCount() - (box.CurrentPage - 1) * kRows);
}

// Takes the first line only; without a carriage return find gives npos and min falls back to the
// whole text. Up to 20 bytes stay as they are, while 21 plain letters become 16 plus three dots. A
// byte above 128 at index 15 is dropped as well, so a first half of a two-byte character is not
// left there alone.
std::string TMailSaveBoxForm::Subject(std::string_view Text) {
  std::string s(Text.substr(0, std::min(Text.size(), Text.find('\r'))));
  if (s.size() <= 20) return s;
  const size_t cut = uint8_t(s[15]) > 128 ? 15 : 16;
  return s.substr(0, cut) + "...";
}

void TMailSaveBoxForm::Show() {
  TFq_Form::Show();
  MailBox().SelectedPosition = 0;
  // New letters stand in front, so unread mail brings the list back to page 1; otherwise it
  // reopens on the page last viewed.
  if (MailBox().UnreadCount > 0) MailBox().CurrentPage = 1;
}

void TMailSaveBoxForm::Hide() {
  TMailBox& box = MailBox();
  // Dirty is cleared only after a successful save, so a failed one is tried again at the next
  // hiding.
  if (box.Dirty && box.SaveMailData(CurrentMailBoxFolder())) box.Dirty = false;
  TFq_Form::Hide();
}

void TMailSaveBoxForm::Paint() {
  TFq_Form::Paint();
}

// The rows are drawn after the base class has painted the window and its children. Each pass also
// works out HoverRow anew, and the mouse handlers rely on that value instead of testing
// coordinates themselves.
void TMailSaveBoxForm::PaintTree(TFq_HInputDevice& Device) {
  TFq_Form::PaintTree(Device);
  if (!Visible) return;
  TMailBox& box = MailBox();
  const TPoint at = AbsolutePos();
  HoverRow = 0;
  if (box.MessageCount() == 0) box.SelectedPosition = 0;
  if (box.MessageCount() == 0) box.CurrentPage = 1;
  const int32_t rows = RowsOnPage();
  for (int32_t r = 1; r <= rows && MouseInfo; ++r) {
    // Rows are 20 pixels high from 77 down: row 1 covers 77 to 96, row 2 covers 97 to 116, so a
    // mouse at 100 gives row 2. The blend rectangle below uses the same numbers and has to change
    // with them.
    const int32_t top = at.Y + 77 + (r - 1) * 20;
    if (MouseInfo->x >= at.X + 15 && MouseInfo->x < at.X + 15 + 570 && MouseInfo->y >= top &&
        MouseInfo->y < top + 20) {
      HoverRow = r;
      break;
    }
  }
  // The page numbers change colour above 900 letters, as the box nears its limit of 999.
  const uint32_t pageColour = box.MessageCount() > 900 ? 0x0000FF : kWhite;
  const std::string page = std::to_string(box.CurrentPage) + " ";
  // Right-aligns the number against the page total at 298, counting 8 pixels a byte. Page 12 is
  // "12 " with its space, 3 bytes, and starts at 298 - 24 = 274.
  Tju_Chinese::DrawText(at.X + 298 - 8 * int32_t(page.size()), at.Y + 292, 0, pageColour, 0, 100,
                        16, page);
  Tju_Chinese::DrawText(at.X + 298, at.Y + 292, 0, pageColour, 0, 100, 16,
                        "/ " + std::to_string(PageCount()));
  static const char* const kLabels[] = {"\xA4\x40\xAF\xEB", "Friend", "Guild", "System",
                                        "partner "};
  for (int32_t r = 1; r <= kRows; ++r) {
    const TMailLogRecord* m = box.At((box.CurrentPage - 1) * kRows + r);
    if (!m) break;
    const int32_t y = at.Y + 80 + (r - 1) * 20;
    const uint32_t colour = m->ReadFlag == 0 ? kUnreadColour : kReadColour;
    // Kind is a plain byte of the record, so a value above 4 takes the first label instead of
    // reading past the table.
    Tju_Chinese::DrawText(at.X + 36, y, 0, colour, 0, 60, 16, kLabels[m->Kind <= 4 ? m->Kind : 0]);
    Tju_Chinese::DrawText(at.X + 90, y, 0, colour, 0, 180, 16, Subject(m->Text));
    Tju_Chinese::DrawText(at.X + 270, y, 0, colour, 0, 130, 16,
                          m->SenderName.empty() ? "Unknown" : m->SenderName);
    std::string when;
    if (FormatMailTime(m->Time, when))
      Tju_Chinese::DrawText(at.X + 400, y, 0, colour, 0, 180, 16, when);
  }
  if (!FrameBuffer) return;
  const auto blend = [&](int32_t r) {
    TRect rect{at.X + 15, at.Y + 77 + (r - 1) * 20, at.X + 15 + 570, at.Y + 77 + r * 20};
    BlendRect50(int32_t(ScreenWidth), int32_t(ScreenHeight), FrameBuffer, rect, 0xF0CAA6);
  };
  if (HoverRow) blend(HoverRow);
  const int32_t selected = box.SelectedPosition;
  // Positions count from 1, hence the minus one before dividing: position kRows is the last row of
  // page 1 and kRows + 1 the first of page 2. A selection on another page is not highlighted, and
  // a row both hovered and selected is blended twice.
  if (selected > 0 && (selected - 1) / kRows + 1 == box.CurrentPage)
    blend((selected - 1) % kRows + 1);
}

void TMailSaveBoxForm::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_Form::LeftButtonDown(Shift, X, Y);
  PressedRow = HoverRow;
}

void TMailSaveBoxForm::LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_Form::LeftButtonUp(Shift, X, Y);
  // A click counts only when pressed and released on the same row. Testing PressedRow for 0 also
  // rules out a press and release that both missed the rows.
  if (PressedRow == 0 || PressedRow != HoverRow) return;
  TMailBox& box = MailBox();
  box.SelectedPosition = (box.CurrentPage - 1) * kRows + HoverRow;
  OpenMessage(box.SelectedPosition);
  ::Sleep(50);
  PlaySoundByName("sound\\wav0151.wav");
}

void TMailSaveBoxForm::PrevPageClick() {
  if (MailBox().CurrentPage >= 2) --MailBox().CurrentPage;
}

void TMailSaveBoxForm::NextPageClick() {
  if (MailBox().CurrentPage < (MailBox().MessageCount() + kRows - 1) / kRows)
    ++MailBox().CurrentPage;
  else
    ShowTimedMessage("At the last page", 2000);
}

void TMailSaveBoxForm::DeleteClick() {
  TMailBox& box = MailBox();
  if (box.SelectedPosition == 0) {
    ShowTimedMessage("Select a message", 2000);
    return;
  }
  // After paging away the selected letter is out of sight, so Delete does nothing until its page
  // is shown again.
  if ((box.SelectedPosition - 1) / kRows + 1 != box.CurrentPage) return;
  box.DeleteMessage(box.SelectedPosition, true);
  HideReadWindows();
  if (box.SelectedPosition != 0) {
    // The selection stays at the same position, which now holds the next older letter. Deleting
    // the last of five leaves four, so position 5 becomes 4 and that letter opens.
    box.SelectedPosition = std::min(box.SelectedPosition, box.MessageCount());
    OpenMessage(box.SelectedPosition);
  }
}

void TMailSaveBoxForm::OpenMessage(int32_t Position) {
  // A zero in either coordinate counts as not placed yet, and then both take the default place.
  if (MailFormsLeft == 0 || MailFormsTop == 0) {
    SetMailFormsLeft(104);
    SetMailFormsTop(120);
  }
  TMailBox& box = MailBox();
  const TMailLogRecord* m = box.At(Position);
  if (!m) return;
  // The view and the kind are taken from the record before MarkOpened and the link run; nothing
  // further down reads the record pointer again.
  const TMailView view{m->SenderId, m->SenderName, m->Text, m->Time};
  const uint8_t kind = m->Kind;
  box.MarkOpened(Position);
  if (kind == 0) links::Call(MailLinks().OpenHouseLetter, Position);
  // These are the kinds stored in the box, not the windows' MailKind. Kinds 1 and 3 share the
  // friend window and 2 has the guild window; a kind above 3 opens nothing here but has been
  // marked read all the same.
  TFq_ReadMailForm* window = kind == 1 || kind == 3 ? FriendMailForm
                             : kind == 2            ? GuildMailForm
                                                    : nullptr;
  if (window) {
    // Position and SenderId have to be set before ShowMail, which looks up the sender's name by
    // the id and sets the browsing buttons by the position.
    window->Position = Position;
    window->SenderId = view.SenderId;
    window->ShowMail(view);
    window->Show();
  }
  if (box.UnreadCount == 0) StopChatBlinkIfAllRead();
}

// Moves all three letter windows together, so the next one opens where the last was left. Windows
// not created yet are passed over.
void TMailSaveBoxForm::SetMailFormsLeft(int32_t Value) {
  MailFormsLeft = Value;
  for (TFq_Component* w :
       {static_cast<TFq_Component*>(FriendMailForm), static_cast<TFq_Component*>(GuildMailForm),
        static_cast<TFq_Component*>(SendMailForm)})
    if (w) w->Left = Value;
}

void TMailSaveBoxForm::SetMailFormsTop(int32_t Value) {
  MailFormsTop = Value;
  for (TFq_Component* w :
       {static_cast<TFq_Component*>(FriendMailForm), static_cast<TFq_Component*>(GuildMailForm),
        static_cast<TFq_Component*>(SendMailForm)})
    if (w) w->Top = Value;
}

// Opens no window: it only merges the older log of that kind into the box.
void TMailSaveBoxForm::OpenLog(uint8_t Kind) {
  MergeOldMailLog(Kind);
}

// A step of 1 goes to the next older letter, -1 to the next newer; at either end the window simply
// stays. It is hidden before the other letter opens because that letter may belong to a different
// window.
void BrowseMail(TFq_FixedForm& Window, int32_t Position, int32_t Step) {
  const int32_t to = Position + Step;
  if (to >= 1 && to <= MailBox().MessageCount()) {
    Window.Hide();
    if (MailSaveBoxForm) MailSaveBoxForm->OpenMessage(to);
  }
  if (MailBox().UnreadCount == 0) StopChatBlinkIfAllRead();
}

// With five letters, deleting position 3 opens the former fourth, which has moved up to 3;
// deleting position 5 opens position 4. When the box is empty afterwards the window just stays
// closed.
void DeleteShownMail(TFq_FixedForm& Window, int32_t Position) {
  TMailBox& box = MailBox();
  box.DeleteMessage(Position, true);
  Window.Hide();
  const int32_t count = box.MessageCount();
  if (count == 0 || !MailSaveBoxForm) return;
  MailSaveBoxForm->OpenMessage(std::min(Position, count));
}

// --- The reading windows ----------------------------------------------------------------

TFq_ReadMailForm::TFq_ReadMailForm() {
  ClassTag = "TFq_ReadMailForm";
  SetPicture("form_MailReceive_1", 10, 50, kWidth, kHeight, false, 0, 0, 0, 0);
  SmallCloseButton = NewActionButton(this, "Btn_Close_s_1", 228, 23, 17, 17, [this] { Hide(); });
  ReplyButton = NewActionButton(this, "btn_reply_1", 97, 285, 67, 25, [this] { ReplyClick(); });
  DeleteButton =
      NewActionButton(this, "btn_deleteMail_1", 167, 285, 67, 25, [this] { DeleteClick(); });
  PrevButton = NewActionButton(this, "btn_PrevMail_1", 27, 285, 67, 25, [this] { PrevClick(); });
  NextButton = NewActionButton(this, "btn_NextMail_1", 27, 310, 67, 25, [this] { NextClick(); });
  // The grey places lie under the browsing buttons: a later child lies lower.
  PrevGray = new TFq_panel(this);
  PrevGray->SetPicture("btn_PrevMail_Gray_1", 27, 285, 67, 25, true, 0, 0, 67, 25);
  NextGray = new TFq_panel(this);
  NextGray->SetPicture("btn_NextMail_Gray_1", 27, 310, 67, 25, true, 0, 0, 67, 25);
  CloseButton = NewActionButton(this, "Btn_Close_1", 84, 347, 88, 25, [this] { Hide(); });
  CloseButton->Hint = "[ESC]";
  CloseButton->ShowHint = true;
  Memo = LetterMemo(this, true);
  Visible = false;
}

// Both read windows are hidden first, so only one is open at a time. A visible one passes on its
// place while hiding, which is why a guild letter appears where the friend letter stood.
void TFq_ReadMailForm::Show() {
  // Hiding clears the sender: it is looked up again for the letter shown.
  HideReadWindows();
  SenderText = ResolveSenderName();
  TFq_FixedForm::Show();
}

void TFq_ReadMailForm::Hide() {
  SenderText.clear();
  TFq_FixedForm::Hide();
  if (MailSaveBoxForm) {
    MailSaveBoxForm->SetMailFormsLeft(Left);
    MailSaveBoxForm->SetMailFormsTop(Top);
  }
}

void TFq_ReadMailForm::SetColor(uint32_t Color) {
  TFq_FixedForm::SetColor(Color);
  // An invitation keeps the colour it was shown in.
  if (!Invitation && Memo) Memo->SetColor(Color);
}

void TFq_ReadMailForm::StoreMail(int32_t Sender, std::string_view Text, double Time) {
  // MailKind 0 and 1 of the window become kinds 1 and 2 in the box; the two numberings must not be
  // mixed. Sender 101 is stored as 100. The name is left empty here, so the box has to find one
  // itself.
  MailBox().AddMessage(Sender == 101 ? 100 : Sender, {}, Text, Time, MailKind == 0 ? 1 : 2);
}

void TFq_ReadMailForm::ShowMail(const TMailView& Mail) {
  Memo->Clear(false);
  Invitation = false;
  Shown = Mail;
  std::string_view text = Mail.Text;
  // The mark is cut from the displayed text only; Shown keeps the letter as it came. The
  // Invitation flag was reset above, so it does not carry over from the previous letter.
  if (text.substr(0, 11) == kInvitation) {
    text.remove_prefix(11);
    Invitation = true;
  }
  Memo->Reflow(std::string(text), 0);
  Memo->SetColor(kWhite);
  // Cleared beforehand because the result of FormatMailTime is not checked here; the previous
  // letter's date must not remain.
  DateText.clear();
  FormatMailTime(Mail.Time, DateText);
  SenderText = ResolveSenderName();
  UpdateNavigation();
}

// Forgets the letter but does not hide the window. Both browsing buttons come back until
// UpdateNavigation runs for another letter.
void TFq_ReadMailForm::ClearMail() {
  Position = 0;
  SenderId = 0;
  SenderText.clear();
  Shown = {};
  Memo->Clear(false);
  PrevButton->Visible = true;
  NextButton->Visible = true;
}

void TFq_ReadMailForm::OpenLog() {
  TMailSaveBoxForm::OpenLog(MailKind == 0 ? 1 : 2);
}

// The current name from the world list wins, then the friend list or the guild, and only then the
// name stored with the letter. The result is never empty, and ReplyClick recognises a nameless
// sender by the very word "Unknown" returned here.
std::string TFq_ReadMailForm::ResolveSenderName() const {
  std::string name = WorldPlayerNameById(uint32_t(SenderId));
  if (name.empty() && SenderId != 0)
    name = MailKind == 0
               ? FriendNameOf(uint32_t(SenderId))
               : links::Ask(MailLinks().GuildMemberName, std::string(), uint32_t(SenderId));
  if (name.empty()) name = Shown.SenderName;
  return name.empty() ? "Unknown" : name;
}

// Hiding a button uncovers the grey picture beneath it. At position 1 of 5 Next shows and Previous
// is grey; at 5 it is the other way round.
void TFq_ReadMailForm::UpdateNavigation() {
  const int32_t count = MailBox().MessageCount();
  NextButton->Visible = Position < count;
  PrevButton->Visible = Position > 1;
}

void TFq_ReadMailForm::NextClick() {
  BrowseMail(*this, Position, 1);
  UpdateNavigation();
}

void TFq_ReadMailForm::PrevClick() {
  BrowseMail(*this, Position, -1);
  UpdateNavigation();
}

void TFq_ReadMailForm::DeleteClick() {
  DeleteShownMail(*this, Position);
}

void TFq_ReadMailForm::ReplyClick() {
  if (SenderText == "Unknown" || SenderText.empty()) {
    ShowTimedMessage("No reply", 1000);
    return;
  }
  // This has to come before Hide, which clears SenderText and would leave the caption empty. The
  // order also places the compose window: its Show puts it at 104, 120, and Hide then moves it to
  // where this window stood.
  ComposeMail(MailKind, uint32_t(SenderId), SenderText);
  Hide();
}

// Slot 1 is the account's own id and slot 2 lies 4,500,000 above it, so account 1000 gives
// 4,501,000. The log folder follows this window's kind, and any other slot leaves everything
// untouched.
void TFq_ReadMailForm::DeleteMailLog(uint32_t Account, uint8_t Slot) {
  if (Slot != 1 && Slot != 2) return;
  // The second slot's id, wrapped as the server's 32-bit ids are.
  const uint32_t id = uint32_t(int64_t(Account) + (Slot == 2 ? 4'500'000 : 0));
  ClearMail();
  RemoveDatFolder(OldMailLogFolder(MailKind == 0 ? 1 : 2, id));
}

void TFq_ReadMailForm::Paint() {
  TFq_FixedForm::Paint();
  const TPoint at = AbsolutePos();
  // Looked up on each paint, so a name that becomes known while the letter is open still appears.
  SenderText = ResolveSenderName();
  Tju_Chinese::DrawText(at.X + 27, at.Y + 46, 0, kWhite, 0, 200, 16, DateText);
  if (MailKind == 1 && SenderId == 101) {
    DrawMailPicture("icon_bado02", at.X + 193, at.Y + 248);
  } else {
    Tju_Chinese::DrawText(at.X + (SenderId == 100 ? 76 : 80), at.Y + 63, 0, kWhite, 0, 200, 16,
                          SenderText.empty() ? "Unknown" : SenderText);
    DrawCorrespondent(uint32_t(SenderId), MailKind == 0, at.X + 199, at.Y + 241);
  }
  const int32_t count = MailBox().MessageCount();
  // The same limits as in UpdateNavigation, but tested against the count at every paint, so they
  // follow a box that grows while the window is open.
  if (!(Position < count)) DrawMailPicture("icon_NextMail_1", at.X + 27, at.Y + 310);
  if (!(Position > 1)) DrawMailPicture("icon_PrevMail_1", at.X + 27, at.Y + 285);
}

// --- The compose window -----------------------------------------------------------------

TFq_SendMailForm::TFq_SendMailForm() {
  ClassTag = "TFq_SendMailForm";
  SetPicture("Form_MailSend_1", 10, 50, kWidth, kHeight, false, 0, 0, 0, 0);
  SmallCloseButton = NewActionButton(this, "Btn_Close_s_1", 229, 22, 17, 17, [this] { Hide(); });
  SendButton = NewActionButton(this, "Btn_sendMail_2", 167, 312, 67, 25, [this] { SendClick(); });
  // Leaves through Hide and not CloseClick, so the unfinished text is still there when the compose
  // window returns.
  PastMailButton = NewActionButton(this, "btn_PastMail_1", 27, 312, 67, 25, [this] {
    if (MailSaveBoxForm) MailSaveBoxForm->Show();
    Hide();
  });
  ClearButton =
      NewActionButton(this, "btn_Clear_1", 97, 312, 67, 25, [this] { Memo->Clear(false); });
  CloseButton = NewActionButton(this, "Btn_Close_1", 84, 347, 88, 25, [this] { CloseClick(); });
  CloseButton->Hint = "[ESC]";
  CloseButton->ShowHint = true;
  Memo = LetterMemo(this, false);
  Visible = false;
}

// Both chat bars learn whether the mail editor holds the keyboard (target 1:
// the bars' emoticons go into its memo) or has let go of it (target 2).
void TFq_SendMailForm::TellChatBars(int32_t Target) {
  for (TChatBarRules* bar :
       {static_cast<TChatBarRules*>(InputBar), static_cast<TChatBarRules*>(DetachedInputBar)}) {
    if (!bar || !bar->Emoticons) continue;
    TChatEmoticonPanel& panel = *bar->Emoticons;
    panel.EmoticonTarget = Target;
    // The callbacks capture nothing and go through the global SendMailForm, testing it on each
    // call, so they do not hold on to a particular window.
    panel.MailMemoFocused = [] {
      return SendMailForm && SendMailForm->Visible && SendMailForm->Memo->Focused;
    };
    panel.TypeIntoMail = [](char Ch) {
      // The cast keeps bytes from 128 up positive where char is signed, as the halves of two-byte
      // characters can be.
      if (SendMailForm) SendMailForm->Memo->KeyChar(uint8_t(Ch));
    };
  }
}

void TFq_SendMailForm::Show() {
  Left = 104;
  Top = 120;
  TellChatBars(1);
  // A window that is already open gets its place and the chat bars' target again, but is not
  // reopened and does not take the focus once more.
  if (Visible) return;
  TFq_Form::Show();
  if (InputDevice) InputDevice->SetFocusObject(Memo);
}

// Keeps the memo's text, which SendClick depends on, since it hides the window before it reads the
// letter. CloseClick is the way that discards the text.
void TFq_SendMailForm::Hide() {
  TFq_Form::Hide();
  TellChatBars(2);
  if (MailSaveBoxForm) {
    MailSaveBoxForm->SetMailFormsLeft(Left);
    MailSaveBoxForm->SetMailFormsTop(Top);
  }
}

void TFq_SendMailForm::CloseClick() {
  Memo->Clear(false);
  Hide();
}

void TFq_SendMailForm::SendClick() {
  if (Memo->Text.empty()) return;
  PlaySoundByName(kMailSound);
  Hide();
  // Outside the world nothing is sent, yet the text is still cleared at the end.
  if (InGameWorld()) {
    TMailOutbox& box = MailOutbox();
    box.Recipients.clear();
    box.Text = Memo->Text;
    box.Name = Caption;
    switch (RecipientKind) {
      case 0:
      case 1:
      case 4:
      case 5: {
        // A single recipient without an id: nothing goes, the letter stays.
        if (RecipientId == 0) return;
        box.Recipients.push_back(RecipientId);
        // Indexed by RecipientKind: 0 gives 14/1, 1 gives 39/4, 4 gives 82/6 and 5 gives 39/56.
        // The two zero pairs only fill the places of kinds 2 and 3, which have their own cases.
        static const uint8_t kRequest[][2] = {{14, 1}, {39, 4}, {0, 0}, {0, 0}, {82, 6}, {39, 56}};
        SendMailRequest(kRequest[RecipientKind][0], kRequest[RecipientKind][1]);
        break;
      }
      case 2:
        // The ids are taken before the page forgets its ticks. The social window is touched only
        // if it already exists, and with no friend ticked no request goes out.
        box.Recipients = TakeTickedFriendIds();
        if (TFq_EmotiomForm* social = SocialFormIfCreated()) social->FriendsPage->ForgetTicks();
        if (!box.Recipients.empty()) SendMailRequest(14, 1);
        break;
      case 3:
        box.Recipients = links::Ask(MailLinks().TakeTickedGuildMembers, std::vector<uint32_t>());
        if (!box.Recipients.empty()) SendMailRequest(39, 4);
        break;
      default:
        break;
    }
  }
  // Also reached when a group letter had nobody ticked, so its text is dropped too. Of the paths
  // past the empty check, only the one without a recipient id keeps it.
  Memo->Clear(false);
}

void TFq_SendMailForm::Paint() {
  TFq_Form::Paint();
  const TPoint at = AbsolutePos();
  // Group letters have no single recipient, so no name, icon or figure is drawn.
  if (RecipientKind == 2 || RecipientKind == 3) return;
  std::string name = Caption;
  if (RecipientKind <= 1) {
    std::string known = WorldPlayerNameById(RecipientId);
    if (known.empty())
      known = RecipientKind == 0
                  ? FriendNameOf(RecipientId)
                  : links::Ask(MailLinks().GuildMemberName, std::string(), RecipientId);
    if (!known.empty()) name = known;
  }
  // The conditional yields a new string in both cases, and binding it to a const reference keeps
  // it alive until the function ends.
  const std::string& shown = name.empty() ? std::string("Unknown") : name;
  Tju_Chinese::DrawText(at.X + 51, at.Y + 63, 0, kWhite, 0, 200, 16, shown);
  if (RecipientIcon >= 0 && PicDB) {
    // Beside the name, its middle on the name's line (the font is 8 pixels a byte).
    const int32_t x = at.X + 51 + std::min<int32_t>(int32_t(shown.size()) * 8, 200) + 4;
    // The name's line starts at 63 and is 16 high, so its middle is 71; a picture 20 high starts
    // at 61. A 6-byte name puts it at 51 + 48 + 4 = 103 across.
    PicDB->Draw(RecipientIcon, x, at.Y + 71 - PicDB->PicHeight(RecipientIcon) / 2, true, 0);
  }
  if (RecipientKind <= 1)
    DrawCorrespondent(RecipientId, RecipientKind == 0, at.X + (RecipientKind == 0 ? 198 : 197),
                      at.Y + (RecipientKind == 0 ? 241 : 239));
}

// --- Entry points -----------------------------------------------------------------------

bool ReadFriendMail(uint32_t FriendId) {
  if (!MailSaveBoxForm || !FriendMailForm) return false;
  // Hidden first, so that Visible at the end tells whether this call opened a letter and not
  // whether one was open before.
  FriendMailForm->Hide();
  TMailBox& box = MailBox();
  for (int32_t p = 1; p <= box.MessageCount(); ++p) {
    const TMailLogRecord* m = box.At(p);
    // Accepts exactly the kinds that OpenMessage shows in the friend window. The search runs from
    // position 1, so the friend's newest letter opens, read or not.
    if (m && uint32_t(m->SenderId) == FriendId && (m->Kind == 1 || m->Kind == 3)) {
      MailSaveBoxForm->OpenMessage(p);
      break;
    }
  }
  return FriendMailForm->Visible;
}

void ComposeMail(uint8_t Kind, uint32_t RecipientId, std::string Caption, int32_t RecipientIcon) {
  // Kinds above 5 have no case in SendClick. The memo is not cleared here, so text kept from an
  // earlier Hide goes to the new recipient.
  if (!SendMailForm || Kind > 5) return;
  SendMailForm->RecipientKind = Kind;
  SendMailForm->RecipientId = RecipientId;
  SendMailForm->Caption = std::move(Caption);
  SendMailForm->RecipientIcon = RecipientIcon;
  SendMailForm->Show();
}

std::string OldMailLogFolder(uint8_t Kind, uint32_t CharId) {
  if (Kind != 1 && Kind != 2) return {};
  return OldLogFolderName(Kind, MailFolderServer(), CharId);
}

void DeleteOldMailLogsOf(uint32_t Account, uint8_t Slot) {
  for (TFq_ReadMailForm* w : {FriendMailForm, GuildMailForm})
    if (w) w->DeleteMailLog(Account, Slot);
}

void GuildDataMailStep() {
  if (GuildMailForm) GuildMailForm->OpenLog();
}

void RegisterMailWindowMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  Handlers.on(
      39, 5,
      [](std::string_view payload) {
        net::Reader in(payload);
        // Id, time and text are read into locals one after another because each read moves on
        // through the payload; as arguments of a single call their order would not be fixed.
        const int32_t sender = in.i32();
        const double time = in.f64();
        const std::string text = in.rest();
        if (GuildMailForm) GuildMailForm->StoreMail(sender, text, time);
        PlaySoundByName(kMailSound);
        StartChatBlink();
      },
      kOwner);
  Handlers.on(
      39, 2,
      [](std::string_view payload) {
        const auto shown = [] {
          if (FriendList) FriendList->GuildDataArrived();
          GuildDataMailStep();
        };
        // A cut body still refreshes and merges what there is.
        try {
          links::Call(MailLinks().RecvGuildInfo, payload);
        } catch (...) {
          shown();
          // Passes the same exception on to the dispatcher. The normal call of shown stands
          // outside the try, so an exception thrown by it does not run it a second time.
          throw;
        }
        shown();
      },
      kOwner);
  // Each pair must match the one SendClick requests. The first two share the body with a recipient
  // list, the last two the body with a name.
  Builders.on(
      14, 1, [](uint8_t, uint32_t, net::BodyList& out) { BuildRecipientMail(14, 1, out); }, kOwner);
  Builders.on(
      39, 4, [](uint8_t, uint32_t, net::BodyList& out) { BuildRecipientMail(39, 4, out); }, kOwner);
  Builders.on(
      82, 6, [](uint8_t, uint32_t, net::BodyList& out) { BuildNamedMail(82, 6, out); }, kOwner);
  Builders.on(
      39, 56, [](uint8_t, uint32_t, net::BodyList& out) { BuildNamedMail(39, 56, out); }, kOwner);
}

void RegisterWindowClasses_mail(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TMailSaveBoxForm", registration::WindowClass<TMailSaveBoxForm>(
                                              "features/social", {&MailSaveBoxForm}));
  Factories.AddWindow("TFq_SendMailForm", registration::WindowClass<TFq_SendMailForm>(
                                              "features/social", {&SendMailForm}));
  Factories.AddWindow("TFq_ReadMailForm", registration::WindowClass<TFq_ReadMailForm>(
                                              "features/social", {&FriendMailForm, &GuildMailForm},
                                              [](TFq_ReadMailForm& w, int32_t instance) {
                                                // The instance number follows the order of the
                                                // pointers above: instance 1 is the guild window.
                                                // Swapping the pointers would store and look up
                                                // guild mail as friend mail.
                                                w.MailKind = instance == 1 ? 1 : 0;
                                              }));
}

void RegisterMailWindowReturn(registration::StepRegistry& Return) {
  // The windows outlive the stay in the world, so the letter shown is forgotten here and the next
  // character does not find it.
  Return.Register("ReadMailForms", [] {
    for (TFq_ReadMailForm* w : {FriendMailForm, GuildMailForm})
      if (w) w->ClearMail();
  });
  Return.Register("MailCompose", [] {
    // CloseClick drops the unsent text and, through Hide, tells the chat bars that the mail editor
    // has let go of the keyboard.
    if (SendMailForm) SendMailForm->CloseClick();
  });
}
