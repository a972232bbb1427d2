/*
 * Runs the two windows of the house mailbox, one for reading letters and one for writing them, and
 * the 14/16, 14/6 and 14/7 messages behind them. Incoming letters go from ReceiveMail through the
 * read window's AddMessage into the shared MailBox store, from where browsing brings them back to
 * ShowMessage. An outgoing letter is checked in Send, and the registered builder then reads its
 * name and text straight from the compose window. Letters to companions stay local: Send makes up
 * the answer itself. The windows find each other through the globals ReadMailbox and
 * ComposeMailbox, either of which may be null.
 */
#include "features/housing/house_mail_forms.h"

#include <algorithm>
#include <string>
#include <utility>

#include "actors/follow_npc.h"
#include "actors/portrait_draw.h"
#include "actors/scratch_humans.h"
#include "data/companion_rules.h"
#include "data/item_table.h"
#include "data/npc_table.h"
#include "features/social/log_merge.h"
#include "features/social/mail_box.h"
#include "features/social/mail_links.h"
#include "features/social/mail_windows.h"
#include "features/trade/name_list_panel.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/panel.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "gui/lists/memo.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_emoticon_panel.h"
#include "hud/chat_input_bar.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "net/game_sockets.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "platform/random.h"
#include "platform/registration.h"
#include "player/player.h"
#include "sound/sound_player.h"
#include "text/chinese.h"
#include "world/world_links.h"

TFurMailBoxForm* ComposeMailbox = nullptr;
TReadFurMailBoxForm* ReadMailbox = nullptr;
uint8_t MailboxSendMode = 0;

namespace {
namespace house_mail {

constexpr const char* kOwner = "features/housing mailbox";
constexpr const char* kMailSound = "sound\\wav0155.wav";
// The mark is 11 bytes long, and ShowMessage compares and removes just that many; a change here
// must be made there too.
constexpr const char* kInvitation = "^inviation^";
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int32_t kLetterBytes = 152;
constexpr int32_t kNotice = 1200;
constexpr uint16_t kMailboxItem = 39084;

// Both windows share this memo. The read-only one cannot take the focus.
TLetterMemo* LetterMemo(TFq_GrBasic* parent, bool readOnly) {
  auto* memo = new TLetterMemo(parent);
  memo->SetBounds(29, 84, 188, 198);
  memo->MaxLength = kLetterBytes;
  memo->ReadOnly = readOnly;
  memo->Focusable = !readOnly;
  memo->SetColor(kWhite);
  return memo;
}

void DrawPicture(const std::string& name, int32_t x, int32_t y) {
  if (!PicDB) return;
  const int32_t i = PicDB->IndexOfName(name);
  if (i >= 0) PicDB->Draw(i, x, y, true, 0);
}

void DrawItemIcon(int32_t x, int32_t y) {
  const int32_t icon = ItemTable ? ItemTable->GetPictureIndex(kMailboxItem) : -1;
  if (PicDB && icon >= 0) PicDB->Draw(icon, x, y, true, 0);
}

// Companion index 1..9 whose name the text is; 0 for none.
int32_t CompanionOfName(const std::string& name) {
  // Without this an empty text would match a companion whose name is empty.
  if (name.empty()) return 0;
  for (int32_t i = 1; i <= 9; ++i)
    if (TFNpc::CompanionNameOfId(CompanionIdOfIndex(i)) == name) return i;
  return 0;
}

// The player's partner of that NPC id; nullptr when none.
const TFollowNpc* PartnerOf(uint32_t npcId) {
  if (!LocalPlayer || npcId == 0) return nullptr;
  // Pet slots are searched from 1; slot 0 is left out.
  for (int32_t s = 1; s < kPetSlots; ++s) {
    const TFollowNpc* pet = LocalPlayer->Pets[size_t(s)].get();
    if (pet && pet->CharId == npcId) return pet;
  }
  return nullptr;
}

// The companion of index 1..9 standing at (x, y) beside the letter: her NPC
// figure, in the partner's look and facing when she is one.
void DrawCompanion(int32_t index, TMailFigureBlink& blink, int32_t x, int32_t y) {
  // The blink steps even when there is no figure to draw, so its timing does not depend on
  // ScratchHuman.
  blink.Step(FrameTime);
  if (!ScratchHuman) return;
  const uint16_t npc = CompanionIdOfIndex(index);
  THuman& f = *ScratchHuman;
  // ScratchHuman is a shared figure, so what an earlier user left in it is reset before the NPC
  // record is applied. The partner's looks come after the record because they must replace what it
  // set.
  f.BodyType = 0;
  f.TransformNpcId = 0;
  f.SetupFromNpcRecord(npc);
  f.TargetId = -2;
  f.FacingDir = 0;
  if (const TFollowNpc* partner = PartnerOf(npc)) {
    f.CopyCompanionLooks(*partner);
    f.FacingDir = partner->FacingDir;
  }
  f.ScreenX = x;
  f.ScreenY = y;
  f.FrameIndex = blink.Closed ? 1 : 0;
  DrawHumanPortrait(f, 0, false);
}

std::string Trimmed(const std::string& s) {
  // Only spaces are trimmed, and a text of nothing but spaces gives an empty one. For "  ab " the
  // first letter is at 2 and the last at 3, so 3 - 2 + 1 = 2 bytes are kept.
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return s;
}

bool InGameWorld() {
  return links::Ask(world::WorldLinks().InWorld, false);
}

// The chat bars' emoticons go into the letter (target 3) while the window
// shows, into the chat line (2) again once it hides.
void TellChatBars(int32_t target) {
  for (TChatBarRules* bar :
       {static_cast<TChatBarRules*>(InputBar), static_cast<TChatBarRules*>(DetachedInputBar)}) {
    if (!bar || !bar->Emoticons) continue;
    bar->Emoticons->EmoticonTarget = target;
    // The callback looks up ComposeMailbox at each character instead of holding the window, so it
    // does nothing once the window has been destroyed.
    bar->Emoticons->InsertIntoMailbox = [](char ch) {
      if (ComposeMailbox) ComposeMailbox->Memo->KeyChar(uint8_t(ch));
    };
  }
}

}  // namespace house_mail
}  // namespace

