/*
 * Runs the globe window from the use of a map item to the teleport request. UseItem checks the
 * player and the slot, marks the slot busy and shows the window; a button's tag then goes to
 * ChooseDestination, which checks the player again and asks for confirmation, and Confirm sends
 * 23/89. The request's builder reads the choice and the item from the window itself, so they have
 * to stay set until Send has run. The slot's mark comes off when the window hides or when the
 * server refuses.
 */
#include "features/travel/magic_map.h"

#include <string>

#include "data/map_rules.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/widgets/fixed_button.h"
#include "items/equip_form.h"
#include "items/equip_messages.h"
#include "items/slot_state.h"
#include "items/thing_manage.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "platform/hook_calls.h"
#include "player/local_player.h"
#include "player/player.h"
#include "player/rule_checks.h"
#include "player/usability_checks.h"
#include "text/helpers.h"

TMagicMap* MagicMap = nullptr;

namespace magic_map_detail {

constexpr const char* kOwner = "features/travel magic map";
constexpr int32_t kRefusalMs = 2000;
constexpr int32_t kGlobeLeft = 30;
constexpr int32_t kGlobeTop = 30;
constexpr int32_t kGlobeSize = 526;
constexpr int32_t kCloseSize = 18;
constexpr int32_t kButtonWidth = 18;
constexpr int32_t kButtonHeight = 17;
constexpr int32_t kButtonInset = 5;

// Slot 0 fails the test, which lets ItemSlot use 0 for "no slot held".
bool InBag(int32_t slot) {
  return slot >= 1 && slot <= 50;
}

// The range test comes first, so the cast to one byte cannot turn a large number into another
// valid slot. Callers must expect nullptr.
TSlotState* IconOf(int32_t slot) {
  if (!InBag(slot) || !ThingManage || !ThingManage->IconState) return nullptr;
  return ThingManage->IconState(uint8_t(slot));
}

void Refuse(std::string_view text) {
  ShowTimedMessage(text, kRefusalMs);
}

// Only the value 1 counts as open; other values pass.
bool AnyStallFlag(const TPlayer& p) {
  return p.ItemStallOpen == 1 || p.PetStallOpen == 1 || p.SecondStallOpen == 1;
}

// The two crafting words: a job is under way while the first is set and
// the second still 0.
bool Crafting(const TPlayer& p) {
  return p.CraftJob != 0 && p.CraftRemaining == 0;
}

// The scene alone does not decide: a player on an ordinary map is still refused when MapOfKind
// gives a non-zero map for his HouseKind.
bool HouseOrHouseMode(const TPlayer& p) {
  return IsHouseMap(p.SceneNumber) || MapOfKind(p.HouseKind) != 0;
}

bool MiniGameRuns() {
  return links::Ask(RuleCheckLinks().MiniGameRunning, false);
}

}  // namespace magic_map_detail

const std::array<TMagicMapDestination, kMagicMapDestinations + 1>& MagicMapDestinations() {
  // The row number is also the button's tag, the value of Chosen and the byte sent to the server,
  // so moving a row changes which destination is requested. The blank row 0 keeps these numbers
  // equal without an offset. Built once, on the first call.
  static const std::array<TMagicMapDestination, kMagicMapDestinations + 1> table = {{
      {"", 0, 0, true, 0, 0},
      {"Fish Village", 6900, 3050, false, 12100, 1800},
      {"Jerkada", 4842, 4000, false, 12300, 2062},
      {"Australia", 6782, 8555, false, 60006, 5180},
      {"Mayan Jungle", 11722, 5955, false, 60005, 1002},
      {"USA", 4950, 6650, false, 60007, 1040},
      {"Easter", 10662, 9700, false, 60004, 5750},
      {"Hawaii", 9000, 4000, false, 60008, 1750},
      {"Antarct", 6460, 11195, false, 12355, 690},
      {"Korea", 6960, 2255, false, 60013, 3045},
      {"Iceberg", 11482, 10675, false, 12356, 1580},
      {"Kansai", 7692, 2235, false, 60011, 5145},
      {"Taiwan", 7200, 3600, false, 60012, 2845},
      {"South", 7500, 9700, false, 60002, 2862},
      {"North", 7450, 8460, false, 60000, 2900},
      {"Stuart isle", 7100, 10200, false, 60003, 2142},
      {"Egypt", 1300, 3135, false, 12500, 3122},
      {"Madagascar", 2002, 6765, false, 11127, 3040},
      {"Borneo", 6012, 5675, false, 10069, 1840},
      {"Dr. Isle", 6682, 6675, false, 10070, 3460},
      {"SnowIsle", 2202, 10975, false, 12367, 674},
      {"Inca", 11462, 7895, false, 60015, 4040},
      {"Ghost", 9162, 1335, false, 12286, 3180},
      {"Ezo", 8422, 1635, false, 12281, 340},
      {"Yazhou", 6350, 3900, false, 12105, 2000},
      {"Bangkok", 5882, 4435, false, 12601, 342},
      {"LionIsle", 4382, 4875, false, 11145, 3362},
      {"Orc Island", 3902, 6215, false, 11135, 1900},
      {"Sky Castle", 4402, 10275, false, 11152, 620},
      {"African Vill", 1422, 5415, false, 12700, 2500},
      {"Yamatai", 7750, 2570, false, 12850, 2240},
      {"Athens", 1000, 2235, false, 12800, 1182},
      {"\xae\x4c\xab\xc2\xa6\x69\xa4\x70\xae\x71", 8800, 3600, false, 60009, 1442},
  }};
  return table;
}

