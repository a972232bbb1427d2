// Seeds of the line-up's replies of major 86 (from the minor on) and of its
// file (a first byte 0xFF, then the file's bytes): each reply whole, with
// counts past the body and past ten, and files whole and cut.
#include <string>

#include "fixtures/frame_writer.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

void WriteLineUpSeeds(const std::string& root) {
  const auto seed = [&](const std::string& name, const std::string& bytes) {
    WriteSeed(root, "line_up_messages", name, fixtures::Bytes(bytes.begin(), bytes.end()));
  };
  const auto reply = [&](const std::string& name, const std::string& body) {
    seed(name, body.substr(1));
  };
  using fixtures::BodyWriter;
  reply("assists", BodyWriter(86, 11).u8(2).u16(3002).u8(5).u8(2).u16(3003).u8(5).u8(1).take());
  reply("assists_count_past_body", BodyWriter(86, 11).u8(200).u16(3002).u8(1).u8(2).take());
  BodyWriter forbidden(86, 12);
  forbidden.u8(12).u8(0);
  for (uint16_t i = 0; i < 12; ++i)
    forbidden.u16(uint16_t(3001 + i % 4));
  reply("forbidden_twelve", forbidden.take());
  reply("forbidden_all", BodyWriter(86, 12).u8(0).u8(2).take());
  for (uint8_t size = 0; size <= 6; ++size)
    reply("open_" + std::to_string(size), BodyWriter(86, 13).u8(size).take());
  reply("open_event", BodyWriter(86, 31).u8(2).take());
  reply("reset", BodyWriter(86, 14).take());
  reply("event_waits", BodyWriter(86, 18).take());
  std::string file(70, '\0');
  for (int row = 0; row < 4; ++row) {
    const uint16_t id = uint16_t(3001 + row);
    file[size_t(30 + 4 * row)] = char(id & 0xFF);
    file[size_t(31 + 4 * row)] = char(id >> 8);
    file[size_t(32 + 4 * row)] = 1;
    file[size_t(33 + 4 * row)] = 1;
  }
  seed("file", "\xFF" + file);
  seed("file_50", "\xFF" + file.substr(0, 50));
  seed("file_20", "\xFF" + file.substr(0, 20));
}

}  // namespace fuzzseeds
