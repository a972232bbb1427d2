// The win and lose conditions of a mission battle: the lines the condition
// items become, the win and lose lists, the messages that set, grow and
// shrink them, the fighters and buildings they aim at with their markers,
// and the items lying on the field.
#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/flow/condition_messages.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/npc_layout.h"
#include "fixtures/condition_writers.h"
#include "fixtures/frame_writer.h"
#include "net/dispatcher.h"
#include "tests/support/battle_field_test.h"

namespace {

using fixtures::ConditionItem;
using Lines = std::vector<std::string>;

// Ids the fixture's table gives a name to. kLongName's name is ten bytes, so that behind the
// six-byte "Enemy " it runs past the 14 bytes a fighter line keeps before its verb.
constexpr uint16_t kWolf = 3001;
constexpr uint16_t kGuard = 3002;
constexpr uint16_t kLongName = 3003;
constexpr uint16_t kTower = 3004;

// The Big5 bytes of a UTF-8 text.
std::string Big5(const std::string& utf8) {
  iconv_t cd = iconv_open("BIG5", "UTF-8");
  // Twice the input is always room enough: a UTF-8 character takes at least one byte and a Big5
  // one at most two.
  std::string in = utf8, out(utf8.size() * 2, '\0');
  char* src = in.data();
  char* dst = out.data();
  size_t left = in.size(), room = out.size();
  const size_t done = iconv(cd, &src, &left, &dst, &room);
  iconv_close(cd);
  // iconv returns size_t(-1) for text it cannot convert. The helper returns a value, so it can
  // report this with EXPECT but not stop the test with ASSERT.
  EXPECT_NE(done, size_t(-1)) << utf8;
  // iconv lowers room by what it writes, so size minus room is the length of the result. Without
  // the resize the padding zeros would stay in the string and every comparison would differ.
  out.resize(out.size() - room);
  return out;
}

// Shared ground for the condition tests: a table of four named NPCs and a dispatcher holding the
// condition handlers. Tests open a field, feed it message bodies through Receive, then look at the
// field's records, sources and lists. Tests that loop over cases mostly close the field after each
// one, so that nothing carries over.
class ConditionTest : public BattleFieldTest {
 protected:
  void SetUp() override {
    BattleFieldTest::SetUp();
    fixtures::TableFileWriter npcs(tables::kNpcLayout);
    const auto npc = [&](uint16_t id, const char* name) {
      npcs.Add()
          .U16(tables::npc_field::Id, id)
          .Str(tables::npc_field::Name, tables::npc_field::NameCapacity, name);
    };
    npc(kWolf, "Wolf");
    npc(kGuard, "Guard");
    npc(kLongName, "Lookinggla");
    npc(kTower, "Tower");
    tables::ListNoticeSink notices;
    npcs_.LoadFromBytes(npcs.Write(), {}, notices);
    // The global borrows the fixture's table, so npcs_ has to outlive every line that looks up a
    // name.
    NpcTable = &npcs_;
    RegisterConditionMessages(handlers_);
  }

  // Building calls this again while a field is open, and the tests go on using the reference they
  // took first. They therefore rely on a second call giving the field already open.
  TFightField& Field() { return b_.Open(); }
  // A body written from the major on, as the server sends it.
  void Receive(const std::string& body) {
    // The first byte picks the handler and is taken off, so the handler's view starts at the
    // minor. The body must hold at least that one byte.
    handlers_.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  }
  // Sends plain 13-byte items. With minor 3 such a message throws away the conditions held and
  // starts a new list; with minor 7 it adds to them.
  void Conditions(const std::vector<ConditionItem>& items, uint8_t minor = 3) {
    Receive(fixtures::ConditionsBody(minor, items));
  }
  Lines Texts() const {
    Lines out;
    const TFightField* f = FightField();
    // Records are numbered from 1 to ConditionCount inclusive; slot 0 is never a condition. A
    // record with an empty text still gives an entry here, so positions in the result match record
    // numbers less one.
    for (int n = 1; n <= f->ConditionCount; ++n)
      out.push_back(f->Conditions[size_t(n)].Text);
    return out;
  }
  // A building of the number standing on cell (x, y).
  TFieldElement& Building(int slot, int number, int x, int y) {
    // The element is changed in place and handed back, so a caller can add what its test needs,
    // such as NpcId, NpcName or PicW.
    TFightField& f = Field();
    TFieldElement& e = *f.Elements[size_t(slot)];
    // The number is stored nowhere else: a condition whose P3 is 501 has to find its building
    // through the text "501".
    e.Name = std::to_string(number);
    e.Shown = 1;
    e.AnchorX = int16_t(x);
    e.AnchorY = int16_t(y);
    e.CellCount = 1;
    e.Cells[0] = {int16_t(x), int16_t(y)};
    f.CellAt(x, y)->Kind = 1;
    // Keeps the highest slot in use, so filling slot 1 after slot 2 does not shrink the count. The
    // explicit int is needed because the two arguments differ in type.
    f.ElementCount = uint16_t(std::max<int>(f.ElementCount, slot));
    // A map built before this building stood would lack its cell, so it is marked as not built.
    f.ElementMapBuilt = 0;
    return e;
  }

