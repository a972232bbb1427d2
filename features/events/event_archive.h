#pragma once
#include <cstdint>
#include <istream>
#include <memory>
#include <streambuf>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The event archive "Data\Eve.Emg": an index of scene ids, each scene's event
// file, then the scene-info table. It stays open for reading while the
// manager lives.
class TEventArchive {
 public:
  struct Entry {
    std::string SceneText;  // the scene id as decimal text
    uint32_t Offset = 0;
    uint32_t Size = 0;
  };

  enum class OpenResult : uint8_t { Opened, Missing, NoInfo };
  // Opens the archive and reads its index (a game name; "Data\Eve.Emg" by
  // default). An index that does not fit the file counts as no information.
  OpenResult Open(std::string_view gameName = "Data\\Eve.Emg");
  void Close();

  bool IsOpen() const { return file_ != nullptr; }
  // Entries 1..Count() (entry 0 unused).
  uint32_t Count() const { return uint32_t(entries_.size()) - 1; }
  const Entry& At(uint32_t n) const { return entries_.at(n); }
  // The entry of a scene's decimal text (the first one listed); 0 when absent.
  uint32_t Find(std::string_view sceneText) const;
  // The entry's bytes; false when it lies outside the archive.
  bool ReadEntry(uint32_t n, std::vector<uint8_t>& out);
  // Where the scene-info table starts: the end of the last entry listed.
  uint64_t SceneInfoPosition() const;
  std::istream& Stream() { return stream_; }
  uint64_t FileSize() const { return size_; }

 private:
  // The file opened once (a FIFO or folder in its place is refused by that
  // open) and the stream reading it.
  std::unique_ptr<std::streambuf> file_;
  std::istream stream_{nullptr};
  uint64_t size_ = 0;
  std::vector<Entry> entries_ = std::vector<Entry>(1);
  std::unordered_map<std::string, uint32_t> byText_;
};
