// The team replies of major 13 with the short ones handled here, the map
// NPC state of 22/1, and the manager's place in start-up.
#include <cstdio>
#include <optional>
#include <string>

#include "actors/base_player.h"
#include "actors/map_npc.h"
#include "actors/players_array.h"
#include "data/npc_table.h"
#include "features/social/team_actors.h"
#include "features/social/team_boxes.h"
#include "features/social/team_form.h"
#include "features/social/team_form_fields.h"
#include "features/social/team_manage.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/window_registry.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/arith_errors.h"
#include "platform/display_globals.h"
#include "platform/registration.h"
#include "platform/singletons.h"
#include "player/player.h"
#include "sound/sound_player.h"
#include "world/actor_set.h"
#include "world/world_players.h"

// Registers the handlers for team replies of major 13 and for 22/1, and turns the short ones into
// timed texts, the local player's marked id or an NPC's state. RegisterTeamMessages binds each
// minor to a free function, to a question box, or through OnManager to the one TWk_TeamManage. The
// answers to a join or invitation lean on two values stored when the request went out, TargetId
// and the slot in FNpcTeamMenu.Target, and both must still name the same player before a text
// appears. The start-up entry at the end creates the manager and frees it again.
[[maybe_unused]] const bool kTrackedTeamManage = platform::TrackSingleton("TeamManage", TeamManage);

namespace {

// The NPC record's greeting voice number.
constexpr uint16_t kVoiceField = 98;
constexpr int32_t kAnswerMs = 1000;
// The limit covers name and phrase together: " agreed to join" takes 15 of the 29 bytes, which
// leaves 14 for the name.
constexpr int32_t kAnswerBytes = 29;
constexpr int32_t kIgnoreBytes = 23;

// The player the last join or invitation went to, by the slot remembered
// then: only while that slot still holds the player the request named.
std::optional<std::string> AskedPlayerName(uint32_t targetId) {
  const TPlayers* asked = PlayerInSlot(FNpcTeamMenu.Target);
  // Slots are reused, so the id is compared too; without that the text could name whoever holds
  // the slot now. A targetId of 0 means no request is pending.
  if (targetId == 0 || !asked || asked->CharId != targetId) return std::nullopt;
  return team::ShortName(asked->Name);
}

// The answer texts of 13/3 (refusal " refused") and 13/10 (" declined
// join").
void ShowAnswer(uint8_t answer, const std::string& name, const char* refused) {
  // Answers other than 1, 2 and 3 show nothing.
  if (answer == 1) ShowTimedMessage(team::Cut(name + " agreed to join", kAnswerBytes), kAnswerMs);
  if (answer == 2) ShowTimedMessage(team::Cut(name + refused, kAnswerBytes), kAnswerMs);
  if (answer == 3) ShowTimedMessage(team::Cut(name + " ignore", kIgnoreBytes), kAnswerMs);
}

void RevBusy(std::string_view payload) {
  if (net::Reader(payload).u8() == 1) ShowTimedMessage("Player busy", 2000);
}

void RevMarkedId(std::string_view payload) {
  const uint32_t id = net::Reader(payload).u32();
  if (LocalPlayer) LocalPlayer->TeamMarkedId = id;
}

// The payload is not read; 0 stands for no marked player.
void RevMarkCleared(std::string_view) {
  if (LocalPlayer) LocalPlayer->TeamMarkedId = 0;
}

void RevServiceRefusal(std::string_view payload) {
  const uint8_t code = net::Reader(payload).u8();
  if (code == 1) ShowTimedMessage("Can't use transport", 2000);
  if (code == 2 || code == 3) ShowTimedMessage("Can't use bath", 2000);
}

// A handler of the manager; nothing while there is none.
net::Handler OnManager(void (TWk_TeamManage::*handler)(std::string_view)) {
  // TeamManage is looked up at each message, not when the handler is registered, so registration
  // may come before the manager exists and the handler falls silent once it is freed.
  return [handler](std::string_view payload) {
    if (TeamManage) (TeamManage->*handler)(payload);
  };
}

}  // namespace

void TWk_TeamManage::RevJoinAnswer(std::string_view payload) {
  net::Reader reader(payload);
  const uint8_t answer = reader.u8();
  const uint32_t id = reader.u32();
  // Stored before the id test, so a reply about another player still changes it. Requests 13/3 and
  // 13/10 take their answer byte from this same field.
  AskTeamMenu.Answer = answer;
  if (id != TargetId) return;
  if (const auto name = AskedPlayerName(TargetId)) ShowAnswer(answer, *name, " refused");
}

void TWk_TeamManage::RevInviteAnswer(std::string_view payload) {
  net::Reader reader(payload);
  const uint8_t answer = reader.u8();
  const uint32_t id = reader.u32();
  // The id need only belong to a known actor; the name shown is looked up through TargetId.
  if (!team::ActorOfId(id)) return;
  if (const auto name = AskedPlayerName(TargetId)) ShowAnswer(answer, *name, " declined join");
}

