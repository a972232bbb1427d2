#pragma once
// The alliance part of the guild model: the own guild's alliance entry, the
// entries of the other guilds, the invitations both ways and the replies of
// major 43 with the alliance switch 39/28.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace net {
class Composer;
class Dispatcher;
}  // namespace net

// One guild's alliance entry.
struct TFq_OrgData {
  uint32_t AllianceId = 0;  // 0: in no alliance
  uint32_t GuildId = 0;
  uint32_t LeaderId = 0;
  std::string LeaderName;
  std::string GuildName;
  uint8_t MemberCount = 0;
  uint32_t Points = 0;
  uint8_t StrongholdState = 1;  // 1: none held
  uint16_t StrongholdId = 0;
};

class TWk_OrganAlliance {
 public:
  TFq_OrgData OwnAlliance;
  // The other guilds, kept in the order CompareAllies gives.
  std::vector<TFq_OrgData> AllyList;
  // The guild (or picked player) the alliance requests address.
  int32_t AskGuildId = 0;
  // From a received invitation, sent back with the answer.
  uint32_t InviterLeaderId = 0;
  uint32_t InviterGuildId = 0;
  uint8_t AnswerCode = 0;
  uint8_t AllianceOff = 0;

  bool InAlliance() const { return OwnAlliance.AllianceId != 0; }
  // The guild id of the Index-th (0-based) other guild of the own alliance,
  // as the 32-bit signed value the city registry keeps; 0 when there is no
  // such entry or the entry belongs to no alliance of ours.
  int32_t MemberGuildId(size_t Index) const;
  TFq_OrgData* FindAlly(uint32_t GuildId);
  bool IsAllyLeader(uint32_t PlayerId) const;
  // The entries kept of the own alliance; with the own alliance id 0 the
  // whole alliance is cleared.
  int32_t PruneAlliance();
  void ClearAlliance();
  void AddAllianceEntry(uint32_t AllianceId, uint32_t GuildId, uint32_t LeaderId,
                        std::string LeaderName, std::string GuildName, uint8_t MemberCount,
                        uint32_t Points, uint8_t StrongholdState, uint16_t StrongholdId);
  // Own-alliance entries first, then by member count, greater first.
  bool CompareAllies(const TFq_OrgData& A, const TFq_OrgData& B) const;
  void SortAllies();

  void RequestAllianceList();
  void ToggleAllianceFunction();
  void AskAlly(uint32_t GuildId);
  void AskLeaveAlliance();
  // The next click on a player in pick mode 21: invites the player's guild.
  void InviteTargetToAlliance(uint8_t ClickMode, uint32_t PlayerId, bool PlayerBusy,
                              uint16_t OwnMap);

  void RecvAllyInvite(std::string_view Payload);      // 43/1
  void RecvAllyJoin(std::string_view Payload);        // 43/2
  void RecvQuitAlliance(std::string_view Payload);    // 43/3
  void RecvAllianceList(std::string_view Payload);    // 43/4
  void RemoveAlly(std::string_view Payload);          // 43/5
  void RecvAllianceResult(std::string_view Payload);  // 43/7
  void RecvAllianceSwitch(std::string_view Payload);  // 39/28

  // Empties everything (start, leaving the guild, tests).
  void Reset() { *this = TWk_OrganAlliance(); }

 private:
  void AnswerInvite(uint8_t Answer);
};

TWk_OrganAlliance& OrganAlliance();

// The local player leads the guild (the member table's first slot).
bool AllianceOwnIsLeader();
// The world player list knows the id.
bool AllianceIsOnline(uint32_t PlayerId);

// The texts of 43/7 by code; empty for 0 and unknown codes.
std::string_view AllianceResultText(uint8_t Code);
// The texts of 43/6 by reason; empty for others.
std::string_view AllianceRefusalText(uint8_t Reason);

// Requests 43/1, 43/2, 43/4, 39/17; replies 43/1-43/7 and 39/28. (43/3 is
// composed by the module bar's owner, 43/10 read by the emblem page's.)
void RegisterAllianceMessages(net::Dispatcher& Handlers, net::Composer& Builders);
