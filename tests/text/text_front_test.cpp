// The text-drawing front, its start-up hooks and the shell's font hooks.
#include <gtest/gtest.h>

#include "platform/app_state.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "platform/locale.h"
#include "platform/message_box.h"
#include "tests/text/font_test_util.h"
#include "text/chinese.h"
#include "text/font_hooks.h"

namespace fonttest {
namespace {

constexpr TColor kFrontWhite = 0xFFFFFF, kFrontRed = 0x0000FF;
const std::string kText = "Ab\xA5\x41";

TEST_F(FontTest, FrontOutlineIsAShadowOnlyIn16PixelText) {
  const auto image = [&](auto draw) {
    ClearTarget();
    TDrawFont::ResetGlyphCaches();
    draw();
    return Snapshot();
  };
  // 16-pixel text: style 2 draws the shadow of style 1.
  const auto shadow16 =
      image([&] { Tju_Chinese::DrawText(5, 5, 1, kFrontWhite, kFrontRed, 200, 20, kText); });
  EXPECT_EQ(image([&] { Tju_Chinese::DrawText(5, 5, 2, kFrontWhite, kFrontRed, 200, 20, kText); }),
            shadow16);
  EXPECT_EQ(
      image([&] { Tju_Chinese::DrawTextEx(5, 5, 2, kFrontWhite, kFrontRed, 200, 20, kText, 0); }),
      shadow16);
  // 12- and 24-pixel text: style 2 is the outline, as the renderer draws it.
  const auto outline12 =
      image([&] { Font().TextOut12Styled(5, 5, kText, kFrontWhite, kFrontRed, 2); });
  EXPECT_EQ(image([&] { Tju_Chinese::DrawText12(5, 5, 2, kFrontWhite, kFrontRed, 1, 1, kText); }),
            outline12);
  EXPECT_NE(image([&] { Tju_Chinese::DrawText12(5, 5, 1, kFrontWhite, kFrontRed, 1, 1, kText); }),
            outline12);
  const auto outline24 =
      image([&] { Font().TextOut24(5, 5, kText, 200, 30, kFrontWhite, kFrontRed, 2); });
  EXPECT_EQ(
      image([&] { Tju_Chinese::DrawText24(5, 5, 2, kFrontWhite, kFrontRed, 200, 30, kText); }),
      outline24);
  // Only the low byte of the style counts.
  EXPECT_EQ(
      image([&] { Tju_Chinese::DrawText24(5, 5, 0x302, kFrontWhite, kFrontRed, 200, 30, kText); }),
      outline24);
}

TEST_F(FontTest, FrontDrawsNothingWhileMinimisedOrForAnEmptyText) {
  platform::SetAppMinimised(true);
  Tju_Chinese::DrawText(5, 5, 5, kFrontWhite, kFrontRed, 200, 20, kText);
  Tju_Chinese::DrawTextEx(5, 5, 5, kFrontWhite, kFrontRed, 200, 20, kText, 0);
  Tju_Chinese::DrawText12(5, 5, 5, kFrontWhite, kFrontRed, 200, 20, kText);
  Tju_Chinese::DrawText24(5, 5, 5, kFrontWhite, kFrontRed, 200, 30, kText);
  EXPECT_TRUE(Untouched());
  EXPECT_EQ(GlyphCache16.Cursor, 0);
  EXPECT_EQ(HalfGlyphCache16.Cursor, 0);
  EXPECT_EQ(HalfGlyphCache16.Entries[1].Pixels, nullptr);
  // A cell the renderer is asked for directly while minimised is still
  // rendered whole: after the restore it draws like a fresh one.
  Font().TextOut16(5, 5, kText, 200, 20, kFrontWhite, kFrontRed, 5);
  EXPECT_TRUE(Untouched());
  platform::SetAppMinimised(false);
  Font().TextOut16(5, 5, kText, 200, 20, kFrontWhite, kFrontRed, 5);
  const auto cachedWhileMinimised = Snapshot();
  TDrawFont::ResetGlyphCaches();
  ClearTarget();
  Font().TextOut16(5, 5, kText, 200, 20, kFrontWhite, kFrontRed, 5);
  EXPECT_EQ(Snapshot(), cachedWhileMinimised);
  ClearTarget();

  // Empty: no underline or box either. Blanks reach the renderer: the
  // 16-pixel drawing skips them, the 12- and 24-pixel drawing underline them.
  Tju_Chinese::DrawText12(5, 5, 4, kFrontWhite, kFrontRed, 200, 20, "");
  Tju_Chinese::DrawText24(5, 5, 5, kFrontWhite, kFrontRed, 200, 30, "");
  Tju_Chinese::DrawText(5, 5, 5, kFrontWhite, kFrontRed, 200, 20, "  ");
  Tju_Chinese::DrawTextDisabled(5, 5, 5, kFrontWhite, kFrontRed, 200, 30, kText);
  EXPECT_TRUE(Untouched());
  Tju_Chinese::DrawText12(5, 5, 4, kFrontWhite, kFrontRed, 200, 20, " ");
  Tju_Chinese::DrawText24(5, 40, 5, kFrontWhite, kFrontRed, 200, 30, " ");
  ExpectFill(5, 16, 11, 17, 0xF800);
  ExpectFill(5, 40, 17, 64, 0xF800);
  EXPECT_TRUE(MatchesExpected());
}

TEST_F(FontTest, FrontNeedsNoInstanceAndNoRenderer) {
  EXPECT_EQ(ChineseFont, nullptr);
  InitTextDrawing(nullptr);
  InitTextDrawing(nullptr);
  DoneTextDrawing();
  DoneTextDrawing();
  InitTextDrawing(nullptr);
  delete DrawFont;
  DrawFont = nullptr;
  Tju_Chinese::DrawText(5, 5, 0, kFrontWhite, kFrontRed, 200, 20, kText);
  Tju_Chinese::DrawText24(5, 5, 0, kFrontWhite, kFrontRed, 200, 20, kText);
  EXPECT_TRUE(Untouched());
}

TEST(LanguageModeTest, SimplifiedLocalesGiveZero) {
  for (auto [locale, mode] :
       {std::pair{0x0804u, 0}, {0x1004u, 0}, {0x0404u, 1}, {0x0C04u, 1}, {0x0409u, 1}}) {
    platform::SetThreadLocale(locale);
    InitLanguageMode();
    EXPECT_EQ(LanguageMode, mode) << locale;
  }
  platform::SetThreadLocale(kTraditional);
  InitLanguageMode();
}

TEST_F(FontTest, ShellHooksCreateTheRendererAndFreeTheCachesEveryMinute) {
  AllocateWorkBuffers();
  CreateDrawFont();
  ASSERT_NE(DrawFont, nullptr);
  EXPECT_EQ(DrawFont->TargetWidth, 800);
  EXPECT_EQ(DrawFont->TargetHeight, 600);
  EXPECT_EQ(DrawFont->TargetPixels, FrameBuffer);
  EXPECT_EQ(DrawFont->Full16.size(), 472'256u);
  Tju_Chinese::DrawText(0, 0, 0, kFrontWhite, kFrontRed, 200, 20, "A");
  EXPECT_EQ(FrameBuffer[0 * 800 + 0], 0xFFFF);  // the fixture 'A' has a dot at (0, 0)
  SetTextTarget(1024, 768);
  EXPECT_EQ(DrawFont->TargetWidth, 1024);
  EXPECT_EQ(DrawFont->TargetHeight, 768);

  platform::SteppedClock clock;
  platform::SetClock(&clock);
  const auto cached = [] {
    for (int32_t i = 0; i < HalfGlyphCache16.Count; ++i)
      if (HalfGlyphCache16.Entries[i].Pixels) return true;
    return false;
  };
  FreeGlyphCachesWhenDue(false);
  EXPECT_TRUE(cached());
  FreeGlyphCachesWhenDue(true);  // never freed before
  EXPECT_FALSE(cached());
  Tju_Chinese::DrawText(0, 0, 0, kFrontWhite, kFrontRed, 200, 20, "A");
  clock.Advance(60'000);
  FreeGlyphCachesWhenDue(true);
  EXPECT_TRUE(cached());
  clock.Advance(1);
  FreeGlyphCachesWhenDue(true);
  EXPECT_FALSE(cached());
  platform::SetClock(nullptr);

  FreeDrawFont();
  EXPECT_EQ(DrawFont, nullptr);
  FreeWorkBuffers();
}

// With no font at all not a word can be drawn, the game's own boxes
// included: the system's box says so, and each missing file is named once.
TEST_F(FontTest, NoFontAtAllIsToldInTheSystemsBox) {
  platform::RecordingMessageBox boxes;
  platform::SetMessageBoxService(&boxes);
  platform::DebugLog log;
  platform::SetDeveloperLog(&log);
  platform::ForgetReportedFiles();
  const std::string exeDir = ExeDir;
  ExeDir = exeDir + "NoFonts\\";
  CreateDrawFont();
  CreateDrawFont();
  ExeDir = exeDir;
  ASSERT_EQ(boxes.Log.size(), 2u);
  EXPECT_EQ(boxes.Log[0].Text,
            "No font could be read from the Font folder of the installation: no text can be "
            "shown.");
  ASSERT_EQ(log.Lines().size(), 6u);
  EXPECT_EQ(log.Lines()[0], "Cannot load " + exeDir + "NoFonts\\Font\\EM0612.fnt: missing");

  // One font is enough to go on: no box.
  boxes.Log.clear();
  CreateDrawFont();
  EXPECT_TRUE(boxes.Log.empty());
  platform::SetDeveloperLog(nullptr);
  platform::SetMessageBoxService(nullptr);
  platform::ForgetReportedFiles();
  FreeDrawFont();
}

}  // namespace
}  // namespace fonttest
