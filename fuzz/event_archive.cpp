// The event archive's index, opened from a file as the event manager opens
// it, then every entry read back and looked up by its scene text.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "features/events/event_archive.h"
#include "fuzz/fuzz_install.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const FuzzInstall install;
  install.Put("Data/Eve.Emg", data, size);
  TEventArchive archive;
  if (archive.Open() != TEventArchive::OpenResult::Opened) return 0;
  std::vector<uint8_t> out;
  for (uint32_t n = 1; n <= archive.Count(); ++n) {
    archive.ReadEntry(n, out);
    if (archive.Find(archive.At(n).SceneText) == 0) __builtin_trap();
  }
  archive.ReadEntry(archive.Count() + 1, out);
  archive.SceneInfoPosition();
  archive.Find("");
  return 0;
}
