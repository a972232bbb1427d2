// The fort editor: slot geometry, the castle grid from the battle-ground
// tables, the height correction, the editor reply's cases, the entry check,
// the mouse's place/pick/move/delete requests and the hold-to-pan; the kind
// window's castle switch and the siege test panel's requests.
#include "features/guild/fort_editor.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "data/fight_scene_tables.h"
#include "data/lookups.h"
#include "data/table_file.h"
#include "features/guild/castle_manage.h"
#include "features/guild/fort_windows.h"
#include "features/guild/guild_manage.h"
#include "features/guild/guild_members.h"
#include "features/guild/siege_test_panel.h"
#include "features/social/guild_battle_page.h"
#include "features/social/guild_page_links.h"
#include "fixtures/fight_scene_writers.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"
#include "world/actor_set.h"
#include "world/map.h"

namespace fort_editor_test {
namespace {

using Lines = std::vector<std::string>;
using nettest::B;

// SetUp puts the player in this scene. The entry tests move away from it, to 100 or 61001, where
// the request or the check depends on the scene.
constexpr uint16_t kEditorScene = 10504;
// The number joins the two tables: the fight-enter record and the chip record both carry it, which
// is how castle 1 leads to its cells.
constexpr uint16_t kBattleScene = 20504;

// Castle 1's battle scene: every slot cell open ground, a raised cell of
// height 2 at (30, 20) and a cell of a kind that is no ground at (30, 22).
fixtures::ChipFileRecord FortChip() {
  fixtures::ChipFileRecord r;
  r.GroundMap = 100;
  r.SceneNumber = kBattleScene;
  // Castle 1 has 13 columns of 4 slots, so this writes 52 ground cells. They come from SlotCell,
  // so the ground lies where the editor looks for the slots; both indexes count from 1.
  for (int32_t i = 1; i <= 13; ++i)
    for (int32_t j = 1; j <= 4; ++j) {
      const TBattleCell c = TCastleEdit::SlotCell(1, i, j);
      TChipCell cell;
      cell.X = uint8_t(c.X);
      cell.Y = uint8_t(c.Y);
      cell.Kind = 1;
      r.Cells.push_back(cell);
    }
  // Kind 2 counts as ground just as kind 1 does. The height of 2 is the largest here and becomes
  // the grid's MaxHeight.
  TChipCell high;
  high.X = 30;
  high.Y = 20;
  high.Kind = 2;
  high.Height = 2;
  r.Cells.push_back(high);
  // Copied from the raised cell, so X stays 30 and only row, kind and height differ. Its height of
  // 1 stays below the other's 2, so MaxHeight still comes from (30, 20).
  TChipCell wall = high;
  wall.Y = 22;
  wall.Kind = 4;
  wall.Height = 1;
  r.Cells.push_back(wall);
  return r;
}

// The screen point inside a cell's box with the view at the origin.
TPoint ScreenOf(TBattleCell c) {
  // The pixel is the corner of the cell's box. The offset of 50 and 25 moves the point inside, so
  // a press doesn't land on an edge shared with a neighbour.
  const TFieldPixel p = BattleCellToScreen(c.X, c.Y);
  return {p.X + 50, p.Y + 25};
}

// The editor and its windows are found through global pointers, so the fixture owns one object of
// each and points the globals at them. Tests feed server bodies in with Receive or mouse presses
// with Press, then compare the requests sent, the timed boxes shown and the chat lines said.
class FortEditorTest : public ::testing::Test {
 public:
  // Leaves a player who passes the entry check: in a listed guild, with the build right, no war
  // and a ready scene. The refusal cases each start from this state and spoil it.
  void SetUp() override {
    me_.CharId = 7;
    me_.GuildId = 70;
    me_.SceneNumber = kEditorScene;
    LocalPlayer = &me_;
    OrganManage = &organ_;
    CastleManage = &castle_;
    CastleEdit = &edit_;
    CastleEditForm = &form_;
    CastleResourceForm = &resources_;
    DebugTestForm = &panel_;
    TalkMsgForm = &log_;
    HumManage = &actors_;
    actors_.SceneReady = 1;
    SceneMap = &map_;
    // Unlike the other pointers, MsgBox gets its earlier value back in TearDown, so it has to be
    // saved before question_ takes its place.
    savedBox_ = MsgBox;
    MsgBox = &question_;
    ResetGuildMembers();
    // The id must equal me_.CharId, since the player's rights are looked up in the member list.
    GuildMembers[1].Id = 7;
    // Rights[6] is the flag the entry check wants for building; with 0 here a request for mode 2
    // is refused without a message.
    GuildMembers[1].Rights[6] = 1;
    GuildMemberCount = 5;
    GuildBattleTable().Clear();
    // The entry check wants the player's guild in this table. Clearing the table is enough to have
    // the request refused.
    GuildBattleTable().Entries[1].GuildId = 70;
    GuildBattleTable().Entries[1].GuildName = "Rose";
    GuildPageLinks().GuildName = [] { return std::string("Rose"); };
    tables::ListNoticeSink notices;
    chips_.LoadFromBytes(fixtures::MakeChipFile({FortChip()}), notices);
    // The single fight-enter record serves castle 1. Castle 2 finds none and so loads an empty
    // grid.
    fixtures::EnterFileRecord enter;
    enter.Key = 99997;
    enter.SceneNumber = kBattleScene;
    enters_.LoadFromBytes(fixtures::MakeEnterFile({enter}), notices);
    FightSceneTable = &chips_;
    FightEnterTable = &enters_;
  }
  // Also called by hand between the cases of the entry check, so SetUp and TearDown must work as a
  // pair that can be repeated within one test.
  void TearDown() override {
    FightSceneTable = nullptr;
    FightEnterTable = nullptr;
    GuildPageLinks().GuildName = nullptr;
    GuildBattleTable().Clear();
    ResetGuildMembers();
    MsgBox = savedBox_;
    SceneMap = nullptr;
    TalkMsgForm = nullptr;
    DebugTestForm = nullptr;
    CastleResourceForm = nullptr;
    CastleEditForm = nullptr;
    CastleEdit = nullptr;
    CastleManage = nullptr;
    OrganManage = nullptr;
    LocalPlayer = nullptr;
  }
  // The first byte of a body is the message number the dispatcher chooses by; the handler gets
  // what follows it.
  void Receive(const std::string& body) {
    net_.Connect.DispatchMessage(uint8_t(body[0]), body.substr(1));
  }
  // Building castle 1 with a barricade in hand.
  void Build() {
    // Case 1 of the 70/8 reply carries the mode and then the castle: mode 2 is building, mode 1
    // watching.
    Receive(B({70, 8, 1, 2, 1}));
    // Entering says two hint lines. Emptying both records here lets a test compare only what its
    // own clicks cause.
    net_.ClearSent();
    log_.ClearAll();
  }
  // Button 0 is the left one and 1 the right one. Down and up share one point and the clock stands
  // still between them, so the press stays below the 400 ms that would start a pan.
  void Press(uint8_t button, TBattleCell c) {
    const TPoint p = ScreenOf(c);
    edit_.MouseDown(button, 0, p.X, p.Y);
    edit_.MouseUp(button, 0, p.X, p.Y);
  }
  Lines Sent() const { return net_.Sent(); }
  // Reading empties the log, so each call returns only the lines said since the one before.
  Lines Said() {
    Lines out(log_.ChatList->Lines.begin(), log_.ChatList->Lines.end());
    log_.ClearAll();
    return out;
  }

