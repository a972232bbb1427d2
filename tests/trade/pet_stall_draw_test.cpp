// The buyer's view of a partner stall drawn with two partners, one of them
// selected, on pixels.
#include <gtest/gtest.h>
#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "features/trade/buy_pet_stall_form.h"
#include "fixtures/sample_font.h"
#include "fixtures/sample_pet_stall.h"
#include "fixtures/sample_screens.h"
#include "fixtures/stall_writers.h"
#include "fixtures/table_writers.h"
#include "graphics/mouse_info.h"
#include "gui/input/input_device.h"
#include "gui/widgets/element_icon_panel.h"
#include "player/player.h"
#include "tests/support/golden_image.h"
#include "tests/support/item_fixture.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/trade/partner_draw_npcs.h"
#include "text/draw_font.h"

namespace pet_stall_draw_cases {

namespace {

constexpr uint16_t kStallFox = kDrawFoxNpc;
constexpr uint16_t kStallOwl = kDrawOwlNpc;

// Fixture that writes sample pictures and fonts into a temporary directory, then builds the
// buyer's window against globals (DrawFont, NpcTable, LocalPlayer, MouseInfo) that point at
// members of the fixture.
class PetStallDraw : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    fixtures::WriteSampleScreenPictures(dir_.Path());
    fixtures::WriteSamplePetStallPictures(dir_.Path());
    fixtures::WriteSampleFonts(dir_.Path());
    // Comes after the last file is written and before the font is opened, so that a listing cached
    // earlier can't hide the new files.
    platform::ForgetDirectoryCache();
    DrawFont = new TDrawFont(dir_.Path() + "/Font");
    DrawFont->SetTarget(800, 600, FrameBuffer);
    npcs_ = FoxAndOwlNpcs();
    NpcTable = npcs_.get();
    player_ = std::make_unique<TPlayer>();
    LocalPlayer = player_.get();
    // The bottom right pixel of the 800 by 600 screen, the same point Shot gives the input device,
    // so no hover state enters the picture.
    mouse_.x = 799;
    mouse_.y = 599;
    MouseInfo = &mouse_;
    view_ = std::make_unique<TZi_BuyPetSallForm>();
  }
  void TearDown() override {
    // The window goes first, while the globals it was built against are still set.
    view_.reset();
    MouseInfo = nullptr;
    LocalPlayer = nullptr;
    player_.reset();
    NpcTable = nullptr;
    delete DrawFont;
    DrawFont = nullptr;
    TDrawFont::ResetGlyphCaches();
    PicDbTest::TearDown();
  }
  std::vector<uint16_t> Shot() {
    // Clearing the whole frame first makes the crop depend on this paint alone. The crop runs row
    // by row, Width times Height pixels.
    std::fill(FrameBuffer, FrameBuffer + size_t(800) * 600, uint16_t(0));
    TFq_HInputDevice device;
    device.InputMouseMove(0, 799, 599);
    view_->PaintTree(device);
    std::vector<uint16_t> crop;
    for (int32_t y = 0; y < view_->Height; ++y)
      for (int32_t x = 0; x < view_->Width; ++x)
        crop.push_back(Fb(view_->Left + x, view_->Top + y));
    return crop;
  }

  std::unique_ptr<TFNpc> npcs_;
  std::unique_ptr<TPlayer> player_;
  std::unique_ptr<TZi_BuyPetSallForm> view_;
  TMouseInfo mouse_;
};

TEST_F(PetStallDraw, TwoPartnersOneSelected) {
  fixtures::StallPartner fox;
  fox.SourceSlot = 2;
  fox.NpcId = kStallFox;
  fox.Price = 1500;
  fox.Level = 12;
  fox.Hp = 80;
  fox.MaxHp = 90;
  fox.Lives = 3;
  fox.InCage = true;
  fox.Potential = 2;
  // Copied from the fox, so level, hit points and potential stay equal and only the fields set
  // below differ.
  fixtures::StallPartner owl = fox;
  owl.SourceSlot = 5;
  owl.NpcId = kStallOwl;
  owl.Price = 700;
  owl.InCage = false;
  owl.Lives = 1;
  const std::string body = fixtures::PartnerStallBody(7002, {fox, owl});
  // The handler is called directly here, so the major byte that dispatching would strip is cut off
  // by hand.
  view_->RevStallContents(std::string_view(body).substr(1));
  // Selected after the records are loaded, since a new reply drops the selection. Slot 2 is the
  // owl, so the total is 700, not 1500 or 2200.
  view_->Slots[2]->Selected = true;
  const std::vector<uint16_t> shot = Shot();
  EXPECT_EQ(view_->TotalPrice, 700);
  EXPECT_TRUE(view_->Elements[1]->Visible);
  EXPECT_EQ(fixtures::CheckGolden("tests/trade/golden/pet_stall_buyer.png", shot, view_->Width,
                                  view_->Height),
            "");
}

}  // namespace

}  // namespace pet_stall_draw_cases
