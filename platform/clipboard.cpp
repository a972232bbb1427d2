/*
 * Moves text between the desktop clipboard, which SDL keeps in UTF-8, and the game's code page,
 * and picks the clipboard that the program talks to. Reading fetches SDL's string, copies it,
 * frees it and converts the copy; writing cuts the text at its first zero byte before converting.
 * Both directions share one iconv loop and ask for the thread's locale on each call.
 */
#include "platform/clipboard.h"

#include <SDL.h>
#include <iconv.h>

#include <cerrno>

#include "platform/locale.h"

namespace platform {
namespace {

Clipboard* current = nullptr;

std::string Convert(const std::string& text, const char* to, const char* from) {
  if (text.empty()) return {};
  iconv_t cd = ::iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return {};
  std::string out;
  std::string in = text;
  char* src = in.data();
  size_t srcLeft = in.size();
  char buffer[256];
  while (srcLeft > 0) {
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    const size_t r = ::iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out.append(buffer, size_t(dst - buffer));
    if (r != size_t(-1)) continue;
    // A full buffer is no failure: iconv has already moved src and srcLeft on, so the next round
    // takes up the rest with the buffer emptied.
    if (errno == E2BIG) continue;
    // An invalid or unconvertible sequence: skip one byte and go on; an
    // incomplete one at the end is dropped.
    if (errno == EILSEQ) {
      ++src;
      --srcLeft;
      continue;
    }
    break;
  }
  ::iconv_close(cd);
  return out;
}

// Zero bytes would end the text early on the other side.
std::string StopAtZero(std::string text) {
  const size_t z = text.find('\0');
  if (z != std::string::npos) text.resize(z);
  return text;
}

const char* GameCodePage() {
  // Simplified Chinese locales (zh_CN 0804, zh_SG 1004) use GB2312.
  const uint32_t id = ThreadLocale();
  // The low ten bits are the language, the rest the region: 0x0804 splits into 4 and 2 and gives
  // GB2312, 0x0404 into 4 and 1 and gives BIG5.
  return (id & 0x3FF) == 0x04 && ((id >> 10) == 2 || (id >> 10) == 4) ? "GB2312" : "BIG5";
}

class Sdl : public Clipboard {
 public:
  std::string GetText() override {
    if (!SDL_HasClipboardText()) return {};
    char* utf8 = SDL_GetClipboardText();
    if (!utf8) return {};
    std::string text = utf8;
    SDL_free(utf8);
    return Utf8ToCodePage(text, GameCodePage());
  }
  void SetText(const std::string& text) override {
    SDL_SetClipboardText(CodePageToUtf8(StopAtZero(text), GameCodePage()).c_str());
  }
};

}  // namespace

std::string Utf8ToCodePage(const std::string& text, const char* codePage) {
  return Convert(text, codePage, "UTF-8");
}

std::string CodePageToUtf8(const std::string& text, const char* codePage) {
  return Convert(text, "UTF-8", codePage);
}

Clipboard& SdlClipboard() {
  static Sdl clipboard;
  return clipboard;
}

void SetClipboard(Clipboard* clipboard) {
  current = clipboard;
}

Clipboard& CurrentClipboard() {
  static MemoryClipboard fallback;
  return current ? *current : fallback;
}

}  // namespace platform
