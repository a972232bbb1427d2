// The bed window: own partners are stored into a bed and taken out again.
#include "features/housing/bed_form.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "actors/follow_npc.h"
#include "battle/ui/mini_pet_info.h"
#include "data/attribute_codes.h"
#include "data/calculator.h"
#include "data/item_table.h"
#include "data/npc_table.h"
#include "features/housing/utensil_manage.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/img_list_item.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "platform/display_globals.h"
#include "platform/registration.h"
#include "player/player.h"
#include "text/chinese.h"

TZi_UseBedForm* UseBedForm = nullptr;

namespace {
namespace bed {

// Red sits in the lowest byte, so own partners' names are drawn blue, followers' red and stored
// ones orange.
constexpr uint32_t kOwnColour = 0xFF0000, kFollowerColour = 0x0000FF, kStoredColour = 0x1594FF;
constexpr int32_t kRowStep = 37;
constexpr int32_t kOwnLeft = 243, kStoredLeft = 21, kPanelTop = 26;
constexpr int32_t kNameDx = 35, kNameDy = 10;
constexpr int32_t kOwnElementX = 361, kStoredElementX = 134, kElementTop = 67;
constexpr uint8_t kOwnSource = 0, kBedSource = 3;

// Joins two bytes with the low one first: 0x34, 0x12 gives 0x1234. The caller must keep at + 1
// inside the record.
uint16_t Word(const std::array<uint8_t, TUtensilManage::kPartnerBytes>& b, size_t at) {
  return uint16_t(b[at] | b[at + 1] << 8);
}

// Slots count from 1. Slot 0, which SlotOfRow returns for "none", ends here as null, so the two
// can be chained without a test between them. The player keeps ownership of the partner.
const TFollowNpc* Partner(uint8_t slot) {
  if (!LocalPlayer || slot < 1 || slot > kMaxPetSlot) return nullptr;
  return LocalPlayer->Pets[slot].get();
}

// Turns a row counted from 1 into the partner's slot. The two numbers may differ, so requests and
// lookups must use the slot and not the row.
uint8_t SlotOfRow(int32_t row) {
  return LocalPlayer && row >= 1 && row <= 10 ? LocalPlayer->PetSlotByOrder(uint8_t(row))
                                              : uint8_t(0);
}

// Why an own partner cannot go into a bed; empty when it can. The
// crafting partner is refused only when its line is checked.
std::string StoreRefusal(uint8_t slot, bool crafting) {
  const TFollowNpc* pet = Partner(slot);
  // An empty slot is not refused here, which is why Store tests for slot 0 before asking.
  if (!pet) return {};
  // RidePetSlot 0 stands for not riding and must not match a slot.
  if (LocalPlayer->RidePetSlot != 0 && LocalPlayer->RidePetSlot == slot)
    return "Can't store while riding";
  // The server's state byte tells an own partner (1) from a follower; the
  // figure's kind is the same for both.
  if (pet->PartnerState != 1) return "Cant deposit NPC";
  if (crafting && LocalPlayer->CraftPartnerId != 0 && pet->NpcId() == LocalPlayer->CraftPartnerId)
    return "Crafting, can't store!";
  if (NpcTable && NpcTable->GetMercenaryFlag(pet->NpcId()) != 0) return "Can't store";
  return {};
}

// Leaves out the given row, so callers add 1 for the row just clicked.
int32_t OtherChecks(const TGy_ImgListItem& list, int32_t row) {
  int32_t n = 0;
  for (size_t i = 0; i < list.CheckMarks.size(); ++i)
    if (int32_t(i) != row && list.CheckMarks[i]) ++n;
  return n;
}

// A refused check is taken back and the next click only shows the checks.
void RefuseCheck(TGy_ImgListItem& list, int32_t row, const std::string& text) {
  ShowTimedMessage(text, 2000);
  if (row >= 0 && size_t(row) < list.CheckMarks.size()) list.CheckMarks[size_t(row)] = false;
  list.SetIconMode(2);
}

}  // namespace bed
}  // namespace

