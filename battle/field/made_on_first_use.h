#pragma once
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

// A fixed row of objects the battle field holds from its opening on, each
// made only when first reached: a battle reaches a few of its hundreds of
// action slots, scene elements and ground objects, and making all of them
// for every battle is most of its start. The maker makes an entry as the
// opening would have (with what it kept of that moment), so an entry reads
// the same whenever it is first reached. An entry whose making failed stays
// empty, as it would have. Outside MakeOnFirstUse .. Stop an empty entry
// stays empty: what is stored there is what is read.
template <class T, size_t N>
class TMadeOnFirstUse {
 public:
  // Answers the entry for the index, or nothing; it must not throw.
  using TMaker = std::function<std::unique_ptr<T>(size_t index)>;

  void MakeOnFirstUse(TMaker maker) {
    reached_.fill(false);
    maker_ = std::move(maker);
  }
  // From now on an entry not yet reached stays empty (the field is freed).
  void Stop() { maker_ = nullptr; }

  std::unique_ptr<T>& operator[](size_t i) {
    Reach(i);
    return items_[i];
  }
  const std::unique_ptr<T>& operator[](size_t i) const {
    Reach(i);
    return items_[i];
  }
  std::unique_ptr<T>& at(size_t i) {
    if (i >= N) throw std::out_of_range("made on first use: index");
    return (*this)[i];
  }
  static constexpr size_t size() { return N; }
  // The entry was made (or its making failed) since MakeOnFirstUse.
  bool Reached(size_t i) const { return i < N && (!maker_ || reached_[i] || items_[i]); }
  // The entries as stored, none made by the look: for freeing them.
  std::array<std::unique_ptr<T>, N>& Made() { return items_; }

 private:
  void Reach(size_t i) const {
    if (i >= N || reached_[i] || !maker_) return;
    // Marked first: a maker that comes back to its own entry finds it
    // reached instead of making it twice.
    reached_[i] = true;
    if (!items_[i]) items_[i] = maker_(i);
  }

  mutable std::array<std::unique_ptr<T>, N> items_;
  mutable std::array<bool, N> reached_{};
  TMaker maker_;
};
