// The oven and the beer barrel: five bag items that restore HP or SP, their
// totals, and the load sent for baking or brewing.
#include "features/housing/brew_forms.h"

#include <array>
#include <cstdint>
#include <string>

#include "data/item_table.h"
#include "features/housing/gd_utensil.h"
#include "features/housing/utensil_manage.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "items/thing_manage.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "platform/display_globals.h"
#include "platform/rect.h"
#include "player/player.h"
#include "text/chinese.h"

// Turns bag items into a load for the oven or the barrel. Both windows share one base: a drop
// marks the bag slot and fills an icon, each paint recomputes the totals from the live bag, and OK
// recomputes once more, checks for room, writes the request text and sends it. The icons hold
// copies, while the bag stays the source of the counts. Busy marks are tracked apart from the
// icons, so the two can be cleared at different times. FurnitureNo must be set before Show, and
// Hide resets it.
TOvenForm* OvenWindow = nullptr;
TBeerForm* BeerForm = nullptr;

namespace {
namespace brew {

constexpr const char* kOwner = "features/housing oven and beer barrel";
constexpr uint8_t kBagSlots = 50;
constexpr uint8_t kStack = 50;
constexpr uint8_t kNotPlaceable = 118;
constexpr uint8_t kBottle = 154;
constexpr uint32_t kYellow = 0x00FFFF;
constexpr uint32_t kRed = 0x0000FF;

// The windows keep a reference to these two constants, so they must outlive them. Here 26 halves
// SP at 400 points a piece, while the barrel's 25 halves HP at 300.
const TBrewForm::TKind kOven{"TOvenForm", "Form_Oven", 39125, 32407, 26, 400, 25, 42, "OvenItem"};
const TBrewForm::TKind kBeer{"TBeerForm", "BeerForm", 39002, 32029, 25, 300, 18, 33, "BeerItem"};

TSlotState* BagState(uint8_t slot) {
  return ThingManage && ThingManage->IconState ? ThingManage->IconState(slot) : nullptr;
}

// The two bonus slots of an item: attribute number and value.
struct TBonus {
  uint16_t Attribute = 0;
  int32_t Value = 0;
};
// Without an item table both bonuses stay zero, which callers read as no effect. Each slot comes
// as seven bytes, low byte first: the attribute in bytes 0 and 1, the value in bytes 3 to 6, byte
// 2 unused here. Bytes 25, 0, x, 44, 1, 0, 0 give attribute 25 and value 44 + 256 = 300.
std::array<TBonus, 2> BonusesOf(uint16_t item) {
  std::array<TBonus, 2> out{};
  if (!ItemTable) return out;
  for (int32_t n = 1; n <= 2; ++n) {
    std::array<uint8_t, 7> b{};
    ItemTable->GetBonusSlot(ItemTable->IndexOf(item), n, b);
    out[size_t(n - 1)].Attribute = uint16_t(b[0] | b[1] << 8);
    out[size_t(n - 1)].Value =
        int32_t(uint32_t(b[3]) | uint32_t(b[4]) << 8 | uint32_t(b[5]) << 16 | uint32_t(b[6]) << 24);
  }
  return out;
}

void DrawNumber(int32_t x, int32_t y, int64_t value, uint32_t colour) {
  Tju_Chinese::DrawText(x, y, 0, colour, 0, Tju_Chinese::kOneLine, 16, std::to_string(value));
}

}  // namespace brew
}  // namespace