  // Both halves are needed: the handlers take what Receive dispatches, and the composers write the
  // requests that Sent returns.
  nettest::NetSession net_{[](net::Dispatcher& h, net::Composer& b) {
    RegisterFortEditorMessages(h);
    RegisterFortEditorRequests(b);
  }};
  TPlayer me_;
  TWk_OrganManage organ_;
  TCastleManage castle_;
  TCastleEdit edit_;
  TRz_CastleEditForm form_;
  TRz_CastleResourceForm resources_;
  TRz_DebugTestForm panel_;
  TTalkMsgForm log_;
  THumManage actors_;
  TMap map_;
  TFightSceInfo chips_;
  TFightEnterInfo enters_;
  TFq_TalkMsgFormPlus question_;
  TFq_TalkMsgFormPlus* savedBox_ = nullptr;
  // Declared before box_, whose callback appends to it. Members are destroyed in reverse order, so
  // the list outlives the box that writes to it.
  Lines shown_;
  // Text and duration are joined into one string, so a single comparison checks both, as in "Can't
  // teleport 1500".
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    shown_.push_back(text + " " + std::to_string(ms));
  }};
};

TEST(FortSlots, EachCastlesSlotsWalkFromItsOriginAndNeverOverlap) {
  EXPECT_EQ(TCastleEdit::SlotCell(1, 1, 1), (TBattleCell{7, 37}));
  EXPECT_EQ(TCastleEdit::SlotCell(2, 1, 1), (TBattleCell{13, 64}));
  EXPECT_EQ(TCastleEdit::SlotCell(3, 1, 1), (TBattleCell{11, 37}));
  // j steps down-right, i steps up-right (row 37 is odd: x moves on).
  EXPECT_EQ(TCastleEdit::SlotCell(1, 1, 2), (TBattleCell{8, 38}));
  // From (7, 37) a step in i goes one row up to 36, and as 37 is odd, x goes from 7 to 8.
  EXPECT_EQ(TCastleEdit::SlotCell(1, 2, 1), (TBattleCell{8, 36}));
  // The sizes give 52, 104 and 65 slots. Castle 2 is twice as wide as castle 1, and castle 3 has
  // one more row.
  const struct { int32_t Castle, Columns, Rows; } kCastles[] = {{1, 13, 4}, {2, 26, 4}, {3, 13, 5}};
  for (const auto& c : kCastles) {
    // A set drops duplicates, so its size equals columns times rows only when no two slots share a
    // cell.
    std::set<std::pair<int32_t, int32_t>> cells;
    for (int32_t i = 1; i <= c.Columns; ++i)
      for (int32_t j = 1; j <= c.Rows; ++j) {
        const TBattleCell cell = TCastleEdit::SlotCell(c.Castle, i, j);
        ASSERT_TRUE(IsValidBattleCell(cell));
        cells.insert({cell.X, cell.Y});
        // SlotOfCell must undo SlotCell for each slot, because clicks arrive as cells while the
        // layout is kept by slot.
        EXPECT_EQ(TCastleEdit::SlotOfCell(c.Castle, cell), (TFortSlot{i, j}));
      }
    EXPECT_EQ(cells.size(), size_t(c.Columns * c.Rows)) << "castle " << c.Castle;
    // An X of 256 marks a slot outside the castle. It lies past what the byte coordinates of a
    // chip cell can hold, so it can't be taken for a real cell.
    EXPECT_EQ(TCastleEdit::SlotCell(c.Castle, c.Columns + 1, 1).X, 256);
    EXPECT_EQ(TCastleEdit::SlotCell(c.Castle, 1, c.Rows + 1).X, 256);
  }
  EXPECT_EQ(TCastleEdit::SlotCell(0, 1, 1).X, 256);
  EXPECT_EQ(TCastleEdit::SlotCell(4, 1, 1).X, 256);
  // A cell outside the slots gives a default slot, which callers can tell from real ones since
  // those count from 1.
  EXPECT_EQ(TCastleEdit::SlotOfCell(1, {0, 0}), TFortSlot{});
}

