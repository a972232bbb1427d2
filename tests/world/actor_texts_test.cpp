// The text pass: which actors' texts are drawn under the name modes, in
// depth order, with the castle list names, the double draw of a hovered NPC
// and the stall signs after everything else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/follow_npc.h"
#include "actors/map_npc.h"
#include "actors/players_array.h"
#include "gui/boxes/talk_msg_form.h"
#include "platform/arith_errors.h"
#include "player/local_player.h"
#include "tests/world/recording_actors.h"
#include "world/actor_set.h"
#include "world/actor_texts.h"

namespace {

using recording::drawn;
using recording::RecLocal;
using recording::RecPlayer;

class RecNpc : public TMapNpc {
 public:
  explicit RecNpc(int32_t n) : TMapNpc(1500 + n) {}
  // Name is read at the moment of the draw, so a name swapped in only for the pass shows up in the
  // recorded line.
  void DrawHeadTexts(int32_t, int32_t, int32_t) override { drawn.push_back("npc " + Name); }
};

class RecPet : public TFollowNpc {
 public:
  RecPet(int32_t target, int32_t owner) : TFollowNpc(target, owner) {}
  void DrawHeadTexts(int32_t, int32_t, int32_t) override { drawn.push_back("pet " + Name); }
};

class ActorTexts : public ::testing::Test {
 protected:
  // SceneReady has to be 1 here because the pass draws nothing at 0, as the last test shows. The
  // links capture this and read the mode fields on each call, so a test switches modes by
  // assigning playerMode_ or petMode_ between runs.
  ActorTexts() {
    drawn.clear();
    local_.Name = "Me";
    recording::Speaks(local_);
    local_.CharId = 1;
    local_.MapNo = 10001;
    LocalPlayer = &local_;
    actors_.SceneReady = 1;
    TActorTextLinks& links = ActorTextLinks();
    links.PlayerNameMode = [this] { return playerMode_; };
    links.PetNameMode = [this] { return petMode_; };
  }
  // The links hold this and LocalPlayer points at a member, so both are reset before the fixture
  // goes away; otherwise the next test would start with dangling ones.
  ~ActorTexts() override {
    ActorTextLinks() = {};
    FreePlayersArray();
    ClearMapNpcs();
    LocalPlayer = nullptr;
  }

  // The array takes ownership, yet the returned reference stays good because moving a unique_ptr
  // leaves the object where it is. It ends when the slot is refilled or the array is freed. CharId
  // is 1000 plus the slot, so slot 3 has 1003.
  RecPlayer& Player(int32_t slot, const std::string& name) {
    auto p = std::make_unique<RecPlayer>(slot);
    p->Name = name;
    p->CharId = uint32_t(1000 + slot);
    recording::Speaks(*p);
    RecPlayer& ref = *p;
    PlayersArray[size_t(slot)] = std::move(p);
    if (actors_.HighestSlot < slot) actors_.HighestSlot = slot;
    return ref;
  }
  RecNpc& Npc(int32_t n, const std::string& name) {
    auto npc = std::make_unique<RecNpc>(n);
    npc->Name = name;
    RecNpc& ref = *npc;
    MapNpcs[size_t(n)] = std::move(npc);
    return ref;
  }
  // The count is raised before it is used as the index, so the first entry lands at 1, index 0
  // stays unused, and DepthCount is also the index of the last entry.
  void Entry(uint8_t kind, uint32_t id) {
    actors_.DepthList[++actors_.DepthCount] = TDepthEntry{id, kind, 0};
  }
  // Clears the shared record first, so the result holds one pass only and can be compared whole.
  std::vector<std::string> Run() {
    drawn.clear();
    DrawActorTexts(actors_);
    return drawn;
  }

  recording::BubbleWatch bubbles_;
  RecLocal local_;
  THumManage actors_;
  uint8_t playerMode_ = 1;
  uint8_t petMode_ = 1;
};

using Lines = std::vector<std::string>;

TEST_F(ActorTexts, PlayerNameModesChooseWhoseHeadTextsShow) {
  Entry(kDepthPlayer, 1);
  Entry(kDepthPlayer, 2);
  Entry(kDepthPlayer, 3);
  Player(1, "Hover").MouseOver = 1;
  Player(2, "Mate").TeamLeaderId = 77;  // in the local player's team
  // Lead carries its own id, 1003, as team leader id. That makes it a leader outside the local
  // player's team 77, which is what separates modes 4 and 5 below.
  RecPlayer& leader = Player(3, "Lead");
  leader.TeamLeaderId = leader.CharId;
  local_.TeamLeaderId = 77;
  struct Case {
    uint8_t Mode;
    Lines Heads;
  };
  // The hovered player shows in modes 1 to 5 but not in 6. Mode 4 adds the team mate and mode 5
  // the team leader.
  const Case cases[] = {
      {1, {"head Hover", "head Mate", "head Lead"}},
      {2, {"head Hover", "head Mate", "head Lead"}},
      {3, {"head Hover"}},
      {4, {"head Hover", "head Mate"}},
      {5, {"head Hover", "head Lead"}},
      {6, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Mode));
    playerMode_ = c.Mode;
    Lines heads;
    int bubbles = 0;
    for (const std::string& line : Run()) {
      // rfind with position 0 can match only at the start, so this is a prefix test.
      if (line.rfind("head", 0) == 0) heads.push_back(line);
      if (line.rfind("bubble", 0) == 0) ++bubbles;
    }
    EXPECT_EQ(heads, c.Heads);
    EXPECT_EQ(bubbles, 3);  // bubbles show whatever the mode
  }
}

