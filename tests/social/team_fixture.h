#pragma once
// The world of the team tests: the local player (id 5000, "Me") on an open
// field, other players put into view by the test, the team manager with its
// replies and requests behind the real dispatcher and composer, and
// recordings of the timed texts, the chat log's lines and the hooks the
// party model calls.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actors/players_array.h"
#include "features/social/partner_manage.h"
#include "features/social/team_form.h"
#include "features/social/team_form_fields.h"
#include "features/social/team_links.h"
#include "features/social/team_manage.h"
#include "fixtures/frame_writer.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "hud/main_buttons.h"
#include "platform/installation.h"
#include "player/player.h"
#include "tests/actors/actor_world.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"
#include "world/actor_set.h"
#include "world/world_players.h"

class TeamTest : public ::testing::Test {
 protected:
  static constexpr uint32_t kMe = 5000;  // an ordinary account

  void SetUp() override {
    TFConnect::SetComposer(nullptr);
    world_.View.HasMap = true;
    for (int32_t c = 0; c <= 120; ++c)
      for (int32_t r = 0; r <= 120; ++r)
        world_.Cells().SetCell(c, r, 0);
    world_.Install();
    world_.Local = &me_;
    savedExpansion_ = ExpansionLevel;
    ExpansionLevel = 6;  // no missing-expansion notice on the first walk
    me_.CharId = kMe;
    me_.Name = "Me";
    Stand(me_, 402, 415);
    LocalPlayer = &me_;
    CreatePlayersArray();
    WHumManage = &worldList_;
    TalkMsgForm = &chat_;
    TeamManage = &team_;
    ResetTeamFormFields();
    funcBar_.JoinMode = 0;  // set by no reply yet
    FuncBtnForm = &funcBar_;
    HvTeamForm = &teamForm_;
    teamForm_.LeaveButton->Visible = true;
  }
  void TearDown() override {
    TeamLinks() = {};
    HvTeamForm = nullptr;
    FuncBtnForm = nullptr;
    ResetTeamFormFields();
    TeamManage = nullptr;
    TalkMsgForm = nullptr;
    WHumManage = nullptr;
    LocalPlayer = nullptr;
    FreePlayersArray();
    FreeWorldPlayers();
    ExpansionLevel = savedExpansion_;
    actortest::ActorWorld::Remove();
  }

  // Another player in view at a slot, with its name in the world list.
  TPlayers& AddPlayer(int32_t slot, uint32_t id, const std::string& name) {
    PlayersArray[size_t(slot)] = std::make_unique<TPlayers>(slot);
    TPlayers& p = *PlayersArray[size_t(slot)];
    p.CharId = id;
    p.Name = name;
    Stand(p, 400 + 40 * slot, 455);
    actors_.ReindexPlayers();
    actors_.UpdateHighestSlot();
    if (!WorldPlayers[0]) CreateWorldPlayers();
    auto& entry = WorldPlayers[size_t(worldList_.FindWorldSlot(id))];
    entry = std::make_unique<TWorldPlayer>();
    entry->Id = id;
    entry->Name = name;
    return p;
  }
  static void Stand(THuman& a, int32_t x, int32_t y) {
    a.PosX = a.DestX = x;
    a.PosY = a.DestY = y;
    a.PathCount = a.PathIndex = 0;
    a.Idle = 1;
  }

  // A whole body as the server sends it, through the dispatcher.
  void Receive(const std::string& body) {
    net_.Connect.DispatchMessage(uint8_t(body[0]), body.substr(1));
  }
  // A reply of major 13 through the dispatcher, from its minor on.
  void Reply(fixtures::BodyWriter body) { net_.Connect.DispatchMessage(13, body.take().substr(1)); }
  // 13/5, 13/4 and one 13/6 record.
  void Joined(uint32_t leader, uint32_t joiner, bool announce = true) {
    Reply(std::move(fixtures::BodyWriter(13, 5).u32(leader).u32(joiner).boolean(announce)));
  }
  void Left(uint32_t id, bool announce = true) {
    Reply(std::move(fixtures::BodyWriter(13, 4).u32(id).boolean(announce)));
  }
  void TeamList(uint32_t leader, const std::vector<uint32_t>& members) {
    fixtures::BodyWriter w(13, 6);
    w.u32(leader).u8(uint8_t(members.size()));
    for (const uint32_t id : members)
      w.u32(id);
    Reply(std::move(w));
  }

  // The member ids of an actor's team block, in entry order.
  static std::vector<uint32_t> Members(const TBasePlayer& a) {
    std::vector<uint32_t> ids;
    for (int32_t n = 1; n <= a.TeamSize && n <= 3; ++n)
      ids.push_back(a.TeamMembers[size_t(n)].CharId);
    return ids;
  }
  // The chat log's lines, in order.
  std::vector<std::string> ChatLines() const {
    std::vector<std::string> lines;
    for (const Tfq_MsgData& m : chat_.ChatList->Store)
      lines.push_back(m.Text);
    return lines;
  }
  std::vector<std::string> Sent() const { return net_.Sent(); }

  nettest::NetSession net_{RegisterTeamMessages, RegisterPartnerMessages};
  actortest::ActorWorld world_;
  TPlayer me_;
  THumManage actors_;
  TWHumManage worldList_;
  TTalkMsgForm chat_;
  TWk_TeamManage team_;
  std::vector<std::string> shown_;  // "text ms"
  // The team window drops its leave button when the local player's team
  // ends; each look puts the button back.
  THv_TeamForm teamForm_;
  bool TeamWindowCleared() {
    const bool cleared = !teamForm_.LeaveButton->Visible;
    teamForm_.LeaveButton->Visible = true;
    return cleared;
  }
  TGY_FuncBtnForm funcBar_;  // the join button follows the team
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    shown_.push_back(text + " " + std::to_string(ms));
  }};
  uint8_t savedExpansion_ = 0;
};

inline std::string Bytes(std::initializer_list<int> values) {
  return nettest::B(values);
}
