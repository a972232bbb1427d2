// The status and equipment window: controls and layout, the member shown,
// showing and hiding, the display modes, the bag rebuilt from the inventory
// and the small button actions. Its painting is equip_form_paint.cpp.
#include "items/equip_form.h"

#include <algorithm>

#include "actors/follow_npc.h"
#include "actors/human.h"
#include "data/companion_rules.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/npc_table.h"
#include "graphics/pic_db.h"
#include "gui/boxes/timed_msg_box.h"
#include "gui/manager/ui_handler.h"
#include "gui/manager/window_facade.h"
#include "gui/widgets/element_icon_panel.h"
#include "gui/widgets/fixed_button.h"
#include "items/item_grid.h"
#include "items/item_icon.h"
#include "items/item_window_links.h"
#include "items/storage_window_links.h"
#include "items/thing_manage.h"
#include "net/connect.h"
#include "platform/arith_errors.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "platform/singletons.h"
#include "player/player.h"
#include "player/traffic_manage.h"

// Starts null and is cleared again by the window's destructor, so users test it before they reach
// for the window.
TFq_EquipForm2* EquipForm = nullptr;

// Gives out the bag icon of a slot, or null before the window exists and for a slot outside
// 1..kSlots. Slot 0 is refused because icon 0 is only a hidden filler.
TWk_EquipImage* BagMarkIcon(int32_t slot) {
  if (!EquipForm || slot < 1 || slot > TGy_ItemGridForm::kSlots) return nullptr;
  return EquipForm->Icons[size_t(slot)];
}
// The constant exists for the call's sake: its initialiser runs TrackSingleton during static
// initialisation, and nothing reads the value.
[[maybe_unused]] static const bool kTrackedEquipForm =
    platform::TrackSingleton("EquipForm", EquipForm);

namespace {

using gui::WindowFacade;

constexpr int32_t kWidth = 380;
constexpr int32_t kHeight = 468;
// Indexed by display mode. Mode 2 has no picture, and SetLayout refuses it before the table is
// read.
constexpr const char* kModePictures[4] = {"Form_RoleStatus_1_1", "Form_RoleStatus_2_1", "",
                                          "Form_RoleStatus_4_1"};
// The three extra bags are the three rows of this class, in this order.
constexpr const char* kExtraBagClass = "TUw_Form";
constexpr int32_t kExtraBags = 3;

TFq_FixedButton* NewButton(TFq_GrBasic* parent, const std::string& picture, int32_t x, int32_t y,
                           int32_t w, int32_t h, bool shown, const std::string& hint = {}) {
  auto* b = new TFq_FixedButton(parent);
  b->SetPicture(picture, x, y, w, h, true, 0, 0, w, h);
  if (!hint.empty()) {
    b->SetHint(hint);
    b->ShowHint = true;
  }
  b->Visible = shown;
  return b;
}

// The index belongs to the old name, so it is reset together with the name change.
void SetButtonPicture(TFq_FixedButton& b, const std::string& name) {
  b.PictureName = name;
  b.PictureIndex = -1;
}

// The rows of the extra bag windows, in table order.
std::vector<TFq_Component*> ExtraBags() {
  // Collected anew on each call, so no window pointer is kept between calls. The list can be
  // shorter than three, or empty without a UIHandler, so callers go by its size.
  std::vector<TFq_Component*> bags;
  if (!UIHandler) return bags;
  for (TFq_Component* w : UIHandler->AllWindows) {
    if (w && w->ClassName == kExtraBagClass) bags.push_back(w);
    if (int32_t(bags.size()) == kExtraBags) break;
  }
  return bags;
}

void ToggleWindow(TFq_Component* w) {
  if (!w) return;
  if (w->Visible) {
    w->Hide();
  } else {
    w->Show();
  }
}

TFq_Component* Window(std::string_view Class) {
  return WindowOfClass(Class);
}

// Whether the item table gives the item more than one cell (an unknown item
// has one).
bool LargerThanOneCell(uint16_t id) {
  if (!ItemTable) return false;
  const uint32_t record = ItemTable->IndexOf(id);
  if (record == 0) return false;
  const tables::RecordView r = ItemTable->Record(record);
  // One side above one cell is enough: a 1x2 item counts as large, a 1x1 item does not.
  return r.U8(tables::item_field::Width) > 1 || r.U8(tables::item_field::Height) > 1;
}

// The look item of this item is not shown.
constexpr uint16_t kNoLookItem = 34194;

// In the reduced memory modes a slot's picture may have been freed; its name
// is looked up again when it no longer is the item's own picture.
void RefreshPictureByName(TThing& slot) {
  // A negative index names no picture, so there is nothing to compare.
  if (slot.PictureIndex < 0 || !PicDB || !ItemTable) return;
  const std::string name = PicDB->PicName(slot.PictureIndex);
  const uint32_t record = ItemTable->IndexOf(slot.ItemId);
  // An item's own picture is named by its number in decimal, so the number is turned into text for
  // the comparison.
  if (name != std::to_string(ItemPictureNumber(record, 0)))
    slot.PictureIndex = PicDB->IndexOfName(name);
}

// The icon of a bag slot from the slot's record. The hint is looked up only
// when the item changed or a drag emptied it, so a steady frame allocates
// nothing.
void FillFromThing(TWk_EquipImage& icon, const TThing& slot, int32_t number) {
  // Without an item table the hint stays empty, and the empty hint makes the next call try the
  // lookup again.
  if (icon.ItemId != slot.ItemId || (icon.Hint.empty() && slot.ItemId != 0))
    icon.Hint = slot.ItemId != 0 && ItemTable ? ItemTable->GetName(slot.ItemId) : std::string();
  icon.PictureIndex = slot.PictureIndex;
  icon.SlotNo = number;
  icon.Count = slot.Count;
  icon.ItemId = slot.ItemId;
  icon.Wear = slot.Wear;
  icon.Attribute1 = slot.Attribute1;
  icon.ForgeLevel = slot.ForgeLevel;
  icon.InsertedItemId = slot.InsertedItemId;
  icon.TimeValue = slot.TimeValue;
  icon.PlusLevel = slot.PlusLevel;
  icon.Attribute3 = slot.Attribute3;
  icon.LookItemId = slot.LookItemId;
  icon.AmmoItemId = int16_t(slot.AmmoItemId);
  icon.Attribute6 = slot.Attribute6;
  // The two lock flags follow the slot only while it holds an item; an empty slot leaves the
  // icon's flags as they were.
  if (slot.ItemId != 0) {
    icon.LockFlags[0] = slot.StallMarked ? 1 : 0;
    icon.LockFlags[1] = slot.ItemStallMarked ? 1 : 0;
  }
}

}  // namespace

