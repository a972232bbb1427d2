/*
 * Drives two skill planner windows, one for the player and one for a pet, by clicking nodes
 * against small skill and NPC tables built in memory. The shared fixture fills the tables, gives
 * the player a type and 20 free points, and records message box texts, where most refusals show.
 * Player tests set the attributes first and then open a new window, which takes its points from
 * them; partner tests put a pet in slot 1 and hand it to the window. The checks follow free
 * points, pending levels, hints and descriptions, and one test compares the painted page with a
 * stored picture.
 */
#include "features/skills/skill_planners.h"

#include <gtest/gtest.h>
#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "actors/follow_npc.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "fixtures/sample_font.h"
#include "fixtures/sample_screens.h"
#include "fixtures/sample_skill_planners.h"
#include "fixtures/table_writers.h"
#include "graphics/digit_pictures.h"
#include "gui/input/input_device.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "tests/support/battle_field_test.h"
#include "tests/support/golden_image.h"
#include "tests/support/timed_msg_box.h"
#include "text/draw_font.h"

namespace {

namespace sf = tables::skill_field;
namespace nf = tables::npc_field;

struct PlannerSkill {
  uint16_t Id;
  const char* Name;
  uint8_t Price = 3;
  uint16_t Sp = 5;
  uint16_t Prerequisite = 0;
};

class PlannerTest : public BattleFieldTest {
 protected:
  void SetUp() override {
    BattleFieldTest::SetUp();
    player_.BattleRole = 0;
    // Rows need not be in id order, and a node's number is not the id's offset: page 0 has 10003
    // on node 1, and page 3 has 13012 on node 4 before 13011 on node 5.
    const std::vector<PlannerSkill> skills = {
        {10001, "Fire Ball"},
        {10003, "Fire Wall", 3, 5, 10001},
        {11001, "Wind Cut"},
        {12001, "Rock", 6},
        {13001, "Water Drop"},
        {13011, "Ice Shard"},
        {13012, "Frost Nova"},
        {13014, "Blizzard", 2, 30, 13012},
        {13015, "Deluge"},
        {12016, "Earthquake", 4, 40},
        {11005, "Gust"},
        {14026, "Sealed"},
        {13013, "A name long enough to be cut"},
    };
    fixtures::TableFileWriter sw(tables::kSkillLayout);
    for (const PlannerSkill& s : skills) {
      sw.Add()
          .U16(sf::Id, s.Id)
          .Str(sf::Name, sf::NameCapacity, s.Name)
          .U8(sf::PointsPerLevel, s.Price)
          .U16(sf::SpCost, s.Sp)
          .U8(sf::ActionKind, 5)
          .U8(sf::TargetCount, 8)
          .U16(sf::Prerequisite1, s.Prerequisite);
    }
    UseSkills(sw);
    fixtures::TableFileWriter nw(tables::kNpcLayout);
    nw.Add()
        .U16(nf::Id, 3001)
        .U16(nf::Skills, 13001)
        .U16(nf::Skills + 2, 11005)
        .U16(nf::Skills + 4, 12016);
    nw.Add().U16(nf::Id, 3002).U16(nf::Skills, 13011).U16(nf::Skills + 2, 13012);
    tables::ListNoticeSink notices;
    npcs_.LoadFromBytes(nw.Write(), {}, notices);
    NpcTable = &npcs_;
    SetType(1);
    // Attribute 37 holds the free points; attribute 24, stored by SetType, decides which page is
    // the player's own.
    player_.StoreAttribute(37, 20);
  }

  void SetType(int32_t type) { player_.StoreAttribute(24, type); }

  std::string LastText() const { return texts_.empty() ? std::string() : texts_.back(); }

  std::vector<std::string> texts_;
  fixtures::RecordingTimedMsgBox box_{
      [this](const std::string& text, int32_t) { texts_.push_back(text); }};
  TFNpc npcs_;
};

// --- Player planner ------------------------------------------------------------------------

class SkillPlannerTest : public PlannerTest {
 protected:
  // Each call builds a new window, so pending levels of an earlier one are gone and the points
  // come from the player's current attribute.
  void Open() {
    form_ = std::make_unique<TFq_SkillTreeForm>();
    form_->Show();
  }
  // Packs page and node into one tag, for example page 3, node 6 becomes 306.
  void Click(int32_t page, int32_t node) { form_->NodeClick(page * 100 + node); }
  TFq_TreeNodeBtn& Node(int32_t page, int32_t node) { return *form_->NodeAt(page, node); }

