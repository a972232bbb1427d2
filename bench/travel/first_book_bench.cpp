// One frame of the open guide book: the backdrop, two map pictures with
// their plates and the item lists with their names.
#include <benchmark/benchmark.h>

#include <memory>

#include "features/travel/first_book_form.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/font_writers.h"
#include "fixtures/sample_guide.h"
#include "graphics/pic_db.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/draw_font.h"

namespace {

// Builds a guide book from fixture files in a temporary folder and opens it. All the loading set
// off here stays outside the timed loop, which only calls DrawPages.
class OpenGuideBook {
 public:
  OpenGuideBook() {
    ScreenWidth = 800;
    ScreenHeight = 600;
    AllocateWorkBuffers();
    // The skin, guide and font files are written before the pack, the font and the book are opened
    // from the same folder.
    fixtures::MakeSkinTree(dir_);
    fixtures::WriteSampleGuide(dir_.Path(), 2);
    fixtures::WriteFontFolder(dir_);
    platform::SetInstallRoot(dir_.Path());
    // The skin folder and the pack path below are both built from ExeDir, so it has to be set by
    // then.
    ExeDir = platform::InstallRoot();
    PicDB = new TFq_CachePicDB();
    PicDB->SetPixelBudget(15'728'640);
    PicDB->SetBuffer(FrameBuffer);
    PicDB->SkinFolder1 = ExeDir + "menu\\skins\\default\\";
    PicDB->OpenPack(ExeDir + "pic/jpeg_c01.Jmg");
    DrawFont = new TDrawFont(dir_.Path() + "/Font");
    DrawFont->SetTarget(800, 600, FrameBuffer);
    LocalPlayer = &player_;
    book_ = std::make_unique<TfirstBookForm>();
    book_->OpenBook();
  }
  // The book is destroyed while the player, font and picture globals still stand; the buffers that
  // the font and pictures were given go last.
  ~OpenGuideBook() {
    book_.reset();
    LocalPlayer = nullptr;
    delete DrawFont;
    DrawFont = nullptr;
    TDrawFont::ResetGlyphCaches();
    delete PicDB;
    PicDB = nullptr;
    FreeWorkBuffers();
  }
  OpenGuideBook(const OpenGuideBook&) = delete;
  OpenGuideBook& operator=(const OpenGuideBook&) = delete;

  TfirstBookForm& Book() { return *book_; }

 private:
  fixtures::TempDir dir_;
  TPlayer player_;
  std::unique_ptr<TfirstBookForm> book_;
};

void BM_GuideBookDrawPages(benchmark::State& state) {
  OpenGuideBook open;
  for (auto _ : state) {
    open.Book().DrawPages();
    // Makes the compiler treat the painted pixels as read, so it cannot drop the writes.
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_GuideBookDrawPages);

}  // namespace
