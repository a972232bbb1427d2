#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "gui/forms/fixed_form.h"
#include "platform/rect.h"

class TFq_FixedButton;
namespace registration {
class WindowRegistry;
}  // namespace registration

// One thing the production panel offers: a building to build, the road
// tool, or a unit's attack or move order.
struct TProduceEntry {
  uint16_t Kind = 0;  // type 0 only
  uint8_t Type = 0;   // 0 build, 1 demolish roads, 3 attack, 4 move
  int32_t Picture = -1;
  TRect Dest;
  TRect Source;
  uint8_t Order = 0;  // sort key
};

// The panel under the selected-building panel: what the selected building
// makes possible, four a page in a 2 x 2 grid. A building entry opens the
// new-building panel and the placing mode; a unit's orders start the attack
// or the move.
class TStructProduceForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 140;
  static constexpr int32_t kHeight = 205;
  static constexpr int32_t kEntries = 20;
  static constexpr std::array<TRect, 4> kCells{
      {{10, 10, 80, 80}, {70, 10, 200, 80}, {10, 80, 80, 150}, {70, 80, 200, 150}}};

  TStructProduceForm();
  ~TStructProduceForm() override;

  std::array<TProduceEntry, kEntries + 1> Entries{};  // 1..20
  int32_t Count = 0;
  int32_t Page = 1;
  int32_t Pages = 1;
  TFq_FixedButton* ArrowLeft = nullptr;
  TFq_FixedButton* ArrowRight = nullptr;

  // The kinds are read from index 1 to Count.
  void Build(std::span<const uint16_t> Kinds, int32_t KindCount, uint8_t Slot);
  void ClearEntries();
  uint16_t HoverKind() const;
  // The cell 1..4 under a screen point; 0 none.
  int32_t CellAt(int32_t X, int32_t Y) const;
  void NextPage();
  void PreviousPage();
  // The click on the entry in a cell.
  void EntryClick(int32_t Cell);

  void Show() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void Paint() override;
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;

 private:
  void AddEntry(uint16_t Kind, uint8_t Order, uint8_t Type);
  void DrawEntry(int32_t N, int32_t X, int32_t Y);
};

extern TStructProduceForm* StructProduceForm;

void RegisterWindowClasses_structProduce(registration::WindowRegistry& Factories);
