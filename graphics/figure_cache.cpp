/*
 * Keeps finished 16-bit copies of picture blocks so that a repeated draw can reuse them. Get asks
 * Find first; on a miss Reserve makes room and puts an empty entry at the front of the list, which
 * the caller's Fill then writes. The list owns the pixels and gives the eviction order, while the
 * flat slot array only points into its nodes, so both must change together. Colour tables are
 * shared between entries through weak references that go when their last user goes.
 */
#include "graphics/figure_cache.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>

namespace {

constexpr size_t kTableEntries = 256;

// Each step depends on the value so far, so the order of the mixed fields matters. Multiplying by
// an odd constant carries differences in low bits upwards, which counts because Home picks a slot
// from the top bits.
uint64_t Mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h * 0xFF51AFD7ED558CCDull;
}

// Bookkeeping charged to each copy besides its pixels and table: the list
// node, the index slot and the two vector headers, roughly.
constexpr size_t kEntryOverhead = 128;

}  // namespace

size_t TFigureCache::TKeyHash::operator()(const TKey& k) const {
  const TFigureKey& f = k.Figure;
  uint64_t h = Mix(uint64_t(reinterpret_cast<uintptr_t>(f.Picture)), f.Stride);
  h = Mix(h, (uint64_t(f.Height) << 8) | f.Flip);
  h = Mix(h, (uint64_t(uint32_t(f.OutWidth)) << 32) | uint32_t(f.OutHeight));
  h = Mix(h, f.Width);
  return size_t(Mix(h, k.TableHash));
}

// Reads the 256 entries four at a time, 64 words in all; memcpy avoids any demand on the alignment
// of Table. Only content is hashed, so equal tables at different addresses get the same key.
uint64_t TFigureCache::TableHash(const uint16_t* Table) {
  uint64_t h = 0;
  for (size_t i = 0; i < kTableEntries; i += 4) {
    uint64_t word;
    std::memcpy(&word, Table + i, sizeof word);
    h = Mix(h, word);
  }
  return h;
}

uint64_t TFigureCache::NewTableStamp() {
  static std::atomic<uint64_t> next{0};
  // fetch_add returns the value before the addition, so the first stamp is 1 and 0 stays free to
  // mean "no stamp". Relaxed order is enough because only uniqueness matters.
  return next.fetch_add(1, std::memory_order_relaxed) + 1;
}

// The shortcut needs both the address and the stamp to match. Otherwise the 512 bytes are
// compared, and a stamped table found equal replaces the one remembered before. Changing a table's
// entries without taking a new stamp would therefore return copies in the old colours.
bool TFigureCache::TTable::Holds(const uint16_t* table, uint64_t stamp) const {
  if (stamp != 0 && stamp == Stamp && table == StampedAt) return true;
  if (std::memcmp(Entries.data(), table, kTableEntries * 2) != 0) return false;
  if (stamp != 0) {
    StampedAt = table;
    Stamp = stamp;
  }
  return true;
}

TFigureCache::TSlot* TFigureCache::FindSlot(const TKey& key, size_t hash) {
  if (slots_.empty()) return nullptr;
  const size_t mask = slots_.size() - 1;
  // The probe ends because InsertSlot keeps at least half of the slots free. Comparing the stored
  // hash first avoids reading the list node of most other entries.
  for (size_t i = Home(hash);; i = (i + 1) & mask) {
    TSlot& slot = slots_[i];
    if (!slot.Used()) return nullptr;
    if (slot.Hash == hash && slot.Entry->Key == key) return &slot;
  }
}

// The slot count must be a power of two, since the probe mask and shift_ both rely on it: 64 slots
// give a shift of 58, leaving the top 6 bits as index. Stored hashes are reused, so no key is
// hashed again.
void TFigureCache::Regrow(size_t slots) {
  std::vector<TSlot> old = std::move(slots_);
  slots_.assign(slots, TSlot{});
  shift_ = unsigned(64 - std::countr_zero(slots));
  used_ = 0;
  for (const TSlot& slot : old)
    if (slot.Used()) InsertSlot(slot);
}

void TFigureCache::InsertSlot(const TSlot& slot) {
  // With 64 slots the 33rd entry triggers the growth to 128, as 2 * 33 exceeds 64. Growing moves
  // every slot, so the home position is worked out only afterwards.
  if (2 * (used_ + 1) > slots_.size()) Regrow(std::max<size_t>(64, 2 * slots_.size()));
  const size_t mask = slots_.size() - 1;
  size_t i = Home(slot.Hash);
  while (slots_[i].Used())
    i = (i + 1) & mask;
  slots_[i] = slot;
  ++used_;
}

void TFigureCache::EraseSlot(const TKey& key) {
  TSlot* found = FindSlot(key, TKeyHash{}(key));
  if (found == nullptr) return;
  // Backward shift: each later slot of the run whose home does not lie in
  // (hole, slot] moves into the hole, so no probe ever stops early.
  const size_t mask = slots_.size() - 1;
  size_t hole = size_t(found - slots_.data());
  for (size_t j = (hole + 1) & mask; slots_[j].Used(); j = (j + 1) & mask) {
    const size_t home = Home(slots_[j].Hash);
    // The second form handles a run that wraps past the end of the array. With the hole at 62 and
    // j at 1, homes 63, 0 and 1 stay, while home 60 moves into the hole.
    const bool stays = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
    if (stays) continue;
    slots_[hole] = slots_[j];
    hole = j;
  }
  slots_[hole] = TSlot{};
  --used_;
}