void TMailFigureBlink::Restart(uint32_t Now) {
  Interval = 6000 + Random(2000);
  Since = Now;
  Closed = false;
}

// With Since 1000 and Interval 6500 the eyes close at 7500, which also starts the next interval,
// and open at the first step from 7550 on.
void TMailFigureBlink::Step(uint32_t Now) {
  // The signed 64-bit difference turns negative when Now lies before Since, and nothing happens;
  // an unsigned one would wrap to a huge value and close the eyes at once.
  const int64_t since = int64_t(Now) - int64_t(Since);
  if (since >= Interval) {
    Interval = 6000 + Random(2000);
    Since = Now;
    Closed = true;
  } else if (Closed && since >= 50) {
    Closed = false;
  }
}

// --- The read window --------------------------------------------------------------------

TReadFurMailBoxForm::TReadFurMailBoxForm() {
  ClassTag = "TReadFurMailBoxForm";
  SetPicture("form_MailReceive_1", 104, 120, 250, 376, false, 0, 0, 0, 0);
  NewActionButton(this, "Btn_Close_s_1", 228, 23, 17, 17, [this] { Hide(); });
  NewActionButton(this, "btn_reply_1", 97, 285, 67, 25, [this] { Reply(); });
  NewActionButton(this, "btn_deleteMail_1", 167, 285, 67, 25, [this] { DeleteMessage(); });
  PrevButton =
      NewActionButton(this, "btn_PrevMail_1", 27, 285, 67, 25, [this] { PreviousMessage(); });
  NextButton = NewActionButton(this, "btn_NextMail_1", 27, 310, 67, 25, [this] { NextMessage(); });
  // The grey places lie under the browsing buttons (a later child lies
  // lower) and take no click.
  (new TFq_panel(this))->SetPicture("btn_PrevMail_Gray_1", 27, 285, 67, 25, true, 0, 0, 67, 25);
  (new TFq_panel(this))->SetPicture("btn_NextMail_Gray_1", 27, 310, 67, 25, true, 0, 0, 67, 25);
  TFq_FixedButton* close =
      NewActionButton(this, "Btn_Close_1", 84, 347, 88, 25, [this] { Hide(); });
  close->Hint = "[ESC]";
  close->ShowHint = true;
  Memo = house_mail::LetterMemo(this, true);
  Visible = false;
}

TReadFurMailBoxForm::~TReadFurMailBoxForm() {
  if (ReadMailbox == this) ReadMailbox = nullptr;
}

void TReadFurMailBoxForm::Show() {
  for (TFq_Component* w :
       {static_cast<TFq_Component*>(FriendMailForm), static_cast<TFq_Component*>(GuildMailForm)})
    if (w && w->Visible) w->Hide();
  // Shown again, it hides first so that it opens on top.
  if (Visible) Hide();
  Blink.Restart(FrameTime);
  TFq_FixedForm::Show();
}