void TWk_TeamManage::RevTeamRefusal(std::string_view payload) {
  const uint8_t code = net::Reader(payload).u8();
  // Without a local player the map counts as 0, which is neither arena nor tower, so codes 4 and 5
  // stay silent, as they do on every other map.
  const uint16_t map = LocalPlayer ? LocalPlayer->MapNo : uint16_t(0);
  const bool arena = map == 10991;
  const bool tower = map >= 12921 && map <= 12934;
  switch (code) {
    case 1:
      return ShowTimedMessage("Target team is full", 1200);
    case 2:
      return ShowTimedMessage("Team is full now", 1200);
    case 3:
      return ShowTimedMessage("Player is busy", 1200);
    case 4:
      if (arena) ShowTimedMessage("Can't team, player won more than you", 2000);
      if (tower) ShowTimedMessage("Can't team up, you haven't reached this floor yet", 2000);
      return;
    case 5:
      if (arena) ShowTimedMessage("Don't recruit players with less wins", 2000);
      if (tower) ShowTimedMessage("Can't team, player has less wins", 2000);
      return;
    case 6:
      return ShowTimedMessage("Target in team, can't invite", 2000);
    default:
      return;
  }
}

void TWk_TeamManage::SetMapNpcState(std::string_view payload) {
  net::Reader reader(payload);
  const uint16_t index = reader.u16();
  const uint8_t state = reader.u8();
  if (index > kMaxMapNpcs) throw ERangeError();
  TMapNpc* npc = MapNpcs[index].get();
  if (!npc) return;
  // Read before the new state overwrites it, because the greeting depends on the change from 0 to
  // 1.
  const uint8_t old = npc->State;
  npc->State = state;
  npc->ShowState = state;
  // The state is already stored here; a missing table, record or scene only suppresses the
  // greeting. IndexOf gives 0 for an NPC without a record.
  if (!NpcTable || NpcTable->IndexOf(npc->Id) == 0 || !HumManage || !HumManage->SceneReady) return;
  const uint16_t voice = NpcTable->RecordOf(npc->Id).U16(kVoiceField);
  if (voice == 0 || old != 0 || state != 1) return;
  char digits[16];
  // Pads to at least four digits: voice 37 plays sound\wav0037.wav.
  std::snprintf(digits, sizeof digits, "%04u", unsigned(voice));
  PlaySoundByName(ExeDir + "sound\\wav" + digits + ".wav");
}

void RegisterTeamMessages(net::Dispatcher& handlers, net::Composer& builders) {
  constexpr std::string_view kOwner = "team";
  // The question boxes of someone else's join request or invitation.
  handlers.on(
      13, 1,
      [](std::string_view p) {
        if (AskTeamBox) AskTeamBox->RevTeamAsk(p);
      },
      kOwner);
  handlers.on(
      13, 9,
      [](std::string_view p) {
        if (InviteTeamBox) InviteTeamBox->RevInvite(p);
      },
      kOwner);
  handlers.on(13, 2, RevBusy, kOwner);
  handlers.on(13, 3, OnManager(&TWk_TeamManage::RevJoinAnswer), kOwner);
  handlers.on(13, 4, OnManager(&TWk_TeamManage::RevLeaveTeam), kOwner);
  handlers.on(13, 5, OnManager(&TWk_TeamManage::RevMemberJoined), kOwner);
  handlers.on(13, 6, OnManager(&TWk_TeamManage::RevTeamList), kOwner);
  // Minors mean different things in each direction: an incoming 13/7 sets the marked id, while an
  // outgoing 13/7 is an invitation.
  handlers.on(13, 7, RevMarkedId, kOwner);
  handlers.on(13, 8, RevMarkCleared, kOwner);
  handlers.on(13, 10, OnManager(&TWk_TeamManage::RevInviteAnswer), kOwner);
  handlers.on(13, 11, OnManager(&TWk_TeamManage::RevTeamMarks), kOwner);
  handlers.on(13, 12, OnManager(&TWk_TeamManage::RevClearTeamMark), kOwner);
  handlers.on(13, 13, OnManager(&TWk_TeamManage::RevTeamRefusal), kOwner);
  handlers.on(13, 14, RevServiceRefusal, kOwner);
  handlers.on(22, 1, TWk_TeamManage::SetMapNpcState, kOwner);
  team::RegisterTeamRequests(builders);
  RegisterTeamFormMessages(handlers);
}

void RegisterStartup_teamManage(registration::StartupRegistry& tables,
                                registration::WindowRegistry& windows) {
  windows.AddObject("TWk_TeamManage", {"social",
                                       [](int32_t) {
                                         if (!TeamManage) TeamManage = new TWk_TeamManage();
                                       },
                                       {}});
  tables.RegisterFree("TWk_TeamManage", [] {
    // The pointer is cleared after the delete because handlers and request builders test it before
    // use.
    delete TeamManage;
    TeamManage = nullptr;
  });
}
