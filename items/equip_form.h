#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "items/equip_status_view.h"
#include "items/item_grid_form.h"
#include "platform/rect.h"

class THuman;
class TThing;
class TFq_FixedButton;
class TFq_panel;
class TGy_ElementIconPanel;

// The character window: on its left half the status page of one member of
// the player's party (the player or a partner), on its right half the bag.
// Its 50 bag icons are where the inventory keeps the per-slot state bytes
// (locks, busy kinds) and its grid is the inventory's place map; every other
// bag window copies both. One instance, EquipForm, made by the loading
// routine.
class TFq_EquipForm2 : public TGy_ItemGridForm {
 public:
  static constexpr int32_t kEquipIcons = 20;  // numbered by slot; 1..6, 14..19 exist

  TFq_EquipForm2();
  ~TFq_EquipForm2() override;

  // --- Controls ------------------------------------------------------------------
  // Icons 1..6 the worn slots, 14..18 the row slots, 19 the mech slot; the
  // other numbers carry no icon.
  std::array<TWk_EquipImage*, kEquipIcons> EquipIcons{};
  int32_t EmptyRowPicture = -1;
  TFq_FixedButton* PreviousButton = nullptr;
  TFq_FixedButton* NextButton = nullptr;
  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  std::array<TFq_FixedButton*, 6> RaiseButtons{};  // stat rows 1..5
  std::array<TFq_FixedButton*, 6> LowerButtons{};
  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* CancelButton = nullptr;
  TFq_FixedButton* ExpressButton = nullptr;
  TFq_FixedButton* LayoutButton = nullptr;
  TFq_FixedButton* WithdrawButton = nullptr;
  TFq_FixedButton* DiscardButton = nullptr;
  TFq_FixedButton* CompoundButton = nullptr;
  TFq_FixedButton* PackButton = nullptr;
  TFq_FixedButton* ForgeMenuButton = nullptr;
  TFq_FixedButton* PotentialButton = nullptr;
  TFq_FixedButton* ForgeButton = nullptr;
  TFq_FixedButton* EmotionButton = nullptr;
  TFq_FixedButton* RidePetExpButton = nullptr;
  TFq_FixedButton* EquipSetsButton = nullptr;
  TFq_FixedButton* ToolBagButton = nullptr;
  TFq_FixedButton* MaterialBagButton = nullptr;
  TFq_FixedButton* PledgeBagButton = nullptr;
  TGy_ElementIconPanel* ElementPanel = nullptr;
  TFq_panel* JobPanel = nullptr;

  // --- State ---------------------------------------------------------------------
  // The inventory slot and the extra bytes of the item requests that read
  // them from this window.
  uint8_t RequestSlot = 0;
  uint8_t RequestCell1 = 0;
  uint8_t RequestCell2 = 0;
  // Display-only copies of the member shown (the rider and the ride layer).
  std::unique_ptr<THuman> Figure;
  std::unique_ptr<THuman> BodyFigure;
  // The member shown: the player or one of its partners; never freed here.
  THuman* Member = nullptr;
  // List position of the member (0 the player); in battle the member whose
  // command is entered. BattleMemberIndex is the one shown in battle.
  uint8_t MemberIndex = 0;
  uint8_t BattleMemberIndex = 0;
  std::array<uint16_t, 6> PendingPoints{};  // rows 1..5; [0] unused
  uint16_t PendingTotal = 0;
  std::string StatPointBody;
  uint8_t DisplayMode = 0;  // 0 status and bag, 1 status only, 3 bag only
  uint8_t WithdrawFlashed = 0;

  // The member shown, while it is still the player or one of the player's
  // partner objects; a partner object freed since (the pet list renews its
  // slots) falls back to the player, so nothing reads a freed figure.
  THuman* ShownMember();

  // --- Window operations -----------------------------------------------------------
  void SetColor(uint32_t AColor) override;
  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void Show() override;
  void Hide() override;
  void IconDblClick(int32_t Slot) override;
  // The right-button menu of a bag slot, with the vehicle's stop.
  void ShowItemMenu(int32_t Slot) override;
  // A pending hot-key use clicked onto the figure.
  void Click() override;
  // The mech leaves (15/18), or a right press asks to take it off.
  void DblClick() override;
  void RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  // --- Special items (equip_item_actions.cpp) --------------------------------------------
  // The window's own use of an item by double click; false for an item it
  // leaves to the equipment rules and the bag.
  bool UseSpecialItem(uint8_t Slot, uint16_t Id);
  void UseCityItem(uint8_t Slot);
  void SendCityItem();
  void UseVehicleItem(uint8_t Slot);
  // The item menu of the own tent or vessel while it stands: refused in the
  // own house, taken back without a house, else the crafting question.
  void RecoverCamp(uint8_t Slot, uint16_t Id);
  // Inside the own house the own camp stays: "Can't recover " and the
  // item's name (cut to Cut characters when Cut > 0); true when refused.
  static bool CampRecoveryRefused(uint16_t Id, int32_t Cut = 0);
  // The furniture manager's four-answer question before a take-back stops
  // the crafting, its fourth button the abort picture; nothing while one of
  // its questions is open.
  static void AskCampCraftStop();
  // A row cell holding a tactics bag opens that bag.
  void RowIconLeftUp(int32_t N);
  // The text of 99/5 (the slot of a tactics bag item), and the slots of the
  // two battle-only items asked about.
  std::string TacticsBagRequest;
  std::array<uint8_t, 2> BattleItemSlot{};
  // The vehicle of a bag slot 1..50 whose icon shows it out goes back into
  // the bag (the vehicle manager's request 15/10).
  void StopVehicleItem(uint8_t Slot);
  // A worn or row icon 1..6, 14..18 double-clicked (worn icons also on a
  // right release): its item is taken off into the first free bag place.
  void EquipIconDblClick(int32_t N);
  // A right release on a row icon 14..18 or the mech icon 19.
  void EquipIconRightUp(int32_t N);
  void SyncFromInventory() override;
  // Drops from the equipment cells (items/equip_drop.cpp); a bag item's
  // drop is every bag's (items/bag_drop.cpp).
  void DropItem(TFq_DragItem& Sender, TFq_GrBasic* Target) override;

