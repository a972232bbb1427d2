/*
 * Runs two windows opened with a tool from the bag: one restores a piece of equipment into its
 * recipe's ingredients, the other transfers forging between two pieces. OpenWithTool records the
 * tool's slot, PlaceItem checks a dropped item and marks its bag slot busy, and Confirm asks
 * before anything is sent. The send methods put the slot numbers in RequestText and call
 * FConnect->Send; the builders registered at the end read that text through the global form
 * pointers. Every busy mark set here has to be released when its slot is dropped or the window
 * hides. The transfer's result comes back through RevChangeResult, which writes the new forge
 * levels.
 */
#include "panels/equip_tool_forms.h"

#include <string>
#include <utility>

#include "data/companion_rules.h"
#include "data/compound_table.h"
#include "data/item_layout.h"
#include "data/item_records.h"
#include "data/item_table.h"
#include "data/recipe_menu_layouts.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "items/equip_form.h"
#include "items/thing_manage.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "text/chinese.h"

TEquipRestoreForm* EquipRestoreForm = nullptr;
TElementChangeForm* ElementChangeForm = nullptr;

namespace {
namespace equip_tools {

constexpr const char* kOwner = "equipment tool windows";
constexpr int32_t kSlots = 50;
constexpr uint8_t kRestoreDrop = 49;
constexpr uint8_t kElementDrop = 53;
constexpr uint8_t kMaterialKind = 2;
constexpr uint16_t kNoTradeFlag = 512;
constexpr uint8_t kMinSourceForge = 4;
// The bonus attributes a transfer carries: HP, SP, their maxima, ATK, DEF,
// SPD, MATK and MDEF.
constexpr uint16_t kTransferable[] = {25, 26, 207, 208, 210, 211, 214, 215, 216};
// Bonus values are stored with 100 added.
constexpr int32_t kBonusBase = 100;

void Say(const std::string& text, int32_t ms) {
  ShowTimedMessage(text, ms);
}

void Ask(const std::string& text, TFq_TalkMsgFormPlus::Hook ok) {
  if (MsgBox)
    MsgBox->ShowMessageBox(
        text, true, std::move(ok), [] {}, false);
}

// Kind 0 releases the mark; the forms pass their kBusyKind to set it. A slot without an icon is
// ignored.
void SetBusy(uint8_t slot, uint8_t kind) {
  if (TWk_EquipImage* icon = BagMarkIcon(slot)) icon->BusyKind = kind;
}

// Null without a player or outside 1..50, so slot 0 can stand for "nothing placed" throughout the
// forms.
const TThing* SlotThing(uint8_t slot) {
  if (!LocalPlayer || slot < 1 || slot > kSlots) return nullptr;
  return &LocalPlayer->Inventory[slot];
}

// The slot holds the item and nothing else holds the slot.
bool Placeable(uint8_t slot, uint16_t item) {
  const TThing* t = SlotThing(slot);
  // A missing ThingManage is refused here, which is why PlaceItem may use it unchecked after this
  // test.
  if (!t || item == 0 || t->ItemId != item || t->Count == 0 || !ThingManage) return false;
  return ThingManage->SlotBusyState(slot, false, 1) == 0;
}

// Needs ItemTable; both PlaceItem methods test it before they get here.
tables::RecordView ItemRecord(uint16_t item) {
  return ItemTable->Record(ItemTable->IndexOf(item));
}

void TellSlot(TToolItemPlace& icon, uint8_t slot) {
  if (const TThing* t = SlotThing(slot)) ShowSlotOnIcon(icon, *t, slot);
}

void ShowMaterial(TToolItemPlace& icon, uint16_t item, uint8_t count) {
  icon.ItemId = item;
  icon.Count = count;
  icon.PictureIndex = ItemTable ? ItemTable->GetPictureIndex(item) : -1;
  icon.Hint = ItemTable ? ItemTable->GetName(item) : std::string();
}

// One qualifying bonus is enough. A listed attribute stored as 105 is worth +5 and counts; 100 is
// worth nothing and 95 is negative, so neither does.
bool HasTransferableBonus(uint16_t item) {
  const tables::RecordView r = ItemRecord(item);
  const std::pair<uint16_t, uint16_t> bonuses[] = {
      {tables::item_field::BonusAttr1, tables::item_field::BonusValue1},
      {tables::item_field::BonusAttr2, tables::item_field::BonusValue2}};
  for (const auto& [code, value] : bonuses) {
    const uint16_t c = r.U16(code);
    bool listed = false;
    for (const uint16_t t : kTransferable)
      listed = listed || c == t;
    if (listed && r.I32(value) > kBonusBase) return true;
  }
  return false;
}

// The tag is the place's index in the form's Icons, and the source kind separates places that take
// a drop from those that only show a material.
template <class Form>
TToolItemPlace* NewPlace(Form* form, int32_t x, int32_t y, int32_t tag, uint8_t kind) {
  auto* icon = new TToolItemPlace(form);
  icon->SetPicture("", x, y, 30, 30, true, 0, 0, 30, 30);
  icon->Tag = tag;
  icon->Draggable = 0;
  icon->SetSourceKind(kind, 0);
  icon->PixelHitTest = false;  // an empty place takes the drop too
  return icon;
}

// A template because it needs the form's own kWidth, CloseButton, OkButton and Confirm.
// CloseButton is assigned inside the loop's list, so both close buttons get the hint and the
// sound.
template <class Form>
void MakeButtons(Form* form, int32_t okX, int32_t closeX, int32_t y) {
  for (auto* b : {NewActionButton(form, "Btn_Close_s_1", Form::kWidth - 21, 3, 17, 17,
                                  [form] { form->Hide(); }),
                  form->CloseButton = NewActionButton(form, "Btn_Close_2", closeX, y, 67, 25,
                                                      [form] { form->Hide(); })}) {
    b->SetHint("[ESC]");
    b->CloseSound = true;
  }
  form->OkButton = NewActionButton(form, "Btn_OK_2", okX, y, 67, 25, [form] { form->Confirm(); });
  form->OkButton->CloseSound = true;
}

void BuildBody(uint8_t minor, const std::string& rest, net::BodyList& out) {
  net::Body body(94, minor);
  body.bytes(rest);
  out.add(body);
}

}  // namespace equip_tools
}  // namespace

