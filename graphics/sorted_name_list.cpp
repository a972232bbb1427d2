#include "graphics/sorted_name_list.h"

#include <algorithm>

namespace {

inline unsigned char Fold(unsigned char c) {
  return (c >= 'a' && c <= 'z') ? c - 32 : c;
}

}  // namespace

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

int32_t SortedNameList::Add(std::string_view Name, int32_t Object) {
  auto it = std::lower_bound(
      Items.begin(), Items.end(), Name,
      [](const Item& item, std::string_view n) { return Compare(item.Name, n) < 0; });
  if (it != Items.end() && Compare(it->Name, Name) == 0) return -1;
  it = Items.insert(it, Item{std::string(Name), Object});
  return int32_t(it - Items.begin());
}

int32_t SortedNameList::Find(std::string_view Name) const {
  size_t lo = 0, hi = Items.size();
  while (lo < hi) {
    const size_t mid = lo + (hi - lo) / 2;
    const int c = Compare(Items[mid].Name, Name);
    if (c == 0) return int32_t(mid);
    if (c < 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  return -1;
}

int32_t SortedNameList::ObjectOf(std::string_view Name, int32_t Default) const {
  const int32_t i = Find(Name);
  return i < 0 ? Default : Items[size_t(i)].Object;
}

void SortedNameList::Delete(int32_t Position) {
  if (Position >= 0 && size_t(Position) < Items.size()) Items.erase(Items.begin() + Position);
}
