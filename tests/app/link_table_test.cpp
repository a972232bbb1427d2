// The program's hook slots after its wiring: each is filled, or waits on the
// allowed-empty list for an owner that has not landed.
#include <gtest/gtest.h>

#include <string>

#include "app/link_table.h"
#include "app/registrations.h"
#include "shell/frame/shell_links.h"
#include "shell/loading/window_factories.h"
#include "shell/start/startup_tables.h"
#include "shell/world/world_entry.h"

namespace {

// Rebuilds the program's tables from a reset state, registers the subsystems headless, then sorts
// each link slot by whether it is filled and what its allowed-empty entry says. Offending names
// are gathered into strings that are compared with the empty string, so one run reports all of
// them instead of stopping at the first. A second pass goes the other way, from list entries back
// to slots.
TEST(ProgramLinks, EverySlotIsFilledOrWaitsForItsOwner) {
  shell::ResetProgramTables();
  shell::ResetProgramWindowFactories();
  shell::ResetWorldEntry();
  SubsystemOptions options;
  options.Headless = true;
  RegisterSubsystems(shell::ProgramTables(), options);

  // With no slots the loop would find nothing wrong, and the test would pass without having
  // checked anything.
  ASSERT_FALSE(AllLinkSlots().empty());
  std::string unwired, listedButFilled, namesNoCallee, calleeLanded;
  for (const LinkSlot& slot : AllLinkSlots()) {
    const bool filled = slot.Filled();
    if (!filled && !slot.WaitsFor) unwired += std::string("\n  ") + slot.Name;
    if (filled && slot.WaitsFor) listedButFilled += std::string("\n  ") + slot.Name;
    if (slot.WaitsFor && !slot.Callee) namesNoCallee += std::string("\n  ") + slot.Name;
    // An empty slot that has WaitsFor and Callee but no CalleeDefinedAt lands in none of the four
    // strings: that is the accepted waiting state.
    if (!filled && slot.WaitsFor && slot.CalleeDefinedAt)
      calleeLanded +=
          std::string("\n  ") + slot.Name + ": " + slot.Callee + " is at " + slot.CalleeDefinedAt;
  }
  EXPECT_EQ(unwired, "")
      << "empty slots the program must fill (wire them in app/links_<folder>.cpp,"
         " or list them in app/links_allowed_empty.txt with their owner)";
  EXPECT_EQ(listedButFilled, "") << "filled slots still on app/links_allowed_empty.txt";
  EXPECT_EQ(namesNoCallee, "")
      << "entries of app/links_allowed_empty.txt that name no function or class to wait for";
  EXPECT_EQ(calleeLanded, "")
      << "waiting slots whose callee has landed: wire them and take them off"
         " app/links_allowed_empty.txt (or call directly when marked direct)";
  std::string stale;
  for (const std::string& name : StaleAllowedEmpty())
    stale += "\n  " + name;
  EXPECT_EQ(stale, "") << "entries of app/links_allowed_empty.txt that name no slot";
}

}  // namespace
