/*
 * Runs two forum windows: a panel of up to twelve news titles, and a smaller panel of page links
 * that can open it. Showing the news panel reloads its entries from a program-supplied topics slot
 * or a local file, and matches their titles against those remembered as read. Clicking a title
 * opens its address in the browser, stores the link number in LastLink and sends request 88/20,
 * whose builder reads that number back through Hv_ForumForm. Server replies reach the panel
 * through the same pointer and do nothing while it is null.
 */
#include "features/events/forum_form.h"

#include <optional>
#include <string>
#include <vector>

#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/browser.h"
#include "platform/debug_log.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "platform/hook_calls.h"
#include "platform/settings.h"
#include "player/player.h"
#include "text/chinese.h"
#include "world/world_players.h"

// The constructors below do not assign these pointers, but the destructors reset them, and the
// message code tests them before use.
THv_ForumForm* Hv_ForumForm = nullptr;
TIY_ForumForm* IY_ForumForm = nullptr;

namespace {

constexpr uint8_t kMajor = 88;
constexpr const char* kOwner = "news panel";
constexpr uint64_t kMaxNewsBytes = 64 * 1024;
constexpr uint64_t kMaxUrlFileBytes = 4 * 1024;
constexpr const char* kUrlFile = "Data\\Url.dat";
constexpr int32_t kReadRewardMs = 2'000;
// A title of 21 or 22 bytes stays whole, because 20 bytes plus three dots would be longer than the
// title itself.
constexpr size_t kTitleKeep = 20;
constexpr size_t kTitleWhole = 22;

// Colours as $00BBGGRR.
constexpr uint32_t kNoteColour = 0xFF9415;  // RGB(21, 148, 255)
constexpr uint32_t kKindColour = 0x008000;
constexpr uint32_t kUnreadColour = 0x0000FF;  // red
constexpr uint32_t kReadColour = 0x800080;    // purple
constexpr uint32_t kWhite = 0xFFFFFF;

// Accepts an optional sign and one to nine digits, a length that cannot overflow. "-12" gives -12,
// while "", "+" and "12a" fail. A bad character can leave value partly built, so use it only after
// a true result.
bool DecimalNumber(std::string_view s, int64_t& value) {
  size_t i = 0;
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    i = 1;
  }
  if (i == s.size() || s.size() - i > 9) return false;
  value = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    value = value * 10 + (s[i] - '0');
  }
  if (negative) value = -value;
  return true;
}

// The next carriage-return ended field; false when none is left.
bool CutField(std::string_view& text, std::string& field) {
  // text moves on only when a carriage return was found, so a cut-off tail stays where it is. An
  // empty field still counts: "\rabc" gives "" and leaves "abc".
  const size_t cr = text.find('\r');
  if (cr == std::string_view::npos) return false;
  field.assign(text.substr(0, cr));
  text.remove_prefix(cr + 1);
  return true;
}

// Control bytes become question marks so that a logged address stays on one line. The cast
// matters: where char is signed, Big5 bytes from 0x80 up would otherwise compare below 0x20.
std::string Printable(std::string_view s) {
  std::string out;
  for (const char c : s)
    out += uint8_t(c) < 0x20 || uint8_t(c) == 0x7F ? '?' : c;
  return out;
}

TFq_FixedButton* ForumButton(TFq_GrBasic* parent, const std::string& picture, int32_t x, int32_t y,
                             int32_t w, int32_t h) {
  return NewPictureButton(parent, picture, x, y, w, h);
}

// The zero is not the link number. The builder for 88/20 ignores its arguments and takes LastLink
// from the panel, so callers must set that field first.
void SendLink() {
  if (FConnect) FConnect->Send(kMajor, 20, 0);
}

}  // namespace

