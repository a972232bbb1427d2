// The small module bar, the puppet box, the item pop-up and the shared
// victory's question: their requests byte by byte and their refusals.
#include "tools/module_menu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/item_table.h"
#include "fixtures/frame_writer.h"
#include "gui/components/button.h"
#include "gui/widgets/fixed_button.h"
#include "player/item_use_request.h"
#include "player/player_items.h"
#include "tests/support/item_fixture.h"
#include "tests/support/timed_msg_box.h"
#include "tests/tools/gm_world.h"

namespace {

constexpr uint16_t kGold100 = 30276, kGold10 = 30275;

// The constructor points the item table and the two form globals at members of this fixture. The
// destructor sets them back to null before those members are destroyed.
struct ModuleMenuTest : ::testing::Test {
  GmWorld w;
  TPuppetStoreForm puppets;
  TLy_BtnForm buttons;
  TLy_Menu bar;
  std::unique_ptr<TFItem> items;
  Strings shown;
  fixtures::RecordingTimedMsgBox box{[this](const std::string& t, int32_t) { shown.push_back(t); }};
  ModuleMenuTest() {
    tables::ListNoticeSink notices;
    fixtures::TableFileWriter writer(tables::kItemLayout, kTestKeys);
    AddItem(writer, kGold100, "Gold bar");
    AddItem(writer, kGold10, "Gold coin");
    items = LoadItems(writer, notices);
    ItemTable = items.get();
    RegisterModuleMenuMessages(w.Connect.Handlers, w.Connect.Builders);
    RegisterItemUseRequest(w.Connect.Builders);
    PuppetStoreForm = &puppets;
    Ly_BtnForm = &buttons;
  }
  ~ModuleMenuTest() override {
    PuppetStoreForm = nullptr;
    Ly_BtnForm = nullptr;
    ItemTable = nullptr;
  }
};

TEST_F(ModuleMenuTest, ThePuppetCountIsCappedAndAShortBodyReadsNothing) {
  struct Case {
    std::string Body;
    uint32_t Count;
  };
  for (const Case& c :
       {Case{B({23, 178, 0x39, 0x30}), 12'345}, Case{B({23, 178, 0x50, 0xC3}), 40'000},  // 50,000
        Case{B({23, 178, 0x39}), 0}}) {
    // Starting from 7 shows that the handler writes in each case. The count is two bytes, low
    // first: 0x39, 0x30 is 0x3039 or 12,345, while 0xC350 is 50,000 and gets capped at 40,000.
    // With one byte missing the count becomes 0, not 7.
    w.Player.PuppetStore = 7;
    w.Connect.DispatchBody(c.Body);
    EXPECT_EQ(w.Player.PuppetStore, c.Count) << fixtures::Hex(c.Body);
  }
}

TEST_F(ModuleMenuTest, StoringAllPuppetsStopsAtAFullBox) {
  w.Player.PuppetStore = 39'999;
  buttons.OpenAt(1, 0, 300, 200);
  // The buttons sit at fixed offsets from the point given to OpenAt: 300 + 10 across, 200 - 20 for
  // the action button and 200 + 5 for cancel.
  EXPECT_EQ(buttons.ActionButton->Left, 310);
  EXPECT_EQ(buttons.ActionButton->Top, 180);
  EXPECT_EQ(buttons.CancelButton->Top, 205);
  buttons.ActionClick();
  EXPECT_FALSE(buttons.Visible);
  EXPECT_EQ(w.Sent(), Strings{B({23, 172, 2})});
  w.ClearSent();
  w.Player.PuppetStore = 40'000;
  buttons.OpenAt(1, 0, 300, 200);
  buttons.ActionClick();
  EXPECT_TRUE(w.Sent().empty());
  EXPECT_EQ(shown, Strings{"Puppet box full"});
}

TEST_F(ModuleMenuTest, GoldIsExchangedBelowTheCarriedMaximum) {
  w.Player.Inventory[6].ItemId = kGold100;
  w.Player.Inventory[6].Count = 1;
  // The sum may reach 9,999,999, not pass it.
  w.Player.Gold = 9'999'899;
  // The bar is worth 100: 9,999,899 + 100 is exactly 9,999,999 and still goes through, while
  // 9,999,900 + 100 is one too many.
  buttons.OpenAt(2, 6, 100, 100);
  buttons.ActionClick();
  EXPECT_EQ(w.Sent(), Strings{B({23, 174, 6})});
  EXPECT_EQ(buttons.ItemSlot, 0) << "hidden: the slot is forgotten";
  w.ClearSent();
  w.Player.Gold = 9'999'900;
  // The first click hid the form and reset ItemSlot to 0, so slot 6 has to be given again.
  buttons.OpenAt(2, 6, 100, 100);
  buttons.ActionClick();
  EXPECT_TRUE(w.Sent().empty());
  EXPECT_EQ(shown, Strings{"Carried gold at max"});
}

TEST_F(ModuleMenuTest, TheBarsStoreSendsFixedItemUseBytesAndMercNothing) {
  // Nothing was put in the bag for this, so the bytes do not depend on what the player carries.
  bar.StoreClick();
  EXPECT_EQ(w.Sent(), Strings{B({23, 15, 2, 1, 5, 0})});
  w.ClearSent();
  w.Player.BattleRole = 1;
  bar.MercClick();
  EXPECT_TRUE(w.Sent().empty());
}

TEST_F(ModuleMenuTest, TheHelpButtonAsksAndLeavesTheQuestionOpen) {
  // This local hides the fixture's box of the same name, which keeps recording.
  TShareWinMsgForm box;
  int helped = 0;
  box.AskThree(
      "Shared victory: 25few points. Sure?", false, [] {}, [] {}, [&] { ++helped; }, false);
  ASSERT_TRUE(box.Visible);
  box.HelpClick();
  EXPECT_EQ(helped, 1);
  EXPECT_TRUE(box.Visible);
  EXPECT_EQ(box.CloseButton->Width, 67);
}

}  // namespace