void TReadFurMailBoxForm::Hide() {
  TFq_FixedForm::Hide();
  // The position is handed to the saved-mail window so that the mail windows share one place.
  if (MailSaveBoxForm) {
    MailSaveBoxForm->SetMailFormsLeft(Left);
    MailSaveBoxForm->SetMailFormsTop(Top);
  }
}

// Fills the window from one stored letter. The invitation mark is stripped from the text and kept
// as a flag, for which Paint adds a picture.
void TReadFurMailBoxForm::ShowMessage(const TMailboxMessage& Message) {
  Memo->Clear(false);
  Invitation = 0;
  std::string text = Message.Text;
  if (text.compare(0, 11, house_mail::kInvitation) == 0) {
    text.erase(0, 11);
    Invitation = 1;
  } else if (Message.SenderId > kCompanionBase && text.size() > 115) {
    // A companion's long letter gets line breaks every 11 bytes after 115.
    const size_t cr = text.find('\r');
    // A line break that is the very last byte does not count as the letter having its own breaks.
    if (cr == std::string::npos || cr == text.size() - 1) {
      std::string rebuilt = text.substr(0, 115);
      size_t at = 115;
      // A text of 150 bytes becomes 115, then three pieces of 11 with a break each, then the last
      // 2: 115 + 36 + 2 = 153. The cut below brings that back to the 152 the memo holds.
      for (; at + 11 <= text.size(); at += 11)
        rebuilt += text.substr(at, 11) + "\r";
      rebuilt += text.substr(at);
      text = rebuilt.substr(0, size_t(house_mail::kLetterBytes));
    }
  }
  Memo->Reflow(text, 0);
  DateText.clear();
  FormatMailTime(Message.Time, DateText);
  // ShownName is what Paint writes and may be the partner's own name. SenderName goes back to the
  // companion's table name, since Reply and CompanionOfName can match only that one.
  SenderName = ShownName = Message.SenderName;
  if (Message.SenderId > kCompanionBase)
    SenderName = TFNpc::CompanionNameOfId(uint32_t(Message.SenderId - kCompanionBase));
  Memo->SetColor(house_mail::kWhite);
  UpdateNavigation();
}

void TReadFurMailBoxForm::AddMessage(int32_t Sender, std::string_view Name, double Time,
                                     std::string_view Text) {
  // A new letter from a companion lets Reply arm the automatic answer again. The answers made in
  // Send come through here as well, so a reply to an answer can be answered too.
  if (Sender > kCompanionBase) LastCompanion = 0;
  MailBox().AddMessage(Sender == 101 ? 100 : Sender, Name, Text, Time, 0);
}

// Position counts from 1. With three letters, 1 shows only the next button, 2 shows both and 3
// only the previous one.
void TReadFurMailBoxForm::UpdateNavigation() {
  const int32_t count = MailBox().MessageCount();
  NextButton->Visible = Position < count;
  PrevButton->Visible = Position >= 2;
}

// Mode 1 makes Send use 14/7 instead of 14/6. AutoReply is armed only if this companion was not
// the last one replied to, so a second reply to the same letter gets no answer.
void TReadFurMailBoxForm::Reply() {
  MailboxSendMode = 1;
  if (!ComposeMailbox) return;
  ComposeMailbox->SetRecipient(SenderName);
  if (const int32_t i = house_mail::CompanionOfName(SenderName); i != 0 && i != LastCompanion) {
    ComposeMailbox->AutoReply = 1;
    LastCompanion = i;
  }
  if (InputDevice) InputDevice->SetFocusObject(ComposeMailbox->Memo);
  Hide();
}

void TReadFurMailBoxForm::NextMessage() {
  BrowseMail(*this, Position, 1);
  // The buttons are worked out from Position, so they are refreshed after browsing.
  UpdateNavigation();
}

void TReadFurMailBoxForm::PreviousMessage() {
  BrowseMail(*this, Position, -1);
  UpdateNavigation();
}

void TReadFurMailBoxForm::DeleteMessage() {
  DeleteShownMail(*this, Position);
}

void TReadFurMailBoxForm::Reset() {
  Position = 0;
  UnreadCount = 0;
  SenderId = 0;
  AtMailbox = 0;
  SenderName.clear();
  ShownName.clear();
  DateText.clear();
  Invitation = 0;
  Memo->Clear(false);
  NextButton->Visible = true;
  PrevButton->Visible = true;
}

