#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A sorted list of names with an integer object each, compared with ASCII
// letter case folded. Add keeps the first object when a name is already
// present. Lookups allocate nothing.
class SortedNameList {
 public:
  void Reserve(size_t n) { Items.reserve(n); }
  // Adds Name with Object; answers the position, or -1 when the name was
  // already present (the earlier object stays).
  int32_t Add(std::string_view Name, int32_t Object);
  // Position of Name, -1 when absent.
  int32_t Find(std::string_view Name) const;
  // The object of Name, or Default when absent.
  int32_t ObjectOf(std::string_view Name, int32_t Default = -1) const;
  void Delete(int32_t Position);
  void Clear() { Items.clear(); }
  int32_t Count() const { return int32_t(Items.size()); }
  const std::string& NameAt(int32_t Position) const { return Items[size_t(Position)].Name; }
  int32_t ObjectAt(int32_t Position) const { return Items[size_t(Position)].Object; }

  // ASCII case-folded three-way comparison used for ordering.
  static int Compare(std::string_view a, std::string_view b);

 private:
  struct Item {
    std::string Name;
    int32_t Object;
  };
  std::vector<Item> Items;
};