void ShowSlotOnIcon(TWk_EquipImage& icon, const TThing& slot, int32_t number) {
  FillFromThing(icon, slot, number);
}

// Roles 0 and 4 do not count as battle, and a missing player is treated as role 0. Role 12 does
// count here, although Show handles it like roles 0 and 4.
bool PlayerInBattle() {
  const uint8_t role = LocalPlayer ? LocalPlayer->BattleRole : 0;
  return role != 0 && role != 4;
}

// Builds the controls once and wires their clicks. The order matters further down: icons must
// exist before their drops are wired, and the grid and icons are handed to ThingManage near the
// end.
TFq_EquipForm2::TFq_EquipForm2() {
  ClassTag = "Form_RoleStatus";
  SetPicture(kModePictures[0], 0, 0, kWidth, kHeight, false, 0, 0, 0, 0);
  // Centres the window: on an 800x600 screen Left is (800 - 380) / 2 = 210 and Top is (600 - 468)
  // / 2 = 66.
  Left = (int32_t(ScreenWidth) - kWidth) / 2;
  Top = (int32_t(ScreenHeight) - kHeight) / 2;
  SetHint("Items [Ctrl+I]");

  SmallCloseButton = NewButton(this, "Btn_Close_s_1", 358, 23, 17, 17, true);
  SmallCloseButton->OnLeftUp = [this] { Hide(); };
  CloseButton = NewButton(this, "Btn_Close_1", 146, 454, 88, 25, true, "[ESC]");
  CloseButton->OnLeftUp = [this] { Hide(); };
  PreviousButton = NewButton(this, "Btn_ArrowL_SH", 64, 230, 21, 43, true, "Previous");
  PreviousButton->OnLeftUp = [this] { PreviousMember(); };
  NextButton = NewButton(this, "Btn_ArrowR_SH", 108, 230, 21, 43, true, "Next");
  NextButton->OnLeftUp = [this] { NextMember(); };
  ElementPanel = new TGy_ElementIconPanel(this);
  ElementPanel->SetPosition(20, 46);
  ElementPanel->SetSize(25, 25);
  // The button arrays are used from index 1, one pair per stat point row. The rows are 14 pixels
  // apart, from y 372 for k = 1 to y 428 for k = 5.
  for (int32_t k = 1; k <= 5; ++k) {
    RaiseButtons[size_t(k)] = NewButton(this, "Btn_ArrowUp_5_1", 150, 358 + 14 * k, 13, 13, false);
    LowerButtons[size_t(k)] = NewButton(this, "Btn_ArrowDn_5_1", 178, 358 + 14 * k, 13, 13, false);
  }
  for (int32_t k = 1; k <= 5; ++k) {
    // k is captured by value, so each button keeps its own number after the loop has ended.
    RaiseButtons[size_t(k)]->OnLeftUp = [this, k] { RaiseStatPoint(k); };
    LowerButtons[size_t(k)]->OnLeftUp = [this, k] { LowerStatPoint(k); };
  }
  OkButton = NewButton(this, "Btn_Ok_s", 87, 447, 67, 25, false);
  OkButton->OnLeftUp = [this] { ConfirmStatPoints(); };
  CancelButton = NewButton(this, "Btn_Cancel_s", 227, 447, 67, 25, false);
  CancelButton->OnLeftUp = [this] { CancelStatPoints(); };
  ExpressButton = NewButton(this, "Btn_Express_1", 75, 108, 67, 25, false);
  ExpressButton->OnLeftUp = [this] { ExpressClick(); };
  LayoutButton = NewButton(this, "Btn_Minimize_1", 337, 23, 17, 17, true, "Toggle bar");
  LayoutButton->OnLeftUp = [this] { CycleLayout(); };
  WithdrawButton = NewButton(this, "Btn_Depot", 325, 408, 40, 41, true, "Withdraw");
  WithdrawButton->OnLeftUp = [this] { WithdrawClick(); };
  // Has no click handler: it serves as a drop target, which DropItem recognises by comparing the
  // target with this pointer.
  DiscardButton = NewButton(this, "Btn_DropCan", 245, 408, 40, 41, true, "Discard item");
  CompoundButton = NewButton(this, "btn_Compound", 285, 408, 40, 41, true, "Compound");
  CompoundButton->OnLeftUp = [this] { CompoundClick(); };
  PackButton = NewButton(this, "btn_pack", 205, 408, 40, 41, true, "Backpack");
  PackButton->OnLeftUp = [this] { PackClick(); };
  ForgeMenuButton = NewButton(this, "btn_EnhanceEquip", 140, 76, 56, 21, true);
  ForgeMenuButton->OnLeftUp = [this] { ToggleForgeButtons(); };
  PotentialButton = NewButton(this, "btn_potential", 140, 55, 56, 21, false);
  PotentialButton->OnLeftUp = [this] { PotentialClick(); };
  ForgeButton = NewButton(this, "btn_equip", 140, 34, 56, 21, false);
  ForgeButton->OnLeftUp = [this] { ForgeClick(); };
  EmotionButton = NewButton(this, "Btn_expression_1", 120, 76, 56, 21, false);
  EmotionButton->OnLeftUp = [this] { EmotionClick(); };
  RidePetExpButton =
      NewButton(this, "Icon_RidePetEXPChang", 173, 322, 18, 17, false, "Convert EXP, only 1 use");
  RidePetExpButton->OnLeftUp = [this] { RidePetExpClick(); };
  EquipSetsButton = NewButton(this, "Btn_EQChg_2", 213, 44, 44, 18, true);
  EquipSetsButton->OnLeftUp = [this] { EquipSetsClick(); };
  ToolBagButton = NewButton(this, "Toolicon", 249, 44, 44, 18, true);
  ToolBagButton->OnLeftUp = [this] { ExtraBagClick(0); };
  MaterialBagButton = NewButton(this, "Oriicon", 285, 44, 44, 18, true);
  MaterialBagButton->OnLeftUp = [this] { ExtraBagClick(1); };
  PledgeBagButton = NewButton(this, "Belicon", 321, 44, 44, 18, true);
  PledgeBagButton->OnLeftUp = [this] { ExtraBagClick(2); };
  JobPanel = new TFq_panel(this);
  JobPanel->SetPosition(16, 80);
  JobPanel->SetSize(16, 16);
  JobPanel->BorderLeft = JobPanel->BorderTop = JobPanel->BorderRight = JobPanel->BorderBottom = 0;

  // Equipment icons: worn slots 1..6, row slots 14..18, the mech slot 19.
  static constexpr struct {
    // Icon is the index into EquipIcons. Numbers 7 to 13 have no entry, which is why loops that
    // run across that gap test each pointer first.
    int32_t Icon, X, Y;
  } kEquipLayout[] = {{1, 18, 109},  {2, 161, 207},  {3, 18, 158},   {4, 161, 158},
                      {5, 18, 207},  {6, 161, 109},  {14, 18, 256},  {15, 54, 256},
                      {16, 90, 256}, {17, 126, 256}, {18, 162, 256}, {19, 87, 136}};
  for (const auto& e : kEquipLayout) {
    auto* icon = new TWk_EquipImage(this);
    EquipIcons[size_t(e.Icon)] = icon;
    icon->SetPicture("", e.X, e.Y, 32, 32, true, 0, 0, 32, 32);
    icon->Tag = e.Icon;
    if (e.Icon <= 6) {
      icon->SetSourceKind(2, uint8_t(e.Icon));
    } else if (e.Icon <= 18) {
      // Row icons map to costume parts by subtracting 7, so icon 14 is part 7 and icon 18 is part
      // 11. HideTacticsBags and DropItem use the same offset, so the three must change together.
      icon->SetSourceKind(32, uint8_t(e.Icon - 7));
    } else {
      // The mech icon does not follow the row's offset of 7; its part number is fixed at 12.
      icon->SetSourceKind(31, 12);
    }
  }
  // Must follow the loop above, because it picks the handlers by each icon's Tag and SourceKind.
  WireEquipDrops();
  // Looked up once here; without a picture database it is -1.
  EmptyRowPicture = PicDB ? PicDB->IndexOfName("Icon_EmptySpec") : -1;

  // The bag: icon 0 hidden, every icon tagged for this window's page rule.
  Icons[0]->Visible = false;
  Icons[0]->SetSourceKind(1, 255);
  for (int32_t i = 0; i <= kSlots; ++i) {
    Icons[size_t(i)]->ClassTag = "EquipItemImage";
    if (i == 0) continue;
    Icons[size_t(i)]->OnRightUpTag = [this](int32_t tag) { ShowItemMenu(tag); };
  }
  LayoutIcons(200, 65);

  if (PicDB) PicDB->LoadBmpFile(ExeDir + "pic\\", "Mixed", 0, false);
  // The inventory gate reads this window's grid, the slot states of its bag
  // icons and the member it shows.
  if (ThingManage) {
    // ThingManage receives a plain pointer to the grid and two callbacks that capture this window.
    // They are valid only while the window lives, so the destructor takes them back.
    ThingManage->InventoryGrid = Grid.get();
    // Null outside 1..kSlots, so the hidden icon 0 is not given out as a slot.
    ThingManage->IconState = [this](uint8_t slot) -> TSlotState* {
      return slot >= 1 && slot <= kSlots ? Icons[slot] : nullptr;
    };
    ThingManage->ShownMember = [this] { return MemberIndex; };
  }
  // ShownMember and the Show...Figure methods write into Figure without a null test, so it has to
  // exist before any of them runs.
  Figure = std::make_unique<THuman>(-1);
  BodyFigure = std::make_unique<THuman>(-1);
}

