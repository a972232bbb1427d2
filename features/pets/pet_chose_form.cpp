// The two training choice windows: which pets qualify, the six rows drawn
// over the list, and the pick that opens the class room or the extra
// training.
#include "features/pets/pet_chose_form.h"

#include <algorithm>

#include "actors/follow_npc.h"
#include "battle/ui/mini_pet_info.h"
#include "data/npc_table.h"
#include "features/pets/ex_train_form.h"
#include "features/pets/pet_class_menu.h"
#include "features/pets/pet_training_draw.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/img_list_item.h"
#include "gui/widgets/fixed_button.h"
#include "gui/widgets/scroll_bar.h"
#include "hud/main_buttons.h"
#include "items/equip_form.h"
#include "net/connect.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "text/chinese.h"

// Lets the player pick one of his pets for a training service, through two windows built on one
// shared base. Each frame the base asks the subclass which pets qualify, draws them over a list of
// blank lines and notes their ids; a click turns the noted id back into a pet slot. The subclass
// stores that slot in the window that does the training, then shows it. A line can be resolved
// only after it has been painted, since the ids are written there.
TOq_PetChoseForm* PetChoseForm = nullptr;
TOq_PetChoseForm2* PetChoseForm2 = nullptr;

namespace {

constexpr uint32_t kChoiceWhite = 0xFFFFFF;
constexpr uint32_t kChoiceRed = 255;
constexpr uint16_t kClassPets[] = {12002, 12004, 12007, 12009, 12015, 12017};

// Slots count from 1. Slot 0, a number past kMaxPetSlot, an empty slot and a missing player all
// give null, so callers may pass an unchecked slot and test only the result. The pet stays owned
// by the player.
TFollowNpc* ChoicePetIn(uint8_t slot) {
  if (!LocalPlayer || slot < 1 || slot > kMaxPetSlot) return nullptr;
  return LocalPlayer->Pets[slot].get();
}

}  // namespace

