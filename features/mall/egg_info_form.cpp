#include "features/mall/egg_info_form.h"

#include <string>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/mall/shopping_form.h"
#include "features/mall/shopping_preview.h"
#include "graphics/pic_db.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "items/item_icon.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "platform/registration.h"
#include "text/chinese.h"

TEggInfoForm* EggInfoForm = nullptr;

namespace {
namespace egg_info {

namespace f = tables::item_field;

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kYellow = 0x00FFFF;
constexpr int32_t kCellSize = 32;
constexpr int32_t kRowPitch = 36;
constexpr int32_t kTop = 60;
// "  包含的物品": what a pack holds.
constexpr std::string_view kPackSuffix = "  \xA5\x5D\xA7\x74\xAA\xBA\xAA\xAB\xAB\x7E";
constexpr std::string_view kEggSuffix = "  contains";
constexpr size_t kPackTitleBytes = 26;
constexpr size_t kEggTitleBytes = 28;
constexpr size_t kLabelBytes = 15;

// The body type whose figures never show an item's second picture.
constexpr int32_t kNoSecondPictureBody = 3;

// A content cell: the pop-up knows it by its kind; a click tries the item
// on the mall's preview figure instead of dragging it away.
class TEggCell : public TWk_ItemImage {
 public:
  explicit TEggCell(TFq_GrBasic* parent) : TWk_ItemImage(parent) {
    SourceKind = TEggInfoForm::kCellKind;
    Draggable = 0;
    HoverHighlight = 0;
    Visible = false;
    OnLeftUp = [this] { MallTryContentItem(uint16_t(ItemId)); };
  }
};

bool PackQueried() {
  return ShoppingForm && ItemTable && ItemTable->IsKind26(ShoppingForm->BoxQueryItem);
}

void DrawWhite(int32_t x, int32_t y, std::string_view text) {
  Tju_Chinese::DrawText(x, y, 0, kWhite, 0, 8 * int32_t(text.size()), 12, text);
}

void Draw(int32_t picture, int32_t x, int32_t y) {
  if (PicDB && picture >= 0) PicDB->Draw(picture, x, y, true, 0);
}

}  // namespace egg_info
}  // namespace

std::string EggEntryLabel(std::string_view name, uint8_t count) {
  if (count < 2) return std::string(name);
  std::string label = std::string(name) + "X";
  if (label.size() > egg_info::kLabelBytes) label.resize(egg_info::kLabelBytes);
  return label + std::to_string(count);
}

std::string EggChanceText(uint16_t chance) {
  return std::to_string(chance / 10) + "." + std::to_string(chance % 10) + "%";
}

std::string EggTitle(std::string_view name, bool pack) {
  std::string title(name);
  title += pack ? egg_info::kPackSuffix : egg_info::kEggSuffix;
  const size_t cut = pack ? egg_info::kPackTitleBytes : egg_info::kEggTitleBytes;
  if (title.size() > cut) title.resize(cut);
  return title;
}

int32_t TEggInfoForm::WidthFor(int32_t entries) {
  return 293 + ((entries - 1) / 10) * 130;
}

TEggInfoForm::TEggInfoForm() {
  ClassTag = "TEggInfoForm";
  SetPicture("form_module_1", (int32_t(ScreenWidth) - 223) / 2, egg_info::kTop, 223, 427, true, 0,
             0, 223, 223);
  SetBorders(75, 90, 53, 80);
  PixelHitTest = false;
  for (int32_t i = 1; i <= kCells; ++i) {
    auto* cell = new egg_info::TEggCell(this);
    cell->SetPosition(61 + ((i - 1) % 5) * 36, 67 + ((i - 1) / 5) * 36);
    cell->SetSize(egg_info::kCellSize, egg_info::kCellSize);
    Cells[size_t(i)] = cell;
  }
  SmallCloseButton = NewPictureButton(this, "Btn_Close_S_1", Width - 22, 5, 17, 17);
  SmallCloseButton->SetHint("Turn off");
  SmallCloseButton->OnLeftUp = [this] { Hide(); };
  CloseButton = NewPictureButton(this, "Btn_Close_1", Width / 2 - 44, 419, 88, 25);
  CloseButton->OnLeftUp = [this] { Hide(); };
  if (PicDB) {
    WhitePlusPicture = PicDB->IndexOfName("Icon_WhitePlus");
    PlusPicture = PicDB->IndexOfName("Icon_Plus");
  }
  Visible = false;
}

TEggInfoForm::~TEggInfoForm() {
  if (EggInfoForm == this) EggInfoForm = nullptr;
}

void TEggInfoForm::RevEggInfo(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t n = r.u8();
  if (n == 0) return;
  ClearEntries();
  for (int32_t i = 1; i <= n; ++i) {
    // The cells read so far stay filled; the count and the window are not
    // touched by a refused reply.
    if (i > kMaxEntries) throw net::RangeError("75/10: more entries than a reply can hold");
    r.need(6);
    const uint16_t item = r.u16();
    const uint8_t count = r.u8();
    const uint16_t chance = r.u16();
    const uint8_t flag = r.u8();
    AddEntry(item, count, chance, i, flag);
  }
  EntryCount = n;
  Open(ShoppingForm ? ShoppingForm->BoxQueryItem : 0);
}