TBrewForm::TBrewForm(const TKind& Kind) : Kind_(Kind) {
  ClassTag = Kind.ClassTag;
  const int32_t screenW = ScreenWidth > 0 ? ScreenWidth : 800;
  const int32_t screenH = ScreenHeight > 0 ? ScreenHeight : 600;
  SetPicture(Kind.Picture, (screenW - kWidth) / 2, (screenH - kHeight) / 2, kWidth, kHeight, false,
             0, 0, 0, 0);
  NewActionButton(this, "Btn_Close_S_1", 201, 23, 17, 17, [this] { Hide(); });
  NewActionButton(this, "Btn_Close_2", 116, 178, 67, 25, [this] { Hide(); });
  for (int32_t n = 1; n <= kSlots; ++n) {
    auto* icon = new TWk_EquipImage(this);
    icon->ClassTag = Kind.SlotName;
    icon->SetPicture("", 30 + 34 * (n - 1), 61, 32, 32, false, 0, 0, 0, 0);
    icon->SetSourceKind(Kind.SlotKind, 0);
    icon->Tag = n;
    icon->Draggable = 0;
    icon->OnRightDownTag = [this](int32_t tag) { RemoveSlot(tag); };
    Icons[size_t(n)] = icon;
  }
  if (ItemTable) ProductPicture_ = ItemTable->GetPictureIndex(Kind.Product);
  Visible = false;
}

TBrewForm::~TBrewForm() = default;

void TBrewForm::Show() {
  // A refusal leaves the window as it was. The number must name a piece whose item is this kind's
  // furniture, so an oven's number cannot open the barrel.
  if (FurnitureNo == 0 || !UtensilManage) return;
  const TGdUtensil* piece = UtensilManage->At(UtensilManage->IndexOfUtensil(FurnitureNo));
  if (!piece || piece->ItemId != Kind_.Furniture) return;
  TFq_FixedForm::Show();
}

void TBrewForm::Hide() {
  TFq_FixedForm::Hide();
  ClearIcons();
  ReleaseMarks();
  FurnitureNo = 0;
}

void TBrewForm::DropItem(uint8_t BagSlot) {
  namespace b = brew;
  if (!LocalPlayer || !ItemTable || !ThingManage || BagSlot < 1 || BagSlot > b::kBagSlots) return;
  if (ThingManage->SlotBusyState(BagSlot, true, 0) != 0) return;
  if (!ThingManage->CanUseSlot(BagSlot)) return ShowTimedMessage("Can't place", 1000);
  const TThing& thing = LocalPlayer->Inventory[BagSlot];
  if (thing.ItemId == 0) return;
  const uint8_t subKind = ItemTable->GetSubKind(thing.ItemId);
  if (subKind == b::kNotPlaceable) return ShowTimedMessage("Can't place", 1200);
  if (subKind == b::kBottle && thing.Value1 != 0)
    return ShowTimedMessage("Bottle is not full", 1200);
  if (thing.ItemId == 34495 || thing.ItemId == 34496)
    return ShowTimedMessage("Can't be placed", 1200);
  // One positive HP or SP bonus is enough. An item with HP 100 and an unrelated second attribute
  // passes; one whose only matching value is 0 or below does not.
  bool restores = false;
  for (const b::TBonus& bonus : b::BonusesOf(thing.ItemId))
    restores |=
        (bonus.Attribute == kHpAttribute || bonus.Attribute == kSpAttribute) && bonus.Value > 0;
  if (!restores) return ShowTimedMessage("Can't place", 1200);
  for (int32_t n = 1; n <= kSlots; ++n) {
    TWk_EquipImage& icon = *Icons[size_t(n)];
    if (icon.ItemId != 0) continue;
    ShowSlotOnIcon(icon, thing, n);
    icon.LockFlags = {};
    icon.PictureName.clear();
    icon.PictureIndex = ItemTable->GetPictureIndex(thing.ItemId);
    SourceSlots[size_t(n)] = BagSlot;
    if (TSlotState* s = b::BagState(BagSlot)) s->BusyKind = Kind_.Mark;
    // Remembered apart from SourceSlots so that ReleaseMarks still finds the slot once the icon is
    // empty.
    marked_.set(BagSlot);
    return;
  }
}

void TBrewForm::ClearIcon(int32_t N) {
  TWk_EquipImage& icon = *Icons[size_t(N)];
  icon.ItemId = 0;
  icon.Count = 0;
  icon.Wear = 0;
  icon.SetHint("");
  icon.LookItemId = 0;
  icon.PictureName.clear();
  icon.PictureIndex = -1;
  SourceSlots[size_t(N)] = 0;
}

