// The photo book: its pages of collected marks, the films of its photos and
// the interface and music handed back when it closes.
#include "features/housing/poto_book_form.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "data/mark_layout.h"
#include "data/mark_table.h"
#include "data/scene_layout.h"
#include "data/scene_table.h"
#include "features/events/movie.h"
#include "graphics/pic_db.h"
#include "gui/components/panel.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "hud/main_buttons.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "sound/music.h"

// Shows the collected marks as a grid of photo panels and plays a film when one is clicked. Open
// recounts the pages, raises the player's PhotoBookFlag, fills the panels and starts the book's
// music; Hide brings back the interface and the map's music and lowers the flag. A click runs
// through PressTag and then ClickPhoto, which turn the panel's tag and the current Page into an
// album position, and that position names both the picture and the film. Page selects what
// ShowPage draws, so each page change clears the panels first.
TPotoBookForm* PhotoBook = nullptr;

namespace {
namespace photo_book {

constexpr int32_t kPanelSize = 128;
constexpr int32_t kCounterX = 418;
constexpr int32_t kCounterY = 528;
constexpr int32_t kGlyphW = 8;
constexpr int32_t kGlyphH = 10;
constexpr int32_t kSlashGlyph = 11;
constexpr uint16_t kRobotMusicMap = 60016;

}  // namespace photo_book
}  // namespace

TPotoBookForm::TPotoBookForm() {
  namespace b = photo_book;
  ClassTag = "TPotoBookForm";
  SetPicture("", 0, 0, ScreenWidth > 0 ? ScreenWidth : 800, ScreenHeight > 0 ? ScreenHeight : 600,
             false, 0, 0, 0, 0);
  NewActionButton(this, "Hunting_Exit_Btn", 720, 537, 57, 26, [this] { Hide(); });
  NewActionButton(this, "Arrow_L3", 363, 523, 21, 21, [this] { PrevPage(); });
  NewActionButton(this, "Arrow_R3", 453, 523, 21, 21, [this] { NextPage(); });
  for (int32_t n = 1; n <= kPhotosPerPage; ++n) {
    auto* panel = new TFq_panel(this);
    // Five columns 130 pixels apart and rows 101 apart: n = 7 is column 1 of row 1, counted from
    // 0, so it lands at x 222, y 207.
    panel->SetPicture("", 92 + (n - 1) % 5 * 130, 106 + (n - 1) / 5 * 101, b::kPanelSize,
                      b::kPanelSize, false, 0, 0, 0, 0);
    panel->Tag = n;
    panel->Visible = false;
    panel->OnLeftDownTag = [this](int32_t tag) { PressTag(tag); };
    panel->OnLeftUpTag = [this](int32_t tag) { ClickPhoto(tag); };
    // Entry 0 stays null because tags start at 1; that leaves 0 free in PressedPhoto to mean that
    // no press is pending.
    Panels[size_t(n)] = panel;
  }
  if (PicDB) DigitPicture = PicDB->IndexOrLoad("Num_MainInfo");
  Page = 1;
  PageCount = CountPages();
  Visible = false;
}

// The global is cleared only when it still points at this form, so destroying a second instance
// leaves the live one reachable.
TPotoBookForm::~TPotoBookForm() {
  if (PhotoBook == this) PhotoBook = nullptr;
}

// The position is padded with zeros to at least four digits: prefix "P1" and position 7 give
// "P10007".
std::string TPotoBookForm::PhotoName(const char* Prefix, int32_t Position) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%.4d", Position);
  return std::string(Prefix) + digits;
}

int32_t TPotoBookForm::SpecialIndex(int32_t Position) {
  return Position == kSpecialPosition ? 1 : 0;
}

// A mark of 0, or one without a record, counts as not collected. Otherwise the record's Number
// says which of the player's flag bits to test.
bool TPotoBookForm::Collected(uint16_t Mark) {
  if (!MarkTable || !LocalPlayer || Mark == 0 || MarkTable->IndexOf(Mark) == 0) return false;
  return LocalPlayer->TestFlagBit(MarkTable->RecordOf(Mark).U16(tables::mark_field::Number)) != 0;
}

// The last collected position decides the count, since p rises and each hit overwrites the result;
// gaps before it still take up pages. Position 40 gives 2 + 0 = 2 pages and position 41 gives 2 +
// 1 = 3. An empty book still has one page.
uint8_t TPotoBookForm::CountPages() const {
  int32_t pages = 0;
  if (MarkTable) {
    const int32_t count = std::min<int32_t>(MarkTable->AlbumCount(), TFMark::kAlbumSlots);
    for (int32_t p = 1; p <= count; ++p)
      if (Collected(MarkTable->Album()[size_t(p)]))
        pages = p / kPhotosPerPage + (p % kPhotosPerPage != 0 ? 1 : 0);
  }
  return uint8_t(pages == 0 ? 1 : pages);
}

void TPotoBookForm::RecalcPages() {
  PageCount = CountPages();
  Page = 1;
}

void TPotoBookForm::OpenFromUse() {
  // Set before the panels appear, so that ClickPhoto swallows one release: the one belonging to
  // the click that opened the book.
  SkipRelease = 1;
  RecalcPages();
  Open();
}

void TPotoBookForm::Open() {
  TFq_FixedForm::Show();
  PageCount = CountPages();
  if (LocalPlayer) LocalPlayer->PhotoBookFlag = 1;
  // ShowPage only turns panels on, so those left from an earlier page must be cleared first.
  ClearPanels();
  ShowPage(Page);
  Sleep(50);
  // Opening again without a Hide in between lets the music run on instead of starting it over.
  if (MusicStarted == 0) {
    PlayMusic("Sound\\BGM0017.wav", false);
    MusicStarted = 1;
  }
}

