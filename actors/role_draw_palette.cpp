/*
 * Turns a stored palette into a 16-bit drawing table in two steps: DyePalette recolours and keys a
 * copy in place, then PaletteTo16 packs it. TDyeCache runs both steps on a miss and keeps the
 * result. A caller can try FindBySource with the palette's address first and, on nullptr, call Get
 * with the same source and generation, which records them for the next search. entries_ and
 * sources_ grow and clear together, so one index serves both.
 */
#include "actors/role_draw_palette.h"

#include <algorithm>
#include <cstring>

#include "graphics/figure_cache.h"

namespace role_draw {

void ShiftPalette(TJmaPalette& palette, uint8_t first, uint8_t last, int32_t addRed,
                  int32_t addGreen, int32_t addBlue) {
  // Without this, first 5 and last 3 would wrap the unsigned count below to a huge number.
  if (first > last) return;
  // Byte by byte with the fourth byte's add 0 and its value kept, so that the
  // loop has no branches and vectorises.
  const int32_t add[4] = {addBlue, addGreen, addRed, 0};
  uint8_t* bytes = &palette[size_t(first) * 4];
  const size_t count = (size_t(last) - first + 1) * 4;
  for (size_t k = 0; k < count; ++k) {
    const int32_t v = bytes[k] + add[k % 4];
    // The clamp moves even unshifted extremes: 0 becomes 5 and 255 becomes 250, so a pure green
    // key comes out as 5, 250, 5 and no longer counts as transparent. Keys must therefore be set
    // after any shift that covers them.
    bytes[k] = k % 4 == 3 ? bytes[k] : uint8_t(std::clamp(v, 5, 250));
  }
}

void PaletteTo16(const TJmaPalette& palette, TPalette16& out) {
  out[0] = 0;
  for (size_t i = 1; i < 256; ++i) {
    const uint8_t blue = palette[i * 4];
    uint8_t green = palette[i * 4 + 1];
    const uint8_t red = palette[i * 4 + 2];
    const bool pureGreen = red == 0 && green == 255 && blue == 0;
    const bool pureBlue = red == 0 && green == 0 && blue == 255;
    if (pureGreen || pureBlue) {
      out[i] = 0;
      continue;
    }
    // 4 is the smallest green that survives the shift by 2: black packs to 0x0020 instead of the
    // transparent 0.
    if (red == 0 && green == 0 && blue == 0) green = 4;
    out[i] = uint16_t(((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3));
  }
}

void ApplyColourKind(TJmaPalette& palette, uint8_t kind) {
  struct TShift {
    int32_t Red, Green, Blue;
  };
  static constexpr TShift kShifts[9] = {
      {0, 0, 0},      {125, -25, -25}, {-75, 50, -75}, {-100, 0, 75},      {50, 50, -100},
      {-25, -25, 75}, {-100, 25, 50},  {75, 75, 75},   {-100, -100, -100},
  };
  if (kind == 0 || kind > 8) return;
  const TShift& s = kShifts[kind];
  // With kind 1, red 100, green 20, blue 90 becomes 225, 5, 65: green would fall to -5 and is
  // clamped.
  ShiftPalette(palette, 16, 223, s.Red, s.Green, s.Blue);
}

void FixZeroLook(TLookDigits& digits) {
  // Left alone, a digit 0 means a shift of -100, so an all-zero look would darken every dyed
  // channel.
  if (std::all_of(digits.begin(), digits.end(), [](uint8_t d) { return d == 0; })) digits.fill(4);
}

void LookDigitsFor(int32_t id, const TLookDigits& own, TLookDigits& out) {
  if (id == 6027 || id == 9000)
    out.fill(4);
  else
    out = own;
}

bool KeysEntry254(int32_t id) {
  return !(id == 1159 || (id >= 1161 && id <= 1164) || (id >= 1185 && id <= 1187) || id == 1189);
}

bool IsSimpleDyeSet(std::string_view setName) {
  return setName == "004f" || setName == "005f" || setName == "004CG" || setName == "005CG" ||
         setName == "004Sh" || setName == "005Sh";
}

bool CanHighlight(int32_t id) {
  return id < 9071 || id > 9074;
}

namespace {

// Digits run red, green, blue: 4, 6, 0 add 0, 50 and -100.
void ApplyTriple(TJmaPalette& palette, uint8_t first, const TLookDigits& digits, size_t digit) {
  ShiftPalette(palette, first, uint8_t(first + 15), (int32_t(digits[digit]) - 4) * 25,
               (int32_t(digits[digit + 1]) - 4) * 25, (int32_t(digits[digit + 2]) - 4) * 25);
}

}  // namespace

void ApplyDyeTriples(TJmaPalette& palette, const TLookDigits& digits) {
  for (size_t k = 0; k <= 12; ++k)
    ApplyTriple(palette, uint8_t(16 + 16 * k), digits, 3 * k);
}

void ApplySimpleDye(TJmaPalette& palette, const TLookDigits& digits) {
  ApplyTriple(palette, 32, digits, 3);
  ApplyTriple(palette, 48, digits, 6);
  ApplyTriple(palette, 208, digits, 39);
}

void MakeSilhouette(TJmaPalette& palette) {
  for (int32_t i = 16; i <= 239; ++i)
    SetEntry(palette, uint8_t(i), 0, 255, 0);
}

void SetEntry(TJmaPalette& palette, uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
  uint8_t* entry = &palette[size_t(index) * 4];
  entry[0] = blue;
  entry[1] = green;
  entry[2] = red;
}

void DyePalette(TJmaPalette& palette, const TDyeRecipe& recipe) {
  if (recipe.Kind == TDyeRecipe::Simple) {
    ApplySimpleDye(palette, recipe.Digits);
  } else if (recipe.Kind == TDyeRecipe::Triples) {
    ApplyDyeTriples(palette, recipe.Digits);
    if (recipe.Warm) ShiftPalette(palette, 224, 239, -100, -50, 100);
  }
  // Follows the dye because a later shift would clamp the green out of its key value.
  if (recipe.Silhouette) MakeSilhouette(palette);
  SetEntry(palette, 255, 0, 255, 0);
  if (recipe.Key254) SetEntry(palette, 254, 0, 255, 0);
  // Stops at entry 223, so the keys at 254 and 255 survive it.
  if (recipe.ColourKind != 0) ApplyColourKind(palette, recipe.ColourKind);
}

uint64_t TDyeCache::Print(const TJmaPalette& palette) {
  uint64_t print = 0;
  // Samples eight bytes from the middle of each 128-byte block, entries 16, 17, 48, 49 and so on.
  // Changes elsewhere leave the print equal, hence the full compare in Get.
  for (size_t at = 0; at < palette.size(); at += 128) {
    uint64_t word;
    std::memcpy(&word, palette.data() + at + 64, sizeof word);
    print = (print ^ word) * 0x9E3779B97F4A7C15ull;
  }
  return print;
}

// The reference holds only until a later call adds an entry or clears the cache, since the vector
// may move its entries.
const TDyeCache::TEntry& TDyeCache::Get(const TJmaPalette& base, const TDyeRecipe& recipe) {
  const uint64_t print = Print(base);
  const auto matches = [&](const TEntry& e) {
    return e.BasePrint == print && e.Recipe == recipe &&
           std::memcmp(e.Base.data(), base.data(), base.size()) == 0;
  };
  // Consecutive draws mostly share a look: try the last hit first.
  if (last_ < entries_.size() && matches(entries_[last_])) return entries_[last_];
  for (size_t i = 0; i < entries_.size(); ++i)
    if (matches(entries_[i])) {
      last_ = i;
      return entries_[i];
    }
  if (entries_.size() >= kCapacity) Clear();
  TEntry& e = entries_.emplace_back();
  sources_.emplace_back();
  e.Base = base;
  e.Recipe = recipe;
  e.Dyed = base;
  DyePalette(e.Dyed, recipe);
  PaletteTo16(e.Dyed, e.Table);
  e.TableHash = TFigureCache::TableHash(e.Table.data());
  e.TableStamp = TFigureCache::NewTableStamp();
  e.BasePrint = print;
  last_ = entries_.size() - 1;
  return e;
}

size_t TDyeCache::SourceBucket(const uint8_t* source) {
  // Sources lie at one offset into blocks of one alignment: the top bits of
  // a multiplied address tell them apart where the low bits do not.
  const uint64_t a = uint64_t(reinterpret_cast<uintptr_t>(source));
  // Keeps the top 6 bits, 0 to 63, which must agree with kSourceBuckets.
  return size_t((a * 0x9E3779B97F4A7C15ull) >> 58);
}

const TDyeCache::TEntry& TDyeCache::Get(const TJmaPalette& base, const TDyeRecipe& recipe,
                                        const uint8_t* source, uint64_t generation) {
  const TEntry& e = Get(base, recipe);
  // The inner Get leaves last_ at the returned entry on hit and miss alike. An entry remembers one
  // source, so a second address with equal content replaces the first.
  sources_[last_] = TSource{source, generation};
  bySource_[SourceBucket(source)] = uint8_t(last_ + 1);
  return e;
}

const TDyeCache::TEntry* TDyeCache::FindBySource(const uint8_t* source, uint64_t generation,
                                                 const TDyeRecipe& recipe) {
  // Entries added without a source hold a null address and generation 0, which a null search could
  // otherwise match.
  if (source == nullptr) return nullptr;
  const auto matches = [&](size_t i) {
    return sources_[i].Bytes == source && sources_[i].Generation == generation &&
           entries_[i].Recipe == recipe;
  };
  uint8_t& bucket = bySource_[SourceBucket(source)];
  // The bucket is only a hint: one address under two recipes shares it, so the match is checked
  // again. Palette bytes are not compared, so the generation must change whenever they do.
  if (bucket != 0 && bucket <= sources_.size() && matches(bucket - 1u))
    return &entries_[bucket - 1u];
  for (size_t i = 0; i < sources_.size(); ++i)
    if (matches(i)) {
      bucket = uint8_t(i + 1);
      return &entries_[i];
    }
  return nullptr;
}

}  // namespace role_draw