  TFNpc npcs_;
  net::Dispatcher handlers_;
};

// --- Lines ------------------------------------------------------------------------------

TEST_F(ConditionTest, EachKindAndSubComposesItsLineAndNamesItsTarget) {
  // The defaults are expectations too: a row that leaves out the target or the turn limit claims
  // that the condition sets none.
  struct Case {
    ConditionItem Item;
    std::string Line;
    uint16_t TargetNpc = 0;
    int32_t TargetNumber = 0;
    uint8_t TurnLimit = 0;
  };
  // Kinds 2 and 11 share their win lines, kind 3 has the lose lines. Where a parameter sits
  // depends on the sub-code: for kind 2, sub 5 takes the NPC from P2 and the percentage from P3,
  // while sub 7 takes the percentage from P1 and the building from P3, so P1 50 and P3 77 give
  // "77State below50%". An unknown combination gives an empty text but still takes a record.
  const Case cases[] = {
      {{.Kind = 2, .Sub = 1}, "Kill Foe"},
      {{.Kind = 11, .Sub = 1}, "Kill Foe"},
      {{.Kind = 2, .Sub = 2, .P1 = 1, .P2 = kWolf}, "Enemy WolfDead", kWolf},
      // "Enemy " and a long name cut to 14 bytes before "Dead".
      {{.Kind = 2, .Sub = 2, .P1 = 1, .P2 = kLongName}, "Enemy LookinggDead", kLongName},
      {{.Kind = 2, .Sub = 2, .P1 = 2, .P2 = kWolf}, ""},
      {{.Kind = 2, .Sub = 3, .P3 = 1234}, "1234Destroy", 0, 1234},
      {{.Kind = 2, .Sub = 4, .P1 = 14, .P2 = 42}, "Arrived (14,42)"},
      {{.Kind = 2, .Sub = 5, .P1 = 1, .P2 = kWolf, .P3 = 30}, "Enemy WolfHP below 30%", kWolf},
      {{.Kind = 2, .Sub = 7, .P1 = 50, .P3 = 77}, "77State below50%", 0, 77},
      {{.Kind = 2, .Sub = 8, .P3 = 12}, "Spent more 12Turn", 0, 0, 1},
      {{.Kind = 2, .Sub = 9}, ""},
      {{.Kind = 3, .Sub = 1}, "All Players Killed"},
      {{.Kind = 3, .Sub = 2, .P1 = 1}, "Player dead"},
      {{.Kind = 3, .Sub = 2, .P1 = 2, .P2 = kGuard}, "Ally GuardDead", kGuard},
      {{.Kind = 3, .Sub = 3, .P3 = 55}, "55Destroy", 0, 55},
      {{.Kind = 3, .Sub = 5, .P1 = 20, .P3 = 55}, "55State below20%", 0, 55},
      {{.Kind = 3, .Sub = 6, .P3 = 30}, "Spent more 30Turn", 0, 0, 1},
  };
  for (const Case& c : cases) {
    TFightField& f = Field();
    Conditions({c.Item});
    ASSERT_EQ(f.ConditionCount, 1) << c.Line;
    const TConditionRecord& r = f.Conditions[1];
    EXPECT_EQ(r.Text, c.Line);
    EXPECT_EQ(r.Kind, c.Item.Kind);
    EXPECT_EQ(r.Value, c.Item.P1);
    EXPECT_EQ(r.TargetNpc, c.TargetNpc) << c.Line;
    EXPECT_EQ(r.TargetNumber, c.TargetNumber) << c.Line;
    EXPECT_EQ(f.TurnLimitCondition, c.TurnLimit) << c.Line;
    // A fresh field for each row, so that a target or turn limit left by one row cannot satisfy
    // the next.
    CloseFightField();
  }
}

TEST_F(ConditionTest, FighterConditionsNameTheFighterTheServerGivesWithItsSide) {
  struct Case {
    ConditionItem Item;
    uint8_t Side;
    std::string Line;
    uint16_t TargetNpc;
  };
  // P2 is zero in every row, so the name can come only from the NPC id sent beside the item. The
  // side sent with it chooses the word in front: 1 "Ally ", 2 "Enemy ", 3 "Neutral". P1 still
  // matters: 2 with kind 2 gives no line through the plain reader but a full one here, and 5 with
  // kind 3 gives an empty one.
  const Case cases[] = {
      {{.Kind = 2, .Sub = 2, .P1 = 2}, 1, "Ally WolfDead", kWolf},
      {{.Kind = 2, .Sub = 5, .P1 = 1, .P3 = 25}, 2, "Enemy Wolf HP below 25%", kWolf},
      {{.Kind = 3, .Sub = 2, .P1 = 1}, 1, " been killed", 0},
      {{.Kind = 3, .Sub = 2, .P1 = 3}, 3, "NeutralWolfDead", kWolf},
      {{.Kind = 3, .Sub = 2, .P1 = 5}, 2, "", 0},
  };
  for (const Case& c : cases) {
    TFightField& f = Field();
    // Minor 3, sub-code 3: each entry is the 13-byte item followed by the NPC id and the side, 16
    // bytes in all.
    Receive(fixtures::ConditionListBody(
        3, 3, {fixtures::FighterConditionBytes({.Item = c.Item, .NpcId = kWolf, .Side = c.Side})}));
    ASSERT_EQ(f.ConditionCount, 1) << c.Line;
    EXPECT_EQ(f.Conditions[1].Text, c.Line);
    EXPECT_EQ(f.Conditions[1].TargetNpc, c.TargetNpc) << c.Line;
    CloseFightField();
  }
}

TEST_F(ConditionTest, ReachAreaAndCountReadersWriteTheirOwnLines) {
  TFightField& f = Field();
  TFightHum& ann = b_.Place({.Slot = 1, .Id = kPlayerId, .Kind = 1, .Side = 1, .X = 5, .Y = 6});
  ann.Name = "Ann";
  // Kind 2, sub 4 with P2 zero is the form that carries a player id after its area. The next item
  // has another kind and a P2 that is not zero, so its entry ends four bytes earlier.
  const ConditionItem reachAnn{.Kind = 2, .Sub = 4, .P1 = 14, .P2 = 0};
  const ConditionItem reach{.Kind = 11, .Sub = 4, .P1 = 20, .P2 = 30};
  // Sub-code 2, three entries. Sub-codes 2, 4 and 5 add to the records held even under minor 3,
  // which is why the three messages here end up as one run of eight.
  Receive(fixtures::ConditionListBody(
      3, 2,
      {fixtures::ReachConditionBytes({reachAnn, 14, 42, 2, 3, kPlayerId}),
       fixtures::ReachConditionBytes({reach, 20, 30, 1, 1}),
       fixtures::ReachConditionBytes({{.Kind = 2, .Sub = 4, .P1 = 1}, 1, 2, 0, 0, 777})}));
  Receive(fixtures::ConditionListBody(
      3, 4,
      {fixtures::AreaConditionBytes({kWolf, 2, {.Kind = 2, .Sub = 6}, 7, 8, 2, 2}),
       fixtures::AreaConditionBytes({kWolf, 1, {.Kind = 3, .Sub = 3, .P1 = 8}, 7, 8, 0, 0})}));
  Receive(fixtures::ConditionListBody(
      3, 5,
      {fixtures::CountConditionBytes({kWolf, 2, {.Kind = 2, .Sub = 9, .P3 = 3}}),
       fixtures::CountConditionBytes({kGuard, 3, {.Kind = 3, .Sub = 9, .P3 = 4}}),
       fixtures::CountConditionBytes({kGuard, 9, {.Kind = 11, .Sub = 8}})}));
  // Three reach, two area and three count lines, in the order received. Reach lines without a
  // player on the field, whether no id came or 777 is unknown, fall back to the English text. The
  // kind 3 area line leaves the name out but keeps the spaces around it, hence the two after
  // "Ally". The last count condition has no wording and still holds record 8.
  EXPECT_EQ(Texts(),
            (Lines{Big5("玩家Ann到達紅色目標區"), "Player reached target", "Player reached target",
                   "Enemy Wolf Reach Target Area", "Ally  Reach Target Area",
                   "Enemy WolfQtydown to3Next ", Big5("中立") + "GuardQtyReinf. 4Prev", ""}));
  EXPECT_EQ(f.ReachPlayerId, int32_t(777)) << "the last reach condition's player";
  // The cell goes to TargetX and TargetY, the rows to TargetAreaA and the columns to TargetAreaB.
  const TConditionRecord& area = f.Conditions[1];
  EXPECT_EQ(std::vector<int32_t>({area.TargetX, area.TargetY, area.TargetAreaA, area.TargetAreaB}),
            std::vector<int32_t>({14, 42, 2, 3}));
  // Record 6 is the first count condition, after three reach and two area records.
  EXPECT_EQ(f.Conditions[6].TargetNpc, kWolf);
  EXPECT_EQ(f.ConditionSources[1][1], 2) << "each reader keeps the source";
}

TEST_F(ConditionTest, ReachLinesCutTheNameSoTheChineseWordsStayWhole) {
  TFightField& f = Field();
  TFightHum& p = b_.Place({.Slot = 1, .Id = kPlayerId, .Kind = 2, .Side = 1, .X = 5, .Y = 6});
  // "player" and the name cut to 21 bytes would end in half a character:
  // the whole character goes.
  p.Name = "abcdefghijklmnop" + Big5("王");
  Receive(fixtures::ConditionListBody(
      3, 2, {fixtures::ReachConditionBytes({{.Kind = 2, .Sub = 4}, 1, 1, 0, 0, kPlayerId})}));
  // The player word is 4 bytes and the letters are 16, which makes 20; the two-byte character
  // would end at 22, past the limit of 21. Keeping one of its bytes would garble the words that
  // follow, so the name stops at 20.
  EXPECT_EQ(f.Conditions[1].Text, Big5("玩家") + "abcdefghijklmnop" + Big5("到達紅色目標區"));
}

// --- Records and lists ----------------------------------------------------------------

TEST_F(ConditionTest, TenConditionsAreHeldAndKnownOnesAreNotAddedTwice) {
  TFightField& f = Field();
  std::vector<ConditionItem> items;
  for (uint16_t i = 1; i <= 11; ++i)
    items.push_back({.Kind = 2, .Sub = 8, .P3 = i});
  // With the repeat, twelve items go out: 1, 1, 2 and so on up to 11. The second is skipped as
  // known, 2 to 10 fill the records up to the tenth, and the last finds no room.
  items.insert(items.begin() + 1, items[0]);  // a repeat of the first
  Conditions(items);
  EXPECT_EQ(f.ConditionCount, 10);
  EXPECT_EQ(f.Conditions[10].Text, "Spent more 10Turn");
  // A source is a zero byte and then the item: kind at 1, sub at 2, P1 at 4, P2 at 6, flag at 8,
  // P3 at 9 and group at 13, low bytes first. Byte 9 is thus the low byte of P3, here the 10
  // turns.
  EXPECT_EQ(f.ConditionSources[10][9], 10) << "the tenth's source";
  EXPECT_EQ(f.Conditions[2].Text, "Spent more 2Turn") << "the repeat was known";
  const TConditionSource eleventh = f.ConditionSources[10];
  // Kind 3, sub 1 is not among the ten, so it is turned away for want of room and not as a repeat.
  // The copy taken before shows that the last source was not overwritten either.
  f.AddCondition([] {
    TConditionSource s{};
    s[1] = 3;
    s[2] = 1;
    return s;
  }());
  EXPECT_EQ(f.ConditionCount, 10);
  EXPECT_EQ(f.ConditionSources[10], eleventh);
  EXPECT_TRUE(f.ConditionSources[0] == TConditionSource{}) << "slot 0 stays empty";
}

TEST_F(ConditionTest, ListsGroupTheirLinesUnderAHeaderAndCloseTheGroupWithAQuote) {
  struct Case {
    const char* Name;
    std::vector<ConditionItem> Items;
    int32_t BattleCode = 0;
    Lines Win;
    Lines Lose;
  };
  const ConditionItem kill{.Kind = 2, .Sub = 1};
  // Items belong together when both kind and group agree and the group is not zero. In the second
  // case P1 differs, 0 against 9, so both sources are kept as records, yet both read "Spent more
  // 5Turn" and the list shows the text once. The group still counts two members and so gets its
  // header, but the member that would carry the closing quote is the skipped one.
  const Case cases[] = {
      {"a group of two",
       {{.Kind = 2, .Sub = 4, .P1 = 1, .P2 = 2, .Group = 5},
        {.Kind = 2, .Sub = 4, .P1 = 3, .P2 = 4, .Group = 5},
        {.Kind = 3, .Sub = 1}},
       0,
       {"Achieve: ", "Arrived (1,2)", "Arrived (3,4)\""},
       {"All Players Killed"}},
      {"a duplicate line is skipped and closes nothing",
       {{.Kind = 2, .Sub = 8, .P3 = 5, .Group = 1},
        {.Kind = 2, .Sub = 8, .P1 = 9, .P3 = 5, .Group = 1}},
       0,
       {"Achieve: ", "Spent more 5Turn"},
       {}},
      // The duplicate still counts as the group's line: the third closes it.
      {"a duplicate inside a group of three",
       {{.Kind = 2, .Sub = 8, .P3 = 5, .Group = 1},
        {.Kind = 2, .Sub = 8, .P1 = 9, .P3 = 5, .Group = 1},
        {.Kind = 2, .Sub = 1, .Group = 1}},
       0,
       {"Achieve: ", "Spent more 5Turn", "Kill Foe\""},
       {}},
      {"a group of another kind stays apart",
       {{.Kind = 2, .Sub = 1, .Group = 2}, {.Kind = 3, .Sub = 1, .Group = 2}},
       0,
       {"Kill Foe"},
       {"All Players Killed"}},
      {"the joint reach of battle 30023",
       {kill, {.Kind = 11, .Sub = 4, .P1 = 14, .P2 = 42}},
       30023,
       {"Kill Foe", "same time", "Arrived (14,42)"},
       {}},
  };
  for (const Case& c : cases) {
    TFightField& f = Field();
    // The code is set ahead of the lists because some battles word or hide their conditions
    // differently: 30023 puts "same time" before the kind 11 reach.
    f.BattleCode = c.BattleCode;
    Conditions(c.Items);
    // The joint reach needs its cell, which the reach reader writes.
    for (int n = 1; n <= f.ConditionCount; ++n)
      if (f.Conditions[size_t(n)].Kind == 11) {
        f.Conditions[size_t(n)].TargetX = 14;
        f.Conditions[size_t(n)].TargetY = 42;
      }
    // The lists are built from the records as they stand now, so this has to follow the cells
    // written by hand above.
    f.RefreshConditionTexts();
    EXPECT_EQ(f.WinTexts, c.Win) << c.Name;
    EXPECT_EQ(f.LoseTexts, c.Lose) << c.Name;
    // Both lists must hold a line: a battle with win conditions alone answers false.
    EXPECT_EQ(f.HasConditionTexts(), !c.Win.empty() && !c.Lose.empty()) << c.Name;
    CloseFightField();
  }
}

TEST_F(ConditionTest, NoneReplacesTheWinListAndRefreshedBuildingLinesReadBroken) {
  TFightField& f = Field();
  // No building stands yet, so the lines can only show the bare numbers.
  Conditions({{.Kind = 2, .Sub = 3, .P3 = 501}, {.Kind = 3, .Sub = 5, .P1 = 30, .P3 = 502}});
  EXPECT_EQ(Texts(), (Lines{"501Destroy", "502State below30%"}));
  // The buildings' names are known once they stand on the field: by their
  // NPC, else by their caption.
  Building(1, 501, 10, 20).NpcId = kTower;
  Building(2, 502, 12, 20).NpcName = "Gate";
  // The flag changes what the win list shows, not the records: the lose list is still built, and
  // record 1 still gets its refreshed text below.
  f.ConditionsNone = 1;
  f.RefreshConditionTexts();
  EXPECT_EQ(f.WinTexts, Lines{"None"});
  EXPECT_EQ(f.LoseTexts, Lines{"GateState below30%"});
  // The refresh swaps the number for the name and also changes the verb, from "Destroy" to
  // "Broken". The state line of record 2 keeps its words and changes its name alone.
  EXPECT_EQ(f.Conditions[1].Text, "Tower Broken");
  // Calling the build again adds nothing: every line is listed.
  f.BuildConditionLists();
  EXPECT_EQ(f.LoseTexts.size(), 1u);
}

TEST_F(ConditionTest, TwoBattlesHideWinConditionsWhileAReachConditionExists) {
  struct Case {
    int32_t BattleCode;
    std::vector<ConditionItem> Items;
    Lines Win;
  };
  const ConditionItem reach{.Kind = 11, .Sub = 4, .P1 = 1, .P2 = 1};
  const ConditionItem wolfDead{.Kind = 2, .Sub = 2, .P1 = 1, .P2 = kWolf};
  // In battle 59312001 a kind 11 condition of sub 4 hides the wolf's line, while the kind 2 reach
  // stays listed. The second and third rows lack that trigger: one has no kind 11 condition, the
  // other has one of sub 1. Battle 1 hides nothing with the same items, and in 30023 the wolf is
  // not the NPC concerned.
  const Case cases[] = {
      {59312001,
       {reach, wolfDead, {.Kind = 2, .Sub = 4, .P1 = 5, .P2 = 5}},
       {"Arrived (1,1)", "Arrived (5,5)"}},
      {59312001, {wolfDead}, {"Enemy WolfDead"}},
      {59312001, {{.Kind = 11, .Sub = 1}, wolfDead}, {"Kill Foe", "Enemy WolfDead"}},
      {1, {reach, wolfDead}, {"Arrived (1,1)", "Enemy WolfDead"}},
      {30023, {{.Kind = 11, .Sub = 1}, wolfDead}, {"Kill Foe", "Enemy WolfDead"}},
  };
  for (const Case& c : cases) {
    TFightField& f = Field();
    f.BattleCode = c.BattleCode;
    Conditions(c.Items);
    f.RefreshConditionTexts();
    EXPECT_EQ(f.WinTexts, c.Win) << c.BattleCode;
    CloseFightField();
  }
  // Battle 30023 hides only the fall of NPC 20297.
  TFightField& f = Field();
  f.BattleCode = 30023;
  // Takes the condition's record number, counted from 1: the fall of NPC 20297 is record 2, the
  // kill line record 1.
  Conditions({{.Kind = 11, .Sub = 1}, {.Kind = 2, .Sub = 2, .P1 = 1, .P2 = 20297}});
  EXPECT_TRUE(f.IsConditionSuppressed(2));
  EXPECT_FALSE(f.IsConditionSuppressed(1));
}

// --- The messages -------------------------------------------------------------------------

TEST_F(ConditionTest, MessagesReachOnlyAFieldAndItemsCutShortEndTheList) {
  const std::string body = fixtures::ConditionsBody(3, {{.Kind = 2, .Sub = 1}});
  Receive(body);  // no field: dropped
  TFightField& f = Field();
  // The message is lost, not kept for the next field: opening one afterwards finds no conditions.
  EXPECT_EQ(f.ConditionCount, 0);
  // Three items announced, the third cut inside: two stay.
  const std::vector<ConditionItem> three = {
      {.Kind = 2, .Sub = 1}, {.Kind = 3, .Sub = 1}, {.Kind = 3, .Sub = 6, .P3 = 9}};
  // The limit is 3 bytes of head, two whole 13-byte items and 12 bytes of the third, one short of
  // an item. The two already read are kept, not undone.
  Receive(fixtures::ConditionsBody(3, three, 3 + 2 * 13 + 12));
  EXPECT_EQ(Texts(), (Lines{"Kill Foe", "All Players Killed"}));
  // A count larger than the items: the items there are read.
  Receive(fixtures::ConditionListBody(3, 1, {fixtures::ConditionItemBytes(three[2])}, 200));
  // The two earlier conditions are gone, since a plain item list under minor 3 starts over.
  EXPECT_EQ(Texts(), (Lines{"Spent more 9Turn"}));
  // Reach items: the longer form cut before its player id.
  Receive(fixtures::ConditionListBody(
      3, 2,
      {fixtures::ReachConditionBytes({{.Kind = 11, .Sub = 4, .P2 = 3}, 1, 1, 1, 1}),
       fixtures::ReachConditionBytes({{.Kind = 2, .Sub = 4}, 1, 1, 1, 1, 5})},
      {}, 3 + 17 + 19));
  // One record was held and one whole reach entry of 17 bytes was added. The second entry needs 21
  // bytes and gets 19, so it leaves no record, not even one without a player.
  EXPECT_EQ(f.ConditionCount, 2);
  // The shortest entry of these sub-codes is 16 bytes, the item with an NPC id and a side. At 15
  // bytes each list ends before its first entry is complete.
  for (const uint8_t sub : {3, 4, 5})
    Receive(fixtures::ConditionListBody(3, sub, {std::string(15, '\2')}));
  EXPECT_EQ(f.ConditionCount, 2);
  // Sub-codes without a reader, and a body of the minor alone.
  Receive(fixtures::ConditionListBody(3, 9, {fixtures::ConditionItemBytes(three[0])}));
  // With no sub-code to read, the message must leave the held conditions alone instead of clearing
  // them.
  Receive(fixtures::BodyWriter(86, 3).take());
  EXPECT_EQ(f.ConditionCount, 2);
}

TEST_F(ConditionTest, LaterConditionsAddToTheFirstWhileANewListStartsAfresh) {
  TFightField& f = Field();
  Conditions({{.Kind = 2, .Sub = 1}}, 7);
  EXPECT_EQ(f.ConditionsReceived, 1);
  Conditions({{.Kind = 3, .Sub = 1}}, 7);
  EXPECT_EQ(Texts(), (Lines{"Kill Foe", "All Players Killed"}));
  // 86/7 has no count conditions.
  Receive(fixtures::ConditionListBody(
      7, 5, {fixtures::CountConditionBytes({kWolf, 2, {.Kind = 2, .Sub = 1, .P1 = 4}})}));
  EXPECT_EQ(f.ConditionCount, 2);
  // Besides setting the flag this message builds the lists; plain condition messages fill the
  // records and leave the list texts to a later refresh.
  Receive(fixtures::ConditionsHiddenBody(7, true));
  EXPECT_EQ(f.ConditionsHidden, 1);
  EXPECT_EQ(f.WinTexts, Lines{"Kill Foe"}) << "the lists are built";
  Receive(fixtures::ConditionsHiddenBody(3, false));
  EXPECT_EQ(f.ConditionsHidden, 0);
  // Minor 3 starts over: the old records go, the built lists are emptied until the next refresh,
  // and the sources behind the new count are zeroed. A stale source left in slot 2 could make a
  // later condition look known.
  Conditions({{.Kind = 2, .Sub = 8, .P3 = 3}});
  EXPECT_EQ(Texts(), Lines{"Spent more 3Turn"});
  EXPECT_TRUE(f.WinTexts.empty());
  EXPECT_TRUE(f.ConditionSources[2] == TConditionSource{});
}

TEST_F(ConditionTest, AWithdrawnConditionLeavesAndTheLaterOnesMoveUp) {
  TFightField& f = Field();
  // The flag and P3 are set so that the match has more to agree on than the cell; reachB differs
  // from it in several fields.
  const ConditionItem reachA{
      .Kind = 11, .Sub = 4, .P1 = 1, .P2 = 2, .Flag = 1, .P3 = 7, .Group = 0};
  const ConditionItem reachB{.Kind = 11, .Sub = 4, .P1 = 3, .P2 = 4};
  const ConditionItem kill{.Kind = 2, .Sub = 1};
  Conditions({kill, reachA, reachB, {.Kind = 3, .Sub = 1}});
  // The kind byte is not compared: the body may carry any.
  ConditionItem body = reachA;
  body.Kind = 0;
  Receive(fixtures::RemoveConditionBody(body));
  EXPECT_EQ(Texts(), (Lines{"Kill Foe", "Arrived (3,4)", "All Players Killed"}));
  // Byte 4 is the low byte of P1. The 3 belongs to reachB, which moved from slot 3 to slot 2; a
  // source left behind would no longer describe its record.
  EXPECT_EQ(f.ConditionSources[2][4], 3) << "the sources move with the records";
  EXPECT_TRUE(f.ConditionSources[4] == TConditionSource{});
  EXPECT_EQ(f.WinTexts, (Lines{"Kill Foe", "Arrived (3,4)"})) << "the lists are refreshed";
  // A kind-2 condition never leaves this way, nor does a short body change
  // anything.
  Receive(fixtures::RemoveConditionBody(kill));
  // This body names a condition that is held, so it is the missing end alone that keeps it from
  // being removed.
  Receive(fixtures::RemoveConditionBody(reachB, 13));
  EXPECT_EQ(f.ConditionCount, 3);
  // Two equal conditions side by side: the one moved into the freed slot
  // is not looked at again.
  f.Conditions[3] = f.Conditions[2];
  // Written straight into the slots, because adding a condition refuses a repeat. It replaces the
  // lose condition in slot 3, so the count stays 3.
  f.ConditionSources[3] = f.ConditionSources[2];
  Receive(fixtures::RemoveConditionBody(reachB));
  // Removing slot 2 moves its twin from slot 3 into it, and the scan goes on to slot 3, now past
  // the end. One of the pair survives; looking at slot 2 again would have left "Kill Foe" alone.
  EXPECT_EQ(Texts(), (Lines{"Kill Foe", "Arrived (3,4)"}));
}

// --- Targets ----------------------------------------------------------------------------

TEST_F(ConditionTest, KillAndHealthConditionsMarkLivingNpcFightersOnly) {
  struct Case {
    uint8_t Kind;
    int32_t Hp;
    ConditionItem Item;
    bool Target;
  };
  const ConditionItem wolfDead{.Kind = 2, .Sub = 2, .P1 = 1, .P2 = kWolf};
  // A target needs a win condition, of kind 2 or 11, that names its NPC id. Each refused row fails
  // in one respect: no health left, a fighter kind other than 3, a lose condition, or another
  // NPC's id.
  const Case cases[] = {
      {3, 10, wolfDead, true},
      {3, 10, {.Kind = 11, .Sub = 5, .P1 = 1, .P2 = kWolf}, true},
      {3, 0, wolfDead, false},
      {4, 10, wolfDead, false},
      {24, 10, wolfDead, false},
      {2, 10, wolfDead, false},
      {3, 10, {.Kind = 3, .Sub = 2, .P1 = 2, .P2 = kWolf}, false},
      {3, 10, {.Kind = 2, .Sub = 2, .P1 = 1, .P2 = kGuard}, false},
  };
  for (const Case& c : cases) {
    TFightField& f = Field();
    b_.Place({.Slot = 4, .Id = kWolf, .Kind = c.Kind, .Side = 2, .X = 20, .Y = 20, .Hp = c.Hp});
    Conditions({c.Item});
    EXPECT_EQ(f.IsFighterConditionTarget(4), c.Target) << int(c.Kind) << " " << c.Hp;
    EXPECT_FALSE(f.IsFighterConditionTarget(5)) << "an empty slot";
    CloseFightField();
  }
}

TEST_F(ConditionTest, BuildingsAreTargetsOfDestroyConditionsAndShieldFightersOfLoseOnes) {
  TFightField& f = Field();
  // The wolf is placed on the cell of building 502 and the guard on that of 501, so the two
  // fighters differ in whether the building under them belongs to a lose or to a win condition.
  TFieldElement& tower = Building(1, 501, 20, 20);
  Building(2, 502, 24, 20);
  b_.Place({.Slot = 3, .Id = kWolf, .Kind = 3, .Side = 2, .X = 24, .Y = 20});
  b_.Place({.Slot = 4, .Id = kGuard, .Kind = 3, .Side = 2, .X = 20, .Y = 20});
  Conditions({{.Kind = 2, .Sub = 7, .P1 = 10, .P3 = 501}, {.Kind = 3, .Sub = 3, .P3 = 502}});
  EXPECT_TRUE(f.IsElementConditionTarget(1));
  EXPECT_FALSE(f.IsElementConditionTarget(2)) << "a lose condition's building";
  EXPECT_TRUE(f.IsOnConditionTarget(3)) << "on the building to keep";
  EXPECT_FALSE(f.IsOnConditionTarget(4));
  tower.Sunk = 1;
  EXPECT_FALSE(f.IsElementConditionTarget(1));
  // Cleared again so that the next check rests on Destroyed alone; either flag by itself ends the
  // marking.
  tower.Sunk = 0;
  tower.Destroyed = 1;
  EXPECT_FALSE(f.IsElementConditionTarget(1));
}

// --- Drawing ----------------------------------------------------------------------------

class ConditionDrawTest : public ConditionTest {
 protected:
  // Adds the pictures the markers need. They must be in place before a test opens its field,
  // because the field loads the target picture itself.
  void SetUp() override {
    ConditionTest::SetUp();
    // Loaded by the field from the installation's picture folder.
    dir_.Write("pic/Win_Target.bmp", fixtures::MakeBmp(fixtures::WinTargetPicture()));
    PicDB->AddPicture(fixtures::MakeBmp(fixtures::TargetGridPicture()), "TargetGrid", "", 0, true);
  }
  static int Count(fixtures::Rgb c) {
    // Compares whole 16-bit pixels of the 800 by 600 frame, so a blended or shaded pixel does not
    // count.
    return int(std::count(FrameBuffer, FrameBuffer + size_t(800) * 600, P565(c.R, c.G, c.B)));
  }
  // The top-left of the pixels of the colour; (-1, -1) when none.
  static std::pair<int, int> TopLeft(fixtures::Rgb c) {
    // Starts one past the last column and row, so that a left still at 800 means nothing was
    // found. The two minima are taken apart: the corner returned need not itself be a pixel of the
    // colour.
    int left = 800, top = 600;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x)
        if (FrameBuffer[size_t(y) * 800 + size_t(x)] == P565(c.R, c.G, c.B)) {
          left = std::min(left, x);
          top = std::min(top, y);
        }
    return left == 800 ? std::pair{-1, -1} : std::pair{left, top};
  }
  // Must run before each draw that is measured, or the pixels of the one before would be counted
  // again.
  static void ClearFb() { std::fill(FrameBuffer, FrameBuffer + size_t(800) * 600, uint16_t(0)); }

