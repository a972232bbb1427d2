#pragma once
// The instance window over a scene table with two instances (their room
// maps 63001-63020), a mark that names the second, three NPCs, the replies
// of major 85 on a captured send queue, the chat log, a recording of the
// timed texts and the local player on an ordinary map.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/dup_mis_manage.h"
#include "data/mark_layout.h"
#include "data/mark_table.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/place_manage.h"
#include "data/scene_layout.h"
#include "data/scene_table.h"
#include "features/travel/dup_mis_form.h"
#include "features/travel/dup_order_list.h"
#include "fixtures/table_writers.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace dup_mis_test {

constexpr uint16_t kField = 100;
constexpr uint16_t kCaveA = 20001;  // rooms 63001..63010: level 12, 90 min, 4 players
constexpr uint16_t kCaveB = 20002;  // rooms 63011..63020: named by mark 7, no limits
constexpr uint16_t kRoomA = 63003;
constexpr uint16_t kRoomB = 63012;
constexpr uint32_t kMe = 500;
constexpr int16_t kWolf = 3001;
constexpr int16_t kBear = 3002;
constexpr uint16_t kDragon = 3009;  // a name of the full ten bytes
constexpr uint16_t kMixed = 3003;   // a letter, then Big5 characters

using Texts = std::vector<std::pair<std::string, int32_t>>;
using Lines = std::vector<std::string>;

class DupMisTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    session_ = std::make_unique<nettest::NetSession>(
        std::initializer_list<nettest::Family>{RegisterDupMisMessages});
    LoadTables();
    player_.CharId = kMe;
    player_.Name = "Me";
    player_.SceneNumber = kField;
    LocalPlayer = &player_;
    TalkMsgForm = &chat_;
    FrameTime = 5'000'000;
    form_ = std::make_unique<TDupMisForm>();
    DupMisForm = form_.get();
  }
  void TearDown() override {
    form_.reset();
    DupMisForm = nullptr;
    TalkMsgForm = nullptr;
    LocalPlayer = nullptr;
    NpcTable = nullptr;
    MarkTable = nullptr;
    SceneTable = nullptr;
    DupMisList = nullptr;
    PlaceManage = nullptr;
    FrameTime = 0;
    session_.reset();
    PicDbTest::TearDown();
  }

  void LoadTables() {
    namespace sf = tables::scene_field;
    constexpr tables::TableKeys keys{0x5A, 0x1234, 0x89ABCDEF, 3};
    fixtures::TableFileWriter scenes(tables::kSceneLayout, keys);
    const auto scene = [&](uint16_t id, const char* name, uint8_t type) -> fixtures::TableRecord& {
      return scenes.Add()
          .U16(sf::Id, id)
          .Str(sf::Name, sf::NameCapacity, name)
          .U8(sf::SceneType, type);
    };
    scene(kField, "Field", 1);
    scene(10000, "House", 5);  // the template the table requires
    scene(kCaveA, "Cave A", 3)
        .U8(sf::InstanceMarker, 4)
        .U16(sf::ListOrder, 12)
        .U16(sf::ListValue, 90);
    scene(kCaveB, "Cave B", 3).U8(sf::InstanceMarker, 6).U16(sf::MarkReference, 8);
    DupMisList = &dupMis_;
    PlaceManage = &places_;
    tables::ListNoticeSink notices;
    const fixtures::Bytes bytes = scenes.Write();
    ASSERT_TRUE(scenes_.ReadBytes(bytes, keys, notices));
    SceneTable = &scenes_;

    namespace mf = tables::mark_field;
    fixtures::TableFileWriter marks(tables::kMarkLayout);
    marks.Add()
        .U16(mf::Id, 7)
        .Str(mf::Name, mf::TextCapacity, "Dojo")
        .Str(mf::Text, mf::TextCapacity, "Fight here");
    marks_.LoadFromBytes(marks.Write(), {}, notices);
    MarkTable = &marks_;

    namespace nf = tables::npc_field;
    fixtures::TableFileWriter npcs(tables::kNpcLayout);
    npcs.Add().U16(nf::Id, uint16_t(kWolf)).Str(nf::Name, nf::NameCapacity, "Wolf");
    npcs.Add().U16(nf::Id, uint16_t(kBear)).Str(nf::Name, nf::NameCapacity, "Bear");
    npcs.Add().U16(nf::Id, kDragon).Str(nf::Name, nf::NameCapacity, "Salamander");
    npcs.Add()
        .U16(nf::Id, kMixed)
        .Str(nf::Name, nf::NameCapacity, "A\xA4\x6A\xAA\xB0\xA4\x6A\xAA\xB0");
    npcs_.LoadFromBytes(npcs.Write(), {}, notices);
    NpcTable = &npcs_;
  }

  // A reply through the dispatcher, body from the major on.
  void Receive(const std::string& body) {
    session_->Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  }
  void Receive(std::initializer_list<int> bytes) { Receive(nettest::B(bytes)); }
  std::vector<std::string> Sent() const { return session_->Sent(); }
  void ClearSent() { session_->ClearSent(); }
  Lines ChatLines() const {
    Lines out;
    for (const auto& line : chat_.ChatList->Store)
      out.push_back(line.Text);
    return out;
  }
  bool Logged(const std::string& part) const {
    for (const std::string& line : session_->Log.Lines())
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
  void ClearChat() {
    chat_.ChatList->Store.clear();
    texts_.clear();
  }

  // Reply bodies.
  static std::string Text(const std::string& s) { return std::string(1, char(s.size())) + s; }
  static std::string U16(uint16_t v) { return {char(v & 0xFF), char(v >> 8)}; }
  static std::string U32(uint32_t v) {
    return {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
  }
  struct Row {
    uint16_t Room;
    std::string Creator;
    std::string Note;
    uint8_t Count;
  };
  static std::string RoomList(uint8_t pages, uint8_t page, const std::vector<Row>& rows) {
    std::string b = nettest::B({85, 1, pages, page, int(rows.size())});
    for (const Row& r : rows)
      b += U16(r.Room) + Text(r.Creator) + Text(r.Note) + char(r.Count);
    return b;
  }
  static std::string RoomState(uint8_t state, uint16_t room, uint8_t count, uint32_t creator) {
    return nettest::B({85, 5, 1, state}) + U16(room) + char(count) + Text("Boss") + U32(creator);
  }
  static std::string MemberList(uint8_t pages, uint8_t page, uint8_t count,
                                const std::vector<uint32_t>& ids) {
    std::string b = nettest::B({85, 6, pages, page, count, int(ids.size())});
    for (const uint32_t id : ids)
      b += U32(id);
    return b;
  }
  // Into the player's own room: state 1 or 2, with the members given.
  void EnterRoom(uint8_t state, uint16_t room, uint32_t creator) {
    Receive(RoomState(state, room, 1, creator));
  }

  TDupMisForm& form() { return *form_; }
  TDupOrderList& queue() { return *form_->QueueList; }

  Texts texts_;
  fixtures::RecordingTimedMsgBox timed_{
      [this](const std::string& text, int32_t ms) { texts_.emplace_back(text, ms); }};
  TTalkMsgForm chat_;
  TDupMisManage dupMis_;
  TPlaceManage places_;
  TFSceneData scenes_;
  TFMark marks_;
  TFNpc npcs_;
  TPlayer player_;
  std::unique_ptr<nettest::NetSession> session_;
  std::unique_ptr<TDupMisForm> form_;
};

}  // namespace dup_mis_test
