#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "data/item_records.h"
#include "gui/forms/fixed_form.h"

class TFq_DragItem;
class TFq_FixedButton;
class TGY_ItemGrid;
class TWk_EquipImage;

// The extra packs beside the bag: one row of five cells for each pack the
// player owns (up to five), each cell a whole item record with its
// footprint, as the bag lays items out. The server owns the contents: the
// window stages the cells of a request (major 68) and the replies write the
// pack records, which the window copies into its icons every frame.
class TGy_MiniThingGridForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kCells = 25;
  static constexpr uint8_t kPackKind = 15;
  static constexpr int32_t kPitch = 34;

  TGy_MiniThingGridForm();
  ~TGy_MiniThingGridForm() override;

  // 0 is created and never shown; 1..25 the cells, children of the window.
  std::array<TWk_EquipImage*, kCells + 1> Cells{};
  std::unique_ptr<TGY_ItemGrid> Grid;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* SmallCloseButton = nullptr;
  // The three bytes the composer sends with 68/1..68/3 (68/4: the first).
  uint8_t StagedFirst = 0;
  uint8_t StagedSecond = 0;
  uint8_t StagedCount = 0;
  int32_t WithdrawOnlyPicture = -1;

  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;

  // The icons and the grid model again from the pack records.
  void Refresh();
  // A press on a cell: the drag that starts ends in DropItem.
  void BeginDrag();
  void DropItem(TFq_DragItem& Sender, TFq_GrBasic* Target);
  // The rows of the packs owned: picture, height and close button, and the
  // cells shown (never hidden again here).
  void ApplyPackCount();
  // World entry: every pack record and icon emptied and hidden.
  void Reset();

  // The requests; each answers whether it was sent.
  bool PutItem(uint8_t Slot, uint8_t Cell, bool TryNeighbours, uint8_t Count);     // 68/3
  bool TakeItemTo(uint8_t Cell, uint8_t Slot, bool TryNeighbours, uint8_t Count);  // 68/1
  bool MoveItem(uint8_t From, uint8_t To, bool TryNeighbours, uint8_t Count);      // 68/2
  bool TakeBack(int32_t Cell);                                                     // 68/4

  // The replies (the payload from the minor on).
  void RevTake(std::string_view Payload);    // 68/1
  void RevMove(std::string_view Payload);    // 68/2
  void RevPut(std::string_view Payload);     // 68/3
  void RevPacks(std::string_view Payload);   // 68/4
  void RevRemove(std::string_view Payload);  // 68/10

  // True when the grid model and the record both gave up exactly the count.
  bool RemoveFromPack(uint8_t Cell, uint8_t Count);
  // Cell 0 asks the grid model for a place; the model must take the whole
  // count before the record is filled.
  bool AddToPack(uint8_t Cell, uint16_t ItemId, const TThing::TAttributes& Attributes,
                 uint8_t Count);

  // The cells 1 .. 5 x packs owned.
  static int32_t OpenCells();
  static bool Storable();

 private:
  void EmptyIcon(TWk_EquipImage& Icon, const TThing* Record);
  // The target cell or, asked for, the first neighbour (keypad order) of a
  // grid of `Rows` rows where `Fits` takes the count; 0 when none.
  template <class Fits>
  static int32_t FindTarget(int32_t Cell, int32_t Rows, bool TryNeighbours, Fits&& fits);
};

extern TGy_MiniThingGridForm* ExtraPackForm;