  // The hot key, the main button bar and the battle command bar.
  void ToggleVisible();
  // Partner list position n, 0 the player.
  void ShowMember(uint8_t N);
  void NextMember();
  void PreviousMember();
  void CycleLayout();
  // Mode 0, 1 or 3; the window keeps its right edge.
  void SetLayout(uint8_t Mode);
  // Worn icon 0..6 (0 has none).
  void SetEquipIconPicture(int32_t N, int32_t Picture);
  // A costume look filed at equipment position 11..16 or 18.
  void SetCostumeIconPicture(int32_t Position, int32_t Picture);
  // The mech icon is hidden until an equipment reply shows it again.
  void HideMechIcon();
  void ResetForLogout();
  // The next (previous) bag slot holding a tradeable, free, usable item
  // larger than one cell; n when there is none.
  uint8_t NextLargeItem(uint8_t N);
  uint8_t PreviousLargeItem(uint8_t N);
  // --- Stat points and the courier (equip_form_messages.cpp) ---------------------------
  // One free point into row k (1 STR, 2 CON, 3 INT, 4 WIS, 5 AGI), or back.
  void RaiseStatPoint(int32_t K);
  void LowerStatPoint(int32_t K);
  // The free points come back.
  void CancelStatPoints();
  // Checks the caps and sends the points as 8/1.
  void ConfirmStatPoints();
  // Pending stat points are dropped without being given back.
  void ClearStatPoints();
  void ShowStatArrows(bool Shown);
  void ShowConfirmButtons(bool Shown);
  void ExpressClick();
  // The courier is delivering (25/20), and the player asked it to stop.
  uint8_t Delivering = 0;
  uint8_t ExpressStopRequested = 0;

  // --- Painting (equip_form_status.cpp) -------------------------------------------------
  // The member's equipment records into the equipment icons.
  void FillEquipIcons();
  // The looks and values the figure copies from the member.
  void CopyMemberLooks();
  void ShowMemberHead();
  // The status page of modes 0 and 1 and its tips.
  void PaintStatusPage();
  void DrawBarTips();
  void DrawHpTip();
  void DrawBarLabelTip();
  void DrawPartnerRelations();
  void DrawFigureInfo();
  // The 21 tip regions from the window's place; the first holding a point,
  // -1 for none and in mode 3.
  void LayoutHoverRegions();
  int32_t HoverRegion(int32_t X, int32_t Y) const;
  static const char* TipText(int32_t Region);
  std::array<TRect, 22> TipRegions{};
  // The shown member is a creature partner drawn alone.
  bool CreatureShown = false;

  // --- Button actions ------------------------------------------------------------------
  void EquipSetsClick();
  void ExtraBagClick(int32_t Bag);  // 0 tools, 1 materials, 2 pledges
  void WithdrawClick();
  void PackClick();
  void CompoundClick();
  void ToggleForgeButtons();
  void ForgeClick();
  void PotentialClick();
  void EmotionClick();
  void RidePetExpClick();
  void OpenPotential();

 private:
  // A press on an equipment cell makes this window take the drop.
  void WireEquipDrops();
  // Bag icon 1..50 and equipment icon 1..19 of a control; 0 when not one.
  int32_t BagIconIndex(const TFq_GrBasic* Control) const;
  int32_t EquipIconIndex(const TFq_GrBasic* Control) const;
  // "Next"/"Previous": the counter they step and where it goes.
  uint8_t& MemberCounter();
  void ShowPlayerFigure();
  void ShowPartnerFigure(uint8_t PetSlot);
  void HideTacticsBags();
  void UpdateButtons();
  void UpdateEmotionButton();
  struct TStatusValues;
  TStatusValues StatusValues() const;
  void PaintFigures(TPoint O, int32_t Lives);
  void PaintBars(TPoint O);
  void PaintStatRows(TPoint O);
};

// What the bars show of the member.
struct TFq_EquipForm2::TStatusValues {
  int32_t Hp = 0, MaxHp = 0, Sp = 0, MaxSp = 0, Power = 0;
  equip_status::TExpView Exp;
};

extern TFq_EquipForm2* EquipForm;

namespace net {
class Dispatcher;
class Composer;
}  // namespace net
// The courier's replies 25/20 and 25/22-25/24, and the requests of the
// window's item uses (23/108, 90/50, 99/5).
void RegisterEquipFormMessages(net::Dispatcher& handlers, net::Composer& builders);

// The status window's icon of a bag slot, which holds the marks every bag
// window copies; nullptr outside 1..50 or without the window.
TWk_EquipImage* BagMarkIcon(int32_t slot);
// The icon shows the item slot's record as a bag icon does (item, count,
// picture, hint and the attributes the tooltip reads).
void ShowSlotOnIcon(TWk_EquipImage& icon, const TThing& slot, int32_t number);

// The player's battle role counts as in battle (not 0 none, not 4 spectator).
bool PlayerInBattle();
