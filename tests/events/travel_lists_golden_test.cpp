// The EXP-bonus map list and the spa list drawn from the sample
// installation's pictures and font: a page of two rows (one with its
// buttons, one of another branch) and the spa of page 3.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/scene_layout.h"
#include "data/scene_table.h"
#include "features/events/scene_exp_form.h"
#include "features/events/spa_form.h"
#include "fixtures/sample_font.h"
#include "fixtures/sample_gps.h"
#include "fixtures/sample_scene_exp.h"
#include "fixtures/sample_screens.h"
#include "fixtures/scene_exp_writers.h"
#include "fixtures/table_writers.h"
#include "gui/input/input_device.h"
#include "net/game_sockets.h"
#include "tests/support/golden_image.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "text/draw_font.h"

namespace travel_lists_golden {
namespace {

// Fixture for both pictures: SetUp writes the sample files into the test's folder, loads font and
// scene table, and points globals at them; TearDown undoes each of these, so no later test sees a
// dangling pointer.
class TravelListsPicture : public PicDbTest {
 protected:
  void SetUp() override {
    exeDir_ = ExeDir;  // the picture fixture points it at its folder
    PicDbTest::SetUp();
    fixtures::WriteSampleScreenPictures(dir_.Path());
    fixtures::WriteSampleGpsPictures(dir_.Path());
    fixtures::WriteSampleSceneExpFiles(dir_.Path());
    fixtures::WriteSampleFonts(dir_.Path());
    // Must follow the writes above and precede the font load, so that no folder listing taken
    // before the files existed is used to look them up.
    platform::ForgetDirectoryCache();
    DrawFont = new TDrawFont(dir_.Path() + "/Font");
    DrawFont->SetTarget(800, 600, FrameBuffer);
    fixtures::TableFileWriter w(TFSceneData::Layout());
    namespace f = tables::scene_field;
    // Id 10100 is the map that both the bonus rows and the stubbed GPS entry refer to, so "Hill"
    // is the name looked up for them.
    for (const auto& [id, name] :
         {std::pair<uint16_t, const char*>{10000, "House"}, {10100, "Hill"}, {11185, "Warm Pool"}})
      w.Add().U16(f::Id, id).Str(f::Name, f::NameCapacity, name);
    tables::ListNoticeSink notices;
    ASSERT_TRUE(scenes_.ReadBytes(w.Write(), {}, notices));
    SceneTable = &scenes_;
    ChosenServerNumber = 2;
  }
  void TearDown() override {
    // The links hold functions set by a test and are global, so they are dropped before the next
    // test.
    ResetTravelListLinks();
    SceneTable = nullptr;
    ChosenServerNumber = 0;
    delete DrawFont;
    DrawFont = nullptr;
    TDrawFont::ResetGlyphCaches();
    PicDbTest::TearDown();
    ExeDir = exeDir_;
  }
  // Copies the widget's rectangle out of the frame buffer row by row. Its size comes from the
  // widget, so that must equal the kWidth and kHeight given to CheckGolden.
  static std::vector<uint16_t> Shot(const TFq_GrBasic& w) {
    std::vector<uint16_t> shot;
    for (int32_t y = w.Top; y < w.Top + w.Height; ++y)
      for (int32_t x = w.Left; x < w.Left + w.Width; ++x)
        shot.push_back(Fb(x, y));
    return shot;
  }
  void Paint(TFq_Component& w) {
    TFq_HInputDevice device;
    // Off the screen, so that no button is drawn as hovered.
    device.MouseX = -100;
    w.PaintTree(device);
  }
  nettest::NetSession net_{RegisterSceneExpMessages};
  TFSceneData scenes_;
  std::string exeDir_;
};

TEST_F(TravelListsPicture, AnExpBonusPageMatchesGolden) {
  TravelListLinks().GpsMode = [] { return uint8_t(1); };
  TravelListLinks().GpsEntryCount = [] { return 1; };
  TravelListLinks().GpsEntryText = [](int32_t) { return std::string("Hill Windy slopes"); };
  TravelListLinks().GpsEntryMap = [](int32_t) { return uint16_t(10100); };
  TOq_SceneExpForm list;
  // The form is reached through this global, so it is set before the message goes in and cleared
  // before the local form dies.
  Oq_SceneExpForm = &list;
  list.Show();
  using fixtures::SceneExpRow;
  // Row 2 matches the ChosenServerNumber from SetUp and row 5 does not, which gives one row of
  // each look.
  const std::string page = fixtures::SceneExpPageBody(
      7, {SceneExpRow{2, 10100, {"Ann", "", "Bob"}}, SceneExpRow{5, 10100, {"Cy", "", ""}}});
  // The number 97 is passed on its own, hence the body without its first byte.
  net_.Connect.Handlers.DispatchMessage(97, std::string_view(page).substr(1));
  Paint(list);
  EXPECT_EQ(fixtures::CheckGolden("tests/events/golden/scene_exp_list.png", Shot(list),
                                  TOq_SceneExpForm::kWidth, TOq_SceneExpForm::kHeight),
            "");
  Oq_SceneExpForm = nullptr;
}

TEST_F(TravelListsPicture, TheThirdSpaPageMatchesGolden) {
  TOq_SpaForm spa;
  Oq_SpaForm = &spa;
  spa.RecvVisitStates(fixtures::SpaVisitStatesBody({0, 0, 0, 10, 0, 0, 0, 0}).substr(1));
  // The form opens on page 1, so two steps reach page 3.
  spa.NextPage();
  spa.NextPage();
  Paint(spa);
  EXPECT_EQ(fixtures::CheckGolden("tests/events/golden/spa_list.png", Shot(spa),
                                  TOq_SpaForm::kWidth, TOq_SpaForm::kHeight),
            "");
  Oq_SpaForm = nullptr;
}

}  // namespace
}  // namespace travel_lists_golden