TZi_UseBedForm::TZi_UseBedForm() {
  ClassTag = "TZi_UseBedForm";
  // Falls back to 800 by 600 while the screen size is not set; the window then stands at 164, 173.
  const int32_t screenW = ScreenWidth > 0 ? ScreenWidth : 800;
  const int32_t screenH = ScreenHeight > 0 ? ScreenHeight : 600;
  SetPicture("Form_Bed_1", (screenW - kWidth) / 2, (screenH - kHeight) / 2, kWidth, kHeight, false,
             0, 0, 0, 0);
  SmallClose = NewActionButton(this, "Btn_Close_S_1", 422, 24, 18, 18, [this] { Hide(); });
  CloseButton = NewActionButton(this, "Btn_Close_1", 202, 216, 56, 20, [this] { Hide(); });
  for (int32_t i = 0; i < kPanels; ++i) {
    auto* panel = new TGy_MiniPetInfo(this);
    // Panels 0 to 10 form the right column and 11 to 13 the left. Panel 12 counts as 12 - 11 = 1,
    // so it gets the same top as panel 1: 26 + 37 = 63.
    const bool stored = i >= 11;
    panel->SetPosition(stored ? bed::kStoredLeft : bed::kOwnLeft,
                       bed::kPanelTop + bed::kRowStep * (stored ? i - 11 : i));
    panel->FFigureOrigin = {stored ? 6 : 10, 2};
    panel->FPartsOrigin = {150, 2};
    panel->FSource = stored ? bed::kBedSource : bed::kOwnSource;
    panel->SetLevelDigits(1);
    panel->Visible = false;
    PetPanels[size_t(i)] = panel;
  }
  PartnerList = new TGy_ImgListItem(this);
  PartnerList->LineHeight = 33;
  PartnerList->SetBounds(244, 65, 201, 144);
  PartnerList->SetIconMode(1);
  // The lists report rows from 0, while SlotOfRow and StoredIndexOfRow count from 1; the handlers
  // add the 1.
  PartnerList->OnItemClick = [this](int32_t r) { TogglePartnerRow(r); };
  BedList = new TGy_ImgListItem(this);
  BedList->LineHeight = 33;
  BedList->SetBounds(17, 65, 201, 144);
  BedList->SetIconMode(1);
  BedList->OnItemClick = [this](int32_t r) { ToggleBedRow(r); };
  LeftArrow = NewActionButton(this, "Btn_ArrowL_8", 221, 144, 21, 21, [this] { Store(); });
  RightArrow = NewActionButton(this, "Btn_ArrowR_8", 220, 106, 21, 21, [this] { TakeOut(); });
  Visible = false;
}

TZi_UseBedForm::~TZi_UseBedForm() {
  if (UseBedForm == this) UseBedForm = nullptr;
}

// Looked up afresh on each call, because FurnitureNo and the furniture can change between clicks.
// A missing piece or table gives 0, so nothing fits.
uint8_t TZi_UseBedForm::Capacity() const {
  if (!UtensilManage || !ItemTable) return 0;
  const TGdUtensil* piece = UtensilManage->At(UtensilManage->IndexOfUtensil(FurnitureNo));
  return piece ? ItemTable->IsContainerFurniture(piece->ItemId) : uint8_t(0);
}

// Returns the raw content of a place, which is an index into BedRecords. 0 means an empty place
// but also an unknown piece, so free places are counted only up to Capacity.
uint8_t TZi_UseBedForm::PlaceValue(int32_t Place) const {
  if (!UtensilManage || Place < 1 || Place > 10) return 0;
  const TGdUtensil* piece = UtensilManage->At(UtensilManage->IndexOfUtensil(FurnitureNo));
  return piece ? piece->Contents[size_t(Place)] : uint8_t(0);
}

void TZi_UseBedForm::Show() {
  TFq_FixedForm::Show();
  Refresh();
}

uint8_t TZi_UseBedForm::StoredAt(int32_t Place) const {
  const uint8_t e = PlaceValue(Place);
  // Values beyond the six records (7..254) hold no partner.
  if (!UtensilManage || e > TUtensilManage::kBedRecords) return 0;
  return UtensilManage->BedRecords[e].NpcId() != 0 ? e : uint8_t(0);
}

void TZi_UseBedForm::Refresh() {
  for (int32_t i = 1; i <= kPartners; ++i)
    PetPanels[size_t(i)]->Visible = false;
  PartnerList->Clear();
  int32_t k = 0;
  for (int32_t n = 1; n <= kPartners; ++n) {
    const uint8_t s = bed::SlotOfRow(n);
    if (s == 0) continue;
    // Panels are filled without gaps from 1 on, whatever slot the partner has; FIndex carries the
    // slot.
    TGy_MiniPetInfo& panel = *PetPanels[size_t(++k)];
    panel.FSource = bed::kOwnSource;
    panel.FIndex = s;
    panel.Visible = true;
    PartnerList->AddItemLine(" ", "", "0");
  }
  PetPanels[12]->Visible = PetPanels[13]->Visible = false;
  BedList->Clear();
  k = 0;
  for (int32_t p = 1; p <= 2; ++p) {
    if (StoredAt(p) == 0) continue;
    // Stored partners are packed as well: if only place 2 is filled, it takes panel 12 with FIndex
    // 2. PaintTree repeats this count and must stay in step.
    TGy_MiniPetInfo& panel = *PetPanels[size_t(12 + k++)];
    panel.FSource = bed::kBedSource;
    panel.FIndex = uint8_t(p);
    panel.Visible = true;
    BedList->AddItemLine(" ", "", "0");
  }
}