std::vector<TNewsRecord> ParseNewsText(std::string_view Text) {
  std::vector<TNewsRecord> records;
  while (records.size() < size_t(THv_ForumForm::kEntries)) {
    TNewsRecord r;
    int64_t kind = 0;
    // The || chain cuts the fields in the order they are sent and stops at the first failure. The
    // record is stored only after all four succeed, so a half-read one is dropped.
    if (!CutField(Text, r.Address) || !CutField(Text, r.Kind) || !DecimalNumber(r.Kind, kind) ||
        !CutField(Text, r.Note) || !CutField(Text, r.Title))
      break;
    records.push_back(std::move(r));
  }
  return records;
}

std::string NewsTitle(const std::string& Title) {
  if (Title.size() <= kTitleWhole) return Title;
  // A 30-byte title keeps 20 bytes before the dots, or 19 when byte 20 is the first half of a Big5
  // character.
  return CutBig5Text(Title, int32_t(kTitleKeep)) + "...";
}

std::string NewsKindWord(const std::string& Kind) {
  int64_t n = 0;
  // Text that is not a number comes back unchanged, while an unlisted number is rebuilt from its
  // value, so "007" shows as "7".
  if (!DecimalNumber(Kind, n)) return Kind;
  switch (n) {
    case 1:
      return "EXP";
    case 2:
      return "Chat";
    case 3:
      return "INT";
    case 4:
      return "problem";
    default:
      return std::to_string(n);
  }
}

std::string ReadNewsSource() {
  const std::string name = platform::ClientSettings().Get("news.source");
  std::vector<uint8_t> bytes;
  // An unset name or a failed read gives empty text, which ParseNewsText turns into no records.
  if (name.empty() || !platform::ReadWholeFile(name, bytes, kMaxNewsBytes)) return {};
  return std::string(bytes.begin(), bytes.end());
}

bool OpenOutsidePage(const std::string& Address) {
  bool clean = Address.rfind("https://", 0) == 0;
  for (const char c : Address)
    if (uint8_t(c) < 0x20 || uint8_t(c) == 0x7F) clean = false;
  if (!clean) {
    platform::DeveloperLogLine("Page address refused: \"" + Printable(Address) + "\"");
    return false;
  }
  return OpenWebPage(Address);
}

TForumLinks& ForumLinks() {
  // Built on the first call and shared from then on; the returned reference lets the program fill
  // the slots in place.
  static TForumLinks links;
  return links;
}

// --- The news panel ---------------------------------------------------------

THv_ForumForm::THv_ForumForm() {
  ClassTag = "THv_ForumForm";
  SetPicture("Form_forum_3", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth,
             kHeight, false, 0, 0, 0, 0);
  CloseButton = ForumButton(this, "Btn_Close_1", 238, 388, 88, 25);
  CloseButton->OnLeftUp = [this] { Hide(); };
  SmallCloseButton = ForumButton(this, "Btn_Close_s_1", 540, 23, 17, 17);
  SmallCloseButton->OnLeftUp = [this] { Hide(); };
  Visible = false;
}

THv_ForumForm::~THv_ForumForm() {
  // Only the instance the global points to may clear it, so destroying another one does not cut
  // off the live panel.
  if (Hv_ForumForm == this) Hv_ForumForm = nullptr;
}

