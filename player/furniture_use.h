#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class TBasePlayer;
class TPlayer;
namespace net {
class Dispatcher;
class Composer;
}  // namespace net

// Furniture items with a behaviour of their own.
inline constexpr uint16_t kMusicFurniture = 39487;
inline constexpr uint16_t kPianoFurniture = 39110;
inline constexpr uint16_t kTrainingFurniture = 39105;
inline constexpr uint16_t kTrainingFurniture2 = 39100;
inline constexpr uint16_t kTeleportFurniture = 39477;
inline constexpr uint16_t kBedFurniture = 39509;
inline constexpr uint16_t kSideBath = 39025;

// What furniture use reaches of the house and the windows above the player.
// Every slot is empty until its owner fills it; its neutral answer is noted.
struct TFurnitureLinks {
  // State byte 50 of the local player's own furniture record of a number;
  // neutral: 0.
  std::function<uint8_t(uint16_t number)> OwnFurnitureState;
  // The furniture manager's pending furniture number (62/66 carries it);
  // neutral: nothing, 0.
  std::function<void(uint16_t number)> SetPendingFurniture;
  std::function<uint16_t()> PendingFurniture;
  // The teleport furniture window shows; `arrival` first sets its warning
  // flag (the player came onto the pad from elsewhere); neutral: nothing.
  std::function<void(bool arrival)> ShowTransmitForm;
  // The special house floor's item object: its shown flag, then its item,
  // map point and map; neutral: nothing.
  std::function<void(bool shown)> SetSpecFloorShown;
  std::function<void(uint16_t item, int32_t x, int32_t y, uint16_t map)> PlaceSpecFloorItem;
  // The view turns to a cut-scene that plays this plain name from "sty\";
  // neutral: nothing.
  std::function<void(const std::string& name)> PlayStoryMovie;
};
TFurnitureLinks& FurnitureLinks();

// The actor (the local player or a player in view) takes the pose of the
// placed furniture `number` on `seat` (1 or 2); true when a pose was taken.
// Number 0 only ends the use. Requests and refusal texts belong to the local
// player alone; another player only takes the pose.
bool UseFurniture(TBasePlayer& actor, uint16_t number, uint8_t seat);
// The local player stands up from the furniture it uses: request 23/72, the
// piano stops, the music furniture gives the scene its music back, and a bed
// whose own record is marked reports itself (62/66).
void LeaveFurniture(TPlayer& player);
// The actor gets into bath `number` (item `item`) at place `place`, with the
// partner id the server named (0 none).
void EnterBath(TBasePlayer& actor, uint16_t item, uint16_t number, uint32_t partner, uint8_t place);

// Replies, payload from the minor on. An id that is neither the local player
// nor a player in view does nothing.
void RecvFurnitureAction(std::string_view payload);  // 23/73: a bath
void RecvFurnitureLeft(std::string_view payload);    // 23/74
void RecvFurnitureUsed(std::string_view payload);    // 23/75
void RecvPlayingEnded(std::string_view payload);     // 23/76
void RecvGatherPose(std::string_view payload);       // 23/233
void RecvGatherEnded(std::string_view payload);      // 23/234
// 23/160 sub-code 13: the special house floor's item. A spot outside 1..3
// raises ERangeError after the shown flag is set.
void RecvFloorItem(std::string_view payload);

// The rows above and the requests 23/55 (follow into a bath), 23/72 (use
// furniture) and 62/66 (a marked bed). Getting off the ridden pet sends the
// partners' 15/12.
void RegisterFurnitureMessages(net::Dispatcher& handlers, net::Composer& builders);
