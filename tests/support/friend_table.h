#pragma once
// The friend table as a test lists its friends: each change of the list is
// written into the table (at most its 50 friends), and the table is emptied
// when the list goes.
#include <algorithm>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "features/social/friend_list.h"

namespace fixtures {

// T is a name (std::string) or a record with Id and Name.
template <class T>
class FriendTableFill {
 public:
  FriendTableFill() { Write(); }
  ~FriendTableFill() { ClearFriendTable(); }
  FriendTableFill(const FriendTableFill&) = delete;
  FriendTableFill& operator=(const FriendTableFill&) = delete;

  FriendTableFill& operator=(std::vector<T> list) {
    list_ = std::move(list);
    Write();
    return *this;
  }
  void clear() {
    list_.clear();
    Write();
  }
  void push_back(T v) {
    list_.push_back(std::move(v));
    Write();
  }

 private:
  void Write() {
    ClearFriendTable();
    const size_t n = std::min(list_.size(), size_t(kFriendLimit));
    for (size_t k = 0; k < n; ++k) {
      TFriendEntry& e = FriendTable[k + 1];
      if constexpr (std::is_same_v<T, std::string>) {
        e.Id = uint32_t(k + 1);
        e.Name = list_[k];
      } else {
        e.Id = list_[k].Id;
        e.Name = list_[k].Name;
      }
    }
    FriendCount = int32_t(n);
  }
  std::vector<T> list_;
};

}  // namespace fixtures
