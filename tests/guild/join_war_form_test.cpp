// The join-war window: the list Show builds and Paint keeps current, its
// pages, the checks before each battle request and the request bodies, and
// the siege flag of 39/74.
#include "features/guild/join_war_form.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "actors/base_player.h"
#include "actors/human.h"
#include "actors/players_array.h"
#include "battle/flow/battle_messages.h"
#include "battle/flow/fight_manage.h"
#include "features/guild/castle_manage.h"
#include "features/guild/summon_mercenary_form.h"
#include "fixtures/frame_writer.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace {

using fixtures::BodyWriter;

// Fixture with a real form, summon list and castle state joined through their globals. Tests fill
// the player slots and summoned records, call Show or Paint, and read the result from Entries() or
// from the bodies sent.
class JoinWar : public ::testing::Test {
 protected:
  void SetUp() override {
    me_.CharId = 1;
    // 10065 is the castle scene where the siege has its place. Tests move the player to 10066 or
    // 10001 to lose the siege entry or the mercenaries.
    me_.SceneNumber = 10065;
    LocalPlayer = &me_;
    CastleManage = &castle_;
    FightManage = &manage_;
    SummonMercenaryForm = &summon_;
    TalkMsgForm = &log_;
    JoinWarForm = &form_;
  }
  void TearDown() override {
    LocalPlayer = nullptr;
    CastleManage = nullptr;
    FightManage = nullptr;
    SummonMercenaryForm = nullptr;
    TalkMsgForm = nullptr;
    JoinWarForm = nullptr;
    // The slots are global and outlive the fixture, so players left in them would turn up in the
    // next test's list.
    for (size_t s = 1; s <= 40; ++s)
      PlayersArray[s].reset();
  }
  // Puts a player into the given slot, replacing whoever was there. `role` is stored as
  // BattleState: 2 and 5 get a row in the list, 0 and 4 don't. The reference dies with the slot.
  TPlayers& Player(int32_t slot, uint32_t id, uint8_t role) {
    PlayersArray[size_t(slot)] = std::make_unique<TPlayers>(slot);
    TPlayers& p = *PlayersArray[size_t(slot)];
    p.CharId = id;
    p.BattleState = role;
    return p;
  }
  // The record takes its fields in another order than this helper: key, kind, a fixed 1, then
  // index. Key and index come back as target and index of a mercenary request.
  void Summon(uint16_t key, uint8_t index, uint8_t kind) {
    summon_.AddSummoned(TSummonedRec{key, kind, 1, index});
  }
  std::vector<std::string> Listed() const { return form_.Entries(); }
  // Returns the 11/2 bodies sent since the last call and drops everything else. Clearing the log
  // keeps one click's request out of the next check.
  std::vector<std::string> Requests() {
    std::vector<std::string> out;
    for (const std::string& b : net_.Sent())
      if (b.size() >= 2 && b[0] == 11 && b[1] == 2) out.push_back(b);
    net_.ClearSent();
    return out;
  }
  // Builds the expected body: 11, 2, one byte of kind, four of target and two of index. Targets
  // that need no index send 0 there.
  static std::string Battle(uint8_t kind, uint32_t target, uint16_t index) {
    return BodyWriter(11, 2).u8(kind).u32(target).u16(index).take();
  }

  nettest::NetSession net_{{[](net::Dispatcher& h, net::Composer& b) {
    RegisterBattleMessages(h, b);
    RegisterJoinWarMessages(h);
  }}};
  TPlayer me_;
  TCastleManage castle_;
  TFightManage manage_;
  TSummonMercenaryForm summon_;
  TTalkMsgForm log_;
  TOq_JoinWarForm form_;
  std::vector<std::string> shown_;
  fixtures::RecordingTimedMsgBox box_{
      [this](const std::string& t, int32_t) { shown_.push_back(t); }};
};

