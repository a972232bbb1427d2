// The strategic map's city icons, NPC base icons and occupation flags: how
// the view's edge cuts them, their sizes and what a click on them does.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/city/world/map_village.h"
#include "features/city/world/village_card_manage.h"
#include "features/city/world/world_village_manage.h"
#include "features/city/world/world_village_reach.h"
#include "features/city/world/world_village_registration.h"
#include "fixtures/world_war_bodies.h"
#include "gui/boxes/talk_msg_form.h"
#include "tests/city/city_fixture.h"

namespace {

using nettest::B;

// Checks the strategic map's icons through their fields and clicks, without painting: the clip
// arithmetic alone first, then cities, NPC bases and flags taken from VillageMapIcons. Direct
// calls, stored world records and messages of number 90 change them. The fixture points the
// globals at its own world, cards and question box, so a click is judged by the notices in Shown,
// the card's state or the question's text. The war state is reset before and after each fixture
// test.
TEST(MapIconClipTest, EachCutGivesItsSizeAndVisiblePart) {
  struct Case {
    uint8_t Kind;
    TIconClip Clip;  // width, height, source left, top, right, bottom
  };
  // aw 79, ah 63, ClipX 10, ClipY 5
  const Case cases[] = {
      {0, {79, 63, 0, 0, 79, 63}}, {1, {69, 63, 10, 0, 79, 63}}, {2, {10, 63, 0, 0, 10, 63}},
      {3, {79, 58, 0, 5, 79, 63}}, {4, {79, 5, 0, 0, 79, 5}},    {5, {69, 58, 10, 5, 79, 63}},
      {6, {10, 58, 0, 5, 10, 63}}, {7, {69, 5, 10, 0, 79, 5}},   {8, {10, 5, 0, 0, 10, 5}},
      {9, {79, 63, 0, 0, 79, 63}},
  };
  // A left or top cut removes ClipX or ClipY pixels, while a right or bottom cut keeps that many.
  // So kind 1 leaves 79 - 10 = 69 columns starting at column 10, and kind 2 only the first 10.
  // Kinds 5 to 8 join a cut across with one down; 9 cuts nothing, like 0.
  for (const Case& c : cases) {
    const TIconClip got = MapIconClip(c.Kind, 10, 5, 79, 63);
    EXPECT_EQ((std::vector<int32_t>{got.Width, got.Height, got.SrcLeft, got.SrcTop, got.SrcRight,
                                    got.SrcBottom}),
              (std::vector<int32_t>{c.Clip.Width, c.Clip.Height, c.Clip.SrcLeft, c.Clip.SrcTop,
                                    c.Clip.SrcRight, c.Clip.SrcBottom}))
        << int(c.Kind);
  }
}

class MapVillageTest : public ::testing::Test, public citytest::CityFixture {
 protected:
  // The members are already made when this body runs, so the globals can take their addresses.
  MapVillageTest() {
    RegisterWorldVillageMessages(session_.Connect.Handlers, session_.Connect.Builders);
    WorldVillageManage = owned_.get();
    MsgBox = &question_;
    VillageCardManage = &cards_;
    WorldMapResetWar();
  }
  // Resets the war while WorldVillageManage is still set, then clears the globals before the
  // members they point at are destroyed.
  ~MapVillageTest() override {
    WorldMapResetWar();
    VillageCardManage = nullptr;
    MsgBox = nullptr;
    WorldVillageManage = nullptr;
  }
  void Recv90(const std::string& body) {
    // The body's first byte is the message number, which is passed separately, so it is cut off.
    // An empty body would make substr throw.
    session_.Connect.Handlers.DispatchMessage(90, std::string_view(body).substr(1));
  }
  TWorldVillageManage& world() { return *owned_; }
  std::unique_ptr<TWorldVillageManage> owned_ = std::make_unique<TWorldVillageManage>();
  TFq_TalkMsgFormPlus question_;
  TRz_VillageCardManage cards_;
};

TEST_F(MapVillageTest, RightCutIconsTakeNoClickPastTheView) {
  world().StoreCity(5, 9100, 4, 4, 0, "Ash");
  world().Built[5] = 1;
  TMapVillage& icon = VillageMapIcons().City(5);
  // The view ends at x 475: ten pixels of the icon are left inside.
  constexpr int32_t kViewRight = 475;
  icon.Left = kViewRight - 10;
  icon.Top = 100;
  icon.ClipKind = 2;
  icon.ClipX = 10;
  // The icon now covers x 465 to 475. At its full width of 79 it would reach 544 and take the
  // click at 495 as well.
  icon.ApplyClip();
  EXPECT_EQ(icon.Width, 10);
  EXPECT_TRUE(icon.HitTest(kViewRight - 5, 120));
  EXPECT_FALSE(icon.HitTest(kViewRight + 20, 120));
  // Cut at the right and the bottom alike.
  icon.ClipKind = 6;
  // Under kind 6 this takes three rows off the top, 63 - 3 = 60, while ClipX still keeps ten
  // columns.
  icon.ClipY = 3;
  icon.ApplyClip();
  EXPECT_EQ(icon.Width, 10);
  EXPECT_EQ(icon.Height, 60);
  // A city still being founded is drawn larger; NPC bases never are.
  world().Built[5] = 0;
  int32_t aw = 0, ah = 0;
  icon.FullSize(aw, ah);
  // Packs both sizes into one number: 94'072 means 94 x 72.
  EXPECT_EQ(aw * 1000 + ah, 94'072);
  VillageMapIcons().Base(3).FullSize(aw, ah);
  EXPECT_EQ(aw * 1000 + ah, 79'063);
  EXPECT_THROW(VillageMapIcons().City(2001), net::RangeError);
  EXPECT_THROW(VillageMapIcons().Base(11), net::RangeError);
}

TEST_F(MapVillageTest, IconsFollowTheirBlocksAndAlarms) {
  TMapVillage& icon = VillageMapIcons().City(9);
  // Blocks count from 1 and measure 80 x 64: (3 - 1) x 80 = 160 and (5 - 1) x 64 = 256.
  icon.SetBlock(3, 5);
  EXPECT_EQ((std::vector<int32_t>{icon.WorldX, icon.WorldY, icon.MarkX, icon.MarkY}),
            (std::vector<int32_t>{160, 256, 14, 16}));
  // The NPC base list puts each base icon on its record's block.
  Recv90(
      fixtures::WorldWarBodies::NpcBases({{4, fixtures::WorldWarBodies::NpcBaseBlock(1, 7, 2)}}));
  const TGdNpcTownBase& base = VillageMapIcons().Base(4);
  EXPECT_EQ(base.WorldX, 480);
  EXPECT_EQ(base.WorldY, 64);
  // Kind 12 carries the alarm of a city, here 9, and kind 14 below that of an NPC base, here 4.
  Recv90(B({90, 12, 9, 0, 1}));
  EXPECT_EQ(icon.Alarm, 1);
  Recv90(B({90, 14, 4, 1, 0}));
  EXPECT_EQ(VillageMapIcons().Base(4).Alarm, 1);
  WorldMapResetWar();
  EXPECT_EQ(icon.Alarm, 0);
}

TEST_F(MapVillageTest, CardsOfKindsOneAndThreeAreRefusedOnBases) {
  TGdNpcTownBase& base = VillageMapIcons().Base(2);
  for (const uint16_t item : {34465, 34467}) {
    cards_.Reset();
    cards_.Targeting = 1;
    cards_.CardItem = item;
    // Emptied in each pass, because exactly one new notice is expected per click.
    Shown.clear();
    base.Click();
    EXPECT_EQ(cards_.Targeting, 1) << "the card still waits for a target";
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].Text,
              "\xA4\xA3\xA5\x69\xB9\xEF\xB6\xC2\xAB\xD2\xB4\xB5\xAD\x78\xA8\xCF\xA5\xCE");
    EXPECT_EQ(Shown[0].Ms, 1000);
  }
}

TEST_F(MapVillageTest, FlagsAskAboutTheOwnSiteOnly) {
  world().StoreCity(8, citytest::kOwnId, 30, 30, 0, "Mine");
  // The own site offered for colonising asks; the own subordinate town does nothing.
  world().StoreOccupyCell(10, 11, citytest::kOwnId, 3, "Me");
  VillageMapIcons().Flag(10, 11).Click();
  EXPECT_EQ(question_.Text, "Take this place (10,11) Colonize?");
  // Emptied so that the first flag's question cannot be taken for one from the second.
  question_.Text.clear();
  world().ClearOccupyCell(10, 11);
  world().OwnSiteOn = true;
  world().OwnSiteX = 12;
  world().OwnSiteY = 13;
  world().StoreOccupyCell(12, 13, citytest::kOwnId, 2, "Me");
  VillageMapIcons().Flag(12, 13).Click();
  EXPECT_TRUE(question_.Text.empty());
  TOccupyImage& flag = VillageMapIcons().Flag(12, 13);
  EXPECT_EQ(flag.WorldX, 880);
  EXPECT_THROW(VillageMapIcons().Flag(51, 1), net::RangeError);
}

}  // namespace
