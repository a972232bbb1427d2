// Fonts, glyph addressing, the glyph caches and cached 12/16-pixel text.
#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "graphics/primitives.h"
#include "platform/locale.h"
#include "tests/text/font_test_util.h"
#include "text/draw_font_runs.h"

namespace fonttest {
namespace {

using fixtures::Big5GlyphIndex;

constexpr TColor kWhite = 0xFFFFFF, kRed = 0x0000FF;
constexpr uint16_t kWhite16 = 0xFFFF, kRed16 = 0xF800;
constexpr int kIndexA = 'A' - 0x20;

TEST(FontNames, FileNameBySizeWidthQualityAndLocale) {
  struct Case {
    uint8_t size, wide, quality;
    const char* traditional;
    const char* simplified;
  } cases[] = {
      {12, 0, 0, "EM0612.fnt", "EM0612.fnt"},
      {12, 1, 0, "CM1212.fnt", "SCM1212.fnt"},
      {16, 0, 0, "EM0816.fnt", "EM0816.fnt"},
      {16, 1, 0, "CM1616.fnt", "SCM1616.fnt"},
      {24, 0, 1, "EQ1224.fnt", "EQ1224.fnt"},
      {24, 1, 1, "CQ2424.fnt", "SCQ2424.fnt"},
      {16, 2, 0, "", ""},
      {16, 0, 2, "", ""},
  };
  for (const Case& c : cases) {
    platform::SetThreadLocale(kTraditional);
    EXPECT_EQ(TDrawFont::FontFileName(c.size, c.wide, c.quality), c.traditional);
    platform::SetThreadLocale(kSimplified);
    EXPECT_EQ(TDrawFont::FontFileName(c.size, c.wide, c.quality), c.simplified);
  }
  platform::SetThreadLocale(kTraditional);
}

TEST(FontNames, LocaleIdsAndTests) {
  struct Case {
    const char* name;
    uint32_t id;
    bool chinese, simplified;
  } cases[] = {
      {"zh_CN.UTF-8", 0x0804, true, true},   {"zh_SG", 0x1004, true, true},
      {"zh_TW.Big5", 0x0404, true, false},   {"zh-hk", 0x0C04, true, false},
      {"en_US.UTF-8", 0x0409, false, false}, {"", 0x0409, false, false},
      {"C", 0x0409, false, false},           {"zh", 0x0409, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platform::LocaleIdFromName(c.name), c.id);
    platform::SetThreadLocale(c.id);
    EXPECT_EQ(IsChineseLocale(), c.chinese);
    EXPECT_EQ(IsSimplifiedChinese(), c.simplified);
  }
  platform::SetThreadLocale(kTraditional);
}

TEST(FontNames, ColourPackingAndGlyphOffsets) {
  EXPECT_EQ(ColorToRGB565(0x00FFFFFF), 0xFFFF);
  EXPECT_EQ(ColorToRGB565(0x000000FF), 0xF800);
  EXPECT_EQ(ColorToRGB565(0x0000FF00), 0x07E0);
  EXPECT_EQ(ColorToRGB565(0x00FF0000), 0x001F);
  EXPECT_EQ(ColorToRGB565(0xFF000000), 0x0000);
  EXPECT_EQ(ColorToRGB565(0x00081018), (3 << 11) | (4 << 5) | 1);

  // 16-bit colour names: white stays white, $F800 is red, 31 is blue.
  EXPECT_EQ(RGB565ToColor(0xFFFF), 0x00FFFFFFu);
  EXPECT_EQ(RGB565ToColor(0xF800), 0x000000FFu);
  EXPECT_EQ(RGB565ToColor(0x001F), 0x00FF0000u);
  EXPECT_EQ(RGB565ToColor(0x8410), 0x00848284u);
  for (uint32_t c = 0; c <= 0xFFFF; c += 7)
    ASSERT_EQ(ColorToRGB565(RGB565ToColor(uint16_t(c))), c);

  struct Case {
    uint8_t b1, b2;
    int32_t size;
    bool wide;
    int32_t offset;
  } cases[] = {
      {'A', 0, 12, false, 33 * 9},
      {'A', 0, 16, false, 33 * 16},
      {0x7F, 0, 16, false, 95 * 16},
      {0x1F, 0, 16, false, 0},
      {0x80, 0, 16, false, 0},
      {0xA1, 0x40, 16, true, 0},
      {0xA1, 0xA1, 16, true, 63 * 32},
      {0xA2, 0x40, 12, true, 157 * 18},
      {0xF9, 0xFE, 16, true, (157 * 88 + 156) * 32},
      {0xFE, 0xFE, 16, true, (157 * 93 + 156) * 32},
      {0xA4, 0x7F, 16, true, 0},
      {0xA0, 0x40, 16, true, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GlyphOffset(c.b1, c.b2, c.size, c.wide), c.offset) << int(c.b1) << " " << int(c.b2);
}

TEST_F(FontTest, LoadsWholeFilesAndTheSimplifiedCopiesOnSimplifiedLocales) {
  EXPECT_EQ(Font().Half12.size(), 864u);
  EXPECT_EQ(Font().Full12.size(), 265'644u);
  EXPECT_EQ(Font().Half16.size(), 1'536u);
  EXPECT_EQ(Font().Full16.size(), 472'256u);
  EXPECT_EQ(Font().Half24.size(), 13'824u);
  // The large 24-point font waits for the first 24-point text.
  EXPECT_TRUE(Font().Full24.empty());
  EXPECT_TRUE(Font().HasAnyFont());
  NewTarget(60, 30, 0);
  Font().TextOut24(2, 2, "\xA5\x41", 100, 26, kWhite, kRed, 0);
  EXPECT_EQ(Font().Full24.size(), 4'250'304u);

  // The Simplified copies carry an extra dot at the bottom left; half-width
  // fonts have no copies.
  const int32_t full = Big5GlyphIndex(0xA5, 0x41);
  for (uint32_t locale : {0x0404u, 0x0C04u, 0x0804u, 0x1004u}) {
    SCOPED_TRACE(locale);
    UseFonts("Font\\", locale);
    NewTarget(60, 30, 0);
    Font().TextOut16(4, 4,
                     "\xA5\x41"
                     "A",
                     100, 20, kWhite, kRed, 0);
    const bool simplified = locale == 0x0804 || locale == 0x1004;
    ExpectGlyph(FontFile::Full16, full, 4, 4, kWhite16, {}, simplified);
    ExpectGlyph(FontFile::Half16, kIndexA, 20, 4, kWhite16);
    EXPECT_TRUE(MatchesExpected());
  }
}

TEST_F(FontTest, MissingFolderLoadsNothingAndDrawsNothing) {
  UseFonts("NoSuchFolder");
  EXPECT_TRUE(Font().Half16.empty() && Font().Full16.empty() && Font().Full24.empty());
  Font().TextOut16(4, 4, "A\xA5\x41", 100, 20, kWhite, kRed, 0);
  Font().TextOut24(4, 4, "A\xA5\x41", 100, 20, kWhite, kRed, 3);
  Font().TextOut12Styled(4, 4, "A\xA5\x41", kWhite, kRed, 0);
  EXPECT_TRUE(Untouched());
}

// What a cached cell shows, pass by pass, per style (the glyph at pen x, y).
void ExpectCell(FontTest& t, FontFile file, int32_t index, int64_t x, int64_t y, int32_t cellW,
                int32_t cellH, uint8_t style, bool half) {
  const auto stamp = [&](int dx, int dy, uint16_t c) {
    t.ExpectGlyph(file, index, x + dx, y + dy, c);
  };
  switch (style) {
    case 0:
      stamp(0, 0, kWhite16);
      break;
    case 1:
      stamp(1, 1, kRed16);
      stamp(0, 1, kRed16);
      stamp(0, 0, kWhite16);
      break;
    case 2:
      for (const OutlineOffset& o : OutlineOffsets)
        stamp(o.Dx, o.Dy, kRed16);
      stamp(0, 0, kWhite16);
      break;
    case 3:
      stamp(half ? 1 : 0, half ? 1 : 0, kWhite16);
      break;
    case 4:
      t.ExpectFill(x - 1, y - 1 + cellH - 1, x - 1 + cellW, y - 1 + cellH, kRed16);
      stamp(0, 0, kWhite16);
      break;
    case 5:
      t.ExpectFill(x - 1, y - 1, x - 1 + cellW, y - 1 + cellH, kRed16);
      stamp(0, 0, kWhite16);
      break;
    default:
      break;
  }
}

TEST_F(FontTest, EveryStyleOf16And12PixelText) {
  const int32_t full = Big5GlyphIndex(0xA5, 0x41);
  for (uint8_t style : {0, 1, 2, 3, 4, 5, 6, 255}) {
    SCOPED_TRACE(int(style));
    NewTarget(120, 60, Rgb(3, 7, 3));
    // 16-pixel: full-width advances 16, half-width 8.
    Font().TextOut16(10, 6,
                     "\xA5\x41"
                     "AA",
                     200, 20, kWhite, kRed, style);
    ExpectCell(*this, FontFile::Full16, full, 10, 6, 18, 18, style, false);
    ExpectCell(*this, FontFile::Half16, kIndexA, 26, 6, 10, 18, style, true);
    ExpectCell(*this, FontFile::Half16, kIndexA, 34, 6, 10, 18, style, true);
    // 12-pixel: full-width advances 14, half-width 8 with the 16-pixel
    // half-width font two pixels higher.
    Font().TextOut12(10, 34,
                     "\xA5\x41"
                     "A",
                     200, 20, kWhite, kRed, style);
    ExpectCell(*this, FontFile::Full12, full, 10, 34, 14, 14, style, false);
    ExpectCell(*this, FontFile::Half16, kIndexA, 24, 32, 10, 18, style, true);
    EXPECT_TRUE(MatchesExpected());
  }
}

TEST_F(FontTest, WrapsBeforeTheCharacterThatWouldPassWrapWidth) {
  // Six full-width characters fit in 100 pixels (pen 80 + 18 - 2 = 96); the
  // seventh starts the next line.
  std::string text;
  for (uint8_t t = 0x41; t < 0x48; ++t)
    text += {char(0xA5), char(t)};
  Font().TextOut16(2, 2, text, 100, 30, kWhite, kRed, 0);
  for (int k = 0; k < 6; ++k)
    ExpectGlyph(FontFile::Full16, Big5GlyphIndex(0xA5, uint8_t(0x41 + k)), 2 + 16 * k, 2, kWhite16);
  ExpectGlyph(FontFile::Full16, Big5GlyphIndex(0xA5, 0x47), 2, 32, kWhite16);
  EXPECT_TRUE(MatchesExpected());

  // A wrap width below one cell moves every character down, the first too.
  NewTarget(60, 100, 0);
  Font().TextOut16(2, 2, "AB", 5, 30, kWhite, kRed, 0);
  ExpectGlyph(FontFile::Half16, kIndexA, 2, 32, kWhite16);
  ExpectGlyph(FontFile::Half16, kIndexA + 1, 2, 62, kWhite16);
  EXPECT_TRUE(MatchesExpected());
}

TEST_F(FontTest, WrapsWholeWordsAndCutsOnlyAWordWiderThanTheLine) {
  // Half-width letters advance 8 pixels; a letter fits while pen + 8 <= 36.
  struct Case {
    const char* text;
    std::vector<std::pair<int, int>> pens;  // (x, line) of each drawn letter
  } cases[] = {
      // "CD" would end past the width: both go down, not only the D.
      {"AB CD", {{0, 0}, {8, 0}, {0, 1}, {8, 1}}},
      // The blank the line ends at is not drawn at the next line's start.
      {"ABCD EF", {{0, 0}, {8, 0}, {16, 0}, {24, 0}, {0, 1}, {8, 1}}},
      // A word wider than a line fills the line it starts on.
      {"A BCDEFG", {{0, 0}, {16, 0}, {24, 0}, {0, 1}, {8, 1}, {16, 1}, {24, 1}}},
      // A word after a full-width character moves whole as well.
      {"\xA5\x41"
       "BCD",
       {{0, 0}, {0, 1}, {8, 1}, {16, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    NewTarget(80, 80, 0);
    Font().TextOut16(2, 2, c.text, 36, 30, kWhite, kRed, 0);
    size_t k = 0;
    for (const char* p = c.text; *p != 0; ++p) {
      if (*p == ' ') continue;
      ASSERT_LT(k, c.pens.size());
      const auto [x, line] = c.pens[k++];
      if (uint8_t(*p) >= 0x80) {
        ExpectGlyph(FontFile::Full16, Big5GlyphIndex(uint8_t(p[0]), uint8_t(p[1])), 2 + x,
                    2 + 30 * line, kWhite16);
        ++p;
      } else {
        ExpectGlyph(FontFile::Half16, *p - 0x20, 2 + x, 2 + 30 * line, kWhite16);
      }
    }
    EXPECT_EQ(k, c.pens.size());
    EXPECT_TRUE(MatchesExpected());
    // The line count measures the same layout.
    EXPECT_EQ(TDrawFont::WrappedLines(16, c.text, 36), c.pens.back().second + 1);
  }
  EXPECT_EQ(TDrawFont::WrappedLines(16, "AB", 5), 3);  // every letter down a line, the first too
  EXPECT_EQ(TDrawFont::WrappedLines(12, "", 36), 1);
}

TEST_F(FontTest, BlanksLeadBytesAndEmptyGlyphs) {
  // Blanks only: nothing drawn, nothing cached.
  Font().TextOut16(2, 2, "  \t\x01 ", 100, 20, kWhite, kRed, 5);
  EXPECT_TRUE(Untouched());
  EXPECT_EQ(HalfGlyphCache16.Cursor, 0);

  // A leading blank is drawn (as a blank cell).
  Font().TextOut16(2, 2, " AB", 100, 20, kWhite, kRed, 0);
  ExpectGlyph(FontFile::Half16, kIndexA, 10, 2, kWhite16);
  ExpectGlyph(FontFile::Half16, kIndexA + 1, 18, 2, kWhite16);
  // Lead FA..FE is no Big5 lead: two half-width blanks; a final lone lead is
  // one more blank.
  Font().TextOut16(2, 30,
                   "\xFA\xFE"
                   "A\xA4",
                   100, 20, kWhite, kRed, 0);
  ExpectGlyph(FontFile::Half16, kIndexA, 18, 30, kWhite16);
  EXPECT_TRUE(MatchesExpected());

  // The ideographic space A140 (offset 0) leaves its cell clear in every style.
  for (uint8_t style = 0; style < 6; ++style)
    Font().TextOut16(2, 60, "\xA1\x40", 100, 20, kWhite, kRed, style);
  EXPECT_TRUE(MatchesExpected());
}

TEST_F(FontTest, CacheClaimsRoundRobinFromEntryOne) {
  std::vector<std::string> chars;
  for (uint8_t lead = 0xA4; chars.size() < 402; ++lead)
    for (uint8_t trail = 0x40; trail <= 0x7E && chars.size() < 402; ++trail)
      chars.push_back({char(lead), char(trail)});
  const auto offsetOf = [&](size_t k) {
    return GlyphOffset(uint8_t(chars[k][0]), uint8_t(chars[k][1]), 16, true);
  };
  for (size_t k = 0; k < 401; ++k)
    Font().TextOut16(0, 0, chars[k], 100, 20, kWhite, kRed, 0);
  EXPECT_EQ(GlyphCache16.Entries[2].Offset, offsetOf(1));
  EXPECT_EQ(GlyphCache16.Entries[399].Offset, offsetOf(398));
  EXPECT_EQ(GlyphCache16.Entries[0].Offset, offsetOf(399));
  EXPECT_EQ(GlyphCache16.Entries[1].Offset, offsetOf(400));  // evicted the first
  EXPECT_EQ(GlyphCache16.Cursor, 1);

  // Colour and style are keys: a new colour or style takes a new entry.
  Font().TextOut16(0, 0, chars[1], 100, 20, kWhite, kRed, 0);
  EXPECT_EQ(GlyphCache16.Cursor, 1);
  Font().TextOut16(0, 0, chars[1], 100, 20, kRed, kRed, 0);
  Font().TextOut16(0, 0, chars[1], 100, 20, kWhite, kRed, 1);
  EXPECT_EQ(GlyphCache16.Cursor, 3);

  // 12- and 16-pixel text share the half-width cache.
  Font().TextOut12(0, 0, "A", 100, 20, kWhite, kRed, 0);
  Font().TextOut16(0, 0, "A", 100, 20, kWhite, kRed, 0);
  EXPECT_EQ(HalfGlyphCache16.Cursor, 1);
}

// A window's worth of Latin text in a few colours (every printable
// character in three colours here) fits the half-width cache: drawn again,
// it claims no cell, so its kept runs stay valid frame after frame.
TEST_F(FontTest, AWindowOfHalfWidthTextInThreeColoursFitsTheCache) {
  NewTarget(800, 60, 0);
  std::string all;
  for (char c = 0x21; c < 0x7F; ++c)
    all.push_back(c);
  const TColor colours[] = {kWhite, kRed, 0x00FF00};
  const auto draw = [&] {
    for (int k = 0; k < 3; ++k)
      Font().TextOut16(0, 20 * k, all, 800, 20, colours[k], kRed, 0);
  };
  draw();
  const uint64_t filled = textruns::GlyphCacheGeneration();
  draw();
  EXPECT_EQ(textruns::GlyphCacheGeneration(), filled);
}

TEST_F(FontTest, FreeingTheCachesKeepsTheOutputAndTheCursors) {
  const std::string text = "Ab\xA5\x41\xA6\xA1 x";
  Font().TextOut16(3, 3, text, 60, 20, kWhite, kRed, 2);
  Font().TextOut12(3, 50, text, 60, 20, kWhite, kRed, 4);
  const std::vector<uint16_t> first = Snapshot();
  const int32_t cursor16 = GlyphCache16.Cursor, cursorHalf = HalfGlyphCache16.Cursor;

  TDrawFont::FreeGlyphCaches();
  for (const TGlyphCache* c : {&GlyphCache12, &GlyphCache16, &HalfGlyphCache16})
    for (int32_t i = 0; i < c->Count; ++i)
      EXPECT_EQ(c->Entries[i].Pixels, nullptr);
  EXPECT_EQ(GlyphCache16.Cursor, cursor16);
  EXPECT_EQ(HalfGlyphCache16.Cursor, cursorHalf);

  ClearTarget();
  Font().TextOut16(3, 3, text, 60, 20, kWhite, kRed, 2);
  Font().TextOut12(3, 50, text, 60, 20, kWhite, kRed, 4);
  EXPECT_EQ(Snapshot(), first);
}

// The cache lookup must give exactly the entry a scan from entry 0 gives: the
// first one holding all four keys, else the next entry round robin. Lookups
// are mixed with real draws (which fill entries), abandoned claims (left at
// offset -1), keys that cannot be indexed, and freeing, which turns entries
// back into zero entries that share one key. The full-width run has far more
// keys than cells, so entries are evicted all the time.
TEST_F(FontTest, CacheLookupsGiveTheFirstMatchingEntryLikeAScan) {
  const auto scan = [](const TGlyphCache& c, int32_t offset, uint8_t style, uint32_t colour,
                       uint32_t colour2) -> const GlyphCacheEntry* {
    for (int32_t i = 0; i < c.Count; ++i) {
      const GlyphCacheEntry& e = c.Entries[i];
      if (e.Offset == offset && e.Style == style && e.Colour == colour && e.Colour2 == colour2)
        return &e;
    }
    return &c.Entries[(c.Cursor + 1) % c.Count];
  };
  std::vector<std::string> wideChars = {"\xA1\x40"};  // the blank at offset 0
  for (uint8_t trail = 0x40; trail <= 0x7E; ++trail) {
    wideChars.push_back({char(0xA4), char(trail)});
    wideChars.push_back({char(0xA5), char(trail)});
  }
  const std::vector<std::string> halfChars = {" ", "A", "B", "C", "D", "E", "F", "G"};
  const TColor colours[] = {0, kWhite, kRed};
  const TColor colours2[] = {0, kRed};
  const uint8_t styles[] = {0, 2};
  for (const bool wide : {false, true}) {
    SCOPED_TRACE(wide ? "full width" : "half width");
    const std::vector<std::string>& chars = wide ? wideChars : halfChars;
    const TGlyphCache& cache = wide ? GlyphCache16 : HalfGlyphCache16;
    std::mt19937 rng(11);
    const auto pick = [&](auto& list) { return list[rng() % std::size(list)]; };
    for (int step = 0; step < 6000; ++step) {
      const uint32_t op = rng() % 100;
      const std::string& ch = pick(chars);
      if (op < 2) {
        TDrawFont::FreeGlyphCaches();
      } else if (op < 40) {
        // After an 'x' so that a lone blank is not skipped.
        Font().TextOut16(0, 0, "x" + ch, 100, 20, pick(colours), pick(colours2), pick(styles));
      } else {
        int32_t offset = GlyphOffset(uint8_t(ch[0]), wide ? uint8_t(ch[1]) : 0, 16, wide);
        uint32_t colour = ColorToRGB565(pick(colours));
        if (op < 45) offset = -1;        // matches only abandoned claims
        if (op == 45) colour = 0x10000;  // matches nothing
        const uint8_t style = pick(styles);
        const uint32_t colour2 = ColorToRGB565(pick(colours2));
        const GlyphCacheEntry* want = scan(cache, offset, style, colour, colour2);
        ASSERT_EQ(&GlyphCacheSlot(16, style, wide, colour2, colour, offset), want)
            << "step " << step;
      }
    }
  }
}

TEST_F(FontTest, ScrolledLineStartsAtTheLastBoundaryBeforeTheOffset) {
  // Offset 0 draws what the plain call draws on one line.
  Font().TextOut16(4, 4, "AB\xA5\x41z", 500, 20, kWhite, kRed, 1);
  const std::vector<uint16_t> plain = Snapshot();
  ClearTarget();
  Font().TextOut16Ex(4, 4, "AB\xA5\x41z", 100, 20, kWhite, kRed, 1, 0);
  EXPECT_EQ(Snapshot(), plain);

  // Offset 20 over six letters: the third letter (position 16) shows from
  // its cell column 4 at X - 1; the fourth has its glyph at X + 4.
  ClearTarget();
  Font().TextOut16Ex(40, 4, "ABCDEF", 100, 20, kWhite, kRed, 5, 20);
  ExpectFill(39, 3, 43, 21, kRed16);
  for (int k = 0; k < 3; ++k)
    ExpectCell(*this, FontFile::Half16, kIndexA + 3 + k, 44 + 8 * k, 4, 10, 18, 5, true);
  EXPECT_TRUE(MatchesExpected());
}

TEST_F(FontTest, ScrolledLineStopsAtMaxWidth) {
  // Full-width: drawn while the pen is within MaxWidth, cut at the right
  // limit; the third (pen 32 > 20) is not drawn.
  Font().TextOut16Ex(4, 4, "\xA5\x41\xA5\x42\xA5\x43", 20, 20, kWhite, kRed, 5, 0);
  ExpectCell(*this, FontFile::Full16, Big5GlyphIndex(0xA5, 0x41), 4, 4, 18, 18, 5, false);
  ExpectFill(19, 3, 23, 21, kRed16);
  for (int gx = 0; gx < 3; ++gx)
    for (int gy = 0; gy < 16; ++gy)
      if (fixtures::FixtureGlyphPixel(fixtures::FontFormatOf(FontFile::Full16),
                                      Big5GlyphIndex(0xA5, 0x42), gx, gy))
        ExpectPixel(20 + gx, 4 + gy, kWhite16);
  EXPECT_TRUE(MatchesExpected());

  // Half-width: drawn whole or not at all (pen 16 + 8 > 20 stops), but its
  // cache entry was taken first.
  NewTarget(100, 40, 0);
  Font().TextOut16Ex(4, 4, "ABCD", 20, 20, kWhite, kRed, 0, 0);
  ExpectGlyph(FontFile::Half16, kIndexA, 4, 4, kWhite16);
  ExpectGlyph(FontFile::Half16, kIndexA + 1, 12, 4, kWhite16);
  EXPECT_TRUE(MatchesExpected());
  EXPECT_EQ(HalfGlyphCache16.Cursor, 3);
}

TEST_F(FontTest, MissingOrCutFontEndsTheTextAtThatCharacter) {
  struct Case {
    const char* folder;
    const char* text;
    int drawn;  // characters drawn before the text ends
  } cases[] = {
      {"FontNoFull",
       "A\xA5\x41"
       "B",
       1},
      {"FontNoFull",
       "A\xA1\x40"
       "B",
       3},  // offset 0 reads nothing
      {"FontNoHalf",
       "\xA5\x41"
       "A",
       1},
      {"FontCut",
       "!\xA1\x41\xA2\x40"
       "B",
       2},
      {"FontCut", "!@A\xA1\x41", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + " " + c.text);
    UseFonts(c.folder);
    NewTarget(100, 30, 0);
    Font().TextOut16(2, 2, c.text, 100, 20, kWhite, kRed, 0);
    const std::string text = c.text;
    int64_t pen = 2;
    for (size_t i = 0, k = 0; i < text.size() && int(k) < c.drawn; ++k) {
      const auto b = uint8_t(text[i]);
      if (b >= 0xA1) {
        ExpectGlyph(FontFile::Full16, Big5GlyphIndex(b, uint8_t(text[i + 1])), pen, 2, kWhite16);
        i += 2;
        pen += 16;
      } else {
        ExpectGlyph(FontFile::Half16, b - 0x20, pen, 2, kWhite16);
        i += 1;
        pen += 8;
      }
    }
    EXPECT_TRUE(MatchesExpected());
  }
  // The entry of the character that failed stays claimed.
  UseFonts("FontNoFull");
  Font().TextOut16(2, 2, "\xA5\x41", 100, 20, kWhite, kRed, 0);
  EXPECT_EQ(GlyphCache16.Cursor, 1);
  EXPECT_EQ(GlyphCache16.Entries[1].Offset, -1);
}

TEST_F(FontTest, OnlyTheFirst32768BytesAreDrawn) {
  // Every character wraps onto the same place (wrap width 0, line step 0).
  const auto draw = [&](size_t blanks) {
    ClearTarget();
    Font().TextOut16(4, 4, std::string(blanks, ' ') + "A", 0, 0, kWhite, kRed, 0);
    Font().TextOut24(40, 4, std::string(blanks, ' ') + "A", 0, 0, kWhite, kRed, 3);
    return !Untouched();
  };
  EXPECT_TRUE(draw(kMaxTextBytes - 1));
  EXPECT_FALSE(draw(kMaxTextBytes));
}

TEST_F(FontTest, CellsAreClippedAtTheTargetEdges) {
  // Exactly sized target: any write outside it is caught by the sanitizer.
  NewTarget(20, 12, 0);
  for (int32_t x : {-30, -9, -1, 0, 5, 12, 19, 25})
    for (int32_t y : {-20, -5, 0, 6, 11, 30})
      for (uint8_t style : {1, 2, 5}) {
        Font().TextOut16(x, y,
                         "A\xA5\x41"
                         "b",
                         100, 20, kWhite, kRed, style);
        Font().TextOut12(x, y,
                         "A\xA5\x41"
                         "b",
                         100, 20, kWhite, kRed, style);
        Font().TextOut16Ex(x, y,
                           "A\xA5\x41"
                           "b",
                           30, 20, kWhite, kRed, style, 5);
      }
  // A cell at (-1, -1) shows its glyph from the target's corner.
  NewTarget(20, 20, 0);
  Font().TextOut16(0, 0, "A", 100, 20, kWhite, kRed, 0);
  ExpectGlyph(FontFile::Half16, kIndexA, 0, 0, kWhite16);
  EXPECT_TRUE(MatchesExpected());
}

// A text drawn again while its cells stay cached is copied from its kept run:
// the same pixels and key colour as drawing it glyph by glyph, with the glyph
// caches left as those all-hit lookups leave them, for both sizes, the
// styles, wrapping, overlapping cells and every edge of the target.
TEST_F(FontTest, KeptRunsDrawWhatTheGlyphByGlyphDrawingDraws) {
  struct Case {
    const char* what;
    int32_t size;
    int32_t x, y;
    const char* text;
    int32_t wrap;
    uint8_t style;
    TColor colour, colour2;
  };
  const std::string mixed = "Ab\xA5\x41\xA6\xA1 x";
  const TColor keyColour = RGB565ToColor(GlyphKeyColour);
  const Case cases[] = {
      {"16 inside", 16, 4, 4, mixed.c_str(), 300, 1, kWhite, 0x202020},
      {"12, half-width raised", 12, 4, 6, mixed.c_str(), 300, 0, kWhite, kRed},
      {"wrapped", 16, 2, 2, "ABCDEFGH\xA5\x41\xA5\x42", 40, 2, kWhite, kRed},
      {"outline", 12, 3, 30, mixed.c_str(), 300, 2, kRed, kWhite},
      {"shifted", 16, 3, 3, mixed.c_str(), 300, 3, kWhite, kRed},
      {"underline", 12, 3, 3, mixed.c_str(), 300, 4, kWhite, kRed},
      {"boxed", 16, 3, 3, mixed.c_str(), 300, 5, kWhite, kRed},
      {"cut left and top", 16, -7, -5, mixed.c_str(), 300, 1, kWhite, kRed},
      {"cut right and bottom", 16, 150, 88, mixed.c_str(), 300, 1, kWhite, kRed},
      {"wholly outside", 16, 300, 0, mixed.c_str(), 300, 1, kWhite, kRed},
      {"second colour the key", 16, 2, 2, mixed.c_str(), 300, 5, kWhite, keyColour},
      {"both colours alike", 16, 2, 2, mixed.c_str(), 300, 1, kRed, kRed},
  };
  const auto draw = [&](const Case& c) {
    ClearTarget();
    KeyColor16 = 0x1234;
    if (c.size == 12)
      Font().TextOut12(c.x, c.y, c.text, c.wrap, 18, c.colour, c.colour2, c.style);
    else
      Font().TextOut16(c.x, c.y, c.text, c.wrap, 18, c.colour, c.colour2, c.style);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    textruns::SetEnabled(false);
    draw(c);
    const std::vector<uint16_t> want = Snapshot();
    const uint16_t wantKey = KeyColor16;
    textruns::SetEnabled(true);
    draw(c);  // glyph by glyph, and kept
    ASSERT_EQ(textruns::RunsHeld(), 1u);
    const int32_t cursors[] = {GlyphCache12.Cursor, GlyphCache16.Cursor, HalfGlyphCache16.Cursor};
    const uint64_t generation = textruns::GlyphCacheGeneration();
    draw(c);  // from the run
    EXPECT_EQ(Snapshot(), want);
    EXPECT_EQ(KeyColor16, wantKey);
    EXPECT_EQ(textruns::GlyphCacheGeneration(), generation);
    EXPECT_EQ(GlyphCache12.Cursor, cursors[0]);
    EXPECT_EQ(GlyphCache16.Cursor, cursors[1]);
    EXPECT_EQ(HalfGlyphCache16.Cursor, cursors[2]);
  }
  KeyColor16 = 0;
}

// A change of the cached cells sends the next draw back to the glyphs: fonts
// made anew (the caches freed) with the full-width font missing end the text
// at its first Big5 character, as they do without kept runs. A new colour is
// a text of its own, and the runs keep to their budget.
TEST_F(FontTest, KeptRunsFollowTheCellsColoursAndBudget) {
  textruns::Clear();
  const std::string text = "AB\xA5\x41";
  NewTarget(100, 30, 0);
  Font().TextOut16(2, 2, text, 100, 20, kWhite, kRed, 0);
  Font().TextOut16(2, 2, text, 100, 20, kWhite, kRed, 0);
  ASSERT_EQ(textruns::RunsHeld(), 1u);
  UseFonts("FontNoFull");
  NewTarget(100, 30, 0);
  Font().TextOut16(2, 2, text, 100, 20, kWhite, kRed, 0);
  ExpectGlyph(FontFile::Half16, kIndexA, 2, 2, kWhite16);
  ExpectGlyph(FontFile::Half16, kIndexA + 1, 10, 2, kWhite16);
  EXPECT_TRUE(MatchesExpected());

  UseFonts("Font");
  textruns::Clear();
  NewTarget(100, 30, 0);
  for (TColor colour : {kWhite, kWhite, kRed, kRed})
    Font().TextOut16(2, 2, "AB", 100, 20, colour, kRed, 0);
  ExpectGlyph(FontFile::Half16, kIndexA, 2, 2, kRed16);
  ExpectGlyph(FontFile::Half16, kIndexA + 1, 10, 2, kRed16);
  EXPECT_TRUE(MatchesExpected());
  EXPECT_EQ(textruns::RunsHeld(), 2u);

  const size_t half = textruns::BytesHeld() / 2 + 1;
  textruns::SetBudget(half);
  EXPECT_EQ(textruns::RunsHeld(), 1u) << "the least recently drawn went";
  EXPECT_LE(textruns::BytesHeld(), half);
  textruns::SetBudget(0);
  EXPECT_EQ(textruns::RunsHeld(), 0u);
  EXPECT_EQ(textruns::BytesHeld(), 0u);
  Font().TextOut16(2, 2, "AB", 100, 20, kWhite, kRed, 0);
  Font().TextOut16(2, 2, "AB", 100, 20, kWhite, kRed, 0);
  EXPECT_EQ(textruns::RunsHeld(), 0u);
  textruns::SetBudget(size_t(1) << 20);
}

}  // namespace
}  // namespace fonttest
