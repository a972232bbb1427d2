/*
 * Runs the small dialog that asks how many pieces of a stack to use. Opening it copies the item's
 * picture and name and fits the slider to the stack. The buttons move just the slider, and the
 * count text is derived from it at each paint, so the slider is the one place the quantity lives.
 * OK hands slot and quantity to the owner's AddMaterial and closes.
 */
#include "features/crafting/compound_num_menu.h"

#include <string>

#include "battle/ui/method_keys.h"
#include "data/item_table.h"
#include "features/crafting/compound_form.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "gui/widgets/scroll_bar.h"
#include "player/player.h"

namespace {

// Reads the bag afresh; 0 for a bad slot or without a player, which is below the smallest quantity
// of 1.
int32_t StackCount(int32_t slot) {
  if (!LocalPlayer || slot < 1 || slot > TGy_ItemGridForm::kSlots) return 0;
  return LocalPlayer->Inventory[size_t(slot)].Count;
}

}  // namespace

TOq_Compound_2Menu::TOq_Compound_2Menu(TGy_CompoundForm* Owner) : owner_(Owner) {
  ClassTag = "TOq_Compound_2Menu";
  SetPicture("Form_Compound_2", 400, 300, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  CountBox = NewTextField(this, 152, 26, 30, 20);
  CountBox->ReadOnly = true;
  CountBox->SetAlignment(2);
  CountBox->SetInputFilter(1);
  CountBox->SetText("1");
  OkButton = NewPictureButton(this, "btn_ok_2", 34, 86, 67, 25);
  OkButton->OnLeftUp = [this] { OkClick(); };
  CloseButton = NewPictureButton(this, "btn_Close_2", 109, 86, 67, 25);
  CloseButton->OnLeftUp = [this] { Hide(); };
  MinButton = NewPictureButton(this, "Mix", 7, 62, 34, 19);
  MinButton->OnLeftUp = [this] { Slider->SetPosition(0); };
  MaxButton = NewPictureButton(this, "Max", 169, 62, 34, 19);
  // Positions start at 0, so the last is Total - 1: a stack of 20 ends at position 19, quantity
  // 20.
  MaxButton->OnLeftUp = [this] { Slider->SetPosition(Slider->Total - 1); };
  MinusButton = NewPictureButton(this, "btn_Dec_1", 41, 60, 13, 23);
  MinusButton->OnLeftUp = [this] {
    if (Slider->Position >= 1) Slider->SetPosition(Slider->Position - 1);
  };
  PlusButton = NewPictureButton(this, "btn_Add_1", 154, 60, 13, 23);
  PlusButton->OnLeftUp = [this] {
    if (Slider->Position < Slider->Total - 1) Slider->SetPosition(Slider->Position + 1);
  };
  Slider = new TFq_ScrollButton(this);
  // The track shows only the control's 96 columns of its rail picture.
  Slider->SetPicture("rail_w4", 56, 69, 96, 4, true, 0, 0, 96, 4);
  Slider->SetThumbPicture("bar_w3", 0, 0, 130, 12);
  Slider->SetThumbMargins(10, 12);
  Slider->SetVertical(false);
  Slider->Focusable = false;
  Slider->SetRange(20, 1);
  ItemIcon = new TKz_ItemUnit(this);
  ItemIcon->ClassTag = "Compound_Item";
  ItemIcon->SetPicture("", 11, 13, 30, 30, true, 0, 0, 30, 30);
  ItemIcon->Draggable = 0;
  Visible = false;
}

int32_t TOq_Compound_2Menu::Quantity() const {
  return Slider->Position + 1;
}

void TOq_Compound_2Menu::Open(int32_t Slot) {
  if (!LocalPlayer || Slot < 1 || Slot > TGy_ItemGridForm::kSlots) return;
  const TThing& thing = LocalPlayer->Inventory[size_t(Slot)];
  ItemIcon->ItemId = thing.ItemId;
  ItemIcon->PictureIndex = ItemTable ? ItemTable->GetPictureIndex(thing.ItemId) : -1;
  ItemIcon->SetHint(thing.ItemName());
  SourceSlot = Slot;
  // The range must be set before Show, which moves the slider back to its first position.
  Slider->SetRange(thing.Count, 1);
  if (InputDevice) {
    const TPoint mouse = InputDevice->GetMousePos();
    SetPosition(mouse.X - Width / 2, mouse.Y - Height / 2);
  }
  Show();
}

void TOq_Compound_2Menu::Show() {
  TFq_Form::Show();
  // Each opening starts at quantity 1, whatever was chosen last time.
  Slider->SetPosition(0);
}

void TOq_Compound_2Menu::OkClick() {
  // A stack that shrank below the choice while the dialog was open places
  // nothing.
  if (owner_ && StackCount(SourceSlot) >= Quantity()) owner_->AddMaterial(SourceSlot, Quantity());
  Hide();
}

void TOq_Compound_2Menu::Paint() {
  TFq_Form::Paint();
  const std::string count = std::to_string(Quantity());
  // The text is touched just when the number changed, not at every paint.
  if (CountBox->Text != count) CountBox->SetText(count);
}
