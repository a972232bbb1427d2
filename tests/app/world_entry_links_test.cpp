// The own character's record under the program's wiring: the game control
// begins the session once (a pending reconnect ends) and runs the world
// entry, whose requests go out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/links.h"
#include "app/registrations.h"
#include "fixtures/character_record_writer.h"
#include "hud/system_form.h"
#include "player/player.h"
#include "shell/loading/window_factories.h"
#include "shell/start/startup_tables.h"
#include "shell/world/game_control.h"
#include "shell/world/world_entry.h"
#include "shell/world/world_entry_requests.h"
#include "tests/support/net_session.h"
#include "world/enter_world_messages.h"

namespace {

using Strings = std::vector<std::string>;

class WorldEntryLinks : public ::testing::Test {
 protected:
  WorldEntryLinks() {
    RegisterEnterWorldMessages(w_.Connect.Handlers, w_.Connect.Builders);
    RegisterWorldEntryRequests(w_.Connect.Builders);
    FCtrl = &ctrl_;
    SystemForm = &system_;
    LocalPlayer = &player_;
    player_.AccountNumber = 5'000;
    ResetOwnCharacter();
    shell::ResetWorldEntry();
    WireWorldLinks();
  }
  ~WorldEntryLinks() override {
    EnterWorldLinks() = {};
    shell::ResetWorldEntry();
    ResetOwnCharacter();
    LocalPlayer = nullptr;
    SystemForm = nullptr;
    FCtrl = nullptr;
  }

  // Major and minor of each request sent.
  Strings Requests() const {
    Strings out;
    for (const std::string& body : w_.Sent())
      out.push_back(std::to_string(uint8_t(body[0])) + "/" +
                    (body.size() > 1 ? std::to_string(uint8_t(body[1])) : ""));
    return out;
  }

  nettest::NetSession w_;
  TFCtrl ctrl_;
  TFq_SystemForm system_;
  TPlayer player_;
};

TEST_F(WorldEntryLinks, TheOwnRecordBeginsTheSessionOnceAndEntersTheWorld) {
  fixtures::CharacterRecordBuilder rec;
  ASSERT_TRUE(w_.Connect.DispatchBody(rec.Body()));
  EXPECT_EQ(ctrl_.LoggedIn, 1);
  EXPECT_EQ(ctrl_.InWorld, 1);
  EXPECT_EQ(system_.ReconnectState, 3);
  EXPECT_EQ(Requests(), (Strings{"37/1", "23/66", "23/52", "23/54"}));

  // A second record in the same connection: the reconnect state is not reset
  // again.
  system_.ReconnectState = 0;
  ctrl_.InWorld = 0;
  ASSERT_TRUE(w_.Connect.DispatchBody(rec.Body()));
  EXPECT_EQ(system_.ReconnectState, 0);
  EXPECT_EQ(ctrl_.InWorld, 1);
}

// The program's rows of the entry that belong to the local player: the stay
// is reset and the nine companion colours go back to unshifted.
TEST(WorldEntryPlayerRows, TheEntryResetsTheStayAndTheCompanionColours) {
  shell::ResetProgramTables();
  shell::ResetProgramWindowFactories();
  shell::ResetWorldEntry();
  SubsystemOptions options;
  options.Headless = true;
  RegisterSubsystems(shell::ProgramTables(), options);
  TPlayer player;
  LocalPlayer = &player;
  player.CompanionColours.fill(123);
  player.CityWalkTarget = 1;
  for (const shell::EntryRow& row : shell::WorldEntry().Entry.Rows())
    if (row.Run && row.Owner == 10) row.Run();
  LocalPlayer = nullptr;
  shell::ResetWorldEntry();
  shell::ResetProgramWindowFactories();
  shell::ResetProgramTables();

  EXPECT_EQ(player.CityWalkTarget, 0);
  EXPECT_EQ(player.CompanionColours[0], 123u);  // not a companion
  for (size_t kind = 1; kind <= 9; ++kind)
    EXPECT_EQ(player.CompanionColours[kind], 444'444'444u) << kind;
}

}  // namespace
