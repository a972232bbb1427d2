#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

// 16-bit copies of palettised picture blocks as drawn through a colour table,
// so that a figure drawn each frame in the same look is looked up in its
// palette once instead of once per pixel per frame.
//
// An entry is keyed by the picture (the address of its indexed block, its
// stride, height, the flips and the size it is drawn at) and by the content
// of the 16-bit colour table, which already holds the palette and the dye: a
// changed palette or dye is a different key and never meets an old copy. The owner of
// a block forgets it (ForgetRange) before its bytes are freed or reused.
//
// The copies are held within a byte budget; the least recently drawn go
// first. Once told where frames end (NextFrame), the copies drawn within the
// last kWorkingFrames frames (a walk's cycle) stay even above the budget, up
// to a limit: a crowd that draws more looks than the budget holds would
// otherwise make its copies again in every frame. Not thread-safe: drawing happens on the main
// thread.
// A picture as drawn: its indexed block, the flips and, for a copy made at
// another size, the size drawn (0 x 0: the block's own size).
struct TFigureKey {
  const uint8_t* Picture = nullptr;
  uint32_t Stride = 0;
  uint32_t Height = 0;
  uint8_t Flip = 0;
  int32_t OutWidth = 0;
  int32_t OutHeight = 0;
  // The width stretched from: two frames may share a block and stride.
  uint32_t Width = 0;
  bool operator==(const TFigureKey&) const = default;
};

class TFigureCache {
 public:
  static constexpr size_t kDefaultBudget = 8u << 20;
  static constexpr size_t kDefaultWorkingSetLimit = 48u << 20;
  static constexpr uint64_t kWorkingFrames = 16;

  // The hash of a 256-entry table, as Get takes it.
  static uint64_t TableHash(const uint16_t* Table);
  // A stamp no table has had before (never 0). A table keeps its stamp for as
  // long as its entries stay as they are; a changed table takes a new one.
  static uint64_t NewTableStamp();

  // The copy of the picture through Table (256 entries, hash TableHash(Table)),
  // Count pixels. On a miss Fill(uint16_t* out) writes the Count pixels and
  // answers whether it could; the copy is then kept. nullptr when the copy
  // cannot be held within the budget or was not made: the caller then draws
  // without it.
  template <typename FillFn>
  const uint16_t* Get(const TFigureKey& Key, const uint16_t* Table, uint64_t Hash, size_t Count,
                      FillFn&& Fill) {
    return Get(Key, Table, Hash, 0, Count, Fill);
  }
  // Get for a table stamped Stamp (NewTableStamp; 0: none): once its entries
  // have been compared with a held table's, the same table with the same
  // stamp is known by its address, not compared again.
  template <typename FillFn>
  const uint16_t* Get(const TFigureKey& Key, const uint16_t* Table, uint64_t Hash, uint64_t Stamp,
                      size_t Count, FillFn&& Fill) {
    if (!enabled_) return nullptr;
    if (const uint16_t* hit = Find(Key, Table, Hash, Stamp)) return hit;
    uint16_t* out = Reserve(Key, Table, Hash, Stamp, Count);
    if (out == nullptr) return nullptr;
    // A fill that fails or throws leaves no half-made copy behind.
    bool made = false;
    try {
      made = Fill(out);
    } catch (...) {
      DropFront();
      throw;
    }
    if (!made) {
      DropFront();
      return nullptr;
    }
    return out;
  }

  // Drops every copy made from a block that overlaps [Begin, Begin + Bytes).
  void ForgetRange(const void* Begin, size_t Bytes);
  void Clear();

