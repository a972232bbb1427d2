// The route walk's replies and requests of major 88.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "actors/map_npc.h"
#include "actors/players_array.h"
#include "data/map_rules.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "player/route_walk.h"

namespace routewalk_messages {

constexpr uint8_t kMajor = 88;
constexpr const char* kOwner = "route walk";
// Value of TeamRole for a leader. RevAutoWalkMark passes a mark on to the team when its subject
// has this role.
constexpr uint8_t kTeamLeader = 1;

// A slot that yields no player is skipped, so team lists may name members who are not in the
// scene.
void MarkSlot(int32_t slot, uint8_t on) {
  if (TPlayers* other = PlayerInSlot(slot)) other->AutoWalkMark = on;
}

// Turns a TPlayer method into a plain payload handler at compile time. LocalPlayer is looked up at
// each message, so registration may run before a player exists; messages that come meanwhile are
// dropped.
template <void (TPlayer::*Handler)(std::string_view)>
void ToLocal(std::string_view payload) {
  if (LocalPlayer) (LocalPlayer->*Handler)(payload);
}

void BuildCodes(uint8_t minor, net::BodyList& out) {
  out.add(net::Body(kMajor, minor).take());
}

}  // namespace routewalk_messages

// GpsRouteCount drops to 0 first and rises only once a step is stored whole, so a list that breaks
// off keeps the steps before the break. If step 3 announces 11 points, the count stays 2.
void TPlayer::RevGpsRoute(std::string_view payload) {
  net::Reader r(payload);
  const uint16_t count = r.u16();
  GpsRouteCount = 0;
  // Caps the list at the array's last index: of 1200 announced steps the first 1000 are read and
  // the rest of the payload is left alone.
  const uint16_t kept = std::min(count, TPlayerRouteWalk::kMaxSteps);
  for (uint16_t s = 1; s <= kept; ++s) {
    r.need(3);
    // A fresh step for each round, so entries past PointCount are zero and not left over from an
    // earlier, longer route.
    TGpsStep step;
    step.StepId = r.u16();
    step.PointCount = r.u8();
    // A step of more points than a step holds ends the list there.
    if (step.PointCount > TGpsStep::kMaxPoints) return;
    // Six bytes a point (map, x, y) and three for the NPC index and the kind: a step of 2 points
    // needs 15.
    r.need(size_t(step.PointCount) * 6 + 3);
    for (uint16_t i = 1; i <= step.PointCount; ++i) {
      step.PointMap[i] = r.u16();
      step.PointX[i] = r.u16();
      step.PointY[i] = r.u16();
    }
    step.NpcIndex = r.u16();
    step.Kind = r.u8();
    GpsRoute[s] = step;
    GpsRouteCount = s;
  }
}

void TPlayer::RevGpsStep(std::string_view payload) {
  net::Reader r(payload);
  const uint16_t step = r.u16();
  const uint8_t start = r.u8();
  // On a city map or in a castle scene the message changes nothing: the earlier step and start
  // point stay as they were.
  if (IsCityMap(MapNo) || FindCastleScene(MapNo)) return;
  GpsStep = step;
  GpsStartPoint = start;
  StartGpsWalk();
}

void TPlayer::RevArrivalNpc(std::string_view payload) {
  net::Reader r(payload);
  ArrivalNpcEntry = r.u8();
}

// Unlike 88/14 this looks at no map and leaves GpsStartPoint as it stands.
void TPlayer::RevGpsResume(std::string_view payload) {
  net::Reader r(payload);
  GpsStep = r.u16();
  StartGpsWalk();
  // Set after the start, so StartGpsWalk itself still runs with the earlier value.
  NoNotify = 1;
}

void TPlayer::RevGpsNpc(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t index = r.u8();
  const int32_t count = links::Ask(RouteWalkLinks().SceneNpcCount, int32_t(kMaxMapNpcs));
  // The range tests come before the table lookup and keep the index inside MapNpcs. In a scene of
  // 7 NPCs, index 8 is ignored and GpsNpc keeps its value.
  if (index >= 1 && index <= count && index <= kMaxMapNpcs && MapNpcs[index]) GpsNpc = index;
}

void TPlayer::RevGpsTarget(std::string_view payload) {
  net::Reader r(payload);
  // Read into locals first: C++ does not fix the order in which call arguments are evaluated, so
  // reads inside the call could swap the fields.
  const uint16_t map = r.u16();
  const uint16_t x = r.u16();
  const uint16_t y = r.u16();
  SetGpsTarget(map, x, y);
}

