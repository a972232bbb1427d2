// The news panel's source text: any text gives at most twelve records of
// four fields without a carriage return, titles drawn in at most 23 bytes,
// and the panel shows after loading it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "features/events/forum_form.h"
#include "fuzz/fuzz_install.h"
#include "platform/files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzInstall install;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::vector<TNewsRecord> records = ParseNewsText(text);
  if (records.size() > 12) __builtin_trap();
  for (const TNewsRecord& r : records) {
    for (const std::string* f : {&r.Address, &r.Kind, &r.Note, &r.Title})
      if (f->find('\r') != std::string::npos) __builtin_trap();
    if (NewsTitle(r.Title).size() > 23) __builtin_trap();
    if (NewsKindWord(r.Kind).empty()) __builtin_trap();
  }
  install.Put("txt/News.txt", data, size);
  platform::ForgetDirectoryCache();
  THv_ForumForm panel;
  panel.Show();
  if (!panel.Visible) __builtin_trap();
  return 0;
}
