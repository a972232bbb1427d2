/*
 * Keeps cross-server ranking pages sent by the server and shows one at a time as two columns,
 * names and servers. Message 36/9 delivers a page, which is stored or replaced, sorted, and
 * redrawn if it is the one on view; 36/10 only makes the window visible. Either message creates
 * the window on first use. Pages and Entries are parallel lists that must grow together, and page
 * numbers count from 1, with 0 meaning none.
 */
#include "features/events/galaxy_rank.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "gui/lists/select_text.h"
#include "gui/manager/ui_handler.h"
#include "gui/widgets/fixed_button.h"
#include "gui/widgets/scroll_bar.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "text/chinese.h"

TGalaxyRankForm* Hv_GalaxyRankForm = nullptr;

namespace {

constexpr uint8_t kMajor = 36;
constexpr const char* kOwner = "cross-server ranking";

// Both columns get the same top, height and line height, so that row n of one lies beside row n of
// the other.
TFq_SelectText* RankColumn(TFq_GrBasic* Parent, int32_t X, int32_t W, uint32_t Colour) {
  auto* list = new TFq_SelectText(Parent);
  // The row count follows the line height, so the height comes first.
  list->SetLineHeight(TGalaxyRankForm::kLineHeight);
  list->SetBounds(X, 40, W, 260);
  list->SetColor(Colour);
  list->Focusable = false;
  return list;
}

std::string ServerText(uint8_t Number) {
  return "Rank " + std::to_string(Number) + " Server";
}

}  // namespace

// Byte 5 holds the length and the text starts at byte 6. A length above 14 is cut to 14, so the
// read ends at byte 19 at the latest.
std::string TGalaxyRankEntry::Name() const {
  const size_t length = std::min<size_t>(Bytes[5], 14);
  return std::string(reinterpret_cast<const char*>(Bytes.data() + 6), length);
}

std::string GalaxyRankPageTitle(uint8_t Number, uint8_t Kind) {
  std::string title;
  // The round numbers do not follow the codes in order: 99, 97, 98 and 96 are rounds 1 to 4.
  // Number 97 with kind 1 gives "[Round 2]  PVP game"; number 5 with kind 0 gives "Rank 5 Server
  // game".
  switch (Number) {
    case 99:
      title = "[Round 1]";
      break;
    case 97:
      title = "[Round 2]";
      break;
    case 98:
      title = "[Round 3]";
      break;
    case 96:
      title = "[Round 4]";
      break;
    default:
      title = ServerText(Number);
  }
  if (Kind == 1) title += "  PVP";
  if (Kind == 2) title += "  Melee";
  return title + " game";
}

void SortGalaxyRankEntries(std::vector<TGalaxyRankEntry>& Entries) {
  // The stable sort leaves entries with equal keys in the order they were sent.
  std::stable_sort(Entries.begin(), Entries.end(),
                   [](const TGalaxyRankEntry& a, const TGalaxyRankEntry& b) {
                     return a.OrderKey() < b.OrderKey();
                   });
}

TGalaxyRankForm::TGalaxyRankForm() {
  ClassTag = "TGalaxyRankForm";
  SetPicture("form_module", 235, 120, kWidth, kHeight, true, 0, 0, 200, 180);
  SetBorders(64, 38, 44, 14);
  Movable = true;
  Names = RankColumn(this, 20, 150, kNameColour);
  Servers = RankColumn(this, 170, 120, kWhite);
  ScrollBar = new TFq_ScrollButton(this);
  ScrollBar->SetPicture("rail_H4", kWidth - 25, 35, 9, 270, true, 0, 0, 13, 152);
  ScrollBar->SetThumbPicture("bar_H4", 0, 0, 9, 20);
  ScrollBar->SetTrackHeight(270);
  ScrollBar->Focusable = false;
  // One bar is attached to both lists, so that names and servers scroll together.
  Names->AttachScrollBar(ScrollBar);
  Servers->AttachScrollBar(ScrollBar);
  PrevButton = NewPictureButton(this, "Arrow_L2", 110, 318, 27, 19);
  PrevButton->OnLeftUp = [this] { TurnPage(-1); };
  NextButton = NewPictureButton(this, "Arrow_R2", 193, 318, 27, 19);
  NextButton->OnLeftUp = [this] { TurnPage(1); };
  CloseButton = NewPictureButton(this, "Btn_Close_s_1", kWidth - 25, 5, 17, 17);
  CloseButton->OnLeftUp = [this] { Hide(); };
  // Made last, the panel lies under the columns it frames: the first child
  // is drawn on top.
  ListPanel = new TFq_panel(this);
  ListPanel->SetPicture("panel10", 15, 35, 300, 270, true, 0, 0, 50, 50);
  ListPanel->SetBorders(7, 7, 7, 7);
  ListPanel->HoverLook = false;
  Visible = false;
}

TGalaxyRankForm::~TGalaxyRankForm() {
  if (Hv_GalaxyRankForm == this) Hv_GalaxyRankForm = nullptr;
}

