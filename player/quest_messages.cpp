/*
 * Turns the server's quest messages into changes of the local player and builds the quest requests
 * sent back. Incoming handlers decode their fields and pass them to LocalPlayer, dropping the
 * change while there is none. A flag message goes further, through UseMapMark, which compares the
 * flag's old and new state to choose a matchmaking prompt. Outgoing requests take their numbers
 * from the shared MissionBoxes texts, so those must be filled in before a request is built.
 * RegisterQuestMessages ties both directions to major 24.
 */
#include "player/quest_messages.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

#include "data/mark_layout.h"
#include "data/mark_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/arith_errors.h"
#include "player/player.h"

namespace {

constexpr const char* kQuestOwner = "quest";
constexpr const char* kCancelMatch = "Cancel match";
constexpr int32_t kQuestFullMs = 2000;
constexpr int32_t kBattleCancelMs = 1000;
constexpr int32_t kUntilClosed = 0;

// The marks whose flags hold the state of a matchmaking queue, with the text
// shown when the flag turns on (null: none).
struct TMatchMark {
  // A mark's id, not its flag number; MarkTable translates between the two.
  uint16_t Id;
  const char* OnText;
  bool Cancels;  // turning off offers "Cancel match"
};
constexpr std::array<TMatchMark, 8> kMatchMarks{{
    {50015, "Do not use PVP auto matchmaking?", true},
    {50013, "PVP matchmaking...", true},
    {50017, "PVP matchmaking...", true},
    {50127, "4-player matchmaking", true},
    {21073, "PVP matchmaking?", true},
    {21075, "City Group PVP matchmaking?", true},
    {10753, nullptr, false},
    {10755, nullptr, false},
}};
// A queue still running while one of these flags is set.
constexpr std::array<uint16_t, 4> kRunningMarks{50013, 50017, 21075, 21073};

// Goes from flag to mark record to id, then searches kMatchMarks for that id. Record index 0 means
// no mark uses the flag, so an ordinary quest flag gives null and shows no prompt.
const TMatchMark* MatchMarkOfFlag(uint16_t flag) {
  if (!MarkTable) return nullptr;
  const uint16_t record = MarkTable->IndexOfWord258(flag);
  if (record == 0) return nullptr;
  const uint16_t id = MarkTable->Record(record).U16(tables::mark_field::Id);
  for (const TMatchMark& m : kMatchMarks)
    if (m.Id == id) return &m;
  return nullptr;
}

// The opposite direction, id to flag number; 0 when the table is absent or has no such mark.
uint16_t FlagOfMark(uint16_t id) {
  if (!MarkTable || MarkTable->IndexOf(id) == 0) return 0;
  return MarkTable->RecordOf(id).U16(tables::mark_field::Number);
}

TPlayer* Local() {
  return LocalPlayer;
}

void RevQuestAdded(std::string_view payload) {
  net::Reader r(payload);
  const uint16_t id = r.u16();
  const uint8_t count = r.u8();
  if (TPlayer* p = Local()) p->ProgressAdd(id, count);
}

void RevQuestReduced(std::string_view payload) {
  net::Reader r(payload);
  const uint16_t id = r.u16();
  const uint8_t count = r.u8();
  if (TPlayer* p = Local()) p->ProgressSubtract(id, count);
}

void RevQuestFull(std::string_view) {
  ShowTimedMessage("Quest is full ", kQuestFullMs);
}

void RevQuestDeleted(std::string_view payload) {
  net::Reader r(payload);
  const uint16_t id = r.u16();
  if (TPlayer* p = Local()) p->ProgressRemove(id);
}

void RevQuestMark(std::string_view payload) {
  net::Reader r(payload);
  const uint16_t flag = r.u16();
  const uint8_t value = r.u8();
  if (TPlayer* p = Local()) p->UseMapMark(flag, value);
}

void RevQuestSlots(std::string_view payload) {
  if (TPlayer* p = Local()) p->RecvProgressEntries(payload);
}

void RevFlagBytes(std::string_view payload) {
  if (TPlayer* p = Local()) p->RecvFlagBytes(payload);
}

// A box's text as a decimal number up to `max`; none for anything else.
std::optional<uint32_t> BoxNumber(std::string_view text, uint32_t max) {
  // The whole text must be digits: "12a" stops before the end and "-1" fails to parse. With max
  // 0xFFFF, "70000" parses but is still refused.
  uint32_t v = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, v);
  if (text.empty() || error != std::errc() || at != end || v > max) return std::nullopt;
  return v;
}

// One builder serves four minors, which differ only in the minor written. The range checks in
// BoxNumber keep the narrowing casts below from losing bits.
void BuildBoxRequest(uint8_t minor, uint32_t, net::BodyList& out) {
  const TMissionBoxes& boxes = MissionBoxes();
  const std::optional<uint32_t> id = BoxNumber(boxes.QuestId, 0xFFFF);
  const std::optional<uint32_t> count = BoxNumber(boxes.Count, 0xFF);
  if (!id || !count) return;
  out.add(net::Body(24, minor).u16(uint16_t(*id)).u8(uint8_t(*count)).take());
}

}  // namespace

TMissionBoxes& MissionBoxes() {
  static TMissionBoxes boxes;
  return boxes;
}

void TPlayer::UseMapMark(uint16_t n, uint8_t value) {
  // Thrown before anything is written, so a bad number leaves the flags untouched.
  if (n == 0 || n > kFlagBits) throw ERangeError();
  // The prompts follow the flag's real change: any value but 1 clears it.
  const uint8_t now = value == 1 ? 1 : 0;
  bool cancelPending = false;
  if (const TMatchMark* mark = MatchMarkOfFlag(n)) {
    // Must be read before WriteFlagBit below, or no change would be seen. A repeated value gives
    // old == now and no prompt.
    const uint8_t old = TestFlagBit(n);
    if (old < now && mark->OnText) {
      ShowTimedMessage(mark->OnText, kUntilClosed);
    } else if (now < old && mark->Cancels) {
      // Outside battle the prompt waits until the flag is written, since the other queues decide
      // whether it appears.
      if (BattleState == 0)
        cancelPending = true;
      else
        ShowTimedMessage(kCancelMatch, kBattleCancelMs);
    }
  }
  WriteFlagBit(n, now);
  FlagsChanged = 1;
  // Runs on the updated flags: if 50013 turns off while 50017 is still set, the function returns
  // here without the prompt.
  for (const uint16_t id : kRunningMarks)
    if (TestFlagBit(FlagOfMark(id)) == 1) return;
  if (cancelPending) ShowTimedMessage(kCancelMatch, kUntilClosed);
}

void RegisterQuestMessages(net::Dispatcher& handlers, net::Composer& builders) {
  handlers.on(24, 1, RevQuestAdded, kQuestOwner);
  handlers.on(24, 2, RevQuestReduced, kQuestOwner);
  handlers.on(24, 3, RevQuestFull, kQuestOwner);
  handlers.on(24, 4, RevQuestDeleted, kQuestOwner);
  handlers.on(24, 5, RevQuestMark, kQuestOwner);
  handlers.on(24, 6, RevQuestSlots, kQuestOwner);
  handlers.on(24, 7, RevFlagBytes, kQuestOwner);
  builders.on(24, {1, 2, 3, 6}, BuildBoxRequest, kQuestOwner);
  builders.on(
      24, 5, [](uint8_t, uint32_t, net::BodyList& out) { out.add(net::Body(24, 5).take()); },
      kQuestOwner);
}
