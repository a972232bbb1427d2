#include "features/travel/car_case_form.h"

#include <initializer_list>
#include <utility>

#include "data/item_table.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/widgets/fixed_button.h"
#include "items/item_icon.h"
#include "items/thing_manage.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"

TUseCarCaseForm* UseCarCaseForm = nullptr;

TCarCaseLinks& CarCaseLinks() {
  static TCarCaseLinks links;
  return links;
}

namespace car_case_detail {

constexpr const char* kCarCaseOwner = "features/travel vehicle case";
constexpr int32_t kSlotSize = 167;
constexpr int32_t kSlotPitch = 171;
constexpr uint8_t kHomeMajor = 62;

uint16_t CaseObjectItem(uint16_t number) {
  return links::Ask(CarCaseLinks().ObjectItem, uint16_t(0), number);
}

// The case requests' body: the case's number, then their bytes.
std::string CaseBody(uint16_t number, std::initializer_list<uint8_t> bytes) {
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
  if (minor == 51)
    body.u16(UseCarCaseForm->ObjectId);
  else
    body.bytes(UseCarCaseForm->RequestBody);
  out.add(body);
}

// The replies name the furniture: only a placed vehicle case counts, and
// only positions the window has.
bool CaseReplyFits(uint16_t number, uint8_t position, uint8_t record) {
  return CaseObjectItem(number) == TUseCarCaseForm::kCaseItem && position <= 4 && record <= 4;
}

void RevCaseItemIn(std::string_view payload) {
  net::Reader r(payload);
  const uint16_t number = r.u16();
  const uint8_t position = r.u8();
  const uint8_t record = r.u8();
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
  net::Reader r(payload);
  const uint8_t sub = r.u8();
  if (UseCarCaseForm && UseCarCaseForm->Visible) UseCarCaseForm->Mode = sub == 9 ? 1 : 2;
}

}  // namespace car_case_detail

TUseCarCaseForm::TUseCarCaseForm() {
  namespace d = car_case_detail;
  ClassTag = "TUseCarCaseForm";
  const int32_t screenW = ScreenWidth > 0 ? ScreenWidth : 800;
  const int32_t screenH = ScreenHeight > 0 ? ScreenHeight : 600;
  SetPicture("Form_CarCase", (screenW - kWidth) / 2, (screenH - kHeight) / 2, kWidth, kHeight,
             false, 0, 0, 0, 0);
  for (int32_t i = 1; i <= kSlots; ++i) {
    auto* icon = new TWk_EquipImage(this);
    icon->ClassTag = "CarCase";
    icon->SetPicture("", 19 + (i - 1) / 2 * d::kSlotPitch, 64 + (i - 1) % 2 * d::kSlotPitch,
                     d::kSlotSize, d::kSlotSize, false, 0, 0, 0, 0);
    icon->SetSourceKind(kSlotKind, 0);
    icon->Tag = i;
    icon->Draggable = 0;
    icon->OnRightDownTag = [this](int32_t tag) { TakeOut(tag); };
    Slots[size_t(i)] = icon;
  }
  CloseCross = NewActionButton(this, "Btn_Close_S_1", 330, 26, 18, 18, [this] { Hide(); });
  CloseButton = NewActionButton(this, "Btn_Close_1", 162, 415, 56, 20, [this] { Hide(); });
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
  Mode = 0;
  TFq_FixedForm::Hide();
}

void TUseCarCaseForm::Paint() {
  // The case was taken away while the window stood open.
  if (!ShowsCase()) return Hide();
  TFq_FixedForm::Paint();
  if (Mode != 1 || RestrainPicture < 0 || !PicDB) return;
  const TPoint o = AbsolutePos();
  PicDB->Draw(RestrainPicture, o.X + 190, o.Y + 64, true, 0);
}

void TUseCarCaseForm::Open(uint16_t Number) {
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
  links::Call(CarCaseLinks().ReleaseDisplaySlot, uint8_t(CaseSlot));
  Send(48, car_case_detail::CaseBody(ObjectId, {uint8_t(CaseSlot)}));
}

void TUseCarCaseForm::Send(uint8_t Minor, std::string Body) {
  RequestBody = std::move(Body);
  if (FConnect) FConnect->Send(car_case_detail::kHomeMajor, Minor, 0);
}

void TUseCarCaseForm::FillSlot(int32_t Slot, std::string_view Record) {
  if (!ShowsCase() || Slot < 1 || Slot > kSlots) return;
  net::Reader r(Record, 1);
  r.need(kRecordSize);
  // The record's offsets; reader positions count from 1.
  const auto at = [&r](size_t offset) { r.seek(offset + 1); };
  TWk_EquipImage& icon = *Slots[size_t(Slot)];
  at(1);
  const uint16_t id = r.u16();
  icon.Count = r.u8();
  icon.Wear = r.u8();
  at(11);
  icon.ForgeLevel = r.u8();
  at(13);
  icon.Value1 = r.u32();
  at(21);
  icon.Content = r.u16();
  at(26);
  icon.InsertedItemId = r.u16();
  icon.TimeValue = r.f64();
  icon.PlusLevel = r.u8();
  icon.Attribute3 = r.u8();
  icon.LookItemId = r.u16();
  at(42);
  icon.Attribute1 = r.u8();
  icon.ItemId = id;
  icon.PictureName.clear();
  icon.PictureIndex = ItemTable ? ItemTable->GetPictureIndex(id) : -1;
  icon.SetHint(ItemTable ? ItemTable->GetName(id) : std::string());
}

void TUseCarCaseForm::ClearSlot(int32_t Slot) {
  if (Slot < 1 || Slot > kSlots) return;
  TWk_EquipImage& icon = *Slots[size_t(Slot)];
  icon.ItemId = 0;
  icon.Count = 0;
  icon.PictureIndex = -1;
  icon.PictureName.clear();
  icon.SetHint("");
}

void RegisterVehicleMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  namespace d = car_case_detail;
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
