// The inn window: the partners carried and those kept at the inn, the
// ticks on both sides and the one request that stores, takes out or swaps.
#include "features/pets/inn_form.h"

#include <string>

#include "actors/follow_npc.h"
#include "battle/ui/mini_pet_info.h"
#include "data/item_table.h"
#include "data/npc_table.h"
#include "features/events/event_manage.h"
#include "features/social/inn_manage.h"
#include "features/social/inn_rest.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/panel.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "items/equip_form.h"
#include "net/connect.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "player/local_player_parts.h"
#include "player/player.h"
#include "player/player_partners.h"
#include "player/player_work_state.h"
#include "text/chinese.h"

// Shows carried and kept partners side by side and turns the ticked lines into one store, take-out
// or swap request. RefreshLists packs the occupied entries into panels and adds one blank line for
// each, so a tick's line number is the link back to a slot or place. The two arrows collect the
// ticks into InnRequest, with inn places in ListA and carried slots in ListB, and SendWhenRoom
// picks the request by the two counts. Send marks it as pending, which blocks both arrows for as
// long as the mark stands.
TGy_InnForm* InnWindow = nullptr;

TInnFormLinks& InnFormLinks() {
  static TInnFormLinks links;
  return links;
}

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kDepositColour = 0xF0CAA6;
constexpr uint32_t kNoDepositColour = 0x0000FF;
constexpr uint32_t kInnColour = 0x1594FF;
constexpr int32_t kRefusalMs = 2000;
constexpr int32_t kBagItemMs = 1500;
constexpr int32_t kSpaceMs = 1500;

// Slots run from 1 to 10; 0, the value for no slot, gives null just like an empty slot. The player
// keeps ownership.
TFollowNpc* PartnerIn(uint8_t slot) {
  if (!LocalPlayer || slot < 1 || slot > 10) return nullptr;
  return LocalPlayer->Pets[slot].get();
}

// A returned entry may still be an empty place: callers also test NpcId, where 0 means nobody is
// kept there.
const TInnPartner* InnEntry(uint8_t place) {
  const TPlayerPartners* partners = LocalPlayerPartners();
  if (!partners || place < 1 || place > 10) return nullptr;
  return &partners->InnPartners[place];
}

// Both fields are needed: a slot number in RidePetSlot counts only while RidingPet is 1.
bool Riding(uint8_t slot) {
  return LocalPlayer && LocalPlayer->RidingPet == 1 && LocalPlayer->RidePetSlot == slot;
}

bool Mercenary(const TFollowNpc& partner) {
  // The range test comes before the narrowing cast; without it an id of 65537 would be looked up
  // as 1.
  return NpcTable && partner.CharId <= 0xFFFF &&
         NpcTable->GetMercenaryFlag(uint16_t(partner.CharId)) != 0;
}

// The first bag item the partner carries in equipment positions 7..11; 0
// when none.
uint16_t CarriedBagItem(const TFollowNpc& partner) {
  // The size test lets partners with a shorter equipment list through without reading past its
  // end.
  for (size_t p = 7; p <= 11 && p < partner.CostumeLooks.size(); ++p)
    if (TFItem::IsBagItem(partner.CostumeLooks[p].ItemId)) return partner.CostumeLooks[p].ItemId;
  return 0;
}

void Say(const std::string& text, int32_t ms) {
  ShowTimedMessage(text, ms);
}

// The first free place of a list (lists end at their first 0); false when
// it is full.
bool Append(std::array<uint8_t, 10>& list, uint8_t value) {
  for (uint8_t& entry : list)
    if (entry == 0) {
      entry = value;
      return true;
    }
  return false;
}

// Counts up to the first 0, so {3, 7, 0, ...} has length 2. This works because slots and places
// start at 1.
int32_t Length(const std::array<uint8_t, 10>& list) {
  int32_t n = 0;
  while (n < 10 && list[size_t(n)] != 0)
    ++n;
  return n;
}