// The hook is optional: the material places are built without one and ignore the press.
void TToolItemPlace::RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  TComImage::RightButtonDown(Shift, X, Y);
  if (OnRightPress) OnRightPress();
}

// Resets only the item shown. Tag, source kind and OnRightPress stay, so the emptied place keeps
// its role.
void TToolItemPlace::Clear() {
  ItemId = 0;
  Count = 0;
  PictureIndex = -1;
  Hint.clear();
  Wear = Attribute1 = ForgeLevel = PlusLevel = Attribute3 = Attribute6 = 0;
  InsertedItemId = LookItemId = 0;
  AmmoItemId = 0;
  TimeValue = 0;
  SlotNo = 0;
}

// --- Restore -----------------------------------------------------------------------------

TEquipRestoreForm::TEquipRestoreForm() {
  using namespace equip_tools;
  ClassTag = "TEquipRestoreForm";
  SetPicture("Form_EquipRestore", (int32_t(ScreenWidth) - kWidth) / 2,
             (int32_t(ScreenHeight) - kHeight) / 2, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  Icons[1] = NewPlace(this, 91, 50, 1, kRestoreDrop);
  Icons[1]->OnRightPress = [this] { ClearAll(); };
  // Places 2..6 show ingredients 1..5, one under another at y 100, 145, 190, 235 and 280.
  for (int32_t m = 2; m <= 6; ++m)
    Icons[size_t(m)] = NewPlace(this, 64, 100 + 45 * (m - 2), m, kMaterialKind);
  MakeButtons(this, 32, 112, 333);
  Visible = false;
}

TEquipRestoreForm::~TEquipRestoreForm() {
  // Only the instance the global points to resets it; the request builder tests that pointer for
  // null.
  if (EquipRestoreForm == this) EquipRestoreForm = nullptr;
}

// Releases the mark of an earlier tool before its slot number is overwritten, otherwise that bag
// slot would stay busy. ToolSlot must be set before Show, which marks it.
void TEquipRestoreForm::OpenWithTool(uint8_t Slot) {
  if (ToolSlot != 0) equip_tools::SetBusy(ToolSlot, 0);
  ToolSlot = 0;
  Raised = false;
  ToolSlot = Slot;
  Show();
}

void TEquipRestoreForm::Show() {
  TFq_FixedForm::Show();
  ClearAll();
  Counts = {};
  equip_tools::SetBusy(ToolSlot, kBusyKind);
}

// ClearAll frees the equipment's slot and the tool follows. ToolSlot is zeroed last because
// SetBusy still needs it.
void TEquipRestoreForm::Hide() {
  TFq_FixedForm::Hide();
  ClearAll();
  equip_tools::SetBusy(ToolSlot, 0);
  ToolSlot = 0;
}

void TEquipRestoreForm::Paint() {
  TFq_FixedForm::Paint();
  const TPoint at = AbsolutePos();
  for (int32_t m = 1; m <= 5; ++m) {
    if (Counts[size_t(m)] == 0) continue;
    // Counts runs one behind Icons: the amount of ingredient m belongs beside place m + 1.
    const TToolItemPlace& icon = *Icons[size_t(m + 1)];
    Tju_Chinese::DrawText(at.X + icon.Left + 40, at.Y + icon.Top + 8, 0, 0xFFFFFF, 0, 100, 16,
                          std::to_string(Counts[size_t(m)]));
  }
}

void TEquipRestoreForm::ClearIcons() {
  for (size_t i = 1; i < Icons.size(); ++i)
    Icons[i]->Clear();
}

// The busy mark goes before EquipSlot is zeroed, since the number is the only record of which slot
// to release.
void TEquipRestoreForm::ClearAll() {
  ClearIcons();
  if (EquipSlot != 0) {
    equip_tools::SetBusy(EquipSlot, 0);
    EquipSlot = 0;
  }
  NeededSlots = 0;
  ShapeChanged = 0;
}

// All checks come before the first change, so a refused item leaves the one already placed
// untouched. An accepted item replaces it.
void TEquipRestoreForm::PlaceItem(uint8_t Slot, uint16_t ItemId) {
  using namespace equip_tools;
  if (Slot == 0 || ItemId == 0 || Slot > kSlots || !Placeable(Slot, ItemId) || !ItemTable) return;
  if (!ThingManage->CanUseSlot(Slot)) return Say("Can't place", 1'000);
  // Passes equipment, and also anything whose equip position is 17.
  if (!ItemTable->IsEquipment(ItemId) && ItemTable->GetEquipPos(ItemId) != 17)
    return Say("Restores only equip", 1'000);
  // Without Compound2Table the recipe is 0 and the item is refused, so the table needs no test
  // further down.
  const uint16_t recipe = Compound2Table ? Compound2Table->FindRecipe(ItemId, 0) : 0;
  if (recipe == 0) return Say("Can't restore this item", 1'000);
  if (ItemRecord(ItemId).U16(tables::item_field::UseCount) != 0)
    return Say("Item run out of uses", 1'000);
  const TThing& t = *SlotThing(Slot);
  if (t.ForgeLevel != 0) return Say("Can't restore forged eq", 1'000);
  if (t.InsertedItemId != 0) return Say("Can't restore jeweled eq", 1'000);

  ClearIcons();
  TellSlot(*Icons[1], Slot);
  NeededSlots = 0;
  Counts = {};
  const tables::RecordView r = Compound2Table->Record(recipe);
  for (int32_t m = 1; m <= 5; ++m) {
    const uint16_t item = r.U16(tables::compound_field::IngredientItem(m - 1));
    const uint8_t count = r.U8(tables::compound_field::IngredientCount(m - 1));
    if (item == 0) continue;
    ShowMaterial(*Icons[size_t(m + 1)], item, count);
    Counts[size_t(m)] = count;
    // Counts the bag slots the ingredients will need: a stackable one takes a single slot whatever
    // its amount, others one per piece. 20 of a stackable item and 3 of another make 1 + 3 = 4.
    NeededSlots = uint8_t(NeededSlots + (ItemTable->IsStackable(item) ? 1 : count));
  }
  SetBusy(Slot, kBusyKind);
  // Dropping the same slot again must not release the mark just set.
  if (EquipSlot != 0 && EquipSlot != Slot) SetBusy(EquipSlot, 0);
  EquipSlot = Slot;
  ShapeChanged = t.LookItemId != 0 ? 1 : 0;
}

void TEquipRestoreForm::Confirm() {
  using namespace equip_tools;
  if (EquipSlot == 0) return Say("Place an item to restore", 1'500);
  // Exactly as many free slots as needed is enough. The slot of the equipment itself is not
  // counted as free.
  if (ThingManage && ThingManage->CountFreeSlots() < NeededSlots)
    return Say("Not enough space #R" + std::to_string(NeededSlots) + "/#R" + "Inv.", 1'500);
  // SendRestore reads the slots when OK is pressed, not now. The hook holds a bare pointer to the
  // form, which must still exist then.
  Ask(ShapeChanged == 0 ? "Sure to restore equip?" : "Restoration will not return it shape. Sure?",
      [this] { SendRestore(); });
}

void TEquipRestoreForm::SendRestore() {
  // Two raw bytes, tool then equipment: slots 3 and 12 give 03 0C. They must be copied before
  // Hide, which zeroes both slots.
  RequestText = std::string{char(ToolSlot), char(EquipSlot)};
  if (FConnect) FConnect->Send(94, 17, 0);
  Hide();
}

// --- Element change ------------------------------------------------------------------

TElementChangeForm::TElementChangeForm() {
  using namespace equip_tools;
  ClassTag = "TElementChangeForm";
  SetPicture("Form_ElementChange", (int32_t(ScreenWidth) - kWidth) / 2,
             (int32_t(ScreenHeight) - kHeight) / 2, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  Icons[1] = NewPlace(this, 104, 70, 1, kElementDrop);
  Icons[1]->OnRightPress = [this] { ClearFirst(); };
  Icons[2] = NewPlace(this, 104, 129, 2, kElementDrop);
  Icons[2]->OnRightPress = [this] { ClearSecond(); };
  MakeButtons(this, 40, 130, 250);
  Visible = false;
}

TElementChangeForm::~TElementChangeForm() {
  if (ElementChangeForm == this) ElementChangeForm = nullptr;
}

void TElementChangeForm::OpenWithTool(uint8_t Slot) {
  if (ToolSlot != 0) equip_tools::SetBusy(ToolSlot, 0);
  ToolSlot = 0;
  Raised = false;
  ToolSlot = Slot;
  Show();
}

// Clearing both places first releases any marks left from earlier items; the tool set by
// OpenWithTool is marked afterwards.
void TElementChangeForm::Show() {
  TFq_FixedForm::Show();
  ClearFirst();
  ClearSecond();
  equip_tools::SetBusy(ToolSlot, kBusyKind);
}

void TElementChangeForm::Hide() {
  TFq_FixedForm::Hide();
  ClearFirst();
  ClearSecond();
  equip_tools::SetBusy(ToolSlot, 0);
}

// Each place is emptied on its own, so a right press on one leaves the other item where it is.
void TElementChangeForm::ClearFirst() {
  Icons[1]->Clear();
  if (FirstSlot != 0) equip_tools::SetBusy(FirstSlot, 0);
  FirstSlot = 0;
}

void TElementChangeForm::ClearSecond() {
  Icons[2]->Clear();
  if (SecondSlot != 0) equip_tools::SetBusy(SecondSlot, 0);
  SecondSlot = 0;
}

// Place 1 takes the forged source, place 2 the unforged target. A filled place ignores further
// drops until it is cleared, unlike the restore window, which swaps the item.
void TElementChangeForm::PlaceItem(uint8_t Place, uint8_t Slot, uint16_t ItemId) {
  using namespace equip_tools;
  if (Place != 1 && Place != 2) return;
  // A reference, so the assignment at the end fills FirstSlot or SecondSlot without a second
  // branch.
  uint8_t& held = Place == 1 ? FirstSlot : SecondSlot;
  if (Slot == 0 || ItemId == 0 || held != 0 || !Placeable(Slot, ItemId) || !ItemTable) return;
  if (!ThingManage->CanUseSlot(Slot)) return Say("Can't place", 1'000);
  if (!ItemTable->IsEquipment(ItemId)) return Say("Not transferable", 1'000);
  if (ItemTable->IsFirearm(ItemId))
    return Say("[ " + ItemTable->GetName(ItemId) + " ]" + "Can't trade,firearm item", 1'000);
  const uint8_t pos = ItemTable->GetEquipPos(ItemId);
  // An item with an exclusive partner is refused unless IsSpecialEquip accepts it.
  const bool exclusive =
      ItemRecord(ItemId).U16(tables::item_field::ExclusivePartner) != 0 && !IsSpecialEquip(ItemId);
  // These conditions hold for source and target alike: both need equip position 1..6 and a
  // transferable bonus.
  if (pos < 1 || pos > 6 || exclusive || IsItem21191Set(ItemId) ||
      (ItemTable->GetRestrictFlags(ItemId) & kNoTradeFlag) != 0 || !HasTransferableBonus(ItemId))
    return Say("Can't be traded", 1'000);
  const TThing& t = *SlotThing(Slot);
  // The source needs level 4 or more, the target exactly 0.
  if (Place == 1 && t.ForgeLevel < kMinSourceForge)
    return Say("Forged value can't be less 4", 2'000);
  if (Place == 2 && t.ForgeLevel != 0) return Say("Can't trade forged equipment", 2'000);
  TellSlot(*Icons[Place], Slot);
  held = Slot;
  SetBusy(Slot, kBusyKind);
}

void TElementChangeForm::Confirm() {
  if (FirstSlot == 0 || SecondSlot == 0) return;
  const TThing* first = equip_tools::SlotThing(FirstSlot);
  // The text announces one level less than the source has now: level 4 is shown as 3. The figure
  // is only displayed and is not part of the request.
  const int32_t after = first ? int32_t(first->ForgeLevel) - 1 : -1;
  equip_tools::Ask("Transfer reduce forging to #R" + std::to_string(after) + "/#R" +
                       ", equipment become untradeable. Sure?",
                   [this] { SendChange(); });
}

// Sends tool, source and target as three raw bytes. The text is cleared right after Send, so the
// builder has to read it within that call. The window stays open until the result arrives.
void TElementChangeForm::SendChange() {
  RequestText = std::string{char(ToolSlot), char(FirstSlot), char(SecondSlot)};
  if (FConnect) FConnect->Send(94, 21, 0);
  RequestText.clear();
}

// After a first byte of 100 come two pairs of slot and level: 100, 3, 0, 7, 4 sets slot 3 to level
// 0 and slot 7 to level 4. Any other first byte changes nothing and leaves the window open.
void TElementChangeForm::RevChangeResult(std::string_view Payload) {
  net::Reader in(Payload);
  if (in.u8() != 100) return;
  // Slot A's level stays written when the rest of the body is cut off.
  for (int32_t i = 0; i < 2; ++i) {
    const uint8_t slot = in.u8();
    const uint8_t level = in.u8();
    // Tested before the inventory is indexed. The throw also skips the message and the hiding
    // below.
    if (slot > equip_tools::kSlots) throw net::RangeError("forging result slot above 50");
    if (LocalPlayer) LocalPlayer->Inventory[slot].ForgeLevel = level;
  }
  ShowTimedMessage("Reborn!", 1'500);
  // The handler is static and can run with no window in existence, hence the global and its test.
  if (ElementChangeForm) ElementChangeForm->Hide();
}

void RegisterEquipToolWindows(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TEquipRestoreForm",
                      registration::WindowClass<TEquipRestoreForm>("panels", {&EquipRestoreForm}));
  Factories.AddWindow("TElementChangeForm", registration::WindowClass<TElementChangeForm>(
                                                "panels", {&ElementChangeForm}));
}

// The numbers must match those passed to Send. The builders look up the form when a request is
// built, not at registration, and without a form they add a body with nothing after its minor. The
// transfer is sent as 94/21 but answered as 104/18.
void RegisterEquipToolMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  using namespace equip_tools;
  Builders.on(
      94, 17,
      [](uint8_t, uint32_t, net::BodyList& out) {
        BuildBody(17, EquipRestoreForm ? EquipRestoreForm->RequestText : std::string(), out);
      },
      kOwner);
  Builders.on(
      94, 21,
      [](uint8_t, uint32_t, net::BodyList& out) {
        BuildBody(21, ElementChangeForm ? ElementChangeForm->RequestText : std::string(), out);
      },
      kOwner);
  Handlers.on(104, 18, TElementChangeForm::RevChangeResult, kOwner);
}
