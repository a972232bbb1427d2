// The status and equipment window under the program's wiring: Ctrl+I, the
// frame's rebuild of the bag, its rows of the world entry and of the return
// to the server list, and what the look code reaches of it.
#include <gtest/gtest.h>

#include <memory>

#include "actors/equip_looks.h"
#include "app/links.h"
#include "data/item_records.h"
#include "gui/base/gui_types.h"
#include "gui/manager/window_facade.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "items/item_window_links.h"
#include "items/register_windows.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "shell/frame/display_helpers.h"
#include "shell/frame/in_game_links.h"
#include "shell/world/return_to_server.h"
#include "shell/world/world_entry.h"
#include "world/camp_manage.h"

namespace {

// Runs the equipment window through the shortcut table, the world-entry and return tables and the
// link hooks. The constructor resets the shared tables before the wiring and the step registration
// fill them, then makes the window and publishes it with the player through globals. The tests
// fire a key, a row or a hook and read the window's state. The destructor frees the window and
// clears what was filled, so that no test runs on another's wiring.
class ItemsLinks : public ::testing::Test {
 protected:
  ItemsLinks() {
    ScreenWidth = 800;
    ScreenHeight = 600;
    LocalPlayer = &player_;
    shell::ResetWorldEntry();
    shell::ShortcutKeyTable().Reset();
    WireDataLinks();
    WireActorsLinks();
    WireItemsLinks();
    RegisterEquipFormSteps(shell::WorldEntry().Entry, shell::ReturnTable());
    form_ = std::make_unique<TFq_EquipForm2>();
    EquipForm = form_.get();
  }
  ~ItemsLinks() override {
    form_.reset();
    EquipForm = nullptr;
    LocalPlayer = nullptr;
    EquipSlotCleared = nullptr;
    EquipLookLinks() = {};
    shell::ResetInGameLinks();
    shell::ShortcutKeyTable().Reset();
    shell::ResetWorldEntry();
    gui::ResetWindowFacades();
  }

  // Runs the first row that has this key and a filled Run; rows left empty are passed over. A
  // missing or unfilled row fails the test, which lets a bare call serve as the check that the row
  // is wired.
  static void RunRow(const shell::EntryTable& table, const std::string& key) {
    for (const shell::EntryRow& row : table.Rows())
      if (row.Key == key && row.Run) return row.Run();
    FAIL() << "no filled row " << key;
  }

  TPlayer player_;
  std::unique_ptr<TFq_EquipForm2> form_;
};

TEST_F(ItemsLinks, CtrlITogglesTheWindow) {
  uint16_t key = 'I';
  EXPECT_EQ(shell::ShortcutKeyTable().Run(key, ssCtrl), shell::KeyAnswer::Used);
  EXPECT_TRUE(form_->Visible);
  EXPECT_EQ(form_->Member, &player_);
  EXPECT_EQ(shell::ShortcutKeyTable().Run(key, ssCtrl), shell::KeyAnswer::Used);
  EXPECT_FALSE(form_->Visible);
}

TEST_F(ItemsLinks, WorldEntryShowsTheBagIconsAndTheReturnResetsTheWindow) {
  // The icon starts hidden and busy, so the entry row must show it and the return row must bring
  // BusyKind from 4 to 0.
  form_->Icons[5]->Visible = false;
  form_->Icons[5]->BusyKind = 4;
  RunRow(shell::WorldEntry().Entry, "InventoryIcons");
  EXPECT_TRUE(form_->Icons[5]->Visible);
  RunRow(shell::WorldEntry().Entry, "EquipFormFlag");
  RunRow(shell::ReturnTable(), "CharacterWindow");
  EXPECT_EQ(form_->Icons[5]->BusyKind, 0);
}

TEST_F(ItemsLinks, TheLookCodeReachesTheWindowsIcons) {
  TEquipLookLinks& looks = EquipLookLinks();
  EXPECT_FALSE(looks.EquipFormVisible());
  EXPECT_EQ(looks.EquipFormMemberKind(), 0);  // nobody shown yet
  form_->Show();
  // Kind is set after Show, so the 1 read below shows that the hook looks at the member when it is
  // called.
  player_.Kind = 1;
  EXPECT_TRUE(looks.EquipFormVisible());
  EXPECT_EQ(looks.EquipFormMemberKind(), 1);
  looks.SetEquipIconPicture(3, 77);
  EXPECT_EQ(form_->EquipIcons[3]->PictureIndex, 77);
  // An emptied worn slot of a figure empties the icon.
  TEquip worn(3);
  // The slot needs an item before Clear empties it; icon 3 then goes from picture 77 to -1.
  worn.ItemId = 5;
  worn.Clear();
  EXPECT_EQ(form_->EquipIcons[3]->PictureIndex, -1);
  looks.HideMechIcon();
  EXPECT_FALSE(form_->EquipIcons[19]->Visible);
}

TEST_F(ItemsLinks, TheItemMenuReachesTheCampManagerForTheOwnCamp) {
  TGy_CampManage camps;
  CampManage = &camps;
  const TItemWindowLinks& links = ItemWindowLinks();
  EXPECT_FALSE(links.OwnCampStands(kCampTent));
  // A standing camp has both a map and an item, and the item decides the kind: the tent answers
  // true, the vessel still false.
  camps.TentMap = 1001;
  camps.TentItem = kCampTent;
  EXPECT_TRUE(links.OwnCampStands(kCampTent));
  EXPECT_FALSE(links.OwnCampStands(kCampVessel));
  links.TakeBackCamp(7);
  EXPECT_EQ(camps.TakeBackSlot, 7);
  EXPECT_TRUE(camps.TakeBackNotice);
  // The manager is a local of this test and the fixture does not reset this pointer, so it must be
  // nulled here.
  CampManage = nullptr;
}

}  // namespace
