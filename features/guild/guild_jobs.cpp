/*
 * Turns the server's guild job messages into fields of the local player. RegisterGuildJobMessages
 * binds the minors of major 39 to small handlers that read the payload first and then change
 * state, so a payload that is too short changes nothing. Works, tasks and feather making share
 * JobStartTick and JobDoneCount, so the latest timed start replaces the figures of an earlier one.
 * Without a local player the job handlers change nothing. The mercenary and crafting messages are
 * about other members: they end in a notice, and the mercenary one also updates the guild model.
 */
#include "features/guild/guild_jobs.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/item_table.h"
#include "data/npc_table.h"
#include "features/guild/guild_manage.h"
#include "features/guild/guild_members.h"
#include "features/guild/hire_mercenary_form.h"
#include "gui/boxes/talk_msg_form.h"
#include "hud/chat_log.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "player/player.h"

namespace {

constexpr std::string_view kJobOwner = "guild";
constexpr uint32_t kHourMs = 3'600'000;
constexpr size_t kJobLevelByte = 8;
constexpr uint8_t kStandAction = 8;

// The job record of kind K (1..Count); a kind outside them ends the
// handler.
template <size_t N>
TJobSkill& JobRecord(std::array<TJobSkill, N>& Records, uint8_t K) {
  // Kinds count from 1 and the array from 0, so kind 1 is Records[0]. Kind 0 has to be refused
  // here, as K - 1 would lie outside the array.
  if (K < 1 || K > N) throw net::RangeError("guild job kind out of range");
  return Records[K - 1];
}

// Overwrites the first four bytes, low byte first; the rest of the record, such as the byte at
// kJobLevelByte, stays.
void SetJobValue(TJobSkill& Record, int32_t Value) {
  platform::StoreLE32(Record.data(), uint32_t(Value));
}

// Work (39/50, 39/51): kinds 1..5.
void RecvWork(std::string_view Payload, bool Timed) {
  net::Reader in(Payload);
  // One byte of kind and four of value make 5; the timed form adds two bytes of amount, which
  // makes 7.
  in.need(Timed ? 7 : 5);
  const uint8_t kind = in.u8();
  const int32_t value = in.i32();
  const uint16_t amount = Timed ? in.u16() : 0;
  if (!LocalPlayer) return;
  // Looked up before GuildStateA is set: a bad kind throws here and leaves the player's state as
  // it was.
  TJobSkill& record = JobRecord(LocalPlayer->JobSkillsA, kind);
  LocalPlayer->GuildStateA = kind;
  SetJobValue(record, value);
  if (!Timed) return;
  // A work keeps just the low byte of the amount, so 0x0105 is stored as 5. RecvTask stores all
  // sixteen bits.
  LocalPlayer->JobDoneCount = amount & 0xFF;
  LocalPlayer->JobStartTick = GetTickCount();
}

// Task (39/54, 39/55): kinds 1 (recruiting, an hour) and 2 (making, three).
void RecvTask(std::string_view Payload, bool Timed) {
  net::Reader in(Payload);
  in.need(Timed ? 8 : 5);
  const uint8_t kind = in.u8();
  const int32_t value = in.i32();
  const uint8_t progress = Timed ? in.u8() : 0;
  const uint16_t amount = Timed ? in.u16() : 0;
  if (!LocalPlayer) return;
  TPlayer& p = *LocalPlayer;
  TJobSkill& record = JobRecord(p.JobSkillsB, kind);
  p.GuildStateB = kind;
  SetJobValue(record, value);
  // The untimed 39/54 ends here: kind and value are set, but the clock, the duration and the emote
  // are left alone.
  if (!Timed) return;
  record[kJobLevelByte] = progress;
  p.JobStartTick = GetTickCount();
  // Kind 1 lasts 3,600,000 ms, kind 2 lasts 10,800,000 ms.
  p.JobDuration = kind == 1 ? kHourMs : 3 * kHourMs;
  p.JobDoneCount = amount;
  p.PlayEmote(kind == 1 ? 54 : 34, 255);
  if (kind == 2) p.ClearRecruits();
}

// State names the player field to clear, which lets 39/53 and 39/56 share one ending. The recruits
// are cleared in both cases.
void EndJob(uint8_t TPlayer::*State) {
  if (!LocalPlayer) return;
  LocalPlayer->*State = 0;
  LocalPlayer->ClearRecruits();
  LocalPlayer->SetAction(kStandAction);
}

// Slot 0 means no such member; the empty name that results makes the callers drop their notice.
std::string MemberNameOf(uint32_t Id) {
  const uint8_t slot = OrganManage ? OrganManage->MemberIndexOf(Id) : 0;
  return slot == 0 ? std::string() : GuildMembers[slot].Name;
}

void Notice(const std::string& Text) {
  ShowTimedMessage(Text, 1'200);
  if (TalkMsgForm) TalkMsgForm->AddMessage(0, Text, 10, 255, 0);
}

// 39/71: the hired count of a kind, and a notice of another member's hire.
void RecvMercenaryHired(std::string_view Payload) {
  net::Reader in(Payload);
  in.need(11);
  const uint8_t kind = in.u8();
  const uint16_t count = in.u16();
  const uint32_t hirer = in.u32();
  const int32_t number = in.i32();
  // Checked before the count is stored, because MercenaryCounts has room for indexes 0 to 2 only.
  if (kind < 1 || kind > 2) throw net::RangeError("mercenary kind out of range");
  if (OrganManage) OrganManage->MercenaryCounts[kind] = count;
  if (HireMercenaryForm) HireMercenaryForm->CountsChanged();
  const uint32_t own = LocalPlayer ? LocalPlayer->CharId : 0;
  // The count and the window are already up to date at this point, so the player's own hire still
  // counts; it just gives no notice.
  if (hirer == 0 || hirer == own || number <= 0) return;
  const std::string name = MemberNameOf(hirer);
  if (name.empty()) return;
  const std::string npc = NpcTable ? NpcTable->GetName(kind == 1 ? 17927 : 17929) : std::string();
  Notice(name + "Use guild mats " + "Hired" + std::to_string(number) +
         (kind == 2 ? "with" : "Rank") + npc + "Merc" + "!");
}

// 39/75: what another member crafted from the guild's materials.
void RecvGuildCrafted(std::string_view Payload) {
  net::Reader in(Payload);
  in.need(7);
  const uint32_t id = in.u32();
  const uint8_t kind = in.u8();
  const uint16_t count = in.u16();
  const uint32_t own = LocalPlayer ? LocalPlayer->CharId : 0;
  // The server's id is compared with the own one so that the player gets no notice of his own
  // crafting. Kinds other than 1 are ignored.
  if (kind != 1 || id == own) return;
  const std::string name = MemberNameOf(id);
  if (name.empty()) return;
  const std::string item = ItemTable ? ItemTable->GetName(33036) : std::string();
  Notice(name + "Use guild mats " + " crafted" + std::to_string(count) + "pcs " + item + "!");
}

}  // namespace

void RegisterGuildJobMessages(net::Dispatcher& Handlers) {
  Handlers.on(
      39, 50, [](std::string_view p) { RecvWork(p, false); }, kJobOwner);
  Handlers.on(
      39, 51, [](std::string_view p) { RecvWork(p, true); }, kJobOwner);
  Handlers.on(
      39, 53, [](std::string_view) { EndJob(&TPlayer::GuildStateA); }, kJobOwner);
  Handlers.on(
      39, 54, [](std::string_view p) { RecvTask(p, false); }, kJobOwner);
  Handlers.on(
      39, 55, [](std::string_view p) { RecvTask(p, true); }, kJobOwner);
  Handlers.on(
      39, 56, [](std::string_view) { EndJob(&TPlayer::GuildStateB); }, kJobOwner);
  Handlers.on(
      39, 57,
      [](std::string_view p) {
        net::Reader in(p);
        in.need(4);
        const int32_t value = in.i32();
        // 39/57 gives the value alone; the making itself starts with 39/58, which also sets the
        // clock and the duration.
        if (LocalPlayer) LocalPlayer->FeatherValue = value;
      },
      kJobOwner);
  Handlers.on(
      39, 58,
      [](std::string_view p) {
        net::Reader in(p);
        in.need(7);
        const int32_t value = in.i32();
        const uint8_t progress = in.u8();
        const uint16_t amount = in.u16();
        if (!LocalPlayer) return;
        LocalPlayer->FeatherValue = value;
        LocalPlayer->FeatherProgress = progress;
        LocalPlayer->FeatherMaking = 1;
        LocalPlayer->JobStartTick = GetTickCount();
        LocalPlayer->JobDuration = kHourMs;
        LocalPlayer->JobDoneCount = amount;
        LocalPlayer->PlayEmote(42, 255);
      },
      kJobOwner);
  Handlers.on(
      39, 59,
      [](std::string_view) {
        if (!LocalPlayer) return;
        // Unlike EndJob, this leaves the recruits as they are.
        LocalPlayer->FeatherMaking = 0;
        LocalPlayer->SetAction(kStandAction);
      },
      kJobOwner);
  Handlers.on(39, 71, RecvMercenaryHired, kJobOwner);
  Handlers.on(39, 75, RecvGuildCrafted, kJobOwner);
  Handlers.on(
      39, 72,
      [](std::string_view p) {
        if (OrganManage) OrganManage->RecvGuildResources(p);
      },
      kJobOwner);
}
