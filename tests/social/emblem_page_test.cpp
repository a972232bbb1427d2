// The emblem editor page on a window of its own: the mouse on the palette,
// the canvas and the strip, saving user\MySample.ens, the upload (39/18)
// and the page drawn from the sample installation's pictures.
#include <gtest/gtest.h>
#include <algorithm>

#include <string>
#include <vector>

#include "features/social/emblem_page.h"
#include "features/social/guild_page_links.h"
#include "features/social/social_form_links.h"
#include "fixtures/ensign_writers.h"
#include "fixtures/guild_battle_writers.h"
#include "fixtures/sample_font.h"
#include "fixtures/sample_guild_emblem.h"
#include "fixtures/sample_screens.h"
#include "gui/forms/fixed_form.h"
#include "gui/input/input_device.h"
#include "gui/widgets/fixed_button.h"
#include "platform/files.h"
#include "player/player.h"
#include "tests/support/golden_image.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"
#include "text/draw_font.h"

namespace {

// The page is driven by window coordinates like those of a real mouse, and its effects are read
// from three places: the editor model, the messages collected by net_ and the box texts in shown_.
// It has no guild data of its own but asks through the link globals, which each test fills as
// needed.
class EmblemPageTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    SocialFormLinks().InGuild = [] { return true; };
  }
  // Tests store lambdas in these links that refer to their own local variables. The links must be
  // emptied here, before anything could call them after those variables are gone.
  void TearDown() override {
    GuildPageLinks() = {};
    SocialFormLinks() = {};
    LocalPlayer = nullptr;
    PicDbTest::TearDown();
  }
  // A press and release at window point (x, y).
  void Click(int32_t x, int32_t y) {
    page_.LeftButtonDown(x, y);
    page_.LeftButtonUp();
  }
  fixtures::Bytes FileBytes(const std::string& name) {
    std::vector<uint8_t> bytes;
    platform::ReadWholeFile(name, bytes);
    return bytes;
  }

  nettest::NetSession net_{RegisterEmblemMessages};
  std::vector<std::string> shown_;
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    shown_.push_back(text + " " + std::to_string(ms));
  }};
  TFq_FixedForm host_;
  TSocialEmblemPage page_{host_};
};

TEST_F(EmblemPageTest, TheMousePicksAColourDrawsOnTheCanvasAndTakesStripEmblems) {
  // The squares are 15 pixels apart with eight colours to a row, so row 1, column 3 is colour 1 *
  // 8 + 3 = 11. Four pixels into the step is already inside the square; three, as in the next
  // click, is still the gap and keeps the colour.
  Click(105 + 15 * 3 + 4, 422 + 15 + 4);  // row 1, column 3
  EXPECT_EQ(page_.Editor.Colour, 11);
  Click(105 + 15 * 3 + 3, 422 + 15 + 4);  // the gap between two squares
  EXPECT_EQ(page_.Editor.Colour, 11);

  page_.ChooseLineTool();
  EXPECT_TRUE(page_.ToolButtons[TEmblemEditor::kLine]->StayDown);
  EXPECT_FALSE(page_.ToolButtons[TEmblemEditor::kPoint]->StayDown);
  // Set as if the window were being dragged, so that the check below proves the page lets go of
  // it.
  host_.Grabbed = true;
  // Canvas cells are 10 pixels wide, counted from (48, 145): an offset of 45 falls into column 45
  // / 10 = 4.
  ASSERT_TRUE(page_.LeftButtonDown(48 + 5, 145 + 5));  // cell (0, 0)
  page_.MouseMove(48 + 45, 145 + 5);                   // cell (4, 0)
  EXPECT_FALSE(host_.Grabbed) << "drawing does not drag the window";
  page_.LeftButtonUp();
  for (int32_t x = 0; x <= 4; ++x)
    EXPECT_EQ(page_.Editor.Canvas[size_t(x * 24)], 11);
  EXPECT_EQ(page_.Editor.Canvas[5 * 24], 15);
  // The canvas is 24 * 10 = 240 pixels wide, so this is the first pixel beyond it. False tells the
  // caller that the page did not take the press.
  EXPECT_FALSE(page_.LeftButtonDown(48 + 240, 145));  // right of the canvas

  page_.Editor.AddEmblem(TEnsignPixels{}, "black");  // all colour 0
  Click(67 + 5, 83 + 5);
  EXPECT_EQ(page_.Editor.Canvas[300], 0);
  // Taking the strip emblem replaced the whole canvas, and one undo must bring the drawn line
  // back.
  page_.UndoEmblem();
  EXPECT_EQ(page_.Editor.Canvas[0], 11);
}

TEST_F(EmblemPageTest, SavingWritesMySampleAndTheStripShowsIt) {
  page_.Editor.Colour = 4;
  page_.ChooseFillTool();
  // The canvas is still blank, so a fill from its first cell reaches every cell and the saved file
  // must be of one colour.
  Click(48, 145);
  page_.SaveEmblem();  // the user folder is made on the way
  const fixtures::Bytes want = fixtures::SolidEnsignFile(4);
  EXPECT_EQ(FileBytes("user\\MySample.ens"), want);
  EXPECT_EQ(page_.Editor.EmblemNames, (std::vector<std::string>{"MySample"}));
  EXPECT_EQ(shown_, (std::vector<std::string>{"Save guild icon 3000"}));

  // Read back into a fresh page through the strip, the canvas is the same.
  TFq_FixedForm other;
  // The second page has an editor of its own, so the picture can only arrive through the file.
  TSocialEmblemPage reader(other);
  reader.ReloadEmblems();
  ASSERT_EQ(reader.Editor.EmblemList.size(), 1u);
  ASSERT_TRUE(reader.Editor.TakeEmblem(0));
  EXPECT_EQ(reader.Editor.Canvas, page_.Editor.Canvas);
  EXPECT_EQ(shown_.back(), "Load guild icon 3000");
}

