// Seeds of the automatic-play profile readers: whole files, the damaged
// forms of the fixtures and the other versions.
#include <string>

#include "fixtures/auto_play_profile_writers.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

void WriteAutoPlayProfileSeeds(const std::string& root) {
  // The line key of the client's files, so the seeds decode as written.
  constexpr uint8_t kSeedLineKey = 0x5C;
  auto sd = [&](const std::string& name, const fixtures::SdProfile& p) {
    const std::string s = fixtures::SdProfileBytes(p, kSeedLineKey);
    WriteSeed(root, "auto_play_sd_profile", name, fixtures::Bytes(s.begin(), s.end()));
  };
  fixtures::SdProfile p;
  p.OptionBits = 0x7FF;
  p.ThrowItems = {1001, 0, 1002, 0, 0};
  sd("whole", p);
  fixtures::SdProfile q = p;
  q.Lines = 74;
  sd("seventy_four_lines", q);
  q = p;
  q.StrayByte = true;
  sd("stray_byte", q);
  q = p;
  q.Lines = 40;
  q.CutLine = true;
  sd("cut_line", q);
  q = p;
  q.Methods[0].Values[6] = 256;
  sd("byte_field_256", q);
  q = p;
  q.Version = 3006;
  sd("older", q);

  auto adv = [&](const std::string& name, const std::string& s) {
    WriteSeed(root, "auto_play_adv_profile", name, fixtures::Bytes(s.begin(), s.end()));
  };
  fixtures::AdvEntry own;
  own.Options = {1, 1, 1, 1, 1, 1, 1};
  fixtures::AdvEntry partner;
  partner.PartnerId = 0x01020304;
  partner.TargetMode = 3;
  fixtures::AdvEntry stranger;
  stranger.PartnerId = 77;
  adv("whole", fixtures::AdvProfileBytes(8, {own, partner, stranger}));
  adv("version_7", fixtures::AdvProfileBytes(7, {own}));
  adv("version_9", fixtures::AdvProfileBytes(9, {own}));
  adv("short", fixtures::AdvProfileBytes(8, {own, partner}, 100));
}

}  // namespace fuzzseeds