void TGalaxyRankForm::ParseGalaxyRankPage(std::string_view Payload) {
  net::Reader r(Payload);
  const uint8_t number = r.u8();
  const uint8_t kind = r.u8();
  const uint16_t sent = r.u16();
  // The count may claim more than the body holds or the page can keep.
  const size_t count =
      std::min<size_t>({sent, r.remaining() / TGalaxyRankEntry::kSize, kMaxEntries});

  int32_t page = 0;
  // Number and kind together identify a page, so sending the same pair again replaces its entries
  // instead of adding a page.
  for (size_t i = 0; i < Pages.size(); ++i)
    if (Pages[i].Number == number && Pages[i].Kind == kind) page = int32_t(i) + 1;
  if (page == 0) {
    // PageCount is stored in eight bits, so the limit is checked before anything is added.
    if (PageCount >= kMaxPages) throw net::RangeError("a 256th cross-server ranking page");
    page = AddGalaxyRankPage(number, kind, uint8_t(count));
  }
  // These references are taken after the page is added, because growing the vectors can move their
  // elements.
  TGalaxyRankPageInfo& info = Pages[size_t(page - 1)];
  std::vector<TGalaxyRankEntry>& entries = Entries[size_t(page - 1)];
  entries.clear();
  info.Count = uint8_t(count);
  for (size_t i = 0; i < count; ++i) {
    const std::string_view bytes = r.restView();
    TGalaxyRankEntry& entry = entries.emplace_back();
    std::memcpy(entry.Bytes.data(), bytes.data(), TGalaxyRankEntry::kSize);
    r.skip(TGalaxyRankEntry::kSize);
  }
  SortGalaxyRankEntries(page);
  // The first page ever added becomes ShownPage, so it is drawn here at once; other pages wait
  // until TurnPage reaches them.
  if (page == ShownPage) ShowGalaxyRankPage(page);
}

int32_t TGalaxyRankForm::AddGalaxyRankPage(uint8_t Number, uint8_t Kind, uint8_t Count) {
  Pages.push_back({Number, Kind, Count, GalaxyRankPageTitle(Number, Kind)});
  Entries.emplace_back();
  PageCount = uint8_t(Pages.size());
  if (ShownPage == 0) ShownPage = 1;
  return int32_t(Pages.size());
}

// Sorts one stored page by its 1-based number. The leading :: is needed because this member's name
// hides the free function, which takes the vector.
void TGalaxyRankForm::SortGalaxyRankEntries(int32_t Page) {
  if (Page < 1 || size_t(Page) > Entries.size()) return;
  ::SortGalaxyRankEntries(Entries[size_t(Page - 1)]);
}

// Refills both columns but leaves ShownPage alone, so callers set that themselves. Each entry adds
// one line to each list, which keeps the rows paired.
void TGalaxyRankForm::ShowGalaxyRankPage(int32_t Page) {
  if (Page < 1 || size_t(Page) > Pages.size()) return;
  Names->ScrollToTop();
  Servers->ScrollToTop();
  Names->Clear();
  Servers->Clear();
  const std::vector<TGalaxyRankEntry>& entries = Entries[size_t(Page - 1)];
  const size_t count = std::min<size_t>(Pages[size_t(Page - 1)].Count, entries.size());
  for (size_t i = 0; i < count; ++i) {
    Names->AddLine(entries[i].Name(), "", "");
    Servers->AddLine(ServerText(entries[i].Server()), "", "");
  }
}

void TGalaxyRankForm::TurnPage(int32_t Step) {
  // The sum is a signed 32-bit value, so stepping back from 0 gives -1 and is refused rather than
  // wrapping to 255. Paging stops at both ends.
  const int32_t page = ShownPage + Step;
  if (page < 1 || page > PageCount) return;
  ShownPage = uint8_t(page);
  ShowGalaxyRankPage(page);
}

void TGalaxyRankForm::Paint() {
  TFq_Form::Paint();
  if (!Visible) return;
  const TPoint at = AbsolutePos();
  if (ShownPage >= 1 && ShownPage <= Pages.size()) {
    const std::string& title = Pages[ShownPage - 1].Title;
    const auto length = int32_t(title.size());
    // Centres the title at eight pixels a byte: "[Round 1]  PVP game" has 19 bytes, so it is 152
    // wide and starts 76 left of the middle.
    Tju_Chinese::DrawText(at.X + Width / 2 - 4 * length, at.Y + 8, 0, kWhite, 0, 8 * length, 20,
                          title);
  }
  // Before a page arrives this reads "0/0", and the title above is skipped.
  const std::string page = std::to_string(ShownPage) + "/" + std::to_string(PageCount);
  Tju_Chinese::DrawText(at.X + 145, at.Y + 320, 0, kWhite, 0, 45, 20, page);
}

TGalaxyRankForm& GalaxyRankWindow() {
  if (!Hv_GalaxyRankForm) {
    Hv_GalaxyRankForm = new TGalaxyRankForm();
    // The window manager frees it with the others; without one (a test) the
    // caller owns it.
    if (UIHandler) UIHandler->AddWindow(Hv_GalaxyRankForm);
  }
  return *Hv_GalaxyRankForm;
}

void RegisterGalaxyRankMessages(net::Dispatcher& Handlers) {
  Handlers.on(
      kMajor, 9, [](std::string_view payload) { GalaxyRankWindow().ParseGalaxyRankPage(payload); },
      kOwner);
  // Showing does not refill the columns; they hold what the last drawn page put there.
  Handlers.on(
      kMajor, 10, [](std::string_view) { GalaxyRankWindow().Show(); }, kOwner);
}
