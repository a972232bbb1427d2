/*
 * Uses EXP cards on the partner shown by the character window, either one card or a whole stack.
 * Both windows take the same path: they find the partner, work out the gain, refuse it when the
 * level or limit rule is broken, then leave two bytes in UseText and call Send. The builders
 * registered at the end read UseText when they make the request body, so it has to be filled
 * before Send. The server's answer only leads to a timed message; no EXP is changed here.
 */
#include "features/mall/exp_card_form.h"

#include <algorithm>
#include <string>

#include "actors/follow_npc.h"
#include "data/calculator.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "items/slot_state.h"
#include "items/thing_manage.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/hook_calls.h"
#include "platform/registration.h"
#include "player/local_player.h"
#include "player/player.h"
#include "player/status_messages.h"
#include "text/helpers.h"

TNpcExpCardForm* NpcExpCardForm = nullptr;
TShareCard_BtnForm* ShareCardBtnForm = nullptr;

namespace exp_card {

namespace {

constexpr int32_t kLevelAttr = 35;
constexpr int32_t kExpAttr = 36;
constexpr int32_t kEffectiveLevelAttr = 40;

// The curve is indexed by a byte, so a level of 256 would wrap to 0.
uint64_t LevelExp(int32_t level) {
  return TCalculator().LevelExp(uint8_t(level), 0);
}

}  // namespace

// The window counts members by display order while Pets is indexed by slot, so the position goes
// through PetSlotByOrder. Every caller has to treat 0 as "no partner".
uint8_t ShownPartnerSlot() {
  if (!LocalPlayer || !ThingManage || !ThingManage->ShownMember) return 0;
  const uint8_t member = ThingManage->ShownMember();
  return member == 0 ? 0 : LocalPlayer->PetSlotByOrder(member);
}

THuman* Partner(uint8_t slot) {
  if (!LocalPlayer || slot == 0 || slot > kMaxPetSlot) return nullptr;
  return LocalPlayer->Pets[slot].get();
}

uint64_t TotalExp(uint8_t level) {
  uint64_t total = 0;
  // The counter is wider than the byte it is compared with: a byte counter could never get past a
  // level of 255 and the loop would not end.
  for (int32_t i = 1; i <= level; ++i)
    total += LevelExp(i);
  return total;
}

// Adds level after level until the sum exceeds the EXP, then steps back one. If the EXP equals the
// total of level 5 and level 6 costs more than nothing, the loop stops at 6 and returns 5. The
// result is at least 1, and the calculator's maximum level ends the loop for very large EXP.
int32_t LevelOfExp(uint64_t exp) {
  // From level 1, as the calculator counts, but the sums cannot wrap.
  int32_t level = 1;
  uint64_t total = TotalExp(1);
  for (;;) {
    ++level;
    total += LevelExp(level);
    if (total > exp || level > TCalculator::MaxLevelOf(0)) break;
  }
  return level - 1;
}

// A partner already above the player is refused whatever the gain, and one at the player's level
// is refused once the gain completes the next level. Otherwise the level is derived from the new
// EXP. Without a player the own level is 0, and since LevelOfExp gives at least 1 the answer is
// then true.
bool PassesPlayerLevel(const THuman& partner, uint64_t gain) {
  const int32_t own = LocalPlayer ? LocalPlayer->GetAttribute(kEffectiveLevelAttr) : 0;
  const int32_t level = partner.GetAttribute(kLevelAttr);
  const uint64_t after = uint64_t(partner.GetUnsignedAttribute(kExpAttr)) + gain;
  if (level > own) return true;
  // The next level's total, clamped to the byte the curve is indexed by.
  if (level == own && after >= TotalExp(uint8_t(std::min(level + 1, 255)))) return true;
  return LevelOfExp(after) > own;
}

// The comparison is strict, so a gain that lands exactly on the limit level's total is still
// accepted.
bool PassesLimit(const THuman& partner, uint64_t gain) {
  return TotalExp(kLimitLevel) < uint64_t(partner.GetUnsignedAttribute(kExpAttr)) + gain;
}

std::string ResultText(std::string_view partner, uint64_t exp, uint8_t levels) {
  // An empty name drops the subject: 500000 EXP with 2 levels reads "Obtain 500000 EXP, upgrades 2
  // LV".
  std::string text = partner.empty()
                         ? "Obtain " + std::to_string(exp) + " EXP"
                         : JoinWords({partner, "obtains", std::to_string(exp) + " EXP"});
  if (levels != 0) text += ", upgrades " + std::to_string(levels) + " LV";
  return text;
}

}  // namespace exp_card

namespace {

constexpr int32_t kSayMs = 2000;

// Built from a character list, so the text is two bytes long even when one of them is 0. Both
// requests put the bag slot first and the pet slot second.
std::string TwoBytes(uint8_t a, uint8_t b) {
  return std::string{char(a), char(b)};
}

// The bag icon's state; none outside 1..50 or without the status window.
TSlotState* Icon(uint8_t slot) {
  if (slot < 1 || slot > 50 || !ThingManage || !ThingManage->IconState) return nullptr;
  return ThingManage->IconState(slot);
}

}  // namespace

