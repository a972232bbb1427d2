// The local player's table of relations with the nine companions, and the
// per-partner values kept on the partner objects themselves (fatigue, extra
// trainings, ability pills): the server's replies that fill and change them,
// the change notices, and the loyalty check before a partner fights.
#include "player/partner_table.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

#include "data/attribute_codes.h"
#include "data/companion_rules.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/arith_errors.h"
#include "platform/hook_calls.h"
#include "player/player.h"

namespace {

constexpr const char* kPartnerTableOwner = "partner table";
constexpr uint32_t kFatigueFromPartner = 12052;
constexpr int32_t kFatigueType = 5;
constexpr int32_t kHateType = 6;
constexpr int32_t kHateRefuses = 80;
constexpr uint8_t kValueCap = 100;
constexpr int32_t kChangeMs = 1500;
constexpr int32_t kRefusalMs = 2000;

constexpr const char* kTypeNames[] = {"Sympathy", "Trust",   "Intimacy", "Kindness",
                                      "Fatigue",  "Hate",    "Military", "Shoot",
                                      "Fight",    "Fencing", "Theo",     "Magic"};
// "increases" and "decreases" in Big5.
constexpr const char* kRaised = "\xBC\x57\xA5\x5B";
constexpr const char* kLowered = "\xB4\xEE\xA4\xD6";

// Replies of the table run in a guard: a short message or an index past its
// table ends the reply without a word, keeping what it wrote.
template <class F>
void Quietly(F&& reply) {
  try {
    reply();
  } catch (const std::out_of_range&) {
  }
}

// The partner object of pet slot 0..10 (ERangeError beyond); nullptr when
// the slot holds no object.
TFollowNpc* PartnerAt(const TPlayer& player, int64_t slot) {
  return player.Pets[CheckedIndex(slot, 0, kMaxPetSlot)].get();
}

// The first of pet slots 1..10 holding NPC npcId; nullptr when none does.
TFollowNpc* FirstPartnerOf(const TPlayer& player, uint32_t npcId) {
  for (int32_t slot = 1; slot <= kMaxPetSlot; ++slot) {
    TFollowNpc* pet = player.Pets[size_t(slot)].get();
    if (pet && pet->CharId == npcId) return pet;
  }
  return nullptr;
}

// "<name> <value> increases <n>" or "... decreases <n>"; nothing for 0.
// True when the value dropped.
bool ShowChange(const std::string& name, const char* typeName, int32_t delta) {
  if (delta == 0) return false;
  const bool dropped = delta < 0;
  ShowTimedMessage(name + " " + typeName + " " + (dropped ? kLowered : kRaised) + " " +
                       std::to_string(dropped ? -delta : delta),
                   kChangeMs);
  return dropped;
}

}  // namespace

int32_t TPlayer::PetTableValue(uint32_t npcId, int32_t type) const {
  const uint8_t entry = CompanionIndexOfId(npcId);
  if (entry == 0 || type < 1 || type > kPartnerValueTypes) return 0;
  if (type == kFatigueType && npcId == kFatigueFromPartner) {
    const TFollowNpc* pet = FirstPartnerOf(*this, npcId);
    return pet ? pet->Fatigue : 0;
  }
  return PartnerTable[entry][size_t(type - 1)];
}

bool TPlayer::CheckPetLoyalty(int32_t slot, bool show) const {
  if (slot < 0 || slot > kMaxPetSlot) return false;
  const TFollowNpc* pet = Pets[size_t(slot)].get();
  if (!pet) return false;
  if (pet->GetAttribute(attr::kLoyalty) == 0) {
    if (show) ShowTimedMessage("Cant fight with 0 lives!", kRefusalMs);
    return true;
  }
  const uint8_t entry = CompanionIndexOfId(pet->CharId);
  if (entry == 0 || PartnerTable[entry][kHateType - 1] < kHateRefuses) return false;
  if (show) ShowTimedMessage("Partner hate is over 80", kRefusalMs);
  return true;
}