void TPotoBookForm::Hide() {
  TFq_FixedForm::Hide();
  // A zero flag means Open has not run since the last close, so the interface and the map's music
  // are left alone.
  if (!LocalPlayer || LocalPlayer->PhotoBookFlag == 0) return;
  ShowGameUi(1, false);
  Sleep(50);
  const uint16_t map = LocalPlayer->SceneNumber;
  // Tested before the scene record, so on this map a player who is not in robot style gets this
  // track whatever the record names.
  if (map == photo_book::kRobotMusicMap && !LocalPlayer->IsRobotStyle()) {
    PlayMusic("Sound\\BGM0031.wav", false);
  } else if (SceneTable && SceneTable->IndexOf(map) != 0) {
    const std::string music = SceneTable->RecordOf(map).Str(tables::scene_field::Music,
                                                            tables::scene_field::MusicCapacity);
    PlayMusic("Sound\\" + music + ".wav", false);
  } else {
    // A map without a scene record has no music: the book's stops.
    StopMusic();
  }
  // Lets the next Open start the book's music again.
  MusicStarted = 0;
  LocalPlayer->PhotoBookFlag = 0;
}

void TPotoBookForm::ClearPanels() {
  for (int32_t n = 1; n <= kPhotosPerPage; ++n) {
    Panels[size_t(n)]->Visible = false;
    Panels[size_t(n)]->PictureIndex = -1;
  }
}

void TPotoBookForm::ShowPage(uint8_t Number) {
  if (!MarkTable) return;
  const int32_t count = std::min<int32_t>(MarkTable->AlbumCount(), TFMark::kAlbumSlots);
  // Page 2 starts at position 21; position 25 then falls on panel 24 % 20 + 1 = 5.
  const int32_t first = (int32_t(Number) - 1) * kPhotosPerPage + 1;
  for (int32_t p = first; p < first + kPhotosPerPage && p <= count; ++p) {
    const uint16_t mark = MarkTable->Album()[size_t(p)];
    // An uncollected mark leaves its panel empty instead of moving later photos up, because
    // ClickPhoto works the position out from the panel's tag.
    if (mark == 0 || !Collected(mark)) continue;
    TFq_panel& panel = *Panels[size_t((p - 1) % kPhotosPerPage + 1)];
    panel.PictureName = PhotoName("P1", p);
    panel.PictureIndex = PicDB ? PicDB->IndexOrLoad(panel.PictureName) : -1;
    panel.Visible = true;
  }
}

void TPotoBookForm::PrevPage() {
  // Page is unsigned and 1-based, so it must not drop below 1.
  if (Page < 2) return;
  --Page;
  ClearPanels();
  ShowPage(Page);
}

void TPotoBookForm::NextPage() {
  if (Page >= PageCount) return;
  ++Page;
  ClearPanels();
  ShowPage(Page);
}

void TPotoBookForm::PressTag(int32_t Tag) {
  PressedPhoto = Tag;
}

void TPotoBookForm::ClickPhoto(int32_t Tag) {
  if (SkipRelease != 0) {
    SkipRelease = 0;
    return;
  }
  if (PressedPhoto == 0) return;
  // A press on one photo released over another cancels the click.
  if (PressedPhoto != Tag) {
    PressedPhoto = 0;
    return;
  }
  // The inverse of the panel choice in ShowPage: page 2, tag 5 is position 25.
  const int32_t p = (int32_t(Page) - 1) * kPhotosPerPage + Tag;
  const bool man = LocalPlayer && LocalPlayer->BodyType == 3;
  const std::string film = PhotoName(man ? "M1" : "W1", p);
  // The second film needs both the special position and the special mark, besides the photo's own
  // mark.
  if (SpecialIndex(p) != 0 && Collected(kSpecialMark))
    AlternateFilm = PhotoName(man ? "AM1" : "AW1", p);
  StartMovie(film, 1);
  // Only out of sight: the book stays open under the film.
  SetVisible(false);
  PressedPhoto = 0;
}

void TPotoBookForm::Paint() {
  namespace b = photo_book;
  TFq_FixedForm::Paint();
  if (!PicDB) return;
  Background = PicDB->IndexOfJpg("PhotoBook");
  if (Background < 0) {
    PicDB->LoadJpgFile(ExeDir + "Menu\\Skins\\White\\", "PhotoBook");
    PicDB->LoadFromPacks("PhotoBook", 1, 0, false);
    // Looked up again after loading, because the index comes from the lookup; if it is still
    // negative, the background is skipped.
    Background = PicDB->IndexOfJpg("PhotoBook");
  }
  if (Background >= 0) PicDB->DrawJpg(Background, 0, 0, 0);
  if (DigitPicture < 0) return;
  const std::string text = std::to_string(Page) + "/" + std::to_string(PageCount);
  // Half a glyph is 4 pixels, so the text is centred on kCounterX: "1/3" starts at 418 - 12 = 406.
  int32_t x = b::kCounterX - 4 * int32_t(text.size());
  for (const char c : text) {
    // Glyphs are stacked 10 pixels apart in one picture, each digit at its own value: '3' is cut
    // from 30 to 40, the slash from 110 to 120.
    const int32_t g = c == '/' ? b::kSlashGlyph : c - '0';
    PicDB->DrawRect(DigitPicture, x, b::kCounterY,
                    TRect{0, g * b::kGlyphH, b::kGlyphW, (g + 1) * b::kGlyphH}, true, 0);
    x += b::kGlyphW;
  }
}

void RegisterWindowClasses_potoBook(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TPotoBookForm",
                      registration::WindowClass<TPotoBookForm>("features/housing", {&PhotoBook}));
}
