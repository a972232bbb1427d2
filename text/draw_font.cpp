/*
 * Draws Big5 text into a 16-bit pixel target from one-bit font files, by way of cached coloured
 * cells. For each character the wrapped path calls PlaceCharacter, GlyphOffset, GlyphCacheSlot,
 * PrepareCell, CopyCell and Advance in that order; the scrolling path does its own placing.
 * Wrapped text whose lookups all hit is also stored as a run, which a later draw copies whole. The
 * caches and their indexes are globals shared by all TDrawFont objects, so code that takes a cell
 * away must report it through NoteGlyphCacheChange and keep the index in step.
 */
#include "text/draw_font.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <new>
#include <optional>
#include <utility>

#include "graphics/primitives.h"
#include "platform/files.h"
#include "platform/locale.h"
#include "platform/singletons.h"
#include "text/draw_font_internal.h"
#include "text/draw_font_runs.h"

using drawfont_detail::Advance;
using drawfont_detail::GlyphBytes;
using drawfont_detail::IsBig5PairAt;
using drawfont_detail::PlaceCharacter;
using drawfont_detail::TextPen;

namespace drawfont_detail {

// Decides which line the character at i goes on and leaves the sideways move to Advance. False
// means that a blank was swallowed by a line break: the caller must skip that byte without drawing
// or advancing. At size 16 with adjust -2 a pair needs 18 - 2 = 16 pixels, so a wrap width of 32
// holds two pairs and the third moves down.
bool PlaceCharacter(std::string_view text, size_t i, int32_t size, int32_t wrapWidth,
                    int32_t adjust, TextPen& pen) {
  const int64_t wf = size + 2, wh = size / 2 + 2;
  const auto breakLine = [&pen] {
    ++pen.Line;
    pen.X = 0;
  };
  if (IsBig5PairAt(text, i)) {
    // There is no test for pen.X > 0 here, so a wrap width narrower than one cell moves even the
    // first character down a line.
    if (pen.X + wf + adjust > wrapWidth) breakLine();
    return true;
  }
  if (pen.X > 0 && text[i] == ' ' && pen.X + 10 + adjust > wrapWidth) {
    // The blank the line ends at goes with the break.
    breakLine();
    pen.WordStart = true;
    return false;
  }
  // At the first letter of a word, its length is measured up to the next blank or Big5 pair, so
  // that a word which does not fit moves down whole.
  if (pen.X > 0 && pen.WordStart && text[i] != ' ') {
    size_t letters = 0;
    while (i + letters < text.size() && text[i + letters] != ' ' &&
           !IsBig5PairAt(text, i + letters))
      ++letters;
    // Every letter but the last counts by its advance, the last by its 10-pixel cell plus adjust.
    // At size 16 with adjust -2, five letters take 4 * 8 + 8 = 40. From pen.X 16 with wrap width
    // 50 they would reach 56, so the word moves. A word wider than a whole line stays and is split
    // letter by letter by the test below.
    const int64_t alone = (int64_t(letters) - 1) * (wh + adjust) + 10 + adjust;
    if (pen.X + alone > wrapWidth && alone <= wrapWidth) breakLine();
  }
  if (pen.X + 10 + adjust > wrapWidth) breakLine();
  return true;
}

// To be called once PlaceCharacter has returned true for the same i; returns the bytes used. A
// pair also sets WordStart, so a Latin word that directly follows a Big5 character can still move
// down whole.
size_t Advance(std::string_view text, size_t i, int32_t size, int32_t adjust, TextPen& pen) {
  const bool pair = IsBig5PairAt(text, i);
  pen.X += (pair ? size + 2 : size / 2 + 2) + adjust;
  pen.WordStart = pair || text[i] == ' ';
  return pair ? 2 : 1;
}

}  // namespace drawfont_detail

TDrawFont* DrawFont = nullptr;
[[maybe_unused]] const bool kTrackedDrawFont = platform::TrackSingleton("DrawFont", DrawFont);