// Undoes the constructor's registrations, each only if it still points at this window. If another
// grid has been registered since, that one keeps its callbacks.
TFq_EquipForm2::~TFq_EquipForm2() {
  if (EquipForm == this) EquipForm = nullptr;
  if (ThingManage && ThingManage->InventoryGrid == Grid.get()) {
    ThingManage->InventoryGrid = nullptr;
    ThingManage->IconState = nullptr;
    ThingManage->ShownMember = nullptr;
  }
}

// Colours the bag icons, the hidden one included, and worn icons 1 to 6. The row and mech icons
// are not passed the colour.
void TFq_EquipForm2::SetColor(uint32_t AColor) {
  TGy_ItemGridForm::SetColor(AColor);
  for (TWk_EquipImage* icon : Icons)
    icon->SetColor(AColor);
  for (int32_t i = 1; i <= 6; ++i)
    EquipIcons[size_t(i)]->SetColor(AColor);
}

// --- The member shown ----------------------------------------------------------------

THuman* TFq_EquipForm2::ShownMember() {
  // Member is a plain pointer to the player or one of the partners, and a partner may leave while
  // it is shown. The pointer is therefore only compared with the current Pets entries, not
  // followed, before it is returned. If no entry matches, the window falls back to the player and
  // both counters return to 0. Callers should take the member from here before using it.
  if (!Member || Member == LocalPlayer) return Member;
  if (LocalPlayer) {
    for (int32_t s = 1; s <= kMaxPetSlot; ++s)
      if (LocalPlayer->Pets[size_t(s)].get() == Member) return Member;
  }
  Member = LocalPlayer;
  MemberIndex = 0;
  BattleMemberIndex = 0;
  if (LocalPlayer) Figure->Assign(*LocalPlayer);
  return Member;
}

