/*
 * Gives tree page tests a small world reached through globals, which SetUp points at members and
 * TearDown clears or restores. SetUp starts with empty skill and menu tables; a test then fills
 * them with LoadSkills and SetEntries, sets up the player with Learn and PutCard, and creates the
 * form it needs. Results are read from net_, timedTexts_, the two question boxes or the frame
 * buffer.
 */
#pragma once
// The skill tree pages' world for one test: a skill table, the skill menu
// entries, the local player with an element and a bag, the two question
// boxes and the timed box as recordings, the network queues with the tree
// messages registered and a picture database over a temporary installation.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/follow_npc.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/skill_layout.h"
#include "data/skill_menu_table.h"
#include "data/skill_table.h"
#include "features/skills/partner_skill_view.h"
#include "features/skills/skill_tree_view.h"
#include "fixtures/table_writers.h"
#include "gui/boxes/talk_msg_form.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"

// Only the id and key are required. The defaults give a skill outside the basic categories with no
// prerequisites; Mission is written to the table's LearntAt field.
struct TreeSkill {
  uint16_t Id;
  uint16_t Key;
  uint8_t Category = 3;  // 1 and 2: basic skills
  uint16_t Prereq1 = 0;
  uint16_t Prereq2 = 0;
  uint16_t Icon = 0;
  int32_t Mission = 0;
};

class SkillTreeFixture : public PicDbTest {
 protected:
  SkillTreeFixture()
      : net_({[](net::Dispatcher& h, net::Composer& b) { RegisterSkillTreeViewMessages(h, b); }}),
        timed_(
            [this](const std::string& text, int32_t ms) { timedTexts_.emplace_back(text, ms); }) {}

  void SetUp() override {
    PicDbTest::SetUp();
    // The menu list is global and other tests may rely on it, so it is kept here and put back in
    // TearDown.
    savedMenu_ = SkillMenuList;
    savedCount_ = SkillMenuCount;
    SkillMenuList = {};
    SkillMenuCount = 0;
    // An empty table keeps SkillTable valid for a test that loads no skills of its own.
    LoadSkills({});
    tables::ListNoticeSink notices;
    items_ = std::make_unique<TFItem>();
    fixtures::TableFileWriter iw(tables::kItemLayout);
    // These are the only items in the table; a card with another id would have no record behind
    // it.
    for (const uint16_t card : {34408, 34414, 34421})
      iw.Add().U16(tables::item_field::Id, card);
    items_->LoadFromBytes(iw.Write(), {}, notices);
    ItemTable = items_.get();
    LocalPlayer = &player_;
    player_.Kind = 1;
    player_.SetAttribute(24, 1);
    MsgBox = &ask_;
    MsgBox3 = &ask2_;
    SkillTreeLinks() = {};
  }
  void TearDown() override {
    // SetUp does not set the two form pointers or NpcTable. A test that points them at its own
    // objects has them cleared here.
    SkillTreeViewForm = nullptr;
    SkillNpcViewForm = nullptr;
    MsgBox = nullptr;
    MsgBox3 = nullptr;
    LocalPlayer = nullptr;
    SkillTable = nullptr;
    NpcTable = nullptr;
    ItemTable = nullptr;
    SkillMenuList = savedMenu_;
    SkillMenuCount = savedCount_;
    SkillTreeLinks() = {};
    PicDbTest::TearDown();
  }

  // Every skill has grade thresholds of 10000 EXP a grade, up to grade 5.
  void LoadSkills(const std::vector<TreeSkill>& skills) {
    namespace sf = tables::skill_field;
    tables::ListNoticeSink notices;
    fixtures::TableFileWriter w(tables::kSkillLayout);
    for (const TreeSkill& s : skills) {
      w.Add()
          .Str(sf::Name, sf::NameCapacity, "Sk" + std::to_string(s.Id))
          .U16(sf::Id, s.Id)
          .U16(sf::Key, s.Key)
          .U8(sf::FirstGradeFlag, s.Category)
          .U16(sf::Prerequisite1, s.Prereq1)
          .U16(sf::Prerequisite2, s.Prereq2)
          .U16(sf::Icon, s.Icon)
          .U8(sf::MaxGrade, 5)
          .I32(sf::GradeExp, 10000)
          .I32(sf::LearntAt, s.Mission);
    }
    // Loading again destroys the previous table, so SkillTable is pointed at the new one straight
    // away. Record numbers taken earlier should be looked up again.
    skills_ = std::make_unique<TFSkill>();
    skills_->LoadFromBytes(w.Write(), {}, notices);
    SkillTable = skills_.get();
  }

  // Entry n: id, row, column, page, element, owner, words 7..13.
  void SetEntries(const std::vector<TSkillMenuEntry>& entries) {
    // Wiping first keeps a shorter set from leaving old entries behind. The first entry goes to
    // index 1, and the list has 401 places, so at most 400 entries may be passed.
    SkillMenuList = {};
    for (size_t i = 0; i < entries.size(); ++i)
      SkillMenuList[i + 1] = entries[i];
    SkillMenuCount = uint16_t(entries.size());
  }
  static TSkillMenuEntry Entry(uint16_t id, uint16_t row, uint16_t col, uint16_t page,
                               uint16_t element = 1, uint16_t owner = 0) {
    // Words not set here stay zero, so an entry has no prerequisites until the test writes them.
    TSkillMenuEntry e{};
    e[1] = id;
    e[2] = row;
    e[3] = col;
    e[4] = page;
    e[5] = element;
    e[6] = owner;
    return e;
  }

  // Takes the table key, not the id: a skill declared as {12001, 7} is learnt with key 7.
  void Learn(uint16_t key, uint8_t grade, int32_t exp) {
    player_.SkillGrades[key] = grade;
    player_.SkillExps[key] = exp;
  }
  void PutCard(uint8_t slot, uint16_t item, uint16_t value = 0) {
    player_.Inventory[slot].ItemId = item;
    player_.Inventory[slot].Count = 1;
    player_.Inventory[slot].Content = value;
  }
  static void ClearFrameBuffer() {
    std::fill(FrameBuffer, FrameBuffer + size_t(800) * 600, uint16_t(0));
  }
  uint32_t RecordOf(uint16_t id) const { return SkillTable->IndexOf(id); }

  // A solid picture known to the picture database by name.
  void AddPicture(const std::string& name, int32_t w, int32_t h, fixtures::Rgb c) {
    // The bitmap is built in memory and handed over directly, so no file has to be written.
    PicDB->AddPicture(fixtures::MakeBmp(fixtures::Picture(w, h, c)), name, "", 0, true);
  }

  nettest::NetSession net_;
  fixtures::RecordingTimedMsgBox timed_;
  std::vector<std::pair<std::string, int32_t>> timedTexts_;
  TPlayer player_;
  TFq_TalkMsgFormPlus ask_;
  TFq_TalkMsgFormPlus ask2_;
  std::unique_ptr<TFSkill> skills_;
  std::unique_ptr<TFItem> items_;

 private:
  std::array<TSkillMenuEntry, 401> savedMenu_{};
  uint16_t savedCount_ = 0;
};
