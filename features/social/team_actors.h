#pragma once
// The party model's way to its actors and texts, shared by its files.
#include <cstdint>
#include <string>

class TBasePlayer;
class THuman;
struct TTeamMember;

namespace net {
class Composer;
}

namespace team {

// The local player when the id is its own, else the other player in view
// with that id; nullptr for 0 and for a player not in view.
TBasePlayer* ActorOfId(uint32_t id);
// The actor of slot 0 (the local player) or 1..1500; nullptr otherwise.
TBasePlayer* ActorInSlot(int32_t slot);
// The actor slot to store in a member entry: 0 for the local player, else
// its slot (0 when not in view).
int32_t ActorSlotOf(uint32_t id);
// The actor of a member entry: the local player by its id, another player
// by the stored slot while that slot still holds the id, else by the id
// (a slot taken over by someone else never stands for the member).
TBasePlayer* MemberActor(const TTeamMember& member);
// The member entries in use, 0..3, whatever the count byte holds.
int32_t MemberCount(const TBasePlayer& actor);

// What the actor is busy gathering, as the team refusals say it: "Fishing
// now", "Collecting now" or "Mining now"; nullptr when nothing.
const char* GatherText(const THuman& actor);
bool InVehicle(const THuman& actor);

// A team text in the timed box for ms and as a system line of the chat log
// from sender.
void TeamText(const std::string& text, int32_t ms, uint32_t sender);
// At most n bytes, never half a Big5 character.
std::string Cut(const std::string& text, int32_t n);
// A player's name as the team texts show it: at most 17 bytes.
std::string ShortName(const std::string& name);
// The local player's in-team flag follows its role.
void SyncInTeam();

// The request bodies of major 13 (and the two activity requests the team
// sends).
void RegisterTeamRequests(net::Composer& builders);

}  // namespace team
