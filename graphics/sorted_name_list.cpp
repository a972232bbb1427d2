#include "graphics/sorted_name_list.h"

#include <algorithm>
#include <iterator>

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

size_t SortedNameList::FoldHash::operator()(std::string_view s) const {
  uint64_t h = 14'695'981'039'346'656'037ull;
  for (char c : s)
    h = (h ^ Fold(static_cast<unsigned char>(c))) * 1'099'511'628'211ull;
  return size_t(h);
}

bool SortedNameList::Add(std::string_view Name, int32_t Object) {
  if (FindSorted(Name) >= 0) return false;
  return Pending.emplace(std::string(Name), Object).second;
}

int32_t SortedNameList::FindSorted(std::string_view Name) const {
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

void SortedNameList::Settle() const {
  if (Pending.empty()) return;
  const auto less = [](const Item& a, const Item& b) { return Compare(a.Name, b.Name) < 0; };
  const size_t sorted = Items.size();
  Items.reserve(sorted + Pending.size());
  while (!Pending.empty()) {
    auto node = Pending.extract(Pending.begin());
    Items.push_back(Item{std::move(node.key()), node.mapped()});
  }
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
  const auto it = Pending.find(Name);
  return it == Pending.end() ? Default : it->second;
}

const std::string& SortedNameList::NameAt(int32_t Position) const {
  Settle();
  return Items[size_t(Position)].Name;
}

int32_t SortedNameList::ObjectAt(int32_t Position) const {
  Settle();
  return Items[size_t(Position)].Object;
}

void SortedNameList::Delete(int32_t Position) {
  Settle();
  if (Position >= 0 && size_t(Position) < Items.size()) Items.erase(Items.begin() + Position);
}

void SortedNameList::Clear() {
  Items.clear();
  Pending.clear();
}
