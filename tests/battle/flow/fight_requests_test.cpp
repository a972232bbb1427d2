// The battle manager's requests through the real composer: each check in
// its order refuses with its text and duration and sends nothing; a request
// that passes sends its exact body.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/map_npc.h"
#include "actors/players_array.h"
#include "battle/flow/battle_messages.h"
#include "battle/flow/fight_manage.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/scene_layout.h"
#include "data/scene_table.h"
#include "fixtures/frame_writer.h"
#include "fixtures/scene_city_writers.h"
#include "fixtures/table_writers.h"
#include "graphics/mouse_info.h"
#include "hud/system_form.h"
#include "player/player.h"
#include "tests/actors/actor_world.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"
#include "world/actor_set.h"

namespace {

constexpr uint32_t kMe = 5000;
constexpr uint32_t kAnn = 700'001;
// Players' selection ids equal their slots, so this is also the id that selects Ann.
constexpr int32_t kAnnSlot = 1;
constexpr uint16_t kOpenMap = 10001;
constexpr uint16_t kNoFightMap = 10002;  // scene restriction bit 1
constexpr uint16_t kGroupMap = 10508;    // 10507..10511
constexpr uint32_t kWolf = 10'003;
constexpr uint32_t kTameNpc = 10'004;  // record byte 106 is 1
constexpr uint32_t kGuard = 13'013;
constexpr uint32_t kPetId = 9'001;

// Selection ids of the actor set: players 1..1500, map NPCs 1501..1600, own
// pets 3450..3459, mercenaries from 9001, the siege figure 9000.
int32_t PlayerTarget(int32_t slot) {
  return slot;
}
int32_t NpcTarget(int32_t slot) {
  return 1500 + slot;
}
// Slot 1 is id 3450, so the pet that the fixture puts in slot 3 is selected as 3452.
int32_t OwnPetTarget(int32_t slot) {
  return 3449 + slot;
}

// Builds the expected body: 11, the minor number, a kind byte, the id and the index. A negative
// kind leaves its byte out, as 11/3 has none, so Request(3, -1, kWolf, 1) goes from the minor
// straight to the id.
std::string Request(uint8_t minor, int kind, uint32_t id, uint16_t index) {
  fixtures::BodyWriter w(11, minor);
  if (kind >= 0) w.u8(uint8_t(kind));
  return w.u32(id).u16(index).take();
}

// Runs the manager's requests against a small world of one player, three NPCs and one pet. The
// globals point at members of the fixture, so TearDown has to clear them.
class FightRequests : public ::testing::Test {
 protected:
  void SetUp() override {
    world_.View.HasMap = true;
    world_.Install();
    world_.Local = &me_;
    me_.CharId = kMe;
    me_.MapNo = kOpenMap;
    // The distance checks below are measured from this point, (400, 400).
    Stand(me_, 400, 400);
    LocalPlayer = &me_;
    CreatePlayersArray();
    FightManage = &manage_;
    SystemForm = &settings_;

    fixtures::TableFileWriter scenes = fixtures::SampleSceneTable();
    scenes.Add()
        .U16(tables::scene_field::Id, kNoFightMap)
        .U8(tables::scene_field::RestrictFlags, 0x01);
    tables::ListNoticeSink notices;
    ASSERT_TRUE(scenes_.ReadBytes(scenes.Write(), {}, notices));
    SceneTable = &scenes_;

    namespace nf = tables::npc_field;
    fixtures::TableFileWriter npcs(tables::kNpcLayout);
    // The wolf and the guard differ here by id alone, so a map that refuses one and not the other
    // goes by the id.
    npcs.Add().U16(nf::Id, kWolf);
    npcs.Add().U16(nf::Id, kTameNpc).U8(nf::Byte106, 1);
    npcs.Add().U16(nf::Id, kGuard);
    npcs_.LoadFromBytes(npcs.Write(), {}, notices);
    NpcTable = &npcs_;
    // The slot an NPC gets here is also the index sent in the request, so the guard's body ends in
    // 3.
    PlaceNpc(1, kWolf);
    PlaceNpc(2, kTameNpc);
    PlaceNpc(3, kGuard);

    // Ann has to be in the array before the highest slot is worked out, or it would not cover her.
    Fresh();
    actors_.UpdateHighestSlot();
    // Slot 3 is the one pet slot given an id; selecting slot 2 or 4 finds no pet to fight.
    me_.Pets[3]->CharId = kPetId;
  }
  void TearDown() override {
    // The click mode, the NPC array and the links are globals, not fixture members, so what one
    // test left in them would reach the next.
    MouseMode = 0;
    for (auto& npc : MapNpcs)
      npc.reset();
    FightManageLinks() = {};
    FightManage = nullptr;
    SystemForm = nullptr;
    SceneTable = nullptr;
    NpcTable = nullptr;
    LocalPlayer = nullptr;
    FreePlayersArray();
    actortest::ActorWorld::Remove();
  }
  // The local player on the open map doing nothing, Ann a new player beside
  // her, the PK switch on.
  void Fresh() {
    // Called again before each table row, so a state set by one row cannot refuse the next. The
    // request record in manage_ is left as it was.
    me_.MapNo = kOpenMap;
    me_.Fishing = me_.Bathing = me_.ToolAction = me_.Gathering = me_.NoPkFlag = 0;
    // A new object drops whatever an earlier row set on Ann. The old one is destroyed, so ann_
    // must be fetched again and the player index rebuilt.
    PlayersArray[kAnnSlot] = std::make_unique<TPlayers>(kAnnSlot);
    ann_ = PlayersArray[kAnnSlot].get();
    ann_->CharId = kAnn;
    Stand(*ann_, 500, 450);
    actors_.ReindexPlayers();
    // 1 is on; the row with the PK switched off uses 2.
    settings_.Switches[1] = 1;
    FightManageLinks() = {};
  }
  // Position and destination are set alike, so the figure is not on its way anywhere. Rows that
  // later change PosX or PosY alone still change the outcome, so the range check goes by the
  // position.
  static void Stand(THuman& a, int32_t x, int32_t y) {
    a.PosX = a.DestX = x;
    a.PosY = a.DestY = y;
  }
  static void PlaceNpc(int32_t slot, uint32_t id) {
    MapNpcs[size_t(slot)] = std::make_unique<TMapNpc>(slot);
    MapNpcs[size_t(slot)]->Id = id;
  }
  // The selection, the click mode, then the request: what was shown ("text
  // ms") and what was sent.
  std::string Ask(int32_t target, uint8_t mode, void (TFightManage::*request)()) {
    // Cleared on each call, so the answer holds what this one request caused.
    net_.ClearSent();
    shown_.clear();
    // The selection and the click mode must be in place before the call, since the request takes
    // both from global state and has no arguments.
    actors_.SetSelectedTarget(target);
    MouseMode = mode;
    (manage_.*request)();
    // Boxes are listed before bodies, whichever came first. An empty string means the request
    // ended in silence.
    std::string out;
    for (const std::string& s : shown_)
      out += "shown " + s + ";";
    for (const std::string& b : net_.Sent())
      out += "sent " + testing::PrintToString(b) + ";";
    return out;
  }
  // Uses the same wording as Ask, so the two strings can be compared directly. The printed form
  // also makes zero bytes in a body visible.
  static std::string Sent(const std::string& body) {
    return "sent " + testing::PrintToString(body) + ";";
  }

