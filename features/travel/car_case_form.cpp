/*
 * Moves vehicles between the bag and a placed furniture case while leaving the outcome to the
 * server: a drop or a right click only sends a request, and the slot icons change when the reply
 * comes in. Open keeps the furniture number and sends 62/51, whose reply sets the mode and shows
 * the window. DropItem and TakeOut leave their bytes in RequestBody before sending, because the
 * request builder reads them from the global window. The furniture number is checked again through
 * CarCaseLinks on showing, painting and filling, so a case that is gone closes the window.
 */
#include "features/travel/car_case_form.h"

#include <initializer_list>
#include <utility>

#include "features/travel/vehicle_places.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "items/goods_icon.h"
#include "items/item_icon.h"
#include "items/thing_manage.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/hook_calls.h"

TUseCarCaseForm* UseCarCaseForm = nullptr;

TCarCaseLinks& CarCaseLinks() {
  static TCarCaseLinks links;
  return links;
}

namespace car_case_detail {

constexpr const char* kCarCaseOwner = "features/travel vehicle case";
constexpr uint8_t kHomeMajor = 62;

uint16_t CaseObjectItem(uint16_t number) {
  return links::Ask(CarCaseLinks().ObjectItem, uint16_t(0), number);
}

// The case requests' body: the case's number, then their bytes.
std::string CaseBody(uint16_t number, std::initializer_list<uint8_t> bytes) {
  // Low byte first: number 0x0102 gives the bytes 02 01.
  std::string body{char(number & 0xFF), char(number >> 8)};
  for (const uint8_t b : bytes)
    body.push_back(char(b));
  return body;
}

bool WithdrawOnly(const TUseCarCaseForm& form, int32_t slot) {
  return form.Mode == 1 && (slot == 3 || slot == 4);
}

// 62/47 and 62/48 send the body the window keeps; 62/51 the case's number.
void BuildCaseRequest(uint8_t minor, uint32_t, net::BodyList& out) {
  if (!UseCarCaseForm) return;
  net::Body body(kHomeMajor, minor);
  // Open does not touch RequestBody, which may still hold the last 62/47 or 62/48, so 62/51 writes
  // ObjectId itself.
  if (minor == 51)
    body.u16(UseCarCaseForm->ObjectId);
  else
    body.bytes(UseCarCaseForm->RequestBody);
  out.add(body);
}

// The replies name the furniture: only a placed vehicle case counts, and
// only positions the window has.
bool CaseReplyFits(uint16_t number, uint8_t position, uint8_t record) {
  // Position 0 passes here; FillSlot and ClearSlot drop it with their own range check.
  return CaseObjectItem(number) == TUseCarCaseForm::kCaseItem && position <= 4 && record <= 4;
}

void RevCaseItemIn(std::string_view payload) {
  net::Reader r(payload);
  const uint16_t number = r.u16();
  const uint8_t position = r.u8();
  const uint8_t record = r.u8();
  // Demanded before the cut, since substr quietly returns less when the payload is short. The four
  // bytes read so far leave pos() at 5, so the record starts at offset 4.
  r.need(TUseCarCaseForm::kRecordSize);
  if (!UseCarCaseForm || !CaseReplyFits(number, position, record)) return;
  // Reader positions count from 1.
  UseCarCaseForm->FillSlot(position, payload.substr(r.pos() - 1, TUseCarCaseForm::kRecordSize));
}

void RevCaseItemOut(std::string_view payload) {
  net::Reader r(payload);
  const uint16_t number = r.u16();
  const uint8_t position = r.u8();
  const uint8_t record = r.u8();
  if (!UseCarCaseForm || !CaseReplyFits(number, position, record)) return;
  UseCarCaseForm->ClearSlot(position);
}

void RevCaseOpen(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t mode = r.u8();
  if (!UseCarCaseForm) return;
  UseCarCaseForm->Mode = mode;
  UseCarCaseForm->Show();
}

// 23/136 sub-codes 8 and 9: the rented space's mode of the open case.
void RevCaseMode(std::string_view payload) {
  // Sub-code 9 gives mode 1 and 8 gives mode 2. A hidden window is passed over: its mode comes
  // with the 62/51 reply.
  net::Reader r(payload);
  const uint8_t sub = r.u8();
  if (UseCarCaseForm && UseCarCaseForm->Visible) UseCarCaseForm->Mode = sub == 9 ? 1 : 2;
}

}  // namespace car_case_detail

TUseCarCaseForm::TUseCarCaseForm() {
  ClassTag = "TUseCarCaseForm";
  const vehicle_places::TFrame frame = vehicle_places::LayFrame(*this, "CarCase", kSlotKind);
  Slots = frame.Places;
  // Element 0 of Slots stays out of use, so that indexes match the slot numbers 1..4 in the
  // messages.
  for (int32_t i = 1; i <= kSlots; ++i)
    Slots[size_t(i)]->OnRightDownTag = [this](int32_t tag) { TakeOut(tag); };
  CloseCross = frame.CloseCross;
  CloseButton = frame.CloseButton;
  if (PicDB) RestrainPicture = PicDB->IndexOrLoad("panel_restrainCarCase_1");
  Visible = false;
}

