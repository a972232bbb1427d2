// Seeds of the screening target: a word-length byte, the word, then the
// text (see fuzz/text_screening.cpp).
#include "fuzz/seeds/text_screening_seeds.h"

#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

namespace {

fixtures::Bytes ScreeningSeed(const std::string& word, const std::string& text) {
  fixtures::Bytes bytes{uint8_t(word.size())};
  bytes.insert(bytes.end(), word.begin(), word.end());
  bytes.insert(bytes.end(), text.begin(), text.end());
  return bytes;
}

}  // namespace

void WriteTextScreeningSeeds(const std::string& root) {
  const std::string gan = "\xB7\x46";
  WriteSeed(root, "text_screening", "chat_line",
            ScreeningSeed(gan, "  hi \xBE\xF0" + gan + " damn " + gan + "  "));
  WriteSeed(root, "text_screening", "trail_byte", ScreeningSeed(gan, "\xA1\xB7\x46\xB3\x5C"));
  WriteSeed(root, "text_screening", "lead_at_end", ScreeningSeed("\\", "gM\xA2\xD5\xA2\xDC\xB7"));
  WriteSeed(root, "text_screening", "spaces", ScreeningSeed("", "    "));
}

}  // namespace fuzzseeds
