// Seeds of the NPC services' replies: the first byte picks the major (0 bank
// money 29, 1 inn 31, 2 announcements and the board 36, 4 rankings 84, 5 the
// look-for-group queue 96), then the body from the minor on: the demo
// server's ranking replies whole and cut short, a page past the store, page
// 0, the money and inn replies, the board's lines and the queue.
#include <string>
#include <vector>

#include "fixtures/demo_look_for_group.h"
#include "fixtures/demo_rankings.h"
#include "fixtures/demo_rules.h"
#include "fixtures/frame_writer.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

void WriteServiceMessagesSeeds(const std::string& root) {
  const auto reply = [&](const std::string& name, char pick, const std::string& body) {
    const std::string bytes = std::string(1, pick) + body.substr(1);
    WriteSeed(root, "service_messages", name, fixtures::Bytes(bytes.begin(), bytes.end()));
  };
  reply("counts", 4, fixtures::RankingCountsBody());
  for (const uint8_t kind : {1, 2, 4, 5, 7, 8, 9, 10})
    reply("page_" + std::to_string(kind), 4, fixtures::RankingPageBody(kind, 1));
  reply("gold_page_2", 4, fixtures::RankingPageBody(2, 2));
  reply("level_cut", 4, fixtures::RankingPageBody(1, 1).substr(0, 25));
  reply("page_0", 4, fixtures::BodyWriter(84, 2).u8(1).u8(0).u32(7).take());
  reply("far_page", 4, fixtures::BodyWriter(84, 2).u8(1).u8(250).u8(7).u8(1).take());
  reply("player_detail", 4, fixtures::RankingDetailBody(false, 3));
  reply("partner_detail", 4, fixtures::RankingDetailBody(true, 3));
  reply("bank_credit", 0, fixtures::BodyWriter(29, 1).i32(500).take());
  reply("bank_set", 0, fixtures::BodyWriter(29, 4).i32(9'999'999).take());
  reply("inn_quote", 1, fixtures::BodyWriter(31, 2).i32(50).take());
  reply("inn_answer", 1, fixtures::BodyWriter(31, 1).u8(1).take());
  reply("inn_rest", 1, fixtures::BodyWriter(31, 10).take());
  reply("galaxy_page", 2,
        fixtures::BodyWriter(36, 9).u8(3).u8(1).u16(1).bytes(std::string(72, 'a')).take());
  const fixtures::DemoWorld world;
  const std::vector<fixtures::BoardRecord> board = fixtures::DemoBoardRecords(world);
  reply("board_lines", 2, fixtures::BoardLinesBody(board));
  reply("board_lines_cut", 2, fixtures::BoardLinesBody(board, 5));
  reply("board_line", 2, fixtures::BodyWriter(36, 5).u32(7'002).f64(46'385.5).bytes("hi").take());
  reply("board_clear", 2, fixtures::BodyWriter(36, 6).u16(1).take());
  reply("queue", 5,
        fixtures::LfgListBody({fixtures::OtherRecruitment(world),
                               fixtures::OwnRecruitment(world, std::string(6, '\x02'))}));
  reply("queue_result", 5, fixtures::BodyWriter(96, 2).u8(18).take());
}

}  // namespace fuzzseeds
