/*
 * Dresses a figure in six worn items and shows it in a small window with the items' pictures
 * around it. Figure, Slots, SecondLine and Level have to be filled before Show, which copies each
 * slot into the figure's equipment, picks its picture and splits its look numbers into the
 * figure's pattern digits. Painting then places and draws the prepared figure. CloseClick also
 * resets the ranking window's OpenRow, the state both windows share.
 */
#include "panels/top100_detail.h"

#include <string>

#include "actors/equip_looks.h"
#include "actors/equip_looks_rules.h"
#include "actors/human.h"
#include "actors/human_draw.h"
#include "actors/pattern.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/lookups.h"
#include "data/npc_table.h"
#include "features/crafting/equip_image.h"
#include "graphics/pic_db.h"
#include "gui/boxes/tip_box.h"
#include "gui/input/input_device.h"
#include "gui/widgets/fixed_button.h"
#include "net/field_codec.h"
#include "panels/top100_form.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"

TOq_Top100Form_IV* Oq_Top100Form_IV = nullptr;

namespace {

constexpr uint32_t kDetailWhite = 0xFFFFFF;
// Indexed by slot number, with entry 0 unused: slots 1, 3 and 5 run down the left column, slots 6,
// 4 and 2 down the right.
constexpr int32_t kSlotPlaces[7][2] = {{0, 0},     {17, 46},  {174, 162}, {17, 104},
                                       {174, 104}, {17, 162}, {174, 46}};

void DetailCentred(int32_t Left, int32_t Y, const std::string& Text) {
  // Assumes 8 pixels per byte: a 10-byte name gives (219 - 80) / 2 = 69. Beyond 27 bytes the
  // result turns negative and the text starts left of the window.
  const int32_t x = (TOq_Top100Form_IV::kWidth - 8 * int32_t(Text.size())) / 2;
  Tju_Chinese::DrawText(Left + x, Y, 0, kDetailWhite, 0, 8 * int32_t(Text.size()) + 8, 16, Text);
}

// The item's picture for the figure's body type, else its own.
int32_t SlotPicture(uint16_t Item, uint8_t BodyType) {
  // -1 stands for no picture, both for an empty slot and while a table is not loaded.
  if (Item == 0 || !ItemTable || !PicDB) return -1;
  const uint32_t record = ItemTable->IndexOf(Item);
  const int32_t shown = PicDB->IndexOfName(std::to_string(ItemPictureNumber(record, BodyType)));
  return shown >= 0 ? shown : PicDB->IndexOfName(std::to_string(ItemPictureNumber(record, 0)));
}

// The item's group word; 0 for an unknown item.
uint16_t ItemGroup(uint16_t Item) {
  if (!ItemTable || Item == 0) return 0;
  const uint32_t record = ItemTable->IndexOf(Item);
  return record != 0 ? ItemTable->Record(record).U16(tables::item_field::Material) : 0;
}

// The looks of one worn item on the figure: the look item's when it has one
// for the body type, in the item's group (2 for a two-handed pose).
void DressSlot(THuman& Figure, const TTopDetailSlot& Slot) {
  const uint8_t body = Figure.BodyType;
  const uint16_t dressing = body != 0 ? PickItemByLook(body, Slot.Item, Slot.LookItem) : Slot.Item;
  const uint16_t itemGroup = ItemGroup(dressing);
  uint8_t group = uint8_t(itemGroup);
  if (LocalPlayer && WeaponPoseOf(*LocalPlayer, dressing) == 2) group = 2;
  if (body != 0) {
    // Looks exist for the body types 1 to 4 only.
    if (body > 4) throw net::RangeError("ranking detail body type " + std::to_string(body));
    // Kinds 1 and 2 get all four look parts. Another kind gets only part 4, and only from a group
    // 3 item, with 255 passed instead of the group.
    if (Figure.Kind == 1 || Figure.Kind == 2) {
      for (int32_t part = 1; part <= 4; ++part)
        SeparatePatt(Figure.PattDigits, ItemLookNumber(dressing, part, body), part, group);
    } else if (itemGroup == 3) {
      SeparatePatt(Figure.PattDigits, ItemLookNumber(dressing, 4, body), 4, 255);
    }
  }
  const uint16_t npc = Figure.NpcId();
  if (npc != 0 && IsNpcClass4000(npc)) {
    // For this NPC class the body type comes from the NPC table, not from the figure. With no
    // table it is 0 and raises below.
    const uint8_t npcBody = NpcTable ? NpcTable->GetVoiceNumber(npc) : 0;
    if (npcBody < 1 || npcBody > 4)
      throw net::RangeError("ranking detail NPC body type " + std::to_string(npcBody));
    for (int32_t part = 1; part <= 4; ++part)
      SeparatePatt(Figure.PattDigits, ItemLookNumber(dressing, part, npcBody), part, group);
  }
}

}  // namespace

