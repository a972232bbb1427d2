#pragma once
#include <cstdint>
#include <string_view>

class THuman;

namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class StartupRegistry;
class WindowRegistry;
}  // namespace registration

// The partner manager: turns the partner replies of majors 15 and 19 into
// the pet slots of the players, and keeps the local player's partner
// records (stats, looks). It holds no state of its own; the slots live on
// the players. Handlers take the payload from the minor on.
class TFNpcManage {
 public:
  // --- Replies of major 15 (partner_records.cpp, partner_replies.cpp) --------
  static void RevAddPartner(std::string_view payload);      // 15/1
  static void RevRemovePartner(std::string_view payload);   // 15/2
  static void RevFollowers(std::string_view payload);       // 15/4
  static void RevMount(std::string_view payload);           // 15/5
  static void RevDismount(std::string_view payload);        // 15/6
  static void RevPlayerPartners(std::string_view payload);  // 15/7
  static void RevInitFNpc(std::string_view payload);        // 15/8
  static void RevPartnerName(std::string_view payload);     // 15/9
  static void RevStorageNotice(std::string_view payload);   // 15/21
  static void RevEffectiveTime(std::string_view payload);   // 15/24
  static void RevWorldLook(std::string_view payload);       // 15/32
  static void RevWorldLook2(std::string_view payload);      // 15/33

  // --- Replies of major 19 (partner_lineup.cpp) -------------------------------
  static void RevSetFollower(std::string_view payload);        // 19/1
  static void RevCurrentPartner(std::string_view payload);     // 19/4
  static void RevDeadFlag(std::string_view payload);           // 19/6
  static void RevFollowerDismissed(std::string_view payload);  // 19/7
  static void RevLineupAdd(std::string_view payload);          // 19/8
  static void RevBattleLineup(std::string_view payload);       // 19/9
  static void RevLineupRemove(std::string_view payload);       // 19/10
  static void RevLineupFull(std::string_view payload);         // 19/11

  // --- The local player's partner records (partner_records.cpp) -------------
  // Slot 0..10 of the local player; ERangeError above 10, nothing without a
  // local player.
  // ATK, DEF, MATK, MDEF and SPD stored from their formulas, then maximum HP
  // and SP. A maximum SP above 65,535 is an ERangeError and is not stored;
  // what came before it stays.
  static void RecalcPartnerStats(uint8_t slot);
  // The kind from the NPC record; attributes 37, 38, 62 and 63 cleared.
  static void ResetPartnerSlot(uint8_t slot);
  // Level 1 with its EXP, the base stats and skills of the NPC record, no
  // equipment.
  static void SetPartnerBaseStats(uint8_t slot);
  // The three above, for a pet that joins the local player.
  static void PreparePartnerSlot(uint8_t slot);
  // The companion gear, costumes and special looks of the partner in slot
  // 1..10 that is NPC npcId; nothing when either is 0.
  static void ApplyPartnerLooks(uint8_t slot, uint32_t npcId);
  // The four look patterns of NPC lookNpcId's record into the figure's
  // colour digits (parts 1..4); nothing for 0 or an unknown NPC.
  static void ApplyLookNpc(THuman& figure, uint16_t lookNpcId);
  // The cage mark of the first local partner of that NPC id.
  static void SetPartnerFlag(uint32_t npcId);
  static void ClearPartnerFlag(uint32_t npcId);
};

// The singleton the loading routine makes.
extern TFNpcManage* FNpcManage;

// The partner rows of majors 15 and 19 and the inn reply 31/12: replies and
// requests.
// The local player's follower order, the list place of own pets 1..10 (0
// for an empty slot), goes to the server (15/20) through the inn window's
// request field, which is emptied again. Reply 31/12 (the inn's lists
// changed) runs it.
void SendPartnerStates();
void RegisterPartnerMessages(net::Dispatcher& handlers, net::Composer& builders);
// The manager's object row of the loading routine and its free row.
void RegisterStartup_partners(registration::StartupRegistry& tables,
                              registration::WindowRegistry& factories);
