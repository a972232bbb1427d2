/*
 * Holds a private anonymous mapping for as long as its object lives. A failed or empty request
 * leaves a null pointer and size 0, and moving passes the mapping on so that one owner unmaps it.
 */
#include "platform/zero_pages.h"

#include <sys/mman.h>

#include <utility>

namespace platform {

ZeroPages::ZeroPages(size_t bytes) {
  if (bytes == 0) return;
  void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return;
  data_ = p;
  bytes_ = bytes;
}

ZeroPages::~ZeroPages() {
  Release();
}

ZeroPages::ZeroPages(ZeroPages&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), bytes_(std::exchange(other.bytes_, 0)) {}

ZeroPages& ZeroPages::operator=(ZeroPages&& other) noexcept {
  if (this != &other) {
    // The old mapping goes first, or its address would be lost.
    Release();
    data_ = std::exchange(other.data_, nullptr);
    bytes_ = std::exchange(other.bytes_, 0);
  }
  return *this;
}

void ZeroPages::Release() {
  if (data_) ::munmap(data_, bytes_);
  data_ = nullptr;
  bytes_ = 0;
}

}  // namespace platform
