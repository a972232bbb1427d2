/*
 * Checks the text lines drawn over an actor's head: which ones appear, in what order, where and in
 * what colour. HeadLinesTest gives the local player known screen values, and its Draw empties the
 * captured lines before calling DrawHeadTexts, so Texts(), Line() and lines_ describe the latest
 * draw. Tests change the map number, options or an actor's fields between draws and compare again;
 * such a setting stays in force until the test changes it.
 */
#include <gtest/gtest.h>

#include "actors/head_text.h"
#include "tests/actors/head_text_fixture.h"

namespace actortest {
namespace {

using Strings = std::vector<std::string>;

class HeadLinesTest : public HeadTextTest {
 protected:
  void SetUp() override {
    HeadTextTest::SetUp();
    local_->Kind = 1;
    local_->Name = "Me";
    local_->ScreenX = 400;
    local_->ScreenY = 300;
    local_->HeadOffset = 80;
  }
  // Passes 0 as the last argument. A test that needs another value, as the battle test does with
  // 2, calls DrawHeadTexts itself and must clear lines_ first.
  void Draw(THuman& h) {
    lines_.clear();
    h.DrawHeadTexts(0, 0, 0);
  }
};

TEST_F(HeadLinesTest, PlayerLinesStackAboveTheAnchor) {
  TPlayers& p = AddPlayer(1, 5000);
  p.Name = "Alice";
  p.Title = "Hero";
  p.GuildName = "Knights";
  p.PvpRank = 2;
  p.PvpWins = 9;
  Draw(p);
  // The anchor is ScreenY less HeadOffset, 220 here, which puts the name at 210, the title at 193,
  // the guild at 175 and the rank line at 158.
  const int32_t y = 300 - 80;
  EXPECT_EQ(Texts(), (Strings{"PVP Rank2 ", "Alice", "Hero", "Knights"}));
  EXPECT_EQ(Line("Alice")->Y, y - 10);
  EXPECT_EQ(Line("Alice")->X, 400 - 20);
  EXPECT_EQ(Line("Alice")->WrapWidth, 40);
  EXPECT_EQ(Line("Alice")->Colour, kHeadCyan);
  EXPECT_EQ(Line("Hero")->Y, y - 27);
  EXPECT_EQ(Line("Hero")->Colour, kHeadPink);
  EXPECT_EQ(Line("Knights")->Y, y - 45);
  EXPECT_EQ(Line("Knights")->Colour, kHeadOrange);
  EXPECT_EQ(Line("PVP Rank2 ")->Y, y - 62);
  EXPECT_EQ(p.HeadTop, y - 53);
  // Options 6, 7, 8 hide the other players' name, title and guild lines.
  options_ = {6, 7, 8};
  Draw(p);
  EXPECT_EQ(Texts(), (Strings{"PVP Rank2 "}));
  // The foe draw below expects the same single line, so with the options still set it would pass
  // without testing the foe rule.
  options_.clear();
  // A battle-royale foe keeps only its counters (a castle-war foe loses those too).
  guildFoes_.insert(5000);
  Draw(p);
  EXPECT_EQ(Texts(), (Strings{"PVP Rank2 "}));
}

TEST_F(HeadLinesTest, WinCounters) {
  world_.Record.MapNo = 12064;
  local_->PvpWins = 5;
  Draw(*local_);
  EXPECT_EQ(Texts(), (Strings{"5 Win", "Me"}));
  EXPECT_EQ(Line("5 Win")->Y, 220 - 42);
  local_->PvpWins = 0;
  local_->ArenaWins = 1;
  Draw(*local_);
  EXPECT_EQ(Texts(), (Strings{"Me"}));
  // The arena line shows one less than the stored count: 2 gives "1  Win", and 1 gives no line at
  // all.
  local_->ArenaWins = 2;
  Draw(*local_);
  EXPECT_EQ(Texts(), (Strings{"1  Win", "Me"}));
  local_->ArenaWins = 0;
  local_->PvpRank = 1;
  local_->PvpWins = 3;
  world_.Record.MapNo = 10129;  // a PK arena: "Interser"
  Draw(*local_);
  EXPECT_EQ(Texts(), (Strings{"Interser1  3 Win", "Me"}));
  world_.Record.MapNo = 10072;
  // PvpRank 1 and PvpWins 3 are still set, yet on this map only the royale count may appear.
  local_->RoyaleWins = 4;
  Draw(*local_);
  EXPECT_EQ(Texts(), (Strings{"4 Win", "Me"}));
  EXPECT_EQ(Line("4 Win")->Y, 220 - 62);
}

TEST_F(HeadLinesTest, SwitchFourShowsOthersPvpOnlyUnderTheMouse) {
  TPlayers& p = AddPlayer(1, 5000);
  p.PvpRank = 1;
  p.PvpWins = 3;
  local_->PvpRank = 1;
  local_->PvpWins = 3;
  switch4_ = 2;
  Draw(p);
  EXPECT_EQ(Line("PVP Rank1 "), nullptr);
  p.MouseOver = 1;
  Draw(p);
  EXPECT_NE(Line("PVP Rank1 "), nullptr);
  // The local player's own rank line must appear with the switch still at 2 and no MouseOver set
  // by the test.
  Draw(*local_);
  EXPECT_NE(Line("PVP Rank1 "), nullptr);
  // Rank 0 on an ordinary map shows nothing, wins or not.
  p.PvpRank = 0;
  Draw(p);
  EXPECT_EQ(Texts(), (Strings{}));
}

TEST_F(HeadLinesTest, ReservedIdsShowNoNameButTitleAndGuild) {
  for (uint32_t id : {38001u, 38006u}) {
    TPlayers& p = AddPlayer(1, id);
    p.Name = "Guide";
    p.Title = "T";
    p.GuildName = "G";
    Draw(p);
    EXPECT_EQ(Texts(), (Strings{"T", "G"})) << id;
  }
}

TEST_F(HeadLinesTest, NpcNameHeightByHeadOffset) {
  THuman npc;
  npc.Kind = 3;
  npc.CharId = 1000;
  npc.Name = "Smith";
  npc.ScreenX = 200;
  npc.ScreenY = 300;
  // The height switches between 49 and 50: below 50 the name sits 25 above ScreenY, from 50 on it
  // sits 10 above. The offset itself is not subtracted for this actor.
  npc.HeadOffset = 49;
  Draw(npc);
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_EQ(lines_[0].Y, 300 - 25);
  EXPECT_EQ(lines_[0].Colour, kHeadWhite);
  npc.HeadOffset = 50;
  Draw(npc);
  EXPECT_EQ(lines_[0].Y, 300 - 10);
}

TEST_F(HeadLinesTest, InterserverTagsReplaceTheGuildLine) {
  SetServerTag(12, "\xA5\x5F\xB3\xA1");  // two Big5 characters
  interserver_ = true;
  TPlayers& p = AddPlayer(1, 5000);
  p.Name = "Al";
  p.HomeServer = 12;
  p.GuildName = "Knights";
  Draw(p);
  EXPECT_EQ(Texts(), (Strings{"[\xA5\x5F]Al", "\xA5\x5F\xB3\xA1"}));
  // The text is six bytes long, with the tag's first character counting as two, and it starts four
  // pixels left of the centre per byte: 400 - 24 = 376.
  EXPECT_EQ(Line("[\xA5\x5F]Al")->X, 400 - 4 * 6);
  p.HomeServer = 100;  // no tag and no tag line
  Draw(p);
  EXPECT_EQ(Texts(), (Strings{"[]Al"}));
}

TEST_F(HeadLinesTest, RobotArenaShowsOnlyTheSameStyle) {
  world_.Record.MapNo = 58002;
  local_->RobotStyle = 1;
  TPlayers& p = AddPlayer(1, 5000);
  p.Name = "Bot";
  Draw(p);
  EXPECT_EQ(Texts(), (Strings{})) << "a non-robot player is not seen";
  THuman pet;
  pet.Kind = 4;
  pet.CharId = 30001;
  // The owner id ties the pet to the player above, so the pet appears later once that player's
  // RobotStyle is set, though the pet itself is not changed.
  pet.OwnerId = 5000;
  pet.Name = "Pup";
  pet.ScreenY = 300;
  Draw(pet);
  EXPECT_EQ(Texts(), (Strings{})) << "nor are his pets";
  p.RobotStyle = 1;
  p.FigureScaleX = 50;  // half size: the lines move down by half the head
  Draw(p);
  ASSERT_EQ(Texts(), (Strings{"Bot"}));
  EXPECT_EQ(lines_[0].Y, 220 - 10 + 60);
  Draw(pet);
  EXPECT_EQ(Texts(), (Strings{"Pup"}));
}

TEST_F(HeadLinesTest, BattleNamesOnSpecialMapsGetABarAndWhite) {
  battle_.Exists = true;
  local_->BattleState = 1;
  world_.Record.MapNo = 10208;
  THuman fighter;
  fighter.Kind = 3;
  fighter.CharId = 1000;
  fighter.Name = "Wolf";
  fighter.ScreenX = 200;
  fighter.ScreenY = 300;
  fighter.HeadOffset = 60;
  fighter.FighterIndex = 2;
  fighter.BattleHeadOffset = 50;
  lines_.clear();
  fighter.DrawHeadTexts(0, 0, 2);
  ASSERT_EQ(lines_.size(), 1u);
  const int32_t y = 300 - 50 - 10;
  EXPECT_TRUE(lines_[0].Battle);
  EXPECT_EQ(lines_[0].X, 200 - 12 + 2);
  EXPECT_EQ(lines_[0].Y, y - 10);
  EXPECT_EQ(lines_[0].Colour, kHeadWhite);
  world_.Record.MapNo = 100;  // elsewhere the side's colour
  lines_.clear();
  fighter.DrawHeadTexts(0, 0, 2);
  EXPECT_EQ(lines_.at(0).Colour, kHeadOrange);
  battle_.CityBattle = true;
  lines_.clear();
  fighter.DrawHeadTexts(0, 0, 2);
  EXPECT_EQ(lines_.at(0).Colour, kHeadCyan);
}

TEST_F(HeadLinesTest, GameMastersAndSupportRolesShowNothing) {
  TPlayers& gm = AddPlayer(1, 150);  // account kind 105
  gm.Name = "GM";
  Draw(gm);
  EXPECT_TRUE(lines_.empty());
  TPlayers& p = AddPlayer(2, 5000);
  p.Name = "P";
  p.BattleState = 1;
  p.TeamRole = 2;
  Draw(p);
  EXPECT_TRUE(lines_.empty());
}

}  // namespace
}  // namespace actortest
