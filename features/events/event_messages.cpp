#include "features/events/event_messages.h"

#include <string_view>

#include "features/events/event_manage.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"

namespace {

constexpr const char* kEventsOwner = "events";
constexpr uint8_t kMajor = 20;

void Instruction(std::string_view payload) {
  net::Reader in(payload);
  uint8_t body[15];
  for (uint8_t& b : body)
    b = in.u8();  // a short instruction raises: it never runs half-read
  if (EventManage) EventManage->RevInstruction(in.minor(), body);
}

}  // namespace

void RegisterEventMessages(net::Dispatcher& handlers, net::Composer& builders) {
  RegisterEventRequests(builders);
  builders.on(
      kMajor, 6,
      [](uint8_t, uint32_t, net::BodyList& out) {
        out.add(net::Body(kMajor, 6).take());
        if (EventManage) EventManage->Waiting = 1;
      },
      kEventsOwner);

  // The answer of a choice or a service window: one byte.
  builders.on(
      kMajor, 9,
      [](uint8_t, uint32_t answer, net::BodyList& out) {
        out.add(net::Body(kMajor, 9).u8(uint8_t(answer)).take());
      },
      kEventsOwner);

  handlers.on(kMajor, {1, 2, 3, 4, 5, 6}, Instruction, kEventsOwner);
  handlers.on(
      kMajor, 7,
      [](std::string_view) {
        if (!EventManage) return;
        EventManage->TriggerBlock = 1;
        EventManage->Waiting = 0;
        EventManage->Continue = 1;
      },
      kEventsOwner);
  handlers.on(
      kMajor, 8,
      [](std::string_view) {
        if (EventManage) EventManage->RevEventEnd();
      },
      kEventsOwner);
  handlers.on(
      kMajor, 9,
      [](std::string_view) {
        if (EventManage) EventManage->Waiting = 0;
      },
      kEventsOwner);
  handlers.on(
      kMajor, {10, 11, 13, 14, 15, 16, 17},
      [](std::string_view) {
        if (!EventManage) return;
        EventManage->Continue = 1;
        EventManage->Waiting = 0;
      },
      kEventsOwner);
  handlers.on(
      kMajor, 12,
      [](std::string_view) {
        if (!EventManage) return;
        EventManage->Running = 1;
        EventManage->Waiting = 1;
      },
      kEventsOwner);
}
