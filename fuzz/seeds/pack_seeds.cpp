// Seeds of the two pack index readers: small packs of both formats with BMP
// payloads, and the damaged forms the readers must survive.
#include "fuzz/seeds/pack_seeds.h"

#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {
namespace {

using fixtures::Bytes;

Bytes SmallBmp(uint8_t shade) {
  fixtures::Picture pic(3, 2, {shade, 255, 0});
  pic.At(1, 1) = {0, 0, 0};
  return fixtures::MakeBmp(pic, {8, false, -1, false});
}

std::vector<fixtures::PackEntry> Entries() {
  return {{"Icon_Life.bmp", SmallBmp(10)},
          {"Sky_1.bmp", SmallBmp(20)},
          {"ICON_LIFE.bmp", SmallBmp(30)},  // repeated name: the first wins
          {"Empty.bmp", {}}};
}

void WritePackSeeds(const std::string& root, const std::string& target, bool second) {
  const Bytes good =
      second ? fixtures::MakePackSecondFormat(Entries()) : fixtures::MakePackFirstFormat(Entries());
  WriteSeed(root, target, "good", good);
  WriteSeed(root, target, "no_entries", fixtures::MakePackFirstFormat({}));

  Bytes lying = good;
  fixtures::SetLe16(lying, 0, 900);  // more entries than the file holds
  WriteSeed(root, target, "lying_count", lying);
  WriteSeed(root, target, "index_cut",
            fixtures::Truncated(good, fixtures::PackEntryOffset(3, second)));

  Bytes past = good;
  fixtures::SetLe32(past, fixtures::PackEntryOffset(1, second) + 24, 0xFFFFFFF0u);
  fixtures::SetLe32(past, fixtures::PackEntryOffset(1, second) + 28, 0x100);
  WriteSeed(root, target, "payload_past_end", past);

  Bytes longName = good;
  longName[fixtures::PackEntryOffset(0, second) + (second ? 1 : 0)] = 255;
  WriteSeed(root, target, "name_length_255", longName);

  if (second) {
    WriteSeed(root, target, "name_22_chars",
              fixtures::MakePackSecondFormat({{"Very_Long_Name_1.bmpXY", SmallBmp(40)}}));
  }
}

}  // namespace

void WritePackFirstSeeds(const std::string& root) {
  WritePackSeeds(root, "pack_first", false);
}

void WritePackSecondSeeds(const std::string& root) {
  WritePackSeeds(root, "pack_second", true);
}

}  // namespace fuzzseeds