// The source tells the panel which side its FIndex refers to: 2 goes with an inn place, 0 with a
// carried slot. Panels start hidden until RefreshLists assigns them.
TGy_MiniPetInfo* Panel(TGy_InnForm& form, int32_t x, int32_t y, uint8_t source) {
  auto* panel = new TGy_MiniPetInfo(&form);
  panel->SetPosition(x, y);
  panel->FSource = source;
  panel->FFigureOrigin = {6, 2};
  panel->FPartsOrigin = {188, 2};
  panel->SetLevelDigits(0);
  panel->Visible = false;
  return panel;
}

TFq_panel* StatusIcon(TGy_InnForm& form, int32_t x, int32_t y) {
  auto* icon = new TFq_panel(&form);
  icon->SetPosition(x, y);
  icon->SetSize(56, 25);
  icon->Visible = false;
  return icon;
}

void ShowStatus(TFq_panel& icon, const char* picture) {
  // Passes the icon's current position back in, so only the picture changes.
  icon.SetPicture(picture, icon.Left, icon.Top, 56, 25, false, 0, 0, 56, 25);
  icon.Visible = true;
}

TInnCheckList* CheckList(TGy_InnForm& form, int32_t x) {
  auto* list = new TInnCheckList(&form);
  list->SetLineHeight(31);
  list->SetBounds(x, 76, 234, 366);
  list->Color = kWhite;
  list->SetIconMode(1);
  return list;
}

}  // namespace

void TInnCheckList::LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  // The base class handles the click first; the line is read from the cursor afterwards.
  TFq_SelectText::LeftButtonUp(Shift, X, Y);
  const int32_t i = CursorIndex();
  if (i < 0 || size_t(i) >= CheckMarks.size() || IconMode != 1) return;
  // The test runs on every click, also on one that would remove a tick, and a refused line always
  // ends up unticked.
  if (MayTick && !MayTick(i)) {
    CheckMarks[size_t(i)] = false;
    return;
  }
  CheckMarks[size_t(i)].flip();
}

TGy_InnForm::TGy_InnForm() {
  ClassTag = "TGy_InnForm";
  SetPicture("Form_Inn_1", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth,
             kHeight, false, 0, 0, 0, 0);
  CloseButton = NewActionButton(this, "Btn_Close_1", 225, 449, 88, 25, [this] { Hide(); });
  SmallCloseButton = NewActionButton(this, "Btn_Close_s_1", 510, 23, 17, 17, [this] { Hide(); });
  StoreArrow = NewActionButton(this, "Btn_ArrowL_9", 263, 281, 15, 25, [this] { StoreClicked(); });
  TakeOutArrow =
      NewActionButton(this, "Btn_ArrowR_9", 263, 170, 15, 25, [this] { TakeOutClicked(); });
  InnList = CheckList(*this, 23);
  CarriedList = CheckList(*this, 283);
  // Only the carried side is tested while ticking, since the refusals concern storing; inn lines
  // toggle freely.
  CarriedList->MayTick = [this](int32_t line) { return CarriedListClicked(line); };
  // Panels and icons are numbered from 1, so element 0 stays unused. Row 1 has its panel at y 73
  // and row 10 at 406, each icon 4 lower.
  for (int32_t n = 1; n <= kRows; ++n) {
    InnPanels[size_t(n)] = Panel(*this, 26, 37 * n + 36, 2);
    CarriedPanels[size_t(n)] = Panel(*this, 286, 37 * n + 36, 0);
    InnIcons[size_t(n)] = StatusIcon(*this, 152, 37 * n + 40);
    CarriedIcons[size_t(n)] = StatusIcon(*this, 409, 37 * n + 40);
  }
  Visible = false;
}

TGy_InnForm::~TGy_InnForm() {
  if (InnWindow == this) InnWindow = nullptr;
}

void TGy_InnForm::Show() {
  TFq_FixedForm::Show();
  if (EquipForm) EquipForm->Hide();
  // Rebuilt on each opening, as partners may have changed while the window was closed.
  RefreshLists();
}

