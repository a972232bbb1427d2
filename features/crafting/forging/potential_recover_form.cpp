/*
 * Shows one of the player's pets at a time and turns a confirmed click into request 23/163.
 * PetIndex is the paging state: the arrow buttons change it, and the next Paint copies that pet
 * into Figure and Stats, from which the card is drawn. ConfirmClick stores the pet's slot in
 * ChosenPetSlot, SendRecover checks that pet again, and the builder registered at the end reads
 * the window's fields into the body. ToolSlot carries the busy mark from OpenWithTool until Hide
 * gives it back. The registration at the end also serves 23/159, which reads a different window.
 */
#include "features/crafting/forging/potential_recover_form.h"

#include <string>

#include "actors/base_player.h"
#include "actors/follow_npc.h"
#include "actors/human.h"
#include "actors/human_draw.h"
#include "actors/two_entry_table.h"
#include "data/attribute_codes.h"
#include "data/item_table.h"
#include "data/npc_table.h"
#include "data/table_file.h"
#include "features/crafting/forging/enhance_recover_form.h"
#include "features/crafting/tools/item_tool_frame.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/element_icon_panel.h"
#include "gui/widgets/fixed_button.h"
#include "hud/main_status.h"
#include "items/bag_use.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/player.h"
#include "sound/sound_player.h"
#include "text/chinese.h"

TPotentialRecoverForm* PotentialRecoverForm = nullptr;

namespace {

constexpr const char* kRecoveryOwner = "forging recovery";
// Attribute codes in the order of Stats[1] to Stats[5]; LoadPet reads entry i - 1 for stat i, so
// reordering these moves the numbers to other rows of the card.
constexpr int32_t kStatAttributes[] = {28, 29, 27, 33, 30};
// Indexed by potential level. The steps widen after level 7: 8 gives 10, 9 gives 15 and 10 gives
// 23.
constexpr int32_t kBonus[] = {0, 1, 2, 3, 4, 5, 6, 7, 10, 15, 23};
// A pet without loyalty: not hit-tested, shaded, on a still frame.
constexpr TDrawParams kUnloyalPetParams{0, 1, 255, 0x66666666, 4};

// Turns a zero-based list position into a pet: the player's order counts from 1, and the slot it
// yields indexes Pets. A result other than null also means that NpcTable is loaded and knows the
// pet, which DrawFigure relies on when it uses the table without a check of its own.
TFollowNpc* PetAtOrder(int32_t index) {
  if (!LocalPlayer || index < 0 || index >= kMaxPetSlot) return nullptr;
  const uint8_t slot = LocalPlayer->PetSlotByOrder(uint8_t(index + 1));
  if (slot < 1 || slot > kMaxPetSlot) return nullptr;
  TFollowNpc* pet = LocalPlayer->Pets[slot].get();
  if (!pet || !NpcTable || NpcTable->IndexOf(pet->CharId) == 0) return nullptr;
  return pet;
}

// Gives 0 when there is no player or the position is out of range, the same value that
// ChosenPetSlot uses for no pet chosen.
uint8_t SlotAtOrder(int32_t index) {
  return LocalPlayer && index >= 0 && index < kMaxPetSlot
             ? LocalPlayer->PetSlotByOrder(uint8_t(index + 1))
             : 0;
}

// Looks for the tool by item id through inventory cells 1 to 50, independent of ToolSlot. An item
// table that is absent or lacks the tool counts as not held.
bool ToolHeld() {
  if (!LocalPlayer || !ItemTable || ItemTable->IndexOf(TPotentialRecoverForm::kToolItem) == 0)
    return false;
  for (int32_t s = 1; s <= 50; ++s)
    if (LocalPlayer->Inventory[size_t(s)].ItemId == TPotentialRecoverForm::kToolItem) return true;
  return false;
}

bool RecoverInBattle() {
  return LocalPlayer && LocalPlayer->BattleState != 0;
}

// The limit is in bytes, and shorter text passes through unchanged.
std::string CutQuestion(std::string s, size_t n) {
  if (s.size() > n) s.resize(n);
  return s;
}

}  // namespace

// The range check keeps the index inside the eleven entries of kBonus, so a level of 11 or -1
// gives 0.
int32_t PotentialStatBonus(int32_t Level) {
  return Level >= 0 && Level <= 10 ? kBonus[Level] : 0;
}

