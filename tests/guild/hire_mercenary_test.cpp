// The siege's hire window: the count boxes, the checks before hiring, the
// confirmation and the 39/21 body, what Show asks and allows, the closed
// weapon window, the pop-up's lines and place, and the replies that open
// both windows.
#include "features/guild/hire_mercenary_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/human.h"
#include "actors/pattern.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/table_file.h"
#include "features/guild/guild_manage.h"
#include "features/guild/guild_members.h"
#include "fixtures/frame_writer.h"
#include "fixtures/table_writers.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace {

using nettest::B;
using Bodies = std::vector<std::string>;

// The local player and guild row 1 share this id, which lets the form find the hirer's rights in
// the member list.
constexpr uint32_t kHirer = 4101;

class HireMercenary : public ::testing::Test {
 protected:
  // The form reaches its collaborators through globals, so they are pointed at fixture members
  // here and cleared in TearDown before those members die. MsgBox is saved and put back instead of
  // being nulled.
  void SetUp() override {
    HireMercenaryForm = &form_;
    MakeWpnForm = &weapons_;
    OrganManage = &organ_;
    savedBox_ = MsgBox;
    MsgBox = &question_;
    me_.CharId = kHirer;
    // Index 0 is a filler because materials count from 1. 100'000 of each keeps the resource check
    // out of the way until a test lowers the stock.
    me_.GuildResources = {0, 100'000, 100'000, 100'000};
    LocalPlayer = &me_;
    ResetGuildMembers();
    GuildMemberCount = 5;
    GuildMembers[1].Id = kHirer;
    // Right 7 is the one hiring asks for. Clearing it is what makes the boxes read-only and Hire
    // refuse.
    GuildMembers[1].Rights[7] = 1;
  }
  void TearDown() override {
    HireMercenaryForm = nullptr;
    MakeWpnForm = nullptr;
    OrganManage = nullptr;
    MsgBox = savedBox_;
    LocalPlayer = nullptr;
    ResetGuildMembers();
  }
  // The first byte picks the handler and the rest is passed on as its body, so {104, 10} arrives
  // as message 104 with the single byte 10.
  void Dispatch(const std::string& body) {
    net_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), body.substr(1));
  }
  // CountsChanged turns the box text into Counts and writes the corrected text back, so it has to
  // run after the text is set.
  void Type(uint8_t kind, const std::string& text) {
    form_.CountBoxes[kind]->SetText(text);
    form_.CountsChanged();
  }

  nettest::NetSession net_{
      {[](net::Dispatcher& h, net::Composer& b) { RegisterHireMercenaryMessages(h, b); }}};
  TOrgHireMercenaryForm form_;
  TOrgMakeWpnForm weapons_;
  TWk_OrganManage organ_;
  TPlayer me_;
  TFq_TalkMsgFormPlus question_;
  TFq_TalkMsgFormPlus* savedBox_ = nullptr;
  std::vector<std::string> shown_;
  std::vector<int32_t> durations_;
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& t, int32_t ms) {
    shown_.push_back(t);
    durations_.push_back(ms);
  }};
};

TEST_F(HireMercenary, TheCountBoxesHoldANumberUpTo999) {
  const struct {
    const char* Typed;
    const char* Shown;
    uint16_t Count;
  } cases[] = {{"1500", "999", 999}, {"12", "12", 12}, {"", "0", 0}, {"-4", "0", 0}};
  for (const auto& c : cases) {
    Type(1, c.Typed);
    EXPECT_EQ(form_.CountBoxes[1]->Text, c.Shown) << c.Typed;
    EXPECT_EQ(form_.Counts[1], c.Count) << c.Typed;
  }
  Type(2, "30");
  // Text that doesn't parse leaves the count alone, so the 0 from the "-4" case is still there.
  Type(1, "x");
  EXPECT_EQ(form_.Counts[1], 0) << "no number: nothing changes";
  EXPECT_EQ(form_.CountBoxes[1]->MaxLength, 4);
}

