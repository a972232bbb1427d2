// The figure cache: copies by picture and table, least recently drawn out
// first within the budget, and forgotten with the bytes they came from.
#include "graphics/figure_cache.h"

#include <gtest/gtest.h>

#include <array>
#include <new>
#include <vector>

namespace {

struct Table {
  std::array<uint16_t, 256> Entries{};
  uint64_t Hash = 0;
  explicit Table(uint16_t shift) {
    for (size_t i = 0; i < Entries.size(); ++i)
      Entries[i] = uint16_t(i == 0 ? 0 : i * 3 + shift);
    Hash = TFigureCache::TableHash(Entries.data());
  }
};

class FigureCacheTest : public ::testing::Test {
 protected:
  // An 8 x 4 block numbered 0..31.
  std::vector<uint8_t> block_ = [] {
    std::vector<uint8_t> b(32);
    for (size_t i = 0; i < b.size(); ++i)
      b[i] = uint8_t(i);
    return b;
  }();
  TFigureCache cache_;
  int fills_ = 0;

  const uint16_t* Get(const uint8_t* picture, const Table& t, uint8_t flip = 0,
                      uint64_t stamp = 0) {
    const TFigureKey key{picture, 8, 4, flip};
    return cache_.Get(key, t.Entries.data(), t.Hash, stamp, 32, [&](uint16_t* out) {
      ++fills_;
      for (size_t i = 0; i < 32; ++i)
        out[i] = t.Entries[picture[i]];
      return true;
    });
  }
  // What one copy of the block is charged.
  size_t OneCopy() {
    TFigureCache probe;
    const Table t(1);
    probe.Get(TFigureKey{block_.data(), 8, 4, 0}, t.Entries.data(), t.Hash, 32,
              [](uint16_t*) { return true; });
    return probe.BytesHeld();
  }
};

TEST_F(FigureCacheTest, CopiesOncePerPictureFlipAndTable) {
  const Table a(1), b(2);
  const uint16_t* first = Get(block_.data(), a);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first[5], a.Entries[5]);
  EXPECT_EQ(Get(block_.data(), a), first);
  EXPECT_EQ(fills_, 1);
  // Another table (a changed palette or dye), another flip: new copies.
  const uint16_t* other = Get(block_.data(), b);
  EXPECT_EQ(other[5], b.Entries[5]);
  Get(block_.data(), a, 2);
  EXPECT_EQ(fills_, 3);
  EXPECT_EQ(cache_.Entries(), 3u);
  EXPECT_EQ(cache_.Hits(), 1u);
  EXPECT_EQ(cache_.Misses(), 3u);
}

TEST_F(FigureCacheTest, StaysWithinTheBudgetDroppingTheLeastRecentlyDrawn) {
  const size_t one = OneCopy();
  cache_.SetBudget(3 * one);
  const Table t1(1), t2(2), t3(3), t4(4);
  Get(block_.data(), t1);
  Get(block_.data(), t2);
  Get(block_.data(), t3);
  Get(block_.data(), t1);  // t2 is now the least recently drawn
  Get(block_.data(), t4);
  EXPECT_EQ(cache_.Entries(), 3u);
  EXPECT_LE(cache_.BytesHeld(), cache_.Budget());
  fills_ = 0;
  Get(block_.data(), t1);
  Get(block_.data(), t3);
  Get(block_.data(), t4);
  EXPECT_EQ(fills_, 0);
  Get(block_.data(), t2);
  EXPECT_EQ(fills_, 1) << "t2 was dropped";

  // A smaller budget evicts at once; a copy larger than the budget is not kept.
  cache_.SetBudget(one);
  EXPECT_EQ(cache_.Entries(), 1u);
  EXPECT_LE(cache_.BytesHeld(), one);
  cache_.SetBudget(one - 1);
  EXPECT_EQ(cache_.Entries(), 0u);
  EXPECT_EQ(Get(block_.data(), t1), nullptr);
  EXPECT_EQ(cache_.BytesHeld(), 0u);
}

