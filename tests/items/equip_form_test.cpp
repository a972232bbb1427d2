// The status and equipment window: the member shown, the display modes, the
// bag rebuilt from the inventory and copied by the other bag windows, the
// large-item steps and the reset when leaving the game.
#include <string>
#include <vector>

#include "actors/follow_npc.h"
#include "gui/widgets/fixed_button.h"
#include "items/item_grid.h"
#include "items/item_window_links.h"
#include "tests/items/item_window_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace itemtest {
namespace {

// Drives one status window, form_, against the state in player_: tests put partners in Pets and
// items in the inventory, call the window, then read its public fields. Walk and PositionOf turn
// the member shown after each press into a list position, so stepping can be checked as a row of
// numbers. Calls out of the window go through the hooks of ItemWindowLinks(), which tests fill
// with lambdas. Bag tests call SyncFromInventory before reading icons or the grid, since the icons
// are filled there and not by the change to the inventory.
class EquipFormTest : public ItemWindowTest {
 protected:
  // The list positions shown by pressing a member button n times.
  std::vector<int32_t> Walk(bool next, int32_t n) {
    std::vector<int32_t> shown;
    for (int32_t i = 0; i < n; ++i) {
      if (next) {
        form_->NextMember();
      } else {
        form_->PreviousMember();
      }
      // The player is not looked up in Pets and counts as 0, so a -1 in the result means the
      // window shows somebody who is neither the player nor a current partner.
      shown.push_back(form_->Member == &player_ ? 0 : PositionOf(form_->Member));
    }
    return shown;
  }
  int32_t PositionOf(const THuman* h) const {
    // The slot in Pets and the position in the list are separate numbers: a partner added with
    // AddPartner(4, 1) sits in slot 4 and yields 1. The search starts at slot 1.
    for (size_t s = 1; s < player_.Pets.size(); ++s)
      if (player_.Pets[s].get() == h) return player_.Pets[s]->ListOrder;
    return -1;
  }
};

// The index must stay 0 here; if it counted the presses, the first partner to join later would be
// reached at the wrong step.
TEST_F(EquipFormTest, MemberButtonsWithoutPartnersAlwaysShowThePlayer) {
  form_->ShowMember(0);
  EXPECT_EQ(Walk(true, 3), (std::vector<int32_t>{0, 0, 0}));
  EXPECT_EQ(Walk(false, 3), (std::vector<int32_t>{0, 0, 0}));
  EXPECT_EQ(form_->MemberIndex, 0);
}

TEST_F(EquipFormTest, MemberButtonsStepThroughThreePartnersAndBack) {
  // The slots 4, 2, 9 are out of step with the positions 1, 2, 3 on purpose. Stepping by slot
  // would give 2, 1, 3 instead of 1, 2, 3.
  AddPartner(4, 1);
  AddPartner(2, 2);
  AddPartner(9, 3);
  form_->ShowMember(0);
  // Five presses go one past the wrap: after position 3 comes the player, then position 1 again.
  EXPECT_EQ(Walk(true, 5), (std::vector<int32_t>{1, 2, 3, 0, 1}));
  form_->ShowMember(0);
  EXPECT_EQ(Walk(false, 4), (std::vector<int32_t>{3, 2, 1, 0}));
  // The figure is a copy of the member, never the member itself.
  form_->ShowMember(2);
  EXPECT_EQ(form_->Member, player_.Pets[2].get());
  EXPECT_EQ(form_->Figure->CharId, player_.Pets[2]->CharId);
  EXPECT_EQ(form_->Figure->Action, 11);
}

TEST_F(EquipFormTest, APositionWithoutAPartnerShowsThePlayerAndRestartsTheCount) {
  AddPartner(1, 1);
  AddPartner(3, 3);  // nobody at position 2
  // The count is raised by hand because the positions run up to 3 while only two partners exist.
  ++player_.PetCount;
  form_->ShowMember(1);
  // From position 1 the first press meets the gap at 2 and shows the player with the index back at
  // 0. The second press therefore reaches position 1 again, and position 3 is not reached by this
  // button.
  EXPECT_EQ(Walk(true, 2), (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(form_->MemberIndex, 1);
  form_->ShowMember(2);
  EXPECT_EQ(form_->Member, &player_);
  EXPECT_EQ(form_->MemberIndex, 0);
}

TEST_F(EquipFormTest, APartnerObjectRenewedByThePetListFallsBackToThePlayer) {
  AddPartner(3, 1);
  form_->Show();
  form_->ShowMember(1);
  // An ASSERT, because the fallback below proves nothing unless the partner was really shown
  // first.
  ASSERT_EQ(form_->Member, player_.Pets[3].get());
  player_.RenewPetSlot(3);  // frees the object the window showed
  // No ShowMember call comes between the renewal and this paint, so the paint itself has to notice
  // that its member is gone before it uses the pointer.
  form_->Paint();
  EXPECT_EQ(form_->Member, &player_);
  EXPECT_EQ(form_->MemberIndex, 0);
}

TEST_F(EquipFormTest, InBattleTheButtonsStepTheShownMemberOnly) {
  AddPartner(1, 1);
  AddPartner(2, 2);
  player_.BattleRole = 1;
  form_->ShowMember(2);  // the fighter whose command is entered
  EXPECT_EQ(form_->BattleMemberIndex, 2);
  // From position 2, the last one, the next step wraps to the player. Only BattleMemberIndex
  // follows; MemberIndex keeps the 2 it had, so the choice made outside the battle buttons is not
  // lost.
  EXPECT_EQ(Walk(true, 1), (std::vector<int32_t>{0}));
  EXPECT_EQ(form_->BattleMemberIndex, 0);
  EXPECT_EQ(form_->MemberIndex, 2);
  // A spectator is not in battle.
  player_.BattleRole = 4;
  // Were role 4 treated as a fighter, this call would set BattleMemberIndex to 1.
  form_->ShowMember(1);
  EXPECT_EQ(form_->BattleMemberIndex, 0);
}

TEST_F(EquipFormTest, ShowPicksTheMemberOfTheStatusWindowOrTheCommandedFighter) {
  AddPartner(5, 1);
  AddPartner(6, 2);
  // The hook answers with a list position, not a slot: 2 leads to the partner in slot 6.
  ItemWindowLinks().StatusShownPosition = [] { return uint8_t(2); };
  form_->Show();
  EXPECT_EQ(form_->Member, player_.Pets[6].get());  // the status window's partner
  EXPECT_EQ(form_->MemberIndex, 2);
  form_->Hide();
  ItemWindowLinks().StatusShownPosition = nullptr;
  form_->Show();
  EXPECT_EQ(form_->Member, &player_);  // the status window is not shown
  form_->Hide();
  player_.BattleRole = 1;
  // This hook answers with a character id, which the window has to turn back into the list
  // position 2.
  ItemWindowLinks().CommandedFighterId = [this] { return player_.Pets[6]->CharId; };
  form_->Show();
  EXPECT_EQ(form_->Member, player_.Pets[6].get());
  EXPECT_EQ(form_->MemberIndex, 2);
}

TEST_F(EquipFormTest, TheWithdrawButtonFlashesOnceWhileObtainedItemsWait) {
  form_->Show();
  EXPECT_FALSE(form_->WithdrawButton->Animating);
  form_->Hide();
  int toggled = 0;
  ItemWindowLinks().StoreHasItems = [] { return true; };
  ItemWindowLinks().ToggleStore = [&toggled] { ++toggled; };
  form_->Show();
  EXPECT_TRUE(form_->WithdrawButton->Animating);
  EXPECT_EQ(form_->WithdrawFlashed, 1);
  form_->WithdrawClick();  // the obtained items are looked at
  EXPECT_EQ(toggled, 1);
  EXPECT_FALSE(form_->WithdrawButton->Animating);
  // StoreHasItems still answers true at this second opening. The button stays still because
  // WithdrawFlashed remembers that it has flashed already.
  form_->Hide();
  form_->Show();
  EXPECT_FALSE(form_->WithdrawButton->Animating);
  // The reset clears WithdrawFlashed, so the next Show flashes again for the same waiting items.
  form_->ResetForLogout();
  form_->Hide();
  form_->Show();
  EXPECT_TRUE(form_->WithdrawButton->Animating);
  // The ToggleStore hook holds a reference to the local toggled, so it must be gone before the
  // test returns.
  ItemWindowLinks().StoreHasItems = nullptr;
  ItemWindowLinks().ToggleStore = nullptr;
}

// --- Display modes ---------------------------------------------------------------

TEST_F(EquipFormTest, SetLayoutKeepsTheRightEdgeAndClampsAtTheLeft) {
  // The new left edge is the old right edge less the new width. The full window is 380 wide: from
  // 300 the right edge is 680, giving 680 - 190 = 490 in mode 1 and 680 - 200 = 480 in mode 3.
  struct Case {
    int32_t left;
    uint8_t mode;
    int32_t wantLeft, wantWidth;
  } cases[] = {
      {300, 1, 490, 190},  // right edge 680 kept
      {300, 3, 480, 200},
      {0, 1, 190, 190},
      {100, 3, 280, 200},
  };
  for (const Case& c : cases) {
    // Each case starts from the full width. Left is set after this call, since SetLayout moves the
    // left edge itself.
    form_->SetLayout(0);
    form_->Left = c.left;
    form_->SetLayout(c.mode);
    EXPECT_EQ(form_->Left, c.wantLeft) << int(c.mode) << " from " << c.left;
    EXPECT_EQ(form_->Width, c.wantWidth);
    EXPECT_EQ(form_->DisplayMode, c.mode);
  }
  // From a narrow mode back to the full window: a left edge below 0 is 0.
  form_->SetLayout(1);
  // The right edge is 100 + 190 = 290, and 290 - 380 = -90 would put the window off the screen, so
  // it becomes 0.
  form_->Left = 100;
  form_->SetLayout(0);
  EXPECT_EQ(form_->Left, 0);
  EXPECT_EQ(form_->Width, 380);
}

TEST_F(EquipFormTest, SetLayoutMovesTheControlsOfEachMode) {
  form_->SetLayout(3);
  EXPECT_FALSE(form_->PreviousButton->Visible);
  EXPECT_FALSE(form_->EquipIcons[1]->Visible);
  EXPECT_FALSE(form_->EquipIcons[19]->Visible);
  EXPECT_EQ(form_->Icons[1]->Left, 22);
  // The bag has five columns, so slot 7 is the second column of the second row: one step of 34
  // pixels right and one down from slot 1.
  EXPECT_EQ(form_->Icons[7]->Left, 22 + 34);
  EXPECT_EQ(form_->Icons[7]->Top, 65 + 34);
  EXPECT_EQ(form_->WithdrawButton->Left, 147);
  EXPECT_EQ(form_->PackButton->Left, 27);
  EXPECT_EQ(form_->PledgeBagButton->Left, 141);
  EXPECT_EQ(form_->LayoutButton->PictureName, "Btn_Window_1");
  // The cycle runs from 3 to 0 and then to 1. The controls must come back when the full window
  // returns, not only move away when it is left.
  form_->CycleLayout();
  EXPECT_EQ(form_->DisplayMode, 0);
  EXPECT_TRUE(form_->PreviousButton->Visible);
  EXPECT_EQ(form_->Icons[1]->Left, 200);
  EXPECT_EQ(form_->CloseButton->Left, 146);
  form_->CycleLayout();
  EXPECT_EQ(form_->DisplayMode, 1);
  EXPECT_FALSE(form_->WithdrawButton->Visible);
  EXPECT_EQ(form_->CloseButton->Left, 59);
  EXPECT_EQ(form_->LayoutButton->PictureName, "Btn_Minimize_1");
}

TEST_F(EquipFormTest, SetLayoutWithAMissingPictureChangesNothing) {
  // The mode, the place and the width must change together or not at all; a window with a new mode
  // and an old width would lay out its controls wrongly.
  Db().FreeAllPictures();
  form_->Left = 300;
  form_->SetLayout(1);
  EXPECT_EQ(form_->DisplayMode, 0);
  EXPECT_EQ(form_->Left, 300);
  EXPECT_EQ(form_->Width, 380);
}

// --- The bag ---------------------------------------------------------------------

TEST_F(EquipFormTest, TheBagIsRebuiltFromTheInventoryEveryFrame) {
  Put(3, kBagPotion, 12);
  // Put hands back the inventory entry, so the stall mark is set on the entry itself and reaches
  // the icon as LockFlags[0] with the sync.
  Put(7, kBagArmour, 1).StallMarked = true;
  form_->SyncFromInventory();
  const TWk_EquipImage& potion = *form_->Icons[3];
  EXPECT_EQ(potion.ItemId, kBagPotion);
  EXPECT_EQ(potion.Count, 12);
  EXPECT_EQ(potion.SlotNo, 3);
  EXPECT_EQ(potion.Hint, "Potion");
  EXPECT_EQ(potion.Width, 32);
  const TWk_EquipImage& armour = *form_->Icons[7];
  // Cells are 32 pixels wide at steps of 34, so two columns take 34 + 32 = 66 pixels and three
  // rows take 2 x 34 + 32 = 100.
  EXPECT_EQ(armour.Width, 66);
  EXPECT_EQ(armour.Height, 100);
  EXPECT_EQ(armour.LockFlags[0], 1);
  // The grid holds the armour's footprint anchored at its slot.
  for (int32_t cell : {7, 8, 12, 13, 17, 18})
    EXPECT_EQ(form_->Grid->Cell(uint8_t(cell)).Anchor, 7) << cell;
  EXPECT_EQ(form_->Grid->Cell(uint8_t(3)).Count, 12);
  // An emptied slot empties its icon and its cells on the next rebuild, and
  // the busy bytes the features set on the icon stay.
  form_->Icons[7]->BusyKind = 2;
  player_.Inventory[7] = TThing(7);
  form_->SyncFromInventory();
  EXPECT_EQ(form_->Icons[7]->ItemId, 0);
  // The size must fall back to one cell too, or the empty icon would keep covering its neighbours.
  EXPECT_EQ(form_->Icons[7]->Width, 32);
  EXPECT_EQ(form_->Icons[7]->BusyKind, 2);
  // Cell 8 held no item of its own; it was covered by the armour anchored at 7. Anchor 0 means
  // that nothing covers it now.
  EXPECT_EQ(form_->Grid->Cell(uint8_t(8)).Anchor, 0);
}

TEST_F(EquipFormTest, OtherBagWindowsCopyTheIconsAndTheGrid) {
  auto* bag = new TGy_ItemGridForm();
  UIHandler->AddWindow(bag);
  Put(1, kBagBox, 1);
  form_->SyncFromInventory();
  // These marks are set on the status window's icon after its sync and are not in the inventory.
  // They can reach the other bag only if it copies the icons.
  form_->Icons[1]->BusyKind = 9;
  form_->Icons[1]->LockFlags[3] = 1;
  bag->SyncFromInventory();
  EXPECT_EQ(bag->Icons[1]->ItemId, kBagBox);
  EXPECT_EQ(bag->Icons[1]->BusyKind, 9);
  EXPECT_EQ(bag->Icons[1]->LockFlags[3], 1);
  EXPECT_EQ(bag->Icons[1]->Width, 66);
  // The box is 2 x 2 from slot 1 and covers 1, 2, 6 and 7, so cell 7 is its far corner.
  EXPECT_EQ(bag->Grid->Cell(uint8_t(7)).Anchor, 1);
  // The bag's own place and kind stay.
  EXPECT_EQ(bag->Icons[1]->Left, 0);
  EXPECT_EQ(bag->Icons[1]->SourceKind, 1);
  // While the status window shows only its status page the visibility of
  // the other bags' icons is left as it was.
  bag->Icons[2]->Visible = false;
  form_->SetLayout(1);
  bag->SyncFromInventory();
  EXPECT_FALSE(bag->Icons[2]->Visible);
  // In mode 3 the bag is on show, so the copy carries the visibility again and undoes the false
  // set by hand above.
  form_->SetLayout(3);
  bag->SyncFromInventory();
  EXPECT_TRUE(bag->Icons[2]->Visible);
}

TEST_F(EquipFormTest, AGarageWindowNeitherCopiesNorDrawsTheInventory) {
  auto* garage = new TGy_ItemGridForm();
  UIHandler->AddWindow(garage);
  // The source kind on the icons is what sets this window apart from the bag in the test above; it
  // is given before the window is shown or painted.
  for (TWk_EquipImage* icon : garage->Icons)
    icon->SetSourceKind(11, 255);
  garage->Show();
  Put(1, kBagBox, 1);
  form_->SyncFromInventory();
  garage->PaintTree(device_);
  EXPECT_EQ(garage->Icons[1]->ItemId, 0);
}

TEST_F(EquipFormTest, ResetForLogoutFreesTheSlotsButKeepsVehicles) {
  Put(4, kBagRing, 1);
  form_->SyncFromInventory();
  TWk_EquipImage& icon = *form_->Icons[4];
  icon.BusyKind = 3;
  icon.LockFlags = {1, 1, 1, 1, 1};
  icon.BusyAux = 5;
  icon.VehicleState = 2;
  form_->WithdrawFlashed = 1;
  form_->ResetForLogout();
  EXPECT_EQ(icon.BusyKind, 0);
  EXPECT_EQ(icon.LockFlags, (std::array<uint8_t, 5>{}));
  EXPECT_EQ(icon.BusyAux, 0);
  EXPECT_EQ(icon.VehicleState, 2);
  // The ring is still in the inventory. The grid is emptied by the reset itself, without another
  // sync.
  EXPECT_EQ(form_->Grid->Cell(uint8_t(4)).ItemId, 0);
  EXPECT_EQ(form_->WithdrawFlashed, 0);
}

// --- Large items -----------------------------------------------------------------

TEST_F(EquipFormTest, LargeItemStepsFindFreeTradeableMultiCellItems) {
  // An item counts only if it is larger than one cell, tradeable and not held. The armours at 5
  // and 40 pass; the box, the potion and the ring each fail.
  Put(5, kBagArmour, 1);
  Put(20, kBagBox, 1);     // not tradeable
  Put(22, kBagPotion, 3);  // one cell
  Put(40, kBagArmour, 1);
  Put(50, kBagRing, 1);
  form_->SyncFromInventory();
  EXPECT_EQ(form_->NextLargeItem(0), 5);
  EXPECT_EQ(form_->NextLargeItem(5), 40);
  // With nothing further the start slot comes back, not 0, so a caller sees a miss by comparing
  // the result with what it passed in.
  EXPECT_EQ(form_->NextLargeItem(40), 40);  // none further
  EXPECT_EQ(form_->NextLargeItem(50), 50);
  // Going back from 0 means starting at the end of the bag, which finds 40 before 5.
  EXPECT_EQ(form_->PreviousLargeItem(0), 40);
  EXPECT_EQ(form_->PreviousLargeItem(40), 5);
  EXPECT_EQ(form_->PreviousLargeItem(1), 1);
  // A held slot is skipped.
  form_->Icons[40]->BusyKind = 2;
  EXPECT_EQ(form_->NextLargeItem(5), 5);
  Put(50, kBagArmour, 1);
  form_->Icons[40]->BusyKind = 0;
  // Slot 50 belongs to the search in both directions: forward from 49 it is the only one left, and
  // back from 0 it comes before 40, which is free again.
  EXPECT_EQ(form_->NextLargeItem(49), 50);
  EXPECT_EQ(form_->PreviousLargeItem(0), 50);
}

}  // namespace
}  // namespace itemtest

namespace itemtest {
namespace {

// --- Buttons ---------------------------------------------------------------------

TEST_F(EquipFormTest, TheBagButtonsToggleTheirWindowsAndHideTheOthers) {
  // The three bags share one class name, so their order of creation tells them apart: the tool bag
  // button opens the first and the pledge bag button the third.
  TFq_FixedForm* bags[] = {NewWindow("TUw_Form"), NewWindow("TUw_Form"), NewWindow("TUw_Form")};
  TFq_FixedForm* sets = NewWindow("TOq_EQChgForm");
  TFq_FixedForm* piggy = NewWindow("TPiggyForm");
  ItemWindowLinks().ToggleEquipSets = [&] { sets->Toggle(); };
  // One digit for each window in the order of the list, so "00100" means that the third bag alone
  // is visible.
  auto shown = [&] {
    std::string s;
    for (TFq_FixedForm* w : {bags[0], bags[1], bags[2], sets, piggy})
      s += w->Visible ? '1' : '0';
    return s;
  };
  form_->ToolBagButton->OnLeftUp();
  EXPECT_EQ(shown(), "10000");
  form_->PledgeBagButton->OnLeftUp();
  EXPECT_EQ(shown(), "00100");
  form_->PledgeBagButton->OnLeftUp();
  EXPECT_EQ(shown(), "00000");
  form_->MaterialBagButton->OnLeftUp();
  // The material bag is open at this point. If the sets button did not hide it, the result would
  // be "01010".
  form_->EquipSetsButton->OnLeftUp();
  EXPECT_EQ(shown(), "00010");
  form_->EquipSetsButton->OnLeftUp();
  EXPECT_EQ(shown(), "00000");
  // Hiding the window hides the extra bags and the piggy bank.
  form_->Show();
  form_->ToolBagButton->OnLeftUp();
  piggy->Show();
  form_->Hide();
  EXPECT_EQ(shown(), "00000");
}

TEST_F(EquipFormTest, TheForgingMenuAndThePotentialButton) {
  form_->Show();
  EXPECT_FALSE(form_->PotentialButton->Visible);
  form_->ForgeMenuButton->OnLeftUp();
  EXPECT_TRUE(form_->PotentialButton->Visible);
  EXPECT_TRUE(form_->ForgeButton->Visible);
  // On an inter-server the potential window does not open.
  std::vector<std::string> shown;
  fixtures::RecordingTimedMsgBox box{[&](const std::string& text, int32_t ms) {
    shown.push_back(text + " " + std::to_string(ms));
  }};
  bool interServer = true;
  ItemWindowLinks().OnInterServer = [&] { return interServer; };
  // A refusal leaves the forging menu open, while the successful click further down closes it.
  form_->PotentialButton->OnLeftUp();
  EXPECT_EQ(shown, (std::vector<std::string>{"Doesn't work on Interserver 3000"}));
  EXPECT_TRUE(form_->PotentialButton->Visible);
  interServer = false;
  // The potential window gets tool kind 2 and the shown character: the
  // player, then the partner of slot 6.
  std::vector<std::string> calls;
  ItemWindowLinks().PotentialWithTool = [&](uint8_t kind) {
    calls.push_back("kind " + std::to_string(kind));
  };
  ItemWindowLinks().ShowPotential = [&](uint8_t slot) {
    calls.push_back("show " + std::to_string(slot));
  };
  form_->PotentialButton->OnLeftUp();
  EXPECT_FALSE(form_->PotentialButton->Visible);
  AddPartner(6, 1);
  form_->ShowMember(1);
  // Called directly, OpenPotential reports only the character, so "kind 2" appears once, from the
  // button. The partner is named by slot 6, not by list position 1.
  form_->OpenPotential();
  EXPECT_EQ(calls, (std::vector<std::string>{"kind 2", "show 0", "show 6"}));
  // Both hooks write to the local calls and must not outlive it.
  ItemWindowLinks().PotentialWithTool = nullptr;
  ItemWindowLinks().ShowPotential = nullptr;
}

}  // namespace
}  // namespace itemtest

namespace itemtest {
namespace {

TEST_F(EquipFormTest, TheWindowLoadsTheLoosePictureMixedFromPic) {
  WriteBmp("pic/Mixed.bmp", fixtures::Picture(4, 3, {10, 20, 30}));
  // The name must be unknown before the second window is built, otherwise the lookup below would
  // not show that its constructor loads the file.
  ASSERT_EQ(Db().IndexOfName("Mixed"), -1);
  TFq_EquipForm2 second;
  const int32_t mixed = Db().IndexOfName("Mixed");
  ASSERT_NE(mixed, -1);
  EXPECT_EQ(Db().PicWidth(mixed), 4);
}

}  // namespace
}  // namespace itemtest
