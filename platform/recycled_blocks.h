#pragma once
// Storage for objects of one class that are made and freed by the hundred
// (a battle field's fighters, made again for every battle): a freed block
// waits for the next object of the class instead of going back to the heap.
// The constructor still runs in full, so an object in a kept block starts
// exactly as a new one. At most Keep blocks wait; a block of another size (a
// derived class) goes to the heap as usual.
//
// Under AddressSanitizer (the sanitizer and fuzz builds) nothing is kept: a
// freed block goes back to the sanitizer's heap, which holds it poisoned, so
// every stale pointer into it is reported as a use after free, with the
// stacks of its making and freeing. Those builds keep blocks only when built
// with CLIENT_RECYCLE_UNDER_ASAN; a waiting block is then poisoned until taken.
//
// One owner per class, reached through a function-local pointer that is never
// freed: objects held by other statics may be freed after main returns.
#include <cstddef>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define CLIENT_RECYCLED_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CLIENT_RECYCLED_ASAN 1
#endif
#endif
#ifdef CLIENT_RECYCLED_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace platform {

#if defined(CLIENT_RECYCLED_ASAN) && !defined(CLIENT_RECYCLE_UNDER_ASAN)
inline constexpr bool kRecycleBlocks = false;
#else
inline constexpr bool kRecycleBlocks = true;
#endif

template <size_t Size, size_t Keep>
class RecycledBlocks {
 public:
  static_assert(Size > 0 && Keep > 0);

  // Reuse: whether freed blocks wait for reuse at all (the build's choice
  // unless a test names it).
  explicit RecycledBlocks(bool Reuse = kRecycleBlocks) : reuse_(Reuse) {}
  RecycledBlocks(const RecycledBlocks&) = delete;
  RecycledBlocks& operator=(const RecycledBlocks&) = delete;
  ~RecycledBlocks() {
    for (void* block : waiting_) {
#ifdef CLIENT_RECYCLED_ASAN
      ASAN_UNPOISON_MEMORY_REGION(block, Size);
#endif
      ::operator delete(block);
    }
  }

  // A block for an object of `size` bytes.
  void* Take(size_t size) {
    if (size != Size || waiting_.empty()) return ::operator new(size);
    void* block = waiting_.back();
    waiting_.pop_back();
#ifdef CLIENT_RECYCLED_ASAN
    ASAN_UNPOISON_MEMORY_REGION(block, Size);
#endif
    return block;
  }

  // Gives back a block Take answered for the same size.
  void Give(void* block, size_t size) noexcept {
    if (block == nullptr) return;
    if (!reuse_ || size != Size || waiting_.size() >= Keep) {
      ::operator delete(block);
      return;
    }
    // The room is reserved up front, so keeping a block never allocates.
    if (waiting_.capacity() < Keep) {
      try {
        waiting_.reserve(Keep);
      } catch (...) {
        ::operator delete(block);
        return;
      }
    }
#ifdef CLIENT_RECYCLED_ASAN
    ASAN_POISON_MEMORY_REGION(block, Size);
#endif
    waiting_.push_back(block);
  }

  size_t Waiting() const {
    return waiting_.size();
  }

 private:
  std::vector<void*> waiting_;
  bool reuse_;
};

// The storage of one large member that every new owner needs again (a
// battle field's cell grid): kept between owners, so an owner does not pay
// for fresh pages it then fills in full. One owner borrows it at a time; an
// owner made while it is lent gets storage of its own. A borrower starts
// from what the last one left: it must write the whole object.
//
// Under AddressSanitizer the kept storage is poisoned while no owner holds
// it, so a stale use after its owner went is still reported.
template <class T>
class KeptStorage {
 public:
  KeptStorage() = default;
  KeptStorage(const KeptStorage&) = delete;
  KeptStorage& operator=(const KeptStorage&) = delete;
  ~KeptStorage() {
#ifdef CLIENT_RECYCLED_ASAN
    ASAN_UNPOISON_MEMORY_REGION(kept_, sizeof(T));
#endif
    delete kept_;
  }

  T& Borrow() {
    if (lent_) return *new T;
    if (kept_ == nullptr) kept_ = new T;
#ifdef CLIENT_RECYCLED_ASAN
    ASAN_UNPOISON_MEMORY_REGION(kept_, sizeof(T));
#endif
    lent_ = true;
    return *kept_;
  }

  // Gives back what Borrow answered.
  void GiveBack(T& object) noexcept {
    if (&object != kept_) {
      delete &object;
      return;
    }
    lent_ = false;
#ifdef CLIENT_RECYCLED_ASAN
    ASAN_POISON_MEMORY_REGION(kept_, sizeof(T));
#endif
  }

  bool Lent() const {
    return lent_;
  }

 private:
  T* kept_ = nullptr;
  bool lent_ = false;
};

}  // namespace platform

// Defines the class-specific allocation functions a class T declares
//   static void* operator new(std::size_t size);
//   static void operator delete(void* block, std::size_t size) noexcept;
// on a RecycledBlocks<sizeof(T), keep>; in one source file, at namespace scope.
#define CLIENT_RECYCLED_BLOCKS_DEFINE(T, keep)                                   \
  namespace {                                                                    \
  platform::RecycledBlocks<sizeof(T), keep>& T##Blocks() {                       \
    static auto* const blocks = new platform::RecycledBlocks<sizeof(T), keep>(); \
    return *blocks;                                                              \
  }                                                                              \
  }                                                                              \
  void* T::operator new(std::size_t size) {                                      \
    return T##Blocks().Take(size);                                               \
  }                                                                              \
  void T::operator delete(void* block, std::size_t size) noexcept {              \
    T##Blocks().Give(block, size);                                               \
  }