  std::unique_ptr<TFq_SkillTreeForm> form_;
};

// On the own page 0 the first level costs the price, 20 - 3 = 17; on another page it costs twice
// the price, 20 - 6 = 14. Each further level costs 1. A first level that the points cannot cover
// is refused with the full cost in the text and leaves the node locked, while a later level has a
// refusal text of its own.
TEST_F(SkillPlannerTest, TheFirstLevelCostsThePriceDoubledAwayFromTheOwnPageThenOnePointEach) {
  struct Case {
    const char* Name;
    int32_t Page, Node, Points;
    std::vector<int32_t> After;  // free points after each click
    std::string Refusal;         // the text of the click after them
  };
  const std::vector<Case> cases = {
      {"own page, price 3", 0, 0, 20, {17, 16, 15}, ""},
      {"other page, price 3", 1, 0, 20, {14, 13}, ""},
      {"other page, price 6, 5 points", 3, 0, 5, {}, "Need to learn 6Skill Point"},
      {"one point left after the first level", 0, 0, 4, {1, 0}, "Not enough points"},
  };
  for (const Case& c : cases) {
    player_.StoreAttribute(37, c.Points);
    texts_.clear();
    Open();
    for (const int32_t after : c.After) {
      Click(c.Page, c.Node);
      EXPECT_EQ(form_->Points, after) << c.Name;
    }
    if (!c.Refusal.empty()) {
      Click(c.Page, c.Node);
      EXPECT_EQ(LastText(), c.Refusal) << c.Name;
    }
    EXPECT_EQ(Node(c.Page, c.Node).Pending, c.After.size()) << c.Name;
    EXPECT_EQ(Node(c.Page, c.Node).Locked, c.After.empty()) << c.Name;
  }
}

TEST_F(SkillPlannerTest, LevelTenRefusesBeforeAnyPointTestAndTheHintCarriesTheLevel) {
  // Ten levels on the own page cost exactly 3 + 9 = 12 points. At the eleventh click both the
  // level limit and the lack of points could refuse, and the text shows that the limit is tested
  // first.
  player_.StoreAttribute(37, 12);
  Open();
  for (int i = 0; i < 10; ++i)
    Click(0, 0);
  EXPECT_EQ(form_->Points, 0);
  EXPECT_TRUE(texts_.empty());
  EXPECT_EQ(Node(0, 0).Hint, "Fire Ball Grade:10");
  Click(0, 0);
  EXPECT_EQ(LastText(), "Reached max LV");
  // The name with " Grade:" is cut to 26 bytes before the level.
  player_.StoreAttribute(37, 99);
  Open();
  form_->SelectPage(3);
  for (int32_t n : {0, 7, 8, 9, 10, 11})
    Click(3, n);
  // The name arrives as 20 bytes; with the 7 of " Grade:" that makes 27, so the cut to 26 takes
  // the colon and the level follows "Grade" directly.
  EXPECT_EQ(Node(3, 11).Hint, "A name long enough t Grade1");
}

TEST_F(SkillPlannerTest, PrerequisitesNameTheSkillToLearnAndBlizzardTakesEither) {
  player_.StoreAttribute(37, 99);
  Open();
  Click(0, 1);
  EXPECT_EQ(LastText(), "Learn Fire Ball");
  EXPECT_EQ(Node(0, 1).Pending, 0);
  // The table row names just 13012 as prerequisite, so the alternative 13011 comes from the
  // planner's own handling of this skill.
  Click(3, 6);  // 13014 after 13012 (node 4) or 13011 (node 5)
  EXPECT_EQ(LastText(), "Learn Frost Nova, or Ice Shard");
  for (const int32_t n : {0, 1, 2, 3, 5})
    Click(3, n);
  const size_t before = texts_.size();
  Click(3, 6);
  EXPECT_EQ(texts_.size(), before);
  EXPECT_EQ(Node(3, 6).Pending, 1) << "one prerequisite with a level suffices";
  // The placeholder takes no click and tells nothing.
  Click(0, 15);
  EXPECT_EQ(Node(0, 15).Pending, 0);
  EXPECT_EQ(texts_.size(), before);
}

TEST_F(SkillPlannerTest, DescriptionsCountThePriceOfTheirPageAndNameThePrerequisites) {
  Open();
  EXPECT_EQ(Node(0, 1).Description,
            "Learn first 3pts, needed per LV 1pts, can Recovery "
            "All, consume SP 5pts. First learn Fire Ball, press to upgrade.");
  // Page 3 is not the own page of type 1, so the price 2 appears doubled as 4.
  EXPECT_EQ(Node(3, 6).Description,
            "Learn first 4pts, needed per LV 1pts, can Recovery All, consume SP 30pts"
            ". First learn Frost Nova or Ice Shard, press to upgrade.");
  EXPECT_EQ(Node(0, 15).Description, "");
  EXPECT_EQ(Node(0, 0).Hint, "Fire Ball");
}

TEST_F(SkillPlannerTest, PagesRefusedByTheTypeStayClosedAndOtherTypesOpenThePageOne) {
  struct Case {
    int32_t Type;
    int32_t Own;      // the page the window opens on
    int32_t Refused;  // -1: none
    std::string Text;
  };
  // For types 1 to 4 the own page is type - 1 and the refused one is (own + 2) mod 4: type 3 opens
  // page 2 and is refused page 0. Types 0 and 7 fall back to page 0 and are refused nothing.
  const std::vector<Case> cases = {
      {1, 0, 2, "Can't learn fire skill"},
      {2, 1, 3, "Can't learn wind skill"},
      {3, 2, 0, "Can't learn Earth skill"},
      {4, 3, 1, "Can't learn this skill"},
      {0, 0, -1, ""},
      {7, 0, -1, ""},
  };
  for (const Case& c : cases) {
    SetType(c.Type);
    texts_.clear();
    Open();
    EXPECT_EQ(form_->CurrentPage, c.Own) << c.Type;
    EXPECT_EQ(form_->PictureName, "Form_SkillTree" + std::to_string(c.Own + 1));
    for (int32_t page = 0; page < 5; ++page) {
      // Going back to the own page first makes a refusal visible as staying there, whatever page
      // was tried before.
      form_->SelectPage(c.Own);
      form_->SelectPage(page);
      const bool refused = page == c.Refused;
      EXPECT_EQ(form_->CurrentPage, refused ? c.Own : page) << c.Type << " page " << page;
      EXPECT_EQ(Node(page, 0).Visible, !refused) << c.Type << " page " << page;
    }
    if (c.Refused >= 0) {
      ASSERT_EQ(texts_.size(), 1u) << c.Type;
      EXPECT_EQ(texts_[0], c.Text);
    } else {
      EXPECT_TRUE(texts_.empty()) << c.Type;
    }
  }
  // The grid page takes no clicks.
  form_->SelectPage(4);
  Click(4, 0);
  EXPECT_EQ(Node(4, 0).Pending, 0);
  EXPECT_EQ(Node(4, 0).SkillId, 14001u);
}

TEST_F(SkillPlannerTest, CancelGivesBackTheCurrentPageOnlyAndReopeningStartsAgain) {
  Open();
  form_->Show();
  Click(0, 0);  // 3
  Click(0, 0);  // 1
  form_->SelectPage(1);
  Click(1, 0);  // 6
  EXPECT_EQ(form_->Points, 10);
  // Points ran 20 - 3 - 1 - 6 = 10. Cancelling on page 1 returns its 6, giving 16, while the two
  // levels of page 0 stay pending until the next Show starts again from 20.
  form_->CancelClick();
  EXPECT_FALSE(form_->Visible);
  EXPECT_EQ(form_->Points, 16);
  EXPECT_EQ(Node(0, 0).Pending, 2);
  EXPECT_EQ(Node(1, 0).Pending, 0);
  form_->Show();
  EXPECT_EQ(form_->Points, 20);
  EXPECT_EQ(Node(0, 0).Pending, 0);
  EXPECT_TRUE(Node(0, 0).Locked);
}

TEST_F(SkillPlannerTest, OkKeepsTheWindowOnMap10701AndClosesElsewhere) {
  Open();
  player_.MapNo = 10701;
  form_->OkClick();
  EXPECT_TRUE(form_->Visible);
  EXPECT_EQ(LastText(), "Temporarily unavailable here");
  player_.MapNo = 100;
  form_->OkClick();
  EXPECT_FALSE(form_->Visible);
  EXPECT_TRUE(SendQueue->empty());
}

// The player's own page with two levels on its first node, the mouse over
// it: the points, the level-up mark, the node's level and description.
TEST_F(SkillPlannerTest, GoldenOfThePlayersOwnPage) {
  fixtures::WriteSampleScreenPictures(dir_.Path());
  fixtures::WriteSampleSkillPlannerPictures(dir_.Path());
  fixtures::WriteSampleFonts(dir_.Path());
  platform::ForgetDirectoryCache();
  LoadNumberPictures();
  DrawFont = new TDrawFont(dir_.Path() + "/Font");
  DrawFont->SetTarget(800, 600, FrameBuffer);
  FrameTime = 0;
  Open();
  Click(0, 0);
  Click(0, 0);
  Click(0, 8);
  TFq_HInputDevice device;
  device.InputMouseMove(0, form_->Left + 296 + 16, form_->Top + 80 + 16);
  std::fill(FrameBuffer, FrameBuffer + size_t(800) * 600, uint16_t(0));
  for (int frame = 0; frame < 2; ++frame)
    form_->PaintTree(device);
  std::vector<uint16_t> crop;
  for (int32_t y = 0; y < form_->Height; ++y)
    for (int32_t x = 0; x < form_->Width; ++x)
      crop.push_back(Fb(form_->Left + x, form_->Top + y));
  // The font and its glyph caches are global; they are released here so that later tests do not
  // draw with what this one loaded.
  delete DrawFont;
  DrawFont = nullptr;
  TDrawFont::ResetGlyphCaches();
  ResetDigitPictures();
  EXPECT_EQ(form_->DescriptionText.substr(0, 16), "Learn first 3pts");
  EXPECT_EQ(fixtures::CheckGolden("tests/skills/golden/skill_tree_own_page.png", crop, form_->Width,
                                  form_->Height),
            "");
}

// --- Partner planner --------------------------------------------------------------------------

class NPCSkillTreeFormTest : public PlannerTest {
 protected:
  // The local player's pet in slot 1.
  TFollowNpc& Partner(uint32_t npc, uint16_t item = 0) {
    // Replacing the pet in slot 1 destroys the former one, so a reference from an earlier call is
    // dead after the next call. The new pet has 5 free points, and `item` goes to equipment place
    // 6, which can open the final skill.
    auto pet = std::make_unique<TFollowNpc>(1, 0);
    pet->CharId = npc;
    pet->LookReady = 1;
    pet->StoreAttribute(37, 5);
    pet->EquipLooks[6].ItemId = item;
    player_.Pets[1] = std::move(pet);
    pet_ = player_.Pets[1].get();
    return *pet_;
  }
  void Open(TFollowNpc& partner) {
    form_.Show();
    form_.ShowPartner(&partner);
  }
  // Nodes 1 to 3 stand for the NPC's innate skills in table order.
  TFq_TreeNodeBtn& Node(int32_t n) { return *form_.Nodes[size_t(n)]; }