// Leaves MemberIndex and BattleMemberIndex alone; callers that fall back to the player reset the
// counter themselves.
void TFq_EquipForm2::ShowPlayerFigure() {
  Member = LocalPlayer;
  if (LocalPlayer) Figure->Assign(*LocalPlayer);
}

void TFq_EquipForm2::ShowPartnerFigure(uint8_t PetSlot) {
  // A slot beyond the array raises ERangeError, while a valid slot without a partner quietly shows
  // the player.
  if (PetSlot > kMaxPetSlot) throw ERangeError();
  THuman* partner = LocalPlayer ? LocalPlayer->Pets[PetSlot].get() : nullptr;
  if (!partner) {
    ShowPlayerFigure();
    return;
  }
  Member = partner;
  Figure->Assign(*partner);
}

// N is the place in the partner list, with 0 for the player, not a slot in Pets; PetSlotByOrder
// translates between them. With a partner listed first but kept in slot 3, N = 1 shows Pets[3]. A
// place without a partner ends at the player with MemberIndex 0.
void TFq_EquipForm2::ShowMember(uint8_t N) {
  MemberIndex = N;
  const uint8_t slot = N != 0 && LocalPlayer ? LocalPlayer->PetSlotByOrder(N) : 0;
  if (slot != 0 && LocalPlayer->Pets[slot]) {
    ShowPartnerFigure(slot);
  } else {
    ShowPlayerFigure();
    MemberIndex = 0;
  }
  Figure->Action = 11;
  // In battle the arrows step BattleMemberIndex, so it is brought level with the member just
  // shown.
  if (PlayerInBattle()) BattleMemberIndex = MemberIndex;
}

