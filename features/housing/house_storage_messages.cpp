// What the storage furniture keeps, as the server reports it: cupboard
// goods (62/41, 62/42), partners in beds (62/43, 62/44), vehicle and display
// case goods (62/47, 62/48), the display case (62/54) and the exhibit
// (62/55).
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "actors/equip_looks.h"
#include "actors/follow_npc.h"
#include "data/attribute_codes.h"
#include "data/item_records.h"
#include "data/item_table.h"
#include "features/housing/bed_form.h"
#include "features/housing/cupboard_forms.h"
#include "features/housing/use_apron_form.h"
#include "features/housing/utensil_goods.h"
#include "features/housing/utensil_manage.h"
#include "features/social/partner_manage.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "player/player.h"

namespace {
namespace storage {

constexpr uint16_t kVehicleCase = 39069;
constexpr uint16_t kDisplayCase = 39001;
// Taking goods out zeroes this many bytes from the start of the record; the bytes behind them keep
// their old values.
constexpr size_t kClearedGoodsBytes = 26;
constexpr size_t kExpOffset = 28;
// The name is a length byte at offset 2 and up to 10 characters at 3 to 12, which ends right
// before the HP word at 13.
constexpr size_t kNameOffset = 2;
constexpr size_t kNameMax = 10;

// A content slot of a placed piece (1..10); anything beyond the table is a
// malformed message.
uint8_t& ContentAt(TGdUtensil& o, uint8_t p) {
  if (p >= o.Contents.size()) throw net::RangeError("storage position outside the piece");
  return o.Contents[p];
}

template <size_t N>
void CopyRecord(net::Reader& r, std::array<uint8_t, N>& out) {
  // The length is checked before the copy, so a short message throws and leaves the target as it
  // was.
  r.need(N);
  const std::string bytes = r.bytes(N);
  std::copy(bytes.begin(), bytes.end(), out.begin());
}

void ClearGoods(TUtensilManage::TStoredGoods& g) {
  g.Number = 0;
  g.Position = 0;
  std::fill(g.Goods.begin(), g.Goods.begin() + kClearedGoodsBytes, uint8_t(0));
}

uint16_t ItemOf(const TGdUtensil* o) {
  return o ? o->ItemId : uint16_t(0);
}

// The partner record's fields the client reads back.
namespace bed_partner {
// Byte offsets from the start of the record. kSkills, kEquipLooks and kCostumeLooks are bases for
// counting from 1: the first equipment look is at 71 + 34 = 105, and the sixth ends at 308, right
// before kState3.
constexpr size_t kHp = 13, kSp = 15, kStr = 17, kCon = 19, kInt = 21, kWis = 23, kAgi = 25;
constexpr size_t kLevel = 27, kExp = 28, kAttr37 = 32, kState1 = 34, kState2 = 35;
constexpr size_t kSkills = 36, kEquipLooks = 71, kState3 = 309, kCostumeLooks = 313;
constexpr size_t kAttr67 = 756, kAttr66 = 757, kLoyalty = 759;
constexpr size_t kLookBytes = 34;
}  // namespace bed_partner

using TPartnerBytes = std::array<uint8_t, TUtensilManage::kPartnerBytes>;

// Low byte first, whatever the byte order of the machine: the bytes 9D 98 give 0x989D, which is
// 39069.
uint16_t Word(const TPartnerBytes& b, size_t at) {
  return uint16_t(b[at] | b[at + 1] << 8);
}

uint32_t DWord(const TPartnerBytes& b, size_t at) {
  return uint32_t(Word(b, at)) | uint32_t(Word(b, at + 2)) << 16;
}

// A look entry: its item and the look values of its slot.
uint16_t LookOf(const TPartnerBytes& b, size_t at, TEquipAttrs& a) {
  // The caller uses one TEquipAttrs for all slots, so it is reset here and no value of the slot
  // before carries over. An item of 0 in the result means an empty slot.
  a = {};
  a.Wear = b[at + 2];
  a.Attribute1 = b[at + 8];
  a.ForgeLevel = b[at + 9];
  a.InsertedItemId = Word(b, at + 10);
  // Copied as bytes because the value may lie at an unaligned place in the record.
  std::memcpy(&a.TimeValue, b.data() + at + 12, sizeof a.TimeValue);
  a.PlusLevel = b[at + 20];
  a.Attribute3 = b[at + 21];
  a.LookItemId = Word(b, at + 22);
  return Word(b, at);
}

// A look slot emptied; its fixed number and bag stay.
void EmptyLook(TEquip& look) {
  const uint8_t bag = look.BagNumber;
  look = TEquip(look.Slot);
  look.BagNumber = bag;
}

// The partner handed back from a bed takes partner slot s of the local
// player: stats, skills, equipment and costume looks, then its derived
// stats. An empty slot takes it into the party list.
void TakeBackPartner(uint8_t s, const TPartnerBytes& b) {
  namespace f = bed_partner;
  if (!LocalPlayer || !LocalPlayer->Pets[s]) return;
  TFollowNpc& pet = *LocalPlayer->Pets[s];
  const uint16_t npc = Word(b, 0);
  // The order of the tests matters, as AddPetToSlot changes the slot: it is tried only for a slot
  // other than 0 whose partner is not ready yet. When it is skipped or fails, the partner is set
  // up from the NPC record directly. The values stored below come after this, so the bed's record
  // has the last word.
  if (s == 0 || pet.LookReady == 1 || !LocalPlayer->AddPetToSlot(s, npc))
    pet.SetupFromNpcRecord(npc);
  // A length byte above 10 is cut to 10; otherwise the name would run on into the stats.
  const size_t length = std::min<size_t>(b[kNameOffset], kNameMax);
  pet.Name.assign(b.begin() + kNameOffset + 1, b.begin() + kNameOffset + 1 + length);
  pet.StoreAttribute(attr::kHp, Word(b, f::kHp));
  pet.StoreAttribute(attr::kSp, Word(b, f::kSp));
  pet.StoreAttribute(attr::kInt, Word(b, f::kInt));
  pet.StoreAttribute(attr::kStr, Word(b, f::kStr));
  pet.StoreAttribute(attr::kCon, Word(b, f::kCon));
  pet.StoreAttribute(attr::kAgi, Word(b, f::kAgi));
  pet.StoreAttribute(attr::kWis, Word(b, f::kWis));
  pet.StoreAttribute(attr::kLevel, b[f::kLevel]);
  pet.SetUnsignedAttribute(attr::kExp, DWord(b, f::kExp));
  pet.StoreAttribute(37, Word(b, f::kAttr37));
  pet.SetupByte = b[f::kState1];
  pet.PartnerState = b[f::kState2];
  pet.StallByte = b[f::kState3];
  pet.StoreAttribute(attr::kLoyalty, b[f::kLoyalty]);
  pet.StoreAttribute(66, Word(b, f::kAttr66));
  pet.StoreAttribute(67, b[f::kAttr67]);
  for (size_t i = 1; i <= 6; ++i) {
    // Five bytes per skill, a 4-byte point value and then the level: skill 1 has its points at 41
    // and its level at 45, skill 6 its level at 70, the last byte before kEquipLooks.
    pet.InnateSkillPoints[i] = int32_t(DWord(b, f::kSkills + 5 * i));
    pet.InnateSkillLevels[i] = b[f::kSkills + 5 * i + 4];
  }
  TEquipAttrs a;
  for (size_t i = 1; i <= 6; ++i) {
    // Emptied first, so a slot without an item in the record does not keep the look it had.
    EmptyLook(pet.EquipLooks[i]);
    if (const uint16_t item = LookOf(b, f::kEquipLooks + f::kLookBytes * i, a))
      SetEquipLook(pet, item, a, false);
  }
  for (uint8_t i = 1; i <= 12; ++i) {
    EmptyLook(pet.CostumeLooks[i]);
    const uint16_t item = LookOf(b, f::kCostumeLooks + f::kLookBytes * i, a);
    if (item == 0) continue;
    // Costume positions 7 to 11 are passed on by number; for the others the item alone is handed
    // over.
    if (i >= 7 && i <= 11)
      SetCostumeLook17(pet, item, i, a, false);
    else
      SetCostumeLook(pet, item, a, false);
  }
  // Comes last, since it has to see the stats, skills and looks stored above.
  TFNpcManage::RecalcPartnerStats(s);
}

// The cupboard window shows the cupboard of number n only.
TZi_UseCupboardForm* CupboardOf(uint16_t n) {
  return UseCupboardForm && UseCupboardForm->FurnitureNo == n ? UseCupboardForm : nullptr;
}

}  // namespace storage
}  // namespace