TEST_F(FortEditorTest, TheGridComesFromTheCastlesBattleSceneAndItsSlots) {
  // The castle leads to its fight-enter record, that one to the scene number, and the scene number
  // to the chip record with the cells.
  edit_.LoadCastleGrid(1);
  const TBattleCell slot = TCastleEdit::SlotCell(1, 3, 2);
  EXPECT_EQ(edit_.Grid[size_t(slot.X)][size_t(slot.Y)].Ground, 1);
  EXPECT_EQ(edit_.Grid[size_t(slot.X)][size_t(slot.Y)].SlotArea, 1);
  EXPECT_EQ(edit_.Grid[30][20].Ground, 1);
  // Ground and SlotArea are separate marks: the raised cell is ground, yet no fort may stand
  // there.
  EXPECT_EQ(edit_.Grid[30][20].SlotArea, 0);
  EXPECT_EQ(edit_.Grid[30][22].Ground, 0) << "kind 4 is no ground";
  // The height is kept even where the kind is no ground.
  EXPECT_EQ(edit_.Grid[30][22].Height, 1);
  EXPECT_EQ(edit_.MaxHeight, 2);
  // Castle 2 has no fight-enter record here: an empty grid.
  edit_.LoadCastleGrid(2);
  EXPECT_EQ(edit_.MaxHeight, 0);
  // This cell was ground after the first load, so a load without a record must wipe the old grid
  // and not merely leave it.
  EXPECT_EQ(edit_.Grid[30][20].Ground, 0);
}