TMagicMap::TMagicMap() {
  using namespace magic_map_detail;
  ClassTag = "TMagicMap";
  SetPicture("GlobaMap", kGlobeLeft, kGlobeTop, kGlobeSize, kGlobeSize, false, 0, 0, 0, 0);
  CloseButton = NewPictureButton(this, "Btn_Close_s_3", Width - 20, 3, kCloseSize, kCloseSize);
  CloseButton->CloseSound = true;
  CloseButton->OnLeftUp = [this] { Hide(); };
  const auto& table = MagicMapDestinations();
  for (int32_t i = 1; i <= kMagicMapDestinations; ++i) {
    const TMagicMapDestination& d = table[size_t(i)];
    // World units become pixels by dividing by the scale, then the inset is added. For row 5, 4950
    // / 24 = 206.25 gives 206 + 5 = 211 across, and 6650 / 24 = 277.08 gives 277 + 5 = 282 down.
    TFq_FixedButton* b = NewPictureButton(
        this, "GlobaBtn", RoundHalfUp(d.GlobeX / ScaleX) + kButtonInset,
        RoundHalfUp(d.GlobeY / ScaleY) + kButtonInset, kButtonWidth, kButtonHeight);
    b->Tag = i;
    // Row 1 reads "Fish Village (12100,1800)".
    b->SetHint(std::string(d.Name) + " (" + std::to_string(d.Scene) + "," +
               std::to_string(d.HintX) + ")");
    b->Visible = !d.Hidden;
    b->OnLeftUpTag = [this](int32_t tag) { ChooseDestination(tag); };
    Buttons[size_t(i)] = b;
  }
  Visible = false;
}

// The first failed check ends the call, so the player sees at most one refusal. Neither the
// window's fields nor the slot's mark change until every check has passed.
void TMagicMap::UseItem(int32_t Slot, uint8_t Kind) {
  using namespace magic_map_detail;
  if (!LocalPlayer) return;
  const TPlayer& p = *LocalPlayer;
  if (p.TeamRole != 0) return Refuse("Can't do in team");
  // A slot outside the bag is reported busy without a word.
  if (!InBag(Slot)) return;
  if (ThingManage && ThingManage->SlotBusyState(Slot, true, 0) != 0) return;
  if (ThingManage && !ThingManage->CanUseSlot(Slot)) return Refuse("Locked, can't use item");
  if (AnyStallFlag(p)) return Refuse("Using stall now");
  if (p.EventBusy != 0) return Refuse("Cant do in event");
  if (Crafting(p)) return Refuse("Can't craft");
  if (p.BattleRole != 0) return Refuse("Can't use here");
  if (MiniGameRuns()) return Refuse("Unavailable now");
  if (HouseOrHouseMode(p)) return Refuse("Not available");
  if (IsTeleportBlockedMap(p.SceneNumber)) return Refuse("Not available");
  ItemSlot = uint8_t(Slot);
  ItemKind = Kind;
  // This value is what ReleaseSlot and RevMagicMapResult look for before they clear the mark;
  // another value here would leave the slot busy.
  if (TSlotState* s = IconOf(Slot)) s->BusyKind = kBusyKind;
  if (EquipForm) EquipForm->Hide();
  TFq_FixedForm::Show();
}

