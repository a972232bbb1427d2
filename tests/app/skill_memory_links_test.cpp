// The program's wiring of the skill memory page to the battle skill picker:
// the picker reads the partners' remembered skills from the memory file
// through the page, and a picker's store writes the file.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "actors/follow_npc.h"
#include "app/links.h"
#include "battle/ui/battle_main_form.h"
#include "battle/ui/battle_skill_form.h"
#include "features/skills/skill_record_form.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/skill_memory_writers.h"
#include "platform/files.h"
#include "player/player.h"

namespace {

class SkillMemoryLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    WireBattleLinks();
    platform::SetInstallRoot(dir_.Path());
    platform::ForgetDirectoryCache();
    SavedSkillShortcuts() = {};
    player_.CharId = 900;
    player_.Pets[2] = std::make_unique<TFollowNpc>(0, 2);
    player_.Pets[2]->CharId = 5001;
    player_.Pets[2]->LookReady = 1;
    player_.Pets[2]->ListOrder = 1;
    LocalPlayer = &player_;
    SkillRecordForm = &form_;
  }
  void TearDown() override {
    SkillRecordForm = nullptr;
    LocalPlayer = nullptr;
    SavedSkillShortcuts() = {};
    BattleSkillFormLinks() = {};
    BattleMainFormLinks() = {};
    platform::ForgetDirectoryCache();
  }

  fixtures::TempDir dir_;
  TPlayer player_{0};
  TGy_SkillRecordForm form_;
};

TEST_F(SkillMemoryLinks, ThePickerReadsAndStoresThePartnersRememberedSkillsInTheFile) {
  std::array<fixtures::SkillMemoryEntry, 10> file{};
  file[1] = {5001, 0, {0, 11001, 11002, 0, 0}};
  file[4] = {7777, 0, {11003, 0, 0, 0, 0}};  // no such pet
  const std::string bytes = fixtures::SkillMemoryFileBytes(file);
  dir_.Write("user/900NpcSkillMem.Dat", fixtures::Bytes(bytes.begin(), bytes.end()));
  TGy_BattleSkillForm picker;
  picker.LoadShortcutsOfKind(24);
  EXPECT_EQ(picker.FPartnerShortcuts[2].PartnerId, 5001u);
  EXPECT_EQ(picker.FPartnerShortcuts[2].Skills, (std::array<uint32_t, 5>{11001, 11002, 0, 0, 0}));
  EXPECT_EQ(picker.FPartnerShortcuts[5].PartnerId, 0u);
  SavedSkillShortcuts().Rows[1].Skills = {11002, 11001, 10001, 10008, 11004};
  BattleSkillFormLinks().StoreSkillMemory();
  file[1].Skills = {11002, 11001, 10001, 10008, 0};
  file[4] = {};
  std::vector<uint8_t> saved;
  ASSERT_TRUE(platform::ReadWholeFile("user\\900NpcSkillMem.Dat", saved));
  EXPECT_EQ(std::string(saved.begin(), saved.end()), fixtures::SkillMemoryFileBytes(file));
  // The command bar's saved skill asks the page; no battle, no skill.
  EXPECT_EQ(BattleMainFormLinks().PickSavedSkill(1), 0);
}

}  // namespace