// Returns a reference, so NextMember and PreviousMember change the chosen counter itself: one for
// battle, one for the time outside it.
uint8_t& TFq_EquipForm2::MemberCounter() {
  return PlayerInBattle() ? BattleMemberIndex : MemberIndex;
}

// Closes the tactics bags that belong to bag items in the shown member's row cells. It finds the
// member through MemberIndex, so it has to run before the index moves on.
void TFq_EquipForm2::HideTacticsBags() {
  const THuman* shown = LocalPlayer;
  if (MemberIndex != 0 && LocalPlayer) {
    const uint8_t slot = LocalPlayer->PetSlotByOrder(MemberIndex);
    if (slot != 0 && LocalPlayer->Pets[slot]) shown = LocalPlayer->Pets[slot].get();
  }
  if (!shown || !ItemTable) return;
  for (int32_t icon = 14; icon <= 18; ++icon) {
    const TEquip& part = shown->CostumeLooks[size_t(icon - 7)];
    if (part.ItemId == 0 || !ItemTable->IsBagItem(part.ItemId)) continue;
    // A bag number above 6 raises ERangeError before the link is called.
    if (part.BagNumber > 6) throw ERangeError();
    links::Call(StorageWindowLinks().HideTacticsBag, int32_t(part.BagNumber));
  }
}

// Steps forward through the player and the partners: with two partners the counter runs 0, 1, 2
// and back to 0.
void TFq_EquipForm2::NextMember() {
  HideTacticsBags();
  const uint8_t n = LocalPlayer ? LocalPlayer->PetCount : 0;
  uint8_t& counter = MemberCounter();
  ++counter;
  // With no player the count is 0, so a step from 0 to 1 returns here before LocalPlayer is used
  // below.
  if (counter > n) {
    counter = 0;
    ShowPlayerFigure();
    return;
  }
  const uint8_t slot = LocalPlayer->PetSlotByOrder(counter);
  if (slot != 0 && LocalPlayer->Pets[slot]) {
    // The counter already holds the new place, so only the figure needs to change.
    ShowPartnerFigure(slot);
  } else {
    counter = 0;
    ShowPlayerFigure();
  }
}

void TFq_EquipForm2::PreviousMember() {
  HideTacticsBags();
  const uint8_t n = LocalPlayer ? LocalPlayer->PetCount : 0;
  uint8_t& counter = MemberCounter();
  // Stepping back from the player wraps to the last partner: with three partners the counter runs
  // 0, 3, 2, 1, 0. Without partners it stays at 0 and the player is shown again.
  counter = counter == 0 ? n : uint8_t(counter - 1);
  if (counter == 0) {
    ShowPlayerFigure();
    return;
  }
  const uint8_t slot = LocalPlayer->PetSlotByOrder(counter);
  if (slot != 0 && LocalPlayer->Pets[slot]) {
    ShowPartnerFigure(slot);
  } else {
    counter = 0;
    ShowPlayerFigure();
  }
}

// --- Showing and hiding ---------------------------------------------------------------

void TFq_EquipForm2::Show() {
  TGy_ItemGridForm::Show();
  // The withdraw button flashes at the first showing that finds items in the store.
  // WithdrawFlashed then blocks repeats until ResetForLogout clears it.
  if (WithdrawFlashed == 0 && links::Ask(ItemWindowLinks().StoreHasItems, false)) {
    WithdrawFlashed = 1;
    WithdrawButton->SetAnimation("Icon_MainBtnFlash", 0, 0, WithdrawButton->Width, 40, 100, 1, 0);
    WithdrawButton->StartAnimation();
  }
  links::Call(ItemWindowLinks().StopFirstButtonFlash);
  const uint8_t role = LocalPlayer ? LocalPlayer->BattleRole : 0;
  // Roles 0, 4 and 12 open on the member given by the status link. Other roles open on the fighter
  // being commanded, and an id of 0 leaves the shown member unchanged.
  if (role == 0 || role == 4 || role == 12) {
    ShowMember(links::Ask(ItemWindowLinks().StatusShownPosition, uint8_t(0)));
  } else if (const uint32_t id = links::Ask(ItemWindowLinks().CommandedFighterId, 0u);
             id != 0 && LocalPlayer) {
    const uint8_t slot = LocalPlayer->PetSlotById(id);
    const TFollowNpc* pet = slot != 0 ? LocalPlayer->Pets[slot].get() : nullptr;
    // ShowMember expects a list place, so the slot found by id is turned into the partner's
    // ListOrder. An id that matches no partner gives 0, the player.
    ShowMember(pet ? pet->ListOrder : uint8_t(0));
  }
  ClearStatPoints();
}