// The player's state is tested again because it can change while the globe is open, for example by
// joining a team after UseItem let him through.
void TMagicMap::ChooseDestination(int32_t Index) {
  using namespace magic_map_detail;
  // Only the buttons' own tags reach the table.
  if (Index < 0 || Index > kMagicMapDestinations) return;
  Chosen = Index;
  // Index 0 only clears the choice; there is no destination to ask about.
  if (Index == 0 || !LocalPlayer) return;
  const TPlayer& p = *LocalPlayer;
  const TMagicMapDestination& d = MagicMapDestinations()[size_t(Index)];
  if (p.TeamRole != 0) return Refuse("Can't do in team");
  if (AnyStallFlag(p)) return Refuse("Using stall now");
  if (p.EventBusy != 0) return Refuse("Cant do in event");
  if (Crafting(p)) return Refuse("Can't craft");
  if (p.BattleRole != 0) return Refuse("Can't use here");
  if (MiniGameRuns()) return Refuse("Unavailable now");
  if (HouseOrHouseMode(p)) return Refuse("Not available");
  // With row 1 chosen, a player already on scene 12100 is stopped here and no request is sent.
  if (d.Scene == p.SceneNumber) return Refuse("Same map");
  if (!MsgBox) return;
  // The request waits for Confirm; the other callback is empty, so it leaves the globe and Chosen
  // as they are.
  MsgBox->ShowMessageBox(
      "Move to #R#B" + std::string(d.Name) + "/#R/#B" + ", you sure?", false, [this] { Confirm(); },
      [] {}, false);
}

void TMagicMap::Confirm() {
  // Has to come before the clearing below: the builder takes Chosen and ItemSlot from this window,
  // and clearing them first would put zeros in the body.
  if (FConnect) FConnect->Send(23, 89, 0);
  Chosen = 0;
  ReleaseSlot();
  Hide();
}

void TMagicMap::ReleaseSlot() {
  // Only our own mark is taken off: the slot may have been given to another
  // window since.
  if (TSlotState* s = magic_map_detail::IconOf(ItemSlot); s && s->BusyKind == kBusyKind)
    s->BusyKind = 0;
  // Makes a second call harmless: Confirm releases the slot and then Hide does so again, but
  // IconOf(0) returns nullptr.
  ItemSlot = 0;
}

// Releasing here covers closing by the cross as well as after a confirmation, so an abandoned map
// does not keep its slot reserved.
void TMagicMap::Hide() {
  TFq_FixedForm::Hide();
  ReleaseSlot();
}

void RevMagicMapResult(std::string_view payload) {
  // The slot byte follows the minor; a shorter body changes nothing.
  if (payload.size() < 2) return;
  const uint8_t slot = uint8_t(payload[1]);
  // The slot comes from the server, not from ItemSlot, which is already 0 once Confirm has run. A
  // byte of 0 or above 50 finds no icon and is ignored.
  if (TSlotState* s = magic_map_detail::IconOf(slot); s && s->BusyKind == TMagicMap::kBusyKind)
    s->BusyKind = 0;
}

void RegisterMagicMapMessages(net::Dispatcher& handlers, net::Composer& builders) {
  using magic_map_detail::kOwner;
  builders.on(
      23, 89,
      [](uint8_t, uint32_t, net::BodyList& out) {
        // Without the window no body is added to the list.
        if (!MagicMap) return;
        net::Body body(23, 89);
        // One byte each, in this order: row, slot, kind. Row 5 with a kind 1 item in slot 7 gives
        // 5, 7, 1. Chosen is at most 32, so the cast loses nothing.
        out.add(body.u8(uint8_t(MagicMap->Chosen)).u8(MagicMap->ItemSlot).u8(MagicMap->ItemKind));
      },
      kOwner);
  // The item's new wear comes in the general wear reply's layout.
  handlers.on(23, 168, equip_replies::RecvItemWear, kOwner);
  handlers.on(23, 169, RevMagicMapResult, kOwner);
}