void TBrewForm::RemoveSlot(int32_t N) {
  if (N < 1 || N > kSlots || Icons[size_t(N)]->ItemId == 0) return;
  // Read before ClearIcon, which sets this entry to 0; that zero also keeps the emptied icon from
  // matching in the search below.
  const uint8_t slot = SourceSlots[size_t(N)];
  ClearIcon(N);
  // The same bag slot may still lie in another icon.
  for (int32_t n = 1; n <= kSlots; ++n)
    if (SourceSlots[size_t(n)] == slot) return;
  // Only this window's own mark is taken off; a slot that has since got another busy kind keeps
  // it.
  if (TSlotState* s = brew::BagState(slot); s && s->BusyKind == Kind_.Mark) s->BusyKind = 0;
  marked_.reset(slot);
}

void TBrewForm::ClearIcons() {
  for (int32_t n = 1; n <= kSlots; ++n)
    ClearIcon(n);
}

void TBrewForm::ReleaseMarks() {
  for (uint8_t slot = 1; slot <= brew::kBagSlots; ++slot) {
    if (!marked_.test(slot)) continue;
    if (TSlotState* s = brew::BagState(slot); s && s->BusyKind == Kind_.Mark) s->BusyKind = 0;
  }
  marked_.reset();
}

// Halving is done per icon and bonus, rounding toward zero, and the division into pieces drops the
// rest. In the oven, 10 items of HP 100 give 1000 and 4 items of SP 300 give 1200 / 2 = 600, so
// 1600 / 400 = 4 pieces. The refreshed icon counts are also what LoadText writes, so this has to
// run before a load is composed.
void TBrewForm::Recalc() {
  HpTotal = SpTotal = 0;
  for (int32_t n = 1; n <= kSlots; ++n) {
    TWk_EquipImage& icon = *Icons[size_t(n)];
    if (icon.ItemId == 0) continue;
    // The bag's stack may have changed while it lies here; a slot that no
    // longer holds the item counts nothing.
    const uint8_t slot = SourceSlots[size_t(n)];
    const TThing* thing = LocalPlayer && slot >= 1 && slot <= brew::kBagSlots
                              ? &LocalPlayer->Inventory[slot]
                              : nullptr;
    icon.Count = thing && thing->ItemId == icon.ItemId ? thing->Count : 0;
    for (const brew::TBonus& bonus : brew::BonusesOf(uint16_t(icon.ItemId))) {
      int64_t points = int64_t(icon.Count) * bonus.Value;
      if (bonus.Attribute == Kind_.HalvedAttribute) points /= 2;
      if (bonus.Attribute == kHpAttribute) HpTotal += points;
      if (bonus.Attribute == kSpAttribute) SpTotal += points;
    }
  }
  Pieces = (HpTotal + SpTotal) / Kind_.PointsPerPiece;
}

// Zero or fewer pieces fit even without a player. For 70 pieces, an empty slot gives 50 and a
// stack of 30 gives 20, which is just enough; the scan stops as soon as the sum reaches N.
bool TBrewForm::HasRoomFor(uint16_t ItemId, int64_t N) {
  int64_t room = 0;
  if (room >= N) return true;
  if (!LocalPlayer) return false;
  for (uint8_t s = 1; s <= brew::kBagSlots; ++s) {
    const TThing& t = LocalPlayer->Inventory[s];
    if (t.ItemId == 0) room += brew::kStack;
    if (t.ItemId == ItemId && t.Count < brew::kStack) room += brew::kStack - t.Count;
    if (room >= N) return true;
  }
  return false;
}

