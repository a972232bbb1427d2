/*
 * Connects several small message families to the windows and hooks that deal with them, and builds
 * their requests. Replies go either through the ServiceMessageLinks entries or straight to a timed
 * message, the server state table or the cafe number window. RegisterServiceMessages sets all of
 * this up under one owner name.
 */
#include "hud/service_messages.h"

#include <string>

#include "data/skill_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "hud/account/cafe_id_form.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "net/game_sockets.h"
#include "platform/hook_calls.h"

namespace {

constexpr const char* kServiceOwner = "service messages";
constexpr size_t kServerRecordSize = 3;

// A whole-payload hook as a handler.
net::Handler Forward(std::function<void(std::string_view)> TServiceMessageLinks::*slot) {
  // The member pointer is kept, not the function in it, so the entry is looked up at each message.
  // Entries set or replaced after registration take effect.
  return [slot](std::string_view payload) { links::Call(ServiceMessageLinks().*slot, payload); };
}

// 54 has no minor: three-byte records (u16 server tag, u8 state) to the end;
// tags above 9,999 are skipped and a one- or two-byte rest is dropped.
void RecvServerStates(std::string_view payload) {
  // The index grows by 3 only when at least 3 bytes are left, so the unsigned difference cannot
  // wrap. Seven bytes give records at 0 and 3 and leave the last byte unread.
  for (size_t at = 0; payload.size() - at >= kServerRecordSize; at += kServerRecordSize) {
    // Low byte first: 0x2C 0x01 is tag 300. The casts to uint8_t keep bytes from 0x80 up from
    // being extended as negative numbers.
    const uint16_t tag = uint16_t(uint8_t(payload[at]) | uint8_t(payload[at + 1]) << 8);
    if (tag < kServerTableSize) ServerStatusTable[tag] = uint8_t(payload[at + 2]);
  }
}

// Result 2 opens the number window again for another try; results other than 1 and 2 are ignored.
void RecvCafeAnswer(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t result = r.u8();
  if (result == 1) {
    ShowTimedMessage("Input ok", 2000);
  } else if (result == 2) {
    ShowTimedMessage("Wrong input", 2000);
    if (CafeIDForm) CafeIDForm->Show();
  }
}

void RecvSkillsForgotten(std::string_view payload) {
  net::Reader r(payload);
  const uint16_t n = r.u16();
  // The whole list is checked up front, so a count larger than the body fails before a name is
  // collected.
  r.need(size_t(n) * 2);
  std::string names;
  for (uint16_t i = 0; i < n; ++i) {
    const uint16_t id = r.u16();
    // The id has already been read, so skipping one the table does not know keeps the reader in
    // step with the list.
    if (!SkillTable || SkillTable->IndexOf(id) == 0) continue;
    if (!names.empty()) names += "\r";
    names += SkillTable->GetName(id);
  }
  // An empty list, or one with unknown ids alone, shows no message.
  if (!names.empty()) ShowTimedMessage("Skills were forgotten: " + names, 3000);
}

void AddByteRequest(net::Composer& builders, uint8_t major, uint8_t minor) {
  // The major is captured because the builder is handed the minor but not the major. The argument
  // is cut to its low byte: 0x1234 is sent as 0x34.
  builders.on(
      major, minor,
      [major](uint8_t m, uint32_t arg, net::BodyList& out) {
        out.add(net::Body(major, m).u8(uint8_t(arg)).take());
      },
      kServiceOwner);
}

}  // namespace

TServiceMessageLinks& ServiceMessageLinks() {
  static TServiceMessageLinks links;
  return links;
}

bool IsInterserverServer(uint16_t) {
  return false;
}

void RegisterServiceMessages(net::Dispatcher& handlers, net::Composer& builders) {
  handlers.on(41, 1, Forward(&TServiceMessageLinks::SerialOpen), kServiceOwner);
  handlers.on(41, 2, Forward(&TServiceMessageLinks::SerialCode), kServiceOwner);
  handlers.on(41, 3, Forward(&TServiceMessageLinks::SerialAlreadyReceived), kServiceOwner);
  handlers.on(46, 1, Forward(&TServiceMessageLinks::InterserverReply), kServiceOwner);
  // Registered for the whole major, since the first payload byte already belongs to a record.
  handlers.onMajor(54, RecvServerStates, kServiceOwner);
  handlers.on(
      55, 1,
      [](std::string_view) {
        if (CafeIDForm) CafeIDForm->Show();
      },
      kServiceOwner);
  handlers.on(55, 2, RecvCafeAnswer, kServiceOwner);
  handlers.readMinorOnly(56, kServiceOwner);
  // Minors 2 and 3 share one notice, and their payload is not read.
  handlers.on(
      67, {2, 3}, [](std::string_view) { ShowTimedMessage("Can't claim or been claimed", 2000); },
      kServiceOwner);
  handlers.on(
      67, 4, [](std::string_view) { ShowTimedMessage("Failed. Same partner in team", 2000); },
      kServiceOwner);
  handlers.on(67, 5, RecvSkillsForgotten, kServiceOwner);

  // 41/1 carries the low byte of the selected target's index, 67/1 the
  // developer value; both come as the argument.
  AddByteRequest(builders, 41, 1);
  AddByteRequest(builders, 67, 1);
  // The server state request is the major byte alone.
  builders.onMajor(
      54, [](uint8_t, uint32_t, net::BodyList& out) { out.add(std::string(1, char(54))); },
      kServiceOwner);
  // 41/2 has no fields.
  builders.on(
      41, 2, [](uint8_t, uint32_t, net::BodyList& out) { out.add(net::Body(41, 2).take()); },
      kServiceOwner);
  // The cafe number goes with whatever minor the caller gives.
  builders.onMajor(
      55,
      [](uint8_t minor, uint32_t, net::BodyList& out) {
        net::Body body(55, minor);
        // Without the cafe window the body ends after the minor.
        if (CafeIDForm) body.rest(CafeIDForm->Number());
        out.add(body);
      },
      kServiceOwner);
}