TEST_F(FortEditorTest, ARaisedCellIsHitFromRowsAboveIt) {
  edit_.LoadCastleGrid(1);
  // Two levels up: four rows above the cell.
  EXPECT_EQ(edit_.AdjustCellForHeight({30, 16}), (TBattleCell{30, 20}));
  // No raised cell below: the naive cell.
  EXPECT_EQ(edit_.AdjustCellForHeight({30, 18}), (TBattleCell{30, 18}));
  EXPECT_EQ(edit_.AdjustCellForHeight({30, 99}), (TBattleCell{30, 99}));
  // Column 60 has no raised cell in the fixture, so the same row 16 that was corrected in column
  // 30 is left alone.
  EXPECT_EQ(edit_.AdjustCellForHeight({60, 16}), (TBattleCell{60, 16}));
}

TEST_F(FortEditorTest, EnteringBuildsShowsBothWindowsAndTheHintsOnce) {
  Receive(B({70, 8, 1, 2, 1}));
  EXPECT_EQ(edit_.Mode, 2);
  EXPECT_EQ(edit_.Castle, 1);
  EXPECT_TRUE(form_.Visible);
  EXPECT_TRUE(resources_.Visible);
  EXPECT_TRUE(form_.KindButton->Visible);
  EXPECT_EQ(Said(),
            Lines({"(System):Right-click to deselect", "(System):Click on floor & drag to pan"}));
  // Same castle, now in mode 1. The hints were said on the first entry and don't come again when
  // the mode changes.
  Receive(B({70, 8, 1, 1, 1}));
  EXPECT_TRUE(Said().empty());
  EXPECT_FALSE(resources_.Visible) << "watching hides the resources";
  EXPECT_FALSE(form_.KindButton->Visible);
  EXPECT_TRUE(form_.PreviewPanel->Visible);
  // Case 2 ends the editing: mode and castle fall back to 0, which stands for no castle.
  Receive(B({70, 8, 2}));
  EXPECT_EQ(edit_.Mode, 0);
  EXPECT_EQ(edit_.Castle, 0);
  EXPECT_FALSE(form_.Visible);
}