TEST_F(JoinWar, ShowListsTheSiegeTheMercenariesAndThePlayersInBattle) {
  form_.NpcAttackOn = 1;
  castle_.WarActive = true;
  Summon(7, 1, 1);
  Summon(9, 2, 2);
  Player(1, 100, 2);
  Player(2, 101, 0);  // not in battle
  Player(3, 102, 4);  // a spectator
  Player(4, 103, 5);
  form_.Show();
  // Entries come in a fixed order: the siege, the mercenaries by record number, then the players
  // by slot. MercenaryEntryCount covers the middle group alone, so it is 2 of the 5.
  EXPECT_TRUE(form_.Visible);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"OrgNPCAtk", "OrgMercenary1", "OrgMercenary2",
                                                "100", "103"}));
  EXPECT_EQ(form_.MercenaryEntryCount, 2);
  EXPECT_EQ(form_.Page, 1);

  // In a battle Show changes nothing.
  form_.Hide();
  // A non-zero BattleRole makes Show return before it opens the window or rebuilds the list, so
  // the player added next stays unlisted.
  me_.BattleRole = 2;
  Player(5, 104, 2);
  form_.Show();
  EXPECT_FALSE(form_.Visible);
  EXPECT_EQ(Listed().size(), 5u);
}

// A record the server takes back leaves the list at once and is compacted
// away before the next listing.
TEST_F(JoinWar, ARemovedSummonedRecordTakesItsEntryAlong) {
  castle_.WarActive = true;
  Summon(7, 1, 1);
  Summon(9, 2, 2);
  form_.Show();
  ASSERT_EQ(form_.MercenaryEntryCount, 2);
  // The entry goes at once, but the other record stays in place 2 and keeps its label. Only the
  // compaction in the next Show moves it to place 1, which is why the label changes to
  // OrgMercenary1 below.
  summon_.RemoveSummoned(TSummonedRec{7, 1, 1, 1});
  EXPECT_EQ(Listed(), std::vector<std::string>{"OrgMercenary2"});
  EXPECT_EQ(form_.MercenaryEntryCount, 1);
  // Removing a record that isn't there must not lower the count again, or it would stop matching
  // the entries.
  summon_.RemoveSummoned(TSummonedRec{7, 1, 1, 1});  // gone already
  EXPECT_EQ(form_.MercenaryEntryCount, 1);
  form_.Hide();
  form_.MercenaryEntryCount = 0;
  form_.Show();
  EXPECT_EQ(Listed(), std::vector<std::string>{"OrgMercenary1"}) << "compacted first";
  EXPECT_EQ(summon_.SummonedCount, 1);
}

TEST_F(JoinWar, MercenaryEntriesOnlyOutsideTheWarOrACastleSceneAreLeftOut) {
  // The two conditions are tried one at a time: first a castle scene without the war, then the war
  // in a scene that is no castle.
  Summon(7, 1, 1);
  form_.Show();  // no war
  EXPECT_TRUE(Listed().empty());
  castle_.WarActive = true;
  me_.SceneNumber = 10001;
  form_.Show();
  EXPECT_TRUE(Listed().empty());
}

TEST_F(JoinWar, FifteenRowsMakeAPageAndThePageFollowsTheList) {
  for (int32_t s = 1; s <= 15; ++s)
    Player(s, uint32_t(200 + s), 2);
  form_.Show();
  EXPECT_EQ(form_.PageCount(), 1);
  // With exactly 15 entries there is one full page and no empty second one, so Next stays on page
  // 1.
  form_.NextPageButton->Press();
  EXPECT_EQ(form_.Page, 1);
  // Paint picks up the newcomer without another Show. 16 entries at 15 a page make 2 pages.
  Player(16, 216, 2);
  form_.Paint();
  EXPECT_EQ(form_.PageCount(), 2);
  form_.NextPageButton->Press();
  EXPECT_EQ(form_.Page, 2);
  // Page 2 holds one row: its buttons, and none of row 2.
  form_.Paint();
  // Row buttons are numbered within the page, so entry 16 uses the buttons of row 1 on page 2.
  EXPECT_TRUE(form_.PlayerGuest[1]->Visible);
  EXPECT_FALSE(form_.PlayerGuest[2]->Visible);
  // The sixteenth player leaves the battle: the page falls back.
  PlayersArray[16]->BattleState = 0;
  // Back at 15 entries, page 2 no longer exists. Paint has to lower Page, or the window would stay
  // on a page without rows.
  form_.Paint();
  EXPECT_EQ(form_.Page, 1);
  form_.PrevPageButton->Press();
  EXPECT_EQ(form_.Page, 1);
  // An empty list hides both arrows.
  for (int32_t s = 1; s <= 16; ++s)
    PlayersArray[size_t(s)]->BattleState = 0;
  form_.Paint();
  EXPECT_TRUE(Listed().empty());
  EXPECT_FALSE(form_.PrevPageButton->Visible);
  EXPECT_FALSE(form_.NextPageButton->Visible);
}

