#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/item_table.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "player/local_player_parts.h"
#include "player/player_items.h"
#include "tests/support/item_fixture.h"
#include "tests/support/timed_msg_box.h"
#include "tests/tools/gm_world.h"
#include "tools/debug_get_item.h"

namespace {

struct DebugGetItemTest : ::testing::Test {
  GmWorld w;
  TWk_DebugGetItem grant;
  std::vector<std::pair<std::string, int32_t>> shown;
  fixtures::RecordingTimedMsgBox box{
      [this](const std::string& t, int32_t ms) { shown.emplace_back(t, ms); }};
  DebugGetItemTest() {
    RegisterDebugItemMessages(w.Connect.Handlers, w.Connect.Builders);
    Wk_DebugGetItem = &grant;
  }
  ~DebugGetItemTest() override { Wk_DebugGetItem = nullptr; }
};

TEST_F(DebugGetItemTest, GrantRequestsCarryIdCountStackingAndOffsets) {
  grant.OkButton->OnLeftUp();
  grant.NoStackButton->OnLeftUp();
  grant.XOffsetText = "-7";
  grant.YOffsetText = "7";
  grant.OkButton->OnLeftUp();
  EXPECT_EQ(w.Sent(), (Strings{B({0x17, 0x04, 0x18, 0x27, 0x01, 0x00, 0x00, 0x00}),
                               B({0x17, 0x04, 0x18, 0x27, 0x01, 0x00, 0x01, 0x00}),
                               B({0x17, 0x04, 0x18, 0x27, 0x01, 0x00, 0x00, 0xF7})}));
  w.ClearSent();
  for (const char* bad : {"", "x1", "65536", "-1"}) {
    grant.ItemIdEdit->SetText(bad);
    grant.OkButton->OnLeftUp();
  }
  grant.ItemIdEdit->SetText("65535");
  grant.CountEdit->SetText("70000");
  grant.OkButton->OnLeftUp();
  EXPECT_TRUE(w.Sent().empty());

  struct Pack {
    int x, y;
    uint8_t byte;
  } packs[] = {{0, 0, 0x00}, {-7, 7, 0xF7}, {1, -1, 0x19}, {8, -8, 0x00}};
  for (const Pack& p : packs)
    EXPECT_EQ(TWk_DebugGetItem::EncodeOffsets(p.x, p.y), p.byte) << p.x << "," << p.y;
  for (const auto& [nibble, offset] : {std::pair{0, 0}, {7, 7}, {8, 0}, {9, -1}, {15, -7}})
    EXPECT_EQ(TWk_DebugGetItem::DecodeOffset(uint8_t(nibble)), offset) << nibble;
}

TEST_F(DebugGetItemTest, TheAnswerMarksTheSlotAndShowsItsItemWithTheOffsets) {
  tables::ListNoticeSink notices;
  fixtures::TableFileWriter items(tables::kItemLayout, kTestKeys);
  AddItem(items, 10008, "Herb");
  const std::unique_ptr<TFItem> table = LoadItems(items, notices);
  ItemTable = table.get();
  LocalPlayerItems()->Inventory[12].ItemId = 10008;

  w.Connect.DispatchBody(B({23, 82, 12, 0x93}));
  EXPECT_EQ(LocalPlayerItems()->Inventory[12].Attribute1, 0x93);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], (std::pair<std::string, int32_t>{"[ Herb ]  -1  3", 1000}));
  // A slot past the bag or a body cut short changes nothing.
  w.Connect.DispatchBody(B({23, 82, 51, 0x11}));
  w.Connect.DispatchBody(B({23, 82, 12}));
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_EQ(LocalPlayerItems()->Inventory[12].Attribute1, 0x93);
  ItemTable = nullptr;
}

}  // namespace