TEST_F(FortEditorTest, SlotRepliesKeepToTheCastlesSizes) {
  // The body after 5 is castle, i, j and the value. The first three replies all aim at row 5 in
  // the castle's last column, and only castle 3 is tall enough.
  Receive(B({70, 8, 5, 1, 13, 5, 1}));  // castle 1 has four rows
  Receive(B({70, 8, 5, 2, 26, 5, 1}));
  Receive(B({70, 8, 5, 3, 13, 5, 1}));  // castle 3 has five
  Receive(B({70, 8, 5, 4, 1, 1, 1}));
  // Slots count from 1, so an i of 0 is refused although the array has a place for it.
  Receive(B({70, 8, 5, 1, 0, 1, 1}));
  EXPECT_EQ(edit_.Slots[1][13][5], 0);
  EXPECT_EQ(edit_.Slots[2][26][5], 0);
  EXPECT_EQ(edit_.Slots[3][13][5], 1);
  EXPECT_EQ(edit_.Slots[1][0][1], 0);
  // A short body changes nothing.
  Receive(B({70, 8, 5, 1, 2, 2}));
  EXPECT_EQ(edit_.Slots[1][2][2], 0);
  // A layout empties the castle and fills i by i, j by j, up to its end.
  edit_.Slots[1][13][4] = 1;
  // Six values for castle 1 with its four rows: the first four, 1 0 0 1, fill i = 1, and the last
  // two, 0 1, fill i = 2 at j = 1 and 2. Slots the body doesn't reach stay empty.
  Receive(B({70, 8, 6, 1, 1, 0, 0, 1, 0, 1}));
  EXPECT_EQ(edit_.Slots[1][1][1], 1);
  EXPECT_EQ(edit_.Slots[1][1][4], 1);
  EXPECT_EQ(edit_.Slots[1][2][2], 1);
  EXPECT_EQ(edit_.Slots[1][13][4], 0);
  Receive(B({70, 8, 6, 9, 1, 1}));
  EXPECT_EQ(edit_.Slots[1][1][1], 1) << "castle 9 ignored";
}

TEST_F(FortEditorTest, TheReplysMessages) {
  Receive(B({70, 8, 4}));
  // In case 7 the byte chooses which resource names stand before "Editing failure".
  Receive(B({70, 8, 7, 5}));
  Receive(B({70, 8, 7, 2}));
  // An unknown case and a body without any case byte are both ignored, so five replies give three
  // messages.
  Receive(B({70, 8, 9}));
  Receive(B({70, 8}));
  // The literal is split after \x42 because a hex escape takes as many hex digits as follow, and
  // the F of "Fiber" would be read as one.
  EXPECT_EQ(shown_, Lines({"Go branch1 to build Fort 1500",
                           "Wood\xA1\x42"
                           "FiberLeatherEditing failure 2000",
                           "Gold MineEditing failure 2000"}));
}

TEST_F(FortEditorTest, TheEntryRequestCarriesModeAndLastCastle) {
  me_.SceneNumber = 100;
  // With false the request goes out at once. Its last byte is the castle edited last, still 0 as
  // no castle was opened.
  edit_.RequestBuildFort(1, false);
  EXPECT_EQ(Sent(), Lines({B({70, 8, 1, 0})}));
  net_.ClearSent();
  // With true nothing is sent until OK is clicked; the mode asked for must therefore be kept while
  // the question is open.
  edit_.RequestBuildFort(2, true);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(question_.Text, "Construct Fort?");
  question_.OkClick();
  EXPECT_EQ(Sent(), Lines({B({70, 8, 2, 0})}));
}