TPotentialRecoverForm::TPotentialRecoverForm() : Figure(std::make_unique<THuman>(-1)) {
  ClassTag = "TPotentialRecoverForm";
  SetPicture("Form_PotentialRecover_1", (int32_t(ScreenWidth) - kWidth) / 2,
             (int32_t(ScreenHeight) - kHeight) / 2, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  ConfirmButton = NewPictureButton(this, "Btn_confirm", 75, 211, 88, 25);
  ConfirmButton->OnLeftUp = [this] { ConfirmClick(); };
  // Both close buttons go through Hide, so leaving by either one also gives the tool's busy mark
  // back.
  for (TFq_FixedButton* close : {NewPictureButton(this, "Btn_Close_2", 85, 264, 88, 25),
                                 NewPictureButton(this, "Btn_Close_S_1", 209, 24, 17, 17)}) {
    close->CloseSound = true;
    close->OnLeftUp = [this] { Hide(); };
  }
  TFq_FixedButton* prev = NewPictureButton(this, "btn_PrevOne", 33, 238, 67, 25);
  prev->SetHint("Previous");
  prev->OnLeftUp = [this] { PrevPet(); };
  TFq_FixedButton* next = NewPictureButton(this, "btn_NextOne", 138, 238, 67, 25);
  next->SetHint("Next");
  next->OnLeftUp = [this] { NextPet(); };
  ElementPanel = new TGy_ElementIconPanel(this);
  ElementPanel->SetPicture("", 22, 49, 25, 25, true, 0, 0, 25, 25);
  StoneIcon = new TComImage(this);
  StoneIcon->SetPicture("", 30, 180, 32, 32, true, 0, 0, 32, 32);
  StoneIcon->Draggable = 0;
  StoneIcon->HoverHighlight = 0;
  // No picture until ShowStones finds one in the item table.
  StoneIcon->PictureIndex = -1;
  Visible = false;
}

TPotentialRecoverForm::~TPotentialRecoverForm() {
  // The global is cleared only while it still points here, so destroying an old window leaves a
  // newer one registered.
  if (PotentialRecoverForm == this) PotentialRecoverForm = nullptr;
}

void TPotentialRecoverForm::OpenWithTool(uint8_t Slot, uint8_t Index) {
  RaisedOnce = false;
  // Only this window's own mark of an earlier opening goes; the marks of
  // the other features stay with their slots.
  ReleaseTool();
  // Must come after ReleaseTool, which works on the slot stored here; assigned earlier, the slot
  // of the previous opening would keep its mark.
  ToolSlot = Slot;
  const TWk_EquipImage* icon = BagMarkIcon(Slot);
  // Kept for the body of 23/163, where it goes out ahead of the pet slot and the tool slot. It is
  // 0 when the bag has no icon for the slot.
  ToolItemId = icon ? uint32_t(icon->ItemId) : 0;
  item_tool::SetBusyKind(Slot, kBusy);
  if (EquipForm) Top = EquipForm->Top;
  PetIndex = Index;
  Show();
}

// ToolSlot keeps its value afterwards, and SendRecover reaches this twice, once directly and once
// through Hide.
void TPotentialRecoverForm::ReleaseTool() {
  item_tool::ReleaseSlotMark(ToolSlot, kBusy);
}

void TPotentialRecoverForm::Hide() {
  ReleaseTool();
  TFq_Form::Hide();
}

// Paint ignores the result, so when the position has no pet the card keeps the last loaded name
// and numbers, while DrawFigure, which looks the pet up itself, draws no figure.
bool TPotentialRecoverForm::LoadPet(int32_t Index) {
  const TFollowNpc* pet = PetAtOrder(Index);
  if (!pet) return false;
  Figure->Assign(*pet);
  for (int32_t i = 1; i <= 5; ++i)
    Stats[size_t(i)] = pet->GetAttribute(kStatAttributes[i - 1]);
  ShownPotential = pet->Potential;
  return true;
}

// Moves the position alone; the next Paint loads the pet. With three pets, going back from 0 gives
// 2. With none the result is -1, which PetAtOrder turns away.
void TPotentialRecoverForm::PrevPet() {
  const int32_t count = LocalPlayer ? LocalPlayer->PetCount : 0;
  PetIndex = PetIndex - 1 < 0 ? count - 1 : PetIndex - 1;
}

// With three pets, going on from 2 gives 0; with no pets it stays at 0.
void TPotentialRecoverForm::NextPet() {
  const int32_t count = LocalPlayer ? LocalPlayer->PetCount : 0;
  PetIndex = PetIndex + 1 > count - 1 ? 0 : PetIndex + 1;
}

void TPotentialRecoverForm::ShowStones(int32_t Count) {
  StoneIcon->ItemId = kStoneItem;
  StoneIcon->Count = Count;
  // Everything that could mark the icon as a worn, forged or altered item is zeroed, so it stands
  // for plain stones.
  StoneIcon->Wear = StoneIcon->Attribute1 = StoneIcon->ForgeLevel = 0;
  StoneIcon->InsertedItemId = StoneIcon->LookItemId = 0;
  StoneIcon->PlusLevel = StoneIcon->Attribute3 = 0;
  if (ItemTable) {
    const std::string name = ItemTable->GetName(kStoneItem);
    // Runs on every paint of the visible window, so the hint is set again only when the name
    // differs.
    if (StoneIcon->Hint != name) StoneIcon->SetHint(name);
    StoneIcon->PictureIndex = ItemTable->GetPictureIndex(kStoneItem);
  }
}

void TPotentialRecoverForm::Paint() {
  TFq_Form::Paint();
  if (!Visible) return;
  // Reloaded on each frame, so a page change or a change to the pet's stats or potential shows
  // without a separate refresh.
  LoadPet(PetIndex);
  const TPoint at = AbsolutePos();
  if (MainStatus) {
    MainStatus->DrawLevel(uint8_t(Figure->GetAttribute(35)), TPoint{at.X + 50, at.Y + 55}, false);
    MainStatus->DrawRankIcon(Figure->GetAttribute(67), TPoint{at.X + 202, at.Y + 53},
                             Figure->GetAttribute(69), 0, false);
  }
  const size_t len = Figure->Name.size();
  // The start depends on the name's length in bytes: shorter names begin further right, 4 bytes at
  // 132 and 8 at 121, while a length not listed begins at 110.
  const int32_t left = len == 4 ? 132 : len == 6 ? 126 : len == 8 ? 121 : 110;
  Tju_Chinese::DrawText(at.X + left, at.Y + 54, 0, 0xFFFFFF, 0, 180, 18, Figure->Name);
  ElementPanel->SetElement(uint8_t(Figure->GetAttribute(24)), -1, -1, -1, -1, "", 0, false);
  // The robot arena maps count the figure's width in hundredths.
  Figure->FigureScaleX = LocalPlayer && IsInTwoEntryTable(LocalPlayer->MapNo, false, false)
                             ? uint8_t(100)
                             : uint8_t(10);
  DrawFigure(at);
  // Rows are 14 pixels apart, from 102 for stat 1 to 158 for stat 5. The same loss stands beside
  // all five: a potential of 8 shows "-10" on each row.
  for (int32_t i = 1; i <= 5; ++i) {
    const int32_t y = at.Y + 102 + 14 * (i - 1);
    Tju_Chinese::DrawText(at.X + 50, y, 0, 0xFFFFFF, 0, 100, 16, std::to_string(Stats[size_t(i)]));
    if (ShownPotential > 0)
      Tju_Chinese::DrawText(at.X + 76, y, 0, 0xFF, 0, 100, 16,
                            "-" + std::to_string(PotentialStatBonus(ShownPotential)));
  }
  ShowStones(ShownPotential);
  // The index is looked up once and kept; while the lookup gives a negative number it is tried
  // again on the next paint.
  if (PicDB && stoneFrame_ < 0) stoneFrame_ = PicDB->IndexOfName("Icon_ImageFrame");
  if (PicDB && stoneFrame_ >= 0) PicDB->Draw(stoneFrame_, at.X + 28, at.Y + 180, true, 0);
}

// Draws from Figure, so LoadPet must have filled it first; the pet itself supplies loyalty, the
// NPC record and the linked look.
void TPotentialRecoverForm::DrawFigure(TPoint At) {
  const TFollowNpc* pet = PetAtOrder(PetIndex);
  if (!pet) return;
  const bool loyal = pet->GetAttribute(attr::kLoyalty) > 0;
  const TDrawParams params = loyal ? TDrawParams{1, 1, 255, 0, 255} : kUnloyalPetParams;
  const tables::RecordView record = NpcTable->RecordOf(pet->CharId);
  const uint8_t kind = record.Data ? record.U8(11) : 0;
  // Without a record kind is 0, and the test stops before it reads the word at 122 from an empty
  // view.
  CreatureShown = (kind == 11 || kind == 12) && record.U16(122) == 0;
  if (CreatureShown) {
    // A creature shows the class picture of the NPC it is linked to, else
    // its own numbered one.
    const tables::RecordView linked =
        pet->LookNpcId != 0 ? NpcTable->RecordOf(pet->LookNpcId) : tables::RecordView{};
    // With no linked record, a BodyPicture of 7 gives picture 2007.
    const int32_t picture =
        linked.Data ? int32_t(linked.U16(14)) : 2000 + int32_t(Figure->BodyPicture);
    Figure->Action = 11;
    Figure->ScreenX = At.X + 153;
    Figure->ScreenY = At.Y + 165;
    figure::DrawCreature(*Figure, picture, 11, params);
    return;
  }
  Figure->TargetId = -2;
  Figure->Action = 13;
  Figure->ScreenX = At.X + 130;
  Figure->ScreenY = At.Y + 165;
  figure::DrawBodyByType(*Figure, params);
}

// Checks battle, tool, pet, potential and cage before it asks anything; the request itself waits
// for the answer in the message box.
void TPotentialRecoverForm::ConfirmClick() {
  if (RecoverInBattle()) return ShowTimedMessage("Unavailable in battle", 1000);
  if (!ToolHeld()) return;
  const uint8_t slot = SlotAtOrder(PetIndex);
  const TFollowNpc* pet = PetAtOrder(PetIndex);
  if (!pet) return;
  if (pet->Potential == 0) return ShowTimedMessage("Potential is 0, cant restore", 2000);
  if (pet->Caged != 0) return ShowTimedMessage("Can't use. Pet is in a cage.", 2000);
  // The slot is stored rather than the list position, so paging to another pet while the question
  // is open does not change which pet is reset.
  ChosenPetSlot = slot;
  // The first cut holds "Want to " and the name to 25 bytes, which leaves 17 for the name; the
  // second holds the whole question to 41.
  const std::string question =
      CutQuestion(CutQuestion("Want to " + pet->Name, 25) + " reset potential?", 41);
  if (MsgBox)
    MsgBox->ShowMessageBox(
        question, true, [this] { SendRecover(); }, [this] { CancelConfirm(); }, false);
}

// Repeats the battle, potential and cage checks because the state may have changed between the
// question and the answer.
void TPotentialRecoverForm::SendRecover() {
  if (ChosenPetSlot == 0) return;
  if (RecoverInBattle()) return ShowTimedMessage("Unavailable in battle", 1000);
  const TFollowNpc* pet = LocalPlayer && ChosenPetSlot <= kMaxPetSlot
                              ? LocalPlayer->Pets[size_t(ChosenPetSlot)].get()
                              : nullptr;
  if (!pet) return;
  if (pet->Potential == 0) return ShowTimedMessage("Potential is 0, cant restore", 2000);
  if (pet->Caged != 0) return ShowTimedMessage("Can't use. Pet is in cage.", 2000);
  // The reset gives stones back, so a free cell is asked for before the request goes out.
  if (bag_use::FreeCells() == 0) return ShowTimedMessage("Free at least 1 inventory slot", 2000);
  if (FConnect) FConnect->Send(23, 163, 0);
  PlaySoundByName("sound\\wav0152.wav");
  ReleaseTool();
  // Cleared after Send, because the 23/163 builder reads this field. At 0, a repeated call stops
  // at the first test.
  ChosenPetSlot = 0;
  Hide();
}

void RegisterWindowClasses_potentialRecovery(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TPotentialRecoverForm", registration::WindowClass<TPotentialRecoverForm>(
                                                   "features/crafting", {&PotentialRecoverForm}));
}

// Both builders read their window's fields when they run, not when they are registered, and add no
// body if that window does not exist.
void RegisterRecoveryRequests(net::Composer& Builders) {
  Builders.on(
      23, 159,
      [](uint8_t, uint32_t, net::BodyList& out) {
        const TEquipEnhanceRecoverForm* f = EquipEnhanceRecoverForm;
        if (!f) return;
        out.add(net::Body(23, 159).u16(f->TargetItemId).u8(f->TargetSlot).u8(f->ToolSlot).take());
      },
      kRecoveryOwner);
  Builders.on(
      23, 163,
      [](uint8_t, uint32_t, net::BodyList& out) {
        const TPotentialRecoverForm* f = PotentialRecoverForm;
        if (!f) return;
        // The order and widths make up the message: a 16-bit item id, then the pet slot and the
        // tool slot in a byte each. ToolItemId is wider in the window and is narrowed here; the
        // tool's id 34389 fits.
        out.add(net::Body(23, 163)
                    .u16(uint16_t(f->ToolItemId))
                    .u8(uint8_t(f->ChosenPetSlot))
                    .u8(uint8_t(f->ToolSlot))
                    .take());
      },
      kRecoveryOwner);
}
