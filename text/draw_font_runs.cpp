/*
 * Keeps drawn texts as pairs of bit masks in one process-wide store: a list in order of last use
 * and a hash index of iterators into it. Store flattens placed glyph cells into a run and puts it
 * at the front, and Find hands a run back only while its generation equals the store's counter,
 * which NoteGlyphCacheChange raises. Insertions and removals keep a byte total, and TrimTo drops
 * runs from the back of the list until that total fits the budget.
 */
#include "text/draw_font_runs.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <list>
#include <unordered_map>
#include <utility>

#include "text/draw_font.h"

namespace textruns {

namespace {

// Owns a copy of the text, since Key holds only a view and a run outlives the call that stored it.
struct StoredKey {
  std::string Text;
  int32_t Size, WrapWidth, LineStep, Adjust;
  uint8_t Style;
  uint16_t Colour16, Colour2_16;
};

bool Same(const StoredKey& a, const Key& b) {
  return a.Size == b.Size && a.WrapWidth == b.WrapWidth && a.LineStep == b.LineStep &&
         a.Adjust == b.Adjust && a.Style == b.Style && a.Colour16 == b.Colour16 &&
         a.Colour2_16 == b.Colour2_16 && a.Text == b.Text;
}

// The casts through uint32_t stop a negative field from spreading its sign over the other half of
// the word. Two keys with equal hashes do no harm, because Lookup compares the whole key.
size_t HashOf(const Key& k) {
  size_t h = std::hash<std::string_view>{}(k.Text);
  for (const uint64_t v : {uint64_t(uint32_t(k.Size)) << 32 | uint32_t(k.WrapWidth),
                           uint64_t(uint32_t(k.LineStep)) << 32 | uint32_t(k.Adjust),
                           uint64_t(k.Style) << 32 | uint64_t(k.Colour16) << 16 | k.Colour2_16})
    h = (h ^ std::hash<uint64_t>{}(v)) * 0x9E3779B97F4A7C15ull;
  return h;
}

struct Slot {
  StoredKey Key;
  Run Value;
  size_t Hash;
};

struct Store_ {
  std::list<Slot> Order;  // most recently drawn first
  std::unordered_multimap<size_t, std::list<Slot>::iterator> ByHash;
  size_t Bytes = 0;
  size_t Budget = size_t(1) << 20;
  bool Enabled = true;
  uint64_t Generation = 1;
};

Store_& S() {
  static Store_ s;
  return s;
}

size_t SlotBytes(const Slot& slot) {
  return slot.Value.Bytes() + slot.Key.Text.capacity() + sizeof(Slot) + 64;
}

// The index entry goes first, while the slot can still be read. Several slots may share a hash, so
// the entry is recognised by its iterator.
void Drop(std::list<Slot>::iterator it) {
  Store_& s = S();
  auto [first, last] = s.ByHash.equal_range(it->Hash);
  for (auto h = first; h != last; ++h) {
    if (h->second == it) {
      s.ByHash.erase(h);
      break;
    }
  }
  s.Bytes -= SlotBytes(*it);
  s.Order.erase(it);
}

// A run larger than the whole budget goes too, so Store may end without keeping what it was given.
void TrimTo(size_t budget) {
  Store_& s = S();
  while (s.Bytes > budget && !s.Order.empty())
    Drop(std::prev(s.Order.end()));
}

std::list<Slot>::iterator Lookup(const Key& key, size_t hash) {
  Store_& s = S();
  auto [first, last] = s.ByHash.equal_range(hash);
  for (auto h = first; h != last; ++h)
    if (Same(h->second->Key, key)) return h->second;
  return s.Order.end();
}

}  // namespace

size_t Run::Bytes() const {
  return (MasksA.capacity() + MasksB.capacity()) * sizeof(uint32_t) +
         InkedCells.capacity() * sizeof(int32_t) + sizeof(Run);
}

size_t BytesHeld() {
  return S().Bytes;
}
size_t RunsHeld() {
  return S().Order.size();
}
void Clear() {
  Store_& s = S();
  s.Order.clear();
  s.ByHash.clear();
  s.Bytes = 0;
}
void SetBudget(size_t bytes) {
  S().Budget = bytes;
  TrimTo(bytes);
}
void SetEnabled(bool on) {
  S().Enabled = on;
  if (!on) Clear();
}
bool Enabled() {
  return S().Enabled;
}
void NoteGlyphCacheChange() {
  ++S().Generation;
}
uint64_t GlyphCacheGeneration() {
  return S().Generation;
}

// A stale run is passed over but stays until Store replaces it or trimming reaches it. The pointer
// holds only until that run is dropped, which a later Store, Clear, SetBudget or SetEnabled(false)
// may do.
const Run* Find(const Key& key) {
  Store_& s = S();
  if (!s.Enabled || s.Order.empty()) return nullptr;
  const auto it = Lookup(key, HashOf(key));
  if (it == s.Order.end() || it->Value.Generation != s.Generation) return nullptr;
  // Splicing relinks the node without moving the slot, so the iterators in ByHash stay valid.
  if (it != s.Order.begin()) s.Order.splice(s.Order.begin(), s.Order, it);
  return &it->Value;
}

void Store(const Key& key, const std::vector<PlacedCell>& cells) {
  Store_& s = S();
  if (!s.Enabled) return;
  // The drawn pixels, in drawing order, and their box.
  struct Pixel {
    int32_t X, Y;
    bool B;
  };
  // Kept between runs: grown pixel by pixel, a new list cost more
  // allocations than the run's pixels took to gather.
  static thread_local std::vector<Pixel> pixels;
  pixels.clear();
  Run run;
  run.ColourA = key.Colour16;
  run.ColourB = key.Colour2_16;
  int64_t left = INT64_MAX, top = INT64_MAX, right = INT64_MIN, bottom = INT64_MIN;
  for (const PlacedCell& c : cells) {
    const GlyphCacheEntry& e = *c.Entry;
    if (!e.Pixels) continue;
    const int32_t l = std::max<int32_t>(0, e.InkLeft), r = std::min<int32_t>(c.Width, e.InkRight);
    const int32_t t = e.InkTop, b = std::min<int32_t>(c.Height, e.InkBottom);
    if (r <= l || b <= t) continue;
    run.InkedCells.insert(run.InkedCells.end(), {c.X, c.Y, c.X + c.Width, c.Y + c.Height});
    for (int32_t y = t; y < b; ++y) {
      for (int32_t x = l; x < r; ++x) {
        const uint16_t p = e.Pixels[size_t(y) * size_t(c.Width) + size_t(x)];
        if (p == GlyphKeyColour) continue;
        // When both colours are equal, every pixel counts as the first colour and the second mask
        // stays empty.
        if (p != run.ColourA && p != run.ColourB) return;  // not a two-colour picture
        pixels.push_back({c.X + x, c.Y + y, p != run.ColourA});
        left = std::min<int64_t>(left, c.X + x);
        right = std::max<int64_t>(right, c.X + x + 1);
        top = std::min<int64_t>(top, c.Y + y);
        bottom = std::max<int64_t>(bottom, c.Y + y + 1);
      }
    }
  }
  // A text without ink is kept as a run of size 0 x 0, so Find can still answer for it.
  if (pixels.empty()) {
    left = top = right = bottom = 0;
  } else if (right - left > 8192 || bottom - top > 8192 ||
             (right - left) * (bottom - top) > (int64_t(1) << 22)) {
    return;
  }
  run.Left = int32_t(left);
  run.Top = int32_t(top);
  run.Width = int32_t(right - left);
  run.Height = int32_t(bottom - top);
  // Rounded up to whole words: a width of 33 takes 2 words, and the pixel at x = 32 is bit 0 of
  // the second.
  run.Words = (run.Width + 31) / 32;
  run.MasksA.assign(size_t(run.Words) * size_t(run.Height), 0);
  run.MasksB.assign(run.MasksA.size(), 0);
  for (const Pixel& p : pixels) {
    const int32_t x = p.X - run.Left, y = p.Y - run.Top;
    const size_t word = size_t(y) * size_t(run.Words) + size_t(x / 32);
    // Setting the bit in one mask and clearing it in the other lets the later pixel win where
    // glyphs overlap, so no pixel is in both.
    const uint32_t bit = 1u << (x % 32);
    (p.B ? run.MasksB : run.MasksA)[word] |= bit;
    (p.B ? run.MasksA : run.MasksB)[word] &= ~bit;
  }
  run.Generation = s.Generation;

  const size_t hash = HashOf(key);
  const auto old = Lookup(key, hash);
  // Dropping the old run first keeps at most one slot for a key.
  if (old != s.Order.end()) Drop(old);
  s.Order.push_front(Slot{StoredKey{std::string(key.Text), key.Size, key.WrapWidth, key.LineStep,
                                    key.Adjust, key.Style, key.Colour16, key.Colour2_16},
                          std::move(run), hash});
  s.ByHash.emplace(hash, s.Order.begin());
  s.Bytes += SlotBytes(s.Order.front());
  TrimTo(s.Budget);
}

}  // namespace textruns