TEST_F(FigureCacheTest, CountedFramesKeepTheirWorkingSetAboveTheBudgetUpToTheLimit) {
  const size_t one = OneCopy();
  cache_.SetBudget(2 * one);
  cache_.SetWorkingSetLimit(4 * one);
  cache_.NextFrame();
  std::vector<Table> tables;
  for (uint16_t i = 1; i <= 6; ++i)
    tables.emplace_back(i);
  // A frame drawing four looks keeps all four, twice the budget.
  for (int i = 0; i < 4; ++i)
    Get(block_.data(), tables[size_t(i)]);
  EXPECT_EQ(cache_.Entries(), 4u);
  cache_.NextFrame();
  fills_ = 0;
  for (int i = 0; i < 4; ++i)
    Get(block_.data(), tables[size_t(i)]);
  EXPECT_EQ(fills_, 0) << "the next frame finds every copy";
  // A fifth would pass the limit: the least recently drawn goes.
  Get(block_.data(), tables[4]);
  EXPECT_EQ(cache_.Entries(), 4u);
  EXPECT_LE(cache_.BytesHeld(), 4 * one);

  // Copies no frame has drawn for a walk's cycle go back under the budget.
  for (uint64_t f = 0; f < TFigureCache::kWorkingFrames; ++f)
    cache_.NextFrame();
  Get(block_.data(), tables[5]);
  EXPECT_EQ(cache_.Entries(), 2u);
  EXPECT_LE(cache_.BytesHeld(), 2 * one);
}

TEST_F(FigureCacheTest, ForgetsCopiesOfFreedBytesAndFailedFills) {
  std::vector<uint8_t> other(block_);
  const Table t(1);
  Get(block_.data(), t);
  Get(other.data(), t);
  // A range touching the last byte of the first block only.
  cache_.ForgetRange(block_.data() + 31, 1);
  EXPECT_EQ(cache_.Entries(), 1u);
  fills_ = 0;
  Get(other.data(), t);
  EXPECT_EQ(fills_, 0) << "the other block's copy stays";
  cache_.ForgetRange(other.data(), other.size());
  EXPECT_EQ(cache_.Entries(), 0u);
  EXPECT_EQ(cache_.BytesHeld(), 0u);

  const uint16_t* none = cache_.Get(TFigureKey{block_.data(), 8, 4, 0}, t.Entries.data(), t.Hash,
                                    32, [](uint16_t*) { return false; });
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(cache_.Entries(), 0u);
  EXPECT_EQ(cache_.BytesHeld(), 0u);
  EXPECT_THROW(cache_.Get(TFigureKey{block_.data(), 8, 4, 0}, t.Entries.data(), t.Hash, 32,
                          [](uint16_t*) -> bool { throw std::bad_alloc(); }),
               std::bad_alloc);
  EXPECT_EQ(cache_.Entries(), 0u);
  EXPECT_EQ(cache_.BytesHeld(), 0u);
}

// Copies drawn through one table share it; a table that comes with another
// table's hash is still told apart, before and after either is held.
TEST_F(FigureCacheTest, CopiesShareTheirTableAndCollidingTablesStayApart) {
  std::vector<uint8_t> other(block_);
  const Table a(1);
  Table b(2);
  b.Hash = a.Hash;
  Get(block_.data(), a);
  Get(other.data(), a);
  EXPECT_EQ(fills_, 2);
  const uint16_t* viaB = Get(other.data(), b);
  ASSERT_NE(viaB, nullptr);
  EXPECT_EQ(viaB[5], b.Entries[5]);
  EXPECT_EQ(fills_, 3) << "b's colours are never a's copy";
  EXPECT_EQ(Get(other.data(), b), viaB);
  EXPECT_EQ(fills_, 3) << "b's own copy hits";
  const uint16_t* viaA = Get(block_.data(), a);
  EXPECT_EQ(viaA[5], a.Entries[5]);
  EXPECT_EQ(fills_, 3) << "a's copy is still there";
  EXPECT_EQ(Get(other.data(), a)[5], a.Entries[5]);
  EXPECT_EQ(fills_, 4);
  // Once every copy has gone, a table of the same hash is held afresh.
  cache_.ForgetRange(block_.data(), block_.size());
  cache_.ForgetRange(other.data(), other.size());
  EXPECT_EQ(Get(block_.data(), b)[5], b.Entries[5]);
  EXPECT_EQ(Get(other.data(), b)[5], b.Entries[5]);
  EXPECT_EQ(fills_, 6);
  EXPECT_EQ(cache_.Hits(), 2u);
}

