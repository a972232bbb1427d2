#include "fuzz/seeds/notice_messages_seeds.h"

#include <string>
#include <vector>

#include "fixtures/demo_notice_board.h"
#include "fixtures/demo_rules.h"
#include "fixtures/frame_writer.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

void WriteNoticeMessagesSeeds(const std::string& root) {
  // Each seed is the body less its major byte.
  const auto seed = [&](const std::string& name, const std::string& body) {
    WriteSeed(root, "notice_messages", name, fixtures::Bytes(body.begin() + 1, body.end()));
  };
  const fixtures::DemoWorld world = fixtures::NoticeBoardWorld();
  std::vector<fixtures::NoticeRecord> all = fixtures::DemoPublicNotices(world);
  all[0].Name = std::string(20, 'n');
  all[0].Title = std::string(40, 't');
  seed("list_twelve", fixtures::NoticeListBody(1, all));
  seed("list_ten_cut", fixtures::NoticeListBody(1, fixtures::NoticePage(all, 1, 10), 13));
  seed("guild_list", fixtures::NoticeListBody(11, fixtures::DemoGuildNotices(world)));
  seed("list_huge_length", fixtures::BodyWriter(82, 1).u32(0xFFFFFFFFu).bytes("Ann").take());
  const std::string text = fixtures::NoticeTextBody(2, all[1]);
  seed("text", text);
  seed("text_cut", text.substr(0, text.size() - 5));
  seed("guild_text", fixtures::NoticeTextBody(12, all[2]));
  for (const uint8_t minor : {3, 4, 13, 14})
    seed("page_" + std::to_string(minor), fixtures::NoticePageBody(minor, 11, 2));
  seed("erased",
       fixtures::BodyWriter(82, 15).u32(14).bytes("Fourteen_bytes").u32(4).bytes("Rope").take());
  seed("compose_guild", fixtures::BodyWriter(82, 8).u8(0).take());
  seed("show_board", fixtures::BodyWriter(82, 9).take());
}

}  // namespace fuzzseeds