const uint16_t* TFigureCache::Find(const TFigureKey& figure, const uint16_t* table, uint64_t hash,
                                   uint64_t stamp) {
  const TKey key{figure, hash};
  const TSlot* slot = FindSlot(key, TKeyHash{}(key));
  if (slot == nullptr) return nullptr;
  // A hash collision of two tables is a miss, never another look's colours.
  if (!slot->Table->Holds(table, stamp)) return nullptr;
  const TList::iterator it = slot->Entry;
  // splice relinks the node without moving it, so the iterator and pointers held in the slot stay
  // valid.
  if (it != entries_.begin()) entries_.splice(entries_.begin(), entries_, it);
  it->Frame = frame_;
  ++hits_;
  return slot->Pixels;
}

uint16_t* TFigureCache::Reserve(const TFigureKey& figure, const uint16_t* table, uint64_t hash,
                                uint64_t stamp, size_t count) {
  ++misses_;
  if (figure.Picture == nullptr || count == 0) return nullptr;
  const size_t bytes = count * 2 + kTableEntries * 2 + kEntryOverhead;
  // The pixel count is also tested by itself, because count * 2 could wrap for a huge count and
  // make bytes look small. A copy of 1000 pixels is charged 2640 bytes.
  if (count > budget_ / 2 || bytes > budget_) return nullptr;
  const TKey key{figure, hash};
  const size_t keyHash = TKeyHash{}(key);
  // A colliding entry of another table gives way to the one drawn now.
  if (const TSlot* old = FindSlot(key, keyHash)) Erase(old->Entry);
  // Room is made before the new entry joins the list, so it cannot evict itself.
  MakeRoom(bytes);
  TEntry entry;
  entry.Key = key;
  entry.Table = SharedTable(table, hash, stamp);
  entry.Pixels.resize(count);
  entry.Bytes = bytes;
  entry.Frame = frame_;
  entries_.push_front(std::move(entry));
  const TEntry& made = entries_.front();
  TSlot slot;
  slot.Hash = keyHash;
  slot.Entry = entries_.begin();
  // The raw pointers are taken after the entry has moved into the list; they hold as long as the
  // node does, since its pixels are not resized later.
  slot.Table = made.Table.get();
  slot.Pixels = made.Pixels.data();
  InsertSlot(slot);
  bytes_ += bytes;
  return entries_.front().Pixels.data();
}

std::shared_ptr<const TFigureCache::TTable> TFigureCache::SharedTable(const uint16_t* table,
                                                                      uint64_t hash,
                                                                      uint64_t stamp) {
  std::weak_ptr<const TTable>& held = tables_[hash];
  std::shared_ptr<const TTable> shared = held.lock();
  if (shared && shared->Holds(table, stamp)) return shared;
  auto made = std::make_shared<TTable>();
  std::memcpy(made->Entries.data(), table, kTableEntries * 2);
  if (stamp != 0) {
    made->StampedAt = table;
    made->Stamp = stamp;
  }
  // When a live table with the same hash but other entries is already registered, it stays
  // registered and the new one belongs to this entry alone.
  if (!shared) held = made;
  return made;
}

// Undoes the latest Reserve, which works only while that entry is still in front: a Fill must not
// use the same cache itself.
void TFigureCache::DropFront() {
  if (!entries_.empty()) Erase(entries_.begin());
}

void TFigureCache::Erase(TList::iterator it) {
  bytes_ -= it->Bytes;
  // The slot goes first, because finding it compares the key inside the list node. The hash is
  // copied out for the same reason, and the table can only count as expired once the node has
  // released it.
  EraseSlot(it->Key);
  const uint64_t hash = it->Key.TableHash;
  entries_.erase(it);
  if (const auto held = tables_.find(hash); held != tables_.end() && held->second.expired())
    tables_.erase(held);
}

void TFigureCache::EvictTo(size_t bytes) {
  while (bytes_ > bytes && !entries_.empty())
    Erase(std::prev(entries_.end()));
}

void TFigureCache::MakeRoom(size_t needed) {
  while (!entries_.empty() && bytes_ + needed > budget_) {
    // The list runs from the most to the least recently drawn, so once its
    // last copy is of the working set, all are.
    const TEntry& last = entries_.back();
    // A copy last drawn in frame 100 belongs to the working set up to frame 115 and can be evicted
    // from frame 116 on. Until NextFrame has been called, none counts as working and the budget
    // alone decides.
    const bool working = framesCounted_ && last.Frame + kWorkingFrames > frame_;
    if (working && bytes_ + needed <= limit_) return;
    Erase(std::prev(entries_.end()));
  }
}

void TFigureCache::ForgetRange(const void* Begin, size_t Bytes) {
  if (Begin == nullptr || Bytes == 0 || entries_.empty()) return;
  const auto begin = reinterpret_cast<uintptr_t>(Begin);
  const uintptr_t end = begin + Bytes;
  for (auto it = entries_.begin(); it != entries_.end();) {
    const TFigureKey& f = it->Key.Figure;
    const auto first = reinterpret_cast<uintptr_t>(f.Picture);
    const uintptr_t last = first + size_t(f.Stride) * f.Height;
    // The next position is taken before Erase, which invalidates the current one.
    const auto next = std::next(it);
    if (first < end && begin < last) Erase(it);
    it = next;
  }
}

// Pointers handed out by Get die here. The budget, the limit, the frame count and the enabled
// state are kept.
void TFigureCache::Clear() {
  entries_.clear();
  slots_.clear();
  shift_ = 64;
  used_ = 0;
  tables_.clear();
  bytes_ = 0;
  hits_ = 0;
  misses_ = 0;
}

void TFigureCache::SetBudget(size_t Bytes) {
  budget_ = Bytes;
  // Unlike MakeRoom, this spares no working set: the oldest copies go until the new budget is met.
  EvictTo(budget_);
}

TFigureCache& FigureCache() {
  // Never destroyed: sets freed during program exit still forget their blocks.
  static TFigureCache* cache = new TFigureCache;
  return *cache;
}
