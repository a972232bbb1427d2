/*
 * Builds two windows: a viewer for the usage agreement and an officer list that stays hidden. The
 * viewer's text is loaded once, in its constructor: ReadAgreementLines picks the file and the
 * matching decoder, and LoadText puts the non-empty lines into the memo. The officer list has its
 * controls, a message handler and a world-entry step, but nothing here fills it. Both windows are
 * reached through globals that their destructors clear, so the handlers test for null.
 */
#include "features/events/agree_officer.h"

#include <string>

#include "actors/human.h"
#include "features/events/task_view.h"
#include "gui/lists/memo.h"
#include "gui/lists/select_text_plus.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "gui/widgets/scroll_bar.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "platform/files.h"
#include "platform/registration.h"
#include "platform/settings.h"
#include "text/chinese.h"

Tkq_Agree* kq_Agree = nullptr;
TKq_OfficerView* kq_OfficerView = nullptr;

namespace {

constexpr std::string_view kAgreeDat = "txt\\Agree1.dat";
constexpr std::string_view kAgreeTxt = "txt\\Agree1.txt";

// H serves as both the bar's height and its track's. The bar moves nothing until the caller
// attaches it to a text or a list.
TFq_ScrollButton* AgreeScrollBar(TFq_GrBasic* Parent, int32_t X, int32_t Y, int32_t H) {
  auto* bar = new TFq_ScrollButton(Parent);
  bar->SetPicture("rail_H4", X, Y, 9, H, true, 0, 0, 13, 152);
  bar->SetThumbPicture("bar_H4", 0, 0, 9, 20);
  bar->SetTrackHeight(H);
  bar->Focusable = false;
  return bar;
}

// Splits at line feeds and drops one carriage return before each, so "a\r\n\r\nb" gives "a", ""
// and "b". Blank lines inside are kept, but a file ending in a line feed gets no extra empty line.
std::vector<std::string> AgreeTextLines(const std::vector<uint8_t>& Bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (const uint8_t b : Bytes) {
    if (b == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(std::move(line));
      // A moved-from string has no specified content, so it is emptied before the next line is
      // gathered.
      line.clear();
    } else {
      line.push_back(char(b));
    }
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace

// With Key 1 the bytes 02 40 43 give one line: the length is 2, and 40 and 43 XOR 1 are 41 and 42,
// "AB". The length byte itself is not scrambled.
std::vector<std::string> DecodeAgreementText(const std::vector<uint8_t>& Bytes, uint8_t Key) {
  std::vector<std::string> lines;
  size_t pos = 0;
  // The subtraction cannot wrap, because a record is taken only when it fits and pos therefore
  // never passes the end. A single byte left over is ignored.
  while (Bytes.size() - pos >= 2) {
    const size_t length = Bytes[pos++];
    // A length past the end is damage: the lines before it stay.
    if (length > Bytes.size() - pos) break;
    std::string line(length, '\0');
    for (size_t i = 0; i < length; ++i)
      line[i] = char(Bytes[pos + i] ^ Key);
    pos += length;
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<std::string> ReadAgreementLines(uint8_t Key) {
  std::vector<uint8_t> bytes;
  if (platform::FileExists(kAgreeDat)) {
    // Once the .dat file exists it decides: if it cannot be read the result is empty, and the .txt
    // file is not tried.
    if (!platform::ReadWholeFile(kAgreeDat, bytes)) return {};
    return DecodeAgreementText(bytes, Key);
  }
  if (!platform::FileExists(kAgreeTxt) || !platform::ReadWholeFile(kAgreeTxt, bytes)) return {};
  // The plain text file is not scrambled, so Key plays no part here.
  return AgreeTextLines(bytes);
}

// --- Agreement viewer -------------------------------------------------------------------

Tkq_Agree::Tkq_Agree() {
  ClassTag = "Tkq_Agree";
  SetPicture("form_module", 0, 0, kWidth, kHeight, true, 0, 0, 200, 180);
  SetBorders(64, 38, 44, 14);
  Body = new TFq_Memo(this);
  Body->SetBounds(25, 40, 400, 200);
  Body->ReadOnly = true;
  Body->Focusable = false;
  Body->SetColor(kBody);
  ScrollBar = AgreeScrollBar(this, Width - 25, 35, 205);
  Body->AttachScrollBar(ScrollBar);
  SmallCloseButton = NewPictureButton(this, "Btn_Close_s_1", Width - 25, 5, 17, 17);
  SmallCloseButton->OnLeftUp = [this] { Hide(); };
  // Wide enough for its caption.
  CloseButton = NewPictureButton(this, "btn_module_1", (Width - 70) / 2, 265, 70, 25);
  CloseButton->SetCaption("Turn off");
  CloseButton->SetColor(kWhite);
  CloseButton->OnLeftUp = [this] { Hide(); };
  // Made last, the frame lies under the text (the first child is drawn on top).
  TextPanel = new TFq_panel(this);
  TextPanel->SetPicture("panel10", 20, 35, 400, 205, true, 0, 0, 50, 50);
  TextPanel->SetBorders(7, 7, 7, 7);
  TextPanel->HoverLook = false;
  Visible = false;
  // Comes after Body is made, since it writes there. LoadText adds lines without clearing, so
  // calling it again would repeat the text.
  LoadText();
}

Tkq_Agree::~Tkq_Agree() {
  if (kq_Agree == this) kq_Agree = nullptr;
}

void Tkq_Agree::LoadText() {
  // Keeps the low byte of the setting: 300 becomes 44.
  const auto key = uint8_t(platform::ClientSettings().GetInt("agreement.key") & 0xFF);
  for (const std::string& line : ReadAgreementLines(key))
    if (!line.empty()) Body->AddLine(line);
}

void Tkq_Agree::Paint() {
  TFq_Form::Paint();
  if (!Visible) return;
  const TPoint at = AbsolutePos();
  const auto length = int32_t(Title.size());
  // Centres the title at 8 pixels a character: the 12 characters of "Use contract" start 48 left
  // of the middle and are 96 wide.
  Tju_Chinese::DrawText(at.X + Width / 2 - 4 * length, at.Y + 5, 0, kRed, 0, 8 * length, 20, Title);
}

// --- Officer list -----------------------------------------------------------------------

TKq_OfficerView::TKq_OfficerView() : Figure(std::make_unique<THuman>(-2)) {
  ClassTag = "TKq_OfficerView";
  SetPicture("form_task", 80, 60, 605, 354, true, 0, 0, 605, 354);
  Movable = true;
  Names = new Tux_SelectText(this);
  Names->SetBounds(65, 58, 185, 230);
  Names->SetLineHeight(23);
  Names->SetColor(kNameColour);
  Names->OnItemClick = [this](int32_t line) { NameClick(line); };
  NameBar = AgreeScrollBar(this, 255, 55, 230);
  Names->AttachScrollBar(NameBar);
  Describe = new TFq_SelectTextPlus(this);
  Describe->SetBounds(360, 84, 190, 200);
  DescribeBar = AgreeScrollBar(this, 555, 84, 200);
  Describe->AttachScrollBar(DescribeBar);
  NameMemo = new TFq_Memo(this);
  NameMemo->SetBounds(362, 63, 190, 20);
  NameMemo->Focusable = false;
  NameMemo->SetColor(kRed);
  PrevButton = NewPictureButton(this, "Arrow_L2", 94, 291, 27, 19);
  // The arrows move the name list's scroll bar; the page text is not touched and stays "1/1".
  PrevButton->OnLeftUp = [this] { NameBar->PageUp(); };
  NextButton = NewPictureButton(this, "Arrow_R2", 189, 291, 27, 19);
  NextButton->OnLeftUp = [this] { NameBar->PageDownThumb(); };
  PageMemo = new TFq_Memo(this);
  PageMemo->SetBounds(10, 294, 70, 20);
  PageMemo->Focusable = false;
  PageMemo->SetColor(kRed);
  PageMemo->AddLine("1/1");
  CloseButton = NewPictureButton(this, "Btn_Close_1", 426, 289, 70, 25);
  CloseButton->OnLeftUp = [this] { Hide(); };
  Visible = false;
  // Runs last because it clears Names, Describe and NameMemo, which must exist by then.
  ResetMet();
}

TKq_OfficerView::~TKq_OfficerView() {
  if (kq_OfficerView == this) kq_OfficerView = nullptr;
}

void TKq_OfficerView::ShowOfficer(uint32_t, bool) {}

void TKq_OfficerView::ResetMet() {
  Names->Clear();
  Describe->Clear();
  NameMemo->Clear(false);
  FigureShown = false;
}

void TKq_OfficerView::RevOfficer(std::string_view) {}

void TKq_OfficerView::NameClick(int32_t) {
  // No officer is ever listed, so the click only clears the description.
  Describe->Clear();
  NameMemo->Clear(false);
}

void RegisterOfficerMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  constexpr std::string_view kOwner = "officer list";
  Handlers.on(
      5, 6,
      [](std::string_view payload) {
        if (kq_OfficerView) kq_OfficerView->RevOfficer(payload);
      },
      kOwner);
  Builders.on(
      5, 6,
      [](uint8_t, uint32_t, net::BodyList& out) {
        // The braces matter: they make a string of the two bytes 5 and 6, while parentheses would
        // make five copies of byte 6.
        out.add(std::string{char(5), char(6)});
      },
      kOwner);
}

void RegisterOfficerSteps(registration::StepRegistry& Entry) {
  Entry.Register("OfficerView", [] {
    if (kq_OfficerView) kq_OfficerView->ResetMet();
  });
}

void RegisterWindowClasses_agreeOfficer(registration::WindowRegistry& Factories) {
  using registration::WindowClass;
  Factories.AddWindow("Tkq_Agree", WindowClass<Tkq_Agree>("features/events", {&kq_Agree}));
  Factories.AddWindow("TKq_OfficerView",
                      WindowClass<TKq_OfficerView>("features/events", {&kq_OfficerView}));
}
