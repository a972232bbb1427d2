/*
 * Gives access to the event files packed in one archive, by scene id. Open reads the index into
 * memory and leaves the file open; Find turns a scene's text into an entry number, and ReadEntry
 * fetches that entry's bytes through the shared stream. Entry 0 is a placeholder, so 0 can mean
 * "not found" throughout.
 */
#include "features/events/event_archive.h"

#include <unistd.h>

#include <ext/stdio_filebuf.h>
#include <utility>

#include "platform/files.h"

namespace {

// Each byte is widened before its shift; p[3] << 24 on a plain int could overflow.
uint32_t Le32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

}  // namespace

TEventArchive::OpenResult TEventArchive::Open(std::string_view gameName) {
  Close();
  const auto path = platform::ResolvePath(gameName);
  uint64_t size = 0;
  const int fd = path ? platform::OpenRegularFile(*path, UINT64_MAX, nullptr, &size) : -1;
  if (fd < 0) return OpenResult::Missing;
  std::unique_ptr<__gnu_cxx::stdio_filebuf<char>> file;
  try {
    file = std::make_unique<__gnu_cxx::stdio_filebuf<char>>(fd, std::ios::in | std::ios::binary);
  } catch (...) {
    ::close(fd);
    throw;
  }
  if (!file->is_open()) {
    ::close(fd);
    return OpenResult::Missing;
  }
  // The buffer owns the descriptor from here on and closes it.
  file_ = std::move(file);
  stream_.rdbuf(file_.get());
  size_ = size;

  uint8_t head[12];
  // From here on a failure leaves the file open with no entries.
  if (size_ < 12 || !stream_.read(reinterpret_cast<char*>(head), 12)) return OpenResult::NoInfo;
  // The count is widened to 64 bits so that the size test cannot wrap: 3 entries need 12 + 12 * 3
  // = 48 bytes.
  const uint64_t count = Le32(head + 8);
  // The index must fit 16 bits and the file.
  if (count == 0 || count > 65535 || 12 + 12 * count > size_) return OpenResult::NoInfo;
  std::vector<uint8_t> index(size_t(count) * 12);
  if (!stream_.read(reinterpret_cast<char*>(index.data()), std::streamsize(index.size())))
    return OpenResult::NoInfo;
  entries_.reserve(size_t(count) + 1);
  byText_.reserve(size_t(count));
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* e = index.data() + i * 12;
    Entry entry;
    entry.SceneText = std::to_string(uint16_t(e[0] | (e[1] << 8)));
    entry.Offset = Le32(e + 4);
    entry.Size = Le32(e + 8);
    // The size before the push is the new entry's number. emplace keeps the first of duplicate
    // ids.
    byText_.emplace(entry.SceneText, uint32_t(entries_.size()));
    entries_.push_back(std::move(entry));
  }
  return OpenResult::Opened;
}

void TEventArchive::Close() {
  // The stream lets go of the buffer before it is freed.
  stream_.rdbuf(nullptr);
  file_.reset();
  stream_.clear();
  size_ = 0;
  entries_.assign(1, Entry{});
  byText_.clear();
}

uint32_t TEventArchive::Find(std::string_view sceneText) const {
  const auto it = byText_.find(std::string(sceneText));
  return it == byText_.end() ? 0 : it->second;
}

bool TEventArchive::ReadEntry(uint32_t n, std::vector<uint8_t>& out) {
  out.clear();
  if (n == 0 || n >= entries_.size() || !IsOpen()) return false;
  const Entry& e = entries_[n];
  // Checked before anything is allocated: a lying index must not cost memory.
  if (uint64_t(e.Offset) + e.Size > size_) return false;
  out.resize(e.Size);
  // An earlier failed read would otherwise block the seek.
  stream_.clear();
  stream_.seekg(std::streamoff(e.Offset));
  if (!stream_.read(reinterpret_cast<char*>(out.data()), std::streamsize(out.size()))) {
    out.clear();
    stream_.clear();
    return false;
  }
  return true;
}

uint64_t TEventArchive::SceneInfoPosition() const {
  if (entries_.size() < 2) return 0;
  // Last in index order, not necessarily the furthest in the file.
  return uint64_t(entries_.back().Offset) + entries_.back().Size;
}
