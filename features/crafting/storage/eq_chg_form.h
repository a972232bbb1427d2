#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/forms/fixed_form.h"

class THuman;
class TEquip;
class TThing;
class TFq_FixedButton;
class TOq_EquipImage;
namespace registration {
class WindowRegistry;
}

// Set marks: a byte read as 100a + 10b + c, one decimal digit per set 1..3.
namespace set_marks {
// 100, 10 or 1; 0 for a set outside 1..3.
uint8_t Weight(uint8_t Set);
bool Has(uint8_t Mark, uint8_t Set);
// The mark with the set's digit added (only when it is 0) or removed (only
// when it is 1); unchanged otherwise.
uint8_t Added(uint8_t Mark, uint8_t Set);
uint8_t Removed(uint8_t Mark, uint8_t Set);
}  // namespace set_marks

// One slot of the set window: the item icon with the place of the item it
// shows, one location code per mode, and whether the partner can wear it.
struct TSetSlot {
  TOq_EquipImage* Icon = nullptr;
  uint8_t OwnLocation = 0;
  uint8_t PartnerLocation = 0;
  bool Unwearable = false;
};

// The equipment sets window: three sets of the player and three of the
// current partner, held only as marks on the items themselves. It shows the
// chosen set dressed on a preview figure with the attributes it would give,
// takes items dropped from the bag or the packs into the set, and puts a
// whole set on in one change-over.
class TOq_EQChgForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 216;
  static constexpr int32_t kHeight = 407;
  static constexpr uint8_t kSlotKind = 47;
  static constexpr int32_t kSlotCount = 20;
  // Change-overs closer together than this are refused.
  static constexpr uint32_t kChangeOverMs = 1'500;

  TOq_EQChgForm();
  ~TOq_EQChgForm() override;

  void Show() override;
  void Paint() override;
  void Toggle();

  void SelectSet(int32_t Set);
  void ToggleModeMenu();
  void ChooseOwnMode();
  void ChoosePartnerMode();
  // A right click on the slot with this tag takes its item out of the set.
  void RemoveFromSet(int32_t Tag);
  void ChangeOverClick();
  void SendChangeOver();
  void CancelChangeOver() {}
  // An inventory item (slot 1..50) or an extra-pack item (cell 1..25)
  // dropped on the slot with this tag.
  void DropItem(int32_t InventorySlot, int32_t Tag);
  void DropPackItem(int32_t PackCell, int32_t Tag);

  // The preview dressed anew from the owner, its set positions empty.
  void PreparePlayerPreview();
  void PreparePartnerPreview();

  uint8_t CurrentSet = 1;
  bool PartnerMode = false;
  uint32_t LastChangeOverTick = 0;
  std::unique_ptr<THuman> Preview;
  std::array<TSetSlot, kSlotCount> SetSlots{};
  std::array<TFq_FixedButton*, 4> SetTabs{};  // 1..3
  TFq_FixedButton* ModeButton = nullptr;
  TFq_FixedButton* OwnModeButton = nullptr;
  TFq_FixedButton* PartnerModeButton = nullptr;
  TFq_FixedButton* ChangeOverButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* SmallCloseButton = nullptr;

  // The slot index of a tag: 1..6 the upper slots, 7..12 as index tag + 7.
  static int32_t SlotIndexOfTag(int32_t Tag);
  // The slot's location code in the current mode.
  uint8_t& Location(TSetSlot& Slot) const;

 private:
  // One (location code, new mark) pair of the set-mark update.
  struct TMarkRecord {
    uint8_t Code = 0;
    uint8_t Mark = 0;
  };
  // The item a dropped or removed location stands for, and its mark byte of
  // the current mode; nulls when the code names nothing.
  struct TMarkedItem {
    uint16_t ItemId = 0;
    uint8_t* Mark = nullptr;
  };
  uint8_t& ModeMark(TThing& Thing) const;
  uint8_t& ModeMark(TEquip& Equip) const;
  // The figure whose sets are shown: the player, or the current pet.
  THuman* Owner() const;
  TMarkedItem ItemAt(uint8_t Code, bool Lower);
  // Clears the digit of a marked item and notes the record.
  void ClearDigit(uint8_t Code, uint8_t& Mark, std::vector<TMarkRecord>& Records) const;
  void SendMarks(const std::vector<TMarkRecord>& Records) const;
  bool CanWear(uint16_t Id, bool Show) const;
  // The steps both drops share; PackCell 0 for an inventory drop.
  void DropOnSet(uint16_t Id, uint8_t OwnCode, TThing& Thing, bool FromPack, int32_t Tag);
  void SweepUpper(uint8_t Position, bool FromPack, std::vector<TMarkRecord>& Records);
  void ClearPreviewSet();
  void FillSlots();
  void EmptySlot(TSetSlot& Slot);
  void FillFromEquip(TSetSlot& Slot, const TEquip& Equip, uint8_t Code);
  void FillFromThing(TSetSlot& Slot, const TThing& Thing, uint8_t Code);
  void Dress(int32_t Index);
  void DrawPreview(int32_t L, int32_t T);
  void DrawAttributes(int32_t L, int32_t T);
  void DrawBars(int32_t L, int32_t T);
  void DrawDigits(int32_t X, int32_t Y, int32_t Value);
  void DrawPair(int32_t X, int32_t Y, int32_t Current, int32_t Maximum);
  void DrawGlyph(int32_t X, int32_t Y, int32_t Cell);
  bool LockedMember(std::string& Name) const;

  int32_t digits_ = -1;
  int32_t glyphW_ = 0;
  int32_t glyphH_ = 0;
};

extern TOq_EQChgForm* EQChgForm;

void RegisterWindowClasses_equipSets(registration::WindowRegistry& Factories);
