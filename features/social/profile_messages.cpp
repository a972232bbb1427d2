/*
 * Keeps player names, nicknames and profile choices in step when the server reports a change under
 * major 10. A name reply carries a player id and a text, and the handlers bring the text to each
 * place that holds a copy: the world entry, the actor on the map, the friend list and, through a
 * link, the guild list. The world entry is written before the actor is refreshed from it. The
 * outgoing request 10/2 is built from the shared own profile.
 */
#include "features/social/profile_messages.h"

#include <cstdint>
#include <string>

#include "actors/base_player.h"
#include "actors/human.h"
#include "actors/players_array.h"
#include "features/social/friend_list.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "player/local_player.h"
#include "player/player.h"
#include "world/world_players.h"

namespace {

constexpr size_t kProfilePlayerName = 17;
// Friend and guild lists keep 14 bytes of a name where the player records keep 17, so one reply is
// cut twice to different lengths.
constexpr size_t kProfileListName = 14;
constexpr size_t kProfileNickname = 14;
constexpr const char* kProfileOwner = "name and profile";

TWorldPlayer* ProfileWorldEntry(uint32_t id) {
  return WHumManage ? WHumManage->WorldPlayerById(id) : nullptr;
}

// The actor of a player on the map takes its world entry again.
void RefreshProfileActor(uint32_t id) {
  TPlayers* actor = PlayerInSlot(PlayerSlotById(id));
  if (actor && WHumManage && WHumManage->WorldSlotById(id) != 0)
    WHumManage->UpdateWorldPlayer(id, *actor);
}

void RevNickname(std::string_view payload) {
  net::Reader r(payload);
  const uint32_t id = r.u32();
  const std::string nickname = r.pstr();
  if (TWorldPlayer* entry = ProfileWorldEntry(id))
    entry->Nickname = CutName(nickname, kProfileNickname);
  // Must follow the write to the world entry, because the actor takes its data from there; earlier
  // it would get the old nickname.
  RefreshProfileActor(id);
  SetFriendNickname(id, CutName(nickname, kProfileNickname));
  if (ProfileLinks().GuildMemberNickname)
    ProfileLinks().GuildMemberNickname(id, CutName(nickname, kProfileNickname));
}

void RevProfileChoice(std::string_view payload) {
  net::Reader r(payload);
  const uint32_t id = r.u32();
  const uint8_t value = r.u8();
  // NearestFateMatch compares this value with the player's own fate number. A player who has no
  // actor is skipped.
  if (TPlayers* actor = PlayerInSlot(PlayerSlotById(id))) actor->ProfileChoice = value;
}

void RevName(std::string_view payload) {
  net::Reader r(payload);
  const uint32_t id = r.u32();
  const std::string name = r.pstr();
  if (LocalPlayer && LocalPlayer->Id == id) LocalPlayer->Name = CutName(name, kProfilePlayerName);
  if (TWorldPlayer* entry = ProfileWorldEntry(id)) entry->Name = CutName(name, kProfilePlayerName);
  RefreshProfileActor(id);
  // The refresh copies the look, not the name.
  if (TPlayers* actor = PlayerInSlot(PlayerSlotById(id)))
    actor->Name = CutName(name, kProfilePlayerName);
  SetFriendName(id, CutName(name, kProfileListName));
  if (ProfileLinks().GuildMemberName)
    ProfileLinks().GuildMemberName(id, CutName(name, kProfileListName));
}

void RevRenameResult(std::string_view payload) {
  if (ProfileLinks().RenameResult) ProfileLinks().RenameResult(payload);
}

void BuildProfileRequest(uint8_t, uint32_t, net::BodyList& out) {
  // Reads the profile when the request is built, so the bytes must be filled in before 10/2 is
  // sent.
  const TOwnProfile& p = OwnProfile();
  out.add(net::Body(10, 2)
              .u8(p.ChoiceA)
              .u8(p.ChoiceB)
              .u8(p.YearSince1900)
              .u8(p.Number2)
              .u8(p.Number3)
              .take());
}

}  // namespace

TOwnProfile& OwnProfile() {
  static TOwnProfile profile;
  return profile;
}

TProfileLinks& ProfileLinks() {
  static TProfileLinks links;
  return links;
}

std::string CutName(std::string_view text, size_t Capacity) {
  return std::string(text.substr(0, Capacity));
}

void RegisterProfileMessages(net::Dispatcher& handlers, net::Composer& builders) {
  builders.on(10, 2, BuildProfileRequest, kProfileOwner);
  handlers.on(10, 1, RevNickname, kProfileOwner);
  // Replies 10/2 and 10/3 both carry an id and one byte, so one handler serves them. The request
  // 10/2 is registered apart, with the composer.
  handlers.on(10, {2, 3}, RevProfileChoice, kProfileOwner);
  handlers.on(10, 4, RevRenameResult, kProfileOwner);
  handlers.on(10, 5, RevName, kProfileOwner);
}
