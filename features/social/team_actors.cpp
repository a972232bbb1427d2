/*
 * Turns the ids and slots held by team code into actors, and puts team notices on screen and in
 * the chat log. The lookups handle the local player apart, by its id or as slot 0, and ask the
 * player slots for everyone else. They search anew on each call and can return null, so callers
 * must check the result.
 */
#include "features/social/team_actors.h"

#include <algorithm>

#include "actors/base_player.h"
#include "actors/players_array.h"
#include "gui/boxes/talk_msg_form.h"
#include "hud/chat_log.h"
#include "player/player.h"
#include "world/world_players.h"

namespace team {

namespace {
// Team lines of the chat log: a system line in the system colour, flagged as
// a team notice.
constexpr uint8_t kSystemKind = 0;
constexpr uint8_t kSystemColour = 255;
constexpr uint8_t kTeamFlag = 10;
constexpr int32_t kMaxMembers = 3;
}  // namespace

TBasePlayer* ActorOfId(uint32_t id) {
  if (id == 0) return nullptr;
  if (LocalPlayer && LocalPlayer->CharId == id) return LocalPlayer;
  return PlayerInSlot(PlayerSlotById(id));
}

TBasePlayer* ActorInSlot(int32_t slot) {
  if (slot == 0) return LocalPlayer;
  return PlayerInSlot(slot);
}

int32_t ActorSlotOf(uint32_t id) {
  // 0 stands for the local player and also for a player not in view, which is why MemberActor
  // compares ids and does not rely on the stored slot alone.
  if (LocalPlayer && LocalPlayer->CharId == id) return 0;
  return PlayerSlotById(id);
}

TBasePlayer* MemberActor(const TTeamMember& member) {
  if (member.CharId == 0) return nullptr;
  if (LocalPlayer && LocalPlayer->CharId == member.CharId) return LocalPlayer;
  TPlayers* stored = PlayerInSlot(member.TargetId);
  if (stored && stored->CharId == member.CharId) return stored;
  return PlayerInSlot(PlayerSlotById(member.CharId));
}

int32_t MemberCount(const TBasePlayer& actor) {
  // A count byte of 7 still gives 3, so loops over the member entries stay within kMaxMembers.
  return std::min<int32_t>(actor.TeamSize, kMaxMembers);
}

const char* GatherText(const THuman& actor) {
  // The order decides when several flags are set: fishing wins over collecting, and collecting
  // over mining.
  if (actor.Fishing != 0) return "Fishing now";
  if (actor.ToolAction != 0) return "Collecting now";
  if (actor.Gathering != 0) return "Mining now";
  return nullptr;
}

bool InVehicle(const THuman& actor) {
  return actor.VehicleState == 2;
}

void TeamText(const std::string& text, int32_t ms, uint32_t sender) {
  ShowTimedMessage(text, ms);
  if (TalkMsgForm) TalkMsgForm->AddMessage(sender, text, kSystemKind, kSystemColour, kTeamFlag);
}

std::string Cut(const std::string& text, int32_t n) {
  return CutBig5Text(text, n);
}

std::string ShortName(const std::string& name) {
  return CutBig5Text(name, kNameBytes);
}

void SyncInTeam() {
  // The flag is derived from TeamRole, so this has to run after the role changes.
  if (LocalPlayer) LocalPlayer->InTeam = LocalPlayer->TeamRole != 0 ? 1 : 0;
}

}  // namespace team
