#include "player/move_messages.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "actors/actor_context.h"
#include "actors/players_array.h"
#include "net/field_reader.h"
#include "platform/display.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "player/walk_requests.h"

namespace {

// Members follow their leader's trail locally: the server's moves for them
// are dropped while the local player leads.
bool LedMember(uint32_t id) {
  const TPlayer* self = LocalPlayer;
  if (!self || self->TeamRole != 1 || self->TeamSize == 0) return false;
  const int32_t members = std::min<int32_t>(self->TeamSize, int32_t(self->TeamMembers.size()) - 1);
  for (int32_t n = 1; n <= members; ++n)
    if (self->TeamMembers[size_t(n)].CharId == id) return true;
  return false;
}

// Steps 1 to 3 of both moves; false when the message is dropped.
bool AcceptMove(uint32_t id) {
  if (LedMember(id)) return false;
  if (LocalPlayer && LocalPlayer->EmotePlaying != 0 && LocalPlayer->TeamLeaderId == id)
    LocalPlayer->CancelEmote();
  return true;
}

void SetDest(THuman& actor, int32_t x, int32_t y) {
  actor.DestX = x;
  actor.DestY = y;
  actor.Idle = 0;
}

void WalkRemote(TPlayers& p) {
  p.BuildRemotePath();
  p.TurnToTarget();
}

}  // namespace

void RevPlayerWalks(std::string_view payload) {
  net::Reader in(payload);
  const uint32_t id = in.u32();
  if (!AcceptMove(id)) return;
  const uint8_t facing = in.u8();
  const int32_t x = in.u16(), y = in.u16();
  TPlayers* p = PlayerInSlot(PlayerSlotById(id));
  if (!p) return;
  SetDest(*p, x, y);
  // The standing frame set of a direction is the direction + 8; a byte that
  // leaves no room for that is no direction.
  if (facing > 255 - 8) return;
  p->WalkFacing = uint8_t(facing + 8);
  WalkRemote(*p);
}

void RevStopWalk(std::string_view payload) {
  net::Reader in(payload);
  const uint8_t code = in.u8();
  if (LocalPlayer) LocalPlayer->StopWalk(code);
}

void RevPlayerPlaced(std::string_view payload) {
  net::Reader in(payload);
  // A body too short for id, x and y would read as a placement at (0, 0).
  if (in.remaining() < 8) return;
  const uint32_t id = in.u32();
  if (!AcceptMove(id)) return;
  const int32_t x = in.u16(), y = in.u16();
  if (TPlayers* p = PlayerInSlot(PlayerSlotById(id))) {
    SetDest(*p, x, y);
    WalkRemote(*p);
    return;
  }
  // Any id that no player on the map holds is the local player's: the server
  // corrects the local walk this way, whatever id it names.
  TPlayer* self = LocalPlayer;
  if (!self) return;
  self->PathCount = 0;
  self->PathIndex = 0;
  self->PosX = self->DestX = x;
  self->PosY = self->DestY = y;
  // The server now knows this point as the end of the walk: a click on the
  // old end must be reported again.
  self->SentDestX = x;
  self->SentDestY = y;
}

void RevWeddingState(std::string_view payload) {
  net::Reader in(payload);
  const uint8_t value = in.u8();
  if (LocalPlayer) LocalPlayer->WeddingInProgress = value == 1 ? 1 : 0;
}
