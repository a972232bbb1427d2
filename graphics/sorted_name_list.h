#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// A sorted list of names with an integer object each, compared with ASCII
// letter case folded. Add keeps the first object when a name is already
// present. Lookups allocate nothing.
//
// New names wait in a hash table and join the sorted list in one sort when a
// position is first asked for, so adding n names in any order costs
// O(n log n) rather than a vector insert each.
class SortedNameList {
 public:
  void Reserve(size_t n) { Items.reserve(n); }
  // Adds Name with Object; false when the name was already present (the
  // earlier object stays).
  bool Add(std::string_view Name, int32_t Object);
  // Position of Name, -1 when absent.
  int32_t Find(std::string_view Name) const;
  // The object of Name, or Default when absent.
  int32_t ObjectOf(std::string_view Name, int32_t Default = -1) const;
  void Delete(int32_t Position);
  void Clear();
  int32_t Count() const { return int32_t(Items.size() + Pending.size()); }
  const std::string& NameAt(int32_t Position) const;
  int32_t ObjectAt(int32_t Position) const;

  // ASCII case-folded three-way comparison used for ordering.
  static int Compare(std::string_view a, std::string_view b);

 private:
  struct Item {
    std::string Name;
    int32_t Object;
  };
  struct FoldHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const;
  };
  struct FoldEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return Compare(a, b) == 0; }
  };
  int32_t FindSorted(std::string_view Name) const;
  // Moves the waiting names into the sorted list.
  void Settle() const;

  mutable std::vector<Item> Items;
  mutable std::unordered_map<std::string, int32_t, FoldHash, FoldEqual> Pending;
};
