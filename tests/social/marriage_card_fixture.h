#pragma once
// The lover card's and the divorce dialog's world: their replies and
// requests behind the real dispatcher and composer, the local player, the
// world list, the question box, the chat log and the timed texts recorded.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/social/marriage_card_links.h"
#include "features/social/marriage_messages.h"
#include "features/social/marry_card.h"
#include "features/social/marry_divorce.h"
#include "fixtures/frame_writer.h"
#include "fixtures/marriage_card_writers.h"
#include "gui/boxes/talk_msg_form.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "hud/menus/developer_requests.h"
#include "player/local_player.h"
#include "player/player.h"
#include "player/player_notices.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"
#include "world/world_players.h"

class MarriageCardTest : public ::testing::Test {
 protected:
  static constexpr uint32_t kMe = 500;
  static constexpr uint32_t kSpouse = 777;

  void SetUp() override {
    me_.CharId = kMe;
    me_.Name = "Me";
    LocalPlayer = &me_;
    WHumManage = &worldList_;
    savedBox_ = MsgBox;
    MsgBox = &question_;
    TalkMsgForm = &log_;
    card_ = std::make_unique<TMarryCard>();
    MarryCard = card_.get();
    divorce_ = std::make_unique<TMarryDivorce>();
    MarryDivorce = divorce_.get();
    MarriageLinks().EndNpcEvent = [this] { ++eventsEnded_; };
  }
  void TearDown() override {
    MarriageCardLinks() = {};
    MarriageLinks() = {};
    divorce_.reset();
    card_.reset();
    TalkMsgForm = nullptr;
    MsgBox = savedBox_;
    WHumManage = nullptr;
    FreeWorldPlayers();
    LocalPlayer = nullptr;
  }

  void Known(uint32_t id, const std::string& name) {
    if (!WorldPlayers[0]) CreateWorldPlayers();
    auto& entry = WorldPlayers[size_t(worldList_.FindWorldSlot(id))];
    entry = std::make_unique<TWorldPlayer>();
    entry->Id = id;
    entry->Name = name;
  }
  // A whole body as the server sends it, through the dispatcher; false when
  // the handler failed (the dispatcher logs it).
  bool Receive(const std::string& body) { return net_.Connect.DispatchBody(body); }
  std::vector<std::string> Sent() const { return net_.Sent(); }
  static std::string Hex(const std::string& bytes) { return fixtures::Hex(bytes); }
  std::vector<std::string> ChatLines() const {
    std::vector<std::string> lines;
    for (const Tfq_MsgData& m : log_.ChatList->Store)
      lines.push_back(m.Text);
    return lines;
  }
  static fixtures::SpouseRecord Record() {
    fixtures::SpouseRecord r;
    r.Id = int32_t(kSpouse);
    r.Type = 3;
    r.Hp = 400;
    r.Sp = 120;
    r.Str = 11;
    r.Con = 12;
    r.Int = 13;
    r.Wis = 14;
    r.Agi = 15;
    r.Level = 42;
    r.Exp = 123456;
    r.Job = 8;
    r.Name = "Juliet";
    r.Text2 = "hello";
    r.Nickname = "Jules";
    r.Branch = 3;
    return r;
  }

  // 45/4 is composed with the developer requests.
  nettest::NetSession net_{RegisterMarriageCardMessages, RegisterPlayerNotices,
                           RegisterDeveloperRequests};
  TPlayer me_;
  TWHumManage worldList_;
  TFq_TalkMsgFormPlus question_;
  TFq_TalkMsgFormPlus* savedBox_ = nullptr;
  TTalkMsgForm log_;
  std::unique_ptr<TMarryCard> card_;
  std::unique_ptr<TMarryDivorce> divorce_;
  int eventsEnded_ = 0;
  std::vector<std::string> shown_;  // "text ms"
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    shown_.push_back(text + " " + std::to_string(ms));
  }};
};
