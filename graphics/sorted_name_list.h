#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A sorted list of names with an integer object each, compared with ASCII
// letter case folded. Add keeps the first object when a name is already
// present. Lookups allocate nothing.
//
// New names wait in a hash table and join the sorted list in one sort when a
// position is first asked for, so adding n names in any order costs
// O(n log n) rather than a vector insert each. The waiting names lie in one
// array with an open-addressed index into it, and every name's characters
// in one shared text block: no block per name.
class SortedNameList {
 public:
  // Room for n names in all, the waiting ones among them.
  void Reserve(size_t n) {
    if (n <= Items.size()) return;
    Waiting.reserve(n - Items.size());
    GrowWaitingIndex(n - Items.size());
  }
  // Adds Name with Object; false when the name was already present (the
  // earlier object stays).
  bool Add(std::string_view Name, int32_t Object);
  // Position of Name, -1 when absent.
  int32_t Find(std::string_view Name) const;
  // The object of Name, or Default when absent.
  int32_t ObjectOf(std::string_view Name, int32_t Default = -1) const;
  // Brings the waiting names' slot of Name into the cache, for a lookup or
  // an Add of it a little later.
  void Prefetch(std::string_view Name) const;
  void Delete(int32_t Position);
  void Clear();
  int32_t Count() const { return int32_t(Items.size() + Waiting.size()); }
  // Valid until the next Add or Clear.
  std::string_view NameAt(int32_t Position) const;
  int32_t ObjectAt(int32_t Position) const;

  // ASCII case-folded three-way comparison used for ordering.
  static int Compare(std::string_view a, std::string_view b);

 private:
  struct Item {
    uint32_t Offset;  // of the name in Text
    uint32_t Length;
    int32_t Object;
  };
  std::string_view NameOf(const Item& I) const { return {Text.data() + I.Offset, I.Length}; }
  static uint64_t FoldHash(std::string_view s);
  int32_t FindSorted(std::string_view Name) const;
  // The index slot of Name among the waiting names: holding its position + 1,
  // or 0 where it would go.
  uint32_t& WaitingSlot(std::string_view Name, uint64_t Hash) const;
  // Enough index slots for `names` waiting names.
  void GrowWaitingIndex(size_t names);
  // Moves the waiting names into the sorted list.
  void Settle() const;

  // Names of deleted items stay until Clear: the lists that delete are small.
  std::string Text;
  mutable std::vector<Item> Items;
  mutable std::vector<Item> Waiting;
  mutable std::vector<uint32_t> WaitingIndex;  // a power of two of slots, at most half used
  mutable int WaitingShift = 0;                // 64 - log2 of the slots
};
