#pragma once
// Drawn runs of cached 12- and 16-pixel text. A text drawn again with the
// same size, style, colours and wrapping, while the glyph caches have taken no
// new cell since it was last drawn glyph by glyph, is copied from a kept run:
// two bit masks per row (the pixels of the text colour and of the second
// colour), which give exactly the pixels the glyph-by-glyph drawing gives and
// leave the glyph caches as those all-hit lookups would. Bounded by a byte
// budget; the least recently drawn runs go first.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct GlyphCacheEntry;

namespace textruns {

// What the kept runs hold, in bytes, and how many there are.
size_t BytesHeld();
size_t RunsHeld();
// Drops every run.
void Clear();
// The most the runs may hold (default 1 MiB); a smaller budget drops runs.
void SetBudget(size_t bytes);
// Off, every text is drawn glyph by glyph (tests compare the two).
void SetEnabled(bool on);
bool Enabled();

// --- For the font drawing ---------------------------------------------------------
// Counts every change of the glyph caches' cells: a claim, a free, a reset.
void NoteGlyphCacheChange();
uint64_t GlyphCacheGeneration();

struct Key {
  std::string_view Text;
  int32_t Size, WrapWidth, LineStep, Adjust;
  uint8_t Style;
  uint16_t Colour16, Colour2_16;
};

// A glyph copied while a text was drawn: its cell and where the cell's top
// left went, relative to the text's (X, Y).
struct PlacedCell {
  const GlyphCacheEntry* Entry;
  int32_t X, Y, Width, Height;
};

struct Run {
  int32_t Left = 0, Top = 0, Width = 0, Height = 0, Words = 0;
  uint16_t ColourA = 0, ColourB = 0;
  std::vector<uint32_t> MasksA, MasksB;
  // The boxes (left, top, right, bottom) of the cells that had ink: a copy
  // of such a cell touching the target leaves the key colour at 0.
  std::vector<int32_t> InkedCells;
  uint64_t Generation = 0;
  size_t Bytes() const;
};

// The run of the key, when it is still the glyph-by-glyph picture.
const Run* Find(const Key& key);
// Keeps the run the placed cells make (drawn in this order); a picture of
// other colours than the two, or too large, is not kept.
void Store(const Key& key, const std::vector<PlacedCell>& cells);

}  // namespace textruns
