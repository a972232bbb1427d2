// Rule checks of the local player that other parts ask before they act: the
// gate of the mining button, the first usable stack of an item and the full
// garage.
#include "player/rule_checks.h"

#include <string_view>

#include "gui/boxes/talk_msg_form.h"
#include "net/composer.h"
#include "net/connect.h"
#include "platform/hook_calls.h"
#include "player/inventory_links.h"
#include "player/player.h"

namespace {

constexpr int32_t kRefusalMs = 1'000;
constexpr uint8_t kTeamMember = 2;
constexpr uint8_t kInVehicle = 2;
// Wear from this value on makes a stack unusable: 249 passes, 250 does not.
constexpr uint8_t kWornOut = 250;
constexpr int32_t kGarageFull = 25;

}  // namespace

TRuleCheckLinks& RuleCheckLinks() {
  static TRuleCheckLinks links;
  return links;
}

// The whole table, link questions included, is evaluated before the loop looks at it. Row order
// therefore settles only which text shows: riding with a stall open gives "Currently riding".
bool TPlayer::CanUseFuncButton() const {
  const TRuleCheckLinks& h = RuleCheckLinks();
  struct TRule {
    bool Holds;
    std::string_view Text;  // empty: refused silently
  };
  // Each condition is cheap and changes nothing; the first that holds decides.
  const TRule rules[] = {
      {RidingPet != 0, "Currently riding"},
      {TeamRole == kTeamMember, "Cant use in team"},
      {BattleRole != 0, "Can't use here"},
      {ItemStallOpen != 0 || PetStallOpen != 0 || SecondStallOpen != 0, "Stall is open"},
      {links::Ask(h.SceneEventRunning, false) || links::Ask(h.CutScenePlaying, false) ||
           links::Ask(h.ViewModeActive, false) || EventBusy != 0,
       ""},
      {links::Ask(h.MiniGameRunning, false), "Unavailable now"},
      {Fishing != 0, "Can't use now"},
      {Gathering != 0, "Collecting, can't do"},
      {Bathing != 0 || BathFurniture != 0, "Can't do in bath"},
      {FurnitureInUse != 0 || PianoPlaying != 0, ""},
      {VehicleState == kInVehicle, "Not available in trasport"},
  };
  for (const TRule& rule : rules) {
    if (!rule.Holds) continue;
    if (!rule.Text.empty()) ShowTimedMessage(rule.Text, kRefusalMs);
    return false;
  }
  return true;
}

// Returns the lowest matching slot, 1 to 50, or 0 for none. Id 0 is turned away first, since it
// would match empty slots.
uint8_t TPlayer::FindUsableItemSlot(uint16_t id) const {
  if (id == 0) return 0;
  for (uint8_t s = 1; s <= 50; ++s) {
    const TThing& t = Inventory[s];
    // CanUseSlot is asked last, just for slots that already match; while that link is unset the
    // answer is false and no slot is found.
    if (t.ItemId == id && t.Wear < kWornOut &&
        links::Ask(PlayerInventoryLinks().CanUseSlot, false, s))
      return s;
  }
  return 0;
}

// Looks through all 50 places but calls the garage full from 25 held entries: 24 gives false, 25
// true.
bool TPlayer::IsGarageFull() const {
  int32_t held = 0;
  for (size_t i = 1; i <= 50; ++i)
    if (GarageItems[i].ItemId != 0) ++held;
  return held >= kGarageFull;
}

// The gate runs before the connection test, so a refusal text shows even without a connection.
void StartMining() {
  if (LocalPlayer && LocalPlayer->CanUseFuncButton() && FConnect) FConnect->Send(23, 122, 0);
}

void RegisterRuleCheckRequests(net::Composer& builders) {
  builders.on(
      23, 122, [](uint8_t, uint32_t, net::BodyList& out) { out.add(net::Body(23, 122).take()); },
      "rule checks");
}