void TPlayer::RevPartnerTable(std::string_view payload) {
  // Entries 1..9 in order, twelve bytes each; a short message fills what it
  // carries.
  const std::string_view bytes = payload.substr(std::min<size_t>(payload.size(), 1));
  const size_t n = std::min(bytes.size(), size_t(9 * kPartnerValueTypes));
  for (size_t k = 0; k < n; ++k)
    PartnerTable[1 + k / kPartnerValueTypes][k % kPartnerValueTypes] = uint8_t(bytes[k]);
}

void TPlayer::RevPartnerValue(std::string_view payload) {
  Quietly([&] {
    net::Reader r(payload);
    const uint8_t type = r.u8();
    const uint8_t value = r.u8();
    const uint8_t index = r.u8();
    const bool show = r.u8() == 1;
    // The table has no entry 0: an index outside 1..9 ends the reply as
    // one above 9 does.
    const size_t entry = CheckedIndex(index, 1, 9);
    if (type < 1 || type > kPartnerValueTypes) return;
    const uint16_t companion = CompanionIdOfIndex(int32_t(entry));
    const int32_t old = PetTableValue(companion, type);
    const uint8_t stored = std::min(value, kValueCap);
    PartnerTable[entry][size_t(type - 1)] = stored;
    if (!show) return;
    const TFollowNpc* pet = FirstPartnerOf(*this, companion);
    if (ShowChange(pet ? pet->Name : std::string(), kTypeNames[type - 1], stored - old))
      links::Call(PlayerPetLinks().ReshowPetTrainingMenu);
  });
}

void TPlayer::RevPartnerFatigue(std::string_view payload) {
  Quietly([&] {
    net::Reader r(payload);
    r.u8();
    const uint8_t value = r.u8();
    const uint8_t slot = r.u8();
    const bool show = r.u8() == 1;
    TFollowNpc* pet = PartnerAt(*this, slot);
    if (!pet) return;
    const int32_t old = pet->Fatigue;
    pet->Fatigue = std::min(value, kValueCap);
    if (!show) return;
    const TFollowNpc* named = FirstPartnerOf(*this, pet->CharId);
    ShowChange(named ? named->Name : std::string(), kTypeNames[kFatigueType - 1],
               pet->Fatigue - old);
  });
}

void TPlayer::RevPartnerTraining(std::string_view payload) {
  Quietly([&] {
    net::Reader r(payload);
    const uint8_t slot = r.u8();
    const uint8_t count = r.u8();
    if (TFollowNpc* pet = PartnerAt(*this, slot)) pet->ExtraTraining = count;
  });
}

void TPlayer::RevAbilityPill(std::string_view payload) {
  Quietly([&] {
    net::Reader r(payload);
    const uint8_t code = r.u8();
    const uint8_t slot = r.u8();
    const uint8_t pill = r.u8();
    const uint8_t value = r.u8();
    if (code != 1 || slot == 0) return;
    TFollowNpc* pet = PartnerAt(*this, slot);
    if (!pet) return;
    pet->AbilityPills[CheckedIndex(pill, 1, 5)] = value;
    ShowTimedMessage("Ability pill used", kChangeMs);
  });
}

void RegisterPartnerTableMessages(net::Dispatcher& handlers) {
  const auto to = [](void (TPlayer::*reply)(std::string_view)) {
    return [reply](std::string_view payload) {
      if (LocalPlayer) (LocalPlayer->*reply)(payload);
    };
  };
  handlers.on(100, 1, to(&TPlayer::RevPartnerTable), kPartnerTableOwner);
  handlers.on(100, 2, to(&TPlayer::RevPartnerValue), kPartnerTableOwner);
  handlers.on(100, 3, to(&TPlayer::RevPartnerFatigue), kPartnerTableOwner);
  handlers.on(100, 4, to(&TPlayer::RevPartnerTraining), kPartnerTableOwner);
  handlers.on(23, 181, to(&TPlayer::RevAbilityPill), kPartnerTableOwner);
}