void TReadFurMailBoxForm::ImportMailboxLog() {
  TMailSaveBoxForm::OpenLog(3);
}

// Clears the read window and removes the old mailbox log folder of one character. Slot 2 uses the
// account number plus 4,500,000: account 1,000,123 gives 5,500,123. Any other slot than 1 or 2
// does nothing.
void TReadFurMailBoxForm::ListLogFiles(uint32_t Account, uint8_t Slot) {
  if (Slot != 1 && Slot != 2) return;
  const uint32_t id = Slot == 1 ? Account : Account + 4'500'000u;
  if (ReadMailbox) ReadMailbox->Reset();
  const bool grouped = links::Ask(MailLinks().ServerGrouped, false);
  RemoveDatFolder(OldLogFolderName(3, MailServerNumber(ChosenServerNumber, grouped), id));
}

void TReadFurMailBoxForm::Paint() {
  TFq_FixedForm::Paint();
  const TPoint at = AbsolutePos();
  // The base class has painted by now, so these pictures and texts lie over the window's own.
  if (!NextButton->Visible) house_mail::DrawPicture("icon_NextMail_1", at.X + 27, at.Y + 310);
  if (!PrevButton->Visible) house_mail::DrawPicture("icon_PrevMail_1", at.X + 27, at.Y + 285);
  Tju_Chinese::DrawText(at.X + 27, at.Y + 46, 0, house_mail::kWhite, 0, 200, 16, DateText);
  Tju_Chinese::DrawText(at.X + 80, at.Y + 63, 0, house_mail::kWhite, 0, 160, 16, ShownName);
  if (const int32_t companion = house_mail::CompanionOfName(SenderName); companion != 0)
    house_mail::DrawCompanion(companion, Blink, at.X + 185, at.Y + 241);
  else
    house_mail::DrawItemIcon(at.X + 165, at.Y + 208);
  if (Invitation) house_mail::DrawPicture("form_invitation2", at.X + 19, at.Y + 56);
}

// --- The compose window -----------------------------------------------------------------

TFurMailBoxForm::TFurMailBoxForm() {
  ClassTag = "TFurMailBoxForm";
  SetPicture("Form_MailBox", 104, 120, 257, 350, false, 0, 0, 0, 0);
  NewActionButton(this, "Btn_Close_s_1", 235, 23, 17, 17, [this] { Hide(); });
  SendButton = NewActionButton(this, "Btn_sendMail_2", 27, 285, 67, 25, [this] { Send(); });
  NewActionButton(this, "btn_Clear_1", 97, 285, 67, 25, [this] { Memo->Clear(false); });
  LogButton = NewActionButton(this, "btn_PastMail_1", 167, 285, 67, 25, [this] {
    if (MailSaveBoxForm) MailSaveBoxForm->Show();
    Hide();
  });
  TFq_FixedButton* close =
      NewActionButton(this, "Btn_Close_1", 84, 318, 88, 25, [this] { Hide(); });
  close->Hint = "[ESC]";
  close->ShowHint = true;
  Recipient = NewTextField(this, 51, 60, 100, 20, house_mail::kWhite);
  NameListButton =
      NewActionButton(this, "Btn_nameList_1", 163, 56, 67, 25, [this] { ToggleNameList(); });
  // The panel starts at x = 257, the window's width, so it opens just past the right edge.
  NamePanel = new TNameListPanel(this, 257, 0);
  NamePanel->TitlePicture = "Form_NameList";
  // The mailbox's list ends above the panel's foot: rows 70..234.
  NamePanel->SetListHeight(kNameListRowsEnd - 70);
  NamePanel->OnPick = [this](int32_t line) {
    std::string name;
    // A click on a line without a name leaves the recipient and the panel as they are.
    if (!NamePanel->NameAt(line, name)) return;
    Recipient->SetText(name.substr(0, kRecipientBytes));
    NamePanel->ShowPanel(false);
  };
  Recipient->SetMaxLength(kRecipientBytes);
  Recipient->Focusable = true;
  Memo = house_mail::LetterMemo(this, false);
  Visible = false;
}

TFurMailBoxForm::~TFurMailBoxForm() {
  if (ComposeMailbox == this) ComposeMailbox = nullptr;
}