  // Bytes held: the copies, their tables and their bookkeeping.
  size_t BytesHeld() const { return bytes_; }
  size_t Entries() const { return entries_.size(); }
  size_t Budget() const { return budget_; }
  // Evicts down to the new budget at once.
  void SetBudget(size_t Bytes);
  // The most the copies of the working set may hold together.
  void SetWorkingSetLimit(size_t Bytes) { limit_ = Bytes; }
  // The frame drawn so far is done; the next one begins.
  void NextFrame() {
    ++frame_;
    framesCounted_ = true;
  }
  // Off, every lookup misses and nothing is added or dropped (drawing as
  // without the cache, to compare or to measure).
  void SetEnabled(bool On) { enabled_ = On; }
  // Lookups since the last Clear, for measuring.
  uint64_t Hits() const { return hits_; }
  uint64_t Misses() const { return misses_; }

 private:
  struct TKey {
    TFigureKey Figure;
    uint64_t TableHash = 0;
    bool operator==(const TKey&) const = default;
  };
  struct TKeyHash {
    size_t operator()(const TKey& k) const;
  };
  struct TTable {
    std::array<uint16_t, 256> Entries{};
    // The caller's table last found equal to Entries, by address and stamp
    // (0: none).
    mutable const uint16_t* StampedAt = nullptr;
    mutable uint64_t Stamp = 0;
    // Whether the caller's table is known to hold Entries, noting it when
    // compared equal.
    bool Holds(const uint16_t* table, uint64_t stamp) const;
  };
  struct TEntry {
    TKey Key;
    // To confirm the hash; shared by the copies of one table, so that the
    // check on a hit reads the few tables a crowd draws with rather than
    // one per copy.
    std::shared_ptr<const TTable> Table;
    std::vector<uint16_t> Pixels;
    size_t Bytes = 0;
    uint64_t Frame = 0;  // the last frame that drew it
  };
  using TList = std::list<TEntry>;

  const uint16_t* Find(const TFigureKey& figure, const uint16_t* table, uint64_t hash,
                       uint64_t stamp);
  // A new entry at the front with room for Count pixels; nullptr when it
  // cannot be held.
  uint16_t* Reserve(const TFigureKey& figure, const uint16_t* table, uint64_t hash, uint64_t stamp,
                    size_t count);
  void DropFront();
  void Erase(TList::iterator it);
  void EvictTo(size_t bytes);
  // Evicts until Needed more bytes fit in the budget, or in the limit while
  // the least recently drawn copy still belongs to the working set.
  void MakeRoom(size_t needed);

  TList entries_;  // most recently drawn first
  // The index: open addressing in one flat array (linear probing, the slot
  // taken from the hash's top bits, at most half full), so that a lookup
  // reads one slot in place of a bucket and a chained node. What a hit
  // reads besides the list node (which holds the key it confirms) is held
  // in the slot itself, two slots to a cache line.
  struct TSlot {
    size_t Hash = 0;
    TList::iterator Entry;
    const TTable* Table = nullptr;
    const uint16_t* Pixels = nullptr;  // nullptr: the slot is free
    bool Used() const { return Pixels != nullptr; }
  };
  std::vector<TSlot> slots_;
  unsigned shift_ = 64;  // 64 - log2(slots_.size())
  size_t used_ = 0;
  size_t Home(size_t hash) const { return shift_ >= 64 ? 0 : hash >> shift_; }
  TSlot* FindSlot(const TKey& key, size_t hash);
  void InsertSlot(const TSlot& slot);
  void EraseSlot(const TKey& key);
  void Regrow(size_t slots);
  // The tables in use, by hash (a table whose hash another one holds keeps
  // a copy of its own).
  std::unordered_map<uint64_t, std::weak_ptr<const TTable>> tables_;
  std::shared_ptr<const TTable> SharedTable(const uint16_t* table, uint64_t hash, uint64_t stamp);
  size_t bytes_ = 0;
  size_t budget_ = kDefaultBudget;
  size_t limit_ = kDefaultWorkingSetLimit;
  uint64_t frame_ = 0;
  bool framesCounted_ = false;
  uint64_t hits_ = 0;
  uint64_t misses_ = 0;
  bool enabled_ = true;
};

// The cache the figure drawing uses.
TFigureCache& FigureCache();
