#pragma once
// Head texts drawn into a recording: every line the texts would draw, the NPC
// records and frame values of the figures, and the battle view, all set by
// the test.
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "actors/base_player.h"
#include "actors/head_text.h"
#include "actors/players_array.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "fixtures/table_writers.h"
#include "tests/actors/actor_fixture.h"
#include "tests/support/actor_links.h"

namespace actortest {

class HeadTextTest : public ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    local_->NormalSpeed = 1;
    fixtures::WireHeadTextLinks();
    THeadTextLinks& links = HeadTextLinks();
    links.LineSpy = [this](const THeadLine& line) { lines_.push_back(line); };
    links.FrameValues = [this](std::string_view set, int32_t picture, uint8_t frameSet,
                               THeadFrameValues& values) {
      loads_.emplace_back(std::string(set), picture, frameSet);
      const auto it = frames_.find({std::string(set), picture});
      if (it == frames_.end()) return false;
      values = it->second;
      return true;
    };
    links.Battle = [this] { return battle_; };
    links.Option = [this](int32_t n) { return options_.count(n) == 0; };
    links.NameTagSwitch = [this] { return switch4_; };
    links.OnInterserver = [this] { return interserver_; };
  }

  void TearDown() override {
    HeadTextLinks() = THeadTextLinks{};
    NpcTable = nullptr;
    FreePlayersArray();
    ActorTest::TearDown();
  }

  // A player in a Players slot, standing at (400, 300) with head 80.
  TPlayers& AddPlayer(int32_t slot, uint32_t id) {
    PlayersArray[size_t(slot)] = std::make_unique<TPlayers>(slot);
    TPlayers& p = *PlayersArray[size_t(slot)];
    p.CharId = id;
    p.Kind = 2;
    p.ScreenX = 400;
    p.ScreenY = 300;
    p.HeadOffset = 80;
    return p;
  }

  // The NPC table holds the records set so far (picture, class word, bytes
  // 56 and 93).
  void SetRecord(uint32_t id, const THeadNpcRecord& record) {
    records_[id] = record;
    fixtures::TableFileWriter npcs(tables::kNpcLayout);
    for (const auto& [npc, r] : records_)
      npcs.Add()
          .U16(tables::npc_field::Id, uint16_t(npc))
          .U16(14, r.Picture)
          .U16(81, r.ClassWord)
          .U8(56, r.Byte56)
          .U8(93, r.Byte93);
    tables::ListNoticeSink notices;
    npcs_.LoadFromBytes(npcs.Write(), {}, notices);
    NpcTable = &npcs_;
  }

  void NpcFrames(uint32_t id, THeadNpcRecord record, int32_t m, int32_t v) {
    record.Found = true;
    SetRecord(id, record);
    frames_[{"001", record.Picture}] = {m, v};
  }

  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& l : lines_)
      out.push_back(l.Text);
    return out;
  }
  const THeadLine* Line(const std::string& text) const {
    for (const auto& l : lines_)
      if (l.Text == text) return &l;
    return nullptr;
  }

  std::vector<THeadLine> lines_;
  std::map<uint32_t, THeadNpcRecord> records_;
  TFNpc npcs_;
  std::map<std::pair<std::string, int32_t>, THeadFrameValues> frames_;
  std::vector<std::tuple<std::string, int32_t, uint8_t>> loads_;
  THeadBattleView battle_;
  std::set<int32_t> options_;  // options switched off
  uint8_t switch4_ = 1;
  bool interserver_ = false;
};

}  // namespace actortest
