/*
 * Ties major 20 to the event state: replies are decoded here and written as flags to EventManage
 * and LocalPlayer or passed on to their methods, and two requests are built. Waiting is the shared
 * state: building request 20/6 raises it, as does reply 20/12, while replies such as 20/7, 20/9
 * and 20/10 lower it. Continue is raised by the replies that let the event go on. Both globals can
 * be null, so they are tested before use and a reply without its target changes nothing there.
 */
#include "features/events/event_messages.h"

#include <string_view>

#include "features/events/avg_manage.h"
#include "features/events/event_links.h"
#include "features/events/event_manage.h"
#include "features/events/scene_change_messages.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/hook_calls.h"
#include "player/player.h"

namespace {

constexpr const char* kEventsOwner = "events";
constexpr uint8_t kMajor = 20;

// The cut-scene state in which the main window may hold a still frame.
constexpr uint8_t kCutScenePlaying = 2;
constexpr int32_t kNotOpenMs = 4000;

bool CutScenePlaying() {
  return links::Ask(EventLinks().MovieMode, uint8_t(0)) == kCutScenePlaying;
}

// Before any reply of the major: a held cut-scene picture is let go.
void ReleaseStillFrame(std::string_view) {
  const TEventLinks& slots = EventLinks();
  if (links::Ask(slots.StillFrame, false) && CutScenePlaying())
    links::Call(slots.SetStillFrame, false);
}

// ReleaseStillFrame runs before this handler, so a frame still held from an earlier step is let go
// first and the test below can hold a new one. The event flags change whether or not a cut-scene
// plays.
void StepHeld(std::string_view) {
  if (EventManage) {
    EventManage->TriggerBlock = 1;
    EventManage->Waiting = 0;
    EventManage->Continue = 1;
  }
  const TEventLinks& slots = EventLinks();
  if (CutScenePlaying() && !links::Ask(slots.StillFrame, false))
    links::Call(slots.SetStillFrame, true);
}

// Any value other than 1 is stored as 0, so a 2 switches off as well.
void EventSwitch(std::string_view payload) {
  net::Reader in(payload);
  const uint8_t value = in.u8();
  if (LocalPlayer) LocalPlayer->EventSwitch = value == 1 ? 1 : 0;
}

// Both values are read before the player test, so a short payload raises even when there is no
// player, and neither field is left half updated.
void EventValues(std::string_view payload) {
  net::Reader in(payload);
  const uint16_t first = in.u16();
  const uint16_t second = in.u16();
  if (!LocalPlayer) return;
  LocalPlayer->EventValueA = first;
  LocalPlayer->EventValueB = second;
}

void EventTimer(std::string_view payload) {
  net::Reader in(payload);
  const uint16_t npcIndex = in.u16();
  if (EventManage) EventManage->StartTreasureOpen(1, npcIndex);
}

// The first byte picks the case, and an unknown one is ignored. Case 2 undoes the busy mark of
// case 1 and also ends the event's wait. Case 6 passes on the whole payload, not the rest after
// the bytes read here.
void PointShopOffer(std::string_view payload) {
  net::Reader in(payload);
  const TEventLinks& slots = EventLinks();
  switch (in.u8()) {
    case 1:
      if (LocalPlayer) LocalPlayer->PointShopBusy = 1;
      break;
    case 2:
      if (LocalPlayer) LocalPlayer->PointShopBusy = 0;
      if (EventManage) EventManage->Waiting = 0;
      break;
    case 3:
      links::Call(slots.AskPlayerLevelUp);
      break;
    case 4:
      ShowTimedMessage("Currently not open", kNotOpenMs);
      break;
    case 5:
      links::Call(slots.AskPartnerLevelUp);
      break;
    case 6:
      // The window acts only on a done byte of 1; it is read here so a
      // missing one raises before anything is handed over.
      if (in.u8() == 1) links::Call(slots.RevLevelUpDone, payload);
      break;
    default:
      break;
  }
}

// A 1 only marks the player busy; any other value clears the mark and also lowers Waiting, so the
// event is no longer held.
void GuildEventBusy(std::string_view payload) {
  net::Reader in(payload);
  const bool busy = in.u8() == 1;
  if (LocalPlayer) LocalPlayer->GuildEventBusy = busy ? 1 : 0;
  if (!busy && EventManage) EventManage->Waiting = 0;
}

void Instruction(std::string_view payload) {
  net::Reader in(payload);
  uint8_t body[15];
  for (uint8_t& b : body)
    b = in.u8();  // a short instruction raises: it never runs half-read
  // The minor goes along because 20/1 to 20/6 share this handler and the 15 bytes alone do not
  // tell them apart.
  if (EventManage) EventManage->RevInstruction(in.minor(), body);
}

}  // namespace

void RegisterEventMessages(net::Dispatcher& handlers, net::Composer& builders) {
  RegisterEventRequests(builders);
  RegisterCgRequests(builders);
  builders.on(
      kMajor, 6,
      [](uint8_t, uint32_t, net::BodyList& out) {
        out.add(net::Body(kMajor, 6).take());
        // Raised as the request is built, so the event already waits when the reply comes in.
        if (EventManage) EventManage->Waiting = 1;
      },
      kEventsOwner);

  // The answer of a choice or a service window: one byte.
  builders.on(
      kMajor, 9,
      [](uint8_t, uint32_t answer, net::BodyList& out) {
        // The answer is cut to its low byte: the second choice, 30 + 2, goes out as 32, but 300
        // would go out as 44.
        out.add(net::Body(kMajor, 9).u8(uint8_t(answer)).take());
      },
      kEventsOwner);

  handlers.beforeMajor(kMajor, ReleaseStillFrame, kEventsOwner);
  handlers.on(kMajor, {1, 2, 3, 4, 5, 6}, Instruction, kEventsOwner);
  handlers.on(kMajor, 7, StepHeld, kEventsOwner);
  handlers.on(
      kMajor, 8,
      [](std::string_view) {
        // The reset comes first: a talk started before it would have its event state wiped.
        if (EventManage) EventManage->RevEventEnd();
        // The NPC a route walk named (88/21) is talked to now.
        if (LocalPlayer) LocalPlayer->TalkToGpsNpc();
      },
      kEventsOwner);
  handlers.on(
      kMajor, 9,
      [](std::string_view) {
        // Unlike 20/10 and its group below, this ends the wait without raising Continue.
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
        // The server can put the client into a running, waiting event by itself; no request from
        // here is needed.
        if (!EventManage) return;
        EventManage->Running = 1;
        EventManage->Waiting = 1;
      },
      kEventsOwner);
  handlers.on(kMajor, 33, EventSwitch, kEventsOwner);
  handlers.on(kMajor, 34, EventValues, kEventsOwner);
  handlers.on(
      kMajor, 42,
      [](std::string_view payload) {
        if (EventManage) EventManage->ShowOutcome(payload);
      },
      kEventsOwner);
  handlers.on(kMajor, 46, EventTimer, kEventsOwner);
  handlers.on(
      kMajor, 48, [](std::string_view) { FinishSceneChange(); }, kEventsOwner);
  handlers.on(kMajor, 58, PointShopOffer, kEventsOwner);
  // Both subs share one handler, which tells busy from free by the byte it reads.
  handlers.onSub(kMajor, 65, 1, GuildEventBusy, kEventsOwner);
  handlers.onSub(kMajor, 65, 2, GuildEventBusy, kEventsOwner);
  RegisterEventAnnouncements(handlers);
}
