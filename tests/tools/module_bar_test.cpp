/*
 * Checks the healing buttons of the module bar and a server message that writes a text file, in a
 * test world where no server answers. The fixture loads three items, points ItemTable and
 * Iy_TestForm at its own objects and registers the bar's handlers and builders on w.Connect. A
 * test fills the bag, the bottle stores and the hit points, calls HealTeamHp or HealTeamSp, and
 * compares the requests in w.Sent() and the texts collected in shown. Hit points stay as set until
 * the test changes them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/follow_npc.h"
#include "data/attribute_codes.h"
#include "data/item_table.h"
#include "fixtures/fixture_writers.h"
#include "net/body_writer.h"
#include "platform/files.h"
#include "player/local_player_parts.h"
#include "player/player_items.h"
#include "player/player_timed_state.h"
#include "tests/support/item_fixture.h"
#include "tests/support/timed_msg_box.h"
#include "tests/tools/gm_world.h"
#include "tools/module_bar.h"

#include <sys/stat.h>

namespace {

constexpr uint16_t kPotion = 30001;  // 300 HP
constexpr uint16_t kHpBottle = 34284;
constexpr uint16_t kSpBottle = 34286;

struct ModuleBarTest : ::testing::Test {
  GmWorld w;
  TIy_TestForm bar;
  std::unique_ptr<TFItem> items;
  Strings shown;
  fixtures::RecordingTimedMsgBox box{[this](const std::string& t, int32_t) { shown.push_back(t); }};
  ModuleBarTest() {
    tables::ListNoticeSink notices;
    fixtures::TableFileWriter writer(tables::kItemLayout, kTestKeys);
    namespace itf = tables::item_field;
    AddItem(writer, kPotion, "Potion")
        .U8(itf::SubKind, 154)
        .U16(itf::BonusAttr1, 25)
        .I32(itf::BonusValue1, 400);
    AddItem(writer, kHpBottle, "HP bottle");
    AddItem(writer, kSpBottle, "SP bottle");
    items = LoadItems(writer, notices);
    ItemTable = items.get();
    RegisterModuleBarMessages(w.Connect.Handlers, w.Connect.Builders);
    // The magic bottle's use as the program composes it: the target and the
    // kind in the request's argument.
    w.Connect.Builders.on(
        94, 2,
        [](uint8_t, uint32_t arg, net::BodyList& out) {
          // The low byte of arg comes before the high byte: an arg of 0x0102 gives the bytes 94,
          // 2, 2, 1, so target 2 and kind 1.
          out.add(std::string{char(94), char(2), char(arg & 0xFF), char(arg >> 8 & 0xFF)});
        },
        "test");
    Iy_TestForm = &bar;
    Hp(w.Player, 500, 500);
  }
  ~ModuleBarTest() override {
    // The body of a destructor runs before the members go, so neither global points at a dead
    // object while bar and items are destroyed.
    Iy_TestForm = nullptr;
    ItemTable = nullptr;
  }
  static void Hp(THuman& who, int32_t hp, int32_t most) {
    who.StoreAttribute(attr::kHp, hp);
    who.StoreAttribute(attr::kMaxHp, most);
  }
  TFollowNpc& Pet(int32_t slot, int32_t hp, int32_t most, int32_t loyalty) {
    w.Player.Pets[size_t(slot)] = std::make_unique<TFollowNpc>(0, 0);
    TFollowNpc& pet = *w.Player.Pets[size_t(slot)];
    Hp(pet, hp, most);
    pet.StoreAttribute(attr::kLoyalty, loyalty);
    return pet;
  }
  void Bag(uint8_t slot, uint16_t id, uint32_t used = 0) {
    LocalPlayerItems()->Inventory[slot].ItemId = id;
    LocalPlayerItems()->Inventory[slot].Value1 = used;
  }
};

TEST_F(ModuleBarTest, HealingSaysWhatItFound) {
  bar.HealTeamHp();
  Bag(4, kPotion);
  bar.HealTeamHp();  // everybody full
  Bag(4, kPotion, 300);
  Hp(w.Player, 100, 500);
  bar.HealTeamHp();  // the potion is used up
  EXPECT_EQ(shown, (Strings{"No HP bottles", "Team's HP is full", "HP Bottle empty"}));
  EXPECT_TRUE(w.Sent().empty());
}

TEST_F(ModuleBarTest, BottleStoresHealEveryMemberInNeedThatHasLoyalty) {
  // The player lacks 1,000 and pet 2 lacks 500, together less than the store of 5,000, so both get
  // a request: target 0 is the player and target 2 the pet in slot 2.
  LocalPlayerTimedState()->HpBottleStore = 5'000;
  Bag(9, kHpBottle);
  Hp(w.Player, 0, 1'000);
  Pet(2, 10, 510, 3);
  Pet(3, 0, 800, 0);  // no loyalty: never healed
  Pet(5, 90, 90, 2);  // full
  bar.HealTeamHp();
  EXPECT_EQ(w.Sent(), (Strings{B({94, 2, 0, 1}), B({94, 2, 2, 1})}));
  EXPECT_EQ(shown, Strings{"Team's HP restored"});

  // A store smaller than the need: the next item would start at the same
  // member; with none left the bottle is called empty.
  w.ClearSent();
  shown.clear();
  LocalPlayerTimedState()->HpBottleStore = 300;
  bar.HealTeamHp();
  EXPECT_EQ(w.Sent(), Strings{B({94, 2, 0, 1})});
  EXPECT_EQ(shown, Strings{"HP Bottle empty"});
}

TEST_F(ModuleBarTest, SpHealingComparesUnsignedSixteenBitValues) {
  LocalPlayerTimedState()->SpBottleStore = 100;
  Bag(1, kSpBottle);
  // As signed 16-bit values 65,535 would be -1, below the maximum of 1, and a request would go
  // out; unsigned, it is above the maximum and counts as full.
  w.Player.StoreAttribute(attr::kSp, 65'535);
  w.Player.StoreAttribute(attr::kMaxSp, 1);  // as unsigned 16 bits: full
  bar.HealTeamSp();
  EXPECT_TRUE(w.Sent().empty());
  EXPECT_EQ(shown, Strings{"Team's SP is full"});
}

TEST_F(ModuleBarTest, PhoneLockListIsWrittenForTheOwnerOnly) {
  fixtures::TempDir dir;
  platform::SetInstallRoot(dir.Path());
  // The body announces two texts but ends after the first, abc. The handler reports failure and
  // writes nothing, not even the complete text.
  EXPECT_FALSE(w.Connect.DispatchBody(B({104, 21, 2, 3, 'a', 'b', 'c'})));
  EXPECT_FALSE(platform::FileExists("PhoneLockList.Txt"));  // no second length byte
  // A text cut short keeps what is there.
  EXPECT_TRUE(w.Connect.DispatchBody(B({104, 21, 2, 3, 'a', 'b', 'c', 9, 'x'})));
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(platform::ReadWholeFile("PhoneLockList.Txt", bytes));
  // The second text claims nine bytes and only one follows, so x alone is its line.
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "abc\r\nx\r\n");
  struct stat st {};
  ASSERT_EQ(stat((dir.Path() + "/PhoneLockList.Txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_TRUE(w.Connect.DispatchBody(B({104, 7, 1, 2})));  // logged only
  platform::SetInstallRoot("");
}

}  // namespace
