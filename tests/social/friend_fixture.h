#pragma once
// The friend table's world for the friend tests: the friend replies and
// requests behind the real dispatcher and composer, the world list, the
// question box and the timed texts recorded.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/social/friend_list.h"
#include "features/social/mail_links.h"
#include "features/social/personal_profile.h"
#include "fixtures/frame_writer.h"
#include "fixtures/friend_writers.h"
#include "gui/boxes/talk_msg_form.h"
#include "player/rule_checks.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"
#include "world/world_players.h"

class FriendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TFConnect::SetComposer(nullptr);
    ClearFriendTable();
    ResetFriendStates();
    FriendRequest = {};
    WHumManage = &worldList_;
    savedBox_ = MsgBox;
    MsgBox = &question_;
    FriendList = list_.get();
  }
  void TearDown() override {
    FriendList = nullptr;
    MsgBox = savedBox_;
    WHumManage = nullptr;
    FreeWorldPlayers();
    RuleCheckLinks() = {};
    MailLinks() = {};
    FriendListLinks() = {};
    OwnOnline() = {};
    ClearFriendTable();
    ResetFriendStates();
    FriendRequest = {};
  }

  // A player the world list knows.
  void Known(uint32_t id, const std::string& name, uint8_t presence = 0) {
    if (!WorldPlayers[0]) CreateWorldPlayers();
    auto& entry = WorldPlayers[size_t(worldList_.FindWorldSlot(id))];
    entry = std::make_unique<TWorldPlayer>();
    entry->Id = id;
    entry->Name = name;
    entry->Presence = presence;
  }
  // A whole body as the server sends it, through the dispatcher.
  void Receive(const std::string& body) {
    net_.Connect.DispatchMessage(uint8_t(body[0]), body.substr(1));
  }
  // Friends 1..n named "F1".. with ids 1001...
  static std::vector<fixtures::FriendBody> Friends(int n) {
    std::vector<fixtures::FriendBody> list;
    for (int i = 1; i <= n; ++i) {
      fixtures::FriendBody f;
      f.Id = uint32_t(1000 + i);
      f.Name = "F" + std::to_string(i);
      list.push_back(f);
    }
    return list;
  }
  void HaveFriends(int n) { Receive(fixtures::FriendListBody(Friends(n))); }
  std::vector<std::string> Sent() const { return net_.Sent(); }
  static std::string Hex(const std::string& bytes) { return fixtures::Hex(bytes); }

  nettest::NetSession net_{RegisterFriendMessages};
  TWHumManage worldList_;
  TFq_TalkMsgFormPlus question_;
  TFq_TalkMsgFormPlus* savedBox_ = nullptr;
  std::unique_ptr<TVu_FriendList> list_ = std::make_unique<TVu_FriendList>();
  std::vector<std::string> shown_;  // "text ms"
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    shown_.push_back(text + " " + std::to_string(ms));
  }};
};