void THv_ForumForm::LoadNews() {
  for (int32_t i = 1; i <= kEntries; ++i) {
    TNewsEntry& e = Entries[size_t(i)];
    e.Address.clear();
    e.Note.clear();
    e.KindWord.clear();
  }
  // An answer from the service wins even if its text is empty; the file is read only when the
  // optional holds nothing.
  const std::optional<std::string> topics =
      links::Ask(ForumLinks().ForumTopics, std::optional<std::string>());
  const std::vector<TNewsRecord> records = ParseNewsText(topics ? *topics : ReadNewsSource());
  for (size_t k = 0; k < records.size(); ++k) {
    // Slot 0 stays unused, so record 0 fills entry 1 and entry numbers match the link numbers sent
    // to the server.
    TNewsEntry& e = Entries[k + 1];
    const TNewsRecord& r = records[k];
    e.Address = r.Address;
    e.Note = r.Note;
    e.Title = NewsTitle(r.Title);
    e.Visited = 0;
    TForumRec* known = nullptr;
    // Titles are compared as drawn, after shortening, so two long titles with the same first 20
    // bytes share one read mark.
    for (int32_t m = 1; m <= kReadMemory && !known; ++m)
      if (ReadMemory[size_t(m)].Title == e.Title) known = &ReadMemory[size_t(m)];
    if (known) {
      e.Visited = known->Read != 0 ? 1 : 0;
    } else {
      // A new title takes the first free slot as unread. When all twenty slots are taken it is
      // shown but not remembered.
      for (int32_t m = 1; m <= kReadMemory; ++m) {
        if (!ReadMemory[size_t(m)].Title.empty()) continue;
        ReadMemory[size_t(m)] = {e.Title, 0};
        break;
      }
    }
    e.KindWord = NewsKindWord(r.Kind);
  }
}

void THv_ForumForm::Show() {
  LoadNews();
  Invitation = 0;
  InvitationAddress.clear();
  std::vector<uint8_t> bytes;
  if (platform::ReadWholeFile(kUrlFile, bytes, kMaxUrlFileBytes) && !bytes.empty()) {
    const std::string text(bytes.begin(), bytes.end());
    // Only the first line is the address; without a line break the whole file is taken.
    InvitationAddress = text.substr(0, text.find_first_of("\r\n"));
    Invitation = 1;
  }
  TFq_Form::Show();
}

// Paint calls this on each pass, so the picture is set again only when the height or picture name
// differs. Passing the current Left and Top keeps the window where it stands.
void THv_ForumForm::ApplyLayout() {
  const bool invited = Invitation != 0;
  const int32_t height = invited ? kHeight : kPlainHeight;
  if (Height != height || PictureName != (invited ? "Form_forum_3" : "Form_forum_1"))
    SetPicture(invited ? "Form_forum_3" : "Form_forum_1", Left, Top, kWidth, height, false, 0, 0, 0,
               0);
  CloseButton->Top = invited ? 388 : 317;
}

// Entries run down the left column (1 to 6), then the right (7 to 12), each split into two groups
// of three rows 20 pixels apart. Entry 8 has column 1 and inColumn 1, giving {306, 165}; entry 4
// starts the lower group at {33, 246}.
TPoint THv_ForumForm::EntryPos(int32_t Index) {
  const int32_t column = (Index - 1) / 6;
  const int32_t inColumn = (Index - 1) % 6;
  return {column == 0 ? 33 : 306, (inColumn < 3 ? 145 : 246) + (inColumn % 3) * 20};
}

int32_t THv_ForumForm::EntryAt(TPoint Screen) const {
  const TPoint at = AbsolutePos();
  for (int32_t i = 1; i <= kEntries; ++i) {
    const TPoint p = EntryPos(i);
    const int32_t x = at.X + p.X + kTitleOffset, y = at.Y + p.Y;
    // Six pixels a byte makes a two-byte Big5 character 12 wide, and a 23-byte title 138. An empty
    // title has no width, so it can't be hit.
    const int32_t w = kCharWidth * int32_t(Entries[size_t(i)].Title.size());
    if (Screen.X >= x && Screen.X < x + w && Screen.Y >= y && Screen.Y < y + 12) return i;
  }
  return 0;
}

// Tests the position only, not whether the line is shown; Click checks Invitation itself, and
// Paint returns before calling this when there is none.
bool THv_ForumForm::OverInvitation(TPoint Screen) const {
  const TPoint at = AbsolutePos();
  const int32_t x = at.X + kInvitationX, y = at.Y + kInvitationY;
  const int32_t w = kCharWidth * int32_t(std::string_view(kInvitationText).size());
  return Screen.X >= x && Screen.X < x + w && Screen.Y >= y && Screen.Y < y + 12;
}

