/*
 * Converts a partner's experience into share cards and asks the server to do it. Open checks the
 * pet and keeps its slot, then Paint runs Refresh, which reads the pet afresh, sets the slider's
 * range and brings slider and number field into step. The slider position is the count that
 * drawing, checking and sending work from. ConfirmClick repeats the checks because the pet and the
 * bag can change while the window is open. Send must store CardsSent before it calls the
 * connection, since the builders registered at the end read that field and PetSlot through the
 * global window pointers.
 */
#include "panels/exchange_exp_forms.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <string>

#include "actors/follow_npc.h"
#include "data/attribute_codes.h"
#include "data/calculator.h"
#include "data/item_table.h"
#include "data/npc_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "gui/widgets/scroll_bar.h"
#include "hud/main_status.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "panels/pet_figure.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "text/chinese.h"

TExchangeExpForm* ExchangeExpForm = nullptr;
TRedExchangeExpForm* RedExchangeExpForm = nullptr;

namespace {
namespace exchange_exp {

constexpr const char* kOwner = "EXP share cards";
constexpr int32_t kSayMs = 2'000;
constexpr int32_t kPets = 10;
constexpr uint8_t kMinLevel = 30;
constexpr uint8_t kRideByte = 89;
constexpr int64_t kMostShortCount = 65'535;
constexpr int32_t kStack = 50;

void Say(const char* text, int32_t ms = kSayMs) {
  ShowTimedMessage(text, ms);
}

// Without a Calculator this is 0, so a pet's whole EXP would then count as convertible.
int64_t Threshold() {
  return Calculator ? int64_t(Calculator->TotalExp(kMinLevel, 0)) : 0;
}

// The step through uint32_t keeps a value with its top bit set positive. The wider signed result
// lets callers subtract more than the pet has and clamp at 0 instead of wrapping.
int64_t ExpOf(const TFollowNpc& p) {
  return int64_t(uint32_t(p.GetAttribute(attr::kExp)));
}

// The editor's number, -1 when it holds none.
int64_t NumberOf(const TFq_Editor& e) {
  // The whole text must be a number: "12a" and an empty field both give -1. A leading minus does
  // parse, so callers treat any negative result as no number, not just -1.
  int64_t v = 0;
  const char* first = e.Text.data();
  const auto [end, ec] = std::from_chars(first, first + e.Text.size(), v);
  return ec == std::errc() && end == first + e.Text.size() ? v : -1;
}

}  // namespace exchange_exp
}  // namespace