  // The left column and the top row of the marker's ink in its own frame.
  static std::pair<int, int> InkOffset() {
    fixtures::Picture p = fixtures::WinTargetPicture();
    // The width bounds the rows too: a frame is as high as it is wide, and stopping there keeps
    // the second frame out of the search.
    int left = p.Width, top = p.Width;
    for (int y = 0; y < p.Width; ++y)
      for (int x = 0; x < p.Width; ++x)
        if (p.At(x, y).R == fixtures::kWinTargetInk.R && p.At(x, y).G == 30) {
          left = std::min(left, x);
          top = std::min(top, y);
        }
    return {left, top};
  }
};

TEST_F(ConditionDrawTest, TheMarkerBlinksOverTheHeadOfATargetFighter) {
  TFightField& f = Field();
  // The expected positions below take half of this width, 20, off x, so another frame size would
  // make them meaningless.
  ASSERT_EQ(f.TargetMarkerWidth, 40);
  ASSERT_EQ(f.TargetMarkerFrameHeight, 40);
  f.CameraX = 10;
  f.CameraY = 20;
  const auto ink = InkOffset();
  struct Case {
    uint32_t Id;
    uint8_t Kind;
    int Drop;
  };
  // The last number is how far the marker sits lower than usual. It depends on id and kind
  // together: 20297 of kind 3 moves the frame's top from 239 to 379, while the same id with kind 2
  // stays at 239.
  for (const Case c :
       {Case{kWolf, 3, 0}, Case{20297, 3, 140}, Case{20520, 5, 60}, Case{20297, 2, 0}}) {
    TFightHum& wolf = b_.Place({.Slot = 4, .Id = c.Id, .Kind = c.Kind, .X = 20, .Y = 20});
    wolf.ScreenX = 300;
    wolf.ScreenY = 400;
    wolf.BattleHeadOffset = 90;
    wolf.FStepOffsetX = 3;
    wolf.FStepOffsetY = 4;
    // The phase picks the frame: 0 draws the ink colour and 1 the light one, so each draw must
    // show one and none of the other.
    f.PhaseE = 0;
    ClearFb();
    f.DrawFighterTargetMarker(4);
    // x = 300 + (3 - 10) - 20, y = 400 + (4 - 20) - 90 - 55 (+ the drop).
    EXPECT_EQ(TopLeft(fixtures::kWinTargetInk),
              std::pair(273 + ink.first, 239 + c.Drop + ink.second))
        << c.Id;
    EXPECT_EQ(Count(fixtures::kWinTargetLight), 0);
    f.PhaseE = 1;
    ClearFb();
    f.DrawFighterTargetMarker(4);
    EXPECT_EQ(Count(fixtures::kWinTargetInk), 0) << "the second frame";
    EXPECT_GT(Count(fixtures::kWinTargetLight), 0);
  }
}

