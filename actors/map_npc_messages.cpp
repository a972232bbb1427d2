#include "actors/map_npc_messages.h"

#include "actors/map_npc.h"
#include "actors/role_show.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/arith_errors.h"
#include "platform/hook_calls.h"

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
    case 9: {
      const uint8_t action = reader.u8();
      const uint8_t direction = reader.u8();
      if (RoleFrames().FrameCount(npc->BodyPicture + 1000, action) > 0) {
        npc->PlayEmote(action, direction);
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
  handlers.on(22, {2, 3, 5, 6, 9, 10, 11}, RevMapNpcMessage, "actors");
}
