// The partner trade window drawn with both offers, on pixels.
#include <gtest/gtest.h>
#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "actors/follow_npc.h"
#include "actors/players_array.h"
#include "data/attribute_codes.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "features/trade/partner_trade_menu.h"
#include "fixtures/partner_trade_writers.h"
#include "fixtures/sample_font.h"
#include "fixtures/sample_partner_trade.h"
#include "fixtures/sample_screens.h"
#include "fixtures/table_writers.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "gui/widgets/element_icon_panel.h"
#include "gui/widgets/fixed_button.h"
#include "player/player.h"
#include "tests/support/golden_image.h"
#include "tests/support/item_fixture.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/trade/partner_draw_npcs.h"
#include "text/draw_font.h"

namespace partner_trade_draw_cases {

namespace {

constexpr uint16_t kDrawnFox = kDrawFoxNpc;
constexpr uint16_t kDrawnOwl = kDrawOwlNpc;

// The fixture writes sample pictures and fonts into a scratch directory, sets up the globals the
// window draws from, and paints it into the 800 by 600 frame buffer.
class PartnerTradeDraw : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    fixtures::WriteSampleScreenPictures(dir_.Path());
    fixtures::WriteSamplePartnerTradePictures(dir_.Path());
    fixtures::WriteSampleFonts(dir_.Path());
    // The files have just been written, so a directory listing cached earlier could miss them.
    platform::ForgetDirectoryCache();
    DrawFont = new TDrawFont(dir_.Path() + "/Font");
    DrawFont->SetTarget(800, 600, FrameBuffer);

    npcs_ = FoxAndOwlNpcs();
    NpcTable = npcs_.get();

    player_ = std::make_unique<TPlayer>();
    player_->Name = "Ann";
    LocalPlayer = player_.get();
    // The other player stands in slot 3 but is opened by his id, 7002.
    PlayersArray[3] = std::make_unique<TPlayers>(3);
    PlayersArray[3]->CharId = 7002;
    PlayersArray[3]->Name = "Ben";
    menu_ = std::make_unique<TWk_TradeFNpcMenu>();
  }
  void TearDown() override {
    // The window goes first, while the players, table and font it uses still exist.
    menu_.reset();
    FreePlayersArray();
    LocalPlayer = nullptr;
    player_.reset();
    NpcTable = nullptr;
    delete DrawFont;
    DrawFont = nullptr;
    TDrawFont::ResetGlyphCaches();
    PicDbTest::TearDown();
  }
  std::vector<uint16_t> Shot() {
    // Clearing the buffer keeps pixels of an earlier picture out of the comparison.
    std::fill(FrameBuffer, FrameBuffer + size_t(800) * 600, uint16_t(0));
    TFq_HInputDevice device;
    // A fixed mouse position in the last corner of the screen keeps the shot repeatable.
    device.InputMouseMove(0, 799, 599);
    menu_->PaintTree(device);
    std::vector<uint16_t> crop;
    // Copies row by row, so pixel x, y of the window lands at y * kWidth + x.
    for (int32_t y = 0; y < TWk_TradeFNpcMenu::kHeight; ++y)
      for (int32_t x = 0; x < TWk_TradeFNpcMenu::kWidth; ++x)
        crop.push_back(Fb(menu_->Left + x, menu_->Top + y));
    return crop;
  }

  std::unique_ptr<TFNpc> npcs_;
  std::unique_ptr<TPlayer> player_;
  std::unique_ptr<TWk_TradeFNpcMenu> menu_;
};

TEST_F(PartnerTradeDraw, BothOffersShowTheirValues) {
  TFollowNpc& fox = *player_->Pets[2];
  fox.LookReady = 1;
  fox.CharId = kDrawnFox;
  // List place 1 with a PetCount of 1 is what lets a single step of the arrow choose this partner.
  // All its values are set before that step.
  fox.ListOrder = 1;
  fox.Caged = 1;
  fox.Potential = 2;
  fox.StoreAttribute(attr::kLoyalty, 3);
  player_->PetCount = 1;
  menu_->OpenForPlayer(7002);
  menu_->NextPartner();
  menu_->OwnGold->SetText("1500");
  fixtures::PartnerTradeOffer offer;
  offer.Gold = 2400;
  offer.NpcId = kDrawnOwl;
  offer.Level = 9;
  offer.Life = 5;
  offer.Info = {.NpcId = kDrawnOwl, .Level = 9};
  const std::string body = fixtures::PartnerTradeOfferBody(offer);
  // The reader takes the body without its first byte. The view is valid because the named string
  // outlives the call.
  menu_->RevPartnerOffer(std::string_view(body).substr(1));
  // The shot comes before the checks, so they read the visibility after a paint.
  const std::vector<uint16_t> before = Shot();
  EXPECT_TRUE(menu_->OwnElement->Visible);
  EXPECT_TRUE(menu_->OtherElement->Visible);
  EXPECT_FALSE(menu_->TradeButton->Visible);  // the own offer is not sent yet
  EXPECT_EQ(fixtures::CheckGolden("tests/trade/golden/partner_trade.png", before,
                                  TWk_TradeFNpcMenu::kWidth, TWk_TradeFNpcMenu::kHeight),
            "");
}

}  // namespace

}  // namespace partner_trade_draw_cases