// --- The card ------------------------------------------------------------------------------

TNpcExpCardForm::TNpcExpCardForm() {
  ClassTag = "TNpcExpCardForm";
  Left = 550;
  Top = 70;
  Width = 240;
  Height = 292;
}

// Scans the whole bag instead of using CardSlot, because UseCard has already zeroed CardSlot when
// it hides after sending. Only marks of kind kCardBusy are lifted, so icons held for another
// reason stay held.
void TNpcExpCardForm::Hide() {
  TFq_FixedForm::Hide();
  for (int32_t slot = 1; slot <= 50; ++slot)
    if (TSlotState* s = Icon(uint8_t(slot)); s && s->BusyKind == exp_card::kCardBusy)
      s->BusyKind = 0;
}

// Reads CardPartnerSlot, which UseCard must set first. A missing partner gives false here and is
// refused later in UseCard.
bool TNpcExpCardForm::ExceedsPlayerLevel(uint64_t Gain) {
  const THuman* partner = exp_card::Partner(CardPartnerSlot);
  if (!partner || !exp_card::PassesPlayerLevel(*partner, Gain)) return false;
  ShowTimedMessage("Can't exceed your LV", kSayMs);
  return true;
}

void TNpcExpCardForm::UseCard(uint8_t Slot) {
  using namespace exp_card;
  // CardSlot still names a card when the previous use ended without a request, so that icon is
  // freed before another one is marked.
  if (TSlotState* s = Icon(CardSlot)) s->BusyKind = 0;
  const uint8_t partnerSlot = ShownPartnerSlot();
  if (partnerSlot == 0) {
    ShowTimedMessage("Can't use this pet", kSayMs);
    return;
  }
  // Only bag slots hold cards.
  if (Slot < 1 || Slot > 50 || !LocalPlayer) return;
  CardSlot = Slot;
  if (TSlotState* s = Icon(Slot)) s->BusyKind = kCardBusy;
  CardPartnerSlot = partnerSlot;
  const uint64_t gain =
      LocalPlayer->Inventory[CardSlot].ItemId == kSmallCard ? kSmallCardExp : kLargeCardExp;
  // The level rule is tested before the limit, so a gain that breaks both shows only the level
  // message.
  if (ExceedsPlayerLevel(gain)) {
    Hide();
    return;
  }
  THuman* partner = Partner(CardPartnerSlot);
  if (partner && PassesLimit(*partner, gain)) {
    ShowTimedMessage("Reached upper limit", kSayMs);
    Hide();
    return;
  }
  // A partner fighting in the player's battle takes no card; the mark stays
  // until the next card.
  if (partner && LocalPlayer->InBattle() &&
      links::Ask(StatusLinks().PetIndexByOwner, 0, *partner, LocalPlayer->Id) != 0)
    return;
  if (CardPartnerSlot == 0 || !partner) {
    ShowTimedMessage("Can't use this pet", kSayMs);
    Hide();
    return;
  }
  UseText = TwoBytes(CardSlot, CardPartnerSlot);
  if (FConnect) FConnect->Send(23, 162, 0);
  CardSlot = 0;
  CardPartnerSlot = 0;
  Hide();
}

// Kind 1 reports the small card's fixed EXP and kind 3 the large card's; kind 2 carries its own
// amount. That is why kind 2 needs 2 + 1 + 4 = 7 more bytes and the others only 3.
void TNpcExpCardForm::RevExpCardResult(std::string_view Payload) {
  net::Reader r(Payload);
  r.u8();  // the sub-code
  const uint8_t kind = r.u8();
  if (kind < 1 || kind > 3) return;
  // NPC id and levels, and the EXP of kind 2: a short body tells nothing.
  r.need(kind == 2 ? 7 : 3);
  const uint16_t npc = r.u16();
  const uint8_t levels = r.u8();
  uint32_t exp = kind == 1 ? uint32_t(exp_card::kSmallCardExp) : uint32_t(exp_card::kLargeCardExp);
  if (kind == 2) exp = r.u32();
  std::string name;
  // The reply names the partner by NPC id, not by slot. If no pet matches, the name stays empty
  // and the message is worded without one.
  if (LocalPlayer)
    for (int32_t slot = 1; slot <= kMaxPetSlot; ++slot)
      if (const TFollowNpc* pet = LocalPlayer->Pets[size_t(slot)].get();
          pet && pet->CharId == npc) {
        name = pet->Name;
        break;
      }
  ShowTimedMessage(exp_card::ResultText(name, exp, levels), kSayMs);
}

// --- The stack pop-up ----------------------------------------------------------------------

