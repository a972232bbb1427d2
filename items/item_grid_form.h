#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "gui/forms/fixed_form.h"

class TWk_EquipImage;
class TGY_ItemGrid;
class TFq_DragItem;

// The base of every window that shows the 50 inventory slots as a bag of
// 5 x 10 icons. Each frame it copies the item state of the status window's
// icons and its grid, so every bag shows the same items with the same marks,
// and it draws a footprint frame under every item larger than one cell. The
// virtual operations after the window's own are the item actions of a bag;
// subclasses override some of them.
class TGy_ItemGridForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kSlots = 50;
  static constexpr int32_t kPitch = 34;  // 32-pixel icons, 2 pixels apart

  TGy_ItemGridForm();
  ~TGy_ItemGridForm() override;

  // Icon 0 exists but is never laid out; 1..50 are the bag slots. The icons
  // are children of the window, which frees them.
  std::array<TWk_EquipImage*, kSlots + 1> Icons{};
  int32_t BlockPicture = -1;  // "Item_Block", kept for subclasses; never drawn here
  std::unique_ptr<TGY_ItemGrid> Grid;
  int32_t ConfirmSlot = 0;  // remembered for a confirmation box; 0 none

  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;

  // Places icons 1..50 from (X0, Y0) at a 34-pixel pitch.
  void LayoutIcons(int32_t X0, int32_t Y0);

  // --- Item actions of a bag ---------------------------------------------------
  // A press on an icon: this window's DropItem receives the drag that starts.
  virtual void IconLeftDown();
  // Hot-key assignment outside battle, the battle item command in it.
  virtual void PickItem(int32_t Slot);
  virtual void SetCurrentSlot(int32_t) {}
  // Using an item by double-click, for the status window's bag only: the
  // lock and busy gate, then the special items in their fixed order (each
  // refuses, opens its window, asks or sends its request); any other item
  // is used on the member the status window shows, or in battle becomes the
  // commanded fighter's action (items/bag_use_rules.cpp).
  virtual void IconDblClick(int32_t Slot);
  // The answers of the questions the double click asks
  // (items/bag_use_questions.cpp). Choices take the 0-based line.
  void ChooseStatToForget(int32_t Index);
  void SendStatForget();
  void ChooseForgetPartnerStat(int32_t Index);
  void ChooseAddPartnerStat(int32_t Index);
  void SendStatMove();
  void ConfirmChoice(int32_t Index);
  void SendSelectedUse();
  void SendUse();
  void SendAbilityScroll();
  void UseConfirmSlot();
  // The place and state checks of item 34028; false after its message.
  bool CheckItem34028Use();
  // The charm magnet's choice: 0 the magnet window, 1 equipment put on.
  void MagnetChoice(int32_t Index);
  // The portable houses' refusals where no house may stand (stall,
  // fishing, collecting, mining, the ground, the scene, indoors); true after
  // the text. The extra bags share them.
  static bool HouseUseRefused(uint16_t Id);
  // The robot switch of a bag slot (an extra bag's cell by its tools-bag
  // number): the robot style window keeps the slot and toggles when the
  // worn mech allows it.
  static void RobotStyleUse(uint8_t Slot);
  // The right-button menu of a bag slot 0..50: ends what uses the slot's
  // item and opens the item's own menu beside the mouse
  // (items/item_menu.cpp).
  virtual void ShowItemMenu(int32_t Slot);
  // Copies the status window's icons and grid into this window's.
  virtual void SyncFromInventory();
  // The drop of an item dragged from this window (items/bag_drop.cpp):
  // Target is the control under the mouse, an object of the scene or nil.
  virtual void DropItem(TFq_DragItem& Sender, TFq_GrBasic* Target);

 protected:
  // Whether the bag is drawn and copied at all (not for the garage, whose
  // icons are not inventory slots).
  bool ShowsInventory() const;
  // Whether the status window hides its bag (its status-only page).
  virtual bool BagHidden() const;

 private:
  bool SpecialUse(uint8_t Slot, uint16_t Id);
  void OrdinaryUse(uint8_t Slot, uint16_t Id);
  void AskStatToForget(uint8_t Slot, uint8_t Member);
  void AskPartnerStatToForget(uint8_t Slot, uint8_t Member);
  void AskReward(uint8_t Slot, uint8_t Number);
};
