// The program's wiring of the star sky: the partner family's rows reach it,
// the battle start ends it, and the window groups and the role viewer reach
// its windows and flags; its two windows are the events' rows.
#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <tuple>

#include "app/links.h"
#include "app/registrations.h"
#include "battle/flow/battle_start.h"
#include "features/events/star_system.h"
#include "features/social/partner_links.h"
#include "features/social/partner_manage.h"
#include "fixtures/star_sky_writers.h"
#include "gui/manager/window_group_links.h"
#include "login/role_viewer.h"
#include "platform/hook_calls.h"
#include "shell/loading/window_factories.h"
#include "shell/start/startup_tables.h"
#include "shell/world/world_entry.h"
#include "tests/support/net_session.h"

namespace {

TEST(StarSkyLinks, TheNotebookAndTheExitWindowAreTheEventsRows) {
  shell::ResetProgramTables();
  shell::ResetProgramWindowFactories();
  shell::ResetWorldEntry();  // another test may have registered the entry rows
  RegisterSubsystems(shell::ProgramTables(), SubsystemOptions{.Headless = true});
  using Global = TFq_Component* (*)();
  const std::tuple<std::string_view, Global> rows[] = {
      {"Pv_NoteBook", [] { return static_cast<TFq_Component*>(NoteBook); }},
      {"Pv_StarSysExit", [] { return static_cast<TFq_Component*>(StarSysExit); }}};
  for (const auto& [cls, global] : rows) {
    const registration::WindowFactory* f = shell::ProgramWindowFactories().FindWindow(cls);
    ASSERT_NE(f, nullptr) << cls;
    EXPECT_EQ(f->Owner, "events");
    std::unique_ptr<TFq_Component> made(f->Create());
    f->Bind(made.get(), 0);
    EXPECT_EQ(made->ClassTag, cls);
    EXPECT_FALSE(made->Visible);
    // The window keeps its global while it lives.
    EXPECT_EQ(global(), made.get());
  }
  EXPECT_EQ(NoteBook, nullptr);
  EXPECT_EQ(StarSysExit, nullptr);
  shell::ResetProgramWindowFactories();
  shell::ResetProgramTables();
}

TEST(StarSkyLinks, RepliesBattlesGroupsAndTheViewerReachTheSky) {
  Pv_StarSystem sky;
  StarSystem = &sky;
  WireEventsStarLinks();
  WireBattleLinks();
  nettest::NetSession session({RegisterPartnerMessages});
  EXPECT_TRUE(session.Connect.DispatchBody(fixtures::StarListBody({1, 5, 90})));
  EXPECT_EQ(std::tuple(sky.Unlocked[1], sky.Unlocked[5], sky.OwnStar), std::tuple(1, 1, 2));

  // An introduction from the player, cut short by a battle: its star is
  // the own star.
  EXPECT_TRUE(session.Connect.DispatchBody(fixtures::StarIntroductionBody(4, 0)));
  EXPECT_EQ(sky.State, Pv_StarSystem::StateRise);
  links::Call(BattleStartLinks().ClearScreenForBattle);
  EXPECT_EQ(std::tuple(sky.State, sky.OwnStar), std::tuple(0, 4));

  sky.PictureWindowOpen = 1;
  links::Call(RoleViewerLinks().ClearStarSkyViewerFlag);
  EXPECT_EQ(sky.PictureWindowOpen, 0);

  Pv_NoteBook book;
  NoteBook = &book;
  book.Show();
  links::Call(WindowGroupLinks().HideNoteBookMenu);
  EXPECT_FALSE(book.Visible);
  NoteBook = nullptr;
  StarSystem = nullptr;
  PartnerLinks() = {};
  ResetBattleStartLinks();
}

}  // namespace
