/*
 * Keeps composed panel skins in a hash map under a byte budget. A caller tries Find first and on a
 * miss calls Make, which evicts old blocks and returns one filled with the key colour to draw
 * into. Both stamp the block from one running clock, and eviction removes the lowest stamp.
 * Returned pointers lead into the map, so they hold only until that entry is evicted, remade or
 * cleared.
 */
#include "gui/components/skin_cache.h"

#include <algorithm>

namespace {

void Mix(size_t& h, uint64_t v) {
  h ^= size_t(v) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
}

}  // namespace

size_t SkinBlockCache::KeyHash::operator()(const SkinBlockKey& k) const {
  size_t h = 0;
  Mix(h, uint64_t(uint32_t(k.Picture)));
  Mix(h, k.Stamp);
  Mix(h, (uint64_t(uint32_t(k.SrcX)) << 32) | uint32_t(k.SrcY));
  Mix(h, (uint64_t(uint32_t(k.SrcW)) << 32) | uint32_t(k.SrcH));
  Mix(h, (uint64_t(uint32_t(k.BorderLeft)) << 32) | uint32_t(k.BorderTop));
  Mix(h, (uint64_t(uint32_t(k.BorderRight)) << 32) | uint32_t(k.BorderBottom));
  Mix(h, (uint64_t(uint32_t(k.Width)) << 32) | uint32_t(k.Height));
  Mix(h, k.Key);
  return h;
}

// Bytes are added and taken back by this same formula, so bytes_ stays in step with the map. A 100
// x 50 block counts 10,000 bytes of pixels, 50 row flags and the two structs.
size_t SkinBlockCache::BlockBytes(const SkinBlockKey& Key) {
  const size_t pixels = size_t(Key.Width) * size_t(Key.Height);
  return pixels * 2 + size_t(Key.Height) + sizeof(SkinBlock) + sizeof(SkinBlockKey);
}

const SkinBlock* SkinBlockCache::Find(const SkinBlockKey& Key) {
  const auto it = blocks_.find(Key);
  if (it == blocks_.end()) return nullptr;
  it->second.LastUse = ++clock_;
  return &it->second;
}

SkinBlock* SkinBlockCache::Make(const SkinBlockKey& Key) {
  // Widened to 64 bits before multiplying, so large sizes cannot overflow; 256 x 128 gives exactly
  // 32,768 and still passes.
  if (Key.Width <= 0 || Key.Height <= 0 || int64_t(Key.Width) * Key.Height > kMaxBlockPixels)
    return nullptr;
  const size_t need = BlockBytes(Key);
  const auto known = blocks_.find(Key);
  if (known != blocks_.end()) {
    bytes_ -= BlockBytes(known->first);
    blocks_.erase(known);
  }
  // The least recently drawn go first; a few hundred blocks at most, and
  // this runs only when a new one is made.
  while (bytes_ + need > kBudgetBytes && !blocks_.empty()) {
    const auto oldest = std::min_element(
        blocks_.begin(), blocks_.end(),
        [](const auto& a, const auto& b) { return a.second.LastUse < b.second.LastUse; });
    bytes_ -= BlockBytes(oldest->first);
    blocks_.erase(oldest);
  }
  SkinBlock& block = blocks_[Key];
  block.Pixels.assign(size_t(Key.Width) * size_t(Key.Height), Key.Key);
  block.Opaque.assign(size_t(Key.Height), 0);
  block.LastUse = ++clock_;
  bytes_ += need;
  ++made_;
  return &block;
}

void SkinBlockCache::Clear() {
  blocks_.clear();
  bytes_ = 0;
}

SkinBlockCache& SkinBlocks() {
  static SkinBlockCache cache;
  return cache;
}