TEST_F(JoinWar, EachButtonSendsItsBattleRequest) {
  form_.NpcAttackOn = 1;
  castle_.WarActive = true;
  Summon(77, 3, 1);
  Player(1, 100, 2);
  TPlayers& teamed = Player(2, 101, 2);
  // For a player in a team the request names the leader, so rows 4 below expect 555 and not the
  // player's own 101.
  teamed.TeamRole = 2;
  teamed.TeamLeaderId = 555;
  // Rows: 1 the siege, 2 the mercenary, 3 and 4 the players.
  struct Case {
    const char* What;
    // A member pointer lets one loop drive the four click handlers. They take the row on the page,
    // counted from 1.
    void (TOq_JoinWarForm::*Click)(int32_t);
    int32_t Row;
    std::string Want;
    bool Watch;
  } cases[] = {
      {"player guest", &TOq_JoinWarForm::PlayerGuestClick, 3, Battle(4, 100, 0), true},
      {"player join", &TOq_JoinWarForm::PlayerJoinClick, 3, Battle(5, 100, 0), false},
      {"team guest", &TOq_JoinWarForm::PlayerGuestClick, 4, Battle(4, 555, 0), true},
      {"team join", &TOq_JoinWarForm::PlayerJoinClick, 4, Battle(5, 555, 0), false},
      {"mercenary join", &TOq_JoinWarForm::MercenaryJoinClick, 2, Battle(41, 77, 3), false},
      {"mercenary guest", &TOq_JoinWarForm::MercenaryGuestClick, 2, Battle(42, 77, 3), true},
      // A button of another form's row does nothing.
      {"mercenary on a player", &TOq_JoinWarForm::MercenaryJoinClick, 3, "", false},
      {"player on the siege", &TOq_JoinWarForm::PlayerJoinClick, 1, "", false},
  };
  for (const Case& c : cases) {
    // A click that sends its request also closes the window, so it is opened again for every case.
    // A click that sends nothing leaves it open, which the Visible check relies on.
    form_.Show();
    me_.WatchRequested = 0;
    (form_.*c.Click)(c.Row);
    const std::vector<std::string> want =
        c.Want.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Want};
    EXPECT_EQ(Requests(), want) << c.What;
    EXPECT_EQ(form_.Visible, c.Want.empty()) << c.What;
    EXPECT_EQ(me_.WatchRequested, c.Watch ? 1 : 0) << c.What;
  }
  // Asking to watch player 100 also leaves a mark under that id, which Paint later clears once the
  // player is out of battle.
  EXPECT_EQ(form_.WatchMarkers.count(100), 1u);
  form_.Show();
  form_.SiegeJoinClick();
  EXPECT_EQ(Requests(), std::vector<std::string>{Battle(43, 1, 0)});
  form_.Show();
  form_.SiegeGuestClick();
  EXPECT_EQ(Requests(), std::vector<std::string>{Battle(44, 1, 0)});
  // A closed siege takes no request.
  form_.NpcAttackOn = 0;
  form_.SiegeGuestClick();
  form_.SiegeJoinClick();
  EXPECT_TRUE(Requests().empty());
  EXPECT_TRUE(shown_.empty());
}

TEST_F(JoinWar, TheBusyChecksRefuseInTheirOrder) {
  TPlayers& other = Player(1, 100, 2);
  form_.Show();
  // Fishing here and the other in the bath: each button names its first.
  me_.Fishing = 1;
  other.Bathing = 1;
  form_.PlayerGuestClick(1);
  form_.PlayerJoinClick(1);
  EXPECT_EQ(shown_, (std::vector<std::string>{"Can't do, player in bath", "Fishing now"}));
  shown_.clear();
  me_.Fishing = 0;
  other.Bathing = 0;
  other.Busy = 1;
  form_.PlayerGuestClick(1);  // Guest asks no business of the other
  EXPECT_EQ(Requests().size(), 1u);
  // The accepted Guest request closed the window, so it has to be reopened before the Join clicks.
  form_.Show();
  form_.PlayerJoinClick(1);
  // The other player is still busy here, yet the own activity is named. Join therefore checks the
  // local player before it asks about the other.
  me_.ToolAction = 1;
  form_.PlayerJoinClick(1);
  me_.ToolAction = 0;
  me_.Gathering = 1;
  // Row 1 is a player, not a mercenary, but the busy message still comes. The own state is checked
  // before the kind of the row.
  form_.MercenaryJoinClick(1);
  me_.Gathering = 0;
  me_.Bathing = 1;
  form_.MercenaryGuestClick(1);
  EXPECT_EQ(shown_, (std::vector<std::string>{"Unable to apply, player is busy", "Collecting now",
                                              "Mining now", "Can't do in bath"}));
  EXPECT_TRUE(Requests().empty());
  EXPECT_TRUE(form_.Visible);
}

