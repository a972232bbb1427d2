// The local player's join and invite requests with their checks and walks,
// and every team request body byte for byte.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/traffic_tool.h"
#include "data/scene_layout.h"
#include "data/scene_table.h"
#include "fixtures/scene_city_writers.h"
#include "fixtures/table_writers.h"
#include "graphics/mouse_info.h"
#include "tests/social/team_fixture.h"

namespace {

using Lines = std::vector<std::string>;

constexpr uint32_t kAnn = 700'001;  // ordinary accounts
constexpr uint32_t kBen = 700'002;
// Both game master rows give Ann this id in place of kAnn and expect the refusal. It has to stay
// an id the checks count as a game master, while kAnn and kBen must stay ids they do not.
constexpr uint32_t kGameMaster = 150;
// SetUp adds a scene row under this id with restrict flags 0x10, and the first join row moves the
// player there to be refused.
constexpr uint16_t kNoTeamScene = 10002;

// Spells an id as four bytes, lowest first, as the request bodies carry it: 700'001 is 0x000AAE61
// and gives 61 AE 0A 00.
std::string Id(uint32_t id) {
  return Bytes({int(id & 255), int((id >> 8) & 255), int((id >> 16) & 255), int(id >> 24)});
}

// Ann stands in slot 1 and Ben in slot 2. Join and Invite take these slots, while the bodies sent
// carry the account ids, so a test can tell which of the two a request used.
class TeamRequests : public TeamTest {
 protected:
  void SetUp() override {
    TeamTest::SetUp();
    ann_ = &AddPlayer(1, kAnn, "Ann");
    ben_ = &AddPlayer(2, kBen, "Ben");
    me_.MapNo = 10001;
    fixtures::TableFileWriter w = fixtures::SampleSceneTable();
    w.Add().U16(tables::scene_field::Id, kNoTeamScene).U8(tables::scene_field::RestrictFlags, 0x10);
    tables::ListNoticeSink notices;
    EXPECT_TRUE(scenes_.ReadBytes(w.Write(), {}, notices));
    // The global points into this fixture, so TearDown has to clear it before scenes_ is
    // destroyed.
    SceneTable = &scenes_;
  }
  void TearDown() override {
    SceneTable = nullptr;
    MouseMode = 0;
    TeamTest::TearDown();
  }
  // The player in the slot chosen with the join or invite cursor.
  void Join(int32_t slot) {
    // The mode goes in first because the request sends nothing under another one, as the test with
    // mode 16 shows.
    MouseMode = 2;
    actors_.SetSelectedTarget(slot);
    team_.RequestJoinTeam();
  }
  void Invite(int32_t slot) {
    MouseMode = 16;
    actors_.SetSelectedTarget(slot);
    team_.InviteToTeam();
  }
  // The requests of major 13 queued so far.
  Lines TeamSent() const {
    Lines team;
    // Bodies of other majors are passed over, so the checks do not depend on what else is queued.
    // The first byte of a body is its major, and an empty body has none to read.
    for (const std::string& body : Sent())
      if (!body.empty() && uint8_t(body[0]) == 13) team.push_back(body);
    return team;
  }
  // The player owns the vehicle afterwards, so one given to me_ lasts until it is reset.
  static void InVehicle(TBasePlayer& p, uint8_t seats) {
    p.VehicleState = 2;
    auto vehicle = std::make_unique<Pv_TTrafficTool>(-1);
    vehicle->Seats = seats;
    p.Vehicle = std::move(vehicle);
  }