TEST_F(ConditionDrawTest, TheHpBarPassMarksOnlyConditionTargets) {
  TFightField& f = Field();
  TFightHum& wolf = b_.Place({.Slot = 4, .Id = kWolf, .Kind = 3, .X = 20, .Y = 20});
  TFightHum& guard = b_.Place({.Slot = 5, .Id = kGuard, .Kind = 3, .X = 24, .Y = 20});
  for (TFightHum* h : {&wolf, &guard}) {
    h->FShowHpBar = 1;
    // Set 200 pixels apart, so that two 40-pixel markers cannot overlap and their ink adds up
    // exactly.
    h->ScreenX = h == &wolf ? 300 : 500;
    h->ScreenY = 400;
  }
  Conditions({{.Kind = 2, .Sub = 2, .P1 = 1, .P2 = kWolf}});
  ClearFb();
  f.DrawFighterHpBars();
  const int one = Count(fixtures::kWinTargetInk);
  EXPECT_GT(one, 0);
  // A new list that keeps the wolf's condition and adds a health condition for the guard, so both
  // fighters are now marked.
  Conditions(
      {{.Kind = 2, .Sub = 2, .P1 = 1, .P2 = kWolf}, {.Kind = 2, .Sub = 5, .P1 = 1, .P2 = kGuard}});
  ClearFb();
  f.DrawFighterHpBars();
  EXPECT_EQ(Count(fixtures::kWinTargetInk), 2 * one);
}

