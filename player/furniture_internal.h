#pragma once
// Helpers shared by the furniture, bath and furniture-message files.
#include <cstdint>
#include <optional>

#include "actors/figure_links.h"

class THuman;
class TBasePlayer;

namespace furniture {

// A request of the local player (nothing without a connection).
void Send(uint8_t major, uint8_t minor, uint32_t arg = 0);
bool IsLocal(const THuman& actor);
// The local player for its own id, else the player in view; nullptr none.
TBasePlayer* ActorById(uint32_t id);
// The placed furniture object of a number; none when it is not placed.
std::optional<TFurnitureView> Placed(uint16_t number);
// Furniture pictures are named by a number: an odd one faces the other way.
bool OddPicture(const TFurnitureView& object);
// At the object's map point plus (dx, dy).
void PlaceBy(THuman& actor, const TFurnitureView& object, int32_t dx, int32_t dy);
// An emote with the frame left to the animation.
void Emote(THuman& actor, uint8_t code);

}  // namespace furniture