// A stamped table is compared once and then known by its address and
// stamp; a table of another content under the same hash (and address) is
// still told apart unless it carries the stamp it was compared with.
TEST_F(FigureCacheTest, StampedTablesAreKnownByStampAndStillToldApart) {
  Table t(1);
  const uint16_t* first = Get(block_.data(), t, 0, TFigureCache::NewTableStamp());
  ASSERT_NE(first, nullptr);
  const uint64_t stamp = TFigureCache::NewTableStamp();
  EXPECT_NE(stamp, 0u);
  EXPECT_EQ(Get(block_.data(), t, 0, stamp), first) << "compared, then stamped";
  EXPECT_EQ(Get(block_.data(), t, 0, stamp), first) << "known by its stamp";
  EXPECT_EQ(fills_, 1);
  // The same table changed in place under the same hash: with a new stamp
  // or none it is compared and misses.
  const uint64_t hash = t.Hash;
  for (uint64_t s : {TFigureCache::NewTableStamp(), uint64_t(0)}) {
    const int fills = fills_;
    ++t.Entries[5];
    const uint16_t* got = Get(block_.data(), t, 0, s);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got[5], t.Entries[5]) << "stamp " << s;
    EXPECT_EQ(fills_, fills + 1) << "stamp " << s;
    EXPECT_EQ(t.Hash, hash);
  }
  // Another table under the held one's hash, at another address, with the
  // held table's stamp: its own colours.
  Table other(2);
  other.Hash = hash;
  const uint64_t held = TFigureCache::NewTableStamp();
  Get(block_.data(), t, 0, held);
  EXPECT_EQ(Get(block_.data(), other, 0, held)[5], other.Entries[5]);
}

// Thousands of copies come and go, by eviction and by forgetting, in a
// random order: every copy still held is found with its own pixels and
// every one gone is made again, however the index has grown and closed
// its gaps.
TEST_F(FigureCacheTest, ManyCopiesComingAndGoingAreFoundUntilDropped) {
  constexpr size_t kBlocks = 700;
  std::vector<std::vector<uint8_t>> blocks(kBlocks, block_);
  for (size_t b = 0; b < kBlocks; ++b)
    blocks[b][0] = uint8_t(b);
  const Table t(3);
  const size_t one = OneCopy();
  cache_.SetBudget(400 * one);  // fewer than the blocks: evictions happen too
  std::vector<bool> held(kBlocks, false);
  std::vector<size_t> order;  // the held blocks, least recently drawn first
  uint32_t seed = 99;
  for (int step = 0; step < 20'000; ++step) {
    seed = seed * 1103515245 + 12345;
    const size_t b = (seed >> 8) % kBlocks;
    if ((seed >> 4) % 8 == 0) {
      cache_.ForgetRange(blocks[b].data(), blocks[b].size());
      held[b] = false;
      std::erase(order, b);
      continue;
    }
    fills_ = 0;
    const uint16_t* copy = Get(blocks[b].data(), t);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy[0], t.Entries[uint8_t(b)]) << "step " << step;
    ASSERT_EQ(copy[31], t.Entries[31]);
    ASSERT_EQ(fills_, held[b] ? 0 : 1) << "step " << step;
    std::erase(order, b);
    order.push_back(b);
    held[b] = true;
    while (order.size() > 400) {  // the least recently drawn went
      held[order.front()] = false;
      order.erase(order.begin());
    }
    ASSERT_EQ(cache_.Entries(), order.size());
  }
}

}  // namespace
