#pragma once
// The compound window over the status window's bag: an item table with the
// materials, aids, books, stones and gems the rules tell apart, a skill
// table with the alchemy skills, the crafting rows on a captured connection
// and a recording of the timed texts.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "features/crafting/compound_form.h"
#include "features/crafting/compound_num_menu.h"
#include "features/crafting/crafting_messages.h"
#include "fixtures/fixture_writers.h"
#include "items/item_grid.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "tests/items/item_window_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace crafttest {

using Shown = std::vector<std::pair<std::string, int32_t>>;

inline constexpr uint16_t kOre = 5001;      // word 136 = 5
inline constexpr uint16_t kWood = 5002;     // word 136 = 3
inline constexpr uint16_t kCloth = 5003;    // word 136 = 3
inline constexpr uint16_t kSword = 5004;    // a weapon (position 3)
inline constexpr uint16_t kRuby = 5005;     // a kind-52 stone
inline constexpr uint16_t kOpal = 5006;     // a kind-54 stone
inline constexpr uint16_t kGun = 5007;      // a firearm (kind 11)
inline constexpr uint16_t kBigRock = 5008;  // 2 x 1: compound state 2
inline constexpr uint16_t kSand = 5009;     // no word 136: compound state 4
inline constexpr uint16_t kSealed = 5010;   // restriction bit 4: state 1
inline constexpr uint16_t kBook = 5011;     // sub-kind 141, level 2
inline constexpr uint16_t kBook2 = 5012;
inline constexpr uint16_t kGem = 22150;       // a gem to insert (state 1)
inline constexpr uint16_t kMagicGem = 22154;  // a magic gem material
inline constexpr uint16_t kCape = 5013;       // a job cape (sub-kind 142)
inline constexpr uint16_t kAid = 34216;       // an ordinary aid
inline constexpr uint16_t kConflictAid = 34554;
inline constexpr uint16_t kFreeProbe = 10001;  // the free-cell probe of the mix

class CompoundTest : public itemtest::ItemWindowTest {
 protected:
  void SetUp() override {
    ItemWindowTest::SetUp();
    platform::SetInstallRoot(dir_.Path());
    ExeDir = platform::InstallRoot();
    namespace f = tables::item_field;
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    const auto material = [&](uint16_t id, const char* name,
                              uint16_t key) -> fixtures::TableRecord& {
      return AddItem(w, id, name).U8(f::Kind, 16).U16(f::Material, key).U16(f::Picture, id);
    };
    material(kOre, "Ore", 5);
    material(kWood, "Wood", 3);
    material(kCloth, "Cloth", 3);
    material(kSword, "Sword", 7).U8(f::Kind, 1).U8(f::EquipPos, 3);
    material(kRuby, "Ruby", 9).U8(f::Kind, 52);
    material(kOpal, "Opal", 9).U8(f::Kind, 54);
    material(kGun, "Gun", 7).U8(f::Kind, 11).U8(f::EquipPos, 3);
    material(kBigRock, "BigRock", 1).U8(f::Width, 2);
    AddItem(w, kSand, "Sand").U8(f::Kind, 16);
    material(kSealed, "Sealed", 1).U16(f::RestrictFlags, 4);
    material(kBook, "Book", 1).U8(f::SubKind, 141).U8(f::Rank, 2);
    material(kBook2, "Book2", 1).U8(f::SubKind, 141).U8(f::Rank, 3);
    material(kGem, "Gem", 0).U16(f::RestrictFlags, 4);
    material(kMagicGem, "Magic", 4);
    material(kCape, "Cape", 0).U8(f::SubKind, 142).U8(f::Kind, 1).U8(f::EquipPos, 7);
    material(kAid, "Aid", 0);
    material(kConflictAid, "Charm", 0);
    AddItem(w, kFreeProbe, "Probe");
    craftItems_ = LoadItems(w, notices_);
    ItemTable = craftItems_.get();
    form_->Grid->SetItemTable(ItemTable);

    namespace sf = tables::skill_field;
    fixtures::TableFileWriter skills(tables::kSkillLayout);
    skills.Add().Str(sf::Name, sf::NameCapacity, "Mid").U16(sf::Id, 15998).U16(sf::Key, 40);
    skills.Add().Str(sf::Name, sf::NameCapacity, "High").U16(sf::Id, 15999).U16(sf::Key, 41);
    skills.Add().Str(sf::Name, sf::NameCapacity, "Skill").U16(sf::Id, 15902).U16(sf::Key, 42);
    skills_.LoadFromBytes(skills.Write(), {}, notices_);
    SkillTable = &skills_;
    player_.CharId = 4711;

    compound_ = new TGy_CompoundForm();
    compound_->Grid->SetItemTable(nullptr);
    UIHandler->AddWindow(compound_);
    CompoundForm = compound_;
  }
  void TearDown() override {
    CompoundForm = nullptr;
    SkillTable = nullptr;
    ItemWindowTest::TearDown();
    platform::SetInstallRoot("");
    ExeDir.clear();
  }

  void Learn(uint16_t key) { player_.SkillGrades[key] = 1; }

  // A bag item, shown by the status window and the compound window.
  TThing& PutItem(int slot, uint16_t id, uint8_t count = 1) {
    TThing& t = Put(slot, id, count);
    uint8_t cell = uint8_t(slot);
    form_->Grid->AddItem(id, count, cell);
    form_->SyncFromInventory();
    compound_->SyncFromInventory();
    return t;
  }
  void Open() {
    compound_->Show();
    ASSERT_TRUE(compound_->Visible);
  }
  // A press and a release on the compound window's bag icons.
  void Pick(int down, int up) {
    compound_->SetCurrentSlot(down);
    compound_->PickItem(up);
  }
  void Pick(int slot) { Pick(slot, slot); }
  uint8_t Busy(int slot) { return form_->Icons[size_t(slot)]->BusyKind; }
  bool IconShown(int slot) { return form_->Icons[size_t(slot)]->Visible; }
  int MaterialSlot(int index) { return compound_->MaterialIcons[size_t(index)]->SlotNo; }
  void Receive(const std::string& body) {
    net_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  }

  fixtures::TempDir dir_;
  std::unique_ptr<TFItem> craftItems_;
  TFSkill skills_;
  TGy_CompoundForm* compound_ = nullptr;
  Shown shown_;
  fixtures::RecordingTimedMsgBox box_{
      [this](const std::string& text, int32_t ms) { shown_.emplace_back(text, ms); }};
  nettest::NetSession net_{{RegisterCraftingMessages}};
};

}  // namespace crafttest