void THv_ForumForm::Paint() {
  if (!Visible) return;
  ApplyLayout();
  TFq_Form::Paint();
  const TPoint at = AbsolutePos();
  // Without an input device the point lies off the screen, so that nothing is highlighted.
  const TPoint mouse = InputDevice ? InputDevice->GetMousePos() : TPoint{-1, -1};
  const int32_t hover = EntryAt(mouse);
  for (int32_t i = 1; i <= kEntries; ++i) {
    const TNewsEntry& e = Entries[size_t(i)];
    const TPoint p = EntryPos(i);
    const int32_t x = at.X + p.X, y = at.Y + p.Y;
    Tju_Chinese::DrawText12(x, y, 0, kNoteColour, 0, 0, 12, e.Note);
    Tju_Chinese::DrawText12(x + 64, y, 0, kKindColour, 0, 0, 12, "<" + e.KindWord + ">");
    // Under the mouse this same colour becomes the background behind white text, so read and
    // unread titles still differ.
    const uint32_t colour = e.Visited ? kReadColour : kUnreadColour;
    if (hover == i)
      Tju_Chinese::DrawText12(x + kTitleOffset, y, 2, kWhite, colour, 0, 12, e.Title);
    else
      Tju_Chinese::DrawText12(x + kTitleOffset, y, 0, colour, 0, 0, 12, e.Title);
  }
  if (Invitation == 0) return;
  const int32_t x = at.X + kInvitationX, y = at.Y + kInvitationY;
  if (OverInvitation(mouse))
    Tju_Chinese::DrawText12(x, y, 2, kWhite, kUnreadColour, 0, 12, kInvitationText);
  else
    Tju_Chinese::DrawText12(x, y, 0, kUnreadColour, 0, 0, 12, kInvitationText);
}

void THv_ForumForm::Click() {
  TFq_Form::Click();
  if (!InputDevice) return;
  const TPoint mouse = InputDevice->GetMousePos();
  // Title boxes end above the invitation line (298 against 340 from the window top), so one click
  // follows at most one link.
  if (const int32_t i = EntryAt(mouse); i != 0) OpenEntry(i);
  if (Invitation != 0 && OverInvitation(mouse)) {
    OpenOutsidePage(InvitationAddress);
    LastLink = kInvitationLink;
    SendLink();
  }
}

void THv_ForumForm::OpenEntry(int32_t Index) {
  if (Index < 1 || Index > kEntries) return;
  TNewsEntry& e = Entries[size_t(Index)];
  // The result is not used: the entry is marked and the request sent even when the address is
  // refused.
  OpenOutsidePage(e.Address);
  e.Visited = 1;
  LastLink = uint8_t(Index);
  SendLink();
  // LoadNews stores a title once, so the first match is enough. Another entry with the same title
  // changes colour only at the next load.
  for (int32_t m = 1; m <= kReadMemory; ++m) {
    if (ReadMemory[size_t(m)].Title != e.Title) continue;
    ReadMemory[size_t(m)].Read = 1;
    break;
  }
}

void THv_ForumForm::RevNewsNotice(std::string_view Payload) {
  const uint8_t flag = net::Reader(Payload).u8();
  // Flag 1 means nothing to announce here; any other value starts the flash unless the icon is
  // already flashing.
  if (flag == 1 || links::Ask(ForumLinks().ForumIconFlashing, false)) return;
  links::Call(ForumLinks().FlashForumIcon);
}

void THv_ForumForm::RevReadReward(std::string_view Payload) {
  const uint32_t exp = net::Reader(Payload).u32();
  if (exp == 0 || !TimedMsgBox) return;
  const std::string name = LocalPlayer ? LocalPlayer->Name : std::string();
  // A notice like every other: it holds no input, so the next title can be
  // clicked while it shows.
  TimedMsgBox->ShowMessage(name + " EXP gained: " + std::to_string(exp), kReadRewardMs, false,
                           false);
}

