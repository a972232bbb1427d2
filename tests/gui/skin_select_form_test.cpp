// The skin choice: its layout, and choosing a skin re-colours every window
// and reloads the pictures of the skin's folder only when the skin changes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "fixtures/fixture_writers.h"
#include "graphics/pic_db.h"
#include "gui/forms/skin_select_form.h"
#include "gui/lists/select_text.h"
#include "gui/manager/ui_handler.h"
#include "gui/widgets/fixed_button.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "tests/gui/gui_fixture.h"

namespace {

// Sets up two skins that can be told apart by pixels: the pictures in memory are red, the files in
// the white folder blue. The list lines, SkinFolders and SkinColors run in parallel, so index 1
// means "white" in all three.
class SkinSelectFormTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    UIHandler = handler_;
    panel_ = AddSolid("Panel", 2, 2, {255, 0, 0});
    button_ = AddSolid("Button", 2, 2, {255, 0, 0});
    // Stands for the windows other than the form, which must be re-coloured too.
    other_ = NewWindow("Button", 0, 0, 2, 2);
    form_ = new TFq_SkinSelectForm();
    handler_->AddWindow(form_);
    form_->Layout();
    // Skin 0 is the loaded one; skin 1 lives in "menu\skins\white\".
    form_->SkinList->AddLine("default", "", "");
    form_->SkinList->AddLine("white", "", "");
    // An entry names a picture inside the skin's folder, not the folder itself. Its case differs
    // from the "Panel.bmp" written below, so the lookup must ignore case.
    form_->SkinFolders = {ExeDir + "menu\\skins\\default\\panel.bmp",
                          ExeDir + "menu\\skins\\white\\panel.bmp"};
    form_->SkinColors = {0x1111, 0x2222};
    // 3 pixels wide against the 2 of the loaded picture, so the width as well as the colour tells
    // which one is in use.
    dir_.Write("menu/skins/white/Panel.bmp",
               fixtures::MakeBmp(fixtures::Picture(3, 2, {0, 0, 255})));
    dir_.Write("menu/skins/white/Button.bmp",
               fixtures::MakeBmp(fixtures::Picture(2, 2, {0, 0, 255})));
    // The files were written behind the back of the directory cache, which could otherwise still
    // hold a listing without them.
    platform::ForgetDirectoryCache();
  }
  void TearDown() override {
    UIHandler = nullptr;
    GuiTest::TearDown();
  }

  TFq_SkinSelectForm* form_ = nullptr;
  TFq_FixedForm* other_ = nullptr;
  int32_t panel_ = -1;
  int32_t button_ = -1;
};

constexpr uint16_t kRed565 = To565({255, 0, 0});
constexpr uint16_t kBlue565 = To565({0, 0, 255});
// Differs from both skin colours, so a colour that was left alone can be told from one that was
// set.
constexpr uint32_t kMarkColor = 0xABCD;

TEST_F(SkinSelectFormTest, LaysItselfOut) {
  struct Case {
    const char* name;
    const TFq_GrBasic* control;
    const char* picture;
    int32_t left, top, width, height, srcW, srcH;
  };
  const Case cases[] = {
      {"form", form_, "form_module_1", 100, 30, 218, 218, 218, 218},
      {"list panel", form_->ListPanel, "panel10", 60, 62, 100, 100, 50, 50},
      {"close", form_->CloseButton, "Btn_Close_s_1", 218 - 45, 26, 17, 17, 17, 17},
      {"close 2", form_->CloseButton2, "Btn_Close_1", (218 - 70) / 2 + 8, 218 - 37, 56, 20, 56, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.control->PictureName, c.picture);
    // Rect merely packs four numbers for one comparison here: the last two are a width and a
    // height, not a right and a bottom edge.
    EXPECT_EQ(Rect(c.control->Left, c.control->Top, c.control->Width, c.control->Height),
              Rect(c.left, c.top, c.width, c.height));
    EXPECT_EQ(Rect(c.control->SrcX, c.control->SrcY, c.control->SrcW, c.control->SrcH),
              Rect(0, 0, c.srcW, c.srcH));
  }
  EXPECT_EQ(Rect(form_->BorderLeft, form_->BorderTop, form_->BorderRight, form_->BorderBottom),
            Rect(58, 61, 147, 150));
  // Within the 100 x 100 list panel this leaves 5 pixels at the left and right, 6 above and 4
  // below.
  EXPECT_EQ(Rect(form_->SkinList->Left, form_->SkinList->Top, form_->SkinList->Width,
                 form_->SkinList->Height),
            Rect(5, 6, 90, 90));
  EXPECT_FALSE(form_->ListPanel->HoverLook);
  EXPECT_FALSE(form_->PixelHitTest);
  EXPECT_EQ(form_->CloseButton2->Hint, "[ESC]");
  for (TFq_FixedButton* b : {form_->CloseButton, form_->CloseButton2}) {
    EXPECT_FALSE(b->Focusable);
    EXPECT_TRUE(b->CloseSound);
    // Shown again for each button, because the button before has just closed the form.
    form_->Show();
    FireHook(b->OnLeftUp);
    EXPECT_FALSE(form_->Visible);
  }
}