// Picks single values out of the partner's raw record by fixed offsets. Out is left untouched when
// false is returned. UtensilManage needs no test of its own, since StoredAt returns 0 without it.
bool TZi_UseBedForm::StoredValues(uint8_t Place, TMiniPetValues& Out) const {
  const uint8_t e = Place >= 1 && Place <= 2 ? StoredAt(Place) : uint8_t(0);
  if (e == 0) return false;
  const auto& b = UtensilManage->BedRecords[e].Partner;
  Out = {};
  Out.NpcId = bed::Word(b, 0);
  Out.Level = b[27];
  Out.Hp = bed::Word(b, 13);
  Out.Sp = bed::Word(b, 15);
  // The stored record keeps no maxima: they follow from the level and the
  // stats behind HP and SP.
  if (Calculator) {
    Out.MaxHp = Calculator->MaxHpOf(Out.Level, bed::Word(b, 19), 0, 0, 0, nullptr);
    Out.MaxSp = Calculator->MaxSpOf(Out.Level, bed::Word(b, 23), 0, 0);
  }
  Out.Loyalty = b[759];
  Out.LookId = bed::Word(b, 770);
  return true;
}

void TZi_UseBedForm::DrawElement(uint8_t Element, int32_t X, int32_t Y) {
  if (Element > 8 || !PicDB) return;
  int32_t& picture = ElementPictures[Element];
  // The picture index is kept after the first load. A failed load stays negative and is tried
  // again at the next paint.
  if (picture < 0) picture = PicDB->IndexOrLoad("Icon_Element_" + std::to_string(Element) + "_1");
  if (picture >= 0) PicDB->Draw(picture, X, Y, true, 0);
}

// Finds the record behind a list row by counting occupied places. If place 1 is empty and place 2
// holds 4, row 1 leads to record 4, which counts only if it has a partner and carries this bed's
// number.
uint8_t TZi_UseBedForm::StoredIndexOfRow(int32_t Row) const {
  const uint8_t c = Capacity();
  if (!UtensilManage || c < Row || BedList->Count() < Row) return 0;
  int32_t k = 0;
  for (int32_t p = 1; p <= c; ++p) {
    const uint8_t v = PlaceValue(p);
    // The order of the two tests matters: k must grow only for occupied places.
    if (v == 0 || ++k != Row) continue;
    if (v > TUtensilManage::kBedRecords) return 0;
    const TUtensilManage::TBedRecord& r = UtensilManage->BedRecords[v];
    return r.NpcId() != 0 && r.Number == FurnitureNo ? v : uint8_t(0);
  }
  return 0;
}

void TZi_UseBedForm::TogglePartnerRow(int32_t Row) {
  // Undoes the mode 2 that RefuseCheck may have left from the previous click.
  PartnerList->SetIconMode(1);
  if (Row < 0 || size_t(Row) >= PartnerList->CheckMarks.size() ||
      !PartnerList->CheckMarks[size_t(Row)])
    return;
  const uint8_t s = bed::SlotOfRow(Row + 1);
  if (const std::string why = bed::StoreRefusal(s, true); !why.empty())
    return bed::RefuseCheck(*PartnerList, Row, why);
  const int32_t c = Capacity();
  // g is the number of checks including this one, and all of them need a place. With two places,
  // one of them taken, a second check finds free 1 below g 2 and is taken back.
  const int32_t g = 1 + bed::OtherChecks(*PartnerList, Row);
  int32_t free = 0;
  for (int32_t p = 1; p <= c; ++p)
    if (PlaceValue(p) == 0) ++free;
  if (c < g || free < g) bed::RefuseCheck(*PartnerList, Row, "Not enough space");
}

void TZi_UseBedForm::ToggleBedRow(int32_t Row) {
  BedList->SetIconMode(1);
  if (Row < 0 || size_t(Row) >= BedList->CheckMarks.size() || !BedList->CheckMarks[size_t(Row)])
    return;
  // Partners taken out join the own ones, so both together must stay within ten: nine own partners
  // and two checks make 11 and are refused.
  if (1 + bed::OtherChecks(*BedList, Row) + PartnerList->Count() > kPartners)
    bed::RefuseCheck(*BedList, Row, "Not enough space");
}

// The body is started with a dummy major and minor, and substr(2) cuts those two bytes off again;
// the registered builder puts the real ones in front. What remains is three bytes: the furniture
// number and Byte. Each call overwrites RequestText, so the loops in Store and TakeOut depend on
// each body being composed during its own Send.
void TZi_UseBedForm::Send(uint8_t Minor, uint8_t Byte) {
  net::Body body(0, 0);
  body.u16(FurnitureNo).u8(Byte);
  RequestText = body.take().substr(2);
  if (FConnect) FConnect->Send(62, Minor, 0);
}

