#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Bitmap-font text drawn straight into a 16-bit RGB565 buffer. Texts are Big5
// byte strings without markup: a Big5 pair is drawn with a full-width glyph,
// any other byte with a half-width one. 12- and 16-pixel text goes through
// three process-wide glyph caches; styled 12-pixel and anti-aliased 24-pixel
// text is drawn glyph by glyph.

using TColor = uint32_t;  // $00BBGGRR

namespace textruns {
struct Run;
}

// Cells are cleared to this value; it is transparent when a cell is copied.
constexpr uint16_t GlyphKeyColour = 0x0841;

// Only this many bytes of a text are ever drawn.
constexpr size_t kMaxTextBytes = 32'768;

// One rendered glyph cell: the glyph plus a one-pixel margin on every side.
struct GlyphCacheEntry {
  int32_t Offset = 0;  // glyph offset in its font; -1 while claimed
  uint32_t Colour = 0;
  uint32_t Colour2 = 0;
  uint8_t Style = 0;
  uint16_t* Pixels = nullptr;  // pitch 2 x cell width; reused once allocated
  // The smallest box (cell coordinates, right and bottom exclusive) holding
  // every pixel that is not the key; a copy of the cell copies only it.
  int16_t InkLeft = 0;
  int16_t InkTop = 0;
  int16_t InkRight = 0;
  int16_t InkBottom = 0;
  // Bit x of InkRows[y] is set where cell pixel (x, y) is not the key, so
  // that a copy writes the inked pixels alone; not filled for a cell wider
  // than 32 or taller than kInkRows.
  static constexpr int32_t kInkRows = 18;
  bool HasInkRows = false;
  uint32_t InkRows[kInkRows] = {};
};

struct TGlyphCache {
  GlyphCacheEntry* Entries;
  int32_t Count;
  int32_t CellWidth;
  int32_t CellHeight;
  int32_t Cursor;  // round robin; the first claim after start takes entry 1
};

extern TGlyphCache GlyphCache12;  // full-width 12-pixel, 400 cells of 14 x 14
extern TGlyphCache GlyphCache16;  // full-width 16-pixel, 400 cells of 18 x 18
// Half-width 12/16-pixel, 400 cells of 10 x 18: a window's Latin text in a
// few colours holds more than a hundred.
extern TGlyphCache HalfGlyphCache16;

struct OutlineOffset {
  int8_t Dx, Dy;
};
extern const OutlineOffset OutlineOffsets[8];

// $00BBGGRR -> RGB565; bits 24-31 are ignored.
uint16_t ColorToRGB565(TColor Colour);
// RGB565 -> $00BBGGRR, the one conversion for callers that name their text
// colours as 16-bit frame-buffer values ($FFFF white, $F800 red). Each channel
// repeats its top bits into the low ones, so ColorToRGB565 gives the value back.
TColor RGB565ToColor(uint16_t Colour16);
// Locale tests on the locale captured at start (platform/locale.h).
bool IsChineseLocale();
bool IsSimplifiedChinese();

// Byte offset of a glyph in the font of that size and width class; 0 (the
// first glyph) for bytes outside the font.
int32_t GlyphOffset(uint8_t Byte1, uint8_t Byte2, int32_t Size, bool Wide);

// Plots a 1-bit glyph bit stream into a 16-bit area of pitch 2 x AreaWidth,
// clipped at the right and bottom. GlyphData holds ceil(W x H / 8) bytes.
void PlotGlyph(int32_t AreaWidth, int32_t AreaHeight, uint16_t* AreaPixels, int32_t GlyphWidth,
               int32_t GlyphHeight, uint16_t Colour16, int32_t Column, int32_t Row,
               const uint8_t* GlyphData);

// Finds the entry with these four keys, or claims the next one round robin
// (its offset becomes -1).
GlyphCacheEntry& GlyphCacheSlot(int32_t Size, uint8_t Style, bool Wide, uint32_t Colour2_16,
                                uint32_t Colour16, int32_t Offset);

class TDrawFont {
 public:
  // Loads the six font files from the folder.
  explicit TDrawFont(const std::string& FontFolder);
  virtual ~TDrawFont();
  TDrawFont(const TDrawFont&) = delete;
  TDrawFont& operator=(const TDrawFont&) = delete;

  virtual bool AlwaysFalse(int32_t, int32_t, int32_t, int32_t, int32_t) { return false; }

