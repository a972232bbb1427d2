#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/forms/form.h"

class TFq_FixedButton;
class TWk_ItemImage;
namespace net {
class Dispatcher;
}  // namespace net
namespace registration {
class WindowRegistry;
}  // namespace registration

// What a lottery egg or an item pack holds, as the server lists it (75/10):
// one cell per item with its icon, name and count, and its chance; a pack's
// items stand joined by plus marks. A click on a cell tries its item on the
// mall's preview figure. The title names the mall's box query item.
class TEggInfoForm : public TFq_Form {
 public:
  static constexpr int32_t kCells = 50;
  // A reply lists at most this many entries; the next one is refused.
  static constexpr int32_t kMaxEntries = 42;
  static constexpr int32_t kColumnPitch = 198;
  static constexpr int32_t kHeight = 437;
  // The item-cell kind by which the item pop-up knows these cells.
  static constexpr uint8_t kCellKind = 38;

  TEggInfoForm();
  ~TEggInfoForm() override;

  // Reply 75/10, the payload from the minor on: [10][n] then n entries of
  // item (16 bits), count, chance in tenths of a percent (16 bits), flag.
  void RevEggInfo(std::string_view payload);
  // The title from the item, then the entries laid out and shown.
  void Open(uint16_t item);
  void AddEntry(uint16_t item, uint8_t count, uint16_t chance, int32_t position, uint8_t flag);
  void ClearEntries();
  // The first hidden cell of 1..50; 0 when all are in use.
  int32_t FirstFreeCell() const;
  void Relayout(int32_t entries);
  void Present();
  void DrawEntries();
  // A pack's entry i is joined to the next of its column by a plus mark:
  // never the last of a column, nor entries 49 and 50.
  bool JoinsNextEntry(int32_t i) const;
  void Paint() override;

  // Window width for n entries: ten per column.
  static int32_t WidthFor(int32_t entries);

  std::array<TWk_ItemImage*, kCells + 1> Cells{};  // [1..50]; 0 unused
  std::array<uint8_t, kCells + 1> Counts{};
  std::array<uint8_t, kCells + 1> Flags{};
  std::array<uint16_t, kCells + 1> Chances{};
  uint8_t EntryCount = 0;
  std::string Title;
  bool EntriesShown = false;
  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  int32_t WhitePlusPicture = -1;  // "Icon_WhitePlus"
  int32_t PlusPicture = -1;       // "Icon_Plus"
};

extern TEggInfoForm* EggInfoForm;

// The cell's label: the name alone below a count of 2, else the name and
// "X" cut to 15 bytes, then the count.
std::string EggEntryLabel(std::string_view name, uint8_t count);
// "12.5%" for 125 tenths of a percent.
std::string EggChanceText(uint16_t chance);
// The title: the item's name and " contains" (an egg, cut to 28 bytes) or
// the pack suffix (cut to 26).
std::string EggTitle(std::string_view name, bool pack);

void RegisterWindowClasses_eggInfoForm(registration::WindowRegistry& Factories);
// Reply 75/10.
void RegisterEggInfoMessages(net::Dispatcher& handlers);