  nettest::NetSession net_{RegisterBattleMessages};
  actortest::ActorWorld world_;
  TPlayer me_;
  THumManage actors_;
  TFightManage manage_;
  TFq_SystemForm settings_;
  TFSceneData scenes_;
  TFNpc npcs_;
  TPlayers* ann_ = nullptr;
  std::vector<std::string> shown_;
  // Declared after shown_, which its callback writes to, so the box is destroyed before the list.
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    shown_.push_back(text + " " + std::to_string(ms));
  }};
};

using Setup = std::function<void(TPlayer& me, TPlayers& ann)>;
struct Row {
  const char* Name;
  Setup Set;
  std::string Expected;  // "shown ...;" or the body sent, "" for silence
};

const Setup kNone = [](TPlayer&, TPlayers&) {};

TEST_F(FightRequests, TheNpcFightChecksInTheirOrder) {
  const std::string wolf = Sent(Request(2, 3, kWolf, 1));
  const std::vector<Row> rows = {
      {"passes", kNone, wolf},
      {"scene forbids, before fishing",
       [](TPlayer& me, TPlayers&) {
         // Both conditions hold and the answer is silence instead of the fishing text, which
         // proves that the scene is checked first.
         me.MapNo = kNoFightMap;
         me.Fishing = 1;
       },
       ""},
      {"fishing", [](TPlayer& me, TPlayers&) { me.Fishing = 1; }, "shown Fishing now 2000;"},
      {"bath", [](TPlayer& me, TPlayers&) { me.Bathing = 1; }, "shown Can't do in bath 2000;"},
      {"collecting", [](TPlayer& me, TPlayers&) { me.ToolAction = 1; },
       "shown Collecting now 2000;"},
      {"mining", [](TPlayer& me, TPlayers&) { me.Gathering = 1; }, "shown Mining now 2000;"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Name);
    // Must come before Set, which changes the very fields that Fresh resets.
    Fresh();
    r.Set(me_, *ann_);
    EXPECT_EQ(Ask(NpcTarget(1), 1, &TFightManage::RequestNpcFight), r.Expected);
  }
  Fresh();
  // Fishing is told even outside the fight mode; collecting only in it.
  me_.Fishing = 1;
  EXPECT_EQ(Ask(NpcTarget(1), 0, &TFightManage::RequestNpcFight), "shown Fishing now 2000;");
  me_.Fishing = 0;
  me_.ToolAction = 1;
  EXPECT_EQ(Ask(NpcTarget(1), 0, &TFightManage::RequestNpcFight), "");
  me_.ToolAction = 0;
  // Record byte 106 is 1 for this NPC, and that alone refuses the fight even on the open map.
  EXPECT_EQ(Ask(NpcTarget(2), 1, &TFightManage::RequestNpcFight), "shown Can't PK 1200;");
  EXPECT_EQ(Ask(NpcTarget(3), 1, &TFightManage::RequestNpcFight), Sent(Request(2, 3, kGuard, 3)));
  me_.MapNo = kGroupMap;
  // The guard passed on the open map and is refused on the group map, where the wolf still passes,
  // so this refusal depends on both the map and the NPC.
  EXPECT_EQ(Ask(NpcTarget(3), 1, &TFightManage::RequestNpcFight), "shown Can't PK 1200;");
  EXPECT_EQ(Ask(NpcTarget(1), 1, &TFightManage::RequestNpcFight), wolf);
  // The record keeps the last request that passed, here the wolf's: kind 3 and index 1.
  EXPECT_EQ(manage_.FRequestKind, 3);
  EXPECT_EQ(manage_.FTargetId, kWolf);
  EXPECT_EQ(manage_.FTargetIndex, 1);
}