void TFq_EquipForm2::Hide() {
  TGy_ItemGridForm::Hide();
  links::Call(ItemWindowLinks().StopFirstButtonFlash);
  // A visible Ok button stands for stat points not yet confirmed; they are cancelled when the
  // window closes.
  if (OkButton->Visible) CancelStatPoints();
  for (TFq_Component* bag : ExtraBags())
    bag->Hide();
  if (TFq_Component* piggy = Window("TPiggyForm")) piggy->Hide();
}

void TFq_EquipForm2::ToggleVisible() {
  // Hidden on opening as well as closing; SetLayout shows it again when it enters mode 0 or 1.
  EmotionButton->Visible = false;
  if (Visible) {
    Hide();
  } else {
    Show();
  }
}

// --- Display modes -----------------------------------------------------------------------

void TFq_EquipForm2::CycleLayout() {
  // Cycles 0, 1, 3 and back to 0, stepping over the unused mode 2.
  SetLayout(DisplayMode == 0 ? 1 : DisplayMode == 1 ? 3 : 0);
}

// Switches between the full window (0), the status part alone (1) and the bag part alone (3).
// Asking for the current mode does nothing, so the controls are moved only on a real change.
void TFq_EquipForm2::SetLayout(uint8_t Mode) {
  if (Mode >= 4 || Mode == 2 || Mode == DisplayMode || !PicDB) return;
  if (PicDB->IndexOfName(kModePictures[DisplayMode]) < 0) return;
  if (Mode == 3) {
    // Covers the row icons and the mech icon; the gaps in the array are why each pointer is
    // tested.
    for (int32_t i = 8; i < kEquipIcons; ++i)
      if (EquipIcons[size_t(i)]) EquipIcons[size_t(i)]->Visible = false;
    CancelStatPoints();
  }
  const int32_t picture = PicDB->IndexOfName(kModePictures[Mode]);
  PictureName = kModePictures[Mode];
  PictureIndex = picture;
  if (picture < 0) return;
  // Read before Width changes, because the right edge is what stays in place. With the right edge
  // at 700 and a new width of 200, Left becomes 500. It is held at 0 or above, then pulled back if
  // the window would pass the screen's right side.
  const int32_t right = Right();
  const int32_t width = PicDB->PicWidth(picture);
  Left = std::max(right - width, 0);
  Width = width;
  if (Right() > int32_t(ScreenWidth)) Left = int32_t(ScreenWidth) - Width;
  DisplayMode = Mode;

  const bool status = Mode != 3;
  const bool full = Mode == 0;
  SmallCloseButton->Left = full ? 358 : 184;
  CloseButton->Left = full ? 146 : 59;
  PreviousButton->Visible = NextButton->Visible = ElementPanel->Visible = status;
  EmotionButton->Visible = status;
  if (Mode == 0) ForgeMenuButton->Visible = true;
  if (Mode == 3) ForgeMenuButton->Visible = false;
  // Mode 1 still contains the equipment, so the icons keep the visibility they had.
  if (Mode != 1) {
    for (int32_t i = 1; i <= 6; ++i)
      EquipIcons[size_t(i)]->Visible = full;
    for (int32_t i = 14; i <= 18; ++i)
      EquipIcons[size_t(i)]->Visible = full;
  }
  if (Mode == 3) {
    for (int32_t k = 1; k <= 5; ++k)
      RaiseButtons[size_t(k)]->Visible = LowerButtons[size_t(k)]->Visible = false;
  } else {
    OkButton->Left = full ? 87 : 0;
    CancelButton->Left = full ? 227 : 140;
  }
  // The bag starts at x 200 beside the status part and at x 22 when it stands alone. Mode 1 shows
  // no bag buttons and needs no new icon layout.
  if (Mode == 0) LayoutIcons(200, 65);
  if (Mode == 3) LayoutIcons(22, 65);
  const bool bagButtons = Mode != 1;
  TFq_FixedButton* bagRow[] = {EquipSetsButton, ToolBagButton, MaterialBagButton, PledgeBagButton};
  for (int32_t i = 0; i < 4; ++i) {
    bagRow[i]->Visible = bagButtons;
    if (bagButtons) {
      // Steps right by 36: 213, 249, 285, 321 in the full window, the same places the constructor
      // uses, and 33, 69, 105, 141 in mode 3.
      bagRow[i]->Left = (full ? 213 : 33) + 36 * i;
      bagRow[i]->Top = 44;
    }
  }
  TFq_FixedButton* toolRow[] = {WithdrawButton, CompoundButton, DiscardButton, PackButton};
  for (int32_t i = 0; i < 4; ++i) {
    toolRow[i]->Visible = bagButtons;
    // Steps left by 40, so the array order is right to left: 325, 285, 245, 205 in the full window
    // and 147, 107, 67, 27 in mode 3.
    if (bagButtons) toolRow[i]->Left = (full ? 325 : 147) - 40 * i;
  }
  LayoutButton->Left = full ? 337 : 163;
  SetButtonPicture(*LayoutButton, Mode == 3 ? "Btn_Window_1" : "Btn_Minimize_1");
}

// --- The bag from the inventory ------------------------------------------------------------