void TGy_InnForm::Hide() {
  // The windows closed on a map change are hidden whether shown or not; only
  // a window that was open ends the inn's talk.
  const bool wasShown = Visible;
  TFq_FixedForm::Hide();
  if (!wasShown) return;
  // Exactly one way out is taken: a serving maid gets her request, otherwise the event is marked
  // as done. Without a link the answer is false.
  if (links::Ask(InnFormLinks().MaidServing, false)) {
    links::Call(InnFormLinks().SendMaidRequest);
  } else if (EventManage) {
    EventManage->SetEventDone();
  }
}

bool TGy_InnForm::Busy() const {
  return InnForm.RequestPending != 0;
}

// InnRequest has to be complete before this call. The minor is 2 for taking out, 3 for storing and
// 4 for a swap.
void TGy_InnForm::Send(uint8_t Minor) {
  if (FConnect) FConnect->Send(31, Minor, 0);
  InnForm.RequestPending = 1;
}

void TGy_InnForm::RefreshLists() {
  // All panels are hidden first because the loops below only turn on those in use; a shorter list
  // would otherwise leave old rows visible.
  for (int32_t n = 1; n <= kRows; ++n)
    CarriedPanels[size_t(n)]->Visible = InnPanels[size_t(n)]->Visible = false;
  CarriedList->Clear();
  int32_t shown = 0;
  for (uint8_t row = 1; row <= kRows && LocalPlayer; ++row) {
    const uint8_t slot = LocalPlayer->PetSlotByOrder(row);
    if (!PartnerIn(slot)) continue;
    // Counting shown partners closes the gaps: with only orders 1 and 3 filled, panels 1 and 2 are
    // used. FIndex keeps the real slot.
    TGy_MiniPetInfo& panel = *CarriedPanels[size_t(++shown)];
    panel.FIndex = slot;
    panel.Visible = true;
    CarriedList->AddItemLine(" ", "", "");
  }
  InnList->Clear();
  shown = 0;
  for (uint8_t place = 1; place <= kRows; ++place) {
    const TInnPartner* entry = InnEntry(place);
    if (!entry || entry->NpcId == 0) continue;
    TGy_MiniPetInfo& panel = *InnPanels[size_t(++shown)];
    panel.FIndex = place;
    panel.Visible = true;
    // The line's text is blank because PaintTree draws the name; the line itself provides the
    // tick, and line i belongs to panel i + 1.
    InnList->AddItemLine(" ", "", "");
  }
}

uint8_t TGy_InnForm::InnPlaceOfLine(int32_t N) const {
  if (N < 1 || N > kRows || N > InnList->Count()) return 0;
  int32_t seen = 0;
  for (uint8_t place = 1; place <= kRows; ++place) {
    const TInnPartner* entry = InnEntry(place);
    if (entry && entry->NpcId != 0 && ++seen == N) return place;
  }
  return 0;
}

TFollowNpc* TGy_InnForm::CarriedPartner(int32_t Line, uint8_t& Slot) const {
  // Lines count from 0 and orders from 1. Slot is written even when null is returned. Empty orders
  // aren't skipped here, so lines and partners match only while the orders run without gaps.
  Slot = LocalPlayer ? LocalPlayer->PetSlotByOrder(uint8_t(Line + 1)) : 0;
  return PartnerIn(Slot);
}

// Checks again when an arrow is clicked, because a partner may have changed since its line was
// ticked. It has already shown the message when it returns true, so callers just stop.
bool TGy_InnForm::RefusedToStore(const TFollowNpc& Partner, uint8_t Slot, bool RidingTest,
                                 bool MercenaryTest) {
  if (RidingTest && Riding(Slot)) {
    Say("Can't store while riding", kRefusalMs);
    return true;
  }
  if (Partner.PartnerState != 1) {
    Say("Cant deposit NPC", kRefusalMs);
    return true;
  }
  if (MercenaryTest && Mercenary(Partner)) {
    Say("Can't store", kRefusalMs);
    return true;
  }
  // One bag item found in the checked positions is enough to refuse; the message names the first.
  if (const uint16_t bag = CarriedBagItem(Partner)) {
    Say("First remove" + (ItemTable ? ItemTable->GetName(bag) : std::string()), kBagItemMs);
    return true;
  }
  return false;
}

