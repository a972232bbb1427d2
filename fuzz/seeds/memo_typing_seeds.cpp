// Seeds of the memo target: three head bytes (flags, width in bytes, rows),
// then typed bytes with 0-escaped commands (see fuzz/memo_typing.cpp).
#include "fuzz/seeds/memo_typing_seeds.h"

#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

namespace {

// Codes that Do writes after a 0 byte; kBackspace is itself 0, so a backspace is the bytes 0, 0.
constexpr uint8_t kBackspace = 0, kEnter = 1, kDelete = 2, kLeft = 5, kUp = 7, kDown = 8,
                  kInsert = 9, kWheelDown = 11, kPaste = 13, kAddLine = 14, kQuote = 0x1F;

// Builds one input from its three head bytes on; each call appends and returns the same object, so
// a seed reads as a chain that ends in bytes.
struct Script {
  fixtures::Bytes bytes;
  Script(uint8_t flags, uint8_t width, uint8_t rows) : bytes{flags, width, rows} {}
  // Appends the text unescaped, so a 0 byte in it would read as the start of a command.
  Script& Type(const std::string& s) {
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  Script& Do(uint8_t command) {
    bytes.push_back(0);
    bytes.push_back(command);
    return *this;
  }
  // The length goes in one byte, so text must stay within 255 bytes; the longest here is the
  // paste, 150 + 3 + 2 = 155.
  Script& Do(uint8_t command, const std::string& text) {
    Do(command);
    bytes.push_back(uint8_t(text.size()));
    return Type(text);
  }
};

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i)
    out += s;
  return out;
}

}  // namespace

void WriteMemoTypingSeeds(const std::string& root) {
  // A two-byte character; in the first seed the leading a and 20 of these make 41 bytes, exactly
  // the width given.
  const std::string big = "\xA4\xA4";
  WriteSeed(root, "memo_typing", "wrap",
            Script(0, 41, 3)
                .Type("a" + Repeat(big, 30) + std::string(45, 'b'))
                .Do(kUp)
                .Do(kBackspace)
                .Do(kEnter)
                .Do(kDelete)
                .bytes);
  WriteSeed(root, "memo_typing", "letter",
            Script(1 | 32, 41, 4)
                .Do(kAddLine, "1\r2\r3\r4\r5\r6")
                .Type(std::string(20, 'x') + big)
                .Do(kEnter)
                .Do(kLeft)
                .Do(kWheelDown)
                .bytes);
  WriteSeed(root, "memo_typing", "paste_limit",
            Script(8 | 16, 41, 3)
                .Do(kPaste, std::string(150, 'p') + "\r:)" + big)
                .Type(big + "z")
                .Do(kInsert)
                .Type("q")
                .Do(kDown)
                .bytes);
  // The quote's text and the typed text each end on a lone 0xA4, half of a pair.
  WriteSeed(root, "memo_typing", "quote_and_wrap",
            Script(1, 6, 2)
                .Do(kQuote, std::string(30, 'q') + "\r" + big + "\xA4")
                .Do(0x0F, "abcdefghij\rk")
                .Do(0x4F, std::string(20, 'w'))
                .Type("\xA4")
                .Do(kBackspace)
                .bytes);
  WriteSeed(root, "memo_typing", "read_only_narrow", Script(2, 0, 0).Type("abc").Do(kDown).bytes);
}

}  // namespace fuzzseeds
