#include "actors/map_npc_messages.h"

#include "actors/map_npc.h"
#include "actors/role_show.h"
#include "data/npc_table.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/arith_errors.h"
#include "platform/hook_calls.h"
#include "platform/random.h"

namespace {

constexpr size_t kNpcListRecord = 14;

// The first direction variant of the action the NPC's own body pictures
// hold: eight for the eight-way actions, else two.
bool HasActionPictures(const TMapNpc& npc, uint8_t action) {
  const int32_t variants = THuman::IsEightWayAction(action) ? 8 : 2;
  for (int32_t i = 0; i < variants && action + i <= 255; ++i)
    if (RoleFrames().FrameCount(npc.BodyPicture + 1000, uint8_t(action + i)) > 0) return true;
  return false;
}

}  // namespace

void RevMapNpcList(std::string_view payload) {
  net::Reader r(payload);
  const size_t records = payload.empty() ? 0 : (payload.size() - 1) / kNpcListRecord;
  for (size_t i = 0; i < records; ++i) {
    const uint16_t slot = r.u16();
    const uint8_t direction = r.u8();
    r.skip(1);
    const uint16_t x = r.u16();
    const uint16_t y = r.u16();
    const uint8_t mode = r.u8();
    const int32_t duration = r.i32();
    const uint8_t action = r.u8();
    if (slot > kMaxMapNpcs) throw ERangeError();
    TMapNpc* npc = MapNpcs[slot].get();
    if (!npc || npc->Id >= 65536) continue;
    if (NpcTable && NpcTable->IsKind6Or9To10(uint16_t(npc->Id))) {
      // NPCs of the kinds that only turn take the direction alone.
      npc->FrameSet = direction;
    } else if (npc->HoldMove && npc->HoldTalk) {
      npc->FrameSet = Random(2) == 0 ? 13 : 11;
    } else if (action != 0) {
      // The emote plays facing the display byte's direction; one outside
      // 0..7 keeps the NPC's own.
      if (direction <= 7) npc->FrameSet = direction;
      npc->PlayEmote(action, 255);
    }
    npc->MoveTo(x, y);
    if (mode == 1 || mode == 2) npc->ShowState = mode;
    if (duration != 0) npc->StartTimedState(uint32_t(duration));
  }
}

void RevMapNpcMessage(std::string_view payload) {
  net::Reader reader(payload);
  const uint8_t minor = reader.minor();
  const uint16_t slot = reader.u16();
  if (slot > kMaxMapNpcs) throw ERangeError();
  TMapNpc* npc = MapNpcs[slot].get();
  if (!npc) return;
  switch (minor) {
    case 2: {
      const uint16_t x = reader.u16();
      const uint16_t y = reader.u16();
      npc->WalkTo(x, y, reader.u8());
      break;
    }
    case 3:
      npc->StartTimedState(uint32_t(reader.u16()) * 1000);
      if (npc->Id == 38010) links::Call(MapNpcLinks().StartPointLight, 10016, npc->PosX, npc->PosY);
      break;
    case 5: {
      const uint16_t x = reader.u16();
      npc->MoveTo(x, reader.u16());
      break;
    }
    case 6:
      npc->ShowState = reader.u8();
      break;
    case 7:
      npc->ShowEmoticon(int32_t(reader.u8()) + 100);
      break;
    case 8: {
      // No override picture: the NPC's own body pictures decide.
      const uint8_t action = reader.u8();
      if (!HasActionPictures(*npc, action)) break;
      npc->PlayEmote(action, 255);
      links::Call(MapNpcLinks().ReleaseEventNpc, slot);
      break;
    }
    case 9: {
      // The action in the given direction: the NPC turns first, so the
      // action takes that direction (a direction outside 0..7 keeps its own).
      const uint8_t action = reader.u8();
      const int8_t direction = reader.i8();
      if (RoleFrames().FrameCount(npc->BodyPicture + 1000, action) > 0) {
        if (direction >= 0 && direction <= 7) npc->FrameSet = uint8_t(direction);
        npc->PlayEmote(action, 255);
        links::Call(MapNpcLinks().ReleaseEventNpc, slot);
      }
      break;
    }
    case 10:
      npc->StartTimedState(uint32_t(reader.u16()) * 1000);
      break;
    case 11:
      npc->StartTimedShow(uint32_t(reader.u16()) * 1000);
      break;
    default:
      break;
  }
}

void RegisterMapNpcMessages(net::Dispatcher& handlers) {
  handlers.on(22, {2, 3, 5, 6, 7, 8, 9, 10, 11}, RevMapNpcMessage, "actors");
  handlers.on(22, 4, RevMapNpcList, "actors");
}
