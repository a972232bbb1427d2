#pragma once
#include <cstddef>

namespace platform {

// A block of zeroed memory taken straight from the system: its pages cost
// memory only once written, so a large picture filled piece by piece holds
// only the pieces filled so far. Empty when the size is 0 or no memory is
// left.
class ZeroPages {
 public:
  ZeroPages() = default;
  explicit ZeroPages(size_t bytes);
  ~ZeroPages();
  ZeroPages(ZeroPages&& other) noexcept;
  ZeroPages& operator=(ZeroPages&& other) noexcept;
  ZeroPages(const ZeroPages&) = delete;
  ZeroPages& operator=(const ZeroPages&) = delete;

  void* Data() const { return data_; }
  size_t Bytes() const { return bytes_; }

 private:
  void Release();
  void* data_ = nullptr;
  size_t bytes_ = 0;
};

}  // namespace platform
