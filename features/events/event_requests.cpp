// The requests that start an event: an NPC click, approach or area (20/1..
// 20/3) and a door (20/4, sent under the door's trigger kind). The wire minor
// is the manager's trigger kind, so a door walk-in goes out as 20/8.
#include <string>

#include "actors/map_npc.h"
#include "data/map_rules.h"
#include "data/mark_layout.h"
#include "data/mark_table.h"
#include "features/events/event_links.h"
#include "features/events/event_manage.h"
#include "features/events/event_messages.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "platform/hook_calls.h"
#include "player/player.h"

namespace {

constexpr const char* kEventRequestsOwner = "events";
constexpr uint16_t kGuildBaseScene = 11197;
constexpr uint16_t kGuildBlessingMark = 50367;
constexpr int32_t kGuildBaseRefusalMs = 2'000;
// "Only members of the allied guild may take part."
constexpr const char* kAlliesOnlyText =
    "\xa6\x50\xb7\xf9\xad\x78\xb9\xce\xa6\xa8\xad\xfb\xb6\xc8\xaf\xe0\xb0\xd1\xbe\xd4";
// "The guild leader has not taken the guild blessing pill yet, so the
// activity cannot go on."
constexpr const char* kNoBlessingText =
    "\xb8\xd3\xad\x78\xb9\xce\xad\x78\xb9\xce\xaa\xf8\xa9\x7c\xa5\xbc\xbb\xe2\xa8\xfa\xad\x78\xb9"
    "\xce\xaf\xac\xba\xd6\xa4\x59\xa1\x41\xac\x47\xb5\x4c\xaa\x6b\xb6\x69\xa6\xe6\xac\xa1\xb0\xca";

// The guild-base rules of scene 11197 for an NPC request: false (with its
// text shown) when the request must not go out. The guild request 39/59
// goes first for a guild member.
bool GuildBaseAllows(const TEventManage& ev, const TPlayer& player, net::BodyList& out) {
  if (ev.SceneId != kGuildBaseScene) return true;
  const TMapNpc* npc =
      ev.TargetNpc >= 1 && ev.TargetNpc <= kMaxMapNpcs ? MapNpcs[ev.TargetNpc].get() : nullptr;
  const uint32_t npcId = npc ? npc->Id : 0;
  const bool ownerKnown = ev.BaseOwnerGuild != " ";
  const bool sameGuild = player.GuildName == ev.BaseOwnerGuild;
  if (npcId != 13058 && npcId != 13047) {
    if (!sameGuild && ownerKnown) {
      ShowTimedMessage(kAlliesOnlyText, kGuildBaseRefusalMs);
      return false;
    }
    if (player.GuildId != 0) out.add(net::Body(39, 59).take());
  }
  if (!sameGuild || !ownerKnown || !MarkTable) return true;
  const tables::RecordView mark = MarkTable->RecordOf(kGuildBlessingMark);
  const uint16_t flag = mark.U16(tables::mark_field::Number);
  TEventLinks& hooks = EventLinks();
  if (flag != 0 && !player.TestFlagBit(flag) && links::Ask(hooks.GuildState, uint8_t(0)) == 1 &&
      player.Id != links::Ask(hooks.GuildLeaderId, 0u) && npcId != 13058 && npcId != 13047 &&
      npcId != 13059) {
    ShowTimedMessage(kNoBlessingText, kGuildBaseRefusalMs);
    return false;
  }
  return true;
}

void BuildNpcTrigger(net::BodyList& out) {
  TEventManage* ev = EventManage;
  if (!ev || !LocalPlayer) return;
  const TPlayer& player = *LocalPlayer;
  if (IsGameMasterKind(AccountKind(int32_t(player.Id))) || !GuildBaseAllows(*ev, player, out)) {
    // Nothing goes out, so no 20/8 will come: the NPC can be clicked again
    // and the ground walks.
    ev->Running = 0;
    ev->ClickUsed = 0;
    return;
  }
  out.add(net::Body(20, ev->TriggerKind).u16(ev->TargetNpc).take());
  ev->Waiting = 1;
}

}  // namespace

void RegisterEventRequests(net::Composer& builders) {
  builders.on(
      20, {1, 2, 3}, [](uint8_t, uint32_t, net::BodyList& out) { BuildNpcTrigger(out); },
      kEventRequestsOwner);
  builders.on(
      20, 4,
      [](uint8_t, uint32_t, net::BodyList& out) {
        TEventManage* ev = EventManage;
        if (!ev) return;
        out.add(net::Body(20, ev->TriggerKind).u16(ev->TargetDoor).take());
        ev->Waiting = 1;
      },
      kEventRequestsOwner);
}
