// The font loader with files of any length (missing, cut short, longer than
// the format), then every kind of text drawing over what was loaded.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/font_loader_input.h"
#include "platform/files.h"
#include "platform/locale.h"
#include "text/draw_font.h"

namespace {

std::string g_root;  // the temporary installation, removed at exit

const std::filesystem::path& FontFolder() {
  static const std::filesystem::path folder = [] {
    // In memory where the system has it: the files change with every input.
    std::string pattern = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    pattern += "/font_fuzz_XXXXXX";
    const char* made = mkdtemp(pattern.data());
    if (!made) std::abort();
    g_root = made;
    std::filesystem::create_directories(std::filesystem::path(g_root) / "Font");
    platform::SetInstallRoot(g_root);
    platform::SetThreadLocale(0x0404);
    std::atexit([] { std::filesystem::remove_all(g_root); });
    return std::filesystem::path(g_root) / "Font";
  }();
  return folder;
}

void Draw(TDrawFont& font, const std::string& text, uint8_t style) {
  const int32_t n = int32_t(text.size());
  for (int32_t x : {-7, 0, 9, 50}) {
    const int32_t y = x < 0 ? -3 : x / 2;
    font.TextOut12(x, y, text, 40 - n, 14, 0xFFFFFF, 0x0000FF, style);
    font.TextOut16(x, y, text, 8 + n, 18 - n, 0xFFFFFF, 0x0000FF, style);
    font.TextOut16Ex(x, y, text, 30, 0, 0xFFFFFF, 0x0000FF, style, n * 3 - 20);
    font.TextOut12Styled(x, y, text, 0xFFFFFF, 0x0000FF, style);
    font.TextOut24(x, y, text, 20 + n, 24 - n, 0xFFFFFF, 0x0000FF, style);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const std::filesystem::path& folder = FontFolder();
  const uint8_t control = data[0];
  const size_t textLength = std::min<size_t>(data[1] % 64, size - 2);
  const std::string text(reinterpret_cast<const char*>(data + 2), textLength);
  const uint8_t* payload = data + 2 + textLength;
  const size_t payloadSize = size - 2 - textLength;

  // A file this input keeps is written over in place: making a new file
  // for every input (a new inode each time) took a third of the run.
  for (int i = 0; i < 6; ++i) {
    const std::filesystem::path file = folder / fontfuzz::kFontFiles[i];
    if (!(control & 8) && i != (control & 7) % 6) {
      std::filesystem::remove(file);
      continue;
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(payload), std::streamsize(payloadSize));
  }
  platform::ForgetDirectoryCache();

  TDrawFont font(platform::InstallRoot() + "Font");
  std::vector<uint16_t> target(64 * 48);
  font.SetTarget(64, 48, target.data());
  Draw(font, text, uint8_t(control >> 4));
  TDrawFont::ResetGlyphCaches();
  return 0;
}
