#pragma once
// Head texts drawn into a recording: every line the texts would draw, the NPC
// records and frame values of the figures, the battle view, the guild foes,
// the server tags and the stored emblems, all set by the test.
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "actors/base_player.h"
#include "actors/figure_links.h"
#include "actors/head_text.h"
#include "actors/players_array.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/server_ini.h"
#include "fixtures/table_writers.h"
#include "graphics/ensign.h"
#include "tests/actors/actor_fixture.h"

namespace actortest {

class HeadTextTest : public ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    local_->NormalSpeed = 1;
    THeadTextLinks& links = HeadTextLinks();
    links.LineSpy = [this](const THeadLine& line) { lines_.push_back(line); };
    SetRoleDrawer(&frames_);
    links.Battle = [this] { return battle_; };
    links.Option = [this](int32_t n) { return options_.count(n) == 0; };
    links.NameTagSwitch = [this] { return switch4_; };
    links.OnInterserver = [this] { return interserver_; };
    links.IsGuildFoe = [this](uint32_t id) { return guildFoes_.count(id) != 0; };
    links.IsCastleWarEnemy = [this](uint32_t id) { return castleEnemies_.count(id) != 0; };
    links.Ensign = [this](int32_t index) -> const TEnsignPixels* {
      const auto it = ensigns_.find(index);
      return it == ensigns_.end() ? nullptr : &it->second;
    };
  }

  void TearDown() override {
    HeadTextLinks() = THeadTextLinks{};
    GlobalServerTags() = ServerTagTables{};
    SetRoleDrawer(nullptr);
    NpcTable = nullptr;
    FreePlayersArray();
    ActorTest::TearDown();
  }

  // The tag of a home server's group (group 1 here).
  static void SetServerTag(uint16_t home, const std::string& tag) {
    GlobalServerTags().GroupOfHomeServer[home] = 1;
    GlobalServerTags().ServerTags[1] = tag;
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
    frames_.Values[{"001", record.Picture}] = {m, v};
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
  std::vector<std::tuple<std::string, int32_t, uint8_t>> loads_;
  // The frame values of (set, picture) as the role drawer gives them; every
  // load is noted in loads_, and a set ThrowOnLoad fails with an exception.
  class FrameValueDrawer : public TRoleDrawer {
   public:
    explicit FrameValueDrawer(std::vector<std::tuple<std::string, int32_t, uint8_t>>& loads)
        : loads_(loads) {}
    bool FrameValues(std::string_view set, int32_t picture, uint8_t frameSet, int32_t& topRows,
                     int32_t& widthMetric) override {
      loads_.emplace_back(std::string(set), picture, frameSet);
      if (ThrowOnLoad) throw std::runtime_error("cannot load");
      const auto it = Values.find({std::string(set), picture});
      if (it == Values.end()) return false;
      topRows = it->second.TopRows;
      widthMetric = it->second.WidthMetric;
      return true;
    }
    std::map<std::pair<std::string, int32_t>, THeadFrameValues> Values;
    bool ThrowOnLoad = false;

   private:
    std::vector<std::tuple<std::string, int32_t, uint8_t>>& loads_;
  };
  FrameValueDrawer frames_{loads_};
  THeadBattleView battle_;
  std::set<int32_t> options_;  // options switched off
  uint8_t switch4_ = 1;
  bool interserver_ = false;
  std::set<uint32_t> guildFoes_;
  std::set<uint32_t> castleEnemies_;
  std::map<int32_t, TEnsignPixels> ensigns_;  // the emblems with a picture, by index
};

}  // namespace actortest
