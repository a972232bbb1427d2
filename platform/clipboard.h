#pragma once
#include <string>

// The system clipboard's text, in the game's code page (Big5, or GB2312 in
// the Simplified mode) on this side.
namespace platform {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Empty when the clipboard holds no text.
  virtual std::string GetText() = 0;
  // An empty text empties the clipboard.
  virtual void SetText(const std::string& text) = 0;
};

// The desktop's clipboard through SDL: UTF-8 there, converted with iconv;
// characters without a counterpart in the code page are dropped.
Clipboard& SdlClipboard();

// Holds the text in memory (headless runs and tests).
class MemoryClipboard : public Clipboard {
 public:
  std::string GetText() override { return text_; }
  void SetText(const std::string& text) override { text_ = text; }

 private:
  std::string text_;
};

// The clipboard in force; nullptr puts back a process-wide in-memory one.
void SetClipboard(Clipboard* clipboard);
Clipboard& CurrentClipboard();

// UTF-8 <-> the game's code page ("BIG5" or "GB2312"); unconvertible input
// is skipped, never copied through.
std::string Utf8ToCodePage(const std::string& text, const char* codePage);
std::string CodePageToUtf8(const std::string& text, const char* codePage);

}  // namespace platform