void TFq_EquipForm2::SyncFromInventory() {
  // The grid is rebuilt from nothing on each call, so items that left the inventory leave no cells
  // behind. Without a player it stays empty.
  Grid->Clear();
  if (LocalPlayer) {
    const bool reducedMemory = MemoryMode != FullMemory;
    for (int32_t i = 1; i <= kSlots; ++i) {
      TThing& slot = LocalPlayer->Inventory[size_t(i)];
      TWk_EquipImage& icon = *Icons[size_t(i)];
      if (slot.ItemId != 0) {
        const TGY_ItemGrid::TSize size = Grid->ItemSize(slot.ItemId);
        // The icon spans its cells less 2 pixels, so an item two cells wide also covers the gap
        // between them.
        icon.Width = kPitch * size.W - 2;
        icon.Height = kPitch * size.H - 2;
        // A look item decides the picture and takes precedence over the reduced memory lookup. The
        // result is written into the inventory slot itself, not just the icon.
        if (slot.LookItemId != 0 && slot.ItemId != kNoLookItem) {
          if (ItemTable) slot.PictureIndex = ItemTable->GetPictureIndex(slot.LookItemId);
        } else if (reducedMemory) {
          RefreshPictureByName(slot);
        }
      } else {
        icon.Width = 32;
        icon.Height = 32;
      }
      // Comes after the picture has been settled, because it copies the slot's PictureIndex to the
      // icon.
      FillFromThing(icon, slot, i);
      if (slot.ItemId != 0) {
        uint8_t cell = uint8_t(i);
        Grid->AddItem(slot.ItemId, slot.Count, cell);
      }
    }
  }
  // The base class runs last, when the grid and the icons already match the inventory.
  TGy_ItemGridForm::SyncFromInventory();
}

void TFq_EquipForm2::ResetForLogout() {
  for (int32_t i = 1; i <= kSlots; ++i) {
    TWk_EquipImage& icon = *Icons[size_t(i)];
    // ClearSlotState would take the vehicle state with the rest, so it is saved first and put back
    // afterwards.
    const uint8_t vehicle = icon.VehicleState;
    icon.ClearSlotState();
    icon.VehicleState = vehicle;
  }
  Grid->Clear();
  WithdrawFlashed = 0;
}

// --- Large items --------------------------------------------------------------------------

namespace {

// Accepts an item larger than one cell that is unrestricted, not busy and in a usable slot.
// Restriction is bit 0x4 of the flags: a value of 6 has it set and is refused, 3 does not and
// passes on to the slot checks.
bool IsLargeFreeItem(int32_t slot) {
  if (!LocalPlayer || !ItemTable || !ThingManage) return false;
  const uint16_t id = LocalPlayer->Inventory[size_t(slot)].ItemId;
  if (id == 0 || !LargerThanOneCell(id)) return false;
  if ((ItemTable->GetRestrictFlags(id) & 0x4) != 0) return false;
  return ThingManage->SlotBusyState(slot, false, 0) == 0 && ThingManage->CanUseSlot(slot);
}

}  // namespace

// Searches upward from the slot after N without wrapping: from 5 it tries 6, 7 and so on to
// kSlots. N itself comes back when nothing fits, so the caller must not read the result as proof
// of a large item.
uint8_t TFq_EquipForm2::NextLargeItem(uint8_t N) {
  if (N > 49) return N;
  for (int32_t i = N + 1; i <= kSlots; ++i)
    if (IsLargeFreeItem(i)) return uint8_t(i);
  return N;
}

uint8_t TFq_EquipForm2::PreviousLargeItem(uint8_t N) {
  if (N == 1) return 1;
  // From 0 the search starts at the last slot, otherwise just below N: from 5 it tries 4, 3, 2, 1
  // and returns 5 if none fits.
  for (int32_t i = N == 0 ? kSlots : N - 1; i >= 1; --i)
    if (IsLargeFreeItem(i)) return uint8_t(i);
  return N;
}

// --- Icons set from outside -------------------------------------------------------------------

void TFq_EquipForm2::SetEquipIconPicture(int32_t N, int32_t Picture) {
  // Only the worn icons can be set this way; other numbers are ignored.
  if (N < 1 || N > 6) return;
  EquipIcons[size_t(N)]->PictureIndex = Picture;
}

// Sets no picture, and the second argument is ignored; the work is a request to the server, sent
// only under the conditions below.
void TFq_EquipForm2::SetCostumeIconPicture(int32_t Position, int32_t) {
  if (Position == 0 || !LocalPlayer) return;
  // A follower carrying the player asks the server for the page again.
  const TFollowNpc* pet = LocalPlayer->CurrentPet();
  if (pet && pet->Carried != 0 && FConnect) FConnect->Send(15, 17, 0);
}

void TFq_EquipForm2::StopVehicleItem(uint8_t Slot) {
  // The range test has to come first, since the same condition goes on to index Icons with Slot.
  if (Slot < 1 || Slot > kSlots || Icons[Slot]->VehicleState == 0) return;
  if (TrafficManage) TrafficManage->StopVehicleItem(Slot);
}