TEST_F(FortEditorTest, TheEntryCheckRefusesInItsOrder) {
  // One way to be refused: Setup spoils the good state, Mode is the mode asked for, and Shown is
  // the message, duration included.
  struct Case {
    const char* Name;
    std::function<void(FortEditorTest&)> Setup;
    uint8_t Mode;
    const char* Shown;  // nullptr: silent
  };
  const Case kCases[] = {
      {"no guild", [](FortEditorTest& t) { t.me_.GuildId = 0; }, 2, nullptr},
      {"not listed", [](FortEditorTest&) { GuildBattleTable().Clear(); }, 2, nullptr},
      {"war", [](FortEditorTest& t) { t.castle_.WarPhase = 3; }, 1,
       "Can't build during Guild War 1500"},
      {"no right", [](FortEditorTest&) { GuildMembers[1].Rights[6] = 0; }, 2, nullptr},
      {"team", [](FortEditorTest& t) { t.me_.TeamRole = 1; }, 1, "Can't build in team 2000"},
      {"city", [](FortEditorTest& t) { t.me_.SceneNumber = 61001; }, 1, "Can't teleport 1500"},
      {"mode 3", [](FortEditorTest&) {}, 3, nullptr},
      {"watching", [](FortEditorTest& t) { t.edit_.Mode = 1; }, 1, "Watching already 1500"},
      {"building", [](FortEditorTest& t) { t.edit_.Mode = 2; }, 1, "Building already 1500"},
      {"not ready",
       [](FortEditorTest& t) {
         t.me_.SceneNumber = 100;
         t.actors_.SceneReady = 0;
       },
       1, nullptr},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Name);
    // Clearing the battle table or a member's right changes globals, so the fixture is rebuilt
    // before each case to keep one case's change out of the next.
    TearDown();
    SetUp();
    // SetUp doesn't touch these three fields, and the members live as long as the whole test, so
    // they are put back by hand.
    me_.TeamRole = 0;
    castle_.WarPhase = 0;
    edit_.Mode = 0;
    c.Setup(*this);
    // The messages of the earlier cases are still in the list; without this the comparison would
    // see them too.
    shown_.clear();
    edit_.RequestedMode = c.Mode;
    EXPECT_FALSE(edit_.CanEnterEditor());
    EXPECT_EQ(shown_, c.Shown ? Lines({c.Shown}) : Lines{});
  }
  TearDown();
  SetUp();
  me_.TeamRole = 0;
  edit_.Mode = 1;
  // The same Mode 1 refuses a second request to watch, so the answer depends on the pair of
  // current and requested mode.
  edit_.RequestedMode = 2;
  EXPECT_TRUE(edit_.CanEnterEditor()) << "watching may turn to building";
}

TEST_F(FortEditorTest, AFortIsPlacedByAClickOnAFreeSlot) {
  Build();
  // Choosing kind 1 puts it in hand for the next left click and shows its three costs.
  form_.KindClick(1);
  EXPECT_EQ(edit_.SelectedKind, 1);
  EXPECT_EQ(form_.ShownCosts, (std::array<uint16_t, 3>{100, 20, 30}));
  const TBattleCell c = TCastleEdit::SlotCell(1, 2, 3);
  Press(0, c);
  // After 70/11 come 1 for placing, the castle, the cell and the kind. The cell is sent, not the
  // slot's i and j.
  EXPECT_EQ(Sent(), Lines({B({70, 11, 1, 1, uint8_t(c.X), uint8_t(c.Y), 1})}));
  EXPECT_EQ(edit_.SelectedKind, 0) << "placing drops the kind in hand";
  EXPECT_EQ(edit_.Slots[1][2][3], 0) << "the slot waits for the server";
  EXPECT_TRUE(edit_.Payload.empty());
}

TEST_F(FortEditorTest, OccupiedOrOutsideSlotsSendNothingAndKeepTheKind) {
  Build();
  edit_.Slots[1][2][3] = 1;
  form_.KindClick(1);
  // Two refused clicks, an occupied slot and a cell outside the slots, give a single message
  // between them.
  Press(0, TCastleEdit::SlotCell(1, 2, 3));
  Press(0, {30, 20});
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(edit_.SelectedKind, 1);
  EXPECT_EQ(shown_, Lines({"Put base in blue square 1200"}));
  // Watching places nothing.
  Receive(B({70, 8, 1, 1, 1}));
  // The kind is set directly and the slot is free, so only the watching mode can be the reason
  // that nothing is sent.
  edit_.SelectedKind = 1;
  Press(0, TCastleEdit::SlotCell(1, 4, 1));
  EXPECT_TRUE(Sent().empty());
}

