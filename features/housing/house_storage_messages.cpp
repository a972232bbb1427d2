// What the storage furniture keeps, as the server reports it: cupboard
// goods (62/41, 62/42), partners in beds (62/43, 62/44), vehicle and display
// case goods (62/47, 62/48), the display case (62/54) and the exhibit
// (62/55).
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/item_table.h"
#include "features/housing/bed_form.h"
#include "features/housing/cupboard_forms.h"
#include "features/housing/use_apron_form.h"
#include "features/housing/utensil_goods.h"
#include "features/housing/utensil_manage.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "player/player.h"

namespace {
namespace storage {

constexpr uint16_t kVehicleCase = 39069;
constexpr uint16_t kDisplayCase = 39001;
constexpr size_t kClearedGoodsBytes = 26;
constexpr size_t kExpOffset = 28;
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
  const auto* first = Partner.data() + s::kNameOffset + 1;
  return std::string(first, first + length);
}

void TUtensilManage::RecvCupboardIn(net::Reader& r) {
  namespace s = storage;
  const uint16_t n = r.u16();
  const uint8_t p = r.u8();
  const uint8_t b = r.u8();
  TGoodsBytes goods{};
  s::CopyRecord(r, goods);
  TGdUtensil* o = At(IndexOfUtensil(n));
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
  if (record.Partner[s::kExpOffset + 3] & 0x80)
    throw net::RangeError("partner EXP of 2^31 or more");
  TGdUtensil* o = At(IndexOfUtensil(n));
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
  if (slot > 10) throw net::RangeError("partner slot outside 0..10");
  TGdUtensil* o = At(IndexOfUtensil(n));
  const uint8_t places = o && ItemTable ? ItemTable->IsContainerFurniture(o->ItemId) : uint8_t(0);
  if (places == 0 || p > places || s::ContentAt(*o, p) == 0 || b > 6) return;
  BedRecords[b] = {};
  s::ContentAt(*o, p) = 0;
  if (UseBedForm) UseBedForm->Refresh();
}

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
  exhibit.ItemId = item;
  // An otherwise empty goods record that names the exhibit, so the stand
  // shows its icon.
  std::string record(kGoodsBytes, '\0');
  record[1] = char(item & 0xFF);
  record[2] = char(item >> 8);
  PutExhibitItem(n, 0, record);
  if (!LocalPlayer || owner != LocalPlayer->Id) return;
  exhibit.OwnerStandNo = ownerStand & 0xFFFF;
  exhibit.Refresh = 1;
  ShowTimedMessage(exhibit.OwnerStandNo != 0 ? "Placed on display" : "Displayed item removed ",
                   2000);
  if (DisplayCaseWindow) DisplayCaseWindow->Hide();
}