void TFq_EquipForm2::HideMechIcon() {
  EquipIcons[19]->Visible = false;
}

// --- Buttons ---------------------------------------------------------------------------------

void TFq_EquipForm2::EquipSetsClick() {
  for (TFq_Component* bag : ExtraBags())
    bag->Hide();
  links::Call(ItemWindowLinks().ToggleEquipSets);
}

// Bag counts from 0 in the order ExtraBags returns: the tool, material and pledge buttons pass 0,
// 1 and 2. The chosen bag toggles and the others close, so at most one of them is left open.
void TFq_EquipForm2::ExtraBagClick(int32_t Bag) {
  const std::vector<TFq_Component*> bags = ExtraBags();
  for (int32_t i = 0; i < int32_t(bags.size()); ++i) {
    if (i == Bag) {
      ToggleWindow(bags[size_t(i)]);
    } else {
      bags[size_t(i)]->Hide();
    }
  }
}

void TFq_EquipForm2::WithdrawClick() {
  links::Call(ItemWindowLinks().ToggleStore);
  WithdrawButton->StopAnimation();
}

void TFq_EquipForm2::PackClick() {
  TFq_Component* packs = Window("TGy_MiniThingGridForm");
  if (!packs) return;
  if (packs->Visible) {
    packs->Hide();
  } else {
    // The packs are refreshed before the window appears, so it does not open on old contents.
    links::Call(StorageWindowLinks().RefreshPacks);
    packs->Show();
  }
}

void TFq_EquipForm2::CompoundClick() {
  links::Call(ItemWindowLinks().ToggleCompound);
}

// Both buttons start hidden and are flipped together, so they open and close as one small menu.
void TFq_EquipForm2::ToggleForgeButtons() {
  PotentialButton->Visible = !PotentialButton->Visible;
  ForgeButton->Visible = !ForgeButton->Visible;
}

void TFq_EquipForm2::ForgeClick() {
  links::Call(ItemWindowLinks().OpenForging, uint8_t(3), false);
  // The click came from the open menu, so flipping the buttons closes it.
  ToggleForgeButtons();
}

void TFq_EquipForm2::PotentialClick() {
  // Refused before the tool is set or the menu is flipped, so the forge buttons stay open.
  if (links::Ask(ItemWindowLinks().OnInterServer, false)) {
    if (TimedMsgBox) TimedMsgBox->ShowMessage("Doesn't work on Interserver", 3000, false, false);
    return;
  }
  links::Call(ItemWindowLinks().PotentialWithTool, uint8_t(2));
  OpenPotential();
  ToggleForgeButtons();
}

// Turns the shown member into its slot in Pets. Slot 0 stands for the player and is also passed
// when the member matches no partner.
void TFq_EquipForm2::OpenPotential() {
  uint8_t petSlot = 0;
  if (LocalPlayer && Member && Member != LocalPlayer)
    for (int32_t s = 1; s <= kMaxPetSlot && petSlot == 0; ++s)
      if (LocalPlayer->Pets[size_t(s)].get() == Member) petSlot = uint8_t(s);
  links::Call(ItemWindowLinks().ShowPotential, petSlot);
}

void TFq_EquipForm2::EmotionClick() {
  // The ShownMember call also renews Member, which the code below follows directly; without it
  // Member could point to a partner who has left.
  if (DisplayMode == 3 || !ShownMember() || !LocalPlayer || !NpcTable) return;
  uint32_t npc = 0;
  // For the player, the current partner is preferred if it is a companion; otherwise the companion
  // in the lowest slot is taken. A shown partner counts only if it is a companion or a special NPC
  // itself.
  if (Member == LocalPlayer) {
    const TFollowNpc* current = LocalPlayer->CurrentPet();
    if (current && CompanionIndexOfId(current->CharId) != 0) {
      npc = current->CharId;
    } else {
      for (int32_t s = 1; s <= kMaxPetSlot && npc == 0; ++s) {
        const TFollowNpc* pet = LocalPlayer->Pets[size_t(s)].get();
        if (pet && CompanionIndexOfId(pet->CharId) != 0) npc = pet->CharId;
      }
    }
  } else if (CompanionIndexOfId(Member->CharId) != 0 || NpcTable->IsSpecialNpc(Member->CharId)) {
    npc = Member->CharId;
  }
  // No suitable character was found, so the emotion window is not asked for.
  if (npc == 0) return;
  links::Call(ItemWindowLinks().ShowEmotionFor, npc);
}

void TFq_EquipForm2::RidePetExpClick() {
  // MemberIndex is a list place, while the link takes a slot, hence the translation; without a
  // player the slot is 0.
  const uint8_t slot = LocalPlayer ? LocalPlayer->PetSlotByOrder(MemberIndex) : 0;
  links::Call(ItemWindowLinks().OpenRidePetExp, slot);
}