  // The caller owns the buffer: Width x Height pixels, pitch 2 x Width.
  void SetTarget(int32_t Width, int32_t Height, void* Pixels);
  // Frees the cell buffers of every cache entry that has one and zeroes it;
  // the cursors keep their values.
  static void FreeGlyphCaches();
  // Back to the state at start, cursors included (tests).
  static void ResetGlyphCaches();
  static uint8_t HalfSize(uint8_t Size) { return Size / 2; }
  static std::string FontFileName(uint8_t Size, uint8_t Wide, uint8_t Quality);
  void LoadFonts(const std::string& FontFolder);

  // The lines TextOut12 (Size 12) or TextOut16 (Size 16) fills with Text
  // at this wrap width; at least 1.
  static int32_t WrappedLines(int32_t Size, std::string_view Text, int32_t WrapWidth);

  // Cached drawing; ColourCodes has no effect.
  void TextOut12(int32_t X, int32_t Y, std::string_view Text, int32_t WrapWidth, int32_t LineStep,
                 TColor Colour, TColor Colour2, uint8_t Style, bool ColourCodes = false);
  void TextOut16(int32_t X, int32_t Y, std::string_view Text, int32_t WrapWidth, int32_t LineStep,
                 TColor Colour, TColor Colour2, uint8_t Style, bool ColourCodes = false);
  // One line scrolled left by ScrollOffset pixels inside MaxWidth pixels.
  void TextOut16Ex(int32_t X, int32_t Y, std::string_view Text, int32_t MaxWidth, int32_t LineStep,
                   TColor Colour, TColor Colour2, uint8_t Style, int32_t ScrollOffset,
                   bool ColourCodes = false);

  // Uncached drawing (draw_font_styled.cpp).
  void TextOut12Styled(int32_t X, int32_t Y, std::string_view Text, TColor Colour, TColor Colour2,
                       uint8_t Style);
  void TextOut24(int32_t X, int32_t Y, std::string_view Text, int32_t WrapWidth, int32_t LineStep,
                 TColor Colour, TColor Colour2, uint8_t Style);

  int32_t TargetWidth = 0;
  int32_t TargetHeight = 0;
  uint16_t* TargetPixels = nullptr;
  // Whole font files; empty when the file is missing. Full24 is read at the
  // first 24-point text (ReadFull24).
  std::vector<uint8_t> Half12, Full12, Half16, Full16, Half24, Full24;
  // Whether any font file was read (or, for Full24, found to be read later).
  bool HasAnyFont() const {
    return !Half12.empty() || !Full12.empty() || !Half16.empty() || !Full16.empty() ||
           !Half24.empty() || !Full24.empty() || !full24Name_.empty();
  }
  // Reads the full-width 24-point font found at loading, once.
  void ReadFull24();

 private:
  std::string full24Name_;  // found at loading, not yet read
  void DrawTextCore(int32_t Size, int32_t X, int32_t Y, std::string_view Text, int32_t WrapWidth,
                    int32_t LineStep, TColor Colour, TColor Colour2, uint8_t Style, int32_t Adjust);
  void DrawTextCoreEx(int32_t Size, int32_t X, int32_t Y, std::string_view Text, int32_t MaxWidth,
                      TColor Colour, TColor Colour2, uint8_t Style, int32_t ScrollOffset,
                      int32_t Adjust);
  // Renders the character's cell if needed; false when its glyph cannot be
  // read (the entry then stays claimed).
  bool PrepareCell(GlyphCacheEntry& entry, int32_t Size, bool Wide, int32_t Offset, uint8_t Style,
                   uint16_t Colour16, uint16_t Colour2_16) const;
  void CopyCell(const GlyphCacheEntry& entry, int32_t CellWidth, int64_t X, int64_t Y,
                int32_t SrcLeft, int32_t SrcRight, int32_t CellHeight) const;
  // A kept run of the text (text/draw_font_runs.h) with its origin at (X, Y).
  void CopyRun(const textruns::Run& run, int64_t X, int64_t Y) const;

  void DrawPlainText(int64_t X, int64_t Y, std::string_view Text, TColor Colour);
  void DrawBlendedText(int64_t X, int64_t Y, std::string_view Text, TColor Colour,
                       int32_t WrapWidth, int32_t LineStep);
  void BlendGlyph4(int64_t X, int64_t Y, const uint8_t* GlyphData, int32_t GlyphWidth,
                   int32_t GlyphHeight, TColor Colour);
  void FillSpan(int64_t Row, int64_t Left, int64_t Right, uint16_t Value);
};

// The renderer everything draws text through; created by the shell.
extern TDrawFont* DrawFont;
