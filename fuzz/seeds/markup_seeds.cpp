// Seeds of the message markup parser: a first byte of line length and indent
// (40 + 8, indent bit set or not), then the text.
#include "fuzz/seeds/markup_seeds.h"

#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

namespace {

void Seed(const std::string& root, const std::string& name, uint8_t head, const std::string& text) {
  fixtures::Bytes bytes{head};
  bytes.insert(bytes.end(), text.begin(), text.end());
  WriteSeed(root, "markup", name, bytes);
}

}  // namespace

void WriteMarkupSeeds(const std::string& root) {
  Seed(root, "colour", 48, "a#Rword/#Rb");
  Seed(root, "nested", 48, "#Bx#Ry/#R/#B and /#B");
  Seed(root, "sound_face", 48, "#Swav0151#F12hi/#F/#S :) -\" zZ");
  Seed(root, "inserts", 48, "#N/#N #E/#E #G/#G #P/#P");
  Seed(root, "shared_tags", 48, "#F/#F #Ba#Bb/#B #F1/#F");
  Seed(root, "big5_wrap", 0x80 | 48,
       std::string(39, 'a') + "\xA4\x40" + std::string(30, 'b') + " c\r\xA4");
  Seed(root, "short_lines", 0x80 | 9, std::string(50, 'a') + " #Ba/#B\r\r");
  std::string many;
  for (int i = 0; i < 12; ++i)
    many += "#Bx/#B";
  Seed(root, "many_spans", 48, many);
}

}  // namespace fuzzseeds
