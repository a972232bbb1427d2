#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "actors/follow_npc.h"
#include "gui/forms/fixed_form.h"

class TFq_Editor;
class TFq_FixedButton;
class TGy_ElementIconPanel;
class TWk_EquipImage;
namespace registration {
class WindowRegistry;
}

// A partner shown in a stall window, never on the map. Besides the partner
// fields it keeps where it came from and what it costs; an NPC id (CharId)
// of 0 is an empty slot. Caged, Potential, FlagByte (EXP converted) and
// LookNpcId (the altered model) are the partner's own fields.
class TstallPet : public TFollowNpc {
 public:
  TstallPet() : TFollowNpc(-2, 0) {}
  uint32_t SourceSlot = 0;  // the seller's pet-table slot 1..10, 0 empty
  uint32_t Price = 0;
  uint8_t Lives = 0;
  bool Selected = false;
  uint16_t NpcId() const { return uint16_t(CharId); }
};

// The equipment cells 1..6 and carried cells 1..12 of one partner panel
// (index 0 unused).
struct TPartnerCells {
  std::array<TWk_EquipImage*, 7> Worn{};
  std::array<TWk_EquipImage*, 13> Carried{};
};

// The seller's partner stall window: the partner list on the left, three
// stall slots at a price each, the stall name, opening and stopping.
class TZi_PetStallForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kSlots = 3;

  TZi_PetStallForm();
  ~TZi_PetStallForm() override;

  // The sign picture of styles 1..4 ("Icon_PetStall_L_1", "..._R_1",
  // "..._L_2", "..._R_2"); -1 otherwise.
  static int32_t SignPicture(int32_t style);
  // Hidden when shown, else shown.
  void ToggleVisible();
  // Empties the three slots and releases their partners; the stall counts
  // as not open afterwards.
  void ClearSlots();

  void Show() override;
  void Paint() override;

  // The buttons.
  void OpenStall();
  void StopStall();
  void CloseWindow();
  void ConfirmSell();
  void CancelSell();
  void NextPartner();
  void PrevPartner();
  // One list position on (or back), passing over positions without a partner.
  void StepPartner(bool Forward);

  // A stall partner was sold (23/114), payload from the minor on: kind,
  // NPC id, one unused byte, the gold.
  void RevPartnerSold(std::string_view Payload);

  // Line 2 of the stall name file into the name box / the box into line 2.
  void LoadStallName();
  void SaveStallName();

  bool StallOpen = false;
  uint8_t CurrentOrder = 0;  // list position of the partner on the left
  uint8_t CurrentSlot = 0;   // its pet-table slot
  int32_t PlacedCount = 0;
  int32_t TotalEarned = 0;
  // The 5-byte records of the open request (slot, price), built by OpenStall.
  std::string StallRecords;

  std::unique_ptr<TstallPet> CurrentFigure;
  std::array<std::unique_ptr<TstallPet>, kSlots + 1> Slots;  // 1..3

  TFq_FixedButton* OpenButton = nullptr;
  TFq_FixedButton* StopButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* ConfirmSellButton = nullptr;
  TFq_FixedButton* CancelSellButton = nullptr;
  TFq_FixedButton* PrevButton = nullptr;
  TFq_FixedButton* NextButton = nullptr;
  TFq_Editor* CurrentName = nullptr;
  TFq_Editor* PriceInput = nullptr;
  TFq_Editor* StallName = nullptr;
  std::array<TFq_Editor*, kSlots + 1> SlotNames{};
  std::array<TFq_Editor*, kSlots + 1> SlotPrices{};
  // Index 0 the current partner, 1..3 the slots.
  std::array<TGy_ElementIconPanel*, kSlots + 1> Elements{};
  std::array<TFq_FixedButton*, kSlots + 1> ExpMarks{};
  std::array<TPartnerCells, kSlots + 1> Cells{};

 private:
  TFollowNpc* CurrentPartner() const;
  TFollowNpc* SourcePartner(int32_t k) const;
  void ShowCurrentItems();
  void ShowSlotItems(int32_t k);
  void EmptySlot(int32_t k);
  void TakeCurrent();
  // The first refusal of the sale checks, shown; true when one was.
  bool SaleRefused();
  bool OpenRefused();
  void PaintSlot(int32_t k, TPoint O);
};

extern TZi_PetStallForm* PetStallForm;

// The partner a figure of a stall window shows, set up from its NPC record
// with the altered model's look, lives, cage, potential, values and items.
void TakeStallPartner(TstallPet& Figure, const TFollowNpc& Partner);

void RegisterWindowClasses_petStall(registration::WindowRegistry& Factories);
