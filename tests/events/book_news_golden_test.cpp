// The collection book and the news panel as a person sees them, with the
// sample installation's pictures and fonts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "features/events/collection_form.h"
#include "features/events/forum_form.h"
#include "fixtures/news_writers.h"
#include "fixtures/sample_font.h"
#include "fixtures/sample_news.h"
#include "fixtures/sample_screens.h"
#include "fixtures/table_writers.h"
#include "gui/input/input_device.h"
#include "platform/browser.h"
#include "player/player.h"
#include "tests/support/golden_image.h"
#include "tests/support/pic_db_fixture.h"
#include "text/draw_font.h"

namespace book_news_golden {
namespace {

// Paints the two windows over the sample pictures and compares a cut of the frame buffer with a
// stored PNG, so a change in layout, font or colour shows up as a picture difference.
class BookNewsPicture : public PicDbTest {
 protected:
  // ExeDir is saved before the base SetUp, which points it at the test installation. The directory
  // cache is dropped after the sample files are written, so that lookups made from here on find
  // them.
  void SetUp() override {
    savedExeDir_ = ExeDir;
    PicDbTest::SetUp();
    fixtures::WriteSampleScreenPictures(dir_.Path());
    fixtures::WriteSampleNewsPictures(dir_.Path());
    fixtures::WriteSampleFonts(dir_.Path());
    platform::ForgetDirectoryCache();
    DrawFont = new TDrawFont(dir_.Path() + "/Font");
    DrawFont->SetTarget(800, 600, FrameBuffer);
    InputDevice = &device_;
    // Off the screen, so no row or button is drawn as hovered unless a test moves the mouse
    // itself.
    device_.SetMousePos(-100, -100);
  }
  // The table and player pointers refer to locals of the test body, which are already gone here,
  // so they are cleared before anything else could follow them.
  void TearDown() override {
    InputDevice = nullptr;
    LocalPlayer = nullptr;
    NpcTable = nullptr;
    delete DrawFont;
    DrawFont = nullptr;
    TDrawFont::ResetGlyphCaches();
    PicDbTest::TearDown();
    ExeDir = savedExeDir_;
  }
  // Copies the rectangle row by row from the top left, giving w * h pixels in the order the golden
  // check takes them.
  std::vector<uint16_t> Shot(int32_t x0, int32_t y0, int32_t w, int32_t h) const {
    std::vector<uint16_t> shot;
    for (int32_t y = y0; y < y0 + h; ++y)
      for (int32_t x = x0; x < x0 + w; ++x)
        shot.push_back(Fb(x, y));
    return shot;
  }

  TFq_HInputDevice device_;
  std::string savedExeDir_;
};

TEST_F(BookNewsPicture, TheBookShowsItsPageAndTheChosenNpc) {
  namespace nf = tables::npc_field;
  fixtures::TableFileWriter npcs{tables::kNpcLayout};
  std::vector<uint16_t> records;
  TPlayer player;
  for (int n = 1; n <= 12; ++n) {
    npcs.Add()
        .Str(nf::Name, nf::NameCapacity, "Npc" + std::to_string(n))
        .U16(nf::Id, uint16_t(12'000 + n))
        .U16(nf::Key, uint16_t(n))
        .U8(nf::AttributeType, 3)
        .U8(nf::Byte37, 42)
        .U16(nf::Str, uint16_t(100 + n))
        .U16(nf::Agi, 7);
    records.push_back(uint16_t(n));
    // The flag is set by key, here equal to n; without it the book would leave the name row empty.
    player.CollectedNpcs[size_t(n)] = 1;
  }
  TFNpc table;
  tables::ListNoticeSink notices;
  table.LoadFromBytes(npcs.Write(), {}, notices);
  NpcTable = &table;
  LocalPlayer = &player;
  TZi_CellectionForm book;
  book.Rebuild(records, 2);
  book.Visible = true;
  book.SelectRow(2);
  book.Paint();  // the rows take their names before they are drawn
  // Rows are 24 pixels apart from 55 down, so this points into row 4 while row 2 is the chosen
  // one, and the picture holds both marks.
  device_.SetMousePos(book.Left + 40, book.Top + 55 + 24 * 3 + 5);
  book.PaintTree(device_);
  EXPECT_EQ(fixtures::CheckGolden("tests/events/golden/collection_book.png",
                                  Shot(book.Left, book.Top, 463, 367), 463, 367),
            "");
}

TEST_F(BookNewsPicture, TheNewsPanelShowsTwelveEntriesAndTheInvitation) {
  const std::string news = fixtures::NewsText(fixtures::SampleNewsRecords());
  Write("txt/News.txt", fixtures::Bytes(news.begin(), news.end()));
  const std::string url = "https://invite.example/\r\n";
  Write("Data/Url.dat", fixtures::Bytes(url.begin(), url.end()));
  THv_ForumForm panel;
  panel.Show();
  std::vector<std::string> opened;
  // Stands in for the real starter, so no browser opens; the address is the last argument.
  ProgramStarter() = [&](const std::vector<std::string>& argv) {
    opened.push_back(argv.back());
    return true;
  };
  panel.OpenEntry(5);  // drawn as read
  ProgramStarter() = SpawnProgram;
  EXPECT_EQ(opened, std::vector<std::string>{"https://news.example/5"});
  panel.PaintTree(device_);
  EXPECT_EQ(fixtures::CheckGolden("tests/events/golden/news_panel.png",
                                  Shot(panel.Left, panel.Top, 564, 417), 564, 417),
            "");
}

}  // namespace
}  // namespace book_news_golden
