// Teams formed, changed and ended by the server's replies (13/4, 13/5,
// 13/6) on every actor the client knows, with their texts.
#include <string>
#include <vector>

#include "actors/follow_npc.h"
#include "hud/chat_input_bar.h"
#include "net/field_codec.h"
#include "platform/arith_errors.h"
#include "tests/social/team_fixture.h"

namespace {

using Ids = std::vector<uint32_t>;
using Lines = std::vector<std::string>;

// Four other players stand in slots 1 to 4 with ids 201 to 204. The tests feed in join, leave and
// list replies and compare the team block kept on each actor, since leader and members hold their
// own copies.
class TeamModel : public TeamTest {
 protected:
  void SetUp() override {
    TeamTest::SetUp();
    // These pointers refer to actors owned by the players array. A test that resets or refills a
    // slot must not use the matching pointer afterwards.
    a_ = &AddPlayer(1, 201, "Ann");
    b_ = &AddPlayer(2, 202, "Ben");
    c_ = &AddPlayer(3, 203, "Cid");
    d_ = &AddPlayer(4, 204, "Dot");
  }
  TPlayers* a_ = nullptr;
  TPlayers* b_ = nullptr;
  TPlayers* c_ = nullptr;
  TPlayers* d_ = nullptr;
};

TEST_F(TeamModel, JoinersShareTheLeadersListAndAFourthIsIgnored) {
  // The first join also makes the team: Ann had none and becomes its leader, role 1, while joiners
  // get role 2.
  Joined(201, kMe);
  Joined(201, 202);
  Joined(201, 203);
  EXPECT_EQ(a_->TeamRole, 1);
  EXPECT_EQ(a_->TeamLeaderId, 201u);
  EXPECT_EQ(Members(*a_), (Ids{kMe, 202, 203}));
  // TargetId is the slot of the member's actor: 0 here for the local player, 3 below for Cid.
  EXPECT_EQ(a_->TeamMembers[1].TargetId, 0);  // the local player's slot
  EXPECT_EQ(a_->TeamMembers[3].TargetId, 3);
  for (const TBasePlayer* member : {static_cast<TBasePlayer*>(&me_), static_cast<TBasePlayer*>(b_),
                                    static_cast<TBasePlayer*>(c_)}) {
    EXPECT_EQ(member->TeamRole, 2);
    EXPECT_EQ(member->TeamLeaderId, 201u);
    // The list names the members, the owner of the copy included, but not the leader, who is known
    // by TeamLeaderId.
    EXPECT_EQ(Members(*member), (Ids{kMe, 202, 203}));
  }
  EXPECT_EQ(me_.InTeam, 1);
  // The local player joined at the leader's feet, with the view on it.
  EXPECT_EQ(std::pair(me_.PosX, me_.PosY), std::pair(a_->PosX, a_->PosY));
  // An assertion that stops the test, because back() on an empty list is undefined.
  ASSERT_FALSE(world_.Centred.empty());
  EXPECT_EQ(world_.Centred.back(), std::pair(a_->PosX, a_->PosY));
  // The welcome names the local player by its own name, the others by the
  // world list's.
  EXPECT_EQ(shown_, (Lines{"Welcome[Me] joined team 2000", "Welcome[Ben] joined team 2000",
                           "Welcome[Cid] joined team 2000"}));
  EXPECT_EQ(ChatLines(), (Lines{"Welcome[Me] joined team", "Welcome[Ben] joined team",
                                "Welcome[Cid] joined team"}));

  shown_.clear();
  // Three members are the limit, so Dot is neither listed nor given a role, and no welcome
  // appears.
  Joined(201, 204);
  EXPECT_EQ(Members(*a_), (Ids{kMe, 202, 203}));
  EXPECT_EQ(d_->TeamRole, 0);
  EXPECT_EQ(shown_, Lines{});
}

TEST_F(TeamModel, WelcomesAreForTheTeamsOwnAndOnlyWhenAnnounced) {
  // This join is announced and still silent, as the team is not the local player's. The next one
  // is its own team but not announced.
  Joined(204, 203);  // a team the local player is not in
  Joined(kMe, 202, false);
  EXPECT_EQ(shown_, Lines{});
  EXPECT_EQ(FuncBtnForm->JoinMode, 2);  // the local player leads now
  Joined(kMe, 201);
  EXPECT_EQ(shown_, Lines{"Welcome[Ann] joined team 2000"});
  EXPECT_EQ(Members(me_), (Ids{202, 201}));
  EXPECT_EQ(c_->TeamLeaderId, 204u);
}

TEST_F(TeamModel, AGatheringJoinerIsRefusedAndNothingRecorded) {
  const struct {
    // A pointer to member lets one loop set a different activity flag on Ben in each row.
    uint8_t THuman::*Field;
    const char* Shown;
  } rows[] = {{&THuman::Fishing, "Fishing now 2000"},
              {&THuman::ToolAction, "Collecting now 2000"},
              {&THuman::Gathering, "Mining now 2000"}};
  for (const auto& row : rows) {
    shown_.clear();
    b_->*row.Field = 1;
    Joined(201, 202);
    // Cleared before the checks, so that the next row runs with its own flag alone.
    b_->*row.Field = 0;
    EXPECT_EQ(shown_, Lines{row.Shown});
    EXPECT_EQ(a_->TeamSize, 0);
    EXPECT_EQ(b_->TeamRole, 0);
  }
}

TEST_F(TeamModel, ALeaderLeavingEndsTheTeamForEveryKnownActor) {
  TeamList(201, {kMe, 202, 203});
  // The mark and the fan sign are set beforehand to show that the end of the team removes them as
  // well.
  me_.TeamMarkedId = 203;
  c_->ShowFanMark();
  Left(201);
  for (const TBasePlayer* actor : {static_cast<TBasePlayer*>(a_), static_cast<TBasePlayer*>(&me_),
                                   static_cast<TBasePlayer*>(b_), static_cast<TBasePlayer*>(c_)}) {
    EXPECT_EQ(actor->TeamRole, 0) << actor->Name;
    EXPECT_EQ(actor->TeamLeaderId, 0u) << actor->Name;
    EXPECT_EQ(actor->TeamSize, 0) << actor->Name;
  }
  EXPECT_EQ(c_->FanMark, 0);
  EXPECT_EQ(me_.TeamMarkedId, 0u);
  EXPECT_EQ(Members(me_), Ids{});
  EXPECT_EQ(me_.InTeam, 0);
  EXPECT_EQ(shown_, Lines{"Ann team ended 1200"});
  EXPECT_EQ(ChatLines(), Lines{"Ann team ended"});
  // The local player has no team now: the join button and the team window
  // follow.
  EXPECT_EQ(FuncBtnForm->JoinMode, 1);
  EXPECT_TRUE(TeamWindowCleared());
}

TEST_F(TeamModel, TheOnlyMemberLeavingEndsTheTeamForTheLeaderToo) {
  Joined(kMe, 202, false);
  // Called for its side effect: it puts the leave button back, so the later look reports what Left
  // alone did.
  TeamWindowCleared();
  Left(202);
  // A leader without members is no team, so Ben's leaving also takes the role from the local
  // player.
  EXPECT_EQ(std::tuple(me_.TeamRole, me_.TeamSize, b_->TeamRole), std::tuple(0, 0, 0));
  EXPECT_EQ(shown_, Lines{"Ben left team 1200"});
  EXPECT_EQ(FuncBtnForm->JoinMode, 1);
  EXPECT_TRUE(TeamWindowCleared());
}

TEST_F(TeamModel, AMemberLeavingClosesUpTheListForEveryone) {
  TeamList(201, {202, kMe, 203});
  me_.TeamMarkedId = 202;
  Left(202, false);
  EXPECT_EQ(Members(*a_), (Ids{kMe, 203}));
  // Members() stops at TeamSize and would not show a leftover, so the freed third entry is read
  // directly.
  EXPECT_EQ(a_->TeamMembers[3].CharId, 0u);
  EXPECT_EQ(Members(me_), (Ids{kMe, 203}));
  EXPECT_EQ(Members(*c_), (Ids{kMe, 203}));
  // The mark stood on the player who left, so it goes too.
  EXPECT_EQ(me_.TeamMarkedId, 0u);
  EXPECT_EQ(std::tuple(b_->TeamRole, b_->TeamLeaderId), std::tuple(0, 0u));
  EXPECT_EQ(shown_, Lines{});
  // Another player's leaving leaves the local member's window alone.
  EXPECT_FALSE(TeamWindowCleared());
}

TEST_F(TeamModel, ALeaverTheListDoesNotHoldLeavesTheCountAlone) {
  TeamList(201, {202, 203});
  // Dot still names Ann as its leader, but Ann's list does not hold it.
  d_->TeamRole = 2;
  d_->TeamLeaderId = 201;
  Left(204);
  // Lowering the count for a leaver not found in the list would cut off Cid, the last entry.
  EXPECT_EQ(Members(*a_), (Ids{202, 203}));
  EXPECT_EQ(Members(*b_), (Ids{202, 203}));
}

TEST_F(TeamModel, LeavingAsTheLocalPlayerTellsItsOwnNameAndCleansUp) {
  TeamList(201, {kMe, 202});
  // A route and a walk under way are set up, because leaving has to stop both: the destination 900
  // falls back to the present position.
  me_.GpsActive = 1;
  me_.GpsStep = 3;
  me_.DestX = 900;
  me_.Idle = 0;
  Left(kMe);
  EXPECT_EQ(shown_, Lines{"Me left team 1200"});
  EXPECT_EQ(Members(*a_), Ids{202});
  EXPECT_EQ(std::tuple(me_.TeamRole, me_.InTeam), std::tuple(0, 0));
  EXPECT_EQ(FuncBtnForm->JoinMode, 1);
  EXPECT_TRUE(TeamWindowCleared());
  EXPECT_EQ(std::tuple(me_.GpsActive, me_.GpsStep), std::tuple(0, 0));  // the route walk stopped
  EXPECT_EQ(std::tuple(me_.DestX, me_.Idle), std::tuple(me_.PosX, 1));
  EXPECT_EQ(Members(me_), Ids{});
}

TEST_F(TeamModel, AMemberWhoseLeaderIsOutOfViewStillLeaves) {
  TeamList(201, {kMe, 202});
  // This destroys Ann's actor, so a_ must not be used from here on. The reindexing then takes her
  // id out of the lookup.
  PlayersArray[1].reset();  // Ann leaves the view
  actors_.ReindexPlayers();
  Left(kMe);
  EXPECT_EQ(std::tuple(me_.TeamRole, me_.TeamLeaderId, me_.InTeam), std::tuple(0, 0u, 0));
  Left(202);
  EXPECT_EQ(std::tuple(b_->TeamRole, b_->TeamLeaderId), std::tuple(0, 0u));
  // Both leaves were announced, yet without the leader's actor no text is shown.
  EXPECT_EQ(shown_, Lines{});
}

TEST_F(TeamModel, LeavingTheTeamWhileOnTheTeamChannelGoesBackToChannel2) {
  TFq_InputBar bar;
  // The global points at a local bar and is reset at the end, before the bar is destroyed.
  InputBar = &bar;
  bar.Channel = 4;
  TeamList(201, {kMe});
  Left(kMe);
  EXPECT_EQ(bar.Channel, 2);
  // Any other channel stays.
  bar.Channel = 1;
  TeamList(201, {kMe});
  Left(201);
  EXPECT_EQ(bar.Channel, 1);
  InputBar = nullptr;
}

TEST_F(TeamModel, LeavingOnTheActivityMapAlsoLeavesTheActivity) {
  // The map number is enough by itself here, as ActivityOn is not set. The second half tests the
  // reverse: another map with the flag on.
  me_.MapNo = 10136;
  TeamList(201, {kMe, 202});
  Left(kMe);
  EXPECT_EQ(Sent(), (Lines{Bytes({88, 5}), Bytes({88, 6})}));
  net_.ClearSent();
  me_.MapNo = 10001;
  me_.ActivityOn = 1;
  TeamList(201, {kMe, 202});
  Left(202);  // someone else's leaving
  EXPECT_EQ(Sent(), Lines{});
  Left(kMe);
  EXPECT_EQ(Sent(), (Lines{Bytes({88, 5}), Bytes({88, 6})}));
  EXPECT_EQ(me_.ActivityOn, 0);
}

TEST_F(TeamModel, LeaveTextsAreCutWithoutSplittingACharacter) {
  a_->Name = "Abcdefghijklmnop";  // 16 bytes + " team ended" is 27
  TeamList(201, {kMe});
  Left(201);
  // The limit is 25 bytes: 16 of the name and 9 of the ending, so the last two letters drop off.
  EXPECT_EQ(shown_, Lines{"Abcdefghijklmnop team end 1200"});
  // A name of double-byte characters is cut to 17 bytes before the pair
  // that limit would halve, then the text to 25.
  shown_.clear();
  b_->Name = std::string(30, '\xa4');
  TeamList(kMe, {202});
  Left(202);
  // The 30 bytes are 15 pairs. The limit of 17 falls inside the ninth pair, so 16 bytes stay; with
  // the 10 of " left team" that makes 26, and the last letter is cut.
  EXPECT_EQ(shown_, Lines{std::string(16, '\xa4') + " left tea 1200"});
}

TEST_F(TeamModel, TeamListsFillEveryKnownActorAndHideTheirFollowers) {
  b_->Pets[1]->LookReady = 1;
  b_->Pets[1]->Visible = 1;
  b_->CurrentPetSlot = 1;
  // Written by hand because TeamList makes a single record, and this body carries two, one after
  // the other.
  fixtures::BodyWriter w(13, 6);
  w.u32(201).u8(2).u32(202).u32(999);  // 999 is not in view
  w.u32(204).u8(1).u32(kMe);
  Reply(std::move(w));
  EXPECT_EQ(std::tuple(a_->TeamRole, b_->TeamRole, b_->TeamLeaderId), std::tuple(1, 2, 201u));
  EXPECT_EQ(Members(*b_), (Ids{202, 999}));
  // Id 999 stays in the list although no actor has it. Its slot reads 0, the same as the local
  // player's, so the slot alone does not tell who is meant.
  EXPECT_EQ(b_->TeamMembers[2].TargetId, 0);  // not in view
  EXPECT_EQ(b_->Pets[1]->Visible, 0);
  EXPECT_EQ(std::tuple(d_->TeamRole, me_.TeamRole, me_.InTeam), std::tuple(1, 2, 1));
}

TEST_F(TeamModel, ACutTeamListKeepsTheRecordsBeforeTheCut) {
  fixtures::BodyWriter cut(13, 6);
  // The second record promises two ids but holds one and a single byte of the next. Dot stays
  // without a role, so a record takes effect once it has been read whole.
  cut.u32(201).u8(1).u32(202).u32(204).u8(2).u32(kMe).u8(3);
  EXPECT_THROW(Reply(std::move(cut)), net::RangeError);
  EXPECT_EQ(Members(*a_), Ids{202});
  EXPECT_EQ(d_->TeamRole, 0);

  fixtures::BodyWriter four(13, 6);
  four.u32(203).u8(1).u32(kMe).u32(204).u8(4);
  for (uint32_t id : {201u, 202u, 203u, 204u})
    four.u32(id);
  // All four ids are present, so the body is not short. The count above three raises the other
  // error type, and Cid's record before it stays in force.
  EXPECT_THROW(Reply(std::move(four)), ERangeError);
  EXPECT_EQ(c_->TeamRole, 1);
  EXPECT_EQ(d_->TeamRole, 0);
}

TEST_F(TeamModel, AStaleSlotNeverStandsForAMember) {
  TeamList(201, {202});
  // Ben leaves the view; someone else takes his slot.
  PlayersArray[2].reset();
  // Ann's list still names slot 2 for Ben, where Eve now stands. Ending the team must compare ids,
  // or it would wipe Eve's own team, given here as leader 555.
  TPlayers& other = AddPlayer(2, 777, "Eve");
  other.TeamRole = 2;
  other.TeamLeaderId = 555;
  Left(201);
  EXPECT_EQ(std::tuple(other.TeamRole, other.TeamLeaderId), std::tuple(2, 555u));
  EXPECT_EQ(a_->TeamRole, 0);
}

TEST_F(TeamModel, ShortLeaveAndJoinBodiesRaiseBeforeAnyChange) {
  TeamList(201, {202});
  // The announce byte is missing in both bodies. It is the last field, so the unchanged list shows
  // that the whole body is read before the team is touched.
  EXPECT_THROW(Reply(std::move(fixtures::BodyWriter(13, 4).u32(202))), net::RangeError);
  EXPECT_THROW(Reply(std::move(fixtures::BodyWriter(13, 5).u32(201).u32(203))), net::RangeError);
  EXPECT_EQ(Members(*a_), Ids{202});
}

}  // namespace
