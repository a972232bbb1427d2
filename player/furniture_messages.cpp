// The server's furniture messages about the local player and the players in
// view (baths, seats, the piano, gathering poses, the special floor's item)
// and the furniture requests.
#include <array>
#include <optional>
#include <string_view>

#include "actors/actor_context.h"
#include "actors/base_player.h"
#include "actors/players_array.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/arith_errors.h"
#include "platform/hook_calls.h"
#include "player/furniture_internal.h"
#include "player/furniture_use.h"
#include "player/layouts.h"
#include "player/player.h"

namespace {

using namespace furniture;

constexpr const char* kFurnitureOwner = "furniture use";
constexpr size_t kBathWithPartner = 11;  // body bytes after the minor
constexpr uint16_t kLastFurniture = 130;

// The special floors' item spots: floor kind 1 on map 10081, 2 on 10083.
struct TFloorSpot {
  int32_t X;
  int32_t Y;
};
constexpr std::array<std::array<TFloorSpot, 3>, 2> kFloorSpots{{
    {{{622, 575}, {702, 605}, {542, 615}}},
    {{{422, 595}, {502, 635}, {372, 635}}},
}};
constexpr std::array<uint16_t, 2> kFloorMaps{10081, 10083};

uint16_t PlacedItemOf(uint16_t number) {
  const std::optional<TFurnitureView> object = Placed(number);
  return object ? object->ItemId : 0;
}

// The house layout's item for a number, where the local player stands in
// the layout's first places.
uint16_t BathLayoutItem(const TPlayer& local, uint16_t number) {
  return local.HomeLayout ? local.HomeLayout->ItemOf(number) : uint16_t(0);
}

void BuildFollowIntoBath(uint8_t, uint32_t arg, net::BodyList& out) {
  net::Body body(23, 55);
  body.u32(LocalRecord().HouseOwnerId);
  out.add(body.u16(uint16_t(arg)));
}

void BuildUseFurniture(uint8_t, uint32_t, net::BodyList& out) {
  net::Body body(23, 72);
  out.add(body);
}

// A number above 130 names no furniture: nothing is sent.
void BuildMarkedBed(uint8_t, uint32_t, net::BodyList& out) {
  const TFurnitureLinks& h = FurnitureLinks();
  const uint16_t number = links::Ask(h.PendingFurniture, uint16_t(0));
  if (number > kLastFurniture) return;
  net::Body body(62, 66);
  body.u16(number);
  out.add(body.u8(links::Ask(h.OwnFurnitureState, uint8_t(0), number)));
}

// The local player follows its team leader into the bath.
bool FollowsLeader(const TPlayer& local, uint32_t id, uint32_t partner) {
  return local.TeamLeaderId != 0 && local.TeamLeaderId != partner && local.TeamLeaderId == id &&
         local.RidePetSlot == 0;
}

}  // namespace

void RecvFurnitureAction(std::string_view payload) {
  net::Reader r(payload);
  const uint32_t id = r.u32();
  const uint16_t number = r.u16();
  const uint8_t place = r.u8();
  const uint32_t partner = payload.size() == kBathWithPartner + 1 ? r.u32() : 0;
  TPlayer* local = LocalPlayer;
  if (!local) return;
  if (local->CharId == id) {
    const uint16_t item = place >= 2 ? PlacedItemOf(number) : BathLayoutItem(*local, number);
    EnterBath(*local, item, number, partner, place);
    return;
  }
  TPlayers* other = PlayerInSlot(PlayerSlotById(id));
  if (!other) return;
  EnterBath(*other, PlacedItemOf(number), number, partner, place);
  other->Bathing = 1;
  if (FollowsLeader(*local, id, partner)) Send(23, 55, number);
}

// The furniture and bath flags go before emote 12, which the local player
// would otherwise refuse while it still uses a piece.
void RecvFurnitureLeft(std::string_view payload) {
  net::Reader r(payload);
  TBasePlayer* actor = ActorById(r.u32());
  if (!actor) return;
  actor->FurnitureInUse = 0;
  actor->Bathing = 0;
  actor->BathFurniture = 0;
  if (IsLocal(*actor)) LocalPlayer->BathArea = 0;
  Emote(*actor, 12);
}

void RecvFurnitureUsed(std::string_view payload) {
  net::Reader r(payload);
  TBasePlayer* actor = ActorById(r.u32());
  const uint16_t number = r.u16();
  const uint8_t seat = r.remaining() > 0 ? r.u8() : uint8_t(0);
  if (!actor) return;
  if (PlacedItemOf(number) == kPianoFurniture) {
    UseFurniture(*actor, number, 1);
    actor->PianoPlaying = 1;
  } else {
    UseFurniture(*actor, number, seat);
  }
}

void RecvPlayingEnded(std::string_view payload) {
  net::Reader r(payload);
  TBasePlayer* actor = ActorById(r.u32());
  if (!actor) return;
  if (IsLocal(*actor))
    LocalPlayer->StopPianoPlaying();  // the piano window stops with it
  else
    actor->PianoPlaying = 0;
}

void RecvGatherPose(std::string_view payload) {
  net::Reader r(payload);
  if (TBasePlayer* actor = ActorById(r.u32())) {
    actor->Gathering = 1;
    Emote(*actor, 46);
  }
}

void RecvGatherEnded(std::string_view payload) {
  net::Reader r(payload);
  if (TBasePlayer* actor = ActorById(r.u32())) {
    actor->Gathering = 0;
    Emote(*actor, 8);
  }
}

void RecvFloorItem(std::string_view payload) {
  net::Reader r(payload);
  r.u8();  // sub-code 13
  const uint8_t floor = r.u8();
  const uint8_t spot = r.u8();
  r.u8();  // a byte the client does not read
  const uint16_t item = r.u16();
  const uint8_t shown = r.u8();
  if (!LocalPlayer || LocalPlayer->FloorKind != floor + 1) return;
  const TFurnitureLinks& h = FurnitureLinks();
  links::Call(h.SetSpecFloorShown, shown == 1);
  // The spot table has kinds 1..2 and spots 1..3; anything else lays nothing.
  if (shown == 0 || floor == 0 || spot == 0 || floor > kFloorSpots.size() || spot > 3) return;
  const TFloorSpot& p = kFloorSpots[floor - 1][spot - 1];
  links::Call(h.PlaceSpecFloorItem, item, p.X, p.Y, kFloorMaps[floor - 1]);
}

void RegisterFurnitureMessages(net::Dispatcher& handlers, net::Composer& builders) {
  handlers.on(23, 73, RecvFurnitureAction, kFurnitureOwner);
  handlers.on(23, 74, RecvFurnitureLeft, kFurnitureOwner);
  handlers.on(23, 75, RecvFurnitureUsed, kFurnitureOwner);
  handlers.on(23, 76, RecvPlayingEnded, kFurnitureOwner);
  handlers.on(23, 233, RecvGatherPose, kFurnitureOwner);
  handlers.on(23, 234, RecvGatherEnded, kFurnitureOwner);
  handlers.onSub(23, 160, 13, RecvFloorItem, kFurnitureOwner);
  builders.on(23, 55, BuildFollowIntoBath, kFurnitureOwner);
  builders.on(23, 72, BuildUseFurniture, kFurnitureOwner);
  builders.on(62, 66, BuildMarkedBed, kFurnitureOwner);
}
