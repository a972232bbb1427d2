/*
 * Turns an actor's identity code into the figure to show: a party member, a partner, the follower,
 * the viewer or an NPC from the table. ResolveMovieCast picks the case by code range and leaves
 * the lookup to small helpers that read LocalPlayer and fill the cast. Shuffled codes also share
 * the caller's TMovieCastDraw, so one draw has to be kept for all actors of a scene if no position
 * is to be used twice.
 */
#include "features/events/movie_cast.h"

#include <vector>

#include "actors/follow_npc.h"
#include "actors/players_array.h"
#include "data/npc_table.h"
#include "platform/random.h"
#include "player/player.h"

namespace {

// Party position 1..4: the leader (the viewer when not in a party), then the
// other members. 0 when the position is empty.
uint32_t PartyMember(int32_t position) {
  if (!LocalPlayer) return 0;
  const TPlayer& p = *LocalPlayer;
  // Outside a party only position 1 is filled, by the viewer.
  if (p.TeamSize == 0 || p.TeamLeaderId == 0) return position == 1 ? p.CharId : 0;
  if (position == 1) return p.TeamLeaderId;
  if (position < 2 || position > 4) return 0;
  // Position 2 reads entry 1, and position 4 entry 3; entry 0 is not used, as the leader comes
  // from TeamLeaderId.
  return p.TeamMembers[size_t(position - 1)].CharId;
}

// The player of a party position: the viewer, or one found on the map.
bool PartyPlayer(int32_t position, TMovieCast& cast) {
  const uint32_t id = PartyMember(position);
  if (id == 0) return false;
  cast.PlayerId = id;
  cast.Viewer = LocalPlayer && id == LocalPlayer->CharId;
  // The viewer needs no map slot; another player must be found in one, or the position fails
  // although PlayerId is already set.
  return cast.Viewer || PlayerInSlot(PlayerSlotById(id)) != nullptr;
}

bool Partner(uint8_t order, TMovieCast& cast) {
  if (!LocalPlayer) return false;
  // Slot 0 means no partner has this order, so Pets is not read for it.
  const uint8_t slot = LocalPlayer->PetSlotByOrder(order);
  const TFollowNpc* pet = slot != 0 ? LocalPlayer->Pets[slot].get() : nullptr;
  if (!pet || pet->CharId == 0) return false;
  cast.PetSlot = slot;
  cast.NpcNumber = pet->CharId;
  return true;
}

bool Follower(TMovieCast& cast) {
  const TFollowNpc* pet = LocalPlayer ? LocalPlayer->CurrentPet() : nullptr;
  if (!pet || pet->CharId == 0) return false;
  cast.NpcNumber = pet->CharId;
  cast.PetSlot = LocalPlayer->CurrentPetSlot;
  return true;
}

bool Viewer(TMovieCast& cast) {
  if (!LocalPlayer) return false;
  cast.PlayerId = LocalPlayer->CharId;
  cast.Viewer = true;
  return true;
}

}  // namespace

bool ResolveMovieCast(int32_t code, TMovieCastDraw& draw, TMovieCast& cast) {
  // Clears what an earlier call left. A failing call may still fill some fields, so only the
  // return value tells whether the cast is usable.
  cast = {};
  if (code >= 99901 && code <= 99904) {
    std::vector<int32_t> free;
    for (int32_t p = 1; p <= 4; ++p)
      if (!draw.Taken[size_t(p)]) free.push_back(p);
    // Every position taken: nothing is left to draw, and nothing waits.
    if (free.empty()) return false;
    // Chooses among the free positions only: with 2 taken, the list is 1, 3, 4 and index 1 gives
    // position 3.
    const int32_t position = free[size_t(Random(int32_t(free.size())))];
    // Taken before the player is looked up, so an empty position is used up too and a later actor
    // does not draw it again.
    draw.Taken[size_t(position)] = true;
    cast.IdleBits = uint8_t(Random(2) | Random(2) << 1);
    cast.Figure = MovieFigure::Character;
    if (!PartyPlayer(position, cast)) return false;
    if (!cast.Viewer) draw.OtherPlayerShown = true;
    return true;
  }
  if (code >= 99905 && code <= 99908) return Partner(uint8_t(code - 99904), cast);
  // Fixed positions neither read nor mark the draw: 99909 is position 1, even if a shuffled actor
  // already shows that player.
  if (code >= 99909 && code <= 99912) {
    cast.Figure = MovieFigure::Character;
    return PartyPlayer(code - 99908, cast);
  }
  if (code == 99913) return Follower(cast);
  if (code == 99918) {
    cast.Figure = MovieFigure::DisplayCopy;
    return Viewer(cast);
  }
  if (code >= 99919 && code <= 99922) {
    cast.Figure = MovieFigure::DisplayCopy;
    return Partner(uint8_t(code - 99918), cast);
  }
  if (code >= 99923 && code <= 99926) {
    cast.Figure = MovieFigure::DisplayCopy;
    return PartyPlayer(code - 99922, cast);
  }
  if (code == 99927) {
    cast.Figure = MovieFigure::DisplayCopy;
    return Follower(cast);
  }
  if (code == 99928) return Partner(10, cast);
  if (code == 99929) {
    cast.Figure = MovieFigure::DisplayCopy;
    return Partner(5, cast);
  }
  if (code == 99930) {
    cast.FollowerPicture = true;
    return Follower(cast);
  }
  if (code == 99931) {
    cast.Figure = MovieFigure::DisplayCopy;
    cast.CostumesEmptied = true;
    return Viewer(cast);
  }
  // The test for codes below 1 comes before the unsigned cast, which would turn -1 into
  // 4294967295. Index 0 means the table has no such NPC.
  if (code < 1 || !NpcTable || NpcTable->IndexOf(uint32_t(code)) == 0) return false;
  cast.NpcNumber = uint32_t(code);
  return true;
}
