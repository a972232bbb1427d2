// Emotes of any actor: who may play one, how the frame index holds the
// figure, and how the actor stops for it.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "actors/base_player.h"
#include "tests/actors/actor_fixture.h"

namespace {

using actortest::ActorTest;

// The action number is also the base of its frame sets: the facing is added to it, so facing 5
// gives set 51.
constexpr uint8_t kSit = 46;

// Account ids by kind: 150 -> 105, 250 -> 106, 400 -> 107, 5000 -> 0.
TEST_F(ActorTest, EmoteRefusalsLeaveTheActorUnchanged) {
  struct Case {
    std::string What;
    uint8_t Kind;
    uint32_t CharId;
    uint8_t RidingPet;
    uint16_t Furniture;
    bool Connected;
    uint32_t LocalAccount;
    bool Plays;
  };
  // Each row differs from the plain player in what its name says. The local account matters only
  // while unconnected: account 150 refuses the emote then, and the same account connected lets it
  // play.
  const Case cases[] = {
      {"plain player", 2, 5000, 0, 0, true, 5000, true},
      {"riding a pet", 2, 5000, 1, 0, true, 5000, false},
      {"local player on furniture", 1, 5000, 0, 7, true, 5000, false},
      {"other player on furniture", 2, 5000, 0, 7, true, 5000, true},
      {"account kind 105", 2, 150, 0, 0, true, 5000, false},
      {"account kind 106", 2, 250, 0, 0, true, 5000, false},
      {"account kind 107", 2, 400, 0, 0, true, 5000, false},
      {"unconnected, local account 105", 2, 5000, 0, 0, false, 150, false},
      {"connected, local account 105", 2, 5000, 0, 0, true, 150, true},
      {"unconnected, ordinary local account", 2, 5000, 0, 0, false, 5000, true},
  };
  for (const Case& c : cases) {
    world_.SetConnected(c.Connected);
    world_.Record.AccountNumber = c.LocalAccount;
    // A new actor for each row starts with action 0 and no emote, so a refusal must leave both at
    // zero.
    TBasePlayer p(5);
    p.Kind = c.Kind;
    p.CharId = c.CharId;
    p.RidingPet = c.RidingPet;
    p.FurnitureInUse = c.Furniture;
    p.PlayEmote(kSit, 255);
    EXPECT_EQ(p.EmotePlaying, c.Plays ? 1 : 0) << c.What;
    EXPECT_EQ(p.Action, c.Plays ? kSit : 0) << c.What;
  }
}

TEST_F(ActorTest, FrameIndex255KeepsTheFramePositionAndAnyOtherHoldsIt) {
  world_.SetConnected(true);
  THuman h(-1);
  h.Kind = 2;
  h.FrameIndex = 3;
  h.PlayEmote(kSit, 255);
  // 255 goes into FrameLoop as it is but not into FrameIndex, which stays at 3. Any other value,
  // such as the 2 below, goes into both and sets KeepFrameLoop.
  EXPECT_EQ(std::tuple(h.KeepFrameLoop, h.FrameIndex, h.FrameLoop, h.EmotePlaying),
            std::tuple(0, 3, 255, 1));
  h.PlayEmote(kSit, 2);
  EXPECT_EQ(std::tuple(h.KeepFrameLoop, h.FrameIndex, h.FrameLoop), std::tuple(1, 2, 2));
  h.PlayEmote(kSit, 255);  // a later free emote lets the frame run again
  EXPECT_EQ(h.KeepFrameLoop, 0);
}

TEST_F(ActorTest, AnotherActorStopsWhereItStandsFacingItsNewFrameSet) {
  world_.SetConnected(true);
  TBasePlayer p(5);
  p.Kind = 2;
  p.CharId = 5000;
  p.PosX = 300;
  p.PosY = 400;
  p.DestX = 900;
  p.DestY = 100;
  // The actor is put in the middle of a walk, at step 2 of a path of 4, so that the emote has
  // something to stop.
  p.Idle = 0;
  p.PathCount = 4;
  p.PathIndex = 2;
  p.FrameSet = 5;  // facing down-right
  p.PlayEmote(kSit, 255);
  EXPECT_EQ(p.FrameSet, kSit + 5);
  // Stopping means more than being idle: the path is emptied and the destination becomes the
  // present position, 300, 400, so no old target is left to walk to. WalkFacing takes the new
  // frame set, 51.
  EXPECT_EQ(std::tuple(p.Idle, p.PathCount, p.PathIndex, p.DestX, p.DestY, p.WalkFacing),
            std::tuple(1, 0, 0, 300, 400, kSit + 5));

  p.CancelEmote();
  EXPECT_EQ(std::tuple(p.EmotePlaying, p.Action), std::tuple(0, 0));
  p.FrameSet = 1;
  p.CancelEmote();  // nothing playing: the action stays
  EXPECT_EQ(p.FrameSet, 1);
}

}  // namespace