  TFq_NPCSkillTreeForm form_;
  TFollowNpc* pet_ = nullptr;
};

TEST_F(NPCSkillTreeFormTest, AFinalSkillHidesBehindThePlaceholderUnlessAnOpeningItemIsWorn) {
  struct Case {
    uint16_t Item;
    uint32_t Shown;
  };
  // The cases cover both edges of the range: 23086 and 23089 reveal 12016, while their neighbours
  // 23085 and 23090 do not.
  for (const Case c : {Case{0, 14026}, Case{23085, 14026}, Case{23086, 12016}, Case{23089, 12016},
                       Case{23090, 14026}}) {
    Open(Partner(3001, c.Item));
    EXPECT_EQ(Node(3).SkillId, c.Shown) << c.Item;
    EXPECT_EQ(ShownInnateSkill(*pet_, 3), c.Shown) << c.Item;
    // The table has a row named Sealed for 14026, yet the node shows neither a name nor a
    // description.
    if (c.Shown == 14026) {
      EXPECT_EQ(Node(3).Description, "") << c.Item;
      EXPECT_EQ(Node(3).Hint, "") << c.Item;
    } else {
      // A final skill is not raised with points, so the "Learn first" part is missing and the text
      // begins with its comma.
      EXPECT_EQ(Node(3).Description, ", can Recovery All, consume SP 40pts, press to upgrade.");
      EXPECT_EQ(Node(3).Hint, "Earthquake Grade:0");
    }
    form_.NodeClick(3);
    EXPECT_EQ(form_.Points, 5) << "neither the placeholder nor a final skill is raised";
  }
  EXPECT_TRUE(IsElementFinalSkill(13015));
  EXPECT_FALSE(IsElementFinalSkill(0));
}

TEST_F(NPCSkillTreeFormTest, OnePointALevelUpToTenAndTheRefusalsInTheirOrder) {
  TFollowNpc& p = Partner(3001);
  // Levels are set before Open, because the window takes them over from the pet.
  p.InnateSkillLevels[1] = 10;
  p.InnateSkillLevels[2] = 3;
  Open(p);
  EXPECT_EQ(Node(2).Description,
            "Learn first 3pts, needed per LV 1pts, can Recovery All, consume SP 5pts, press to "
            "upgrade.");
  form_.NodeClick(2);
  EXPECT_EQ(form_.Points, 4);
  // The pet's 3 levels plus the pending one. The raise cost 1 point, although the description
  // names a first price of 3.
  EXPECT_EQ(Node(2).Hint, "Gust Grade:4");
  form_.Points = 0;
  form_.NodeClick(1);
  EXPECT_EQ(LastText(), "Reached max LV");
  // Without an opening item node 3 holds the placeholder, so its refusal shows that the points are
  // tested before the kind of skill.
  for (const int32_t n : {2, 3}) {
    texts_.clear();
    form_.NodeClick(n);
    EXPECT_EQ(LastText(), "Not enough points") << n;
  }
}

TEST_F(NPCSkillTreeFormTest, AMissingThirdSkillLeavesItsNodeDisabledAndOkNeedsARaise) {
  Open(Partner(3002));
  EXPECT_TRUE(Node(3).Disabled);
  EXPECT_FALSE(Node(3).OnLeftUpTag);
  EXPECT_EQ(Node(3).SkillId, 0u);
  EXPECT_FALSE(Node(2).Disabled);
  form_.OkClick();
  EXPECT_TRUE(form_.Visible) << "nothing raised";
  form_.NodeClick(2);
  form_.NodeClick(2);
  form_.OkClick();
  EXPECT_FALSE(form_.Visible);
  // 13012 is 0x32D4, stored low byte first as D4 32, followed by the raised levels in one byte.
  EXPECT_EQ(form_.PlanBody, std::string("\xD4\x32\x02", 3)) << "13012, level 2";
  EXPECT_TRUE(SendQueue->empty());
  EXPECT_EQ(form_.PlanPetSlot, 1);
  // Refresh refills from the partner: the plan is gone.
  form_.Refresh();
  EXPECT_EQ(form_.Points, 5);
  EXPECT_EQ(Node(2).Pending, 0);
  // A partner that left the player is forgotten, not read.
  form_.NodeClick(2);
  player_.Pets[1].reset();
  form_.Refresh();
  EXPECT_EQ(form_.Partner, nullptr);
  // With no partner there is nothing to refill from, so the pending level stays.
  EXPECT_EQ(Node(2).Pending, 1);
}

}  // namespace