TEST_F(JoinWar, PaintDropsWhatNoLongerStandsForABattle) {
  form_.NpcAttackOn = 1;
  castle_.WarActive = true;
  Summon(7, 1, 1);
  Summon(8, 2, 1);
  Player(1, 100, 2);
  me_.SceneNumber = 10066;  // a castle scene, not the siege's
  // Show lists the siege from its flag alone, without looking at the scene, so four entries stand
  // here until the first Paint.
  form_.Show();
  ASSERT_EQ(Listed().size(), 4u);
  // The siege entry outside its scene goes at the first paint; the emptied
  // record's entry goes with it.
  summon_.Mercenaries[2].Kind = 0;
  form_.Paint();
  EXPECT_EQ(Listed(), (std::vector<std::string>{"OrgMercenary1", "100"}));
  EXPECT_EQ(form_.MercenaryEntryCount, 1);
  summon_.Mercenaries[2] = TSummonedRec{};  // the summon window compacts its list
  summon_.CompactSummoned();
  // A watched player back out of battle: entry and mark go.
  form_.WatchMarkers.insert(100);
  // State 4 is a spectator, which doesn't count as being in battle. The watch mark must go with
  // the entry, or it would outlast the battle it belongs to.
  PlayersArray[1]->BattleState = 4;
  form_.Paint();
  EXPECT_EQ(Listed(), std::vector<std::string>{"OrgMercenary1"});
  EXPECT_EQ(form_.WatchMarkers.count(100), 0u);
  // A player gone from the map takes its row out when drawn.
  Player(2, 300, 2);
  form_.Paint();
  ASSERT_EQ(Listed().size(), 2u);
  // Entries are kept by character id, not by slot. With id 300 nowhere in the array, the row has
  // no player to draw and is removed.
  PlayersArray[2]->CharId = 301;  // the slot now holds another player
  PlayersArray[2]->BattleState = 0;
  form_.Paint();
  EXPECT_EQ(Listed(), std::vector<std::string>{"OrgMercenary1"});
}

TEST_F(JoinWar, MercenaryNumbersAreReadOnlyFromMercenaryEntries) {
  castle_.WarActive = true;
  for (int32_t i = 0; i < 3; ++i)
    Summon(uint16_t(10 + i), 1, 1);
  Player(1, 100, 2);
  form_.Show();
  // The argument is an entry position from 0 and the result a record number from 1, which leaves 0
  // free to mean "not a mercenary".
  EXPECT_EQ(form_.MercenaryNumberOf(0), 1);
  EXPECT_EQ(form_.MercenaryNumberOf(2), 3);
  EXPECT_EQ(form_.MercenaryNumberOf(3), 0);  // a player
  EXPECT_EQ(form_.MercenaryNumberOf(4), 0);  // past the end
  EXPECT_EQ(form_.MercenaryNumberOf(-1), 0);
  // Record numbers start at 1. Numbers outside the three records give a record with key 0 instead
  // of reading beyond the list; number 3 is the last one summoned, key 10 + 2 = 12.
  EXPECT_EQ(JoinWarMercenaryRecord(0).Key, 0);
  EXPECT_EQ(JoinWarMercenaryRecord(4).Key, 0);
  EXPECT_EQ(JoinWarMercenaryRecord(3).Key, 12);
}

