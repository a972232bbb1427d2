// The count dialog: what each kind opens with, its caps, the checks at OK
// and the operation it calls, with every request read as bytes leaving the
// real composer.
#include <string>
#include <vector>

#include "gui/widgets/fixed_button.h"
#include "items/npc_shop.h"
#include "items/storage_window_links.h"
#include "items/throw_num_menu.h"
#include "tests/items/bag_drop_fixture.h"

namespace itemtest {
namespace {

using nettest::B;

class ThrowNumMenuTest : public BagDropTest {
 protected:
  // The text is set as if typed, without the limits of the arrows and the max button, so a bad
  // number gets as far as the OK check.
  void Type(const std::string& text) { menu_->CountField->SetText(text); }
  const std::string& Field() const { return menu_->CountField->Text; }
};

TEST_F(ThrowNumMenuTest, ADropOfASevenStackIsCappedAndRefusesMoreThanTheSlotHolds) {
  Bag(4, kBagPotion, 7);
  menu_->OpenDrop(4);
  EXPECT_TRUE(menu_->Visible);
  EXPECT_EQ(Field(), "1");
  // The buttons stay within the stack: max gives 7, the right arrow cannot pass it, and the left
  // arrow steps back to 6.
  menu_->MaxButton->Press();
  EXPECT_EQ(Field(), "7");
  menu_->RightArrow->Press();
  EXPECT_EQ(Field(), "7");
  menu_->LeftArrow->Press();
  EXPECT_EQ(Field(), "6");
  // The typed 9 is checked only at OK. The dialog then tells the error, puts the largest valid
  // count, 7, in the field and stays open for another try, with nothing sent.
  Type("9");
  menu_->OkButton->Press();
  EXPECT_EQ(shown_, (Shown{{"Wrong number", 1500}}));
  EXPECT_EQ(Field(), "7");
  EXPECT_TRUE(menu_->Visible);
  EXPECT_TRUE(net_.Sent().empty());
  Type("3");
  menu_->OkButton->Press();
  EXPECT_FALSE(menu_->Visible);
  // The drop request carries the slot in one byte and the count in four, low byte first, so 3
  // leaves as 3, 0, 0, 0.
  EXPECT_EQ(net_.Sent(), Strings{B({23, 3, 4, 3, 0, 0, 0})});
}

TEST_F(ThrowNumMenuTest, TheCountGoesToTheOperationOfTheKind) {
  Bag(2, kBagPotion, 20);
  struct Case {
    const char* Name;
    // A plain function pointer is enough because the rows' lambdas capture nothing; each gets the
    // dialog as its argument.
    void (*Open)(TWk_ThrowThingNumMenu&);
    const char* Typed;
    Strings Sent;
    bool StaysOpen;
  } cases[] = {
      {"a move without neighbours",
       [](TWk_ThrowThingNumMenu& m) { m.OpenMove(2, 9); },
       "12",
       {B({23, 10, 2, 12, 9})},
       false},
      {"zero closes without an action",
       [](TWk_ThrowThingNumMenu& m) { m.OpenMove(2, 9); },
       "0",
       {},
       false},
      {"no number", [](TWk_ThrowThingNumMenu& m) { m.OpenDrop(2); }, "", {}, true},
      // A byte cannot hold 300: it never becomes 44 pieces.
      {"a typed 300 to destroy",
       [](TWk_ThrowThingNumMenu& m) { m.OpenDiscard(2); },
       "300",
       {},
       true},
      {"a 32-bit overflow",
       [](TWk_ThrowThingNumMenu& m) { m.OpenDrop(2); },
       "99999999999",
       {},
       true},
  };
  // Zero and an empty field are not the same: 0 is a valid way to cancel and closes the dialog,
  // while an empty field is no number and leaves it open. Counts that are too large also leave it
  // open, and none of the rows sends a wrapped value.
  for (const Case& c : cases) {
    Clear();
    c.Open(*menu_);
    Type(c.Typed);
    menu_->OkButton->Press();
    EXPECT_EQ(net_.Sent(), c.Sent) << c.Name;
    EXPECT_EQ(menu_->Visible, c.StaysOpen) << c.Name;
    // The destroy row must not reach its question either: a count is checked before the player is
    // asked to confirm it.
    EXPECT_TRUE(asked_.Told.empty()) << c.Name;
    menu_->Hide();
  }
  // Destroying asks first; the count typed is the one asked about.
  Clear();
  menu_->OpenDiscard(2);
  Type("15");
  menu_->OkButton->Press();
  ASSERT_EQ(asked_.Told, Strings{"Want #RPotion/#R to be destroyed?"});
  // Nothing is sent for the destruction until the question is answered with OK; the request then
  // carries slot 2 and the 15 typed before.
  asked_.OnOK();
  EXPECT_EQ(net_.Sent(), Strings{B({23, 124, 2, 15})});
}

TEST_F(ThrowNumMenuTest, PurchasesNeedTheirWindowAndStayWithinAByte) {
  auto* store = new TGy_NpcStoreForm();
  UIHandler->AddWindow(store);
  NpcStoreForm = store;
  store->SetStoreType(2);
  menu_->OpenStoreBuy(int16_t(kBagPotion));
  // A purchase has no stack in the bag to limit it, so the max button offers a full slot of 50.
  menu_->MaxButton->Press();
  EXPECT_EQ(Field(), "50");
  menu_->OkButton->Press();  // the store is closed
  EXPECT_TRUE(menu_->Visible);
  store->Show();
  // 300 does not fit the byte that holds a count and is refused even though the store is now open;
  // 30 passes and lands in the cart's first icon.
  Type("300");
  menu_->OkButton->Press();
  EXPECT_TRUE(menu_->Visible);
  Type("30");
  menu_->OkButton->Press();
  EXPECT_FALSE(menu_->Visible);
  EXPECT_EQ(store->CartIcons[1]->Count, 30);
  EXPECT_EQ(store->CartIcons[1]->ItemId, kBagPotion);
  NpcStoreForm = nullptr;

  // A stall entry sold only as a whole opens with its count and keeps it;
  // the stall window takes counts up to a full slot.
  std::vector<int32_t> bought;
  CountDialogLinks().StallPurchase = [&bought](int32_t n) { bought.push_back(n); };
  NewWindow("TGy_BuyItemStallForm")->Show();
  // With true the entry can only be bought whole: the field opens at 12 and the left arrow leaves
  // it there. With false it opens at 1 and can be changed.
  menu_->OpenStallBuy(12, true);
  EXPECT_EQ(Field(), "12");
  menu_->LeftArrow->Press();
  EXPECT_EQ(Field(), "12");
  menu_->OpenStallBuy(12, false);
  EXPECT_EQ(Field(), "1");
  // 51 is one more than a slot holds, so the dialog stays open and the purchase link is not
  // called; bought ends up with the 4 alone.
  Type("51");
  menu_->OkButton->Press();
  EXPECT_TRUE(menu_->Visible);
  Type("4");
  menu_->OkButton->Press();
  EXPECT_FALSE(menu_->Visible);
  EXPECT_EQ(bought, std::vector<int32_t>{4});

  // The points shop takes the goods at their price, up to a byte's count.
  std::vector<std::vector<int64_t>> shopped;
  CountDialogLinks().PointsShopPurchase = [&shopped](uint16_t item, int32_t n, uint32_t price) {
    shopped.push_back({item, n, price});
  };
  menu_->OpenShopBuy(int16_t(kBagPotion), 70);
  Type("3");
  menu_->OkButton->Press();  // the shop is closed
  EXPECT_TRUE(menu_->Visible);
  NewWindow("TEightTwelveForm")->Show();
  // 256 is the first count a byte cannot hold and is refused, while 255 goes through. The price
  // reaches the link as the 70 given at opening, not multiplied by the count.
  Type("256");
  menu_->OkButton->Press();
  EXPECT_TRUE(menu_->Visible);
  Type("255");
  menu_->OkButton->Press();
  EXPECT_FALSE(menu_->Visible);
  EXPECT_EQ(shopped, (std::vector<std::vector<int64_t>>{{kBagPotion, 255, 70}}));
  // The links hold references to this test's local vectors and are reset before those go away.
  CountDialogLinks() = {};
}

TEST_F(ThrowNumMenuTest, RecyclingAsksAfterTheCountAndNeverForAnEmptySlot) {
  uint16_t recycled = 0;
  HouseDropLinks().SetRecycleCount = [&recycled](uint16_t n) { recycled = n; };
  menu_->OpenRecycle(6, 3);
  Type("2");
  // Slot 6 is empty, so OK neither asks nor closes. Once the slot holds potions, the same typed 2
  // is accepted without being entered again.
  menu_->OkButton->Press();
  EXPECT_TRUE(menu_->Visible);
  EXPECT_TRUE(asked_.Told.empty());
  Bag(6, kBagPotion, 4);
  menu_->OkButton->Press();
  EXPECT_FALSE(menu_->Visible);
  // The count is handed over as soon as OK accepts it; the question has only been shown at this
  // point, not answered.
  EXPECT_EQ(recycled, 2);
  EXPECT_EQ(asked_.Told, Strings{"Item will be #R#Bdestoryed/#R/#B. Are you sure?"});
}

TEST_F(ThrowNumMenuTest, AMoveIsNotOfferedForALockedBusyOrCarriedSlot) {
  Bag(3, kBagPotion, 5);
  form_->Icons[3]->BusyKind = 9;
  menu_->OpenMove(3, 8);
  EXPECT_FALSE(menu_->Visible);
  // Each obstacle is lifted before the next one is set, so the busy kind, the lock and the vehicle
  // state are each shown to stop the move alone.
  form_->Icons[3]->BusyKind = 0;
  form_->Icons[3]->LockFlags[2] = 1;
  menu_->OpenMove(3, 8);
  form_->Icons[3]->LockFlags[2] = 0;
  player_.Inventory[3].VehicleState = 1;
  menu_->OpenMove(3, 8);
  EXPECT_FALSE(menu_->Visible);
  // Three refusals leave only two texts, so a dialog that stays closed does not always come with a
  // message.
  EXPECT_EQ(shown_,
            (Shown{{"Locked, can't use item", 2000}, {"Put things away before deposit!", 2000}}));
  player_.Inventory[3].VehicleState = 0;
  menu_->OpenMove(3, 8);
  // With all three obstacles gone the same call opens the dialog, which shows that they alone were
  // holding it back.
  EXPECT_TRUE(menu_->Visible);
}

TEST_F(ThrowNumMenuTest, ThePackKindsHandTheCountToThePacksWithoutTheNeighbourSearch) {
  Bag(2, kBagPotion, 20);
  // Pack slot 4 holds the nine potions that the take and the move draw on; the put draws on the 20
  // in bag slot 2.
  player_.ExtraPackItems[4].AddItems(kBagPotion, 9, {});
  Strings calls;
  const auto note = [&](const char* what) {
    // The label is captured by copy because it is a parameter of note and ends with that call,
    // while the list is captured by reference so that all three links write to the same one.
    return [&calls, what](uint8_t a, uint8_t b, bool search, uint8_t count) {
      calls.push_back(std::string(what) + " " + std::to_string(a) + " " + std::to_string(b) + " " +
                      (search ? "search " : "") + std::to_string(count));
    };
  };
  StorageWindowLinks().PackTake = note("take");
  StorageWindowLinks().PackPut = note("put");
  StorageWindowLinks().PackMove = note("move");
  menu_->OpenPackTake(4, 17);
  menu_->Show();
  Type("5");
  menu_->OkButton->Press();
  menu_->OpenPackPut(2, 3);
  menu_->Show();
  Type("12");
  menu_->OkButton->Press();
  menu_->OpenPackMove(4, 8);
  menu_->Show();
  Type("9");
  menu_->OkButton->Press();
  // A link called with its search flag set would add the word "search" to its entry, so these
  // strings also prove that the flag was false each time.
  EXPECT_EQ(calls, (Strings{"take 4 17 5", "put 2 3 12", "move 4 8 9"}));
  // The recorders refer to the local list, so they are removed before it goes out of scope.
  StorageWindowLinks() = {};
}

}  // namespace
}  // namespace itemtest