TEST_F(ConditionDrawTest, TargetBuildingsShowTheMarkerAboveTheirPicture) {
  TFightField& f = Field();
  TFieldElement& tower = Building(1, 501, 20, 20);
  // The marker is centred over the picture: half of 80 less half of the marker's 40 puts its left
  // edge 20 pixels right of the element's point, at 320. Its top is one frame height above that
  // point, at 260.
  tower.PicW = 80;
  Building(2, 502, 30, 20).PicW = 80;
  Conditions({{.Kind = 2, .Sub = 3, .P3 = 501}});
  // The camera puts the tower's cell at (300, 300).
  const TFieldPixel p = BattleCellToScreen(20, 20);
  const TPoint origin = f.FieldPixelToScreen(p.X, p.Y, {0, 0});
  // Shifting the camera by the difference lands the cell on (300, 300), given a camera that
  // started at zero; the ASSERT below catches a start from elsewhere.
  f.CameraX = origin.X - 300;
  f.CameraY = origin.Y - 300;
  ClearFb();
  f.DrawElementTargetMarkers();
  const TPoint at = f.FieldPixelToScreen(p.X, p.Y, {0, 0});
  ASSERT_EQ(at.X, 300);
  const auto ink = InkOffset();
  EXPECT_EQ(TopLeft(fixtures::kWinTargetInk),
            std::pair(at.X + 40 - 20 + ink.first, at.Y - 40 + ink.second));
  const int one = Count(fixtures::kWinTargetInk);
  tower.Destroyed = 1;
  ClearFb();
  f.DrawElementTargetMarkers();
  // No ink anywhere also shows that building 502, which no condition names, has no marker.
  EXPECT_EQ(Count(fixtures::kWinTargetInk), 0);
  // Without this, a marker that was never drawn would pass the zero count above just as well.
  EXPECT_GT(one, 0);
}

