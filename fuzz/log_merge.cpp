// The older per-kind message log folders merged into the mail box at world
// entry: any bytes as the two files of one kind's folder (the first byte
// picks the kind, the second where the rest is cut into the unread file and
// a read one). Nothing may be read outside a record or a field; every letter
// stored has a date that formats, its folder's kind (or the system's), a
// read flag and fields no longer than the file's; at most 1,000 are stored,
// and a file goes only when every record of it was taken.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "features/social/log_merge.h"
#include "fuzz/fuzz_install.h"
#include "platform/files.h"

namespace {

constexpr uint16_t kServer = 30;
constexpr uint32_t kChar = 321;

std::string RealFolder(uint8_t kind) {
  std::string name = OldLogFolderName(kind, kServer, kChar);
  for (char& c : name)
    if (c == '\\') c = '/';
  return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzInstall install;
  static std::vector<TMergedMessage> stored;
  if (size < 2) return 0;
  const uint8_t kind = uint8_t(1 + data[0] % 3);
  const size_t rest = size - 2;
  const size_t cut = rest * data[1] / 255;
  std::error_code ec;
  std::filesystem::remove_all(install.dir.Path() + "/user", ec);
  const std::string folder = RealFolder(kind);
  if (cut > 0) install.Put(folder + "/UnReadMsg.dat", data + 2, cut);
  if (rest > cut) install.Put(folder + "/Old.Dat", data + 2 + cut, rest - cut);
  platform::ForgetDirectoryCache();

  stored.clear();
  TLogMergeStore store;
  store.MessageCount = [] { return stored.size(); };
  store.Store = [](const TMergedMessage& m) { stored.push_back(m); };
  MergeOldLog(kind, kServer, kChar, store);

  const bool house = kind == 3;
  const uint8_t folderKind = kind == 1 ? 1 : kind == 2 ? 2 : 0;
  const size_t recordSize = house ? 183 : 165;
  if (stored.size() > 1000 || stored.size() > rest / recordSize) __builtin_trap();
  std::string time;
  for (const TMergedMessage& m : stored) {
    if (!FormatMailTime(m.Time, time)) __builtin_trap();
    if (m.Kind != folderKind && m.Kind != 3) __builtin_trap();
    if (m.ReadFlag > 1 || m.Text.size() > 152 || m.Name.size() > 17) __builtin_trap();
    if (!house && !m.Name.empty()) __builtin_trap();
  }
  return 0;
}
