#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <vector>

// The colour work of a layer frame: the entry's palette as stored (256
// colours of blue, green, red, unused) is dyed, keyed and tinted in place,
// then packed into the 16-bit table the indexed blit reads.
using TJmaPalette = std::array<uint8_t, 1024>;
using TPalette16 = std::array<uint16_t, 256>;
using TLookDigits = std::array<uint8_t, 45>;

namespace role_draw {

// Entries first..last get the amounts added, each channel clamped to 5..250
// (even when its amount is 0).
void ShiftPalette(TJmaPalette& palette, uint8_t first, uint8_t last, int32_t addRed,
                  int32_t addGreen, int32_t addBlue);
// Entry 0 -> 0; black -> green 4 (never transparent); pure green and pure
// blue -> 0 (transparent); else RGB565.
void PaletteTo16(const TJmaPalette& palette, TPalette16& out);
// The eight colour kinds over entries 16..223; other kinds change nothing.
void ApplyColourKind(TJmaPalette& palette, uint8_t kind);
// All 45 digits 0 count as all 4 (no change).
void FixZeroLook(TLookDigits& digits);
// All 4 for pictures 6027 and 9000, else the actor's own digits.
void LookDigitsFor(int32_t id, const TLookDigits& own, TLookDigits& out);
bool KeysEntry254(int32_t id);
bool IsSimpleDyeSet(std::string_view setName);
bool CanHighlight(int32_t id);

// Triple k (digits 3k..3k+2, k = 0..12) shifts entries 16+16k..31+16k by
// (digit - 4) * 25 per channel.
void ApplyDyeTriples(TJmaPalette& palette, const TLookDigits& digits);
// The small dye of the simple-dye sets: entries 32..47, 48..63 and 208..223
// from digits 3..5, 6..8 and 39..41.
void ApplySimpleDye(TJmaPalette& palette, const TLookDigits& digits);
// Entries 16..239 become transparent green.
void MakeSilhouette(TJmaPalette& palette);
void SetEntry(TJmaPalette& palette, uint8_t index, uint8_t red, uint8_t green, uint8_t blue);

// Everything besides the stored palette that decides a layer's colours.
struct TDyeRecipe {
  enum TKind : uint8_t { None, Simple, Triples };
  TKind Kind = None;
  bool Warm = false;  // triples only
  bool Silhouette = false;
  bool Key254 = false;
  uint8_t ColourKind = 0;
  TLookDigits Digits{};
  // Byte by byte: a recipe has no padding, and one compare of its 50 bytes
  // is a few vector compares where the fields one by one call memcmp.
  bool operator==(const TDyeRecipe& o) const { return std::memcmp(this, &o, sizeof o) == 0; }
};
static_assert(std::has_unique_object_representations_v<TDyeRecipe>);
// The colour steps of a layer in their order: dye, silhouette, keys, colour kind.
void DyePalette(TJmaPalette& palette, const TDyeRecipe& recipe);

// Dyed palettes and their tables by (stored palette, recipe), so that a
// figure drawn each frame in the same look is dyed once. Keyed by content, so
// a changed palette or look is a miss; full, it starts over.
class TDyeCache {
 public:
  static constexpr size_t kCapacity = 64;
  struct TEntry {
    // Aligned, as the palette a drawing copies them to: a string move of
    // unaligned bytes is several times slower.
    alignas(16) TJmaPalette Base;
    TDyeRecipe Recipe;
    alignas(16) TJmaPalette Dyed;
    alignas(16) TPalette16 Table;
    uint64_t TableHash = 0;  // TFigureCache::TableHash of Table
    // TFigureCache::NewTableStamp, taken when the entry is made: entries
    // never change.
    uint64_t TableStamp = 0;
    uint64_t BasePrint = 0;  // Print(Base)
  };
  // The entry for the pair, dyeing and adding it on a miss.
  const TEntry& Get(const TJmaPalette& base, const TDyeRecipe& recipe);
  // Get, noting that base is a copy of the bytes at Source as they stood in
  // the set's bytes generation Generation.
  const TEntry& Get(const TJmaPalette& base, const TDyeRecipe& recipe, const uint8_t* source,
                    uint64_t generation);
  // The entry last made or found (by Get with a source) for the palette at
  // Source in Generation and the recipe; nullptr when there is none. A
  // figure drawn each frame then neither copies nor compares its palette.
  const TEntry* FindBySource(const uint8_t* source, uint64_t generation, const TDyeRecipe& recipe);
  size_t Size() const { return entries_.size(); }
  void Clear() {
    entries_.clear();
    sources_.clear();
    bySource_.fill(0);
  }

 private:
  // Where each entry's base palette was last read from (entries_[i] at
  // sources_[i]); kept apart so that a search reads a few lines only.
  struct TSource {
    const uint8_t* Bytes = nullptr;
    uint64_t Generation = 0;
  };
  std::vector<TSource> sources_;
  // The entry last made or found for a source, by a hash of its address
  // (index + 1, 0: none): a crowd that switches looks from one figure to the
  // next finds each at once. A source sharing another's bucket is searched.
  static constexpr size_t kSourceBuckets = 64;
  static_assert(kCapacity < 256);
  std::array<uint8_t, kSourceBuckets> bySource_{};
  static size_t SourceBucket(const uint8_t* source);

  // A few words spread over the palette: entries whose print differs are
  // passed over without comparing the whole palette.
  static uint64_t Print(const TJmaPalette& palette);

  std::vector<TEntry> entries_;
  size_t last_ = 0;
};

}  // namespace role_draw