void TBrewForm::Paint() {
  if (!Visible) return;
  TFq_FixedForm::Paint();
  Recalc();
  const TPoint o = AbsolutePos();
  brew::DrawNumber(o.X + 60, o.Y + 136, HpTotal, brew::kYellow);
  brew::DrawNumber(o.X + 60, o.Y + 151, SpTotal, brew::kYellow);
  brew::DrawNumber(o.X + 185, o.Y + 149, Pieces,
                   HasRoomFor(Kind_.Product, Pieces) ? brew::kYellow : brew::kRed);
  if (PicDB && ProductPicture_ < 0 && ItemTable)
    ProductPicture_ = ItemTable->GetPictureIndex(Kind_.Product);
  if (PicDB && ProductPicture_ >= 0)
    PicDB->DrawRect(ProductPicture_, o.X + 145, o.Y + 139, TRect{0, 0, 31, 31}, true, 0);
}

std::string TBrewForm::LoadText() const {
  net::Body body(0, 0);
  body.u8(FurnitureNo);
  for (int32_t n = 1; n <= kSlots; ++n) {
    const TWk_EquipImage& icon = *Icons[size_t(n)];
    if (icon.ItemId == 0) continue;
    body.u16(uint16_t(icon.ItemId)).u8(uint8_t(icon.Count)).u8(SourceSlots[size_t(n)]);
  }
  // A Body opens with its two code bytes; the cut leaves just the load, because the request
  // builders put the real codes in front. Two filled icons give 1 + 2 x 4 = 9 bytes.
  return body.take().substr(2);
}

TOvenForm::TOvenForm() : TBrewForm(brew::kOven) {
  NewActionButton(this, "Btn_OK_2", 44, 178, 67, 25, [this] { Bake(); });
}

TOvenForm::~TOvenForm() {
  if (OvenWindow == this) OvenWindow = nullptr;
}

void TOvenForm::Show() {
  TBrewForm::Show();
  // Kept from this moment because CurrentObject is shared and moves on, for example when the
  // computer's queue starts a job.
  if (Visible && UtensilManage) UtensilSlot = UtensilManage->CurrentObject;
}

void TOvenForm::Bake() {
  Recalc();
  if (!HasRoomFor(brew::kOven.Product, Pieces)) return ShowTimedMessage("No inventory space", 1000);
  net::Body tail(0, 0);
  tail.u16(UtensilSlot);
  // The object slot follows the load as the last two bytes. The text must be complete before Send,
  // since the 23/164 builder reads it, and before ClearIcons, which wipes what LoadText reads.
  RequestText = LoadText() + tail.take().substr(2);
  if (FConnect) FConnect->Send(23, 164, 0);
  ClearIcons();
  ReleaseMarks();
}

TBeerForm::TBeerForm() : TBrewForm(brew::kBeer) {
  NewActionButton(this, "Btn_OK_2", 44, 178, 67, 25, [this] { BrewClick(); });
}

TBeerForm::~TBeerForm() {
  if (BeerForm == this) BeerForm = nullptr;
}

// Clearing the icons does not touch marked_, so Hide can still release the used slots later. The
// recalculation comes first so that the room check and the sent counts match the present bag.
void TBeerForm::BrewClick() {
  Recalc();
  if (!HasRoomFor(brew::kBeer.Product, Pieces)) return ShowTimedMessage("No inventory space", 1000);
  RequestText = LoadText();
  if (FConnect) FConnect->Send(23, 130, 0);
  ClearIcons();
}

void RegisterBrewRequests(net::Composer& Builders) {
  Builders.on(
      23, 164,
      [](uint8_t, uint32_t, net::BodyList& out) {
        // With no window there is nothing to send, and no body is added.
        if (OvenWindow) out.add(net::Body(23, 164).bytes(OvenWindow->RequestText).take());
      },
      brew::kOwner);
  Builders.on(
      23, 130,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (BeerForm) out.add(net::Body(23, 130).bytes(BeerForm->RequestText).take());
      },
      brew::kOwner);
}

void RegisterWindowClasses_brew(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TOvenForm",
                      registration::WindowClass<TOvenForm>("features/housing", {&OvenWindow}));
  Factories.AddWindow("TBeerForm",
                      registration::WindowClass<TBeerForm>("features/housing", {&BeerForm}));
}