bool TGy_InnForm::CarriedListClicked(int32_t Line) {
  uint8_t slot = 0;
  const TFollowNpc* partner = CarriedPartner(Line, slot);
  // A line without a partner isn't refused here; the arrows stop on it later.
  if (!partner) return true;
  if (Riding(slot)) {
    Say("Can't store while riding", kRefusalMs);
    return false;
  }
  if (partner->PartnerState != 1) {
    Say("Cant deposit NPC", kRefusalMs);
    return false;
  }
  const TPlayerWorkState* work = LocalPlayerWorkState();
  // Slot 0 means nobody is crafting, so it is ruled out before the comparison.
  if (work && work->CraftPartnerSlot != 0 && work->CraftPartnerSlot == slot) {
    Say("Crafting, can't store!", kRefusalMs);
    return false;
  }
  if (Mercenary(*partner)) {
    Say("Can't store", kRefusalMs);
    return false;
  }
  if (const uint16_t bag = CarriedBagItem(*partner)) {
    Say("First remove" + (ItemTable ? ItemTable->GetName(bag) : std::string()), kBagItemMs);
    return false;
  }
  return true;
}

void TGy_InnForm::StoreClicked() {
  if (Busy() || !LocalPlayer) return;
  // Starts from empty lists, so ticks from an abandoned attempt can't slip into this request.
  InnRequest = {};
  // Keeps the inn's state from before the request.
  if (INNManage) INNManage->Snapshot = LocalPlayerPartners()->InnPartners;
  for (size_t line = 0; line < CarriedList->CheckMarks.size(); ++line) {
    if (!CarriedList->CheckMarks[line]) continue;
    uint8_t slot = 0;
    const TFollowNpc* partner = CarriedPartner(int32_t(line), slot);
    if (!partner) return;
    // One refused partner stops the whole request; the others aren't sent without it.
    if (RefusedToStore(*partner, slot, true, true)) return;
    Append(InnRequest.ListB, slot);
  }
  const int32_t stores = Length(InnRequest.ListB);
  // This arrow needs at least one carried tick. Inn ticks alone do nothing here, but together with
  // carried ones they make a swap.
  if (stores == 0) return;
  for (size_t line = 0; line < InnList->CheckMarks.size(); ++line) {
    if (!InnList->CheckMarks[line]) continue;
    const uint8_t place = InnPlaceOfLine(int32_t(line) + 1);
    if (place == 0) return;
    Append(InnRequest.ListA, place);
  }
  SendWhenRoom(Length(InnRequest.ListA), stores);
}

// The mirror of StoreClicked: inn ticks are required and carried ticks turn it into a swap.
void TGy_InnForm::TakeOutClicked() {
  if (Busy() || !LocalPlayer) return;
  InnRequest = {};
  if (INNManage) INNManage->Snapshot = LocalPlayerPartners()->InnPartners;
  const uint8_t ridden = LocalPlayer->RidePetSlot;
  if (LocalPlayer->RidingPet == 1 && ridden >= 1 && ridden <= 10 && PartnerIn(ridden)) {
    // ListOrder counts from 1 and lines from 0, so order 3 is looked up as tick 2. The mount is
    // tested before any list is filled, so the message comes even with no inn line ticked.
    const int32_t line = int32_t(PartnerIn(ridden)->ListOrder) - 1;
    if (line >= 0 && size_t(line) < CarriedList->CheckMarks.size() &&
        CarriedList->CheckMarks[size_t(line)]) {
      Say("Can't store while riding", kRefusalMs);
      return;
    }
  }
  for (size_t line = 0; line < InnList->CheckMarks.size(); ++line) {
    if (!InnList->CheckMarks[line]) continue;
    const uint8_t place = InnPlaceOfLine(int32_t(line) + 1);
    if (place == 0) return;
    Append(InnRequest.ListA, place);
  }
  const int32_t takes = Length(InnRequest.ListA);
  if (takes == 0) return;
  for (size_t line = 0; line < CarriedList->CheckMarks.size(); ++line) {
    if (!CarriedList->CheckMarks[line]) continue;
    uint8_t slot = 0;
    const TFollowNpc* partner = CarriedPartner(int32_t(line), slot);
    if (!partner) return;
    // Riding has been tested above, hence the first false; the mercenary test is left out as well.
    if (RefusedToStore(*partner, slot, false, false)) return;
    Append(InnRequest.ListB, slot);
  }
  SendWhenRoom(takes, Length(InnRequest.ListB));
}

