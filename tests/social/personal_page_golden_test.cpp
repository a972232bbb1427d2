// The personal page drawn on a window of its own from the sample
// installation's pictures: the profile controls at their places with busy
// chosen, the element and class icons, three ranking badges; and the heart
// on the main screen while a match stands near.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/base_player.h"
#include "actors/players_array.h"
#include "data/attribute_codes.h"
#include "features/social/minigame_page.h"
#include "features/social/personal_page.h"
#include "features/social/profile_messages.h"
#include "fixtures/profile_writers.h"
#include "fixtures/sample_screens.h"
#include "fixtures/sample_social_personal.h"
#include "gui/forms/fixed_form.h"
#include "gui/input/input_device.h"
#include "player/player.h"
#include "tests/support/golden_image.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "world/actor_set.h"

namespace personal_page_golden {
namespace {

class PersonalPagePicture : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    fixtures::WriteSampleScreenPictures(dir_.Path());
    fixtures::WriteSampleSocialPersonalPictures(dir_.Path());
    WriteBmp("menu/skins/default/TestPageBack.bmp", Solid(340, 540, {40, 40, 56}));
    CreatePlayersArray();
    me_.CharId = 123457;
    me_.Name = "Ann";
    me_.BodyType = 3;
    me_.StoreAttribute(attr::kJob, 7);
    me_.StoreAttribute(attr::kType, 2);
    LocalPlayer = &me_;
    OwnProfile() = {0, 2, 90, 5, 17};
  }
  void TearDown() override {
    LocalPlayer = nullptr;
    FreePlayersArray();
    OwnProfile() = {};
    OwnOnline() = {};
    RankBadges() = {};
    PicDbTest::TearDown();
  }
  nettest::NetSession net_{RegisterMiniGameMessages};
  THumManage actors_;
  TPlayer me_{0};
};

TEST_F(PersonalPagePicture, ThePageMatchesGoldenAndTheHeartBeatsOnTheScreen) {
  TFq_FixedForm host;
  host.SetPicture("TestPageBack", 0, 0, 340, 540, false, 0, 0, 0, 0);
  TSocialGamePage game(host);
  TSocialPersonalPage page(host);
  page.Badges = &game;
  page.LoadPersonalPage();
  ASSERT_TRUE(
      net_.Connect.DispatchBody(fixtures::RankPositionsBody({0, 5, 1001, 12, 0, 0, 0, 0, 1000})));
  page.Open();
  page.ChooseBusy();
  host.Visible = true;
  page.Paint();  // the card places the icons and badges before they are drawn
  TFq_HInputDevice device;
  device.MouseX = -100;
  host.PaintTree(device);
  page.Paint();
  std::vector<uint16_t> shot;
  for (int32_t y = 0; y < 540; ++y)
    for (int32_t x = 0; x < 340; ++x)
      shot.push_back(Fb(x, y));
  EXPECT_EQ(fixtures::CheckGolden("tests/social/golden/personal_page.png", shot, 340, 540), "");

  // Fate 8 (1990-05-17, type 2, id ...7, three letters) and a woman of fate 1
  // beside the player: the beat frame is drawn at (706, 544).
  PlayersArray[3] = std::make_unique<TPlayers>(3);
  PlayersArray[3]->ProfileChoice = 1;
  PlayersArray[3]->BodyType = 4;
  actors_.HighestSlot = 3;
  clock_.Advance(100);
  page.UpdateFateHeart();
  ASSERT_EQ(page.HeartFrame, 1);
  ASSERT_GT(page.HeartFrameHeight, 0);
  bool drawn = false;
  for (int32_t y = 544; y < 544 + page.HeartFrameHeight; ++y)
    for (int32_t x = 706; x < 706 + page.HeartWidth; ++x)
      drawn = drawn || Fb(x, y) != 0;
  EXPECT_TRUE(drawn);
}

}  // namespace
}  // namespace personal_page_golden