// Works in two passes: all checked rows are tested and collected first, then one request goes out
// for each. Slots are collected from index 4 on, which leaves room for ten.
void TZi_UseBedForm::Store() {
  ClearSelection();
  size_t chosen = 4;
  for (size_t j = 0; j < PartnerList->CheckMarks.size(); ++j) {
    if (!PartnerList->CheckMarks[j]) continue;
    const uint8_t s = bed::SlotOfRow(int32_t(j) + 1);
    if (s == 0) return;
    // One refusal sends nothing at all.
    if (const std::string why = bed::StoreRefusal(s, false); !why.empty())
      return ShowTimedMessage(why, 2000);
    if (chosen < Selection.size()) Selection[chosen++] = s;
  }
  for (size_t i = 4; i < chosen; ++i)
    Send(43, Selection[i]);
}

void TZi_UseBedForm::TakeOut() {
  ClearSelection();
  size_t chosen = 1;
  for (size_t j = 0; j < BedList->CheckMarks.size(); ++j) {
    if (!BedList->CheckMarks[j]) continue;
    const uint8_t d = StoredIndexOfRow(int32_t(j) + 1);
    // A checked row without a valid record ends the whole action before anything has been sent.
    if (d == 0) return;
    // The request names the place written in the record, not the record's index d. At most three
    // are collected.
    if (chosen < 4) Selection[chosen++] = UtensilManage->BedRecords[d].Place;
  }
  for (size_t i = 1; i < chosen; ++i)
    Send(44, Selection[i]);
}

void TZi_UseBedForm::Paint() {
  TFq_FixedForm::Paint();
  if (BedMode != 2 || !PicDB) return;
  if (AddBedPicture < 0) AddBedPicture = PicDB->IndexOrLoad("Pan_addBed_1");
  if (AddBedPicture < 0) return;
  const TPoint o = AbsolutePos();
  PicDB->Draw(AddBedPicture, o.X + 16, o.Y + 99, true, 0);
}

void TZi_UseBedForm::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  // The base class paints first, so that the names and icons below end up on top of the panels.
  TFq_FixedForm::PaintTree(Device);
  namespace b = bed;
  const TPoint o = AbsolutePos();
  for (int32_t n = 1; n <= kPartners; ++n) {
    const TFollowNpc* pet = b::Partner(b::SlotOfRow(n));
    // Rows are expected without gaps, so the first one without a partner ends the loop; that keeps
    // n equal to the panel's index.
    if (!pet) break;
    const TGy_MiniPetInfo& panel = *PetPanels[size_t(n)];
    Tju_Chinese::DrawText(o.X + panel.Left + b::kNameDx, o.Y + panel.Top + b::kNameDy, 0,
                          pet->PartnerState == 1 ? b::kOwnColour : b::kFollowerColour, 0, 100, 16,
                          pet->Name);
    const int32_t element = pet->GetAttribute(attr::kType);
    if (element >= 0 && element <= 8)
      DrawElement(uint8_t(element), o.X + b::kOwnElementX,
                  o.Y + b::kElementTop + b::kRowStep * (n - 1));
  }
  int32_t k = 0;
  for (int32_t p = 1; p <= 2; ++p) {
    const uint8_t e = StoredAt(p);
    if (e == 0) continue;
    const TUtensilManage::TBedRecord& record = UtensilManage->BedRecords[e];
    const TGy_MiniPetInfo& panel = *PetPanels[size_t(12 + k)];
    Tju_Chinese::DrawText(o.X + panel.Left + b::kNameDx, o.Y + panel.Top + b::kNameDy, 0,
                          b::kStoredColour, 0, 100, 16, record.Name());
    // The name is drawn even without the table; only the icon is left out. DrawElement itself
    // drops values above 8.
    if (NpcTable)
      DrawElement(NpcTable->GetByte57(record.NpcId()), o.X + b::kStoredElementX,
                  o.Y + b::kElementTop + b::kRowStep * k);
    ++k;
  }
}

void RegisterBedRequests(net::Composer& Builders) {
  Builders.on(
      62, {43, 44},
      [](uint8_t minor, uint32_t, net::BodyList& out) {
        if (UseBedForm) out.add(net::Body(62, minor).bytes(UseBedForm->RequestText));
      },
      "features/housing bed");
}

void RegisterBedRefresh(net::Dispatcher& Handlers) {
  Handlers.afterMajor(
      15,
      [](std::string_view) {
        // A hidden window can skip this, because Show refreshes it on opening.
        if (UseBedForm && UseBedForm->Visible) UseBedForm->Refresh();
      },
      "features/housing bed");
}

void RegisterWindowClasses_bed(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TZi_UseBedForm",
                      registration::WindowClass<TZi_UseBedForm>("features/housing", {&UseBedForm}));
}