TExchangeExpForm::TExchangeExpForm() : Figure(std::make_unique<TFollowNpc>(-2, -2)) {
  Figure->PattDigits.fill(4);
  ClassTag = "TExchangeExpForm";
  SetPicture("Form_ExchangeExp", (int32_t(ScreenWidth) - kWidth) / 2,
             (int32_t(ScreenHeight) - kHeight) / 2, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  auto* small = NewActionButton(this, "Btn_Close_S_1", 193, 23, 17, 17, [this] { CloseClick(); });
  CloseButton = NewActionButton(this, "Btn_Close_2", 112, 178, 67, 25, [this] { CloseClick(); });
  for (TFq_FixedButton* b : {small, CloseButton})
    b->CloseSound = true;
  OkButton = NewActionButton(this, "Btn_OK_2", 40, 178, 67, 25, [this] { ConfirmClick(); });
  CardSlider = new TFq_ScrollButton(this);
  CardSlider->SetPicture("rail_w4", 46, 148, 90, 4, true, 0, 0, 96, 4);
  CardSlider->SetVertical(false);
  CardSlider->SetThumbPicture("bar_w3", 0, 0, 8, 16);
  CardSlider->SetThumbMargins(10, 12);
  CardSlider->SetRange(20, 1);
  DecButton = NewActionButton(this, "btn_Dec_1", 31, 139, 13, 23, [this] { DecClick(); });
  AddButton = NewActionButton(this, "btn_Add_1", 138, 139, 13, 23, [this] { AddClick(); });
  CardEditor = NewTextField(this, 117, 111, 60, 20, 0xFFFFFF);
  CardEditor->SetAlignment(2);
  CardEditor->SetInputFilter(1);
  CardEditor->SetMaxLength(6);
  CardEditor->SetText("0");
  MaxButton = NewActionButton(this, "Max", 160, 141, 34, 19, [this] { MaxClick(); });
  Visible = false;
}

// The global is cleared only when it points to this instance, so destroying another one leaves the
// registered window reachable for the builders.
TExchangeExpForm::~TExchangeExpForm() {
  if (ExchangeExpForm == this) ExchangeExpForm = nullptr;
}

// The base constructor builds the whole window, and this one only changes the tag. That works
// because the base constructor never calls Red(), which would still give the base answer at that
// point.
TRedExchangeExpForm::TRedExchangeExpForm() {
  ClassTag = "TRedExchangeExpForm";
}

TRedExchangeExpForm::~TRedExchangeExpForm() {
  if (RedExchangeExpForm == this) RedExchangeExpForm = nullptr;
}

// Pet slots count from 1 and an entry with CharId 0 is empty. The lookup is repeated on each call,
// so a pet that leaves while the window is open gives null here instead of a stale pointer.
const TFollowNpc* TExchangeExpForm::Partner() const {
  if (!LocalPlayer || PetSlot < 1 || PetSlot > exchange_exp::kPets) return nullptr;
  const TFollowNpc* p = LocalPlayer->Pets[PetSlot].get();
  return p && p->CharId != 0 ? p : nullptr;
}

// Whole cards only: a pet 30,000 EXP above the threshold gives 30,000 / 12,000 = 2. Below the
// threshold the difference is held at 0, so the result is never negative.
int64_t TExchangeExpForm::MaxCards() const {
  const TFollowNpc* p = Partner();
  if (!p) return 0;
  return std::max<int64_t>(exchange_exp::ExpOf(*p) - exchange_exp::Threshold(), 0) /
         int64_t(kExpPerCard);
}

// ItemSlot is only checked for its range and not kept; HasCardItem later searches the whole bag.
// The pet is checked before PetSlot changes, so a refused call leaves the window's current pet
// alone.
void TExchangeExpForm::Open(uint8_t ItemSlot, uint8_t Slot) {
  using namespace exchange_exp;
  if (ItemSlot < 1 || ItemSlot > 50 || !LocalPlayer || Slot < 1 || Slot > kPets) return;
  const TFollowNpc* p = LocalPlayer->Pets[Slot].get();
  if (!p || p->CharId == 0) return;
  // Without an NpcTable the byte counts as 0, and the pet is refused like any other value except 1
  // and 8.
  const uint8_t ride = NpcTable ? NpcTable->RecordOf(p->CharId).U8(kRideByte) : 0;
  if (ride != 1 && ride != 8) return Say("Char unavailable", 1'200);
  if (p->GetAttribute(attr::kLoyalty) == 0) return Say("Partner life is less than 0!");
  if (p->GetAttribute(attr::kLevel) < kMinLevel) return Say("LV is not enough");
  if (ExpOf(*p) - Threshold() < int64_t(kExpPerCard)) return Say("Low EXP to convert");
  if (EquipForm) {
    // Docks to the left of the equipment window, or to its right when that window's own left edge
    // is off the screen.
    Left = EquipForm->Left >= 0 ? EquipForm->Left - Width : EquipForm->Left + EquipForm->Width;
    Top = EquipForm->Top;
  }
  // Must be set before the window shows, because Refresh closes it again when the slot holds no
  // pet.
  PetSlot = Slot;
  Show();
}

// Clearing Confirmed makes each new showing ask the player again before the first request.
void TExchangeExpForm::Show() {
  Reset();
  Confirmed = false;
  TFq_FixedForm::Show();
}

void TExchangeExpForm::Reset() {
  CardSlider->SetPosition(0);
  CardEditor->SetText("0");
}

void TExchangeExpForm::CloseClick() {
  Reset();
  Hide();
}

// Total is the highest count plus one, so with 7 possible cards it is 8 and the position stops at
// 7. The field is written at once because Refresh would otherwise move the slider back to the old
// text on the next frame.
void TExchangeExpForm::AddClick() {
  if (CardSlider->Position < CardSlider->Total - 1)
    CardSlider->SetPosition(CardSlider->Position + 1);
  CardEditor->SetText(std::to_string(CardSlider->Position));
}

void TExchangeExpForm::DecClick() {
  if (CardSlider->Position > 0) CardSlider->SetPosition(CardSlider->Position - 1);
  CardEditor->SetText(std::to_string(CardSlider->Position));
}

// Dragging must end here, or Refresh would overwrite the field from the slider. The cap of
// INT32_MAX - 1 leaves room for the + 1 that Refresh adds for the slider's total.
void TExchangeExpForm::MaxClick() {
  CardSlider->Dragging = false;
  const int64_t most = std::min<int64_t>(MaxCards(), INT32_MAX - 1);
  CardEditor->SetText(std::to_string(most));
  CardSlider->SetPosition(int32_t(most));
}

bool TExchangeExpForm::Refresh() {
  const TFollowNpc* p = Partner();
  if (!p || p->GetAttribute(attr::kLevel) < exchange_exp::kMinLevel) {
    Hide();
    return false;
  }
  const int64_t most = std::min<int64_t>(MaxCards(), INT32_MAX - 1);
  CardSlider->SetTotal(int32_t(most + 1));
  if (CardEditor->Text.empty()) CardEditor->SetText("0");
  // While dragged, the slider leads and the text follows; otherwise the text leads. If 500 is
  // typed and 120 is the most, the slider stops at 120 but the field keeps 500, which lets
  // ConfirmClick refuse the number instead of quietly sending 120.
  if (CardSlider->Dragging) {
    CardEditor->SetText(std::to_string(CardSlider->Position));
  } else {
    const int64_t typed = std::max<int64_t>(exchange_exp::NumberOf(*CardEditor), 0);
    CardSlider->SetPosition(int32_t(std::min(most, typed)));
  }
  return true;
}

void TExchangeExpForm::Paint() {
  // Refresh comes first: it sets the count drawn below, and its true result means Partner() is not
  // null, which the uses of p rely on.
  if (!Refresh()) return;
  TFq_FixedForm::Paint();
  const TFollowNpc* p = Partner();
  const TPoint at = AbsolutePos();
  const int64_t cards = CardSlider->Position;
  if (MainStatus && Calculator) {
    MainStatus->DrawLevel(uint8_t(p->GetAttribute(attr::kLevel)), {at.X + 38, at.Y + 87}, false);
    // Held at 0 because the cast to uint32_t below would turn a negative rest into a huge EXP and
    // a wrong level.
    const int64_t left = std::max<int64_t>(exchange_exp::ExpOf(*p) - cards * kExpPerCard, 0);
    MainStatus->DrawLevel(uint8_t(Calculator->LevelOfExp(uint32_t(left), 0, 1)),
                          {at.X + 140, at.Y + 87}, false);
  }
  Tju_Chinese::DrawText(at.X + 125, at.Y + 63, 0, 0xFFFFFF, 0, 100, 16,
                        std::to_string(cards * kExpPerCard));
  // A pet without a look of its own is drawn by its CharId.
  const uint32_t look = p->LookNpcId != 0 ? p->LookNpcId : p->CharId;
  DrawServicePetFigure(*Figure, look, *p, at.X + 54, at.Y + 51);
}

// Looks for the card item in bag slots 1 to 50 and passes over a slot whose icon is marked busy,
// so a card held by another window does not count.
bool TExchangeExpForm::HasCardItem() const {
  if (!EquipForm || !LocalPlayer) return false;
  for (int32_t s = 1; s <= 50; ++s)
    if (LocalPlayer->Inventory[size_t(s)].ItemId == CardItem() &&
        EquipForm->Icons[size_t(s)]->BusyKind == 0)
      return true;
  return false;
}

void TExchangeExpForm::ConfirmClick() {
  using namespace exchange_exp;
  const TFollowNpc* p = Partner();
  if (!LocalPlayer || !p) return;
  const uint8_t role = LocalPlayer->BattleRole;
  if (role != 0 && role != 4) return Say("Not available in battle");
  if (LocalPlayer->PetStallOpen != 0) return Say("Can't use when selling pet");
  if (p->Caged) return Say("Can't use, pet is in cage");
  if (p->GetAttribute(attr::kLoyalty) == 0) return Say("Partner life is less than 0!");
  // Compares the typed number, not the slider, since Refresh has already cut the slider to the
  // maximum. Text that is no number skips this check and leaves the slider at 0, which ends the
  // request just below.
  const int64_t typed = NumberOf(*CardEditor);
  if (typed >= 0 && MaxCards() < typed) return Say("Not enough EXP to convert to cards");
  const int64_t cards = CardSlider->Position;
  if (cards == 0) return;
  // Only wholly free slots count, at 50 cards each: 3 free slots give room for 150.
  const int64_t room = int64_t(LocalPlayer->FreeInventorySlots()) * kStack;
  const int64_t needed = Red() ? cards / kStack + (cards % kStack != 0 ? kStack : 0) : cards;
  if (room < needed) return Say("Not enough space");
  if (!HasCardItem()) return Say("No EXP item in inventory");
  if (Calculator && ItemTable) {
    const int32_t after = Calculator->LevelOfExp(
        uint32_t(std::max<int64_t>(ExpOf(*p) - cards * kExpPerCard, 0)), 0, 1);
    // Numbers 1 to 6 are the equipment places and 7 to 11 map to costume places 1 to 5. An item
    // that needs a higher level than the pet will have afterwards stops the conversion.
    for (int32_t s = 1; s <= 11; ++s) {
      const uint16_t item =
          s <= 6 ? p->EquipLooks[size_t(s)].ItemId : p->CostumeLooks[size_t(s - 6)].ItemId;
      if (item != 0 && ItemTable->GetRequiredLevel(item) > after) {
        ShowTimedMessage("First remove" + ItemTable->GetName(item), kSayMs);
        return;
      }
    }
  }
  // Once the player has agreed, further requests in the same showing go out without asking.
  if (Confirmed) {
    Send();
    return Reset();
  }
  if (MsgBox)
    MsgBox->ShowMessageBox(
        "Making EXP Share Card will reduce LV and EXP. Are you sure?", true,
        [this] { ConfirmSend(); }, [] {}, false);
}

// Runs from the message box, so the card item is looked for again: it may have left the bag while
// the question was open.
void TExchangeExpForm::ConfirmSend() {
  if (!HasCardItem()) return exchange_exp::Say("No EXP item in inventory");
  Confirmed = true;
  Send();
  Reset();
}

void TExchangeExpForm::Send() {
  // The first card's count travels in 16 bits: a larger one is refused,
  // never cut.
  const int64_t cards = CardSlider->Position;
  if (!Red() && cards > exchange_exp::kMostShortCount) return;
  CardsSent = uint32_t(cards);
  if (FConnect) FConnect->Send(100, Red() ? 3 : 2, 0);
}

// The kind is read at index 1, so a payload shorter than two bytes is ignored.
void TExchangeExpForm::RecvTradeRefusal(std::string_view Payload) {
  if (Payload.size() >= 2 && uint8_t(Payload[1]) == 1 && TimedMsgBox)
    TimedMsgBox->ShowMessage("Can't use during trade", 2'000, true, false);
}

void RegisterExchangeExpWindows(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TExchangeExpForm",
                      registration::WindowClass<TExchangeExpForm>("panels", {&ExchangeExpForm}));
  Factories.AddWindow("TRedExchangeExpForm", registration::WindowClass<TRedExchangeExpForm>(
                                                 "panels", {&RedExchangeExpForm}));
}

void RegisterExchangeExpMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  using namespace exchange_exp;
  // The count is cut to 16 bits here, where 65,536 would become 0; Send keeps such counts from
  // getting this far. The red request below carries 32 bits and needs no such limit.
  Builders.on(
      100, 2,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (!ExchangeExpForm) return;
        net::Body body(100, 2);
        out.add(body.u16(uint16_t(ExchangeExpForm->CardsSent)).u8(ExchangeExpForm->PetSlot));
      },
      kOwner);
  Builders.on(
      100, 3,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (!RedExchangeExpForm) return;
        net::Body body(100, 3);
        out.add(body.u32(RedExchangeExpForm->CardsSent).u8(RedExchangeExpForm->PetSlot));
      },
      kOwner);
  Handlers.on(88, 36, TExchangeExpForm::RecvTradeRefusal, kOwner);
}