TEST_F(HireMercenary, HiringAsksThenSendsKindAndCount) {
  // 260 needs both count bytes: 260 = 1 * 256 + 4, sent low byte first as 4, 1. A count below 256
  // would not show the byte order.
  Type(2, "260");
  form_.HireButtons[2]->OnLeftUp();
  EXPECT_EQ(question_.Text, "Resources can't be restored after hiring. Sure?");
  EXPECT_EQ(form_.PendingKind, 2);
  EXPECT_TRUE(net_.Sent().empty());
  // OK is what sends the body. Afterwards the box, the pending kind and the stored body are all
  // reset, so a second OK has nothing left to repeat.
  question_.OkClick();
  EXPECT_EQ(net_.Sent(), Bodies{B({39, 21, 2, 4, 1})});
  EXPECT_EQ(form_.CountBoxes[2]->Text, "0");
  EXPECT_EQ(form_.PendingKind, 0);
  EXPECT_TRUE(form_.RequestBody.empty());
  net_.ClearSent();
  Type(1, "3");
  form_.Hire(1);
  question_.CancelClick();
  EXPECT_EQ(form_.PendingKind, 0);
  EXPECT_TRUE(net_.Sent().empty());
}

TEST_F(HireMercenary, TheRefusalsComeInTheirOrder) {
  // Each row trips one check and satisfies the others. 950 + 60 = 1010 is over the total, while
  // its wood cost of 60 * 30 = 1800 is covered; 2 of kind 1 cost 60 wood, one more than the 59 in
  // stock.
  const struct {
    uint8_t Kind;
    const char* Count;
    uint16_t Hired;
    int32_t Wood;
    const char* Text;
    int32_t Ms;
  } cases[] = {
      {1, "0", 0, 10'000, "Enter amount", 1'000},
      {1, "60", 950, 10'000, "Total number is above max", 1'500},
      {1, "2", 0, 59, "Low resource", 1'000},
  };
  for (const auto& c : cases) {
    shown_.clear();
    durations_.clear();
    organ_.MercenaryCounts[c.Kind] = c.Hired;
    me_.GuildResources[1] = c.Wood;
    Type(c.Kind, c.Count);
    form_.Hire(c.Kind);
    EXPECT_EQ(shown_, std::vector<std::string>{c.Text}) << c.Text;
    EXPECT_EQ(durations_, std::vector<int32_t>{c.Ms}) << c.Text;
    EXPECT_EQ(form_.PendingKind, 0) << c.Text;
  }
  // The edges that pass.
  organ_.MercenaryCounts[1] = 950;
  me_.GuildResources[1] = 10'000;
  // 950 + 49 = 999, a total that is still allowed.
  Type(1, "49");
  EXPECT_TRUE(form_.CanHire(1));
  organ_.MercenaryCounts[1] = 0;
  // Two of kind 1 cost 60, 100 and 40, so the first two materials are used up exactly and still
  // suffice. A third would need 90 of the first.
  me_.GuildResources = {0, 60, 100, 100};
  Type(1, "2");
  EXPECT_TRUE(form_.CanHire(1));
  EXPECT_TRUE(TOrgHireMercenaryForm::HaveResources(1, 2));
  EXPECT_FALSE(TOrgHireMercenaryForm::HaveResources(1, 3));
  EXPECT_TRUE(TOrgHireMercenaryForm::HaveResources(2, 0));
  // The price table, and nothing outside its kinds and resources.
  const int32_t prices[3][3] = {{30, 50, 20}, {80, 40, 30}};
  for (uint8_t kind = 1; kind <= 2; ++kind)
    for (uint8_t m = 1; m <= 3; ++m)
      EXPECT_EQ(MercenaryPrice(kind, m), prices[kind - 1][m - 1]) << int(kind) << int(m);
  // A kind or material outside the table costs 0 instead of reading past its end.
  EXPECT_EQ(MercenaryPrice(3, 1), 0);
  EXPECT_EQ(MercenaryPrice(1, 4), 0);
  EXPECT_EQ(MercenaryNpcId(1), 17'927);
  EXPECT_EQ(MercenaryNpcId(2), 17'929);
}

TEST_F(HireMercenary, WithoutTheRightTheBoxesAreReadOnlyAndHiringIsRefused) {
  form_.Show();
  EXPECT_EQ(net_.Sent(), Bodies{B({39, 20})});
  EXPECT_FALSE(form_.CountBoxes[1]->ReadOnly);
  form_.Hide();
  GuildMembers[1].Rights[7] = 0;
  // A leftover count is planted while the window is hidden, to show that the next Show puts it
  // back to 0.
  form_.CountBoxes[1]->SetText("5");
  form_.Show();
  EXPECT_TRUE(form_.CountBoxes[1]->ReadOnly);
  EXPECT_TRUE(form_.CountBoxes[2]->ReadOnly);
  EXPECT_EQ(form_.CountBoxes[1]->Text, "0") << "Show resets the counts";
  form_.CountBoxes[1]->SetText("5");
  form_.Hire(1);
  EXPECT_EQ(shown_, std::vector<std::string>{"Mercenaries permission required"});
  // A confirmation still open when the right goes sends nothing.
  form_.PendingKind = 1;
  form_.DoHire();
  EXPECT_EQ(net_.Sent(), (Bodies{B({39, 20}), B({39, 20})}));
}

TEST_F(HireMercenary, TheRepliesOpenTheHireWindowAndTheClosedWeaponWindow) {
  Dispatch(B({104, 10}));
  EXPECT_TRUE(form_.Visible);
  // This reply leaves the weapon window shut and puts up a notice instead. The single line in
  // shown_ also proves that opening the hire window gave no message.
  Dispatch(B({104, 9}));
  EXPECT_FALSE(weapons_.Visible);
  EXPECT_EQ(shown_, std::vector<std::string>{"Closed this week"});
}

TEST_F(HireMercenary, ThePopUpListsTheAttributesAndStaysOnTheScreen) {
  TRz_PopNpcInfoForm pop(0, 2);
  pop.Fill();
  ASSERT_EQ(pop.Lines.size(), 10u);
  EXPECT_EQ(pop.Lines[0], "[]");
  EXPECT_EQ(pop.Lines[9], "POW Energy:");
  EXPECT_TRUE(pop.Visible);
  pop.Lines.push_back("Structure Damage: 4. Long attack range.");  // 39 bytes: 3 more lines
  // The long line wraps, and ExtraLines carries the rows that Lines.size() doesn't count: 11 lines
  // + 3 = 14 rows of 20 pixels, plus 8, gives a height of 288.
  pop.ExtraLines = 3;
  // At x = 700 the pop-up would cross the right edge, so Left is pinned to it. Its bottom is 285 +
  // 288 = 573, still on the screen, so Top keeps its normal offset.
  pop.Place(700, 100);
  EXPECT_EQ(pop.Left, 800 - TRz_PopNpcInfoForm::kWidth);
  EXPECT_EQ(pop.Top, 100 + 67 + 118);
  EXPECT_EQ(pop.Height, 14 * 20 + 8);
  // Here the width fits and Left is just x + 3, but 400 + 67 + 118 + 288 = 873 passes 600, so the
  // pop-up is pushed up to 600 - 288 = 312.
  pop.Place(300, 400);
  EXPECT_EQ(pop.Left, 303);
  EXPECT_EQ(pop.Top, 600 - pop.Height);
}

TEST(HireMercenaryRow, TheFigureWearsTheNpcsFourLookNumbers) {
  namespace nf = tables::npc_field;
  fixtures::TableFileWriter npcs(tables::kNpcLayout);
  npcs.Add()
      .Str(nf::Name, nf::NameCapacity, "Archer")
      .U16(nf::Id, MercenaryNpcId(2))
      .I32(nf::Look1, 111222333)
      .I32(nf::Look2, 444555666)
      .I32(nf::Look3, 777888999)
      .I32(nf::Look4, 123456789);
  tables::ListNoticeSink notices;
  TFNpc table;
  table.LoadFromBytes(npcs.Write(), {}, notices);
  // The rows read the table while they are constructed, so the global is needed for these two
  // lines alone and is cleared before the local table goes away.
  NpcTable = &table;
  TRz_HireNPCInfo row(nullptr, 2);
  TRz_HireNPCInfo other(nullptr, 1);  // no record: the figure keeps its own digits
  NpcTable = nullptr;
  TPattDigits expected{};
  int32_t part = 1;
  // The expected digits are built with the same routine, giving the four look numbers to parts 1
  // to 4 in order. Swapped parts would therefore fail the comparison.
  for (const int32_t look : {111222333, 444555666, 777888999, 123456789})
    SeparatePatt(expected, look, part++, 255);
  EXPECT_EQ(row.Figure->PattDigits, expected);
  EXPECT_NE(expected, TPattDigits{}) << "four parts of the digits were written";
  EXPECT_EQ(other.Figure->PattDigits, TPattDigits{});
}

}  // namespace