namespace {

void PlaceButton(TFq_FixedButton& b, const std::string& picture, int32_t x, int32_t y) {
  constexpr int32_t w = TShareCard_BtnForm::kButtonW, h = TShareCard_BtnForm::kButtonH;
  b.SetPicture(picture, x, y, w, h, true, 0, 0, w, h);
}

TFq_FixedButton* NewButton(TFq_GrBasic* parent, const std::string& picture) {
  auto* b = new TFq_FixedButton(parent);
  PlaceButton(*b, picture, 0, 0);
  b->Focusable = false;
  return b;
}

}  // namespace

TShareCard_BtnForm::TShareCard_BtnForm() {
  ClassTag = "TShareCard_BtnForm";
  UseAllButton = NewButton(this, "Btn_AllShareCard");
  CancelButton = NewButton(this, "Btn_Cancel_1");
  UseAllButton->OnLeftUp = [this] { UseAllClick(); };
  CancelButton->OnLeftUp = [this] { CancelClick(); };
}

// Mode is set before Show, which reads it. With the mouse at (300, 200) the use button goes to
// (310, 180) and the cancel button to (310, 205), directly below it as a button is 25 high.
void TShareCard_BtnForm::OpenAt(uint8_t Slot, int32_t X, int32_t Y) {
  StackSlot = Slot;
  PlaceButton(*UseAllButton, "Btn_AllShareCard", X + 10, Y - 20);
  PlaceButton(*CancelButton, "Btn_Cancel_1", X + 10, Y + 5);
  Mode = 1;
  Show();
}

void TShareCard_BtnForm::Show() {
  if (Mode == 1)
    PlaceButton(*UseAllButton, "Btn_AllShareCard", UseAllButton->Left, UseAllButton->Top);
  TFq_FixedForm::Show();
}

void TShareCard_BtnForm::UseAllClick() {
  using namespace exp_card;
  // Cleared first, so that after a refused click the builder finds an empty text and adds no body.
  UseText.clear();
  const uint8_t partnerSlot = ShownPartnerSlot();
  uint64_t gain = 0;
  if (LocalPlayer && StackSlot >= 1 && StackSlot <= 50) {
    const TThing& stack = LocalPlayer->Inventory[StackSlot];
    // Unlike UseCard, an item that is neither card counts as 0 EXP here.
    const uint64_t each = stack.ItemId == kSmallCard   ? kSmallCardExp
                          : stack.ItemId == kLargeCard ? kLargeCardExp
                                                       : 0;
    // Multiplied in 64 bits and checked as one gain: 50 large cards count as 25,000,000 EXP, so
    // the stack is refused whole, not used in part.
    gain = stack.Count * each;
  }
  const THuman* partner = Partner(partnerSlot);
  if (!partner) {
    ShowTimedMessage("Can't use this pet", kSayMs);
    return;
  }
  if (PassesPlayerLevel(*partner, gain)) {
    ShowTimedMessage("Can't exceed your LV", kSayMs);
    Hide();
    return;
  }
  if (PassesLimit(*partner, gain)) {
    ShowTimedMessage("Reached upper limit", kSayMs);
    Hide();
    return;
  }
  UseText = TwoBytes(StackSlot, partnerSlot);
  if (FConnect) FConnect->Send(23, 173, 0);
  StackSlot = 0;
  Hide();
}

void TShareCard_BtnForm::CancelClick() {
  Hide();
}

// The use button acts on release, so hiding at the press would close the pop-up before the click
// could count.
void TShareCard_BtnForm::HideOnPress(bool unlessPressed) {
  if (!Visible) return;
  if (unlessPressed && UseAllButton->Look == 2) return;
  Hide();
}

// --- Registration --------------------------------------------------------------------------

void RegisterWindowClasses_expCard(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TNpcExpCardForm", registration::WindowClass<TNpcExpCardForm>(
                                             "features/mall", {&NpcExpCardForm}));
  Factories.AddWindow("TShareCard_BtnForm", registration::WindowClass<TShareCard_BtnForm>(
                                                "features/mall", {&ShareCardBtnForm}));
}

void RegisterExpCardMessages(net::Dispatcher& handlers, net::Composer& builders) {
  constexpr const char* kExpCardOwner = "partner EXP cards";
  // Sub-code 11 of 88/30 is the group teleport's.
  handlers.onSub(
      88, 30, 12,
      [](std::string_view payload) {
        if (NpcExpCardForm) NpcExpCardForm->RevExpCardResult(payload);
      },
      kExpCardOwner);
  // Only requests here: the reply 23/173 is the magic bottle's.
  builders.on(
      23, 162,
      [](uint8_t, uint32_t, net::BodyList& out) {
        // An empty text adds nothing to the list, so no request goes out without a partner and
        // card slot.
        if (NpcExpCardForm && !NpcExpCardForm->UseText.empty())
          out.add(net::Body(23, 162).bytes(NpcExpCardForm->UseText).take());
      },
      kExpCardOwner);
  builders.on(
      23, 173,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (ShareCardBtnForm && !ShareCardBtnForm->UseText.empty())
          out.add(net::Body(23, 173).bytes(ShareCardBtnForm->UseText).take());
      },
      kExpCardOwner);
}
