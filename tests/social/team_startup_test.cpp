// The team manager is made by its loading row and freed by its free row.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "features/social/team_manage.h"
#include "gui/manager/window_registry.h"
#include "platform/registration.h"

namespace {

// Keeps the registered actions by key instead of running them, so the test decides when the
// manager is made and freed.
struct Rows final : registration::StartupRegistry, registration::WindowRegistry {
  void RegisterCreate(std::string_view key, registration::Action create,
                      registration::Action) override {
    creates[std::string(key)] = std::move(create);
  }
  void RegisterFree(std::string_view key, registration::Action free) override {
    frees[std::string(key)] = std::move(free);
  }
  // Windows are dropped, as the test looks only at objects, creates and frees.
  void AddWindow(std::string_view, registration::WindowFactory) override {}
  void AddObject(std::string_view cls, registration::ObjectFactory factory) override {
    objects[std::string(cls)] = std::move(factory);
  }
  std::map<std::string, registration::Action> creates, frees;
  std::map<std::string, registration::ObjectFactory> objects;
};

TEST(TeamStartup, TheLoadingRowMakesTheManagerOnceAndTheFreeRowFreesIt) {
  Rows rows;
  RegisterStartup_teamManage(rows, rows);
  // These have to stop the test on failure: operator[] below would otherwise add an empty entry
  // for a missing key and call it.
  ASSERT_EQ(rows.objects.count("TWk_TeamManage"), 1u);
  ASSERT_EQ(rows.frees.count("TWk_TeamManage"), 1u);
  EXPECT_TRUE(rows.creates.empty());  // made at loading, not in the start-up block
  rows.objects["TWk_TeamManage"].Create(0);
  TWk_TeamManage* made = TeamManage;
  ASSERT_NE(made, nullptr);
  // A second creation must keep the first manager, since other code may already hold the pointer.
  rows.objects["TWk_TeamManage"].Create(0);
  EXPECT_EQ(TeamManage, made);
  // This also leaves the global null for the tests that follow.
  rows.frees["TWk_TeamManage"]();
  EXPECT_EQ(TeamManage, nullptr);
}

}  // namespace