TOq_Top100Form_IV::TOq_Top100Form_IV() : Figure(std::make_unique<THuman>()) {
  ClassTag = "TOq_Top100Form_IV";
  SetPicture("Form_Top100IV", int32_t(ScreenWidth) - 279,
             (int32_t(ScreenHeight) - kHeight) / 2 + 12, kWidth, kHeight, true, 0, 0, kWidth,
             kHeight);
  CloseButton = NewPictureButton(this, "Btn_Close_1", 68, 215, 88, 25);
  for (TFq_FixedButton* close :
       {CloseButton, NewPictureButton(this, "Btn_Close_s_1", 197, 22, 17, 17)}) {
    close->CloseSound = true;
    close->OnLeftUp = [this] { CloseClick(); };
  }
  for (int32_t s = 1; s <= 6; ++s) {
    auto* image = new TOq_EquipImage(this);
    image->SetSourceKind(44, 0);
    image->Tag = s;
    image->SetPosition(kSlotPlaces[s][0], kSlotPlaces[s][1]);
    image->SetSize(32, 32);
    SlotImages[size_t(s)] = image;
  }
  Figure->TargetId = -1;
  Visible = false;
}

TOq_Top100Form_IV::~TOq_Top100Form_IV() {
  if (Oq_Top100Form_IV == this) Oq_Top100Form_IV = nullptr;
}

void TOq_Top100Form_IV::CloseClick() {
  Hide();
  // Without this reset the next click on the same look-up button would count as a closing click
  // and open nothing.
  if (Oq_Top100Form) Oq_Top100Form->OpenRow = 0;
}

void TOq_Top100Form_IV::Show() {
  THuman& figure = *Figure;
  figure.FrameSet = 13;
  // A figure at the map origin is not drawn: the detail's figure is one.
  figure.CharId = 1;
  for (int32_t s = 1; s <= 6; ++s) {
    const TTopDetailSlot& slot = Slots[size_t(s)];
    TEquip& worn = figure.EquipLooks[size_t(s)];
    worn.ItemId = slot.Item;
    worn.PlusLevel = slot.Enhance;
    worn.LookItemId = slot.LookItem;
    worn.InsertedItemId = slot.Attached;
    worn.ForgeLevel = slot.Forging;
    TEquip shown = worn;
    shown.PictureIndex = SlotPicture(slot.Item, figure.BodyType);
    SlotImages[size_t(s)]->SetFromEquip(shown);
    // When this raises, the earlier slots are already on the figure; the base Show comes last,
    // after all six have passed.
    DressSlot(figure, slot);
  }
  TFq_FixedForm::Show();
}

void TOq_Top100Form_IV::Paint() {
  TFq_FixedForm::Paint();
  if (!Visible) return;
  const TPoint at = AbsolutePos();
  THuman& figure = *Figure;
  // Set on each paint so that the figure follows the window when it moves; 109 is the middle of
  // the 219 pixel width.
  figure.ScreenX = figure.PosX = at.X + 109;
  figure.ScreenY = figure.PosY = at.Y + 169;
  figure.TargetId = -2;
  figure.FrameSet = 13;
  figure::Draw(figure, 0, 1, 255, 0);
  DetailCentred(at.X, at.Y + 52, figure.Name);
  DetailCentred(at.X, at.Y + 192, SecondLine);
}

void TOq_Top100Form_IV::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  TFq_FixedForm::PaintTree(Device);
  const THuman& figure = *Figure;
  if (Level == 0 || figure.Kind != 4) return;
  const TPoint at = AbsolutePos();
  const int32_t mx = Device.MouseX, my = Device.MouseY;
  // A 40 by 80 area around the figure. With the window at 500,300 it takes x 589 to 628 and y 399
  // to 478.
  if (mx < at.X + 89 || mx >= at.X + 129 || my < at.Y + 99 || my >= at.Y + 179) return;
  const std::string name = NpcTable ? NpcTable->GetName(figure.NpcId()) : std::string();
  // Drawn after the base call, so the tips lie over the window. The grade sits 23 pixels above the
  // pointer and the name a further 23 above that.
  DrawTipBoxEx(mx, my - 23, "Grade: " + std::to_string(Level), 40, 16, kDetailWhite, 0xF98B3D,
               0xFF0000);
  DrawTipBoxEx(mx, my - 46, "Name:" + name, 40, 16, kDetailWhite, 0xF98B3D, 0xFF0000);
}
