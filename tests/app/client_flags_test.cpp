/*
 * Feeds argument lists to ParseClientFlags and checks both its verdict and the ClientFlags it
 * fills in. The Parse helper puts a program name in front, so the tests list only the arguments a
 * user would type. The server cases start from a new ClientFlags for each row. The switch test
 * instead passes one object through all its parses, so each switch has to be checked as off before
 * the parse that turns it on.
 */
#include "app/client_flags.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The list is taken by value, so inserting the program name does not change the caller's copy: a
// case of {"--server"} reaches the parser as two arguments, with the table row untouched.
bool Parse(std::vector<const char*> args, ClientFlags& flags) {
  args.insert(args.begin(), "client");
  return ParseClientFlags(int(args.size()), args.data(), flags);
}

TEST(ClientFlags, ServerTakesHostAndPort) {
  struct Case {
    std::vector<const char*> Args;
    bool Ok;
    const char* Server;
  };
  // An accepted server needs a host and a port from 1 to 65535, so 0 and 70000 are both refused.
  // Without the option the parse succeeds and Server stays empty.
  const Case cases[] = {
      {{}, true, ""},
      {{"--server", "10.0.0.3:6414"}, true, "10.0.0.3:6414"},
      {{"--server", "game.example:7000", "--data-dir", "/x"}, true, "game.example:7000"},
      {{"--server", "10.0.0.3"}, false, ""},  // no port
      {{"--server", "10.0.0.3:0"}, false, ""},
      {{"--server", "10.0.0.3:70000"}, false, ""},
      {{"--server"}, false, ""},  // no value
  };
  for (const Case& c : cases) {
    ClientFlags flags;
    // back() on an empty vector is undefined, and the first case has no arguments, so it needs a
    // label of its own.
    const std::string shown = c.Args.empty() ? "(none)" : c.Args.back();
    EXPECT_EQ(Parse(c.Args, flags), c.Ok) << shown;
    // After a refusal Server is not compared; the empty strings in the refused rows are only
    // fillers.
    if (c.Ok) {
      EXPECT_EQ(flags.Server, c.Server) << shown;
    }
  }
}

