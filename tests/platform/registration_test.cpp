/*
 * Checks that registering a loaded table puts one create action and one free action under its key,
 * and that both work on the caller's own pointer. The registry used here stores the actions
 * instead of running them, so a test decides when creation and freeing happen and can look at the
 * pointer and the load counter in between.
 */
#include "platform/registration.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Both maps are assigned by key, so a later registration under the same key replaces the earlier
// one. The third argument of RegisterCreate is not kept.
class TRecordingRegistry : public registration::StartupRegistry {
 public:
  void RegisterCreate(std::string_view key, registration::Action create,
                      registration::Action) override {
    creates[std::string(key)] = std::move(create);
  }
  void RegisterFree(std::string_view key, registration::Action free) override {
    frees[std::string(key)] = std::move(free);
  }
  std::map<std::string, registration::Action> creates, frees;
};

struct TCountedTable {
  TCountedTable() = default;
  explicit TCountedTable(int folder) : Folder(folder) {}
  void LoadFromFile() { ++Loads; }
  int Folder = 0;
  int Loads = 0;
};

}  // namespace

TEST(RegisterLoadedTable, MakesOnceLoadsAtEveryCreationAndFreeClearsTheGlobal) {
  TRecordingRegistry registry;
  TCountedTable* table = nullptr;
  registration::RegisterLoadedTable(registry, "Plain", table);
  ASSERT_EQ(registry.creates.count("Plain"), 1u);
  ASSERT_EQ(registry.frees.count("Plain"), 1u);
  EXPECT_EQ(table, nullptr) << "nothing is made before the creation row runs";

  registry.creates["Plain"]();
  ASSERT_NE(table, nullptr);
  TCountedTable* const first = table;
  registry.creates["Plain"]();
  EXPECT_EQ(table, first) << "a second creation reloads the same table";
  // Two runs of the create action count two loads on one object; a table made afresh by the second
  // run would show 1.
  EXPECT_EQ(table->Loads, 2);

  registry.frees["Plain"]();
  EXPECT_EQ(table, nullptr);
}

TEST(RegisterLoadedTable, AFactoryMakesTheTable) {
  TRecordingRegistry registry;
  TCountedTable* table = nullptr;
  int folder = 7;
  registration::RegisterLoadedTable(registry, "Made", table,
                                    [&folder] { return new TCountedTable(folder); });
  folder = 9;  // read when the row runs, not when it is registered
  registry.creates["Made"]();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->Folder, 9);
  EXPECT_EQ(table->Loads, 1);
  registry.frees["Made"]();
  EXPECT_EQ(table, nullptr);
}
