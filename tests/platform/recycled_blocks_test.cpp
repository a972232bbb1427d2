#include "platform/recycled_blocks.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <vector>

namespace {

using Blocks = platform::RecycledBlocks<64, 2>;

TEST(RecycledBlocksTest, AGivenBlockIsTakenAgainOnlyForItsOwnSize) {
  Blocks blocks(true);
  void* a = blocks.Take(64);
  void* b = blocks.Take(64);
  EXPECT_NE(a, b);
  blocks.Give(a, 64);
  blocks.Give(b, 64);
  void* bigger = blocks.Take(72);
  EXPECT_NE(bigger, a) << "another size comes from the heap";
  EXPECT_NE(bigger, b);
  EXPECT_EQ(blocks.Waiting(), 2u);
  blocks.Give(bigger, 72);
  EXPECT_EQ(blocks.Waiting(), 2u) << "and goes back to it";
  // Each waiting block is handed out once.
  const std::set<void*> taken = {blocks.Take(64), blocks.Take(64)};
  EXPECT_EQ(taken, (std::set<void*>{a, b}));
  EXPECT_EQ(blocks.Waiting(), 0u);
  void* fresh = blocks.Take(64);
  EXPECT_EQ(taken.count(fresh), 0u);
  for (void* block : taken)
    blocks.Give(block, 64);
  blocks.Give(fresh, 64);
  EXPECT_EQ(blocks.Waiting(), 2u) << "at most two wait; the third went back to the heap";
  blocks.Give(nullptr, 64);
  EXPECT_EQ(blocks.Waiting(), 2u);
}

#ifdef CLIENT_RECYCLED_ASAN
TEST(RecycledBlocksTest, AWaitingBlockIsPoisonedUntilTaken) {
  Blocks blocks(true);
  auto* block = static_cast<uint8_t*>(blocks.Take(64));
  EXPECT_EQ(__asan_region_is_poisoned(block, 64), nullptr);
  blocks.Give(block, 64);
  EXPECT_TRUE(__asan_address_is_poisoned(block));
  EXPECT_TRUE(__asan_address_is_poisoned(block + 63));
  EXPECT_EQ(blocks.Take(64), block);
  EXPECT_EQ(__asan_region_is_poisoned(block, 64), nullptr);
  blocks.Give(block, 64);
}
#endif

TEST(KeptStorageTest, OneOwnerAtATimeBorrowsTheKeptObject) {
  platform::KeptStorage<std::array<int, 64>> kept;
  std::array<int, 64>& first = kept.Borrow();
  first.fill(5);
  std::array<int, 64>& meanwhile = kept.Borrow();
  EXPECT_NE(&meanwhile, &first) << "an owner made while it is lent gets its own";
  kept.GiveBack(meanwhile);
  EXPECT_TRUE(kept.Lent());
  kept.GiveBack(first);
  EXPECT_FALSE(kept.Lent());
#ifdef CLIENT_RECYCLED_ASAN
  EXPECT_TRUE(__asan_address_is_poisoned(&first[0]));
  EXPECT_TRUE(__asan_address_is_poisoned(&first[63]));
#endif
  std::array<int, 64>& next = kept.Borrow();
  EXPECT_EQ(&next, &first);
#ifdef CLIENT_RECYCLED_ASAN
  EXPECT_EQ(__asan_region_is_poisoned(&next, sizeof next), nullptr);
#endif
  EXPECT_EQ(next[63], 5) << "the next owner writes it in full itself";
  kept.GiveBack(next);
}

TEST(RecycledBlocksTest, WithoutReuseEveryBlockGoesBackToTheHeap) {
  Blocks blocks(false);
  void* a = blocks.Take(64);
  blocks.Give(a, 64);
  EXPECT_EQ(blocks.Waiting(), 0u);
}

// A class whose objects are kept the way the battle field keeps its
// fighters, and a larger class derived from it.
struct Kept {
  explicit Kept(int v) : Value(v) {}
  virtual ~Kept() = default;
  int Value = 0;
  int Untouched = 7;
  static void* operator new(std::size_t size);
  static void operator delete(void* block, std::size_t size) noexcept;
};
struct KeptLarger : Kept {
  KeptLarger() : Kept(2) {}
  std::vector<int> More = {1, 2, 3};
};

}  // namespace

CLIENT_RECYCLED_BLOCKS_DEFINE(Kept, 1)

namespace {

#ifndef CLIENT_RECYCLED_ASAN
TEST(RecycledBlocksTest, AnObjectInAKeptBlockStartsAsANewOne) {
  Kept* first = new Kept(1);
  first->Untouched = 99;
  const void* storage = first;
  delete first;
  Kept* second = new Kept(5);
  EXPECT_EQ(static_cast<const void*>(second), storage);
  EXPECT_EQ(second->Value, 5);
  EXPECT_EQ(second->Untouched, 7) << "the constructor ran in full";
  // A derived object of another size never takes or leaves a kept block.
  Kept* larger = new KeptLarger();
  EXPECT_NE(static_cast<const void*>(larger), storage);
  delete larger;
  delete second;
  Kept* third = new Kept(6);
  EXPECT_EQ(static_cast<const void*>(third), storage)
      << "the kept block is still the one that waits";
  delete third;
}
#elif !defined(CLIENT_RECYCLE_UNDER_ASAN)
// A pointer kept past its object's end, used after the next object of the
// class was made: the fault class of a fighter freed during its own set-up.
TEST(RecycledBlocksDeathTest, AStaleUseIsReportedEvenAfterTheNextObject) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        // Through a volatile pointer, so the compiler cannot see the stale use.
        Kept* volatile stale = new Kept(1);
        delete stale;
        Kept* next = new Kept(2);
        volatile int seen = stale->Value;
        (void)seen;
        delete next;
      },
      "heap-use-after-free");
}
#endif

}  // namespace