TEST_F(ActorTexts, PetNameModesForOwnPetsAndOtherPlayersPets) {
  local_.PetCount = 1;
  auto own = std::make_unique<RecPet>(3450, 0);
  own->Name = "Own";
  RecPet& ownPet = *own;
  local_.Pets[1] = std::move(own);
  RecPlayer& owner = Player(1, "Owner");
  owner.CurrentPetId = 5;
  auto theirs = std::make_unique<RecPet>(3460, 1);
  theirs->Name = "Theirs";
  RecPet& theirPet = *theirs;
  owner.Pets[1] = std::move(theirs);
  // Id 1 reaches the local player's pet 1, and id 11 reaches pet 1 of the player in slot 1.
  Entry(kDepthPet, 1);
  Entry(kDepthPet, 11);
  struct Case {
    uint8_t Mode;
    bool Hovered;
    Lines Pets;
  };
  // Hovering brings back both names in mode 4 but only the own pet's in mode 5.
  const Case cases[] = {
      {1, false, {"pet Own", "pet Theirs"}},
      {2, false, {"pet Own"}},
      {3, false, {"pet Own"}},
      {4, false, {}},
      {5, false, {}},
      {3, true, {"pet Own", "pet Theirs"}},
      {4, true, {"pet Own", "pet Theirs"}},
      {5, true, {"pet Own"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Mode) + (c.Hovered ? " hovered" : ""));
    petMode_ = c.Mode;
    ownPet.MouseOver = theirPet.MouseOver = c.Hovered ? 1 : 0;
    EXPECT_EQ(Run(), c.Pets);
  }
  // The last row left both pets hovered, so the block hides the own pet's name even under the
  // mouse, while the other player's pet is unaffected.
  ActorTextLinks().PetNamesBlocked = [] { return true; };
  petMode_ = 1;
  EXPECT_EQ(Run(), Lines{"pet Theirs"});
}

TEST_F(ActorTexts, CastleNpcsGetListNamesAndHoveredNpcsDrawTwice) {
  TActorTextLinks& links = ActorTextLinks();
  links.IsCastleScene = [] { return true; };
  links.IsCastleNpc2 = [](uint32_t id) { return id == 9; };
  // NPC 2 comes first in the depth list and is given number 1, so n is not the NPC's own index.
  links.CastleListName = [](uint16_t, int32_t n) { return n == 1 ? std::string("[A]") : "[B]"; };
  RecNpc& first = Npc(1, "Guard");
  RecNpc& second = Npc(2, "GateKeeperOfTheKing");
  Npc(3, "Clerk").MouseOver = 1;
  first.CharId = second.CharId = 9;
  first.CastleFigureFlag = second.CastleFigureFlag = 1;
  Entry(kDepthNpc, 2);
  Entry(kDepthNpc, 3);
  Entry(kDepthNpc, 1);
  Entry(kDepthNpc, 4);  // no such NPC: skipped
  // The first line keeps 14 characters of the long name behind the three of the mark. Clerk has
  // neither the id nor the flag, so its name stays plain, and being hovered it is drawn twice in a
  // row.
  EXPECT_EQ(Run(), (Lines{"npc [A]GateKeeperOfTh", "npc Clerk", "npc Clerk", "npc [B]Guard"}));
  // The list name lasts only for the draw; the NPC's own name must come out of the pass unchanged.
  EXPECT_EQ(first.Name, "Guard");
  EXPECT_EQ(second.Name, "GateKeeperOfTheKing");
}

TEST_F(ActorTexts, StallSignsComeLastAndGatesSilenceThePass) {
  recording::KeepsStall(Player(1, "Seller"));
  recording::KeepsStall(local_);
  Npc(1, "Clerk");
  Entry(kDepthPlayer, 1);
  Entry(kDepthLocal, 0);
  Entry(kDepthNpc, 1);
  EXPECT_EQ(Run(), (Lines{"head Seller", "bubble Seller", "head Me", "bubble Me", "npc Clerk",
                          "bubble stall Seller", "bubble stall Me"}));

  local_.MapNo = 10136;  // only the NPCs, and no stall signs
  EXPECT_EQ(Run(), Lines{"npc Clerk"});
  local_.MapNo = 10015;  // no player texts on these maps
  EXPECT_EQ(Run(), (Lines{"head Me", "bubble Me", "npc Clerk", "bubble stall Me"}));
  local_.MapNo = 10001;

  TFq_TalkMsgFormPlus box;  // a shown question box hides them
  box.Visible = true;
  // Either pointer alone is enough to silence the pass. Each is put back to null before the next
  // is tried, and before box leaves scope.
  for (TFq_TalkMsgFormPlus** shown : {&SystemMsgBox, &MsgBox}) {
    *shown = &box;
    EXPECT_EQ(Run(), Lines{});
    *shown = nullptr;
  }
  TimedMsgBox = &box;  // a notice at the top leaves them
  EXPECT_EQ(Run(), (Lines{"head Seller", "bubble Seller", "head Me", "bubble Me", "npc Clerk",
                          "bubble stall Seller", "bubble stall Me"}));
  TimedMsgBox = nullptr;
  actors_.SceneReady = 0;
  EXPECT_EQ(Run(), Lines{});
  actors_.SceneReady = 1;
  // Entries count from 1, so a count equal to the list size makes the pass reach one index past
  // the end, which must raise the range error.
  actors_.DepthCount = uint16_t(kDepthListSize);
  EXPECT_THROW(Run(), ERangeError);
}

}  // namespace