TEST_F(FortEditorTest, RightClicksPickAFortAndASecondOneAsksToDelete) {
  Build();
  edit_.Slots[1][2][3] = 1;
  const TBattleCell fort = TCastleEdit::SlotCell(1, 2, 3);
  // The first right click on a fort picks it: its cell becomes the move's source and its kind goes
  // in hand.
  Press(1, fort);
  EXPECT_TRUE(edit_.MovingFort);
  EXPECT_EQ(edit_.MoveSource, fort);
  EXPECT_EQ(edit_.SelectedKind, 1);
  EXPECT_EQ(shown_, Lines({"Right-click to delete build 1200"}));
  EXPECT_EQ(Said(), Lines({"(System):Right-click to delete build"}));
  // On the fort already picked, the same click asks for deletion instead. The pick is dropped when
  // the question opens, before any answer.
  Press(1, fort);
  EXPECT_FALSE(edit_.MovingFort);
  EXPECT_EQ(question_.Text, "Sure to delete?" + BarricadeName(1) + "?");
  EXPECT_TRUE(Sent().empty());
  question_.OkClick();
  // Case 2 of 70/11 deletes: it names castle and cell and needs no kind.
  EXPECT_EQ(Sent(), Lines({B({70, 11, 2, 1, uint8_t(fort.X), uint8_t(fort.Y)})}));
  // The hint comes once; an empty slot drops the pick; outside nothing.
  shown_.clear();
  // The delete was only requested, so the slot still holds the fort and it can be picked again.
  Press(1, fort);
  EXPECT_TRUE(shown_.empty());
  Press(1, TCastleEdit::SlotCell(1, 5, 1));
  EXPECT_FALSE(edit_.MovingFort);
  Press(1, fort);
  // A cell outside the slots leaves the pick alone, unlike the empty slot above, which drops it.
  Press(1, {30, 20});
  EXPECT_TRUE(edit_.MovingFort);
}

TEST_F(FortEditorTest, APickedFortMovesToAFreeSlotOnly) {
  Build();
  edit_.Slots[1][2][3] = 1;
  // A second fort serves as the occupied target.
  edit_.Slots[1][6][1] = 1;
  const TBattleCell fort = TCastleEdit::SlotCell(1, 2, 3);
  const TBattleCell other = TCastleEdit::SlotCell(1, 6, 1);
  const TBattleCell free = TCastleEdit::SlotCell(1, 4, 4);
  Press(1, fort);
  Press(0, other);
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(edit_.MovingFort) << "an occupied target keeps the pick";
  Press(0, fort);
  EXPECT_TRUE(Sent().empty());
  EXPECT_FALSE(edit_.MovingFort) << "its own cell drops the pick";
  Press(1, fort);
  Press(0, free);
  // Case 3 of 70/11 moves: the target cell comes first and the cell the fort leaves second.
  EXPECT_EQ(Sent(), Lines({B({70, 11, 3, 1, uint8_t(free.X), uint8_t(free.Y), uint8_t(fort.X),
                              uint8_t(fort.Y)})}));
  EXPECT_FALSE(edit_.MovingFort);
}