// Goes back to its fixed place each time. The read window's mailbox flag is taken over only when
// it is set, so a 0 there does not wipe out the one set here.
void TFurMailBoxForm::Show() {
  Left = 104;
  Top = 120;
  if (ReadMailbox) {
    if (ReadMailbox->AtMailbox) AtMailbox = ReadMailbox->AtMailbox;
    if (ReadMailbox->Visible) ReadMailbox->Hide();
  }
  Blink.Restart(FrameTime);
  TFq_Form::Show();
  house_mail::TellChatBars(3);
  if (InputDevice) InputDevice->SetFocusObject(Memo);
}

void TFurMailBoxForm::Hide() {
  TFq_Form::Hide();
  // The flag lasts only while the window is open; what opens it next must set it again.
  AtMailbox = 0;
  house_mail::TellChatBars(2);
}

void TFurMailBoxForm::SetRecipient(const std::string& Name) {
  Recipient->SetText(Name.substr(0, kRecipientBytes));
  Show();
}

void TFurMailBoxForm::ToggleNameList() {
  NamePanel->Toggle();
}

// Unread letters come first: the read window opens on the next one, and the compose window only
// when nothing is waiting. A Flag of 0 leaves the mailbox flag unchanged.
void TFurMailBoxForm::OpenMailbox(uint8_t Flag) {
  if (ReadMailbox && ReadMailbox->UnreadCount > 0) {
    if (Flag != 0) ReadMailbox->AtMailbox = Flag;
    ReadMailbox->Show();
    ReadMailbox->NextMessage();
    // Both unread counts must be down to 0, the general mail's and the mailbox's. This is asked
    // after NextMessage, when the letter has been shown.
    if (MailBox().UnreadCount + ReadMailbox->UnreadCount == 0) StopChatBlinkIfAllRead();
    return;
  }
  if (Flag != 0) AtMailbox = Flag;
  Show();
}

// The checks come before the sound and Hide, so a refused letter stays open for correction. After
// that the name decides: a companion's is answered here, any other goes out as a request.
void TFurMailBoxForm::Send() {
  namespace m = house_mail;
  const std::string to = Recipient->Text;
  if (to.empty()) return ShowTimedMessage("No target player", m::kNotice);
  // The typed name is raised to capitals first, so "anna" is also caught for a player named
  // "ANNA".
  if (LocalPlayer && m::Upper(to) == LocalPlayer->Name)
    return ShowTimedMessage("Can't send self", m::kNotice);
  if (Memo->Text.empty()) return ShowTimedMessage("Enter content", m::kNotice);
  if (m::Trimmed(to) == "GMCenter") return ShowTimedMessage("Can't be sent to GM", m::kNotice);
  PlaySoundByName(m::kMailSound);
  Hide();
  bool answered = false;
  for (int32_t i = 1; i <= 9; ++i) {
    const uint16_t npc = CompanionIdOfIndex(i);
    if (to != TFNpc::CompanionNameOfId(npc)) continue;
    const TFollowNpc* partner = m::PartnerOf(TFNpc::CompanionIdOfName(to));
    // A companion who is no partner, or not being answered, gets nothing.
    if (!partner || AutoReply == 0) return;
    // One armed reply gives one answer; Reply has to set the flag again for the next.
    AutoReply = 0;
    static const char* const kAnswers[] = {"\xB6\xE2~", "^^", "~^^~", ":)", ":["};
    const std::string name = partner->Name.empty() ? to : partner->Name;
    // The sender number is the base plus the NPC id. ShowMessage recognises companions by a number
    // above the base and subtracts it to find the name.
    if (ReadMailbox)
      ReadMailbox->AddMessage(TReadFurMailBoxForm::kCompanionBase + npc, name, Now(),
                              kAnswers[std::clamp(Random(5), 0, 4)]);
    PlaySoundByName(m::kMailSound);
    StartChatBlink();
    answered = true;
  }
  // A game master's mute of the own character (the friend mail window's
  // flag) keeps the letter from going out.
  if (!answered && m::InGameWorld()) {
    if (SendMailForm && SendMailForm->MuteFlag)
      ShowTimedMessage("Muted", 2000);
    else if (FConnect)
      FConnect->Send(14, MailboxSendMode == 0 ? 6 : 7, 0);
  }
  // The request's builder reads the memo, so it is cleared only after Send. The copy in LastSent
  // lets MailResult bring the letter back when there is no such player.
  LastSent = Memo->Text;
  Memo->Clear(false);
}

void TFurMailBoxForm::MailResult(std::string_view Payload) {
  net::Reader in(Payload);
  in.minor();
  in.u8();
  switch (in.u8()) {
    case 1:
      ShowTimedMessage("No player", house_mail::kNotice);
      // The returned letter goes below whatever has been typed since, so neither text is lost.
      Memo->Reflow(Memo->Text + "\r" + LastSent, 0);
      return;
    case 2:
      ShowTimedMessage("Need mailbox to send", house_mail::kNotice);
      AtMailbox = 0;
      return;
    default:
      return;
  }
}