TEST(ClientFlags, DeveloperCommandsNeedTheirSwitch) {
  ClientFlags flags;
  // Plain numbers are accepted without the switch, but they must not turn developer mode on by
  // themselves.
  ASSERT_TRUE(Parse({"1", "0", "0"}, flags));
  EXPECT_FALSE(flags.Dev);
  ASSERT_TRUE(Parse({"--dev", "1"}, flags));
  EXPECT_TRUE(flags.Dev);
  // The earlier parse ended in "0", so a "1" at the back can only come from this one.
  EXPECT_EQ(flags.Params.back(), "1");
  EXPECT_FALSE(flags.DemoEvents);
  ASSERT_TRUE(Parse({"--demo-events"}, flags));
  EXPECT_TRUE(flags.DemoEvents);
  EXPECT_FALSE(flags.DemoActors);
  ASSERT_TRUE(Parse({"--demo-actors"}, flags));
  EXPECT_TRUE(flags.DemoActors);
  EXPECT_FALSE(flags.DemoNpcTalk);
  ASSERT_TRUE(Parse({"--demo-npc-talk"}, flags));
  EXPECT_TRUE(flags.DemoNpcTalk);
  EXPECT_FALSE(flags.DemoPartners);
  ASSERT_TRUE(Parse({"--demo-partners"}, flags));
  EXPECT_TRUE(flags.DemoPartners);
  EXPECT_FALSE(flags.DemoInventory);
  ASSERT_TRUE(Parse({"--demo-inventory"}, flags));
  EXPECT_TRUE(flags.DemoInventory);
  EXPECT_FALSE(flags.DemoEquip);
  ASSERT_TRUE(Parse({"--demo-equip"}, flags));
  EXPECT_TRUE(flags.DemoEquip);
  EXPECT_FALSE(flags.DemoBattle);
  ASSERT_TRUE(Parse({"--demo-battle"}, flags));
  EXPECT_TRUE(flags.DemoBattle);
  // --demo-battle is the beginning of several longer options. This check, made right after it was
  // given, shows that options are matched whole and not by their beginning.
  EXPECT_FALSE(flags.DemoBattleStart);
  ASSERT_TRUE(Parse({"--demo-battle-start"}, flags));
  EXPECT_TRUE(flags.DemoBattleStart);
  EXPECT_FALSE(flags.DemoBattleTurn);
  ASSERT_TRUE(Parse({"--demo-battle-turn"}, flags));
  EXPECT_TRUE(flags.DemoBattleTurn);
  EXPECT_FALSE(flags.DemoBattleCommand);
  ASSERT_TRUE(Parse({"--demo-battle-command"}, flags));
  EXPECT_TRUE(flags.DemoBattleCommand);
  EXPECT_FALSE(flags.DemoBattleRound);
  ASSERT_TRUE(Parse({"--demo-battle-round"}, flags));
  EXPECT_TRUE(flags.DemoBattleRound);
  EXPECT_FALSE(flags.DemoWholeBattle);
  ASSERT_TRUE(Parse({"--demo-whole-battle"}, flags));
  EXPECT_TRUE(flags.DemoWholeBattle);
  EXPECT_FALSE(flags.DemoHotKeys);
  // The option writes hotkeys as one word although the field is DemoHotKeys, so its spelling
  // cannot be derived from the field name.
  ASSERT_TRUE(Parse({"--demo-hotkeys"}, flags));
  EXPECT_TRUE(flags.DemoHotKeys);
  EXPECT_FALSE(flags.DemoCreateCharacter);
  ASSERT_TRUE(Parse({"--demo-create-character"}, flags));
  EXPECT_TRUE(flags.DemoCreateCharacter);
  EXPECT_FALSE(flags.DemoVehicle);
  ASSERT_TRUE(Parse({"--demo-vehicle"}, flags));
  EXPECT_TRUE(flags.DemoVehicle);
  EXPECT_FALSE(flags.DemoGroundItems);
  ASSERT_TRUE(Parse({"--demo-ground-items"}, flags));
  EXPECT_TRUE(flags.DemoGroundItems);
  EXPECT_FALSE(flags.DemoBattleOutcome);
  ASSERT_TRUE(Parse({"--demo-battle-outcome"}, flags));
  EXPECT_TRUE(flags.DemoBattleOutcome);
  EXPECT_FALSE(flags.DemoBattleScenery);
  ASSERT_TRUE(Parse({"--demo-battle-scenery"}, flags));
  EXPECT_TRUE(flags.DemoBattleScenery);
  EXPECT_FALSE(flags.DemoAutoPlay);
  ASSERT_TRUE(Parse({"--demo-auto-play"}, flags));
  EXPECT_TRUE(flags.DemoAutoPlay);
  EXPECT_FALSE(flags.DemoSkills);
  ASSERT_TRUE(Parse({"--demo-skills"}, flags));
  EXPECT_TRUE(flags.DemoSkills);
  EXPECT_FALSE(flags.DemoTrade);
  ASSERT_TRUE(Parse({"--demo-trade"}, flags));
  EXPECT_TRUE(flags.DemoTrade);
  EXPECT_FALSE(flags.DemoSocial);
  ASSERT_TRUE(Parse({"--demo-social"}, flags));
  EXPECT_TRUE(flags.DemoSocial);
  EXPECT_FALSE(flags.DemoGuildMarriage);
  ASSERT_TRUE(Parse({"--demo-guild-marriage"}, flags));
  EXPECT_TRUE(flags.DemoGuildMarriage);
  EXPECT_FALSE(flags.DemoPartnerInn);
  ASSERT_TRUE(Parse({"--demo-partner-inn"}, flags));
  EXPECT_TRUE(flags.DemoPartnerInn);
}

}  // namespace