namespace {

GlyphCacheEntry g_entries12[400];
GlyphCacheEntry g_entries16[400];
GlyphCacheEntry g_halfEntries16[400];

// Bytes of a cell buffer: rows rounded up to 8 bytes.
size_t CellBufferPixels(int32_t w, int32_t h) {
  // A 10-pixel row takes 20 bytes, rounded to 24, so an 18-row cell gets 216 pixels though 180 are
  // used. PrepareCell still sets rows w pixels apart, which leaves the spare room after the last
  // row.
  const size_t rowBytes = (size_t(w) * 2 + 7) / 8 * 8;
  return rowBytes * size_t(h) / 2;
}

// Leading and trailing bytes 20h and below removed.
bool IsBlank(std::string_view text) {
  // The cast matters where char is signed: Big5 bytes would be negative there and count as blank.
  // Empty text is blank as well.
  return std::all_of(text.begin(), text.end(), [](char c) { return uint8_t(c) <= 0x20; });
}

// Half-width glyphs share one cache whatever the text size, since they are drawn from the 16-pixel
// font.
TGlyphCache& CacheFor(int32_t size, bool wide) {
  if (!wide) return HalfGlyphCache16;
  return size == 12 ? GlyphCache12 : GlyphCache16;
}

// Where each key first appears in a cache, so that a lookup finds its entry
// without scanning every cell. It keeps the exact answer of a scan from
// entry 0, the zero entries of a fresh cache included. Keys that do not pack
// (negative or huge offsets, colours past 16 bits) are never indexed; a
// lookup with such a key scans.
//
// A flat table with linear probing: at most 400 keys in 1,024 places, so a
// lookup reads one or two places.
class FirstPlaces {
 public:
  void Clear() { std::fill(places_.begin(), places_.end(), Place{}); }
  // The place of the key, or of the empty place where it would go.
  int32_t& At(uint64_t key) {
    size_t p = Home(key);
    while (places_[p].Entry >= 0 && places_[p].Key != key)
      p = (p + 1) & kMask;
    // The key is written at once, but the place still counts as empty until the caller stores an
    // index of 0 or more through the reference.
    places_[p].Key = key;
    return places_[p].Entry;
  }
  int32_t Find(uint64_t key) const {
    // The loop has no bound of its own: it ends because 400 keys at most leave empty places among
    // the 1,024.
    for (size_t p = Home(key);; p = (p + 1) & kMask) {
      if (places_[p].Entry < 0) return -1;
      if (places_[p].Key == key) return places_[p].Entry;
    }
  }
  void Erase(uint64_t key) {
    size_t p = Home(key);
    // Key 0 is a real key (offset 0, style 0, both colours 0) and also what an empty place holds,
    // so Entry has to be tested along with Key.
    while (places_[p].Key != key || places_[p].Entry < 0) {
      if (places_[p].Entry < 0) return;
      p = (p + 1) & kMask;
    }
    // Later keys of the same run move back so that no probe stops short.
    for (size_t next = (p + 1) & kMask; places_[next].Entry >= 0; next = (next + 1) & kMask) {
      // With the hole at 10 and next at 11, a key whose home is 9 gives 2 >= 1 and moves back; one
      // whose home is 11 gives 0 >= 1 and stays, as a probe for it starts past the hole. The mask
      // keeps these distances right when a run wraps from 1023 to 0.
      const size_t home = Home(places_[next].Key);
      // `next` may fill the hole at p when its home is not in (p, next].
      if (((next - home) & kMask) >= ((next - p) & kMask)) {
        places_[p] = places_[next];
        p = next;
      }
    }
    places_[p] = Place{};
  }

 private:
  static constexpr size_t kSize = 1024, kMask = kSize - 1;
  struct Place {
    uint64_t Key = 0;
    int32_t Entry = -1;
  };
  // The shift by 54 keeps the top ten bits, giving 0 to 1023; it has to change together with
  // kSize.
  static size_t Home(uint64_t key) { return size_t((key * 0x9E3779B97F4A7C15ull) >> 54); }
  std::array<Place, kSize> places_{};
};

// While Built is false the contents of First are stale and must not be read; GlyphCacheSlot
// rebuilds them at the next lookup.
struct GlyphIndex {
  FirstPlaces First;
  bool Built = false;
};
GlyphIndex g_index12, g_index16, g_halfIndex16;

// Caches are told apart by address, so pass the global itself: a copy would be answered with the
// half-width index.
GlyphIndex& IndexOf(const TGlyphCache& cache) {
  if (&cache == &GlyphCache12) return g_index12;
  return &cache == &GlyphCache16 ? g_index16 : g_halfIndex16;
}

// 24 bits of offset, 8 of style and 16 for each colour fill the 64 exactly, and the range test
// keeps the fields from overlapping, so different glyphs never share a key. The last 16-pixel
// full-width glyph lies at offset 14756 * 32 = 472192, well below the limit.
std::optional<uint64_t> PackKey(int32_t offset, uint8_t style, uint32_t colour, uint32_t colour2) {
  if (offset < 0 || offset >= (1 << 24) || colour > 0xFFFF || colour2 > 0xFFFF) return {};
  return uint64_t(offset) | uint64_t(style) << 24 | uint64_t(colour) << 32 |
         uint64_t(colour2) << 48;
}

// A claimed entry not yet filled has Offset -1, which does not pack, so it stays out of the index.
std::optional<uint64_t> KeyOf(const GlyphCacheEntry& e) {
  return PackKey(e.Offset, e.Style, e.Colour, e.Colour2);
}

void BuildIndex(const TGlyphCache& cache, GlyphIndex& index) {
  index.First.Clear();
  for (int32_t i = 0; i < cache.Count; ++i) {
    if (const auto key = KeyOf(cache.Entries[i])) {
      int32_t& first = index.First.At(*key);
      // Entries are visited in rising order, so the first to arrive is the lowest and later
      // duplicates leave it alone.
      if (first < 0) first = i;
    }
  }
  index.Built = true;
}

// Entry `at` is about to lose its key: the key's first place moves on to the
// next entry that holds it, if any.
void UnindexEntry(const TGlyphCache& cache, GlyphIndex& index, int32_t at) {
  // The key is read from the entry itself, so this has to run before the entry's fields are
  // overwritten.
  const auto key = KeyOf(cache.Entries[at]);
  if (!index.Built || !key) return;
  if (index.First.Find(*key) != at) return;
  for (int32_t i = at + 1; i < cache.Count; ++i) {
    if (KeyOf(cache.Entries[i]) == key) {
      index.First.At(*key) = i;
      return;
    }
  }
  index.First.Erase(*key);
}

// Entry `at` has just taken its key.
void IndexEntry(const TGlyphCache& cache, GlyphIndex& index, int32_t at) {
  const auto key = KeyOf(cache.Entries[at]);
  if (!index.Built || !key) return;
  int32_t& first = index.First.At(*key);
  // A lower entry takes over from a higher one, which keeps the answer equal to that of a scan
  // from entry 0.
  if (first < 0 || first > at) first = at;
}

GlyphCacheEntry* ScanFirst(TGlyphCache& cache, int32_t Offset, uint8_t Style, uint32_t Colour16,
                           uint32_t Colour2_16) {
  GlyphCacheEntry* const end = cache.Entries + cache.Count;
  for (GlyphCacheEntry* e = cache.Entries; e != end; ++e) {
    if (e->Offset == Offset && e->Style == Style && e->Colour == Colour16 &&
        e->Colour2 == Colour2_16)
      return e;
  }
  return nullptr;
}

}  // namespace

