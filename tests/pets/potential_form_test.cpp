// The partner potential window: its rows and pages follow the listed
// partners, a try spends the first usable tool on the selected character
// (23/131) after the local checks, and the server's answer (23/238) moves
// the ring with a sound or "Potential failure"; the points button hands the
// character to point forging.
#include "features/pets/potential_form.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/follow_npc.h"
#include "battle/ui/mini_pet_info.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "features/crafting/forging/point_enc_form.h"
#include "fixtures/table_writers.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "gui/lists/img_list_item.h"
#include "gui/widgets/fixed_button.h"
#include "items/item_icon.h"
#include "player/player.h"
#include "tests/support/item_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace {

using nettest::B;
using Lines = std::vector<std::string>;
namespace nf = tables::npc_field;

constexpr uint16_t kPtWolf = 3001, kPtMercenary = 3020, kPtShy = 3021;  // wolves 3001..3010
constexpr uint16_t kPtStone = 34213, kPtGem = 34214, kPtCrystal = 34342;

class PotentialFormTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    fixtures::TableFileWriter npcs(tables::kNpcLayout);
    for (uint16_t wolf = kPtWolf; wolf < kPtWolf + 10; ++wolf)
      npcs.Add().U16(nf::Id, wolf).U8(105, 1);
    npcs.Add().U16(nf::Id, kPtMercenary).U16(nf::Mercenary, 1).U8(105, 1);
    npcs.Add().U16(nf::Id, kPtShy);  // byte 105 is 0: a first point asks
    tables::ListNoticeSink notices;
    npcTable_.LoadFromBytes(npcs.Write(), {}, notices);
    NpcTable = &npcTable_;
    fixtures::TableFileWriter items(tables::kItemLayout, kTestKeys);
    AddItem(items, kPtStone, "Stone");
    AddItem(items, kPtGem, "Gem");
    AddItem(items, kPtCrystal, "Crystal");
    items_ = LoadItems(items, notices);
    ItemTable = items_.get();
    LocalPlayer = player_.get();
    UsePointEncForm = &points_;
    MsgBox3 = &confirm_;
    PotentialForm = &form_;
  }
  void TearDown() override {
    PotentialForm = nullptr;
    MsgBox3 = nullptr;
    UsePointEncForm = nullptr;
    LocalPlayer = nullptr;
    ItemTable = nullptr;
    NpcTable = nullptr;
    PicDbTest::TearDown();
  }
  // Partners in slots 1..n, each listed in its slot's order: wolves of
  // kinds of their own unless a kind is given.
  void Carry(int n, uint16_t npc = 0) {
    for (uint8_t slot = 1; slot <= n; ++slot) {
      ASSERT_TRUE(P().AddPetToSlot(slot, npc ? npc : uint16_t(kPtWolf + slot - 1)));
      P().Pets[slot]->Name = "P" + std::to_string(slot);
    }
  }
  TPlayer& P() { return *player_; }
  // A player without partners.
  void Fresh() {
    player_ = std::make_unique<TPlayer>(-1);
    LocalPlayer = player_.get();
  }
  TFollowNpc& Pet(uint8_t slot) { return *P().Pets[slot]; }
  void Hold(uint8_t slot, uint16_t item, uint8_t count) {
    P().Inventory[slot].ItemId = item;
    P().Inventory[slot].Count = count;
  }
  void Receive(const std::string& body) {
    net_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), body.substr(1));
  }
  Lines Shown() {
    Lines out;
    out.swap(shown_);
    return out;
  }
  void Frame() {
    TFq_HInputDevice device;
    form_.Paint();
    form_.PaintTree(device);
  }

  nettest::NetSession net_{RegisterPotentialMessages};
  TFNpc npcTable_;
  std::unique_ptr<TFItem> items_;
  std::unique_ptr<TPlayer> player_ = std::make_unique<TPlayer>(-1);
  THv_UsePointEncForm points_;
  TFq_TalkMsgFormPlus confirm_;
  TPotentialForm form_;
  Lines shown_;
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    shown_.push_back(text + "/" + std::to_string(ms));
  }};
};