// --- The link panel ---------------------------------------------------------

TIY_ForumForm::TIY_ForumForm() {
  ClassTag = "TIY_ForumForm";
  SetPicture("Form_forum_4", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth,
             kHeight, false, 0, 0, 0, 0);
  CloseButton = ForumButton(this, "Btn_Close_1", 131, 317, 88, 25);
  CloseButton->OnLeftUp = [this] { Hide(); };
  SmallCloseButton = ForumButton(this, "Btn_Close_s_1", 326, 23, 17, 17);
  SmallCloseButton->OnLeftUp = [this] { Hide(); };
  // The tag ties a button to its setting and its LinkButtons slot. Tag 2 stands above tag 1 on
  // screen, so array order is not tag order.
  const struct {
    const char* Picture;
    int32_t X, Y, W, H, Tag;
  } links[] = {// Sixty pixels apart, so that the 81-pixel third link ends inside the
               // 345-pixel panel above the close button (at 300 it fell under both).
               {"btn_Forum2", 78, 100, 190, 48, 2},
               {"btn_Forum1", 78, 160, 190, 48, 1},
               {"btn_Forum3", 79, 220, 188, 81, 3}};
  for (const auto& l : links) {
    TFq_FixedButton* b = ForumButton(this, l.Picture, l.X, l.Y, l.W, l.H);
    b->Tag = l.Tag;
    b->OnLeftUpTag = [this](int32_t tag) { OpenLink(tag); };
    LinkButtons[size_t(l.Tag)] = b;
  }
  // The news panel has no control of its own on the mini-map frame.
  NewsButton = ForumButton(this, "btn_ForumNews", 258, 60, 60, 25);
  NewsButton->OnLeftUp = [this] { OpenNews(); };
  Visible = false;
}

TIY_ForumForm::~TIY_ForumForm() {
  if (IY_ForumForm == this) IY_ForumForm = nullptr;
}

void TIY_ForumForm::OpenLink(int32_t Tag) {
  if (Tag < 1 || Tag > 3) return;
  // Tag 2 reads "forum.link2". An empty setting fails the https test, so the click just writes a
  // log line.
  OpenOutsidePage(platform::ClientSettings().Get("forum.link" + std::to_string(Tag)));
}

void TIY_ForumForm::OpenNews() {
  if (Hv_ForumForm) Hv_ForumForm->Show();
}

// --- Registration -----------------------------------------------------------

void RegisterForumMessages(net::Dispatcher& handlers, net::Composer& builders) {
  // The handlers look up the global when a message arrives, not when they are registered, so
  // registration can come before the panel exists.
  handlers.on(
      kMajor, 25,
      [](std::string_view payload) {
        if (Hv_ForumForm) Hv_ForumForm->RevNewsNotice(payload);
      },
      kOwner);
  handlers.on(
      kMajor, 28,
      [](std::string_view payload) {
        if (Hv_ForumForm) Hv_ForumForm->RevReadReward(payload);
      },
      kOwner);
  // The link followed, as a 16-bit value with a zero high byte.
  builders.on(
      kMajor, 20,
      [](uint8_t, uint32_t, net::BodyList& out) {
        // Sends 1 to 12 for a news entry, 99 for the invitation, and 0 when there is no panel or
        // no link was followed yet.
        out.add(net::Body(kMajor, 20).u16(Hv_ForumForm ? Hv_ForumForm->LastLink : 0).take());
      },
      kOwner);
}

void RegisterWindowClasses_forum(registration::WindowRegistry& Factories) {
  using registration::WindowClass;
  // Each class is registered together with the address of its global pointer, which the
  // constructors leave alone.
  Factories.AddWindow("THv_ForumForm",
                      WindowClass<THv_ForumForm>("features/events", {&Hv_ForumForm}));
  Factories.AddWindow("TIY_ForumForm",
                      WindowClass<TIY_ForumForm>("features/events", {&IY_ForumForm}));
}