  TFSceneData scenes_;
  TPlayers* ann_ = nullptr;
  TPlayers* ben_ = nullptr;
};

// One refusal: Set changes the state so that a single check fails, and Shown is the whole line
// expected, its number included.
struct CheckRow {
  const char* Name;
  std::function<void(TPlayer& me, TPlayers& ann)> Set;
  const char* Shown;
};

// Several rows share a text, such as own stall, target stall and game master. The row name printed
// on failure is what tells them apart.
TEST_F(TeamRequests, EachJoinCheckRefusesWithItsTextAndSendsNothing) {
  const std::vector<CheckRow> rows = {
      {"no-team scene", [](TPlayer& me, TPlayers&) { me.MapNo = kNoTeamScene; },
       "Can't team here 1200"},
      {"unavailable map", [](TPlayer& me, TPlayers&) { me.MapNo = 10079; }, "Can't team here 1200"},
      {"own stall", [](TPlayer& me, TPlayers&) { me.PetStallOpen = 1; }, "Unable to team 1500"},
      {"own fishing", [](TPlayer& me, TPlayers&) { me.Fishing = 1; }, "Fishing now 2000"},
      {"own collecting", [](TPlayer& me, TPlayers&) { me.ToolAction = 1; }, "Collecting now 2000"},
      {"own mining", [](TPlayer& me, TPlayers&) { me.Gathering = 1; }, "Mining now 2000"},
      {"target bathing", [](TPlayer&, TPlayers& ann) { ann.Bathing = 1; },
       "Can't do, player in bath 2000"},
      {"own bath", [](TPlayer& me, TPlayers&) { me.Bathing = 1; }, "Can't do in bath 2000"},
      {"target mining", [](TPlayer&, TPlayers& ann) { ann.Gathering = 1; }, "Mining now 2000"},
      {"target busy", [](TPlayer&, TPlayers& ann) { ann.Busy = 1; },
       "Unable to apply, player is busy 1500"},
      {"target stall", [](TPlayer&, TPlayers& ann) { ann.SecondStallOpen = 1; },
       "Unable to team 1500"},
      {"riding to a vehicle",
       [](TPlayer& me, TPlayers& ann) {
         me.RidingPet = 1;
         InVehicle(ann, 4);
       },
       "Can't use while riding 1500"},
      {"vehicle full",
       [](TPlayer&, TPlayers& ann) {
         // A team size of 2 fills three seats, so the limit is reached at size + 1 = seats.
         InVehicle(ann, 3);
         ann.TeamSize = 2;
       },
       "Reached player limit 1500"},
      {"target spectating", [](TPlayer&, TPlayers& ann) { ann.BattleState = 4; },
       "Player is spectating! 1500"},
      {"target fighting", [](TPlayer&, TPlayers& ann) { ann.BattleState = 1; },
       "Target is in battle 1500"},
      {"own join block", [](TPlayer& me, TPlayers&) { me.JoinBlock = 1; }, "Can't join  1500"},
      {"game master", [](TPlayer&, TPlayers& ann) { ann.CharId = kGameMaster; },
       "Unable to team 1500"},
      {"own vehicle", [](TPlayer& me, TPlayers&) { me.VehicleState = 2; },
       "Exit vehicle first 1500"},
  };
  for (const CheckRow& row : rows) {
    TPlayer& me = me_;
    // Adding slot 1 again gives the row a fresh Ann. Nothing else in the loop clears what the row
    // before set on her.
    TPlayers& ann = AddPlayer(1, kAnn, "Ann");
    me.MapNo = 10001;
    // me_ is the same object for every row, so each field a row may set on it is put back here. A
    // new row that sets another field needs it added to this list.
    me.PetStallOpen = me.Fishing = me.ToolAction = me.Gathering = me.Bathing = 0;
    me.RidingPet = me.JoinBlock = me.VehicleState = 0;
    Stand(me, 402, 415);
    shown_.clear();
    net_.ClearSent();
    row.Set(me, ann);
    // The game master row changes Ann's id after she was added, so the index is rebuilt before the
    // request can look her up.
    actors_.ReindexPlayers();
    Join(1);
    EXPECT_EQ(shown_, Lines{row.Shown}) << row.Name;
    EXPECT_EQ(TeamSent(), Lines{}) << row.Name;
    // A refused join must not start the walk either. After an accepted one Idle is 0.
    EXPECT_EQ(me.Idle, 1) << row.Name;
  }
}

// The vehicle rules are turned round here: the seats that count are those of the local player's
// vehicle, and it is Ann who may not be riding.
TEST_F(TeamRequests, EachInviteCheckRefusesWithItsTextAndSendsNothing) {
  const std::vector<CheckRow> rows = {
      {"unavailable map", [](TPlayer& me, TPlayers&) { me.MapNo = 10095; }, "Can't team here 1200"},
      {"own fishing", [](TPlayer& me, TPlayers&) { me.Fishing = 1; }, "Fishing now 2000"},
      {"target bathing", [](TPlayer&, TPlayers& ann) { ann.Bathing = 1; },
       "Can't do, player in bath 2000"},
      {"own bath", [](TPlayer& me, TPlayers&) { me.Bathing = 1; }, "Can't do in bath 2000"},
      {"own stall", [](TPlayer& me, TPlayers&) { me.ItemStallOpen = 1; }, "Unable to team 1500"},
      {"target collecting", [](TPlayer&, TPlayers& ann) { ann.ToolAction = 1; },
       "Collecting now 2000"},
      {"target busy", [](TPlayer&, TPlayers& ann) { ann.Busy = 1; },
       "Unable to apply, player is busy 1500"},
      {"target stall", [](TPlayer&, TPlayers& ann) { ann.PetStallOpen = 1; },
       "Unable to team 1500"},
      {"target in a vehicle", [](TPlayer&, TPlayers& ann) { ann.VehicleState = 2; },
       "Player is in vehicle 1500"},
      {"target riding to my vehicle",
       [](TPlayer& me, TPlayers& ann) {
         // With TeamSize back at 0, four seats leave room, so it is the riding that refuses and
         // not the seat limit.
         InVehicle(me, 4);
         ann.RidingPet = 1;
       },
       "Player riding a pet 1500"},
      {"target spectating", [](TPlayer&, TPlayers& ann) { ann.BattleState = 4; },
       "Player is spectating! 1500"},
      {"target join block", [](TPlayer&, TPlayers& ann) { ann.JoinBlock = 1; },
       "Unable to invite player 1500"},
      {"game master", [](TPlayer&, TPlayers& ann) { ann.CharId = kGameMaster; },
       "Unable to team 1500"},
      {"own vehicle full",
       [](TPlayer& me, TPlayers&) {
         // Two seats with a team size of 1 are full, by the same count as for a join: 1 + 1 = 2.
         InVehicle(me, 2);
         me.TeamSize = 1;
       },
       "Reached player limit 1500"},
  };
  for (const CheckRow& row : rows) {
    TPlayer& me = me_;
    TPlayers& ann = AddPlayer(1, kAnn, "Ann");
    me.MapNo = 10001;
    me.Fishing = me.Bathing = me.ItemStallOpen = me.VehicleState = me.TeamSize = 0;
    // The vehicle from an earlier row has to go along with VehicleState, or its seats would still
    // be there for the next row.
    me.Vehicle.reset();
    Stand(me, 402, 415);
    shown_.clear();
    net_.ClearSent();
    row.Set(me, ann);
    actors_.ReindexPlayers();
    Invite(1);
    EXPECT_EQ(shown_, Lines{row.Shown}) << row.Name;
    EXPECT_EQ(TeamSent(), Lines{}) << row.Name;
  }
}

TEST_F(TeamRequests, JoiningAMemberGoesToItsLeader) {
  ben_->TeamRole = 1;
  ben_->TeamLeaderId = kBen;
  // Role 2 is a member and role 1 a leader. TeamLeaderId holds an account id, which has to be
  // turned into a slot before the leader can be walked to.
  ann_->TeamRole = 2;
  ann_->TeamLeaderId = kBen;
  Join(1);
  EXPECT_EQ(TeamSent(), Lines{Bytes({13, 1}) + Id(kBen)});
  // Ann's slot 1 was chosen, yet both the id and the slot kept are Ben's. The answer is later
  // matched against this pair.
  EXPECT_EQ(std::tuple(team_.TargetId, FNpcTeamMenu.Target), std::tuple(kBen, 2));
  EXPECT_EQ(me_.Idle, 0);  // walking to the leader
  // The last point of the path is at index PathCount. Dividing by 20, the width of a cell,
  // compares columns and ignores where in the cell the walk ends.
  EXPECT_EQ(me_.PathPoints[size_t(me_.PathCount)].X / 20, ben_->DestX / 20);

  // A leader, or a player without a team, is asked itself.
  net_.ClearSent();
  // Back to the starting point, so that the walk begun by the first join does not carry over into
  // this one.
  Stand(me_, 402, 415);
  Join(2);
  EXPECT_EQ(TeamSent(), Lines{Bytes({13, 1}) + Id(kBen)});
  ben_->TeamRole = 0;
  net_.ClearSent();
  Join(2);
  EXPECT_EQ(TeamSent(), Lines{Bytes({13, 1}) + Id(kBen)});
  EXPECT_EQ(shown_, Lines{});
}

TEST_F(TeamRequests, AMemberWhoseLeaderIsAwayIsNotAsked) {
  ann_->TeamRole = 2;
  ann_->TeamLeaderId = 999'999;
  // A leftover id is planted so that the last check proves the failed lookup writes 0 and does not
  // just leave the field alone.
  team_.TargetId = 42;
  Join(1);
  EXPECT_EQ(TeamSent(), Lines{});
  EXPECT_EQ(shown_, Lines{});
  EXPECT_EQ(team_.TargetId, 0u);
}

TEST_F(TeamRequests, JoiningNeedsTheModeNoTeamAndAPlayerSelected) {
  // Set by hand, as Join would switch to mode 2. Nothing is cleared between the three attempts, so
  // the one check at the end covers them all.
  MouseMode = 16;
  actors_.SetSelectedTarget(1);
  team_.RequestJoinTeam();
  me_.TeamRole = 2;
  Join(1);
  // Without a team again, so that only the slot can be what stops the last attempt.
  me_.TeamRole = 0;
  Join(1'600);  // a map NPC
  EXPECT_EQ(TeamSent(), Lines{});
}

TEST_F(TeamRequests, AnUnreachablePlayerIsNotAskedButOneOnTheSameCellIs) {
  // Ann stands inside a walled pen.
  Stand(*ann_, 30 * 20 + 2, 20 * 20 + 15);
  // Blocks the 16 border cells of a 5 by 5 square around Ann's cell 30, 20 and leaves the inner 3
  // by 3 open. SetCell counts cells one higher than the division by 20 does.
  for (int32_t c = 28; c <= 32; ++c)
    for (int32_t r = 18; r <= 22; ++r)
      if (c == 28 || c == 32 || r == 18 || r == 22) world_.Cells().SetCell(c + 1, r + 1, 1);
  Join(1);
  EXPECT_EQ(shown_, Lines{"Can't join!! 1500"});
  EXPECT_EQ(TeamSent(), Lines{});
  shown_.clear();
  // On the same cell there is nowhere to walk, and that must not be taken for an unreachable
  // player.
  Stand(*ann_, me_.PosX, me_.PosY);
  Join(1);
  EXPECT_EQ(shown_, Lines{});
  EXPECT_EQ(TeamSent(), Lines{Bytes({13, 1}) + Id(kAnn)});
}

TEST_F(TeamRequests, InvitingAPlayerInATeamSendsNothingAndSaysNothing) {
  ann_->TeamRole = 1;
  Invite(1);
  EXPECT_EQ(TeamSent(), Lines{});
  EXPECT_EQ(shown_, Lines{});
  ann_->TeamRole = 0;
  me_.TeamRole = 1;  // a leader may invite
  Invite(1);
  EXPECT_EQ(TeamSent(), Lines{Bytes({13, 7}) + Id(kAnn)});
  EXPECT_EQ(FNpcTeamMenu.Target, 1);
  me_.TeamRole = 2;  // a member may not
  net_.ClearSent();
  Invite(1);
  EXPECT_EQ(TeamSent(), Lines{});
}

TEST_F(TeamRequests, RequestBodiesByteForByte) {
  // Ann's id fills three of these fields and Ben's two, so a row catches a mix-up between the two
  // groups but not within one. The answers 2 and 3 differ for the same reason.
  team_.TargetId = kAnn;
  team_.AskerId = kBen;
  AskTeamMenu.Answer = 2;
  InviteTeamMenu = {kAnn, 3};
  TeamForm.ExpelId = kBen;
  me_.TeamLeaderId = kAnn;
  const struct {
    uint8_t minor;
    std::string body;  // empty: nothing goes out
  } rows[] = {
      {1, Bytes({13, 1}) + Id(kAnn)},
      {3, Bytes({13, 3, 2}) + Id(kBen)},
      {4, Bytes({13, 4}) + Id(kAnn)},
      {7, Bytes({13, 7}) + Id(kAnn)},
      {8, Bytes({13, 8, 3}) + Id(kAnn)},
      {9, Bytes({13, 9}) + Id(kBen)},
      {10, Bytes({13, 10, 2}) + Id(kBen)},
      {14, ""},  // no leadership text pending
      {15, ""},
      {0, ""},
      {2, ""},
      {5, ""},
      {6, ""},
      {11, ""},
      {12, ""},
      {13, ""},
      {16, ""},
  };
  for (const auto& row : rows) {
    net_.ClearSent();
    FConnect->Send(13, row.minor, 0);
    // Compares everything sent, not just major 13, so an empty row proves that nothing at all went
    // out.
    EXPECT_EQ(Sent(), row.body.empty() ? Lines{} : Lines{row.body}) << int(row.minor);
  }
  // The text is raw bytes that follow the two code bytes unchanged, here two ids of four bytes
  // each.
  TeamForm.LeaderText = Id(kMe) + Id(kAnn);
  net_.ClearSent();
  FConnect->Send(13, 14, 0);
  EXPECT_EQ(Sent(), Lines{Bytes({13, 14}) + Id(kMe) + Id(kAnn)});
  // For 13/15 the text starts with a single byte ahead of the ids, so the body is 2 + 1 + 8 = 11
  // bytes.
  TeamForm.LeaderText = Bytes({1}) + Id(kAnn) + Id(kBen);
  net_.ClearSent();
  FConnect->Send(13, 15, 0);
  EXPECT_EQ(Sent(), Lines{Bytes({13, 15, 1}) + Id(kAnn) + Id(kBen)});
}

}  // namespace
