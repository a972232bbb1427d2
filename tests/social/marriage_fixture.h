#pragma once
// The world of the marriage tests: the local player (id 5000, "Me") on an
// open field, other players put into view by the test, the marriage family,
// the ceremony marks and the walk's requests behind the real dispatcher and
// composer, both marriage windows, and recordings of the timed texts, the
// questions, the story box's lines and the chat log.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actors/box_speaker.h"
#include "actors/players_array.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/social/marriage_messages.h"
#include "features/social/marry_application.h"
#include "features/social/marry_sub_form.h"
#include "fixtures/frame_writer.h"
#include "fixtures/marriage_writers.h"
#include "fixtures/table_writers.h"
#include "gui/boxes/story_msg_box.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "platform/installation.h"
#include "player/player.h"
#include "player/player_notices.h"
#include "player/walk_messages.h"
#include "player/walk_requests.h"
#include "tests/actors/actor_world.h"
#include "tests/support/item_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"
#include "world/actor_set.h"
#include "world/world_players.h"

namespace marriagetest {

// A question box that records its text; its answer callbacks stay set.
class RecordingQuestionBox : public TFq_TalkMsgFormPlus {
 public:
  void ShowMessage(const std::string& text, int32_t, bool, bool) override { Asked.push_back(text); }
  std::vector<std::string> Asked;
};

// The story box, recording "speaker|text|ms" per line.
class RecordingStoryBox : public TAvgMsgForm {
 public:
  void ShowMessage(const std::string& text, int32_t ms, bool, bool) override {
    Lines.push_back(SpeakerName + "|" + text + "|" + std::to_string(ms));
  }
  std::vector<std::string> Lines;
};

class MarriageTest : public ::testing::Test {
 protected:
  static constexpr uint32_t kMe = 5000;

  void SetUp() override {
    TFConnect::SetComposer(nullptr);
    world_.View.HasMap = true;
    for (int32_t c = 0; c <= 120; ++c)
      for (int32_t r = 0; r <= 120; ++r)
        world_.Cells().SetCell(c, r, 0);
    world_.Install();
    world_.Local = &me_;
    savedExpansion_ = ExpansionLevel;
    ExpansionLevel = 6;
    me_.CharId = kMe;
    me_.Name = "Me";
    Stand(me_, 402, 415);
    LocalPlayer = &me_;
    CreatePlayersArray();
    CreateWorldPlayers();
    WHumManage = &worldList_;
    TalkMsgForm = &chat_;
    MsgBox = &questions_;
    StoryMsgBox = &story_;
    WalkLinks().MarriageActionValue = [] { return uint8_t(MarriedOnlyAllowed() ? 1 : 0); };
  }
  void TearDown() override {
    WalkLinks() = {};
    MarriageLinks() = {};
    ForgetBoxSpeakers();
    StoryMsgBox = nullptr;
    MsgBox = nullptr;
    TalkMsgForm = nullptr;
    WHumManage = nullptr;
    LocalPlayer = nullptr;
    ItemTable = nullptr;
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
    AddWorldEntry(id, name);
    return p;
  }
  // A player the world list knows who is not on the map.
  void AddWorldEntry(uint32_t id, const std::string& name) {
    auto& entry = WorldPlayers[size_t(worldList_.FindWorldSlot(id))];
    entry = std::make_unique<TWorldPlayer>();
    entry->Id = id;
    entry->Name = name;
  }
  static void Stand(THuman& a, int32_t x, int32_t y) {
    a.PosX = a.DestX = x;
    a.PosY = a.DestY = y;
    a.PathCount = a.PathIndex = 0;
    a.Idle = 1;
  }
  // Item names the texts read.
  void LoadItems(const std::vector<std::pair<uint16_t, std::string>>& items, uint8_t equipPos = 0) {
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    for (const auto& [id, name] : items)
      AddItem(w, id, name).U8(tables::item_field::EquipPos, equipPos);
    tables::ListNoticeSink notices;
    items_ = ::LoadItems(w, notices);
    ItemTable = items_.get();
  }

  // A whole body as the server sends it; false when the handler failed.
  bool Receive(const std::string& body) { return net_.Connect.DispatchBody(body); }
  std::vector<std::string> ChatLines() const {
    std::vector<std::string> lines;
    for (const Tfq_MsgData& m : chat_.ChatList->Store)
      lines.push_back(m.Text);
    return lines;
  }
  std::vector<std::string> TakeShown() {
    std::vector<std::string> out;
    out.swap(shown_);
    return out;
  }

  nettest::NetSession net_{RegisterMarriageMessages, RegisterPlayerNotices, RegisterWalkMessages};
  actortest::ActorWorld world_;
  TPlayer me_;
  THumManage actors_;
  TWHumManage worldList_;
  TTalkMsgForm chat_;
  RecordingQuestionBox questions_;
  RecordingStoryBox story_;
  TMarryApplication application_;
  TMarrySubForm partners_;
  std::unique_ptr<TFItem> items_;
  std::vector<std::string> shown_;  // "text ms"
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    shown_.push_back(text + " " + std::to_string(ms));
  }};
  uint8_t savedExpansion_ = 0;
};

}  // namespace marriagetest
