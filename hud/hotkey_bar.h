#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/forms/fixed_form.h"
#include "hud/skill_button.h"

class TFq_FixedButton;
class TFq_DragItem;
class THuman;
namespace net {
class Dispatcher;
class Composer;
}  // namespace net
namespace registration {
class WindowRegistry;
class StepRegistry;
}  // namespace registration

// One shortcut of the hot-key table.
struct THotKeyEntry {
  uint16_t Id = 0;
  uint8_t Kind = 0;  // 0 empty, 1 item, 2 skill
};

// The always-visible bar of item and skill shortcuts: 8 slots a page, three
// pages. The server keeps the table; every change is reported with 40/1.
class TFq_HotKeyForm : public TFq_FixedForm {
 public:
  static constexpr uint8_t kPages = 3;
  static constexpr uint8_t kSlots = 8;

  TFq_HotKeyForm();

  // The shown slots, children of the bar; slot 0 is made but never shown.
  std::array<THotKeyImage*, kSlots + 1> Slots{};
  TFq_FixedButton* MinimiseButton = nullptr;
  TFq_FixedButton* PrevButton = nullptr;
  TFq_FixedButton* NextButton = nullptr;
  std::array<std::array<THotKeyEntry, kSlots + 1>, kPages + 1> Assignments{};
  uint8_t Page = 1;
  uint8_t Layout = 1;  // 1 vertical, 2 horizontal, 3 mini
  uint8_t PreviousLayout = 1;
  uint8_t PendingKind = 0;
  uint16_t PendingId = 0;
  std::string RequestBuffer;  // the body of 40/1 while it is composed

  void ShowSlot(uint8_t Slot, uint8_t Kind, uint16_t Id, int32_t Picture, uint8_t Wear);
  void StoreSlot(uint16_t Id, uint8_t Slot, uint8_t Kind, uint8_t Page);
  void ShowAndStoreSlot(uint8_t Slot, uint8_t Page, uint8_t Kind, uint16_t Id, int32_t Picture,
                        uint8_t Wear);
  void SetSlotForbidden(uint8_t Slot, bool Flag);
  // The refreshed look of a slot: its kind, value byte, picture and id; the
  // hint, the click and the battle choice stay as they are.
  void SetSlotContent(uint8_t Slot, uint8_t Kind, uint8_t Value, int32_t Picture, uint16_t Id);
  void ClearSlot(uint8_t Slot, uint8_t Page);
  void ClearAll();
  // Page -1: the shown page. Answers whether the shortcut was placed.
  bool PlaceItem(uint8_t Slot, uint16_t Id, bool Send, int8_t Page);
  bool PlaceSkill(uint8_t Slot, uint16_t Id, bool Send, int8_t Page);
  void SendSlot(uint8_t Kind, uint16_t Id, uint8_t Slot, uint8_t Page);
  // Reply 40/1: 5-byte records of kind, id, page, slot.
  void RecvHotKeys(std::string_view Payload);
  void RefreshPage(uint8_t Page);
  void NextPage();
  void PrevPage();
  void SetLayout(uint8_t Layout);
  void ToggleMini();
  // F1..F8 and a click: the slot of the shown page. True when the slot was
  // accepted.
  bool UseSlot(uint8_t Slot);
  // The second step of a target use on the local player: request 23/20 when
  // the pending item or skill is wanted; the pending use ends either way.
  void UsePendingOnPlayer();
  // The same on the pet of pet slot Row 1..10 of the local player.
  void UsePendingOnPet(uint8_t Row);
  void CancelPending();
  // The left release over an item slot: its item becomes the pending
  // target use.
  void SlotReleased(uint8_t Slot);

  // A slot dropped on another slot: the two exchange their shortcuts and both
  // are reported, the source first.
  void SwapSlots(uint8_t Source, uint8_t Target);
  // A press on a filled slot: the drag that starts drops through DropOnBar.
  void BeginSlotDrag();
  // The drop of a dragged slot: onto another slot (exchange), onto nothing
  // (the removal question) or anywhere else (the slot is shown again).
  void DropOnBar(TFq_DragItem& Sender, TFq_GrBasic* Target);
  // The bar slot a control is; 0 for any other control.
  uint8_t SlotOf(const TFq_GrBasic* Control) const;
  // A slot dropped outside every window: the removal question.
  void AskRemove(uint8_t Slot);
  void ConfirmRemove();
  void CancelRemove();
  uint8_t RemovalSlot = 0;  // the slot whose question is open

  // The fields of request 23/20, filled just before it is sent.
  uint8_t Caster = 0;      // 0: the player
  uint8_t TargetKind = 0;  // 2 player, 4 pet
  uint8_t TargetRow = 0;
  uint32_t TargetId = 0;
  void Paint() override;
  // While dragged: the clamp, then the slots' availability and the paint.
  void PaintTree(TFq_HInputDevice& Device) override;
  // Dragged to a screen edge, the bar turns between vertical and
  // horizontal around the mouse.
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;

  // The values of a target of the second step.
  struct TTargetValues {
    int32_t Hp = 0, MaxHp = 0, Sp = 0, MaxSp = 0;
    int32_t Attr64 = 0;  // a pet's value of attribute 64, full at 100
    int32_t Table2 = 0;  // a pet's partner-table value 2
    uint8_t Row = 0;     // 0 the player, 1..10 a pet
  };
  bool UseItemSlot(THotKeyImage& Slot);
  bool UseSkillSlot(THotKeyImage& Slot);
  bool PendingArmed() const;
  bool PendingWanted(const TTargetValues& Target, bool Player);

  // The hint of a slot: the item's name and bonuses, or the skill's name,
  // SP cost and power.
  static std::string ItemHint(uint16_t Id);
  static std::string SkillHint(uint16_t Id);
  // The picture of a skill's icon, "icon_sk<n>s"; -1 without one.
  static int32_t SkillPicture(uint16_t Id);
  static int32_t ItemPicture(uint16_t Id);
  static int32_t PictureOf(uint8_t Kind, uint16_t Id);
};

extern TFq_HotKeyForm* HotKeyForm;

// A bag item dropped on a control: when the control is a slot of the bar,
// the item is placed there (40/1) and the answer is true.
bool DropItemOnHotKey(TFq_GrBasic* Target, uint16_t ItemId);

// The inventory slot 1..50 holding the item; 0 when none does.
uint8_t InventorySlotOf(uint16_t Id);
// The status window's double click on a victory medal (34165) or battle
// item (34166): the hot-key bar's rules, with "Use in battle only" outside
// battle and the castle's blocked scenes refused. False for other items.
bool UseMedalFromStatusWindow(uint16_t id, uint8_t slot);
// Request 23/20 from the bar's pending use and target fields.
void RegisterHotKeyUseRequest(net::Composer& builders);

void RegisterWindowClasses_hotKeys(registration::WindowRegistry& Factories);
// The world entry's "HotKeyForm" row: the table is emptied until the server
// sends it again.
void RegisterHotKeyEntry(registration::StepRegistry& Entry);
// Reply and request 40/1.
void RegisterHotKeyMessages(net::Dispatcher& handlers, net::Composer& builders);
