#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "data/equip_bonus_lines.h"
#include "data/item_records.h"
#include "gui/forms/fixed_form.h"
#include "items/item_icon.h"
#include "platform/rect.h"

class TFq_FixedButton;
class TGy_ImgListItem;
class TGy_MiniPetInfo;
class THuman;

namespace registration {
class WindowRegistry;
}

// An item icon of the forging window: it never drags, shows its forge level
// in red and remembers whose piece it holds.
class TEnhanceImage : public TWk_EquipImage {
 public:
  explicit TEnhanceImage(TFq_GrBasic* Parent = nullptr);

  void LeftButtonDown(TShiftState, int32_t, int32_t) override {}
  void DblClick() override {}

  // The forging rules for the item held; a refusal shows its text.
  bool CanForge() const;

  uint8_t Owner = 0;     // 0 the player, 1..10 a pet slot
  uint8_t Position = 0;  // equipment position 1..6, or the inventory slot of a dropped item
};

// The forging window: one worn piece (the player's or a pet's) or one
// dropped inventory item is forged one stone per try (23/135, 23/153).
// The server answers 25/51 or 25/53 and sends the new level through the
// item messages, which the window reads again every frame.
class TEnhanceEquipForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 364;
  static constexpr int32_t kHeight = 530;
  static constexpr uint8_t kMaxLevel = 10;
  static constexpr uint8_t kForgingLock = 5;  // the bag icon's busy value while held
  static constexpr int32_t kRows = 11;        // the player and ten pets
  static constexpr int32_t kStoneKinds = 8;
  static constexpr std::array<uint16_t, kStoneKinds + 1> kStoneItems{
      0, 34226, 34250, 34267, 34333, 34345, 34425, 34448, 34471};
  static constexpr std::array<TPoint, kMaxLevel + 1> kMarkPositions{
      TPoint{0, 0},     TPoint{245, 292}, TPoint{273, 318}, TPoint{286, 353},
      TPoint{273, 388}, TPoint{245, 414}, TPoint{203, 414}, TPoint{174, 389},
      TPoint{162, 353}, TPoint{174, 318}, TPoint{203, 292}};

  TEnhanceEquipForm();
  ~TEnhanceEquipForm() override;

  // --- Controls --------------------------------------------------------------------
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* LeaveButton = nullptr;
  TFq_FixedButton* ForgeButton = nullptr;
  TFq_FixedButton* PointButton = nullptr;
  TFq_FixedButton* PrevButton = nullptr;
  TFq_FixedButton* NextButton = nullptr;
  TEnhanceImage* Target = nullptr;
  std::array<std::array<TEnhanceImage*, 7>, kRows> EquipIcons{};  // [row][1..6]
  std::array<TWk_EquipImage*, kStoneKinds + 1> StoneIcons{};      // 1..8
  std::array<int32_t, kStoneKinds + 1> StoneFrames{};             // -1 while hidden
  std::array<TGy_MiniPetInfo*, kRows> PetPanels{};
  TGy_ImgListItem* RowList = nullptr;

  // --- State -----------------------------------------------------------------------
  uint8_t StoneKind = 1;
  uint16_t StoneItemId = 0;
  uint8_t StoneSlot = 0;
  std::string RequestText;
  bool StoneClicked = false;
  bool StoneChosenByUse = false;
  bool TargetFromInventory = false;
  uint8_t MarkedSlot = 0;
  int32_t Page = 1;
  int32_t PageCount = 1;
  std::array<uint8_t, kMaxLevel + 1> FireCounters{};
  uint8_t TargetLevel = 0;
  uint8_t LastChosenKind = 0;  // the kind chosen in the last frame that chose one
  bool RaisedOnce = false;

  // --- Window ----------------------------------------------------------------------
  void Show() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  // Only stores the kind; the caller shows the window.
  void OpenWithTool(uint8_t Kind) { StoneKind = Kind; }
  void Reset();
  void Refresh();
  void LayoutRows();
  void RefreshTarget();
  bool HasTarget() const;
  // The stone counts, their places and the kind the next try spends.
  void CountStones();

  // --- Target ----------------------------------------------------------------------
  void PickEquip(int32_t Tag);
  void ReleaseEquip(int32_t Tag);
  void ClearTarget();
  void DropItem(int32_t Slot, uint16_t ItemId);

  // --- Forging ---------------------------------------------------------------------
  void ForgeClick();
  void StoneClick(uint8_t Kind);
  void SendForge();
  void CancelConfirm() {}
  void UsePointClick();
  void PrevPage();
  void NextPage();

  // --- Replies (25/51, 25/53) ---------------------------------------------------------
  void RevForgeDone();
  void RevForgeFailed();
  // Plays the failure sound once its pause has passed; called every frame.
  void StepDelayedSound();

  // --- Drawing (enhance_equip_paint.cpp) -------------------------------------------
  void DrawPageAndPlayer();
  void DrawPetNames();
  void DrawBonusTable();
  void DrawPotentialFire();
  void DrawText(const std::string& Text, int32_t Left, uint32_t Colour, int32_t Top);

  // The figure behind a row: the player, or the pet of the slot; nullptr for
  // a free slot.
  static THuman* Member(uint8_t Owner);

 private:
  // The pet of the slot may have its pieces forged: false stops silently
  // for an unknown pet; the cage gives CageText.
  bool PetUsable(uint8_t Owner, const char* CageText) const;
  // The point forging window is running continuous tries.
  bool PointRunsContinuous() const;
  // Hides the point window when it is open (true then); a running point
  // window refuses the change with "Stop upgrade" (Refused set).
  bool HidePointWindow(bool& Refused);
  void ReleaseMarkedSlot();
  // The pet slot at a list position; 0 for none. Stop is set when the pet's
  // NPC is unknown, which ends the list.
  static uint8_t RowSlot(int32_t Position, bool& Stop, bool& Mercenary);
  void FillFromThing(TEnhanceImage& Icon, const TThing& Thing);
  void StartDelayedSound();

  // The player's figure on page 1: a copy of the player standing on its
  // first frame, taken anew every frame.
  std::unique_ptr<THuman> figure_;
  int32_t fire1_ = -1;
  int32_t fire2_ = -1;
  int32_t mark_ = -1;
  int32_t frame_ = -1;
  bool picturesLooked_ = false;
  uint32_t soundDue_ = 0;  // the tick the failure sound plays at; 0 none
  bool soundPending_ = false;
  // The bonus lines of the last target: the table answers the same for the
  // same item, so a frame only asks again when the item changes.
  struct TBonusKey {
    int32_t ItemId = -1;
    uint8_t PlusLevel = 0, ForgeLevel = 0, Attribute3 = 0;
    uint16_t InsertedItemId = 0;
    bool operator==(const TBonusKey&) const = default;
  };
  TBonusKey bonusKey_;
  rStrItemAttr bonus_;
  std::string forgeBonusText_;
  std::array<char, 16> pageText_{};
};

extern TEnhanceEquipForm* EnhanceEquipForm;

// The forge question, the refusal texts and the stone kinds, shared with the
// tests.
std::string ForgeQuestionText(const std::string& ItemName);
std::string ForgedToMaxText(const std::string& ItemName);

void RegisterWindowClasses_forging(registration::WindowRegistry& Factories);
