// The program's wiring of the mini map windows: the travel windows supply
// both rows the loading routine leaves out in the short memory mode, and
// the bottom lines draw the instance notice themselves only where no mini
// map was made.
#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "app/links.h"
#include "app/registrations.h"
#include "features/travel/mini_map_forms.h"
#include "platform/hook_calls.h"
#include "shell/loading/window_factories.h"
#include "shell/loading/window_table.h"
#include "shell/start/startup_tables.h"
#include "shell/world/world_entry.h"
#include "world/bottom_lines.h"

namespace {

TEST(TravelSignsLinks, TheMiniMapRowsAreTravelsAndSkippedInShortMemory) {
  shell::ResetProgramTables();
  shell::ResetProgramWindowFactories();
  shell::ResetWorldEntry();  // another test may have registered the entry rows
  RegisterSubsystems(shell::ProgramTables(), SubsystemOptions{.Headless = true});
  for (const std::string_view cls : {"Pv_TMiniMapForm", "Pv_TMiniMapForm_World"}) {
    const registration::WindowFactory* f = shell::ProgramWindowFactories().FindWindow(cls);
    ASSERT_NE(f, nullptr) << cls;
    EXPECT_EQ(f->Owner, "features/travel");
    std::unique_ptr<TFq_Component> made(f->Create());
    f->Bind(made.get(), 0);
    EXPECT_EQ(made->ClassTag, cls);
    for (const shell::WindowRow& row : shell::WindowTable()) {
      if (row.Class == cls) {
        EXPECT_EQ(row.Condition, shell::RowCondition::NotShortMemory);
      }
    }
  }
  EXPECT_NE(MiniMapForm, nullptr);
  EXPECT_NE(MiniMapFormWorld, nullptr);
  MiniMapForm = nullptr;
  MiniMapFormWorld = nullptr;
  shell::ResetProgramWindowFactories();
  shell::ResetProgramTables();
}

TEST(TravelSignsLinks, TheBottomLinesAskWhetherTheMiniMapShows) {
  BottomLineLinks() = {};
  WireTravelSignsLinks();
  EXPECT_FALSE(links::Ask(BottomLineLinks().MiniMapShown, true));
  Pv_TMiniMapForm form;
  MiniMapForm = &form;
  form.Visible = false;
  EXPECT_FALSE(links::Ask(BottomLineLinks().MiniMapShown, true));
  form.Visible = true;
  EXPECT_TRUE(links::Ask(BottomLineLinks().MiniMapShown, false));
  MiniMapForm = nullptr;
  BottomLineLinks() = {};
}

}  // namespace