// Marks the named player and, if that player leads a team, the members too. The local player and
// others take separate paths because the local player's mark and team list sit in LocalPlayer
// itself.
void TPlayer::RevAutoWalkMark(std::string_view payload, bool on) {
  net::Reader r(payload);
  const uint32_t id = r.u32();
  if (id == 0) return;
  const uint8_t mark = on ? 1 : 0;
  if (id == CharId) {
    AutoWalkMark = mark;
    if (TeamRole != routewalk_messages::kTeamLeader) return;
    // Entry 0 of TeamMembers is not used, so the last valid index is its size less one; TeamSize
    // is clipped to that.
    const int32_t members = std::min<int32_t>(TeamSize, int32_t(TeamMembers.size()) - 1);
    for (int32_t n = 1; n <= members; ++n)
      routewalk_messages::MarkSlot(TeamMembers[size_t(n)].TargetId, mark);
    return;
  }
  TPlayers* other = PlayerInSlot(PlayerSlotById(id));
  if (!other) return;
  other->AutoWalkMark = mark;
  if (other->TeamRole != routewalk_messages::kTeamLeader) return;
  // Another leader's list is walked to its end, without a member count; entries with CharId 0 are
  // empty.
  for (size_t n = 1; n < other->TeamMembers.size(); ++n) {
    const TTeamMember& member = other->TeamMembers[n];
    if (member.CharId == 0) continue;
    // The local player may be a member of that team, and is then marked directly instead of
    // through a player slot.
    if (member.CharId == CharId) {
      AutoWalkMark = mark;
    } else {
      routewalk_messages::MarkSlot(member.TargetId, mark);
    }
  }
}

void TPlayer::RevWorldPlayerMap(std::string_view payload) {
  net::Reader r(payload);
  const uint32_t id = r.u32();
  const uint16_t map = r.u16();
  links::Call(RouteWalkLinks().SetWorldPlayerMap, id, map);
}

void RegisterRouteWalkMessages(net::Dispatcher& handlers, net::Composer& builders) {
  handlers.on(routewalk_messages::kMajor, 13, routewalk_messages::ToLocal<&TPlayer::RevGpsRoute>,
              routewalk_messages::kOwner);
  handlers.on(routewalk_messages::kMajor, 14, routewalk_messages::ToLocal<&TPlayer::RevGpsStep>,
              routewalk_messages::kOwner);
  handlers.on(routewalk_messages::kMajor, 16, routewalk_messages::ToLocal<&TPlayer::RevArrivalNpc>,
              routewalk_messages::kOwner);
  handlers.on(routewalk_messages::kMajor, 17, routewalk_messages::ToLocal<&TPlayer::RevGpsResume>,
              routewalk_messages::kOwner);
  handlers.on(routewalk_messages::kMajor, 21, routewalk_messages::ToLocal<&TPlayer::RevGpsNpc>,
              routewalk_messages::kOwner);
  handlers.on(routewalk_messages::kMajor, 22, routewalk_messages::ToLocal<&TPlayer::RevGpsTarget>,
              routewalk_messages::kOwner);
  handlers.on(
      routewalk_messages::kMajor, {101, 102},
      [](std::string_view payload) {
        // One handler serves both minors. The first payload byte is the minor: 101 sets the mark,
        // 102 clears it.
        if (LocalPlayer) LocalPlayer->RevAutoWalkMark(payload, uint8_t(payload[0]) == 101);
      },
      routewalk_messages::kOwner);
  handlers.on(routewalk_messages::kMajor, 103,
              routewalk_messages::ToLocal<&TPlayer::RevWorldPlayerMap>, routewalk_messages::kOwner);

  // Going to a map point cancels the route walk first (its 88/102 goes out
  // ahead).
  builders.on(
      routewalk_messages::kMajor, 1,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (LocalPlayer) LocalPlayer->AbortGpsWalk();
        out.add(net::Body(routewalk_messages::kMajor, 1)
                    .u32(links::Ask(RouteWalkLinks().MapFrameValue, uint32_t(0)))
                    .take());
      },
      routewalk_messages::kOwner);
  builders.on(
      routewalk_messages::kMajor, 12,
      [](uint8_t, uint32_t, net::BodyList& out) {
        out.add(net::Body(routewalk_messages::kMajor, 12)
                    .u16(LocalPlayer ? LocalPlayer->LeaderItemId : 0)
                    .take());
      },
      routewalk_messages::kOwner);
  builders.on(
      routewalk_messages::kMajor, 13,
      [](uint8_t, uint32_t, net::BodyList& out) {
        // Without a local player the request still goes out, carrying 0, the same value as no
        // current step.
        out.add(net::Body(routewalk_messages::kMajor, 13)
                    .u16(LocalPlayer ? LocalPlayer->GpsStep : 0)
                    .take());
      },
      routewalk_messages::kOwner);
  builders.on(
      routewalk_messages::kMajor, {101, 102},
      [](uint8_t minor, uint32_t, net::BodyList& out) {
        routewalk_messages::BuildCodes(minor, out);
      },
      routewalk_messages::kOwner);
}