void TEggInfoForm::Open(uint16_t item) {
  Title = EggTitle(ItemTable ? ItemTable->GetName(item) : std::string(), egg_info::PackQueried());
  if (EntryCount > kCells) return;
  Relayout(EntryCount);
  EntriesShown = true;
  Present();
}

void TEggInfoForm::AddEntry(uint16_t item, uint8_t count, uint16_t chance, int32_t position,
                            uint8_t flag) {
  const int32_t c = FirstFreeCell();
  if (c == 0) return;
  TWk_ItemImage& cell = *Cells[size_t(c)];
  cell.ItemId = item;
  cell.Count = count;
  cell.Visible = true;
  cell.SetColor(egg_info::kWhite);
  Counts[size_t(c)] = count;
  Flags[size_t(c)] = flag;
  Chances[size_t(c)] = chance;
  const uint16_t index = ItemTable ? ItemTable->IndexOf(item) : 0;
  // An unknown item keeps the cell's place and picture.
  if (index == 0) return;
  const tables::RecordView record = ItemTable->Record(index);
  const uint16_t second = record.U16(egg_info::f::AltPicture);
  const int32_t body = links::Ask(ItemTableLinks().LocalBodyType, -1);
  const uint16_t picture = second != 0 && body != egg_info::kNoSecondPictureBody
                               ? second
                               : record.U16(egg_info::f::Picture);
  cell.SetPicture(std::to_string(picture), 15 + ((position - 1) / 10) * kColumnPitch,
                  57 + ((position - 1) % 10) * egg_info::kRowPitch, egg_info::kCellSize,
                  egg_info::kCellSize, true, 0, 0, egg_info::kCellSize, egg_info::kCellSize);
}

void TEggInfoForm::ClearEntries() {
  for (int32_t i = 1; i <= kCells; ++i) {
    Cells[size_t(i)]->Visible = false;
    Cells[size_t(i)]->Count = 0;
    Counts[size_t(i)] = 0;
  }
}

int32_t TEggInfoForm::FirstFreeCell() const {
  for (int32_t i = 1; i <= kCells; ++i)
    if (!Cells[size_t(i)]->Visible) return i;
  return 0;
}

void TEggInfoForm::Relayout(int32_t entries) {
  const int32_t width = WidthFor(entries);
  SetSize(width, kHeight);
  SmallCloseButton->SetPosition(width - 22, 5);
  CloseButton->SetPosition(width / 2 - 44, 419);
}

void TEggInfoForm::Present() {
  TFq_Form::Show();
  SetPosition(int32_t(ScreenWidth) / 2 - Width / 2, egg_info::kTop);
}

void TEggInfoForm::Paint() {
  TFq_Form::Paint();
  if (!Visible) return;
  const TPoint at = AbsolutePos();
  Tju_Chinese::DrawText(at.X + 18, at.Y + 32, 0, egg_info::kYellow, 0, 8 * int32_t(Title.size()),
                        12, Title);
  if (EntriesShown) DrawEntries();
}

bool TEggInfoForm::JoinsNextEntry(int32_t i) const {
  return i >= 1 && i % 10 != 0 && i + 1 < kCells && Counts[size_t(i + 1)] != 0;
}

void TEggInfoForm::DrawEntries() {
  const TPoint at = AbsolutePos();
  const bool pack = egg_info::PackQueried();
  for (int32_t i = 1; i <= kCells; ++i) {
    const TWk_ItemImage& cell = *Cells[size_t(i)];
    if (!cell.Visible) continue;
    const int32_t x = at.X + 45 + ((i - 1) / 10) * kColumnPitch;
    const int32_t y = at.Y + ((i - 1) % 10) * egg_info::kRowPitch;
    const std::string name = ItemTable ? ItemTable->GetName(uint16_t(cell.ItemId)) : std::string();
    const std::string label = EggEntryLabel(name, Counts[size_t(i)]);
    egg_info::DrawWhite(x, y + 59, label);
    if (pack && JoinsNextEntry(i)) egg_info::Draw(WhitePlusPicture, x + 50, y + 87);
    if (Flags[size_t(i)] == 1)
      egg_info::Draw(PlusPicture, x + 8 * int32_t(label.size()) - 10, y + 49);
    egg_info::DrawWhite(x, y + 75, EggChanceText(Chances[size_t(i)]));
  }
}

void RegisterWindowClasses_eggInfoForm(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TEggInfoForm",
                      registration::WindowClass<TEggInfoForm>("features/mall", {&EggInfoForm}));
}

void RegisterEggInfoMessages(net::Dispatcher& handlers) {
  handlers.on(
      75, 10,
      [](std::string_view payload) {
        if (EggInfoForm) EggInfoForm->RevEggInfo(payload);
      },
      "features/mall egg contents");
}