uint16_t TUtensilManage::TBedRecord::NpcId() const {
  return uint16_t(Partner[0] | Partner[1] << 8);
}

std::string TUtensilManage::TBedRecord::Name() const {
  namespace s = storage;
  // A length byte beyond the name's room would read into the stats.
  const size_t length = std::min<size_t>(Partner[s::kNameOffset], s::kNameMax);
  // The + 1 steps over the length byte to the first character.
  const auto* first = Partner.data() + s::kNameOffset + 1;
  return std::string(first, first + length);
}

// Links goods and cupboard both ways: for n = 12, p = 3 and b = 7, ShelfGoods[7] holds number 12
// and position 3 with the goods, and content position 3 of piece 12 holds 7. The whole message is
// read before anything changes.
void TUtensilManage::RecvCupboardIn(net::Reader& r) {
  namespace s = storage;
  const uint16_t n = r.u16();
  const uint8_t p = r.u8();
  const uint8_t b = r.u8();
  TGoodsBytes goods{};
  s::CopyRecord(r, goods);
  TGdUtensil* o = At(IndexOfUtensil(n));
  // A known piece must be a cupboard whose position p is still empty. For a number without a piece
  // the test is skipped, and the goods are kept in ShelfGoods with no content position or window
  // touched.
  if (o &&
      (!ItemTable || ItemTable->GetSubKind109Param(o->ItemId) == 0 || s::ContentAt(*o, p) != 0))
    return;
  if (b > 50) return;
  ShelfGoods[b] = {n, p, goods};
  if (!o) return;
  s::ContentAt(*o, p) = b;
  if (TZi_UseCupboardForm* form = s::CupboardOf(n))
    form->SetSlotItem(p,
                      std::string_view(reinterpret_cast<const char*>(goods.data()), goods.size()));
}