TPetChoiceWindow::TPetChoiceWindow(const char* Class, const char* Picture, int32_t ExitX,
                                   const char* ExitPicture, int32_t HelpX) {
  ClassTag = Class;
  PixelHitTest = false;
  SetPicture(Picture, 550, 70, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  Movable = false;
  CloseButton = NewActionButton(this, "Btn_Close_S_1", 217, 23, 17, 17, [this] { Hide(); });
  ExitButton = NewActionButton(this, ExitPicture, ExitX, 263, 67, 25, [this] { Hide(); });
  HelpButton = NewPictureButton(this, "Btn_Help_1", HelpX, 263, 67, 25);
  List = new TGy_ImgListItem(this);
  List->SetBounds(21, 53, 201, 187);
  List->SetLineHeight(31);
  List->Color = kChoiceWhite;
  List->OnItemClick = [this](int32_t line) { PickPet(line); };
  // The list lies over the row panels: its bars are see-through, so the
  // pet under the mouse keeps its figure and bars.
  List->BlendHover = true;
  List->BlendSelection = true;
  ScrollBar = new TFq_ScrollButton(this);
  ScrollBar->SetPicture("Rail_H5", 213, 67, 17, 171, true, 0, 0, 17, 182);
  ScrollBar->SetTrackHeight(171);
  ScrollBar->SetThumbPicture("bar_H4", 0, 0, 11, 17);
  ScrollBar->SetThumbMargins(7, 13);
  ScrollBar->Focusable = false;
  List->AttachScrollBar(ScrollBar);
  NewActionButton(this, "Btn_ArrowUp_3", 213, 50, 17, 17,
                  [this] { List->SetTopIndex(std::max(0, List->TopIndex - 1)); });
  NewActionButton(this, "Btn_ArrowDn_3", 213, 238, 17, 17, [this] {
    // The top line stops where the last six pets fill the rows: with 8 pets it goes no further
    // than 2, and with 4 the inner max gives 0 instead of -2.
    List->SetTopIndex(std::min(std::max(0, List->Count() - kRows), List->TopIndex + 1));
  });
  // QualifyingSlots yields at most ten pets, so eleven panels cover every index FillList writes.
  // PaintTree shows only the first six, whose tops run from 53 to 223.
  for (int32_t n = 0; n < kPanels; ++n) {
    auto* panel = new TGy_MiniPetInfo(this);
    panel->SetPosition(21, 53 + 34 * n);
    panel->FSource = 0;
    panel->FFigureOrigin = {6, 2};
    panel->FPartsOrigin = {140, 2};
    panel->SetLevelDigits(1);
    panel->Visible = false;
    Panels[size_t(n)] = panel;
  }
  Visible = false;
}

// Both outputs are cleared first, so Count holds even when the answer is false: if the third pet
// lacks its record, the first two have still been judged. With no player the answer is true with a
// count of 0.
bool TPetChoiceWindow::QualifyingSlots(std::array<uint8_t, 10>& Slots, int32_t& Count) const {
  Count = 0;
  Slots = {};
  for (uint8_t order = 1; order <= 10 && LocalPlayer; ++order) {
    const TFollowNpc* pet = ChoicePetIn(LocalPlayer->PetSlotByOrder(order));
    if (!pet) continue;
    if (!NpcTable || NpcTable->IndexOf(pet->CharId) == 0) return false;
    if (Qualifies(*pet)) Slots[size_t(Count++)] = LocalPlayer->PetSlotByOrder(order);
  }
  return true;
}

// The lines are blank because PaintTree writes the names. What counts is one line per pet, which
// the scroll limit and the second window's AfterPaint rely on.
void TPetChoiceWindow::FillList() {
  BeforeFill();
  for (TGy_MiniPetInfo* p : Panels)
    p->Visible = false;
  List->Clear();
  std::array<uint8_t, 10> slots{};
  int32_t count = 0;
  QualifyingSlots(slots, count);
  for (int32_t k = 0; k < count; ++k) {
    Panels[size_t(k)]->FIndex = slots[size_t(k)];
    List->AddItemLine(" ", "", "");
  }
}

// The base paints first so that the names land over the list; the panel slots and visibility set
// afterwards serve the next pass.
void TPetChoiceWindow::PaintTree(TFq_HInputDevice& Device) {
  TFq_FixedForm::PaintTree(Device);
  if (!Visible) return;
  for (int32_t n = 0; n < kRows; ++n)
    Panels[size_t(n)]->Visible = false;
  std::array<uint8_t, 10> slots{};
  int32_t count = 0;
  QualifyingSlots(slots, count);
  int32_t used = 0;
  const TPoint at = AbsolutePos();
  for (int32_t k = 0; k < count; ++k) {
    const TFollowNpc* pet = ChoicePetIn(slots[size_t(k)]);
    // k counts qualifying pets and used counts rows. With TopIndex 2, pet 2 goes to panel 0 and
    // pet 7 to panel 5.
    if (k >= List->TopIndex && used < kRows) {
      TGy_MiniPetInfo& panel = *Panels[size_t(used)];
      Tju_Chinese::DrawText(at.X + panel.Left + 38, at.Y + panel.Top + 10, 0,
                            pet->PartnerState == 1 ? kChoiceWhite : kChoiceRed, 0, 100, 16,
                            pet->Name);
      panel.FIndex = slots[size_t(k)];
      panel.Visible = true;
      ++used;
    }
    // Noted for scrolled-out pets too, because SlotOfLine indexes by position in the whole list,
    // not by visible row.
    Ids[size_t(k)] = pet->CharId;
  }
  AfterPaint(count);
}

// Searches by the id last drawn, so a pet that moved to another slot since that frame is still
// found and one that left gives 0. Two pets with one id, in slots 2 and 5, both resolve to 5.
uint8_t TPetChoiceWindow::SlotOfLine(int32_t Line) const {
  if (Line < 0 || Line >= kPanels || !LocalPlayer) return 0;
  const uint32_t id = Ids[size_t(Line)];
  if (id == 0) return 0;
  for (uint8_t slot = kMaxPetSlot; slot >= 1; --slot)
    if (const TFollowNpc* pet = ChoicePetIn(slot); pet && pet->CharId == id) return slot;
  return 0;
}

// --- The class choice -------------------------------------------------------------------

TOq_PetChoseForm::TOq_PetChoseForm()
    : TPetChoiceWindow("TOq_PetChoseForm", "Form_Train_2", 126, "Btn_exit_3", 54) {
  HelpButton->OnLeftUp = [this] { ToggleHelp(); };
  // Child positions count from the window's corner at (550, 70), so the negative X puts both
  // buttons on the help sheet to the left; the larger one lands at (314, 553).
  HelpCloseSmall =
      NewActionButton(this, "Btn_Close_S_1", -23, 23, 17, 17, [this] { ToggleHelp(); });
  HelpClose = NewActionButton(this, "Btn_close_1", -236, 483, 88, 25, [this] { ToggleHelp(); });
  HelpCloseSmall->Visible = HelpClose->Visible = false;
  // Loaded once here, since Paint looks the sheet up by name only and draws nothing when it is not
  // found.
  if (PicDB) PicDB->IndexOrLoad("Form_Train_1");
}

TOq_PetChoseForm::~TOq_PetChoseForm() {
  // Cleared only if it still points here, so a newer window stored in the global is left alone.
  if (PetChoseForm == this) PetChoseForm = nullptr;
}

// A missing table or record leaves Data null, which disqualifies the pet before any byte is read.
bool TOq_PetChoseForm::Qualifies(const TFollowNpc& Pet) const {
  const tables::RecordView r = NpcTable ? NpcTable->RecordOf(Pet.CharId) : tables::RecordView{};
  return r.Data && r.U8(89) == 0 &&
         std::find(std::begin(kClassPets), std::end(kClassPets), Pet.CharId) !=
             std::end(kClassPets);
}

void TOq_PetChoseForm::BeforeFill() {
  HelpCloseSmall->Visible = HelpClose->Visible = false;
}

void TOq_PetChoseForm::Show() {
  ShowGameUi(2, false);
  TFq_FixedForm::Show();
  FillList();
  std::array<uint8_t, 10> slots{};
  int32_t count = 0;
  // A pet without its NPC record stops the fill, and the window stays.
  if (QualifyingSlots(slots, count) && count == 0) {
    Hide();
    PickPet(0);
  }
  HelpShown = false;
  if (PetClsMenu) PetClsMenu->ShowPendingMessage();
}

// Besides the buttons, Show comes through here when no pet qualifies, so the server gets this
// message in that case as well.
void TOq_PetChoseForm::Hide() {
  TFq_FixedForm::Hide();
  ShowGameUi(1, false);
  if (FConnect) FConnect->Send(20, 6, 0);
}

void TOq_PetChoseForm::Paint() {
  if (PicDB) {
    // Backdrop, then help sheet, then the window itself: each later picture covers the earlier
    // ones.
    DrawTrainingBackdrop("bgp10050", 0, 0);
    const int32_t help = HelpShown ? PicDB->IndexOfName("Form_Train_1") : -1;
    if (help >= 0) PicDB->Draw(help, 160, 70, true, 0);
  }
  TFq_FixedForm::Paint();
}

void TOq_PetChoseForm::PickPet(int32_t Line) {
  const uint8_t slot = SlotOfLine(Line);
  if (slot == 0 || !PetClsMenu) return;
  // Made invisible without Hide: the event goes on in the class room.
  Visible = false;
  // Set before Show, which reads the pet's values through this slot.
  PetClsMenu->PetSlot = slot;
  PetClsMenu->Show();
}

void TOq_PetChoseForm::ToggleHelp() {
  HelpShown = !HelpShown;
  HelpCloseSmall->Visible = HelpClose->Visible = HelpShown;
}

// --- The extra training choice ----------------------------------------------------------

TOq_PetChoseForm2::TOq_PetChoseForm2()
    : TPetChoiceWindow("TOq_PetChoseForm2", "Form_exTrain_1", 123, "Btn_Close_2", 55) {
  HelpButton->OnLeftUp = [this] { ShowHelp(); };
  ShowWhenRestricted = true;
}

TOq_PetChoseForm2::~TOq_PetChoseForm2() {
  if (PetChoseForm2 == this) PetChoseForm2 = nullptr;
}

bool TOq_PetChoseForm2::Qualifies(const TFollowNpc& Pet) const {
  return NpcTable && NpcTable->IndexOf(Pet.CharId) != 0 &&
         NpcTable->GetByte105(uint16_t(Pet.CharId)) != 0 && NpcTable->IsExTrainPet(Pet.CharId);
}

// The count is taken before the window opens, so a refusal leaves nothing to close. The result of
// QualifyingSlots is ignored here: a missing record merely ends the walk, and the pets found
// before it still open the window.
void TOq_PetChoseForm2::Show() {
  std::array<uint8_t, 10> slots{};
  int32_t count = 0;
  QualifyingSlots(slots, count);
  if (count == 0) return ShowTimedMessage("Can't be trained", 2000);
  TFq_FixedForm::Show();
  FillList();
  if (EquipForm && EquipForm->Visible) EquipForm->Hide();
}

// The training and help windows are opened from this one, so they close with it.
void TOq_PetChoseForm2::Hide() {
  TFq_FixedForm::Hide();
  if (ExTrainForm) ExTrainForm->Hide();
  if (ExTrainHelp) ExTrainHelp->Hide();
}

// Compares numbers only. Swapping one qualifying pet for another keeps the window open, and the
// next frame draws the new pet and its id.
void TOq_PetChoseForm2::AfterPaint(int32_t Count) {
  // The set of pets changed while open: the list is no longer theirs.
  if (Count != List->Count()) Hide();
}

void TOq_PetChoseForm2::PickPet(int32_t Line) {
  const uint8_t slot = SlotOfLine(Line);
  if (slot == 0 || !ExTrainForm) return;
  ExTrainForm->PetSlot = slot;
  ExTrainForm->Show();
}

void TOq_PetChoseForm2::ShowHelp() {
  if (ExTrainHelp) ExTrainHelp->Show();
}
