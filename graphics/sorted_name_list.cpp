/*
 * Keeps names in order by splitting them between a sorted array and an unsorted waiting array with
 * a hash index. Add checks both and appends to the waiting side; the public calls that take or
 * return a position run Settle first, which merges the two. ObjectOf searches both sides without
 * settling. Items refer to the shared text by offset, so sorting moves only small records.
 */
#include "graphics/sorted_name_list.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace {

inline unsigned char Fold(unsigned char c) {
  return (c >= 'a' && c <= 'z') ? c - 32 : c;
}

}  // namespace

// Bytes compare as unsigned after folding to upper case, so '_' (95) sorts after the ASCII
// letters. A name that is a prefix of the other goes first: "ab" against "ABC" gives -1.
int SortedNameList::Compare(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const unsigned char x = Fold(static_cast<unsigned char>(a[i]));
    const unsigned char y = Fold(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

// Folds just as Compare does: names that compare equal must hash alike, or WaitingSlot would miss
// a duplicate.
uint64_t SortedNameList::FoldHash(std::string_view s) {
  uint64_t h = 14'695'981'039'346'656'037ull;
  for (char c : s)
    h = (h ^ Fold(static_cast<unsigned char>(c))) * 1'099'511'628'211ull;
  return h;
}

uint32_t& SortedNameList::WaitingSlot(std::string_view Name, uint64_t Hash) const {
  // The mask needs a non-empty index with a power of two of slots; the probe ends because at least
  // half of them stay 0.
  const size_t mask = WaitingIndex.size() - 1;
  // The high bits after a multiply: names that differ only in their last
  // characters share FNV-1a's low bits.
  for (size_t s = size_t((Hash * 0x9E3779B97F4A7C15ull) >> WaitingShift);; s = (s + 1) & mask) {
    uint32_t& slot = WaitingIndex[s];
    if (slot == 0 || Compare(NameOf(Waiting[slot - 1]), Name) == 0) return slot;
  }
}

void SortedNameList::GrowWaitingIndex(size_t names) {
  size_t slots = 16;
  int shift = 60;
  // Nine names need 18 slots, so 16 doubles to 32 and the shift drops to 59, which leaves five
  // hash bits.
  while (slots < 2 * names) {
    slots <<= 1;
    --shift;
  }
  if (slots <= WaitingIndex.size()) return;
  WaitingIndex.assign(slots, 0);
  WaitingShift = shift;
  for (size_t i = 0; i < Waiting.size(); ++i)
    WaitingSlot(NameOf(Waiting[i]), FoldHash(NameOf(Waiting[i]))) = uint32_t(i + 1);
}

bool SortedNameList::Add(std::string_view Name, int32_t Object) {
  if (FindSorted(Name) >= 0) return false;
  // Growing comes before the slot is taken, since a rebuild would leave the reference dangling.
  GrowWaitingIndex(Waiting.size() + 1);
  uint32_t& slot = WaitingSlot(Name, FoldHash(Name));
  if (slot != 0) return false;
  // Offsets and lengths are 32 bits: a list of 4 GB of names takes no more.
  if (Name.size() > UINT32_MAX - Text.size()) return false;
  // The offset is the text's length before the append, so the item is made first.
  Waiting.push_back(Item{uint32_t(Text.size()), uint32_t(Name.size()), Object});
  Text.append(Name);
  slot = uint32_t(Waiting.size());
  return true;
}

int32_t SortedNameList::FindSorted(std::string_view Name) const {
  size_t lo = 0, hi = Items.size();
  while (lo < hi) {
    const size_t mid = lo + (hi - lo) / 2;
    const int c = Compare(NameOf(Items[mid]), Name);
    if (c == 0) return int32_t(mid);
    if (c < 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  return -1;
}

void SortedNameList::Settle() const {
  if (Waiting.empty()) return;
  const auto less = [this](const Item& a, const Item& b) {
    return Compare(NameOf(a), NameOf(b)) < 0;
  };
  const size_t sorted = Items.size();
  Items.reserve(sorted + Waiting.size());
  std::move(Waiting.begin(), Waiting.end(), std::back_inserter(Items));
  std::vector<Item>().swap(Waiting);
  std::vector<uint32_t>().swap(WaitingIndex);
  // Names are unique under the folded comparison, so the order is total.
  std::sort(Items.begin() + std::ptrdiff_t(sorted), Items.end(), less);
  std::inplace_merge(Items.begin(), Items.begin() + std::ptrdiff_t(sorted), Items.end(), less);
}

int32_t SortedNameList::Find(std::string_view Name) const {
  Settle();
  return FindSorted(Name);
}

int32_t SortedNameList::ObjectOf(std::string_view Name, int32_t Default) const {
  const int32_t i = FindSorted(Name);
  if (i >= 0) return Items[size_t(i)].Object;
  if (Waiting.empty()) return Default;
  const uint32_t slot = WaitingSlot(Name, FoldHash(Name));
  return slot == 0 ? Default : Waiting[slot - 1].Object;
}

void SortedNameList::Prefetch(std::string_view Name) const {
  // The index is empty after Settle or Clear, and then there is no slot to fetch.
  if (WaitingIndex.empty()) return;
  __builtin_prefetch(
      &WaitingIndex[size_t((FoldHash(Name) * 0x9E3779B97F4A7C15ull) >> WaitingShift)]);
}

std::string_view SortedNameList::NameAt(int32_t Position) const {
  Settle();
  return NameOf(Items[size_t(Position)]);
}

int32_t SortedNameList::ObjectAt(int32_t Position) const {
  Settle();
  return Items[size_t(Position)].Object;
}

void SortedNameList::Delete(int32_t Position) {
  Settle();
  // Later positions move down by one; a position out of range changes nothing.
  if (Position >= 0 && size_t(Position) < Items.size()) Items.erase(Items.begin() + Position);
}

void SortedNameList::Clear() {
  Text.clear();
  Items.clear();
  Waiting.clear();
  WaitingIndex.clear();
}
