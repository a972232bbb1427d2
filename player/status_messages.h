#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class THuman;

namespace net {
class Dispatcher;
class Composer;
}  // namespace net

// Major 8: attribute values of the local player, its partners and other
// players, and the requests that assign stat points (8/1) or set attributes
// (8/2).
void RegisterStatusMessages(net::Dispatcher& handlers, net::Composer& builders);

// The bodies of 8/1 and 8/2 after the two codes, kept by the windows that
// prepare them: the equipment window's stat text and the debug menu's
// attribute text. The composer sends them unchanged.
struct TStatRequestTexts {
  std::string EquipStatText;
  std::string DebugAttributeText;
};
TStatRequestTexts& StatRequestTexts();

// A stat text: u8 target (0 the local player, 1..10 its partner in that
// slot), u8 count, then count x {u8 attribute code, u32 value}. More than
// 255 entries is a range error.
std::string MakeStatText(uint8_t target,
                         std::initializer_list<std::pair<uint8_t, uint32_t>> attributes);
std::string MakeStatText(uint8_t target,
                         const std::vector<std::pair<uint8_t, uint32_t>>& attributes);

// The one-point raise of a status window's "+" button: the stat text for the
// character at list position `position` (0 the player, 1..10 a partner,
// addressed by its pet slot), one attribute, amount 1. Empty when the
// position names no partner, so a raise never lands on someone else.
std::string MakeStatRaiseText(uint8_t position, uint8_t attributeCode);
// Sends that raise as 8/1 (through the equipment window's stat text, which
// the composer sends). False, and nothing sent, for an empty raise.
bool SendStatRaise(uint8_t position, uint8_t attributeCode);

// What major 8 reaches in the battle field and the windows; an unset slot
// does nothing and an unset query answers 0 / false / nullptr.
struct TStatusLinks {
  // The battle field: the fighter slot of the local player, of a partner
  // (by its owner) (neutral: 0), the fighter's actor (neutral: nullptr), and
  // the battle copies (neutral: nothing).
  std::function<int32_t(uint32_t id)> FighterIndexById;
  std::function<int32_t(const THuman& pet, uint32_t ownerId)> PetIndexByOwner;
  std::function<THuman*(int32_t fighter)> Fighter;
  std::function<void(int32_t fighter, int32_t hp)> SetBattleHp;
  std::function<void(int32_t fighter, uint16_t sp)> SetBattleSp;
  std::function<void(int32_t fighter, uint16_t power)> SetBattlePower;
  // The chat bar's fifth button; neutral: nothing.
  std::function<void(bool shown)> SetExtraButtonShown;
  // The equipment window holds points not yet sent on any of the five stats;
  // neutral: false.
  std::function<bool()> EquipPointsPending;
  // 8/3, the whole payload from the minor; neutral: nothing.
  std::function<void(std::string_view payload)> RevOtherAttribute;
};
TStatusLinks& StatusLinks();