TEST_F(PotentialFormTest, FiveRowsAPageWithThePlayerFirstOnPageOne) {
  struct Case {
    int partners;
    int32_t pages;
    std::vector<int32_t> lines;  // list lines on pages 1, 2, 3
  };
  for (const Case& c : {Case{4, 1, {5}}, Case{5, 2, {5, 1}}, Case{10, 3, {5, 5, 1}}}) {
    Fresh();
    Carry(c.partners);
    form_.CurrentPage = 1;
    form_.Show();
    Frame();
    EXPECT_EQ(form_.PageCount, c.pages) << c.partners;
    for (size_t p = 0; p < c.lines.size(); ++p) {
      form_.CurrentPage = int32_t(p) + 1;
      form_.RefreshList();
      EXPECT_EQ(form_.RowList->Count(), c.lines[p]) << c.partners << " page " << p + 1;
      EXPECT_EQ(form_.Rows[0]->Visible, p == 0);
    }
    // Beyond the last page nothing moves.
    form_.NextPageClick();
    EXPECT_EQ(form_.CurrentPage, c.pages);
  }
}

TEST_F(PotentialFormTest, AMercenaryLeavesItsRowEmptyAndTheOthersKeepTheirPlaces) {
  Carry(3);
  P().Pets[2]->CharId = kPtMercenary;
  form_.Show();
  EXPECT_EQ(form_.RowList->Count(), 3);  // the player, partners 1 and 3
  EXPECT_TRUE(form_.Rows[1]->Visible);
  EXPECT_FALSE(form_.Rows[2]->Visible);
  EXPECT_TRUE(form_.Rows[3]->Visible);
  EXPECT_EQ(form_.Rows[3]->Top, 88 + 34 * 3);
  EXPECT_EQ(form_.RowOfPartner(kPtWolf + 2), 2);  // listed partners only
  // Line 2 means row 2 whatever was skipped: its row has no partner.
  form_.SelectRow(1);
  EXPECT_EQ(form_.SelectedRow, 1);
  form_.SelectRow(2);
  EXPECT_EQ(form_.SelectedRow, 1);
}

// A transformed player shows in the big figure with his own hair and skin
// (look digits 3..8 from before the transformation), the rest as he looks.
TEST_F(PotentialFormTest, ATransformedPlayerKeepsHisOwnHairAndSkin) {
  Carry(1);
  P().PattDigits.fill(7);
  P().PattDigits2.fill(2);
  P().TransformNpcId = 0;
  form_.Show();
  form_.SelectRow(0);
  EXPECT_EQ(form_.Figure->PattDigits[3], 7);
  P().TransformNpcId = 12002;
  form_.SelectRow(0);
  for (size_t i = 0; i < 45; ++i)
    EXPECT_EQ(form_.Figure->PattDigits[i], i >= 3 && i <= 8 ? 2 : 7) << i;
}

TEST_F(PotentialFormTest, AStatusWindowOpeningSelectsThePartnersRow) {
  Carry(7);
  Pet(6).CharId = kPtShy;
  Pet(6).Potential = 3;
  Pet(6).SetAttribute(28, 40);
  form_.ShowFor(6);
  EXPECT_TRUE(form_.Visible);
  EXPECT_EQ(form_.CurrentPage, 2);
  EXPECT_EQ(form_.SelectedRow, 6);
  EXPECT_EQ(form_.DisplayedLevel, 3);
  EXPECT_EQ(form_.StatValues[0], Pet(6).GetAttribute(28) - 3);  // STR without the bonus
}

TEST_F(PotentialFormTest, ATrySpendsTheFirstUsableToolOnTheSelectedCharacter) {
  Carry(2);
  Pet(2).Potential = 4;
  Hold(3, kPtStone, 0);  // an empty stack is no tool
  Hold(5, kPtStone, 2);
  Hold(9, kPtStone, 50);
  form_.OpenWithTool(2);
  form_.Show();
  form_.SelectRow(2);
  form_.StrengthenClick();
  EXPECT_EQ(net_.Sent(), Lines{B({23, 131, 5, 2})});
  EXPECT_TRUE(form_.RequestBody.empty());
  Frame();
  EXPECT_EQ(form_.ToolCount(2), 52);
  EXPECT_FALSE(form_.ToolIcons[3]->Visible);
  EXPECT_TRUE(form_.ToolIcons[1]->Visible);  // 34214 is always shown
  EXPECT_EQ(form_.ToolIcons[2]->Left, 35);
  EXPECT_EQ(form_.ToolIcons[1]->Left, 75);
}

TEST_F(PotentialFormTest, TheFallbackTriesEachToolOnceAndAnIconClickNever) {
  Carry(1);
  form_.Show();
  form_.SelectRow(1);
  // Kind 3 without any tool: all six are tried, the kind stays 3.
  form_.OpenWithTool(3);
  form_.StrengthenClick();
  EXPECT_EQ(form_.ToolKind, 3);
  EXPECT_TRUE(net_.Sent().empty());
  // From kind 2 the order goes on to 34214.
  Hold(7, kPtGem, 1);
  form_.OpenWithTool(2);
  form_.StrengthenClick();
  EXPECT_EQ(form_.ToolKind, 1);
  EXPECT_EQ(net_.Sent(), Lines{B({23, 131, 7, 1})});
  net_.ClearSent();
  // The crystal's icon uses the crystal only.
  form_.ToolIconClick(3);
  EXPECT_EQ(form_.ToolKind, 3);
  EXPECT_TRUE(net_.Sent().empty());
}

