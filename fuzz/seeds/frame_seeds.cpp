// Seeds of the frame splitter: the key, the piece-size seed, then a stream
// scrambled with that key (whole frames, a split frame, a stray byte, an
// empty body, a length beyond the data, junk).
#include "fuzz/seeds/frame_seeds.h"

#include "fixtures/frame_writer.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {
namespace {

fixtures::Bytes Seed(uint8_t key, uint8_t sizeSeed, const std::string& stream) {
  fixtures::Bytes out{key, sizeSeed};
  const std::string scrambled = fixtures::Xor(stream, key);
  out.insert(out.end(), scrambled.begin(), scrambled.end());
  return out;
}

}  // namespace

void WriteFrameSplitterSeeds(const std::string& root) {
  using fixtures::BodyWriter;
  using fixtures::Frame;
  const std::string t = "frame_splitter";
  const std::string hello(1, '\0');
  const std::string notice = BodyWriter(0, 20).u16(7).pstr("Server is down").take();
  const std::string walk = BodyWriter(6, 1).u16(120).u16(340).take();
  WriteSeed(root, t, "two_frames", Seed(0x5C, 1, Frame(notice) + Frame(walk)));
  WriteSeed(
      root, t, "many_small",
      Seed(0xA5, 9, Frame(hello) + Frame(walk) + Frame(hello) + Frame(notice) + Frame("\xC9")));
  WriteSeed(root, t, "stray_byte",
            Seed(0x5C, 3, std::string("\x01").append(Frame(walk)).append(Frame(notice))));
  WriteSeed(root, t, "empty_body", Seed(0x5C, 4, Frame("") + Frame(walk)));
  WriteSeed(root, t, "length_beyond_data",
            Seed(0x5C, 5, fixtures::FrameWithLength(walk, 0xFFFF) + Frame(walk)));
  WriteSeed(root, t, "junk", Seed(0x00, 6, std::string("\x44\xF4\x00\x01\xF4\x02\x44\x44\xF4", 9)));
  WriteSeed(root, t, "large_body", Seed(0x77, 7, Frame(std::string(60'000, 'b'))));
}

}  // namespace fuzzseeds