TEST_F(ConditionDrawTest, AreasAreMarkedRowByRowAndStopAtTheGridsEdge) {
  TFightField& f = Field();
  std::vector<TBattleCell> marked;
  // The field writes each cell it marks into this local vector, so the pointer has to be cleared
  // before the test ends.
  f.MarkTrace = &marked;
  // Kind 11 keeps the entry in its short form, without a player id, so the area is all that it
  // adds.
  const auto area = [&](uint8_t x, uint8_t y, uint8_t rows, uint8_t columns) {
    Receive(fixtures::ConditionListBody(
        3, 2,
        {fixtures::ReachConditionBytes({{.Kind = 11, .Sub = 4, .P2 = 1}, x, y, rows, columns})}));
  };
  area(10, 20, 2, 3);
  const TFieldPixel p = BattleCellToScreen(10, 20);
  f.CameraX = p.X - 300;
  f.CameraY = p.Y - 300;
  ClearFb();
  f.DrawMarkerLayers();
  const TBattleCell o{10, 20};
  // Rows step along GridRT and columns along GridRB, and each row is finished before the next
  // begins: 2 rows of 3 columns make six cells.
  const TBattleCell rt = StepCell(o, 1, GridRT);
  EXPECT_EQ(marked, (std::vector<TBattleCell>{o, StepCell(o, 1, GridRB), StepCell(o, 2, GridRB), rt,
                                              StepCell(rt, 1, GridRB), StepCell(rt, 2, GridRB)}));
  // The marker at the first cell's corner: x + 20 - 50, y - 55.
  const auto ink = InkOffset();
  // With the first cell at (300, 300) this is 300 + 20 - 50 = 270 and 300 - 55 = 245.
  EXPECT_EQ(TopLeft(fixtures::kWinTargetInk), std::pair(270 + ink.first, 245 + ink.second));

  // An area without rows or columns is not drawn; one on the grid's edge
  // stops where the grid does; one off the grid marks nothing.
  for (const auto& [x, y, rows, columns, cells] :
       {std::tuple{10, 20, 0, 3, 0}, std::tuple{50, 98, 200, 200, 3}, std::tuple{51, 5, 4, 4, 0},
        std::tuple{200, 250, 1, 1, 0}}) {
    // Reach lists add to the conditions held, so a plain list goes first to drop the area of the
    // round before; otherwise its cells would be marked and counted again.
    Conditions({{.Kind = 3, .Sub = 1}});
    area(uint8_t(x), uint8_t(y), uint8_t(rows), uint8_t(columns));
    marked.clear();
    f.DrawConditionAreas();
    EXPECT_EQ(int(marked.size()), cells) << x << "," << y;
  }
  f.MarkTrace = nullptr;
}

