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
  // Player state and look messages, for the local player (id 5000) and the
  // player in view (id 900): lists of 6-, 5- and 3-byte entries with a cut
  // last one, fixed id-led bodies, and the local player's own values.
  WriteSeed(root, t, "id_npc_entries", Bytes{0x88, 0x13, 0, 0, 0x21, 0x4E, 0x84, 3, 0, 0, 0, 0, 7});
  WriteSeed(root, t, "id_flag_entries", Bytes{0x88, 0x13, 0, 0, 1, 0x84, 3, 0, 0, 1, 9});
  WriteSeed(root, t, "id_code", Bytes{0x84, 3, 0, 0, 13});
  WriteSeed(root, t, "id_costume_entries", Bytes{0x84, 3, 0, 0, 0x59, 0x1B, 2, 0x5A, 0x1B, 13, 1});
  WriteSeed(root, t, "id_attribute", Bytes{0x84, 3, 0, 0, 25, 2, 5, 0, 0, 0, 0, 0, 0, 0});
  WriteSeed(root, t, "id_number", Bytes{0x88, 0x13, 0, 0, 0x15, 0xCD, 0x5B, 0x07});
  WriteSeed(root, t, "id_sparks", Bytes{0x84, 3, 0, 0, 3, 250});
  WriteSeed(root, t, "companion_colour",
            Bytes{0x88, 0x13, 0, 0, 0x15, 0xCD, 0x5B, 0x07, 0xE2, 0x2E, 0, 0, 2, 1, 1});
  WriteSeed(root, t, "companion_colour_other",
            Bytes{0x84, 3, 0, 0, 0x15, 0xCD, 0x5B, 0x07, 0xE2, 0x2E, 0, 0, 11, 1, 1});
  WriteSeed(root, t, "nine_colours", Bytes(37, 0x17));
  WriteSeed(root, t, "id_word_entries", Bytes{0x88, 0x13, 0, 0, 7, 0, 0x84, 3, 0, 0, 8});
  WriteSeed(root, t, "slot_and_value", Bytes{10, 200});
  WriteSeed(root, t, "group_bits_pairs", Bytes{2, 5, 0, 1, 9});
  WriteSeed(root, t, "stay_pet_ids", Bytes{2, 0xE2, 0x2E, 0x2C, 1});
  // Whole bodies (the harness dispatches the input as it stands too).
  WriteSeed(root, t, "stay_pet_1", Bytes{88, 5, 1, 0xE2, 0x2E});
  WriteSeed(root, t, "stay_pet_3", Bytes{88, 5, 3});
  // The current pet withdrawn (no body).
  WriteSeed(root, t, "pet_withdrawn", Bytes{19, 2});
}

}  // namespace fuzzseeds
