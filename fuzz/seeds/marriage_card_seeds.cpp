// Seeds of the lover card's and the divorce dialog's replies of major 45:
// each reply whole, with texts longer than their fields, with lengths past
// the body's end, and cut short.
#include <string>

#include "fixtures/marriage_card_writers.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

void WriteMarriageCardSeeds(const std::string& root) {
  const auto reply = [&](const std::string& name, const std::string& body) {
    WriteSeed(root, "marriage_card_messages", name, fixtures::Bytes(body.begin() + 1, body.end()));
  };
  fixtures::SpouseRecord r;
  r.Id = 2000;
  r.Name = std::string(30, 'n');
  r.Nickname = std::string(30, 'k');
  r.Text2 = "second";
  r.Branch = 4;
  reply("spouse", fixtures::SpouseRecordBody(r));
  reply("spouse_25", fixtures::SpouseRecordBody(r, 25));
  reply("spouse_cut", fixtures::SpouseRecordBody(r).substr(0, 40));
  r.NameLength = 0xFFFFFFFFu;
  reply("spouse_long_length", fixtures::SpouseRecordBody(r));
  reply("equip", fixtures::SpouseEquipBody(0, 1001));
  reply("nickname", fixtures::SpouseNicknameBody(std::string(40, 'x')));
  reply("status", fixtures::SpouseStatusBody(3, 1));
  reply("text2", fixtures::SpouseText2Body("hi"));
  reply("stats", fixtures::SpouseStatsBody(1, 2, 3, 4, 5));
  reply("spouse_id", fixtures::SpouseIdBody(2000));
  reply("location", fixtures::SpouseLocationBody(3, 63600, 7, "Bob"));
  reply("refusal", fixtures::TeleportRefusalBody(4));
  reply("divorce_spouse", fixtures::DivorceSpouseBody(2000, 1));
  reply("divorce_result", fixtures::DivorceResultBody(9));
  reply("offline_spouse",
        fixtures::OfflineSpouseBody(2000, std::string(40, 'o'), 3, 1, 2, 3, 123456789, 5));
}

}  // namespace fuzzseeds
