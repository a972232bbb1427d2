/*
 * Runs two windows and the 34/2 message: a tips browser fed by two text files, and a fee window
 * whose text the server's reply replaces. Parsing sits in free functions that touch no window; the
 * forms turn their results into list and memo lines. Each constructor makes its child widgets
 * first and loads its files last, because loading writes into those widgets. The reply handler
 * finds the fee window through its global pointer, which the destructor clears.
 */
#include "features/events/online_info.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "features/events/task_view.h"
#include "graphics/pic_db.h"
#include "gui/components/panel.h"
#include "gui/lists/memo.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "gui/widgets/scroll_bar.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "text/helpers.h"

Tux_OnLineTip* Ux_OnLineTip = nullptr;
Tux_Charge* Ux_Charge = nullptr;

namespace {

constexpr const char* kInfoOwner = "features/events on-line info";
constexpr std::string_view kTitleFile = "txt\\hotkeyt.txt";
constexpr std::string_view kTipFile = "txt\\hotkeye.txt";
constexpr std::string_view kChargeFile = "txt\\charge.txt";
constexpr int32_t kTitleColour = 0xFFF5;
constexpr int32_t kTextColour = 0xFFFF;

TFq_panel* InfoPanel(TFq_GrBasic* parent, int32_t x, int32_t y, int32_t w, int32_t h) {
  auto* p = new TFq_panel(parent);
  p->SetPicture("panel10", x, y, w, h, true, 0, 0, 40, 40);
  p->SetBorders(7, 7, 7, 7);
  p->HoverLook = false;
  p->Focusable = false;
  return p;
}

TFq_ScrollButton* InfoBar(TFq_GrBasic* parent, int32_t x, int32_t y) {
  auto* bar = new TFq_ScrollButton(parent);
  // The sample rail is shorter than the bar; the track keeps the full height.
  bar->SetPicture("rail_H4", x, y, 9, 175, true, 0, 0, 9, 152);
  bar->SetTrackHeight(175);
  bar->SetThumbPicture("bar_H4", 0, 0, 9, 20);
  bar->Focusable = false;
  bar->Visible = false;
  return bar;
}

// On failure out is left as it was; the callers here pass a fresh string, so a missing file reads
// as no text. The bytes are taken over unconverted.
bool ReadGameText(std::string_view name, std::string& out) {
  std::vector<uint8_t> bytes;
  if (!platform::ReadWholeFile(name, bytes)) return false;
  out.assign(bytes.begin(), bytes.end());
  return true;
}

// The picture from the database; the window's own file was loaded into it
// with the sample pictures, so a miss means it is absent.
void DrawInfoPicture(const char* name, int32_t x, int32_t y) {
  if (!PicDB) return;
  const int32_t i = PicDB->IndexOfName(name);
  if (i >= 0) PicDB->Draw(i, x, y, true, 0);
}

// Days since 1970-01-01 of a civil date, and back.
int64_t DaysFromCivil(int64_t y, uint32_t m, uint32_t d) {
  // Years are counted from 1 March: January and February become months 10 and 11 of the year
  // before, which puts the leap day at the very end of the counted year.
  y -= m <= 2;
  // An era is 400 years, always 146097 days. The y - 399 makes the division round down for
  // negative years.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const uint32_t yoe = uint32_t(y - era * 400);
  // Day within the year that starts on 1 March. For 1 May, (153 * 2 + 2) / 5 = 61, the days of
  // March and April together.
  const uint32_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const uint32_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 719468 shifts day 0 to 1970-01-01: for that date the era is 4, doe is 135080, and 4 * 146097 +
  // 135080 = 719468.
  return era * 146097 + int64_t(doe) - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, uint32_t& m, uint32_t& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const uint32_t doe = uint32_t(z - era * 146097);
  // The corrections take the leap days out before dividing by 365. On an era's last day, doe
  // 146096, they give 145999 / 365 = 399; without them the result would be year 400, outside the
  // era.
  const uint32_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const uint32_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const uint32_t mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  // January and February go back to the calendar year they were moved out of.
  y = int64_t(yoe) + era * 400 + (m <= 2);
}

// The whole string must be digits: from_chars takes no sign or space for an unsigned value, and
// the end check refuses "12a". Four characters at most keep the value at 9999 or below.
bool ParseNumber(std::string_view s, uint32_t& out) {
  if (s.empty() || s.size() > 4) return false;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// "yyyy/M/d", the short date of this client.
bool ParseShortDate(std::string_view s, int64_t& days) {
  const size_t a = s.find('/');
  // With no first slash b is npos too. A third slash ends up in the day part, where ParseNumber
  // refuses it.
  const size_t b = a == std::string_view::npos ? a : s.find('/', a + 1);
  if (b == std::string_view::npos) return false;
  uint32_t y = 0, m = 0, d = 0;
  if (!ParseNumber(s.substr(0, a), y) || !ParseNumber(s.substr(a + 1, b - a - 1), m) ||
      !ParseNumber(s.substr(b + 1), d))
    return false;
  if (y < 1 || m < 1 || m > 12 || d < 1) return false;
  int64_t ny = 0;
  uint32_t nm = 0, nd = 0;
  // The day has no upper check before this; one past the month's end rolls into the next month.
  // 2026/2/30 comes back as 2026/3/2, so comparing month and day is enough to refuse it.
  days = DaysFromCivil(y, m, d);
  CivilFromDays(days, ny, nm, nd);
  return nm == m && nd == d;  // 2026/2/30 is no date
}

std::string ShortDate(int64_t days) {
  int64_t y = 0;
  uint32_t m = 0, d = 0;
  CivilFromDays(days, y, m, d);
  return std::to_string(y) + "/" + std::to_string(m) + "/" + std::to_string(d);
}

}  // namespace

TTipBook ParseTipBook(std::string_view TitleFile, std::string_view TextFile) {
  TTipBook book;
  for (std::string_view line : platform::TextLines(TitleFile)) {
    if (line.empty()) continue;
    uint32_t first = 0;
    if (!ParseNumber(line.substr(0, std::min<size_t>(3, line.size())), first) || first == 0)
      continue;  // no line to start from: the title would show nothing
    // Title and first line are added together, so both vectors share one index, the tip's.
    book.Titles.emplace_back(line.size() > 4 ? line.substr(4) : std::string_view());
    book.FirstLines.push_back(uint16_t(first));
  }
  // No text line is skipped, not even a short one, since the title file's numbers count these
  // lines.
  for (std::string_view line : platform::TextLines(TextFile))
    book.TextLines.emplace_back(line.size() > 4 ? line.substr(4) : std::string_view());
  return book;
}

std::vector<std::string> TipLines(const TTipBook& Book, int32_t Index) {
  if (Index < 0 || size_t(Index) >= Book.FirstLines.size()) return {};
  const size_t total = Book.TextLines.size();
  const size_t from = Book.FirstLines[size_t(Index)] - 1u;
  size_t to = size_t(Index) + 1 < Book.FirstLines.size()
                  ? size_t(Book.FirstLines[size_t(Index) + 1] - 1u)
                  : total;
  to = std::min(to, total);  // a range past the file's end stops there
  // Reached when the next tip starts at the same or an earlier line, or when this one starts past
  // the file's end.
  if (from >= to) return {};
  return {Book.TextLines.begin() + ptrdiff_t(from), Book.TextLines.begin() + ptrdiff_t(to)};
}

std::vector<std::string> FeeStatusLines(uint8_t Status, uint16_t Points, std::string_view StartDate,
                                        bool& Ok) {
  Ok = true;
  const std::string pointsLine = "Points remain: " + std::to_string(Points) + "pts";
  if (Status == 1 || Status == 2) {
    int64_t days = 0;
    // Only statuses 1 and 2 look at the date; for the others a bad date leaves Ok true.
    if (!ParseShortDate(StartDate, days)) {
      Ok = false;
      return {};
    }
    // The period ends 30 days after the start, not a calendar month: 2026/1/15 runs to 2026/2/14.
    const std::string dateLine =
        JoinWords({"Monthly fee:", ShortDate(days), "to", ShortDate(days + 30), "only"});
    return {Status == 1 ? "On monthly fee" : "Switched to fee mode", dateLine, pointsLine};
  }
  if (Status == 3) {
    // With 100 points the last line asks for 379 - 100 = 279 more.
    const int32_t fee = Tux_Charge::kFeePoints;
    return {"No enough points for a fee", "To toggle fee needed: " + std::to_string(fee) + "pts",
            pointsLine, "Needed: " + std::to_string(fee - int32_t(Points)) + "pts"};
  }
  return {};
}

// --- The tips window ----------------------------------------------------------------------

Tux_OnLineTip::Tux_OnLineTip() {
  ClassTag = "Tux_OnLineTip";
  SetPicture("Form_onLineInfo_1", 0, 0, kWidth, kHeight, false, 0, 0, 0, 0);
  TitleList = new Tux_SelectText(this);
  TitleList->SetBounds(23, 68, 417, 170);
  TitleList->SetColor(kTitleColour);
  // The clicked line number serves as the tip index, which holds because SetBook adds the titles
  // in book order.
  TitleList->OnItemClick = [this](int32_t line) { ShowTip(line); };
  TitleBar = InfoBar(this, kWidth - 25, 65);
  TitleList->AttachScrollBar(TitleBar);
  TipText = new TFq_Memo(this);
  TipText->SetBounds(30, 70, 425, 170);
  TipText->ReadOnly = true;
  TipText->Focusable = false;
  TipText->SetColor(kTextColour);
  TipText->Visible = false;
  TextBar = InfoBar(this, kWidth - 25, 65);
  TipText->AttachScrollBar(TextBar);
  TitleUpButton = NewPictureButton(this, "Btn_ArrowUp_BS", 72, 272, 75, 25);
  TitleUpButton->OnLeftUp = [this] { TitleBar->PageUp(); };
  TitleDownButton = NewPictureButton(this, "Btn_ArrowDn_BS", 157, 272, 75, 25);
  TitleDownButton->OnLeftUp = [this] { TitleBar->PageDownThumb(); };
  // The text's arrows lie exactly over the title list's arrows, so only one pair may be visible;
  // ShowTip and BackToList switch between them.
  TextUpButton = NewPictureButton(this, "Btn_ArrowUp_BS", 72, 272, 75, 25);
  TextUpButton->OnLeftUp = [this] { TextBar->PageUp(); };
  TextDownButton = NewPictureButton(this, "Btn_ArrowDn_BS", 157, 272, 75, 25);
  TextDownButton->OnLeftUp = [this] { TextBar->PageDownThumb(); };
  BackButton = NewPictureButton(this, "Btn_Cancel_s", 241, 272, 67, 25);
  BackButton->OnLeftUp = [this] { BackToList(); };
  CloseButton = NewPictureButton(this, "Btn_Close_2", 315, 272, 67, 25);
  CloseButton->OnLeftUp = [this] { Hide(); };
  SmallCloseButton = NewPictureButton(this, "Btn_Close_s_1", 443, 23, 17, 17);
  SmallCloseButton->OnLeftUp = [this] { Hide(); };
  // Made last, the frames lie under the list and the text (the first child
  // is drawn on top).
  FramePanel = InfoPanel(this, 20, 65, 435, 175);
  PagePanel = InfoPanel(this, (kWidth - 73) / 2, 240, 73, 20);
  Visible = false;
  // Must come after every widget is made: SetBook fills the list and BackToList sets the buttons'
  // visibility.
  LoadFiles();
}

Tux_OnLineTip::~Tux_OnLineTip() {
  // The global is cleared only if it names this instance, so destroying another one doesn't lose
  // the live window.
  if (Ux_OnLineTip == this) Ux_OnLineTip = nullptr;
}

void Tux_OnLineTip::LoadFiles() {
  std::string titles, texts;
  ReadGameText(kTitleFile, titles);
  ReadGameText(kTipFile, texts);
  SetBook(ParseTipBook(titles, texts));
}

void Tux_OnLineTip::SetBook(TTipBook NewBook) {
  Book = std::move(NewBook);
  TitleList->Clear();
  for (const std::string& title : Book.Titles)
    TitleList->AddLine(title, "", "");
  // A tip still on screen would belong to the old book, so the window returns to the titles.
  BackToList();
}

void Tux_OnLineTip::ShowTip(int32_t Index) {
  // An index outside the book leaves the present view untouched.
  if (Index < 0 || size_t(Index) >= Book.Titles.size()) return;
  TextBar->Reset();
  TipText->Clear(false);
  for (const std::string& line : TipLines(Book, Index))
    TipText->AddLine(line);
  TitleList->Visible = false;
  TitleUpButton->Visible = TitleDownButton->Visible = false;
  TipText->Visible = true;
  BackButton->Visible = true;
  TextUpButton->Visible = TextDownButton->Visible = true;
}

void Tux_OnLineTip::BackToList() {
  TitleList->Visible = true;
  TitleUpButton->Visible = TitleDownButton->Visible = true;
  TipText->Visible = false;
  TextBar->Visible = false;
  BackButton->Visible = false;
  TextUpButton->Visible = TextDownButton->Visible = false;
}

bool Tux_OnLineTip::TipMode() const {
  // The back button doubles as the mode flag; code that shows or hides it elsewhere would change
  // the answer.
  return BackButton && BackButton->Visible;
}

void Tux_OnLineTip::ToggleVisible() {
  if (Visible)
    Hide();
  else
    Show();
}

void Tux_OnLineTip::ToggleSkillTip() {
  if (Visible) {
    Hide();
    return;
  }
  // kSkillTip counts from 0, so this is the fifth title. With fewer titles ShowTip does nothing
  // and the window opens in the view it last had.
  ShowTip(kSkillTip);
  Show();
}

void Tux_OnLineTip::Paint() {
  if (!Visible) return;
  TFq_FixedForm::Paint();
  // Drawn after the form so that the icon lies on top of it, and only in tip mode.
  if (BackButton->Visible) {
    const TPoint at = AbsolutePos();
    DrawInfoPicture("icon_info", at.X + 237, at.Y + 271);
  }
}

// --- The fee status window ----------------------------------------------------------------

Tux_Charge::Tux_Charge() {
  ClassTag = "Tux_Charge";
  SetPicture("Form_onLineInfo_1", 0, 0, kWidth, kHeight, false, 0, 0, 0, 0);
  Memo = new TFq_Memo(this);
  Memo->SetBounds(23, 65, 432, 198);
  Memo->ReadOnly = true;
  Memo->Focusable = false;
  Memo->SetColor(kTextColour);
  SmallCloseButton = NewPictureButton(this, "Btn_Close_s_1", 419, 24, 17, 17);
  SmallCloseButton->OnLeftUp = [this] { Hide(); };
  ModeButton = NewPictureButton(this, "Btn_ChangeMode_1", 150, 265, 71, 20);
  ModeButton->OnLeftUp = [this] { RequestFeeMode(); };
  CloseButton = NewPictureButton(this, "btn_Close_1", 250, 265, 56, 20);
  CloseButton->OnLeftUp = [this] { CloseAndReset(); };
  Panel = InfoPanel(this, 20, 80, 430, 190);  // under the memo
  Visible = false;
  LoadChargeText();
}

Tux_Charge::~Tux_Charge() {
  if (Ux_Charge == this) Ux_Charge = nullptr;
}

void Tux_Charge::LoadChargeText() {
  std::string text;
  // Cleared first because CloseAndReset loads again; otherwise the text would double.
  ChargeLines.clear();
  if (ReadGameText(kChargeFile, text))
    for (std::string_view line : platform::TextLines(text))
      ChargeLines.emplace_back(line);
  Memo->Clear(false);
  for (const std::string& line : ChargeLines)
    Memo->AddLine(line);
}

void Tux_Charge::RequestFeeMode() {
  // Only asks: the memo and the mode button change when the reply reaches RevFeeStatus.
  if (FConnect) FConnect->Send(34, 2, 0);
}

void Tux_Charge::RevFeeStatus(std::string_view Payload) {
  Memo->Clear(false);
  net::Reader r(Payload);
  const uint8_t status = r.u8();
  const uint16_t points = r.u16();
  const std::string date = r.rest();
  bool ok = true;
  const std::vector<std::string> lines = FeeStatusLines(status, points, date, ok);
  if (!ok) return;  // not a date: the answer is dropped and the memo stays cleared
  for (const std::string& line : lines)
    Memo->AddLine(line);
  // Reached for any accepted reply, also for a status that gives no lines. A refused date returns
  // earlier and keeps the button, so the request can be repeated.
  ModeButton->Visible = false;
}

// Undoes what RevFeeStatus changed. The small close button only hides the window, so the reply is
// still there if it is shown again.
void Tux_Charge::CloseAndReset() {
  Hide();
  LoadChargeText();
  ModeButton->Visible = true;
}

void Tux_Charge::Paint() {
  if (!Visible) return;
  TFq_FixedForm::Paint();
  const TPoint at = AbsolutePos();
  DrawInfoPicture("Icon_ChargeWord_1", at.X + 200, at.Y + 11);
}

void RegisterOnLineInfoMessages(net::Dispatcher& handlers, net::Composer& builders) {
  builders.on(
      34, 2,
      [](uint8_t, uint32_t, net::BodyList& out) {
        // The request carries no fields beyond its major and minor.
        net::Body body(34, 2);
        out.add(body);
      },
      kInfoOwner);
  handlers.on(
      34, 2,
      [](std::string_view payload) {
        // A reply that arrives while no fee window exists is dropped.
        if (Ux_Charge) Ux_Charge->RevFeeStatus(payload);
      },
      kInfoOwner);
}

void RegisterWindowClasses_onLineInfo(registration::WindowRegistry& Factories) {
  using registration::WindowClass;
  Factories.AddWindow("Tux_OnLineTip",
                      WindowClass<Tux_OnLineTip>("features/events", {&Ux_OnLineTip}));
  Factories.AddWindow("Tux_Charge", WindowClass<Tux_Charge>("features/events", {&Ux_Charge}));
}