TUseCarCaseForm::~TUseCarCaseForm() {
  if (UseCarCaseForm == this) UseCarCaseForm = nullptr;
}

bool TUseCarCaseForm::ShowsCase() const {
  return ObjectId != 0 && car_case_detail::CaseObjectItem(ObjectId) == kCaseItem;
}

void TUseCarCaseForm::Show() {
  if (ShowsCase()) TFq_FixedForm::Show();
}

void TUseCarCaseForm::Hide() {
  // The limit on slots 3 and 4 must not outlive this opening; the next reply sets the mode anew.
  Mode = 0;
  TFq_FixedForm::Hide();
}

void TUseCarCaseForm::Paint() {
  // The case was taken away while the window stood open.
  if (!ShowsCase()) return Hide();
  TFq_FixedForm::Paint();
  if (Mode == 1) vehicle_places::DrawCover(*this, RestrainPicture);
}

void TUseCarCaseForm::Open(uint16_t Number) {
  // Kept before sending, as both the request builder and the later Show read it. The window itself
  // waits for the reply.
  ObjectId = Number;
  if (FConnect) FConnect->Send(car_case_detail::kHomeMajor, 51, 0);
}

uint8_t TUseCarCaseForm::FreeSlot() const {
  for (int32_t i = 1; i <= kSlots; ++i)
    if (Slots[size_t(i)]->ItemId == 0) return uint8_t(i);
  return 0;
}

void TUseCarCaseForm::DropItem(uint8_t BagSlot, int32_t CaseSlot) {
  if (CaseSlot < 1 || CaseSlot > kSlots) return;
  int32_t target = CaseSlot;
  // A drop on a taken slot goes to the first free one: with 1 and 2 taken, a drop on 1 aims at 3.
  // In mode 1 that detour ends without a message, while a drop straight on an empty 3 says why it
  // is refused.
  if (Slots[size_t(CaseSlot)]->ItemId != 0) {
    target = FreeSlot();
    if (target == 0) return ShowTimedMessage("It's full, can't add", 2000);
    if (car_case_detail::WithdrawOnly(*this, target)) return;
  } else if (car_case_detail::WithdrawOnly(*this, target)) {
    return ShowTimedMessage("Space only to withdraw", 2000);
  }
  Send(47, car_case_detail::CaseBody(ObjectId, {BagSlot, uint8_t(target)}));
}

void TUseCarCaseForm::TakeOut(int32_t CaseSlot) {
  if (CaseSlot < 1 || CaseSlot > kSlots) return;
  const int32_t item = Slots[size_t(CaseSlot)]->ItemId;
  if (item == 0) return;
  if (!ThingManage || ThingManage->FindFreeGridSlot(uint16_t(item)) == 0)
    return ShowTimedMessage("Inv. is full", 2000);
  // The display window lets go of the slot first, so its own request goes out ahead of the 62/48
  // that empties it.
  links::Call(CarCaseLinks().ReleaseDisplaySlot, uint8_t(CaseSlot));
  Send(48, car_case_detail::CaseBody(ObjectId, {uint8_t(CaseSlot)}));
}

void TUseCarCaseForm::Send(uint8_t Minor, std::string Body) {
  // Stored before Send, which passes on only the message numbers; each new request overwrites the
  // last body.
  RequestBody = std::move(Body);
  if (FConnect) FConnect->Send(car_case_detail::kHomeMajor, Minor, 0);
}

void TUseCarCaseForm::FillSlot(int32_t Slot, std::string_view Record) {
  if (!ShowsCase() || Slot < 1 || Slot > kSlots) return;
  ShowGoodsRecord(*Slots[size_t(Slot)], Record, GoodsFields::All);
}

void TUseCarCaseForm::ClearSlot(int32_t Slot) {
  if (Slot >= 1 && Slot <= kSlots) EmptyGoodsIcon(*Slots[size_t(Slot)]);
}

void RegisterVehicleMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  namespace d = car_case_detail;
  // Only the requests and the two mode sub-codes are registered here; the 62 replies come in
  // through RecvVehicleCaseReply.
  Builders.on(d::kHomeMajor, {47, 48, 51}, d::BuildCaseRequest, d::kCarCaseOwner);
  Handlers.onSub(23, 136, 8, d::RevCaseMode, d::kCarCaseOwner);
  Handlers.onSub(23, 136, 9, d::RevCaseMode, d::kCarCaseOwner);
}

void RecvVehicleCaseReply(uint8_t minor, std::string_view payload) {
  namespace d = car_case_detail;
  if (minor == 47) d::RevCaseItemIn(payload);
  if (minor == 48) d::RevCaseItemOut(payload);
  if (minor == 51) d::RevCaseOpen(payload);
}