// Room is 10 minus the lines on each side. The callers have made sure that takes and stores aren't
// both 0.
void TGy_InnForm::SendWhenRoom(int32_t takes, int32_t stores) {
  const int32_t innRoom = kRows - InnList->Count();
  const int32_t carriedRoom = kRows - CarriedList->Count();
  // Only stores (3), only take-outs (2), or a swap (4) whose balance fits.
  if (takes == 0) {
    if (innRoom < stores) return Say("Not enough space", kSpaceMs);
    return Send(3);
  }
  if (stores == 0) {
    if (carriedRoom < takes) return Say("Not enough space", kSpaceMs);
    return Send(2);
  }
  // In a swap only the surplus needs room. Storing 3 and taking 1 needs 2 free inn places, so it
  // is refused with 9 kept there. Equal counts pass even when both sides are full.
  if (takes < stores && innRoom < stores - takes) return Say("Not enough space", kSpaceMs);
  if (stores < takes && carriedRoom < takes - stores) return Say("Not enough space", kSpaceMs);
  Send(4);
}

void TGy_InnForm::PaintTree(TFq_HInputDevice& Device) {
  // The window and its controls are painted first, so the names drawn below lie on top of them.
  TFq_FixedForm::PaintTree(Device);
  if (!Visible || !LocalPlayer) return;
  const TPoint at = AbsolutePos();
  int32_t row = 0;
  // Cleared on each paint, so rows that have become empty lose their icon.
  for (int32_t i = 1; i <= kRows; ++i)
    CarriedIcons[size_t(i)]->Visible = InnIcons[size_t(i)]->Visible = false;
  for (uint8_t order = 1; order <= kRows; ++order) {
    const uint8_t slot = LocalPlayer->PetSlotByOrder(order);
    const TFollowNpc* partner = PartnerIn(slot);
    if (!partner) continue;
    // Rows are counted over occupied slots just as in RefreshLists, which keeps each name on the
    // panel of its partner.
    ++row;
    const TGy_MiniPetInfo& panel = *CarriedPanels[size_t(row)];
    Tju_Chinese::DrawText(at.X + panel.Left + 36, at.Y + panel.Top + 10, 0,
                          partner->PartnerState == 1 ? kDepositColour : kNoDepositColour, 0, 100, 0,
                          partner->Name);
    // The first match wins: a current pet that is also being ridden shows Btn_MainPet, and
    // attribute 65 matters only for partners that are neither.
    const char* status = slot == LocalPlayer->CurrentPetSlot ? "Btn_MainPet"
                         : slot == LocalPlayer->RidePetSlot  ? "Btn_AssignRide_1"
                         : partner->GetAttribute(65) != 0    ? "Btn_Await"
                                                             : "Icon_FNpcDead";
    ShowStatus(*CarriedIcons[size_t(row)], status);
  }
  row = 0;
  for (uint8_t place = 1; place <= kRows; ++place) {
    const TInnPartner* entry = InnEntry(place);
    if (!entry || entry->NpcId == 0) continue;
    ++row;
    // Takes the position from the panel, so moving a panel moves the name with it.
    const TGy_MiniPetInfo& panel = *InnPanels[size_t(row)];
    Tju_Chinese::DrawText(at.X + panel.Left + 36, at.Y + panel.Top + 10, 0, kInnColour, 0, 100, 0,
                          entry->Name);
    ShowStatus(*InnIcons[size_t(row)], entry->State != 0 ? "Btn_Await" : "Icon_FNpcDead");
  }
}

void RegisterWindowClasses_innForm(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TGy_InnForm",
                      registration::WindowClass<TGy_InnForm>("features/pets", {&InnWindow}));
}
