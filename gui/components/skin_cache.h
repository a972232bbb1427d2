#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

// A panel's skin (corners, edges and centre) composed once into a block of
// its size and drawn from there with one blit. A block is found again by
// everything that shapes it: the picture and the state of its pixels, the
// look row's source rectangle, the borders, the panel's size and the key.
// A resize, another look or a skin whose pixels changed asks for another
// block; the least recently drawn blocks go when the budget is full.
struct SkinBlockKey {
  int32_t Picture = -1;
  uint64_t Stamp = 0;  // the picture's pixel stamp
  int32_t SrcX = 0;
  int32_t SrcY = 0;  // the look row's top
  int32_t SrcW = 0;
  int32_t SrcH = 0;
  int32_t BorderLeft = 0;
  int32_t BorderTop = 0;
  int32_t BorderRight = 0;
  int32_t BorderBottom = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  uint16_t Key = 0;
  friend bool operator==(const SkinBlockKey&, const SkinBlockKey&) = default;
};

struct SkinBlock {
  std::vector<uint16_t> Pixels;  // Width x Height, the key where no piece drew
  std::vector<uint8_t> Opaque;   // per row: 1 when the row holds no key
  uint64_t LastUse = 0;
};

class SkinBlockCache {
 public:
  static constexpr size_t kBudgetBytes = size_t(4) << 20;
  // Above this a panel's own tiled draw is as fast: it copies rows it has
  // just drawn, still in the cache, where a block would be read from memory.
  static constexpr int64_t kMaxBlockPixels = 32'768;

  // The block for Key, marked as just drawn; nullptr when there is none.
  const SkinBlock* Find(const SkinBlockKey& Key);
  // A new block of Key's size filled with its key, to be composed; older
  // blocks are dropped until it fits. nullptr for a panel of more than
  // kMaxBlockPixels (drawn piece by piece).
  SkinBlock* Make(const SkinBlockKey& Key);
  void Clear();
  size_t BytesHeld() const { return bytes_; }
  size_t Count() const { return blocks_.size(); }
  uint64_t Made() const { return made_; }  // blocks composed so far
  // Off: every panel draws piece by piece (for comparing the two ways).
  bool Enabled = true;

 private:
  struct KeyHash {
    size_t operator()(const SkinBlockKey& k) const;
  };
  static size_t BlockBytes(const SkinBlockKey& Key);
  std::unordered_map<SkinBlockKey, SkinBlock, KeyHash> blocks_;
  size_t bytes_ = 0;
  uint64_t clock_ = 0;
  uint64_t made_ = 0;
};

SkinBlockCache& SkinBlocks();
