/*
 * Builds the font folders the text tests draw from and checks drawn pixels against an expected
 * picture. The installation is written once and shared; each test then gets its own font object, a
 * target the font draws into and a second buffer of the same size. The Expect methods paint that
 * second buffer, and MatchesExpected compares the two. UseFonts and NewTarget can come in either
 * order, since each attaches the target once both exist.
 */
#include "tests/text/font_test_util.h"

#include <algorithm>
#include <memory>

#include "platform/app_state.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "platform/locale.h"

namespace fonttest {
namespace {

const fixtures::TempDir& Installation() {
  static const std::unique_ptr<fixtures::TempDir> dir = [] {
    auto d = std::make_unique<fixtures::TempDir>();
    fixtures::WriteFontFolder(*d);
    fixtures::FontFolderOptions dot, noFull, noHalf, cut;
    dot.SimplifiedCopies = noHalf.SimplifiedCopies = false;
    dot.SingleDot = true;
    fixtures::WriteFontFolder(*d, dot, "FontDot");
    noFull.Missing = {FontFile::Full12, FontFile::Full16, FontFile::Full24};
    noHalf.Missing = {FontFile::Half12, FontFile::Half16, FontFile::Half24};
    fixtures::WriteFontFolder(*d, noFull, "FontNoFull");
    fixtures::WriteFontFolder(*d, noHalf, "FontNoHalf");
    for (FontFile f : {FontFile::Half12, FontFile::Full12, FontFile::Half16, FontFile::Full16,
                       FontFile::Half24, FontFile::Full24})
      cut.Truncated[f] = CutBytes(f);
    fixtures::WriteFontFolder(*d, cut, "FontCut");
    fixtures::FontFolderOptions ramp;
    ramp.Missing = {FontFile::Half12, FontFile::Full12, FontFile::Half16, FontFile::Full16,
                    FontFile::Full24};
    ramp.Painters[FontFile::Half24] = RampPixel;
    fixtures::WriteFontFolder(*d, ramp, "FontRamp");
    platform::SetInstallRoot(d->Path());
    platform::ForgetDirectoryCache();
    // UseFonts puts ExeDir before the folder name, so it must be set from the new root before a
    // font is made.
    ExeDir = platform::InstallRoot();
    return d;
  }();
  return *dir;
}

}  // namespace

// The extra half glyph puts the cut inside a glyph. A 16-byte half-width glyph gives 33 * 16 + 8 =
// 536 bytes, a 32-byte full-width one 157 * 32 + 16 = 5040.
size_t CutBytes(FontFile file) {
  // Half-width: glyphs up to '@' (index 32) whole, 'A' cut. Full-width: the
  // first row (lead A1) whole, the first glyph of A2 cut.
  const fixtures::FontFormat& f = fixtures::FontFormatOf(file);
  const size_t whole = f.Wide ? 157 : 33;
  return whole * size_t(f.GlyphBytes()) + size_t(f.GlyphBytes()) / 2;
}

// x must stay within 0 to 15, as 15 - x would wrap round in uint8_t beyond that. Twelve columns
// give 0 to 11 in the first row and 15 down to 4 in the second.
uint8_t RampPixel(const fixtures::FontFormat&, int32_t, int32_t x, int32_t y) {
  if (y == 0) return uint8_t(x);
  if (y == 1) return uint8_t(15 - x);
  return 0;
}

void FontTest::SetUpTestSuite() {
  Installation();
}

void FontTest::SetUp() {
  platform::SetAppMinimised(false);
  TDrawFont::ResetGlyphCaches();
  UseFonts("Font");
  NewTarget(200, 100, Rgb(3, 7, 3));
}

void FontTest::TearDown() {
  delete DrawFont;
  DrawFont = nullptr;
  TDrawFont::ResetGlyphCaches();
  platform::SetAppMinimised(false);
  platform::SetThreadLocale(kTraditional);
}

void FontTest::UseFonts(const std::string& folder, uint32_t locale) {
  // The locale comes before the constructor because the font file names depend on it.
  platform::SetThreadLocale(locale);
  delete DrawFont;
  DrawFont = new TDrawFont(ExeDir + folder);
  TDrawFont::ResetGlyphCaches();
  if (!target_.empty()) DrawFont->SetTarget(w_, h_, target_.data());
}

void FontTest::NewTarget(int32_t w, int32_t h, uint16_t fill) {
  w_ = w;
  h_ = h;
  fill_ = fill;
  target_.assign(size_t(w) * size_t(h), fill);
  expected_ = target_;
  // assign may have moved the buffer, so the font needs the new pointer.
  if (DrawFont) DrawFont->SetTarget(w, h, target_.data());
}

void FontTest::ExpectGlyph(FontFile file, int32_t index, int64_t x, int64_t y, uint16_t colour,
                           const fixtures::GlyphPainter& painter, bool simplified) {
  const fixtures::FontFormat& f = fixtures::FontFormatOf(file);
  for (int32_t gy = 0; gy < f.Height; ++gy)
    for (int32_t gx = 0; gx < f.Width; ++gx) {
      const uint8_t c = painter ? painter(f, index, gx, gy)
                                : fixtures::FixtureGlyphPixel(f, index, gx, gy, simplified);
      // Zero pixels are skipped, so whatever was expected beneath shows through and passes can be
      // stacked in drawing order.
      if (c) ExpectPixel(x + gx, y + gy, colour);
    }
}

// The right and bottom edges are exclusive and the box is clipped to the target: x from -1 to 17
// fills columns 0 to 16.
void FontTest::ExpectFill(int64_t x0, int64_t y0, int64_t x1, int64_t y1, uint16_t value) {
  for (int64_t y = std::max<int64_t>(y0, 0); y < std::min<int64_t>(y1, h_); ++y)
    for (int64_t x = std::max<int64_t>(x0, 0); x < std::min<int64_t>(x1, w_); ++x)
      expected_[size_t(y) * w_ + size_t(x)] = value;
}

::testing::AssertionResult FontTest::MatchesExpected() const {
  int wrong = 0;
  std::string first;
  for (int32_t y = 0; y < h_; ++y)
    for (int32_t x = 0; x < w_; ++x) {
      const uint16_t got = target_[size_t(y) * w_ + x], want = expected_[size_t(y) * w_ + x];
      if (got == want) continue;
      // Every wrong pixel is counted, but only the first five are described.
      if (wrong++ < 5) {
        char line[80];
        std::snprintf(line, sizeof line, " (%d,%d) got %04X want %04X;", x, y, got, want);
        first += line;
      }
    }
  if (wrong == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << wrong << " pixels differ:" << first;
}

// Compares with the fill value and not with expected_, so earlier Expect calls don't affect the
// answer.
bool FontTest::Untouched() const {
  return std::all_of(target_.begin(), target_.end(), [&](uint16_t p) { return p == fill_; });
}

}  // namespace fonttest