TEST_F(FightRequests, AStaleOrEmptySelectionEndsTheRequestSilently) {
  // A marker: the requests below must give up before they touch the record, so 77 is still there
  // at the end.
  manage_.FTargetId = 77;
  // Slot 0, an emptied slot, and indexes past the tables (a selection kept
  // from before the actors changed).
  MapNpcs[1].reset();
  // The three ids are 1500, 1501 and 1601: just below the NPC range, the slot emptied above, and
  // one past its end.
  for (const int32_t target : {NpcTarget(0), NpcTarget(1), NpcTarget(100) + 1}) {
    EXPECT_EQ(Ask(target, 1, &TFightManage::RequestNpcFight), "");
    EXPECT_EQ(Ask(target, 4, &TFightManage::RequestJoinNpcBattle), "");
  }
  PlayersArray[kAnnSlot].reset();
  EXPECT_EQ(Ask(PlayerTarget(kAnnSlot), 1, &TFightManage::RequestPKFromMenu), "");
  // The last player id is inside the range, but nobody stands in that slot.
  EXPECT_EQ(Ask(PlayerTarget(1500), 0, &TFightManage::RequestPK), "");
  EXPECT_EQ(Ask(PlayerTarget(kAnnSlot), 3, &TFightManage::RequestWatchBattle), "");
  EXPECT_EQ(Ask(OwnPetTarget(4), 1, &TFightManage::RequestOwnPetFight), "");
  EXPECT_EQ(manage_.FTargetId, 77u);
}

