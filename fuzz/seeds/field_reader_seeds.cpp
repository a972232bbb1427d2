// Seeds of the message-body harness. Each is what follows a kind's codes:
// nothing, short fields, length bytes that run past the end, and a few whole
// bodies (the harness also dispatches the input as it stands).
#include "fuzz/seeds/field_reader_seeds.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

void WriteFieldReaderSeeds(const std::string& root) {
  using fixtures::Bytes;
  const std::string t = "field_reader";
  WriteSeed(root, t, "empty", Bytes{});
  WriteSeed(root, t, "one_byte", Bytes{1});
  WriteSeed(root, t, "u32_u16", Bytes{0x4D, 0, 0, 0, 1, 0});
  WriteSeed(root, t, "id_name_text", Bytes{7, 0, 0, 0, 3, 'G', 'M', '1', 'h', 'i'});
  WriteSeed(root, t, "length_past_end", Bytes{0xFF, 'a', 'b'});
  WriteSeed(root, t, "double_and_text",
            Bytes{1, 0, 0, 0, 0, 0, 0, 0, 0x74, 0xE6, 0x40, 'x', 'y', 'z'});
  WriteSeed(root, t, "notice_update", Bytes{0, 17});
  WriteSeed(root, t, "notice_ip_lock", Bytes{0, 82});
  WriteSeed(root, t, "keep_alive_answer", Bytes{201, 3, 9});
  WriteSeed(root, t, "gm_online", Bytes{199, 1, 0, 0, 0, 0});
  WriteSeed(root, t, "monitor_report", Bytes{200, 101, 1, 2});
  WriteSeed(root, t, "high_bytes", Bytes(300, 0xFF));
  // Event notices: a count far beyond the body, a name length above 255,
  // the general switch and a scene blessing.
  WriteSeed(root, t, "counted_lists",
            Bytes{0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0, 0, 5, 1, 0, 0, 'A', 'B'});
  WriteSeed(root, t, "event_switch", Bytes{100, 1, 7, 6, 0, 6});
  WriteSeed(root, t, "event_blessing", Bytes{60, 100, 0, 1, 0});
  // The current pet withdrawn (no body).
  WriteSeed(root, t, "pet_withdrawn", Bytes{19, 2});
}

}  // namespace fuzzseeds
