#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/forms/fixed_form.h"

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

// What a shown slot holds.
struct THotKeySlotView {
  uint8_t Kind = 0;
  uint16_t Id = 0;
  int32_t Picture = -1;
  uint8_t Wear = 0;
  uint8_t Page = 0;
  bool Forbidden = false;
  int32_t X = 0, Y = 0;  // relative to the bar
  bool Visible = true;
  std::string Hint;
};

// The always-visible bar of item and skill shortcuts: 8 slots a page, three
// pages. The server keeps the table; every change is reported with 40/1.
class TFq_HotKeyForm : public TFq_FixedForm {
 public:
  static constexpr uint8_t kPages = 3;
  static constexpr uint8_t kSlots = 8;

  TFq_HotKeyForm();

  std::array<THotKeySlotView, kSlots + 1> Slots{};  // 1..8 used
  std::array<std::array<THotKeyEntry, kSlots + 1>, kPages + 1> Assignments{};
  uint8_t Page = 1;
  uint8_t Layout = 1;  // 1 vertical, 2 horizontal, 3 mini
  uint8_t PreviousLayout = 1;
  uint8_t PendingKind = 0;
  uint16_t PendingId = 0;
  std::string RequestBuffer;  // the body of 40/1 while it is composed

  void ShowSlot(uint8_t Slot, uint8_t Kind, uint16_t Id, int32_t Picture, uint8_t Wear);
  void StoreSlot(uint16_t Id, uint8_t Slot, uint8_t Kind, uint8_t Page);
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
  void CancelPending();

  // A slot dropped on another slot: the two exchange their shortcuts and both
  // are reported, the source first.
  void SwapSlots(uint8_t Source, uint8_t Target);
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

  // The hint of a slot: the item's name and bonuses, or the skill's name,
  // SP cost and power.
  static std::string ItemHint(uint16_t Id);
  static std::string SkillHint(uint16_t Id);
  // The picture of a skill's icon, "icon_sk<n>s"; -1 without one.
  static int32_t SkillPicture(uint16_t Id);
  static int32_t ItemPicture(uint16_t Id);
};

extern TFq_HotKeyForm* HotKeyForm;

// The inventory slot 1..50 holding the item; 0 when none does.
uint8_t InventorySlotOf(uint16_t Id);
// Request 23/20 from the bar's pending use and target fields.
void RegisterHotKeyUseRequest(net::Composer& builders);

void RegisterWindowClasses_hotKeys(registration::WindowRegistry& Factories);
// The world entry's "HotKeyForm" row: the table is emptied until the server
// sends it again.
void RegisterHotKeyEntry(registration::StepRegistry& Entry);
// Reply and request 40/1.
void RegisterHotKeyMessages(net::Dispatcher& handlers, net::Composer& builders);
