#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/forms/fixed_form.h"

class TFq_DragItem;
class TFq_FixedButton;
class TFq_GrBasic;
class TWk_EquipImage;
struct TBagCell;

namespace registration {
class WindowRegistry;
}

// One of the three extra bags beside the inventory (1 tools, 2 materials,
// 3 quest pledges): up to 25 cells in rows of five, as many open as the
// bag's size level allows. The server owns the contents: the window only
// asks (23/141..23/143) and redraws every frame from the cells the replies
// (23/245..23/247) write into the local player's record, which it reads by
// bag and cell number, never through kept pointers.
class TUw_Form : public TFq_FixedForm {
 public:
  static constexpr int32_t kCells = 25;
  static constexpr int32_t kWidth = 213;
  static constexpr int32_t kBaseHeight = 125;
  static constexpr int32_t kPitch = 34;
  static constexpr int32_t kStackCap = 50;
  static constexpr uint8_t kFirstContainerKind = 35;
  // Expansion items of the three bags, in bag order.
  static constexpr uint16_t kExpansionItems[3] = {34238, 34239, 34240};
  static constexpr std::array<uint16_t, 10> kToolItemIds{30222, 34006, 34031, 34058, 34209,
                                                         36002, 36003, 34195, 34025, 37105};

  TUw_Form();

  // Takes bag kind 1..3 (the nth of the three rows, counted from 1).
  void SetKind(uint8_t Kind);

  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  uint8_t ContainerKind = 35;
  uint8_t BagKind = 1;
  std::string PicturePrefix = "Form_Tools_";
  std::array<TWk_EquipImage*, kCells + 1> Cells{};
  uint8_t StagedCell = 0;
  uint8_t StagedSlot = 0;
  std::string RequestBytes;  // read by the composer after the op byte
  uint8_t HouseCell = 0;
  // The window has been laid out by a size reply since the last reset.
  bool LaidOut = false;

  // --- Window ----------------------------------------------------------------------
  void Show() override;
  void Paint() override;
  void ApplySize();
  void Refresh();
  void ResetStaging();
  void Reset();
  void SetCell(uint8_t Cell, uint16_t ItemId, uint8_t Count);
  void ClearCell(uint8_t Cell);

  // --- Cells of the player record --------------------------------------------------
  uint8_t Level() const;
  // 5 + 5 x level.
  int32_t OpenCells() const;
  TBagCell CellAt(uint8_t Cell) const;
  void SetCellCount(uint8_t Cell, uint8_t Count);
  uint8_t FindFreeCell() const;
  static bool IsToolItem(uint16_t ItemId);
  // The global slot number of a cell: c + 25 x kind + 25.
  uint8_t GlobalSlot(uint8_t Cell) const { return uint8_t(Cell + 25 * BagKind + 25); }

  // --- Requests ----------------------------------------------------------------------
  void PutItem(uint8_t Slot, uint8_t Cell, uint8_t Count);
  void TakeItem(uint8_t Cell);
  void TakeItemTo(uint8_t Cell, uint8_t Slot, uint8_t Count);
  void MoveItem(uint8_t From, uint8_t To, uint8_t Count);
  void RequestExpand(uint8_t Slot);

  // --- Drag and drop -------------------------------------------------------------------
  void BeginDrag();
  void DropItem(TFq_DragItem& Drag, TFq_GrBasic* Target);

  // --- Using the items (extra_bag_use.cpp) ---------------------------------------------
  void UseItem(uint8_t Cell);
  void ClickItem(uint8_t Cell);
  bool CanUseItem(uint8_t Cell) const;
  uint8_t CellBusyState(uint8_t Cell, bool Show, uint8_t Allowed) const;
  void UseStagedItem();
  void CancelHouseRecall() {}

  // --- Replies (the sub-code's body after its byte) -------------------------------------
  void RevSize(uint8_t Level, bool Announce);
  void RevContents(std::string_view Records);
  void RevCell(uint8_t Cell, uint16_t ItemId, uint8_t Count);
  void RevRemove(uint8_t Cell, uint8_t Count);
  void RevMove(uint8_t From, uint8_t To, uint16_t ItemId, uint8_t Count);

 private:
  void Send(uint8_t Op);
  bool Open(uint8_t Cell) const { return Cell >= 1 && Cell <= OpenCells(); }
};

extern TUw_Form* ToolsBagForm;
extern TUw_Form* MaterialsBagForm;
extern TUw_Form* PledgesBagForm;
// The bag of kind 1..3; nil for another kind or before loading.
TUw_Form* ExtraBagForm(uint8_t Kind);

void RegisterWindowClasses_extraBags(registration::WindowRegistry& Factories);