TEST_F(PotentialFormTest, TheLocalChecksStopATryBeforeAnythingIsSent) {
  Carry(2);
  Hold(1, kPtStone, 5);
  form_.OpenWithTool(2);
  form_.Show();
  P().Potential = 10;
  form_.SelectRow(0);
  form_.StrengthenClick();
  Pet(1).Caged = 1;
  form_.SelectRow(1);
  form_.StrengthenClick();
  Pet(2).CharId = kPtMercenary;
  form_.SelectRow(2);
  form_.ToolSlot = 1;
  form_.SendStrengthen();
  EXPECT_TRUE(net_.Sent().empty());
  EXPECT_EQ(Shown(), (Lines{"Reached max potential/2000", "Cant upgrade pet in cage/2000",
                            "Mercenary can't use/2000"}));
  // A continuous point forging holds the try.
  Pet(1).Caged = 0;
  points_.Visible = false;
  form_.SelectRow(1);
  points_.Visible = points_.Running = true;
  form_.ToolSlot = 1;
  form_.SendStrengthen();
  EXPECT_EQ(Shown(), Lines{"Stop forging first/2000"});
  EXPECT_TRUE(net_.Sent().empty());
}

TEST_F(PotentialFormTest, AFirstPointOnAShyPartnerAsksFirst) {
  Carry(1, kPtShy);
  Hold(1, kPtStone, 5);
  form_.OpenWithTool(2);
  form_.Show();
  form_.SelectRow(1);
  form_.StrengthenClick();
  EXPECT_TRUE(net_.Sent().empty());
  EXPECT_TRUE(confirm_.Visible);
  EXPECT_NE(confirm_.Text.find("Use Gem?"), std::string::npos);
  confirm_.OkClick();
  EXPECT_EQ(net_.Sent(), Lines{B({23, 131, 1, 1})});
}

TEST_F(PotentialFormTest, TheAnswerMovesTheRingOrSaysItFailed) {
  Carry(2);
  P().Potential = 2;
  Pet(1).Potential = 0;
  form_.Show();
  form_.SelectRow(0);
  form_.Flames[3] = 7;
  Receive(B({23, 238, 1, 0, 3}));
  EXPECT_EQ(P().Potential, 3);
  EXPECT_EQ(form_.DisplayedLevel, 3);
  EXPECT_EQ(form_.Flames[3], 0);  // the new mark starts from its first frame
  Receive(B({23, 238, 1, 0, 3}));
  EXPECT_EQ(Shown(), Lines{"Potential failure/2000"});
  // A partner failing at 0 says nothing; other kinds, targets and levels
  // beyond ten are not the window's.
  Receive(B({23, 238, 1, 1, 0}));
  Receive(B({23, 238, 2, 0, 9}));
  Receive(B({23, 238, 1, 11, 1}));
  Receive(B({23, 238, 1, 0, 11}));
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(P().Potential, 3);
  // The player's answer while a partner is shown changes only the player.
  form_.SelectRow(1);
  Receive(B({23, 238, 1, 0, 2}));
  EXPECT_EQ(P().Potential, 2);
  EXPECT_EQ(form_.DisplayedLevel, 0);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(PotentialFormTest, ThePointsButtonOpensPointForgingForTheShownCharacter) {
  Carry(1);
  P().Potential = 3;
  form_.Show();
  form_.SelectRow(1);
  form_.UsePointButton->OnLeftUp();
  EXPECT_TRUE(points_.Visible);
  EXPECT_EQ(points_.UseMode, 2);
  EXPECT_EQ(points_.PetIndex, 1);
  // A run keeps its target, and a row chosen meanwhile says so.
  points_.Running = true;
  form_.SelectRow(0);
  EXPECT_EQ(form_.SelectedRow, 1);
  points_.Running = false;
  points_.Hide();
  P().Potential = 10;
  form_.SelectRow(0);
  form_.UsePointButton->OnLeftUp();
  EXPECT_FALSE(points_.Visible);
  EXPECT_EQ(Shown(), (Lines{"Stop enhance/2000", "Reached max potential/2000"}));
}

}  // namespace