TEST_F(JoinWar, TheSiegeFlagFollows39_74) {
  const auto send = [this](std::string body) {
    net_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), body.substr(1));
  };
  // State 2 raises the flag and announces it in the chat. States 0 and 1 just clear and set the
  // flag, so the log still holds a single line at the end.
  send(BodyWriter(39, 74).u8(2).take());
  EXPECT_EQ(form_.NpcAttackOn, 1);
  ASSERT_FALSE(log_.ChatList->Lines.empty());
  EXPECT_EQ(log_.ChatList->Lines.back(), "Monsters rallied near Castle to attack");
  send(BodyWriter(39, 74).u8(0).take());
  EXPECT_EQ(form_.NpcAttackOn, 0);
  send(BodyWriter(39, 74).u8(1).take());
  EXPECT_EQ(form_.NpcAttackOn, 1);
  send(BodyWriter(39, 74).u8(3).take());  // other states change nothing
  send(BodyWriter(39, 74).take());        // nor a body without the state
  EXPECT_EQ(form_.NpcAttackOn, 1);
  EXPECT_EQ(log_.ChatList->Lines.size(), 1u);
}

}  // namespace

namespace {

// The page footer on pixels: the current page right-aligned before the
// separator, the page count after it; a separator beyond the digit strip
// draws nothing.
class JoinWarFooter : public PicDbTest {
 protected:
  // A digit strip of `glyphs` bands, 4 x 3 each, band g in grey level 10 g + 40.
  void AddDigits(int32_t glyphs) {
    fixtures::Picture p(4, 3 * glyphs, {0, 0, 0});
    // Grey levels start at 40 so that even glyph 0 differs from the black background, where a
    // pixel of 0 means nothing was drawn. Steps of 10 keep neighbouring glyphs apart after the
    // conversion to 565 colour.
    for (int32_t g = 0; g < glyphs; ++g)
      for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 4; ++x)
          p.At(x, 3 * g + y) = {uint8_t(40 + 10 * g), uint8_t(40 + 10 * g), uint8_t(40 + 10 * g)};
    Db().AddPicture(fixtures::MakeBmp(p), "Num_MainInfo", "", 0, true);
  }
  static uint16_t Grey(int32_t g) {
    const uint8_t v = uint8_t(40 + 10 * g);
    return P565(v, v, v);
  }
  // Shows and paints a form once with `count` players in battle. The player and the form are
  // locals, so the slots and LocalPlayer are cleared before returning; the picture stays in the
  // frame buffer for the checks.
  void PaintWithPlayers(int32_t count) {
    TPlayer me;
    LocalPlayer = &me;
    for (int32_t s = 1; s <= count; ++s) {
      PlayersArray[size_t(s)] = std::make_unique<TPlayers>(s);
      PlayersArray[size_t(s)]->CharId = uint32_t(100 + s);
      PlayersArray[size_t(s)]->BattleState = 2;
    }
    TOq_JoinWarForm form;
    form.Show();
    form.Paint();
    for (int32_t s = 1; s <= count; ++s)
      PlayersArray[size_t(s)].reset();
    LocalPlayer = nullptr;
  }
  // The window's place on an 800 x 600 screen.
  static constexpr int32_t kX = (800 - 423) / 2, kY = (600 - 538) / 2;
};

TEST_F(JoinWarFooter, TheSeparatorDrawsOnlyWhenTheStripHoldsIt) {
  AddDigits(12);
  PaintWithPlayers(16);                            // two pages
  // kX is 188, so the page number ends at 395 and its 4-pixel glyph starts at 391. The separator
  // follows at 396 and the page count at 400.
  EXPECT_EQ(Fb(kX + 207 - 4, kY + 482), Grey(1));  // page 1
  EXPECT_EQ(Fb(kX + 208, kY + 482), Grey(11));     // the separator
  EXPECT_EQ(Fb(kX + 208 + 4, kY + 482), Grey(2));  // of 2
}

TEST_F(JoinWarFooter, AnElevenGlyphStripHasNoSeparator) {
  // Eleven glyphs are numbered 0 to 10, so the separator, glyph 11, lies beyond the strip. Its
  // place stays black, and the page count doesn't move left to fill the gap.
  AddDigits(11);
  PaintWithPlayers(3);
  EXPECT_EQ(Fb(kX + 207 - 4, kY + 482), Grey(1));
  EXPECT_EQ(Fb(kX + 208, kY + 482), 0);
  EXPECT_EQ(Fb(kX + 208 + 4, kY + 482), Grey(1));
}