TEST_F(FightRequests, ThePkChecksInTheirOrderForBothRoutes) {
  const std::vector<Row> rows = {
      {"passes", kNone, Sent(Request(2, 2, kAnn, 0))},
      {"scene", [](TPlayer& me, TPlayers&) { me.MapNo = kNoFightMap; },
       "shown Can't PK here 2000;"},
      {"own mining", [](TPlayer& me, TPlayers&) { me.Gathering = 1; }, "shown Mining now 2000;"},
      {"target bath", [](TPlayer&, TPlayers& ann) { ann.Bathing = 1; },
       "shown Can't do, player in bath 2000;"},
      {"own bath", [](TPlayer& me, TPlayers&) { me.Bathing = 1; }, "shown Can't do in bath 2000;"},
      {"target fishing", [](TPlayer&, TPlayers& ann) { ann.Fishing = 1; },
       "shown Fishing now 2000;"},
      {"target collecting", [](TPlayer&, TPlayers& ann) { ann.ToolAction = 1; },
       "shown Collecting now 2000;"},
      {"target busy", [](TPlayer&, TPlayers& ann) { ann.Busy = 1; },
       "shown Unable to apply, player is busy 1500;"},
      {"170 away", [](TPlayer&, TPlayers& ann) { ann.PosX = 570; }, Sent(Request(2, 2, kAnn, 0))},
      {"271 away in y", [](TPlayer&, TPlayers& ann) { ann.PosY = 400 - 271; },
       "shown Too far away 1500;"},
      {"spectating", [](TPlayer&, TPlayers& ann) { ann.BattleState = 4; },
       "shown Target is spectating 1500;"},
      {"cupid", [](TPlayer&, TPlayers& ann) { ann.CharId = 150; }, "shown Can't PK Cupid 1000;"},
      {"pk switched off", [this](TPlayer&, TPlayers&) { settings_.Switches[1] = 2; },
       "shown You PK is switched off 1000;"},
      {"pk off but the battle royale allows it",
       [this](TPlayer&, TPlayers&) {
         settings_.Switches[1] = 2;
         // With the switch off, the answer of this link decides, and the request goes out.
         FightManageLinks().CanPkHere = [] { return true; };
       },
       Sent(Request(2, 2, kAnn, 0))},
      {"target stall", [](TPlayer&, TPlayers& ann) { ann.PetStallOpen = 1; },
       "shown Cant PK, using stall 1000;"},
      {"own no-PK mark", [](TPlayer& me, TPlayers&) { me.NoPkFlag = 1; },
       "shown Can't PK here 1200;"},
      {"passenger of another",
       [](TPlayer&, TPlayers& ann) {
         // A target in vehicle state 2 is replaced by the team leader, so the body carries 700009
         // and not Ann's id.
         ann.VehicleState = 2;
         ann.TeamLeaderId = 700'009;
       },
       Sent(Request(2, 2, 700'009, 0))},
      {"passenger of mine",
       [](TPlayer&, TPlayers& ann) {
         // Here the replacement would be the local player, so the request is refused as one
         // against a teammate.
         ann.VehicleState = 2;
         ann.TeamLeaderId = kMe;
       },
       "shown Can't PK teammate 1000;"},
  };
  // Runs the same table through the menu, click mode 1, and the double click, click mode 0; both
  // must give the same answers.
  for (const bool menu : {true, false}) {
    for (const Row& r : rows) {
      SCOPED_TRACE(std::string(r.Name) + (menu ? " (menu)" : " (double click)"));
      Fresh();
      // Fresh leaves Ann at (500, 450). From here she is 100 away on each axis, inside the reach
      // of both routes. The row at 170 sits exactly on the menu's limit, and the row at 271 is
      // past both.
      Stand(*ann_, 500, 300);
      r.Set(me_, *ann_);
      EXPECT_EQ(Ask(PlayerTarget(kAnnSlot), menu ? 1 : 0,
                    menu ? &TFightManage::RequestPKFromMenu : &TFightManage::RequestPK),
                r.Expected);
    }
  }
}

TEST_F(FightRequests, TheDoubleClickReachesFartherAndJoinsAFightingTarget) {
  // Each axis is checked by itself: 270 on both passes, though the straight distance is about 382.
  // The limit is inclusive, and the menu's is 170.
  Stand(*ann_, 400 + 270, 400 - 270);
  EXPECT_EQ(Ask(PlayerTarget(kAnnSlot), 0, &TFightManage::RequestPK), Sent(Request(2, 2, kAnn, 0)));
  EXPECT_EQ(Ask(PlayerTarget(kAnnSlot), 1, &TFightManage::RequestPKFromMenu),
            "shown Too far away 1500;");
  Stand(*ann_, 400 - 170, 400 + 170);
  EXPECT_EQ(Ask(PlayerTarget(kAnnSlot), 1, &TFightManage::RequestPKFromMenu),
            Sent(Request(2, 2, kAnn, 0)));
  // One step past the menu's limit on x is enough to refuse, although y is still at 170.
  ann_->PosX = 400 - 171;
  EXPECT_EQ(Ask(PlayerTarget(kAnnSlot), 1, &TFightManage::RequestPKFromMenu),
            "shown Too far away 1500;");
  Stand(*ann_, 400 + 271, 400);
  EXPECT_EQ(Ask(PlayerTarget(kAnnSlot), 0, &TFightManage::RequestPK), "shown Too far away 1500;");
  Stand(*ann_, 450, 450);
  // A fighting target turns the double click into a request of kind 5, the kind that joining
  // sends, while the menu still sends kind 2.
  ann_->BattleState = 1;
  EXPECT_EQ(Ask(PlayerTarget(kAnnSlot), 0, &TFightManage::RequestPK), Sent(Request(2, 5, kAnn, 0)));
  EXPECT_EQ(Ask(PlayerTarget(kAnnSlot), 1, &TFightManage::RequestPKFromMenu),
            Sent(Request(2, 2, kAnn, 0)));
  // Each request only in its own click mode.
  EXPECT_EQ(Ask(PlayerTarget(kAnnSlot), 1, &TFightManage::RequestPK), "");
  EXPECT_EQ(Ask(PlayerTarget(kAnnSlot), 0, &TFightManage::RequestPKFromMenu), "");
}

TEST_F(FightRequests, ARefusalAfterTheBathChecksLeavesTheTargetCleared) {
  manage_.FTargetId = 42;
  manage_.FTargetIndex = 7;
  // The bath refusal comes before the record is cleared, so 42 and 7 survive it.
  ann_->Bathing = 1;
  Ask(PlayerTarget(kAnnSlot), 1, &TFightManage::RequestPKFromMenu);
  EXPECT_EQ(manage_.FTargetId, 42u);
  EXPECT_EQ(manage_.FTargetIndex, 7);
  ann_->Bathing = 0;
  // The busy check comes after the record is cleared, so this refusal leaves 0 and 0 behind and
  // the earlier target is lost.
  ann_->Busy = 1;
  Ask(PlayerTarget(kAnnSlot), 1, &TFightManage::RequestPKFromMenu);
  EXPECT_EQ(manage_.FTargetId, 0u);
  EXPECT_EQ(manage_.FTargetIndex, 0);
}

TEST_F(FightRequests, WatchAndJoinNamePlayersHostsMercenariesAndTheSiege) {
  // A player who is not fighting: nothing, not even a refusal.
  ann_->Fishing = 1;
  EXPECT_EQ(Ask(PlayerTarget(kAnnSlot), 3, &TFightManage::RequestWatchBattle), "");
  ann_->Fishing = 0;
  ann_->BattleState = 1;
  EXPECT_EQ(Ask(PlayerTarget(kAnnSlot), 3, &TFightManage::RequestWatchBattle),
            Sent(Request(2, 4, kAnn, 0)));
  // A watch request that is sent also marks the local player.
  EXPECT_EQ(me_.WatchRequested, 1);
  EXPECT_EQ(Ask(PlayerTarget(kAnnSlot), 4, &TFightManage::RequestJoinBattle),
            Sent(Request(2, 5, kAnn, 0)));
  // Vehicle state 1 leads to the team leader as well, so the join names 700009 and not Ann.
  ann_->VehicleState = 1;
  ann_->TeamLeaderId = 700'009;
  EXPECT_EQ(Ask(PlayerTarget(kAnnSlot), 4, &TFightManage::RequestJoinBattle),
            Sent(Request(2, 5, 700'009, 0)));
  // The join refusals, in order: the own gathering before the baths.
  me_.Gathering = 1;
  // Both refusals apply at once, and the text shown tells which check runs first.
  ann_->Bathing = 1;
  EXPECT_EQ(Ask(PlayerTarget(kAnnSlot), 4, &TFightManage::RequestJoinBattle),
            "shown Mining now 2000;");
  me_.Gathering = 0;
  EXPECT_EQ(Ask(PlayerTarget(kAnnSlot), 4, &TFightManage::RequestJoinBattle),
            "shown Can't do, player in bath 2000;");
  EXPECT_EQ(Ask(PlayerTarget(kAnnSlot), 3, &TFightManage::RequestWatchBattle),
            "shown Can't do, player in bath 2000;");
  ann_->Bathing = 0;
  ann_->Busy = 1;
  EXPECT_EQ(Ask(PlayerTarget(kAnnSlot), 4, &TFightManage::RequestJoinBattle),
            "shown Unable to apply, player is busy 1500;");
  // The wrong click mode: nothing.
  EXPECT_EQ(Ask(PlayerTarget(kAnnSlot), 1, &TFightManage::RequestJoinBattle), "");

  // The siege figure and the mercenaries of the table of 150.
  EXPECT_EQ(Ask(9000, 3, &TFightManage::RequestWatchBattle), Sent(Request(2, 44, 1, 0)));
  // The siege figure has kinds of its own, 44 to watch and 43 to join, with id 1 and index 0 in
  // place of an actor's.
  EXPECT_EQ(Ask(9000, 4, &TFightManage::RequestJoinBattle), Sent(Request(2, 43, 1, 0)));
  // With no mercenary lookup installed the request ends silently.
  EXPECT_EQ(Ask(9000 + 12, 3, &TFightManage::RequestWatchBattle), "");
  // The lookup gets the selection id less 9000, so 9012 asks for 12. It fills in the id and index
  // to send and returns false for an unknown one.
  FightManageLinks().FindMercenary = [](int32_t word, uint32_t& id, uint8_t& index) {
    if (word != 12) return false;
    id = 12;
    index = 4;
    return true;
  };
  EXPECT_EQ(Ask(9000 + 12, 3, &TFightManage::RequestWatchBattle), Sent(Request(2, 42, 12, 4)));
  EXPECT_EQ(Ask(9000 + 12, 4, &TFightManage::RequestJoinBattle), Sent(Request(2, 41, 12, 4)));
  // The lookup returns false for 13, so nothing is shown or sent.
  EXPECT_EQ(Ask(9000 + 13, 4, &TFightManage::RequestJoinBattle), "");
}

TEST_F(FightRequests, JoiningAnNpcsBattleSends11Slash3) {
  EXPECT_EQ(Ask(NpcTarget(1), 4, &TFightManage::RequestJoinNpcBattle), "");  // not fighting
  // An NPC's battle can be joined just while the NPC is fighting; the same call above was silent
  // without this.
  MapNpcs[1]->BattleState = 1;
  EXPECT_EQ(Ask(NpcTarget(1), 4, &TFightManage::RequestJoinNpcBattle),
            Sent(Request(3, -1, kWolf, 1)));
  // The bath check applies to this request too, with the same text as for a fight.
  me_.Bathing = 1;
  EXPECT_EQ(Ask(NpcTarget(1), 4, &TFightManage::RequestJoinNpcBattle),
            "shown Can't do in bath 2000;");
  EXPECT_EQ(Ask(NpcTarget(1), 1, &TFightManage::RequestJoinNpcBattle), "");
}

TEST_F(FightRequests, AnOwnPetIsFoughtWith11Slash10OffThePkMaps) {
  // The kind is 21, and the index is the pet's slot.
  EXPECT_EQ(Ask(OwnPetTarget(3), 1, &TFightManage::RequestOwnPetFight),
            Sent(Request(10, 21, kPetId, 3)));
  EXPECT_EQ(Ask(OwnPetTarget(2), 1, &TFightManage::RequestOwnPetFight), "");  // no pet there
  EXPECT_EQ(Ask(OwnPetTarget(3), 0, &TFightManage::RequestOwnPetFight), "");
  me_.MapNo = kGroupMap;
  EXPECT_EQ(Ask(OwnPetTarget(3), 1, &TFightManage::RequestOwnPetFight),
            "shown Can't PK partner 2000;");
  // The two maps refuse differently: the group map tells the player why, and this one ends in
  // silence, as for an NPC fight.
  me_.MapNo = kNoFightMap;
  EXPECT_EQ(Ask(OwnPetTarget(3), 1, &TFightManage::RequestOwnPetFight), "");
}

TEST_F(FightRequests, TheHoverRecordKeepsItsLastSlot) {
  manage_.SetHoverFighter(12);
  EXPECT_EQ(manage_.FHoverActive, 1);
  EXPECT_EQ(manage_.FHoverSlot, 12);
  // 0 switches the hover off but leaves the slot at 12, so code reading FHoverSlot has to look at
  // FHoverActive first.
  manage_.SetHoverFighter(0);
  EXPECT_EQ(manage_.FHoverActive, 0);
  EXPECT_EQ(manage_.FHoverArg, 0);
  EXPECT_EQ(manage_.FHoverSlot, 12);
  // A negative number selects nobody, yet the raw argument is kept as given.
  manage_.SetSelectedFighter(-3);
  EXPECT_EQ(manage_.FSelectedActive, 0);
  EXPECT_EQ(manage_.FSelectedArg, -3);
}

}  // namespace