TEST_F(SkinSelectFormTest, ChoosingASkin) {
  struct Case {
    const char* name;
    int32_t index;
    uint32_t color;   // of every window afterwards
    int32_t current;  // CurrentSkin afterwards
    uint16_t pixel;   // of "Panel" afterwards
    int32_t width;    // of "Panel" afterwards
  };
  // In this order: each case starts where the one before ended.
  const Case cases[] = {
      {"the current skin re-colours but reloads nothing", 0, 0x1111, 0, kRed565, 2},
      {"a click below the last line", -1, kMarkColor, 0, kRed565, 2},
      {"past the end", 2, kMarkColor, 0, kRed565, 2},
      {"another skin reloads its folder", 1, 0x2222, 1, kBlue565, 3},
      {"the new current skin again", 1, 0x2222, 1, kBlue565, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Marks the colour, so a skipped step shows; a changed file in the
    // current skin's folder shows a reload that should not happen.
    other_->SetColor(kMarkColor);
    form_->SetColor(kMarkColor);
    handler_->SkinColor = kMarkColor;
    // True at the start of the last case alone. A wrong reload there would make "Panel" 5 pixels
    // wide instead of 3.
    if (form_->CurrentSkin == 1) {
      dir_.Write("menu/skins/white/Panel.bmp",
                 fixtures::MakeBmp(fixtures::Picture(5, 5, {0, 255, 0})));
      platform::ForgetDirectoryCache();
    }
    // Indexes -1 and 2 lie just outside the two skins and must change nothing, so the mark colour
    // is still there afterwards.
    form_->SelectSkin(c.index);
    EXPECT_EQ(handler_->SkinColor, c.color);
    EXPECT_EQ(other_->Color, c.color);
    EXPECT_EQ(form_->Color, c.color);
    EXPECT_EQ(form_->CurrentSkin, c.current);
    EXPECT_EQ(PicDB->PicWidth(panel_), c.width);
    EXPECT_EQ(PicDB->GetPixel(panel_, 0, 0), c.pixel);
  }
  // Only "Panel" is named in SkinFolders, so a blue "Button" shows that the rest of the folder was
  // loaded with it.
  EXPECT_EQ(PicDB->GetPixel(button_, 0, 0), kBlue565);
}

TEST_F(SkinSelectFormTest, TheListsClickChoosesTheSkin) {
  // The hook is called directly below, so it must be set: the test stops here if the form did not
  // connect its list.
  ASSERT_TRUE(form_->SkinList->OnItemClick);
  form_->SkinList->OnItemClick(1);
  EXPECT_EQ(form_->CurrentSkin, 1);
  EXPECT_EQ(handler_->SkinColor, 0x2222u);
  form_->SkinList->OnItemClick(-1);
  EXPECT_EQ(form_->CurrentSkin, 1);
}

TEST_F(SkinSelectFormTest, PaintsPanelThenSkinIcon) {
  // The icon is looked up when the form is made.
  AddSolid("form_module_1", 218, 218, {0, 128, 64});
  AddSolid("icon_Skin_1", 4, 4, {255, 255, 255});
  // The fixture's form was made before the icon existed, so this test needs one of its own, made
  // after both pictures.
  auto* form = new TFq_SkinSelectForm();
  handler_->AddWindow(form);
  form->Layout();
  form->Show();
  ClearFrameBuffer();
  form->Paint();
  // The form is at 100,30 and the icon at 35,27 inside it. The icon is 4 x 4, so the second pixel,
  // 4 further on both ways, is the first one past its corner and shows the form's picture.
  EXPECT_EQ(Fb(100 + 35, 30 + 27), To565({255, 255, 255}));
  EXPECT_EQ(Fb(100 + 35 + 4, 30 + 27 + 4), To565({0, 128, 64}));
}

}  // namespace
