#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "actors/pattern.h"
#include "data/item_records.h"

class THuman;

// Players' names are kept to this many bytes.
constexpr int32_t kNameBytes = 17;
// At most n bytes of a text, never half a Big5 character.
std::string CutBig5Text(const std::string& text, int32_t n);

// Look-byte positions of a world-list entry.
enum : size_t {
  kLookBody = 0,
  kLookType = 1,  // the player's attribute 24
  kLookLevel = 2,
  kLookAdvanced = 3,  // 1 when the job is 7..10
  kLookJob = 4,
  kLookByte5 = 5,
  kLookArenaLow = 32,  // 32..33 the arena number
  kLookArenaRank = 34,
  kLookArenaGroup = 35,
  kLookFigure = 36,  // 36..38 the figure bytes; 38 the body figure
  kLookLast = 85,
  kLookBytes = 86,
};

// One player the server told the client about, in view or not.
struct TWorldPlayer {
  // Unshifted look digits and colours, and the look slots numbered.
  TWorldPlayer();

  uint32_t Id = 0;
  std::string Name;      // at most 17 bytes
  std::string Nickname;  // at most 14 bytes
  // Unsigned: house maps are numbered 63501 and up.
  uint16_t MapNumber = 0;
  int16_t HomeServer = 0;  // 1..99 on the interserver, 0 when not set
  // Bytes 41..84 of the look (the look digits) live in LookDigits.
  std::array<uint8_t, kLookBytes> Look{};
  TPattDigits LookDigits{};
  // Slots 1..6 worn equipment, 8..19 further parts (7 + part slot).
  std::array<TEquip, 20> Equip{};
  uint8_t Presence = 0;
  std::string Title;        // at most 14 bytes
  std::string SecondTitle;  // at most 14 bytes
  // The house's door plate, shown under its label on the town map.
  std::string DoorPlate;  // at most 14 bytes
  int32_t ValueA = 0;
  int32_t ValueB = 0;
  int32_t GuildNumber = 0;
  // Colour pattern numbers of the player's pet and of the companion it
  // shows or rides.
  int32_t PetColour = int32_t(kUnshiftedColours);
  int32_t CompanionColour = int32_t(kUnshiftedColours);
  // 1..9 the nine companion kinds' colour patterns; 10 the guild number the
  // guild messages give; 0 unused.
  std::array<int32_t, 11> CompanionColours{};
  // Attributes other players' 8/3 messages carry; level, job and attribute
  // 39 live in the look bytes.
  int32_t Hp = 0;
  uint16_t Sp = 0;
  uint16_t Attr29 = 0;
  uint16_t Attr33 = 0;
  uint16_t Attr48 = 0;
  uint16_t Attr49 = 0;
  int32_t Attr55 = 0;
  int32_t Attr207 = 0;
  int32_t Attr208 = 0;

  // One attribute by index: 25 HP (clamped to 0..65,535), 26 SP, 29, 33, 48,
  // 49 (16-bit), 31 job, 35 level, 39 (byte), 55, 207, 208 (32-bit); every
  // other index is ignored. A value that does not fit its field raises
  // net::RangeError and changes nothing.
  void SetAttribute(uint8_t index, int32_t value);
  int32_t GetAttribute(uint8_t index) const;

  uint16_t ArenaNumber() const {
    return uint16_t(Look[kLookArenaLow] | Look[kLookArenaLow + 1] << 8);
  }
};

inline constexpr int32_t kMaxWorldSlot = 1500;
// Slot 0 is the fixed entry made at start-up; 1..1500 are the list.
extern std::array<std::unique_ptr<TWorldPlayer>, kMaxWorldSlot + 1> WorldPlayers;

// The world player list: a cache of every other player the server named,
// filled and refreshed by the player messages, emptied on leaving.
class TWHumManage {
 public:
  TWHumManage();
  ~TWHumManage();
  TWHumManage(const TWHumManage&) = delete;
  TWHumManage& operator=(const TWHumManage&) = delete;