// Each cell is two pixels wider and higher than its glyph (12 + 2, 16 + 2, 8 + 2). A glyph drawn
// at (1, 1) thus has a pixel to spare on every side for an outline.
TGlyphCache GlyphCache12{g_entries12, 400, 14, 14, 0};
TGlyphCache GlyphCache16{g_entries16, 400, 18, 18, 0};
TGlyphCache HalfGlyphCache16{g_halfEntries16, 400, 10, 18, 0};

const OutlineOffset OutlineOffsets[8] = {{-1, 0}, {-1, -1}, {0, -1}, {1, -1},
                                         {1, 0},  {1, 1},   {0, 1},  {-1, 1}};

// TColor has red in its low byte and RGB565 has it in the top bits: 0x0000FF becomes 0xF800.
uint16_t ColorToRGB565(TColor Colour) {
  const uint32_t r = Colour & 0xFF, g = (Colour >> 8) & 0xFF, b = (Colour >> 16) & 0xFF;
  return uint16_t(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// The top bits of each channel are repeated below, so 31 widens to 255 and not 248. Converting the
// result back gives the same 16-bit value.
TColor RGB565ToColor(uint16_t Colour16) {
  const uint32_t r5 = Colour16 >> 11, g6 = (Colour16 >> 5) & 0x3F, b5 = Colour16 & 0x1F;
  const uint32_t r = (r5 << 3) | (r5 >> 2), g = (g6 << 2) | (g6 >> 4), b = (b5 << 3) | (b5 >> 2);
  return TColor(r | (g << 8) | (b << 16));
}

bool IsChineseLocale() {
  return (GetThreadLocale() & 0x3FF) == 0x04;
}

// The low ten bits of the id are the language and the bits above them the sublanguage: 0x0804
// gives 2 and passes, 0x0404 gives 1 and does not.
bool IsSimplifiedChinese() {
  const uint32_t id = GetThreadLocale();
  const uint32_t sub = id >> 10;
  return (id & 0x3FF) == 0x04 && (sub == 2 || sub == 4);
}

// Offsets count bytes from the start of the font. In the 16-pixel font 'A' lies at (0x41 - 0x20) *
// 16 = 528, and the pair A4 40 at 157 * 3 * 32 = 15072. Bytes out of range give 0, which is the
// blank's glyph in a half-width font and stands for no glyph in a full-width one.
int32_t GlyphOffset(uint8_t Byte1, uint8_t Byte2, int32_t Size, bool Wide) {
  if (!Wide) {
    const int32_t bytes = ((Size / 2) * Size + 7) / 8;
    return (Byte1 >= 0x20 && Byte1 <= 0x7F) ? (Byte1 - 0x20) * bytes : 0;
  }
  const int32_t bytes = (Size * Size + 7) / 8;
  if (Byte1 < 0xA1 || Byte1 > 0xFE) return 0;
  const int32_t row = Byte1 - 0xA1;
  if (Byte2 >= 0x40 && Byte2 <= 0x7E) return (157 * row + (Byte2 - 0x40)) * bytes;
  if (Byte2 >= 0xA1 && Byte2 <= 0xFE) return (157 * row + 63 + (Byte2 - 0xA1)) * bytes;
  return 0;
}

// Bits run on from row to row without padding, highest bit first, so bit must also count the
// columns clipped at the right. A 12-pixel half-width glyph is 72 bits in 9 bytes. A negative
// Column or Row draws nothing at all rather than a clipped glyph.
void PlotGlyph(int32_t AreaWidth, int32_t AreaHeight, uint16_t* AreaPixels, int32_t GlyphWidth,
               int32_t GlyphHeight, uint16_t Colour16, int32_t Column, int32_t Row,
               const uint8_t* GlyphData) {
  if (!AreaPixels || !GlyphData || Column < 0 || Row < 0) return;
  int64_t bit = 0;
  for (int32_t y = 0; y < GlyphHeight && int64_t(Row) + y < AreaHeight; ++y) {
    uint16_t* line = AreaPixels + (int64_t(Row) + y) * AreaWidth;
    for (int32_t x = 0; x < GlyphWidth; ++x, ++bit) {
      if ((GlyphData[bit >> 3] & (0x80 >> (bit & 7))) && int64_t(Column) + x < AreaWidth)
        line[Column + x] = Colour16;
    }
  }
}

// Returns the cached cell, or claims the next one in turn and marks it with Offset -1, which
// PrepareCell takes as the order to fill it. Cells are reused round robin, not by age of use;
// starting from cursor 0, entry 1 is claimed first and entry 0 last.
GlyphCacheEntry& GlyphCacheSlot(int32_t Size, uint8_t Style, bool Wide, uint32_t Colour2_16,
                                uint32_t Colour16, int32_t Offset) {
  TGlyphCache& cache = CacheFor(Size, Wide);
  GlyphIndex& index = IndexOf(cache);
  if (!index.Built) BuildIndex(cache, index);
  if (const auto key = PackKey(Offset, Style, Colour16, Colour2_16)) {
    const int32_t first = index.First.Find(*key);
    if (first >= 0) return cache.Entries[first];
  } else if (GlyphCacheEntry* e = ScanFirst(cache, Offset, Style, Colour16, Colour2_16)) {
    return *e;
  }
  textruns::NoteGlyphCacheChange();
  cache.Cursor = (cache.Cursor + 1) % cache.Count;
  // This must precede the write of -1 below, which destroys the key the index needs. The pixel
  // buffer stays with the entry for reuse.
  UnindexEntry(cache, index, cache.Cursor);
  GlyphCacheEntry& claimed = cache.Entries[cache.Cursor];
  claimed.Offset = -1;
  return claimed;
}

TDrawFont::TDrawFont(const std::string& FontFolder) {
  LoadFonts(FontFolder);
}

// The caches are global, so other TDrawFont objects lose their cells too and fill them again on
// their next draw.
TDrawFont::~TDrawFont() {
  FreeGlyphCaches();
}

// The pixels stay the caller's and must outlive the drawing. Rows are taken to be exactly Width
// 16-bit pixels apart.
void TDrawFont::SetTarget(int32_t Width, int32_t Height, void* Pixels) {
  TargetWidth = Width;
  TargetHeight = Height;
  TargetPixels = static_cast<uint16_t*>(Pixels);
}

void TDrawFont::FreeGlyphCaches() {
  textruns::NoteGlyphCacheChange();
  for (TGlyphCache* cache : {&GlyphCache12, &GlyphCache16, &HalfGlyphCache16}) {
    for (int32_t i = 0; i < cache->Count; ++i) {
      GlyphCacheEntry& e = cache->Entries[i];
      if (!e.Pixels) continue;
      delete[] e.Pixels;
      // Resetting the entry also drops its pointer, so a second call finds nothing to delete.
      e = GlyphCacheEntry{};
    }
    IndexOf(*cache).Built = false;
  }
}

// Does more than freeing: entries without a buffer, which FreeGlyphCaches skips, are cleared as
// well. One can be left at Offset -1 when PrepareCell fails before allocating.
void TDrawFont::ResetGlyphCaches() {
  textruns::NoteGlyphCacheChange();
  FreeGlyphCaches();
  for (TGlyphCache* cache : {&GlyphCache12, &GlyphCache16, &HalfGlyphCache16}) {
    std::fill(cache->Entries, cache->Entries + cache->Count, GlyphCacheEntry{});
    cache->Cursor = 0;
    IndexOf(*cache).Built = false;
  }
}

// Size 16, Wide 1, Quality 0 gives "CM1616.fnt", or "SCM1616.fnt" under a simplified Chinese
// locale. A Wide or Quality of 2 or more gives an empty name.
std::string TDrawFont::FontFileName(uint8_t Size, uint8_t Wide, uint8_t Quality) {
  if (Wide >= 2 || Quality >= 2) return {};
  char digits[16];
  std::snprintf(digits, sizeof digits, "%.2d%.2d.fnt", Wide ? int(Size) : int(HalfSize(Size)),
                int(Size));
  std::string name = Wide && IsSimplifiedChinese() ? "S" : "";
  name += Wide ? 'C' : 'E';
  name += Quality ? 'Q' : 'M';
  return name + digits;
}

void TDrawFont::LoadFonts(const std::string& FontFolder) {
  std::string folder = FontFolder;
  if (folder.empty() || (folder.back() != '\\' && folder.back() != '/')) folder += '\\';
  struct Source {
    std::vector<uint8_t>* block;
    uint8_t size, wide, quality;
  };
  const Source sources[] = {{&Half12, 12, 0, 0}, {&Full12, 12, 1, 0}, {&Half16, 16, 0, 0},
                            {&Full16, 16, 1, 0}, {&Half24, 24, 0, 1}, {&Full24, 24, 1, 1}};
  full24Name_.clear();
  for (const Source& s : sources) {
    s.block->clear();
    // A font holds at most a glyph for every two-byte code: a few megabytes.
    const std::string name = folder + FontFileName(s.size, s.wide, s.quality);
    // The large full-width font serves only the rare 24-point texts: it is
    // read at the first of them.
    if (s.block == &Full24 && platform::FileExists(name)) {
      full24Name_ = name;
      continue;
    }
    platform::ReadFailure why{};
    // A font that fails to load is left empty and the rest still load; only a missing file is
    // reported. A missing Full24 also comes through here, because the delay above applies only to
    // a file that exists.
    if (!platform::ReadWholeFile(name, *s.block, uint64_t(16) << 20, &why)) {
      s.block->clear();
      if (why == platform::ReadFailure::Missing) platform::ReportBadFile(name, "missing");
    }
  }
}

void TDrawFont::ReadFull24() {
  if (full24Name_.empty()) return;
  // The name is given up before the read, so a failed read is not tried again at every text. The
  // clear that follows is needed because a moved-from string has no specified value.
  const std::string name = std::move(full24Name_);
  full24Name_.clear();
  if (!platform::ReadWholeFile(name, Full24, uint64_t(16) << 20)) Full24.clear();
}

void TDrawFont::TextOut12(int32_t X, int32_t Y, std::string_view Text, int32_t WrapWidth,
                          int32_t LineStep, TColor Colour, TColor Colour2, uint8_t Style,
                          bool /*ColourCodes*/) {
  DrawTextCore(12, X, Y, Text, WrapWidth, LineStep, Colour, Colour2, Style, 0);
}

void TDrawFont::TextOut16(int32_t X, int32_t Y, std::string_view Text, int32_t WrapWidth,
                          int32_t LineStep, TColor Colour, TColor Colour2, uint8_t Style,
                          bool /*ColourCodes*/) {
  // Adjust -2 brings the advances to 16 and 8 pixels, the glyphs' own widths, so neighbouring
  // cells overlap by their two spare columns.
  DrawTextCore(16, X, Y, Text, WrapWidth, LineStep, Colour, Colour2, Style, -2);
}

void TDrawFont::TextOut16Ex(int32_t X, int32_t Y, std::string_view Text, int32_t MaxWidth,
                            int32_t /*LineStep*/, TColor Colour, TColor Colour2, uint8_t Style,
                            int32_t ScrollOffset, bool /*ColourCodes*/) {
  DrawTextCoreEx(16, X, Y, Text, MaxWidth, Colour, Colour2, Style, ScrollOffset, -2);
}

namespace {

// Records the box around the pixels that differ from the key, right and bottom exclusive: ink in
// columns 3 to 8 gives 3 and 9. When the cell is small enough, InkRows also gets one mask per row,
// with bit x for column x. An empty cell ends with a box of zeros, which CopyCell skips.
void FindInk(GlyphCacheEntry& entry, int32_t w, int32_t h) {
  int32_t left = w, top = h, right = 0, bottom = 0;
  entry.HasInkRows = w <= 32 && h <= GlyphCacheEntry::kInkRows;
  std::fill(std::begin(entry.InkRows), std::end(entry.InkRows), 0u);
  for (int32_t y = 0; y < h; ++y) {
    const uint16_t* row = entry.Pixels + size_t(y) * size_t(w);
    for (int32_t x = 0; x < w; ++x) {
      if (row[x] == GlyphKeyColour) continue;
      left = std::min(left, x);
      right = std::max(right, x + 1);
      top = std::min(top, y);
      bottom = y + 1;
      if (entry.HasInkRows) entry.InkRows[y] |= 1u << x;
    }
  }
  if (right <= left) left = top = right = bottom = 0;
  entry.InkLeft = int16_t(left);
  entry.InkTop = int16_t(top);
  entry.InkRight = int16_t(right);
  entry.InkBottom = int16_t(bottom);
}

}  // namespace

// Fills a cell that GlyphCacheSlot has just claimed and leaves a hit untouched. On false the
// callers end the text there, and the entry keeps Offset -1.
bool TDrawFont::PrepareCell(GlyphCacheEntry& entry, int32_t Size, bool Wide, int32_t Offset,
                            uint8_t Style, uint16_t Colour16, uint16_t Colour2_16) const {
  if (entry.Offset != -1) return true;  // a hit
  const TGlyphCache& cache = CacheFor(Size, Wide);
  const int32_t w = cache.CellWidth, h = cache.CellHeight;
  const int32_t gw = Wide ? Size : Size / 2, gh = Size;

  // A full-width glyph at offset 0 is no glyph and reads nothing; any other
  // must lie wholly inside its font, or the text ends here.
  const uint8_t* glyph = nullptr;
  if (!Wide || Offset != 0) {
    const std::vector<uint8_t>& block = Wide ? (Size == 12 ? Full12 : Full16) : Half16;
    glyph = GlyphBytes(block, Offset, (int64_t(gw) * gh + 7) / 8);
    if (!glyph) return false;
  }
  // A buffer left from the entry's former glyph fits, because all cells of one cache have the same
  // size.
  if (!entry.Pixels) {
    entry.Pixels = new (std::nothrow) uint16_t[CellBufferPixels(w, h)];
    if (!entry.Pixels) return false;
  }
  entry.Colour = Colour16;
  entry.Colour2 = Colour2_16;
  entry.Style = Style;

  uint16_t* px = entry.Pixels;
  // Cells are filled directly, not through the fill primitive, which draws
  // nothing while the window is minimised and would leave a stale cell cached.
  const auto fill = [&](int32_t top, int32_t bottom, uint16_t value) {
    std::fill(px + top * w, px + bottom * w, value);
  };
  fill(0, h, GlyphKeyColour);
  if (glyph) {
    // Style 3 sets half-width glyphs one pixel right and down.
    const int32_t at = (!Wide && Style == 3) ? 2 : 1;
    switch (Style) {
      case 0:
      case 3:
        PlotGlyph(w, h, px, gw, gh, Colour16, at, at, glyph);
        break;
      // The shadow goes down first so that the glyph, drawn last, covers it where they overlap.
      case 1:
        PlotGlyph(w, h, px, gw, gh, Colour2_16, 2, 2, glyph);
        PlotGlyph(w, h, px, gw, gh, Colour2_16, 1, 2, glyph);
        PlotGlyph(w, h, px, gw, gh, Colour16, 1, 1, glyph);
        break;
      // Eight copies shifted by one pixel land at columns and rows 0 to 2, then the glyph at (1,
      // 1) covers the middle.
      case 2:
        for (const OutlineOffset& o : OutlineOffsets)
          PlotGlyph(w, h, px, gw, gh, Colour2_16, 1 + o.Dx, 1 + o.Dy, glyph);
        PlotGlyph(w, h, px, gw, gh, Colour16, 1, 1, glyph);
        break;
      case 4:
        fill(h - 1, h, Colour2_16);
        PlotGlyph(w, h, px, gw, gh, Colour16, 1, 1, glyph);
        break;
      case 5:
        fill(0, h, Colour2_16);
        PlotGlyph(w, h, px, gw, gh, Colour16, 1, 1, glyph);
        break;
      // An unknown style leaves the cell empty, but it is still cached under its key.
      default:
        break;
    }
  }
  FindInk(entry, w, h);
  // Set last, because any value but -1 marks the cell as ready; IndexEntry then reads the finished
  // key from the entry.
  entry.Offset = Offset;
  const ptrdiff_t at = &entry - cache.Entries;
  if (at >= 0 && at < cache.Count) IndexEntry(cache, IndexOf(cache), int32_t(at));
  return true;
}

// X is where column SrcLeft lands, not the left edge of the cell, while Y is the cell's top. With
// SrcLeft 4 and ink starting at column 6, the copy begins at X + 2.
void TDrawFont::CopyCell(const GlyphCacheEntry& entry, int32_t CellWidth, int64_t X, int64_t Y,
                         int32_t SrcLeft, int32_t SrcRight, int32_t CellHeight) const {
  SrcLeft = std::clamp(SrcLeft, 0, CellWidth);
  SrcRight = std::clamp(SrcRight, SrcLeft, CellWidth);
  // Cells wholly outside the target are skipped before the copy is asked.
  if (!entry.Pixels || !TargetPixels || SrcRight == SrcLeft) return;
  if (X >= TargetWidth || Y >= TargetHeight || X + (SrcRight - SrcLeft) <= 0 || Y + CellHeight <= 0)
    return;
  // Only the inked box is copied: the rest of the cell is the key and would
  // leave the target as it is.
  const int32_t left = std::max<int32_t>(SrcLeft, entry.InkLeft);
  const int32_t right = std::min<int32_t>(SrcRight, entry.InkRight);
  const int32_t top = entry.InkTop, bottom = std::min<int32_t>(CellHeight, entry.InkBottom);
  if (right <= left || bottom <= top) return;
  const TRect ink = Rect(left, top, right, bottom);
  const int32_t toX = int32_t(X + (left - SrcLeft)), toY = int32_t(Y + top);
  if (entry.HasInkRows && CellWidth <= 32 && CellHeight <= GlyphCacheEntry::kInkRows) {
    BlitRowMasks16(TargetWidth, TargetHeight, TargetPixels, entry.Pixels, 2 * TargetWidth,
                   2 * CellWidth, toX, toY, ink, entry.InkRows);
  } else {
    KeyColor16 = GlyphKeyColour;
    BlitKeyed16(TargetWidth, TargetHeight, TargetPixels, entry.Pixels, 2 * TargetWidth,
                2 * CellWidth, toX, toY, ink);
  }
  // Cleared after the mask copy too, so both ways of copying leave the same state behind; CopyRun
  // reproduces it.
  KeyColor16 = 0;
}

// Walks the text exactly as DrawTextCore does, so the two must change together; adjust repeats
// what TextOut12 and TextOut16 pass. Only characters that are shown set the count, so a blank
// swallowed at the very end adds no line. Empty text counts as one line.
int32_t TDrawFont::WrappedLines(int32_t Size, std::string_view Text, int32_t WrapWidth) {
  Text = Text.substr(0, kMaxTextBytes);
  const int32_t adjust = Size == 16 ? -2 : 0;
  TextPen pen;
  int64_t last = 0;
  for (size_t i = 0; i < Text.size();) {
    if (!PlaceCharacter(Text, i, Size, WrapWidth, adjust, pen)) {
      ++i;
      continue;
    }
    last = pen.Line;
    i += Advance(Text, i, Size, adjust, pen);
  }
  return int32_t(std::min<int64_t>(last + 1, INT32_MAX));
}

void TDrawFont::DrawTextCore(int32_t Size, int32_t X, int32_t Y, std::string_view Text,
                             int32_t WrapWidth, int32_t LineStep, TColor Colour, TColor Colour2,
                             uint8_t Style, int32_t Adjust) {
  Text = Text.substr(0, kMaxTextBytes);
  if (IsBlank(Text)) return;
  const int32_t wf = Size + 2, hc = Size + 2;
  const uint16_t c16 = ColorToRGB565(Colour), c2 = ColorToRGB565(Colour2);
  // A text drawn before, whose cells are all still cached, is copied whole.
  const textruns::Key key{Text, Size, WrapWidth, LineStep, Adjust, Style, c16, c2};
  const bool runs = TargetPixels != nullptr && textruns::Enabled();
  if (runs) {
    if (const textruns::Run* run = textruns::Find(key)) {
      CopyRun(*run, X, Y);
      return;
    }
  }
  // Taken before the first lookup: a miss reports a cache change, and the comparison at the end
  // then keeps this text from being stored.
  const uint64_t generation = textruns::GlyphCacheGeneration();
  static thread_local std::vector<textruns::PlacedCell> placed;
  // An earlier call may have returned midway and left pointers to cells that have since been
  // reused.
  placed.clear();
  bool placeable = runs;
  const auto place = [&](const GlyphCacheEntry& entry, int64_t x, int64_t y, int32_t w, int32_t h) {
    if (!placeable) return;
    // Bounds the offsets so that they fit the 32-bit fields; text outside them is still drawn,
    // just not stored.
    if (x < -(1 << 20) || x > (1 << 20) || y < -(1 << 20) || y > (1 << 20)) {
      placeable = false;
      return;
    }
    placed.push_back({&entry, int32_t(x), int32_t(y), w, h});
  };
  // Half-width glyphs always come from the 16-pixel font; in 12-pixel text
  // they sit two pixels higher.
  const int64_t halfY = Size == 12 ? int64_t(Y) - 2 : int64_t(Y);
  TextPen pen;
  size_t i = 0;
  while (i < Text.size()) {
    const bool shown = PlaceCharacter(Text, i, Size, WrapWidth, Adjust, pen);
    // Read only after PlaceCharacter, which may have moved the pen to a new line.
    const int64_t penX = pen.X, penY = pen.Line * int64_t(LineStep);
    if (!shown) {
      ++i;
      continue;
    }
    if (IsBig5PairAt(Text, i)) {
      const int32_t offset = GlyphOffset(uint8_t(Text[i]), uint8_t(Text[i + 1]), Size, true);
      GlyphCacheEntry& entry = GlyphCacheSlot(Size, Style, true, c2, c16, offset);
      // Characters already copied stay on the target, and no run is stored for the unfinished
      // text.
      if (!PrepareCell(entry, Size, true, offset, Style, c16, c2)) return;
      // One pixel back and up, because glyphs sit at (1, 1) within their cells.
      CopyCell(entry, wf, X + penX - 1, Y + penY - 1, 0, wf, hc);
      place(entry, penX - 1, penY - 1, wf, hc);
    } else {
      const int32_t offset = GlyphOffset(uint8_t(Text[i]), 0, 16, false);
      GlyphCacheEntry& entry = GlyphCacheSlot(16, Style, false, c2, c16, offset);
      if (!PrepareCell(entry, 16, false, offset, Style, c16, c2)) return;
      CopyCell(entry, 10, X + penX - 1, halfY + penY - 1, 0, 10, 18);
      place(entry, penX - 1, halfY - Y + penY - 1, 10, 18);
    }
    i += Advance(Text, i, Size, Adjust, pen);
  }
  // Every lookup hit, so the cells stay as they are until the caches change.
  if (placeable && textruns::GlyphCacheGeneration() == generation) textruns::Store(key, placed);
}

void TDrawFont::CopyRun(const textruns::Run& run, int64_t X, int64_t Y) const {
  // As the cell copies would: one that reached the target leaves the key at 0.
  for (size_t k = 0; k + 3 < run.InkedCells.size(); k += 4) {
    // InkedCells holds left, top, right and bottom in groups of four; one box that touches the
    // target is enough.
    if (X + run.InkedCells[k] < TargetWidth && Y + run.InkedCells[k + 1] < TargetHeight &&
        X + run.InkedCells[k + 2] > 0 && Y + run.InkedCells[k + 3] > 0) {
      KeyColor16 = 0;
      break;
    }
  }
  BlitColourMasks16(TargetWidth, TargetHeight, TargetPixels, 2 * TargetWidth, X + run.Left,
                    Y + run.Top, run.Width, run.Height, run.Words, run.MasksA.data(), run.ColourA,
                    run.MasksB.data(), run.ColourB);
}

// Draws a single line without wrapping, showing the part of the text between ScrollOffset and
// ScrollOffset + MaxWidth. pos is a character's place in the whole text, while penX is its place
// on the target and starts at 0 for the first character shown.
void TDrawFont::DrawTextCoreEx(int32_t Size, int32_t X, int32_t Y, std::string_view Text,
                               int32_t MaxWidth, TColor Colour, TColor Colour2, uint8_t Style,
                               int32_t ScrollOffset, int32_t Adjust) {
  Text = Text.substr(0, kMaxTextBytes);
  if (IsBlank(Text)) return;
  const int32_t wf = Size + 2, wh = Size / 2 + 2, hc = Size + 2;
  const int64_t fullAdvance = wf + Adjust, halfAdvance = wh + Adjust;
  const int64_t rightLimit = int64_t(ScrollOffset) + MaxWidth;
  const uint16_t c16 = ColorToRGB565(Colour), c2 = ColorToRGB565(Colour2);
  const int64_t halfY = Size == 12 ? int64_t(Y) - 2 : int64_t(Y);

  // Start at the last character boundary whose position lies before the
  // scroll offset; a position is always byte index x half advance.
  size_t index = 0;
  // With a half advance of 8 and ScrollOffset 20, plain letters stop the search at byte 3 (24 >=
  // 20) and drawing starts at byte 2, position 16. If the whole text lies before the offset, index
  // reaches the end and nothing is drawn.
  if (ScrollOffset > 0) {
    size_t reached = 0;
    while (reached < Text.size()) {
      reached += IsBig5PairAt(Text, reached) ? 2 : 1;
      if (halfAdvance * int64_t(reached) >= ScrollOffset) break;
      index = reached;
    }
  }
  int64_t penX = 0;
  while (index < Text.size()) {
    const bool wide = IsBig5PairAt(Text, index);
    int32_t offset, cellWidth;
    int64_t advance;
    if (wide) {
      // A pair may start anywhere up to MaxWidth and is cut at the edge, while a half-width
      // character has to fit completely or the text ends.
      if (penX > MaxWidth) return;
      offset = GlyphOffset(uint8_t(Text[index]), uint8_t(Text[index + 1]), Size, true);
      cellWidth = wf;
      advance = fullAdvance;
    } else {
      offset = GlyphOffset(uint8_t(Text[index]), 0, 16, false);
      cellWidth = 10;
      advance = halfAdvance;
    }
    GlyphCacheEntry& entry = GlyphCacheSlot(wide ? Size : 16, Style, wide, c2, c16, offset);
    if (!wide && penX + wh + Adjust > MaxWidth) return;
    if (!PrepareCell(entry, wide ? Size : 16, wide, offset, Style, c16, c2)) return;

    const int64_t pos = int64_t(index) * halfAdvance;
    int64_t left = 0, right = cellWidth, cut = 0;
    // Continuing that example, position 16 against offset 20 gives left 4, right 8 and cut -4, so
    // columns 4 to 7 are shown.
    if (pos < ScrollOffset) {
      left = ScrollOffset - pos;
      right = advance;
      cut = pos - ScrollOffset;
    }
    // With no scroll and MaxWidth 30, a pair at position 16 would end at 32, so right becomes 14
    // and the last two columns are dropped.
    if (pos + advance > rightLimit) {
      left = 0;
      right = advance - (pos + advance - rightLimit);
      cut = pos + advance - rightLimit;
    }
    left = std::clamp<int64_t>(left, 0, cellWidth);
    // A character wholly past the limit gives a right below left; the clamp makes the span empty
    // and CopyCell skips it.
    right = std::clamp<int64_t>(right, left, cellWidth);
    CopyCell(entry, cellWidth, X + penX - 1, (wide ? int64_t(Y) : halfY) - 1, int32_t(left),
             int32_t(right), hc);
    index += wide ? 2 : 1;
    penX += cellWidth + Adjust;
    // Only a cut at the left pulls the pen back: in the example it moves 8 - 4 = 4 pixels, where
    // position 24 belongs. A cut at the right is positive and leaves it alone.
    if (cut < 0) penX += cut;
  }
}
