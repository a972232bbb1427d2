#pragma once
#include <string_view>

namespace net {
class Dispatcher;
}

// The looks of a player's current pet as the server reports them: an item
// on (23/69) or off (23/70), a costume item on (23/215) or off (23/216).
// Another player's current pet is the one in its pet slot 1; the local
// player's is its CurrentPetSlot. Only the item and its look item are
// known, so the other fields of a look slot become 0 and its picture stays;
// in battle the pet's fighter takes the change too.
void RegisterPetLookMessages(net::Dispatcher& handlers);

// The handlers, payload from the minor on. A player not on the map or a pet
// slot without a pet does nothing; an equipment slot above 6 or a costume
// slot above 12 raises ERangeError with what was changed before kept.
void RecvPetEquipOn(std::string_view payload);     // 23/69, other players
void RecvPetEquipOff(std::string_view payload);    // 23/70
void RecvPetCostumeOn(std::string_view payload);   // 23/215, other players
void RecvPetCostumeOff(std::string_view payload);  // 23/216