// --- Field items ----------------------------------------------------------------------

TEST_F(ConditionTest, DroppedItemsCutShortOrOffTheGridAreLeftOut) {
  fixtures::TableFileWriter iw(tables::kItemLayout);
  // The items the test drops all use this one id, so an entry left out below is left out for its
  // cell or its length and not for an unknown id.
  iw.Add().U16(tables::item_field::Id, 20001);
  tables::ListNoticeSink notices;
  TFItem items;
  items.LoadFromBytes(iw.Write(), {}, notices);
  ItemTable = &items;
  TFightField& f = Field();
  // The second entry is off the grid in x, the third in y. Entries left out use up no slot: the
  // first and the fourth land in slots 1 and 2.
  const std::vector<fixtures::DroppedItem> drop = {
      {20001, 10, 20}, {20001, 51, 20}, {20001, 10, 101}, {20001, 12, 22}, {20001, 14, 24}};
  // The last entry is cut inside: its id, cell and flag arrived.
  f.FieldItems->RevAddItems(fixtures::ItemsDroppedBody(drop, {}, 4 + 4 * 6 + 5).substr(1));
  const auto& m = f.FieldItems->Items;
  // A zero id in slot 3 shows that nothing of the cut entry was stored.
  EXPECT_EQ(std::vector<int>({m[1].CellX, m[2].CellX, m[3].ItemId}), std::vector<int>({10, 12, 0}));
  // A count past the entries reads those there.
  f.FieldItems->RevAddItems(fixtures::ItemsDroppedBody({{20001, 14, 24}}, 9).substr(1));
  // The second message fills the next free slot and leaves the items already lying there.
  EXPECT_EQ(m[3].CellX, 14);
  f.FieldItems->RevTakeItem(fixtures::ItemTakenBody(14, 24).substr(1));
  // The item is found by its cell, and its slot is flagged instead of being emptied.
  EXPECT_EQ(m[3].Taken, 1);
}

}  // namespace