// --- The figures of the battles on the castle maps ---------------------------------

TEST_F(JoinWar, TheThreeFiguresAreTheSiegeAndTheTwoMercenaryBattles) {
  struct Case {
    int32_t Number;
    int32_t Id;
    uint8_t Kind;
  };
  for (const Case c : {Case{0, 9000, 34}, Case{1, 9001, 33}, Case{2, 9002, 33}}) {
    const THuman* f = form_.Figure(c.Number);
    ASSERT_TRUE(f) << c.Number;
    EXPECT_EQ(f->TargetId, c.Id);
    EXPECT_EQ(f->Kind, c.Kind);
    EXPECT_EQ(f->BattleState, 5);
  }
  // Numbers outside 0 to 2 give null, so callers can pass an unchecked number but must test the
  // result.
  EXPECT_EQ(form_.Figure(-1), nullptr);
  EXPECT_EQ(form_.Figure(3), nullptr);
}

TEST_F(JoinWar, TheFiguresWalkToTheirPlacesOfTheCastleMap) {
  const auto dest = [this](int32_t n) {
    return TPoint{form_.Figure(n)->DestX, form_.Figure(n)->DestY};
  };
  form_.UpdateSiegeFigures(10065);
  EXPECT_EQ(dest(0), (TPoint{0, 0})) << "no siege, no mercenaries: nobody walks";
  EXPECT_EQ(dest(1), (TPoint{0, 0}));
  // Opening the siege sends figure 0 walking, but just on 10065. The mercenary figures stay at 0,
  // 0 because they wait for a summoned record.
  form_.RecvNpcAttack(1);
  form_.UpdateSiegeFigures(10066);
  EXPECT_EQ(dest(0), (TPoint{0, 0})) << "the siege figure has a place on 10065 only";
  form_.UpdateSiegeFigures(10065);
  EXPECT_EQ(dest(0), (TPoint{523, 366}));
  EXPECT_EQ(dest(1), (TPoint{0, 0}));
  // One record of kind 2 is enough to give both mercenary figures their places. The kind matters
  // for which figure is shown, not for where it walks.
  Summon(1, 1, 2);
  struct Case {
    uint16_t Map;
    TPoint B, C;
  };
  for (const Case c : {Case{10065, {523, 366}, {590, 330}}, Case{10066, {752, 588}, {824, 555}},
                       Case{10068, {787, 571}, {866, 533}}, Case{10001, {787, 571}, {866, 533}}}) {
    // The same figures are reused from case to case, so a destination remains until a call changes
    // it. The places expected for 10001 are those of 10068 just before it.
    form_.UpdateSiegeFigures(c.Map);
    EXPECT_EQ(dest(1), c.B) << c.Map;
    EXPECT_EQ(dest(2), c.C) << c.Map;
  }
}

TEST_F(JoinWar, TheFiguresStandOutOfBattleOnTheCastleMapsForWhatIsOpen) {
  using Shown = std::array<bool, 3>;
  EXPECT_EQ(form_.SiegeFiguresShown(10065), (Shown{false, false, false}));
  form_.RecvNpcAttack(1);
  EXPECT_EQ(form_.SiegeFiguresShown(10065), (Shown{true, false, false}));
  EXPECT_EQ(form_.SiegeFiguresShown(10066), (Shown{false, false, false}));
  // The array is indexed by figure number, so kind 2 lights position 2 and leaves position 1 dark
  // until a kind 1 record arrives.
  Summon(7, 1, 2);  // a mercenary of kind 2 only
  EXPECT_EQ(form_.SiegeFiguresShown(10065), (Shown{true, false, true}));
  Summon(8, 2, 1);
  // On 10068 the siege figure is hidden though its flag is still set, while both mercenary figures
  // show: they stand on the other castle maps too.
  EXPECT_EQ(form_.SiegeFiguresShown(10068), (Shown{false, true, true}));
  EXPECT_EQ(form_.SiegeFiguresShown(10001), (Shown{false, false, false})) << "not a castle map";
  // The player's own battle state overrides the rest and hides all three figures, even with the
  // siege open and both kinds summoned.
  me_.BattleState = 1;
  EXPECT_EQ(form_.SiegeFiguresShown(10065), (Shown{false, false, false})) << "in a battle";
}

}  // namespace