void TUtensilManage::RecvCupboardOut(net::Reader& r) {
  namespace s = storage;
  const uint16_t n = r.u16();
  const uint8_t p = r.u8();
  const uint8_t b = r.u8();
  TGdUtensil* o = At(IndexOfUtensil(n));
  // Unlike putting in, taking out needs the piece to be there; otherwise nothing is cleared.
  if (!o || !ItemTable || ItemTable->GetSubKind109Param(o->ItemId) == 0 || b > 50) return;
  s::ClearGoods(ShelfGoods[b]);
  s::ContentAt(*o, p) = 0;
  if (TZi_UseCupboardForm* form = s::CupboardOf(n)) form->ClearSlot(p);
}

void TUtensilManage::RecvBedIn(net::Reader& r) {
  namespace s = storage;
  const uint16_t n = r.u16();
  const uint8_t p = r.u8();
  const uint8_t b = r.u8();
  TBedRecord record{n, p, {}};
  s::CopyRecord(r, record.Partner);
  // The highest byte of the EXP, which is stored low byte first: the bytes 00 00 00 80 mean
  // 2,147,483,648 and end the message before a bed or record is changed.
  if (record.Partner[s::kExpOffset + 3] & 0x80)
    throw net::RangeError("partner EXP of 2^31 or more");
  TGdUtensil* o = At(IndexOfUtensil(n));
  // The number of partners the piece can hold. It is 0 for a missing piece too, so the test below
  // stops before it would use a null o.
  const uint8_t places = o && ItemTable ? ItemTable->IsContainerFurniture(o->ItemId) : uint8_t(0);
  if (places == 0 || p > places || s::ContentAt(*o, p) != 0 || b > 6) return;
  BedRecords[b] = record;
  s::ContentAt(*o, p) = b;
  if (UseBedForm && UseBedForm->Visible) UseBedForm->Refresh();
}

void TUtensilManage::RecvBedOut(net::Reader& r) {
  namespace s = storage;
  const uint16_t n = r.u16();
  const uint8_t p = r.u8();
  const uint8_t b = r.u8();
  const uint8_t slot = r.u8();
  // Checked before the bed is emptied, so a bad slot leaves the partner where it is.
  if (slot > 10) throw net::RangeError("partner slot outside 0..10");
  TGdUtensil* o = At(IndexOfUtensil(n));
  const uint8_t places = o && ItemTable ? ItemTable->IsContainerFurniture(o->ItemId) : uint8_t(0);
  if (places == 0 || p > places || s::ContentAt(*o, p) == 0 || b > 6) return;
  // Copied because the bed's record is cleared before the partner is handed back; TakeBackPartner
  // reads its stats and looks from this copy.
  const TBedRecord partner = BedRecords[b];
  BedRecords[b] = {};
  s::ContentAt(*o, p) = 0;
  s::TakeBackPartner(slot, partner.Partner);
  if (UseBedForm) UseBedForm->Refresh();
}

