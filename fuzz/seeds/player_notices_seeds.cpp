// Seeds of the local player's notices for the message-body target: the
// jump with and without its point, the mall bonus at and past its ceiling,
// the ceremony marks and placing, cut bodies.
#include <string>

#include "fixtures/frame_writer.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

void WritePlayerNoticeSeeds(const std::string& root) {
  const std::string t = "field_reader";
  const auto whole = [&](const char* name, const std::string& body) {
    WriteSeed(root, t, name, fixtures::Bytes(body.begin(), body.end()));
  };
  using fixtures::BodyWriter;
  whole("jump_throw", BodyWriter(23, 249).u8(1).u32(7).u16(300).u16(200).take());
  whole("jump_cut", BodyWriter(23, 249).u8(3).u32(7).take());
  whole("jump_no_kind", BodyWriter(23, 249).take());
  whole("mall_bonus_set", BodyWriter(35, 12).i32(9'999'999).take());
  whole("mall_bonus_past", BodyWriter(35, 12).i32(10'000'000).take());
  whole("mall_bonus_add", BodyWriter(35, 13).i32(2'147'483'647).take());
  whole("mall_bonus_sub_negative", BodyWriter(35, 14).i32(-5).take());
  whole("teleported_point", BodyWriter(88, 23).u8(1).take());
  whole("teleported_cut", BodyWriter(88, 23).take());
  whole("mall_points_short", BodyWriter(88, 24).take());
  whole("ceremony_place", BodyWriter(45, 13).u32(7).u16(0).u16(640).u16(480).take());
  whole("ceremony_place_cut", BodyWriter(45, 13).u32(7).u8(1).take());
  whole("ceremony_mark_on", BodyWriter(45, 14).u32(7).take());
  whole("ceremony_mark_off", BodyWriter(45, 15).u32(0).take());
}

}  // namespace fuzzseeds