  // The slot holding the id, else the first empty one; 0 when all are taken.
  int32_t FindWorldSlot(uint32_t id) const;
  // The slot holding the id; 0 when none.
  int32_t WorldSlotById(uint32_t id) const;
  TWorldPlayer* WorldPlayerById(uint32_t id) const;
  std::string NameById(uint32_t id) const;
  // By name; on the interserver the name carries the "[tag]" of its home
  // server. 0 when none.
  int32_t WorldSlotByName(std::string_view name) const;
  TWorldPlayer* WorldPlayerByName(std::string_view name) const;

  // Majors 3 (another player's record) and 4, the id first. A record cut
  // short, a worn look item at a position above 6 or a further part above
  // slot 12 raises ERangeError; the entry keeps what was read.
  void AddWorldPlayer(std::string_view record);
  void RemoveWorldPlayer(uint32_t id);
  // Copies the entry into the actor of that player.
  void UpdateWorldPlayer(uint32_t id, THuman& actor);
  void SetWorldPlayerMap(uint32_t id, uint16_t map);
  void Clear();

  // Handlers; payloads from the minor on (position 1 the minor).
  void RevPresence(std::string_view payload);      // 5/8
  void RevEquipChange(std::string_view payload);   // 5/1 off, 5/2 on
  void RevPartChange(std::string_view payload);    // 5/29 off, 5/30 on
  void RevEquipLook(std::string_view payload);     // 5/32
  void RevArenaNumber(std::string_view payload);   // 37/1
  void RevArenaRank(std::string_view payload);     // 37/2
  void RevArenaGroup(std::string_view payload);    // 37/6
  void RevServerNumber(std::string_view payload);  // 103/2

  // The server's event notices (event_texts.cpp): fixed chat lines and timed
  // boxes, and the flags some codes switch.
  void RevFestivalEvent(std::string_view payload);        // 23/57
  void RevBouquetResult(std::string_view payload);        // 25/31
  void RevBouquet(std::string_view payload);              // 25/32
  void RevArenaEvent(std::string_view payload);           // 37/3
  void RevTeamRanking(std::string_view payload);          // 37/5
  void RevWinners(std::string_view payload);              // 61/10
  void RevPvpEvent(std::string_view payload);             // 69/1
  void RevPrizeList(std::string_view payload);            // 69/2
  void RevFourPlayerChallenge(std::string_view payload);  // 69/3
};

extern TWHumManage* WHumManage;

// Start-up and tear-down of WorldPlayers: the fixed entry 0 made, every
// entry freed.
void CreateWorldPlayers();
void FreeWorldPlayers();

// What a new actor takes from its world entry when it comes into view: the
// name, job, level-curve kind, figure bytes, title and home server.
void CopyWorldEntryToActor(const TWorldPlayer& entry, THuman& actor);

// Services of subsystems that have not landed; each answers neutrally when
// empty (noted beside it).
struct TWorldListLinks {
  std::function<bool()> OnInterserver;   // empty: false
  std::function<bool()> ServerInfoFlag;  // empty: false
  // The social window takes the presence when the id is a friend; false
  // when it is not.
  std::function<bool(uint32_t id, uint8_t presence)> SetFriendPresence;
  // The battle field's fighter of a player while the local player fights;
  // empty: none.
  std::function<THuman*(uint32_t id)> FighterById;

  // The event notices' services.
  // The chat log's AddMessage; empty: the line is lost.
  std::function<void(uint32_t sender, const std::string& text, uint8_t kind, uint8_t colour,
                     uint8_t flag)>
      AddMessage;
  // The mall's discount switches; empty: nothing.
  std::function<void(bool on)> SetTrainingDiscount;
  std::function<void(bool on)> SetBagDiscount;
  // Starts the scene's music again; empty: nothing.
  std::function<void()> PlaySceneMusic;
  // The event calendar's current event kind (empty: 0) and its blessing
  // scene (empty: nothing).
  std::function<uint8_t()> CalendarEventKind;
  std::function<void(uint32_t scene)> SetCalendarScene;
  // The vehicle kind the transport window keeps; empty: no window, so no
  // transport request goes out.
  std::function<uint8_t()> TransportVehicleKind;
};
TWorldListLinks& WorldListLinks();
