#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "data/item_records.h"

namespace net {
class Dispatcher;
class Composer;
}  // namespace net

class THuman;

// The server's equipment replies: the worn and part lists of the local
// player, slots emptied, taken off into the bag or to the store and swapped
// (the equipment manager's side), and the put-on answers, wear, breakage,
// forge results and used-up items (the inventory manager's side), with the
// glow and potential of 23/235. None of them sends anything.
void RegisterEquipMessages(net::Dispatcher& handlers, net::Composer& builders);

// The handlers, payload from the minor on. A worn slot outside 0..6, a part
// slot outside 0..12, a partner outside 1..10, an inventory slot outside
// 0..50 or a body too short ends the handler with net::RangeError; what it
// changed before stays.
namespace equip_replies {
void RevWornList(std::string_view payload);            // 23/11
void RevRemoveWorn(std::string_view payload);          // 23/12
void RevTakeOff(std::string_view payload);             // 23/16
void RevClearWorn(std::string_view payload);           // 23/19
void RevPartnerRemoveWorn(std::string_view payload);   // 23/21
void RevPartnerTakeOff(std::string_view payload);      // 23/22
void RevPartList(std::string_view payload);            // 23/204
void RevTakeOffPart(std::string_view payload);         // 23/208
void RevPartnerTakeOffPart(std::string_view payload);  // 23/209
void RevRemovePart(std::string_view payload);          // 23/210
void RevPartnerRemovePart(std::string_view payload);   // 23/211
void RevClearPart(std::string_view payload);           // 23/213
void RevSwapPart(std::string_view payload);            // 23/218
void RevPartnerSwapPart(std::string_view payload);     // 23/220
void RevWornToStore(std::string_view payload);         // 94/2
void RevPartnerWornToStore(std::string_view payload);  // 94/3

void RevPutOn(std::string_view payload);                // 23/17
void RevPutOnCostume(std::string_view payload);         // 23/205
void RevPutOnKind17(std::string_view payload);          // 23/217
void RevPartnerPutOn(std::string_view payload);         // 23/23
void RevPartnerWornItem(std::string_view payload);      // 23/24
void RevPartnerPutOnCostume(std::string_view payload);  // 23/206
void RevPartnerCostumeItem(std::string_view payload);   // 23/207
void RevPartnerPutOnKind17(std::string_view payload);   // 23/219
void RevPartnerSlotCleared(std::string_view payload);   // 23/51
void RevPartnerPartCleared(std::string_view payload);   // 23/214
void RevWornWear(std::string_view payload);             // 23/27
void RevPartnerWornWear(std::string_view payload);      // 23/28
void RevPartWear(std::string_view payload);             // 23/221
void RevPartnerPartWear(std::string_view payload);      // 23/222
void RevUpgradeDamage(std::string_view payload);        // 23/250
void RevWornBroken(std::string_view payload);           // 23/35
void RevPartBroken(std::string_view payload);           // 23/212
void RevForgeResult(std::string_view payload);          // 23/242
void RevItemForgeResult(std::string_view payload);      // 23/253
void RecvItemWear(std::string_view payload);            // 23/140 sub-code 1
void RevItemUsedUp(std::string_view payload);           // 23/140 sub-code 2
void RevGlowAndPotential(std::string_view payload);     // 23/235
}  // namespace equip_replies

// The wear-warning numbers of 23/27 and 23/28: uses left for an item of
// `uses` uses, else the percent of durability left.
int32_t WearLeft(uint8_t wear, uint32_t uses);

// The local player's put-on operations the put-on answers call: take one
// piece from the inventory slot, return the piece worn before to the
// return slot (a partner's to the slot the new item came from) and dress
// the figure, its battle copy and the ride and training figures. They are
// the player's; until they are wired the answers change no slot.
struct TPutOnOperations {
  std::function<void(uint8_t slot, uint8_t returnSlot, bool quiet)> PutOnEquipment;
  std::function<void(uint8_t slot, uint8_t returnSlot, bool quiet)> PutOnCostume;
  std::function<void(uint8_t slot, uint8_t returnSlot, uint8_t partSlot, bool quiet)>
      PutOnCostume17;
  std::function<void(uint8_t partner, uint8_t slot, bool quiet)> PetPutOnEquipment;
  std::function<void(uint8_t partner, uint8_t slot, bool quiet)> PetPutOnCostume;
  std::function<void(uint8_t partner, uint8_t slot, uint8_t partSlot, bool quiet)>
      PetPutOnCostume17;
  // The two flags of an automatic replacement waiting for its answer are
  // cleared.
  std::function<void()> ClearPendingEquipFlags;
};
TPutOnOperations& PutOnOperations();

// The windows and managers above the items that the equipment replies
// reach; every call goes through links::Call or links::Ask.
struct TEquipMessageLinks {
  // The character status window shows member 0..10 again. neutral: nothing
  std::function<void(uint8_t Member)> ShowStatusPartner;
  // The emotion window learns that the worn items changed. neutral: nothing
  std::function<void()> NotifyEmotionChanged;
  // The scene's music starts anew (the robot look changed). neutral: nothing
  std::function<void()> PlaySceneMusic;
  // Entry 4 of the chat channel window turns on. neutral: nothing
  std::function<void()> EnableChannelEntry4;
  // The partner skill tree window refreshes while visible. neutral: nothing
  std::function<void()> RefreshPartnerSkillTree;
  // In battle the fighter standing for member 0..10 marks its worn or part
  // slot as changed and records the item. neutral: nothing
  std::function<void(uint8_t Member, uint8_t Slot, uint16_t ItemId)> MarkFighterSlot;
  // The repair and pliers windows start over. neutral: nothing
  std::function<void()> ResetRepairWindow;
  std::function<void()> ResetPliersWindow;
};
TEquipMessageLinks& EquipMessageLinks();