// Stores goods for a vehicle case or a display case. The result tells RecvHome whether to pass the
// reply on to the vehicle case: true for a vehicle case or an unknown piece, false for a display
// case, which is updated here, and for a refused message.
bool TUtensilManage::RecvCaseIn(net::Reader& r) {
  namespace s = storage;
  const uint16_t n = r.u16();
  const uint8_t p = r.u8();
  const uint8_t b = r.u8();
  TGoodsBytes goods{};
  s::CopyRecord(r, goods);
  TGdUtensil* o = At(IndexOfUtensil(n));
  const uint16_t item = s::ItemOf(o);
  if ((o && item != s::kVehicleCase && item != s::kDisplayCase) || p > 4 || b > 4) return false;
  GarageRecord[b] = {n, p, goods};
  if (o) s::ContentAt(*o, p) = b;
  if (o && item == s::kDisplayCase && DisplayCaseWindow)
    DisplayCaseWindow->SetSlotItem(
        p, std::string_view(reinterpret_cast<const char*>(goods.data()), goods.size()));
  return !o || item == s::kVehicleCase;
}

bool TUtensilManage::RecvCaseOut(net::Reader& r) {
  namespace s = storage;
  const uint16_t n = r.u16();
  const uint8_t p = r.u8();
  const uint8_t b = r.u8();
  TGdUtensil* o = At(IndexOfUtensil(n));
  // A missing piece has item 0 and fails this test, so o is not null below.
  if (s::ItemOf(o) != s::kVehicleCase || p > 4 || b > 4) return false;
  s::ClearGoods(GarageRecord[b]);
  s::ContentAt(*o, p) = 0;
  return true;
}

void TUtensilManage::RecvDisplayCaseOpen(net::Reader& r) {
  const uint8_t restrict = r.u8();
  if (DisplayCaseWindow) {
    DisplayCaseWindow->RestrictFlag = restrict;
    DisplayCaseWindow->GarageFlag = 0;
  }
  // Noted even when there is no window, so the notice at the end depends on the vehicle case
  // alone.
  bool garage = false;
  // Shown once per vehicle case, as it always was.
  for (int32_t slot = 0; slot <= kSlots; ++slot) {
    if (Objects[size_t(slot)].ItemId != storage::kVehicleCase) continue;
    garage = true;
    if (!DisplayCaseWindow) continue;
    DisplayCaseWindow->Show();
    DisplayCaseWindow->GarageFlag = 1;
  }
  if (!garage) ShowTimedMessage("Display requires garage", 2000);
}

void TUtensilManage::RecvExhibit(net::Reader& r) {
  const uint32_t owner = r.u32();
  const uint32_t ownerStand = r.u32();
  const uint16_t n = r.u16();
  const uint16_t item = r.u16();
  TExhibitFurItem& exhibit = UtensilGoods().ExhibitItem;
  // Stored for an exhibit of any owner; the stand number, the notice and the closing of the window
  // further down are for the local player's own.
  exhibit.ItemId = item;
  // An otherwise empty goods record that names the exhibit, so the stand
  // shows its icon.
  std::string record(kGoodsBytes, '\0');
  // The item id goes into bytes 1 and 2, low byte first, and byte 0 stays zero: 39001 is 0x9859
  // and is written as 59 98.
  record[1] = char(item & 0xFF);
  record[2] = char(item >> 8);
  PutExhibitItem(n, 0, record);
  if (!LocalPlayer || owner != LocalPlayer->Id) return;
  // The low 16 bits are kept. A stand number of 0 means that the item was taken off display, which
  // picks the second text below.
  exhibit.OwnerStandNo = ownerStand & 0xFFFF;
  exhibit.Refresh = 1;
  ShowTimedMessage(exhibit.OwnerStandNo != 0 ? "Placed on display" : "Displayed item removed ",
                   2000);
  if (DisplayCaseWindow) DisplayCaseWindow->Hide();
}
