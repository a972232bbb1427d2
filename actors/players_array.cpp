/*
 * Holds the slot array of players, finds a slot by character id, and advances a player by one
 * step. A lookup goes through PlayerSlotLookup while that pointer is set and otherwise scans from
 * slot 1 up. A step either falls through to the base step or, when the destination lies a full
 * screen or more from the view centre, jumps there and brings a local team member along.
 */
#include "actors/players_array.h"

#include <cstdlib>

#include "actors/actor_context.h"
#include "actors/base_player.h"
#include "platform/hook_calls.h"
#include "platform/singletons.h"

std::array<std::unique_ptr<TPlayers>, kMaxPlayerSlot + 1> PlayersArray;
// The slots own their players, so forgetting them frees them.
[[maybe_unused]] const bool kTrackedPlayersArray =
    platform::TrackSingletonSlots("PlayersArray", PlayersArray, FreePlayersArray);

int32_t (*PlayerSlotLookup)(uint32_t charId) = nullptr;

int32_t PlayerSlotById(uint32_t charId) {
  if (PlayerSlotLookup) return PlayerSlotLookup(charId);
  for (int32_t slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    const TPlayers* player = PlayersArray[size_t(slot)].get();
    if (player && player->CharId == charId) return slot;
  }
  return 0;
}

void CreatePlayersArray() {
  if (!PlayersArray[0]) PlayersArray[0] = std::make_unique<TPlayers>(0);
}

void FreePlayersArray() {
  for (auto& slot : PlayersArray)
    slot.reset();
}

void TPlayers::Step() {
  if (PathIndex == PathCount && Idle != 0 && TeamRole == 0) FrameSet = WalkFacing;
  const TViewFrame view = CurrentViewFrame();
  if (!view.HasMap) return TBasePlayer::Step();

  const int64_t width = view.DisplayWidth;
  const int64_t height = view.DisplayHeight;
  // Worked out in 64 bits so the differences cannot overflow. In a view 800 wide, a dx of 799
  // still takes the base step and 800 jumps.
  const int64_t dx = int64_t(view.ViewX) + width / 2 - DestX;
  const int64_t dy = int64_t(view.ViewY) + height / 2 - DestY;
  if (std::llabs(dx) < width && std::llabs(dy) < height) return TBasePlayer::Step();

  // Sent more than a screen away: appear there at once.
  PlaceAt(DestX, DestY);
  ScatterPetsAt(DestX, DestY);
  StepX = 0;
  StepY = 0;

  TBasePlayer* self = LocalActor();
  if (!self || self->TeamRole != 2 || self->TeamLeaderId != CharId) return;
  // A member riding with this leader is carried along.
  self->PathCount = 2;
  // Index equal to count is the finished path that the first test of this method looks for.
  self->PathIndex = 2;
  self->PosX = self->DestX = PosX;
  self->PosY = self->DestY = PosY;
  // The view must be centred first: the screen position below comes from the frame read after it,
  // as the one fetched at the top is out of date by then.
  CenterSceneView(PosX, PosY);
  const TViewFrame centred = CurrentViewFrame();
  self->ScreenX = PosX - centred.ViewX;
  self->ScreenY = PosY - centred.ViewY;
}