// After the two leading bytes come the sender as i32, a length byte, the name, the time as f64 and
// the text, which has no length and takes the rest. A name of 5 bytes thus needs 13 more bytes to
// be there.
void TFurMailBoxForm::ReceiveMail(std::string_view Payload) {
  net::Reader in(Payload);
  in.minor();
  in.u8();
  const int32_t sender = in.i32();
  const uint8_t n = in.u8();
  // The name and the time must be whole; the text may be empty.
  in.need(size_t(n) + 8);
  const std::string name = in.bytes(n);
  const double time = in.f64();
  const std::string text = in.rest();
  if (ReadMailbox) ReadMailbox->AddMessage(sender, name, time, text);
  PlaySoundByName(house_mail::kMailSound);
  StartChatBlink();
}

void TFurMailBoxForm::MailboxOpened() {
  AtMailbox = 1;
  OpenMailbox(1);
}

void TFurMailBoxForm::Reset() {
  AtMailbox = 0;
  Memo->Clear(false);
  Recipient->Clear();
}

void TFurMailBoxForm::Paint() {
  // The panel is placed before the base class paints, so it is drawn beside the window's present
  // position.
  NamePanel->PlaceBeside(Left, Width, 800);
  TFq_Form::Paint();
  const TPoint at = AbsolutePos();
  // The companion's figure shows only while an automatic answer is armed; a companion's name typed
  // by hand keeps the item picture.
  const int32_t companion = AutoReply != 0 ? house_mail::CompanionOfName(Recipient->Text) : 0;
  if (companion != 0)
    house_mail::DrawCompanion(companion, Blink, at.X + 185, at.Y + 241);
  else
    house_mail::DrawItemIcon(at.X + 163, at.Y + 207);
}

// --- Registration -----------------------------------------------------------------------

void RegisterHouseMailMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  Handlers.on(
      14, 16,
      [](std::string_view payload) {
        // The second byte picks the case below, so a payload of less than two bytes is dropped.
        if (!ComposeMailbox || payload.size() < 2) return;
        switch (uint8_t(payload[1])) {
          case 1:
            ComposeMailbox->MailResult(payload);
            return;
          case 2:
            ComposeMailbox->ReceiveMail(payload);
            return;
          case 3:
            ComposeMailbox->MailboxOpened();
            return;
          default:
            return;
        }
      },
      house_mail::kOwner);
  for (const uint8_t minor : {6, 7})
    Builders.on(
        14, minor,
        [minor](uint8_t, uint32_t, net::BodyList& out) {
          // Without the window or the player no body is added.
          if (!ComposeMailbox || !LocalPlayer) return;
          // The name's length goes out as one byte, which the field's limit of kRecipientBytes has
          // to fit. The letter follows without a length, as the last field.
          const std::string& to = ComposeMailbox->Recipient->Text;
          out.add(net::Body(14, minor)
                      .u32(LocalPlayer->Id)
                      .u8(uint8_t(to.size()))
                      .bytes(to)
                      .bytes(ComposeMailbox->Memo->Text)
                      .take());
        },
        house_mail::kOwner);
}

void RegisterWindowClasses_houseMail(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TFurMailBoxForm", registration::WindowClass<TFurMailBoxForm>(
                                             "features/housing", {&ComposeMailbox}));
  Factories.AddWindow("TReadFurMailBoxForm", registration::WindowClass<TReadFurMailBoxForm>(
                                                 "features/housing", {&ReadMailbox}));
}

// On entry both windows are emptied, so that no text or letter position stays from an earlier
// character, and the mailbox log is opened.
void RegisterHouseMailEntry(registration::StepRegistry& Entry) {
  Entry.Register("FurMailBox", [] {
    if (ComposeMailbox) ComposeMailbox->Reset();
  });
  Entry.Register("ReadFurMailBox", [] {
    if (ReadMailbox) ReadMailbox->Reset();
  });
  Entry.Register("FurMailLoad", [] { TReadFurMailBoxForm::ImportMailboxLog(); });
}

void RegisterHouseMailReturn(registration::StepRegistry& Return) {
  Return.Register("FurMail", [] {
    if (ComposeMailbox) ComposeMailbox->Reset();
    if (ReadMailbox) ReadMailbox->Reset();
  });
}