TEST_F(FortEditorTest, HoldingPansAfter400MsAndAStillMouseStops) {
  Build();
  // The press notes the time. Panning is decided later, on a move, by how long the button has been
  // held.
  edit_.MouseDown(0, 0, 300, 300);
  net_.Clock.Advance(399);
  edit_.MouseMove(0, 310, 300);
  EXPECT_FALSE(edit_.Drag.Active);
  net_.Clock.Advance(1);
  // At exactly 400 ms the move starts the drag. PrevX is then 320, the point of this move, and not
  // the 300 of the press, so the map doesn't jump.
  edit_.MouseMove(0, 320, 300);
  EXPECT_TRUE(edit_.Drag.Active);
  EXPECT_EQ(edit_.Drag.PrevX, 320);
  edit_.MouseMove(0, 330, 305);
  edit_.MouseMove(0, 340, 310);
  // CurX follows each move while PrevX waits, so the 20 pixels from 320 to 340 are still there for
  // the map to take.
  EXPECT_EQ(edit_.Drag.CurX, 340);
  EXPECT_EQ(edit_.Drag.PrevX, 320) << "the map takes the whole move at once";
  edit_.MouseUp(0, 0, 340, 310);
  EXPECT_FALSE(edit_.Drag.Active);
  // The release zeroes the start time as well, so a later move can't go on with the old hold.
  EXPECT_EQ(edit_.HoldStart, 0u);
}

TEST_F(FortEditorTest, TheCastleArrowsAskBeforeSwitching) {
  const struct {
    uint8_t Castle;
    // Tag 1 steps back and tag 2 steps on, round the castles 1 to 3: back from 1 gives 3, on from
    // 3 gives 1. With no castle, 0, back gives 3 and on gives 1.
    int32_t Tag;
    uint8_t Target;
  } kCases[] = {{1, 1, 3}, {3, 2, 1}, {0, 1, 3}, {0, 2, 1}, {2, 1, 1}, {2, 2, 3}};
  for (const auto& c : kCases) {
    edit_.Castle = c.Castle;
    form_.CastleArrowClick(c.Tag);
    EXPECT_EQ(question_.Text, "OK to switch" + std::to_string(c.Target) + "map?");
    EXPECT_TRUE(Sent().empty());
    question_.OkClick();
    // OK sends 70/10 with the target only. The switch itself happens when the server's reply
    // arrives.
    EXPECT_EQ(Sent(), Lines({B({70, 10, c.Target})}));
    net_.ClearSent();
  }
  // The server switches: the grid is loaded, the kind in hand dropped.
  edit_.SelectedKind = 1;
  Receive(B({70, 8, 3, 1}));
  EXPECT_EQ(edit_.Castle, 1);
  EXPECT_EQ(edit_.SelectedKind, 0);
  // A height of 2 exists only in castle 1's cells here, so it shows that the reply loaded the
  // grid.
  EXPECT_EQ(edit_.MaxHeight, 2);
}

TEST_F(FortEditorTest, TheTestPanelsButtons) {
  panel_.Show();
  // The button at index 1 sends 2 and the one at index 2 sends 3. A repeated press sends again.
  panel_.ResourceButtons[1]->Press();
  panel_.ResourceButtons[1]->Press();
  panel_.ResourceButtons[2]->Press();
  EXPECT_EQ(Sent(), Lines({B({39, 64, 2}), B({39, 64, 2}), B({39, 64, 3})}));
  net_.ClearSent();
  panel_.ApplyButton->Press();
  EXPECT_EQ(shown_, Lines({"Have to team up 2 characters 1500"}));
  // Now the player leads a team of size 1. The press gives neither the message nor a request.
  me_.TeamLeaderId = 7;
  me_.TeamSize = 1;
  shown_.clear();
  panel_.ApplyButton->Press();
  EXPECT_TRUE(shown_.empty());
  EXPECT_TRUE(Sent().empty());
  // The view button asks for mode 1, watching, with 0 as the last castle.
  panel_.ViewButton->OnLeftUp();
  EXPECT_EQ(Sent(), Lines({B({70, 8, 1, 0})}));
  EXPECT_TRUE(panel_.Visible);
  panel_.ToggleClick("TOrgHireMercenaryForm");
  EXPECT_FALSE(panel_.Visible) << "a toggle hides the panel first";
}

}  // namespace
}  // namespace fort_editor_test