TEST_F(EmblemPageTest, OnlyAMemberWithTheEmblemRightUploads) {
  page_.Editor.Colour = 2;
  page_.ChooseFillTool();
  Click(48, 145);
  // Being in a guild is not enough: no OwnPermission link is set yet, which counts as having no
  // right, so only the text appears.
  page_.UploadEmblem();
  EXPECT_TRUE(net_.Sent().empty());
  EXPECT_EQ(shown_, (std::vector<std::string>{"No right to change emblem 3000"}));

  uint8_t asked = 0;
  GuildPageLinks().OwnPermission = [&asked](uint8_t n) {
    asked = n;
    return true;
  };
  page_.UploadEmblem();
  // The page must ask for permission number 5; the lambda keeps the number because it would say
  // yes to any.
  EXPECT_EQ(asked, 5);
  // Compares everything sent so far, so it also shows that the refused attempt sent nothing.
  EXPECT_EQ(
      net_.Sent(),
      (std::vector<std::string>{fixtures::EmblemUploadRequest(fixtures::SolidEnsignFile(2))}));
  EXPECT_EQ(shown_.back(), "Upload icon 3000");
}

TEST_F(EmblemPageTest, ThePageMatchesGolden) {
  fixtures::WriteSampleScreenPictures(dir_.Path());
  fixtures::WriteSampleGuildEmblemPictures(dir_.Path());
  fixtures::WriteEnsignFile(
      dir_.Path(), "Star.ens",
      fixtures::MakeEnsignFile([](int32_t x, int32_t y) { return uint8_t((x + y) % 2 ? 3 : 8); }));
  fixtures::WriteSampleFonts(dir_.Path());
  platform::ForgetDirectoryCache();
  DrawFont = new TDrawFont(dir_.Path() + "/Font");
  DrawFont->SetTarget(800, 600, FrameBuffer);
  // The cleanup sits in a destructor because a failing ASSERT returns from the test at once and
  // would skip code at its end.
  struct FontGone {
    ~FontGone() {
      delete DrawFont;
      DrawFont = nullptr;
      TDrawFont::ResetGlyphCaches();
    }
  } fontGone;
  TPlayer me{0};
  me.EnsignIndex = 0;
  LocalPlayer = &me;
  const TEnsignPixels own = [] {
    TEnsignPixels p{};
    const fixtures::Bytes b = fixtures::MakeEnsignFile(
        [](int32_t x, int32_t y) { return uint8_t(x < 12 ? 1 : (y < 12 ? 14 : 15)); });
    std::copy(b.begin(), b.end(), p.begin());
    return p;
  }();
  // Only index 0, the player's EnsignIndex, has an emblem. The link holds a reference to own,
  // which therefore has to outlive the painting below.
  GuildPageLinks().EnsignAt = [&own](int32_t i) { return i == 0 ? &own : nullptr; };

  host_.SetPicture("Form_Emblem_1", 0, 0, 334, 538, false, 0, 0, 0, 0);
  host_.Visible = true;
  page_.LoadEmblemList();
  page_.Open();
  page_.Editor.Colour = 1;
  page_.ChooseSquareTool();
  Click(48 + 25, 145 + 25);
  // The square runs from cell (2, 2) to cell (18, 16), since the offsets 185 and 165 are divided
  // by 10.
  page_.LeftButtonDown(48 + 25, 145 + 25);
  page_.MouseMove(48 + 185, 145 + 165);
  page_.LeftButtonUp();
  page_.Editor.Colour = 4;
  page_.ChooseCircleTool();
  page_.LeftButtonDown(48 + 65, 145 + 55);
  // The button is not released, so the circle from cell (6, 5) to (14, 12) stays a preview and the
  // picture shows it together with the finished square.
  page_.MouseMove(48 + 145, 145 + 125);  // drawn as a preview, not yet painted
  ASSERT_TRUE(page_.Editor.Drawing);
  ASSERT_FALSE(page_.Editor.ShapeCells().empty());
  TFq_HInputDevice device;
  device.MouseX = 67 + 28 + 3;  // over the second strip cell
  device.MouseY = 83 + 3;
  // The window is painted first, then the page and last the overlay. All draw into the same frame
  // buffer, so a later layer covers an earlier one.
  host_.PaintTree(device);
  page_.Paint();
  page_.PaintOverlay(device);
  std::vector<uint16_t> shot;
  // The window was placed at (0, 0), so its 334 by 538 pixels are read from the corner of the
  // screen, row by row as the image check expects.
  for (int32_t y = 0; y < 538; ++y)
    for (int32_t x = 0; x < 334; ++x)
      shot.push_back(Fb(x, y));
  EXPECT_EQ(fixtures::CheckGolden("tests/social/golden/emblem_page.png", shot, 334, 538), "");
}

}  // namespace
