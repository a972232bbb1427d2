// Seeds of the friend and letter replies of major 14 and of the ranking
// badges (84/3): each reply whole, with names longer than their fields, and
// cut short. The first byte picks the major (even 14, odd 84).
#include <array>
#include <string>

#include "fixtures/friend_writers.h"
#include "fixtures/mail_writers.h"
#include "fixtures/profile_writers.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

void WriteFriendMessagesSeeds(const std::string& root) {
  const auto reply = [&](const std::string& name, char major, const std::string& body) {
    const std::string bytes = std::string(1, major) + body.substr(1);
    WriteSeed(root, "friend_messages", name, fixtures::Bytes(bytes.begin(), bytes.end()));
  };
  fixtures::FriendBody ben{2000, "Ben", 12, 0, 8, 2, 3, 2, 1, 5, "Sword lover", "Meadow"};
  fixtures::FriendBody longName = ben;
  longName.Id = 2001;
  longName.Name = std::string(40, 'n');
  longName.Text1 = std::string(30, 't');
  reply("list", 0, fixtures::FriendListBody({ben, longName}));
  reply("list_cut", 0, fixtures::FriendListBody({ben, longName}).substr(0, 30));
  reply("states", 0, fixtures::FriendStatesBody({{2000, 0}, {2001, 3}}));
  reply("request", 0, fixtures::FriendRequestBody(2000));
  reply("answer", 0, fixtures::FriendAnswerBody(2000, 1));
  reply("removed", 0, fixtures::FriendRemovedBody(2000));
  reply("update", 0, fixtures::FriendUpdateBody(ben));
  reply("record", 0, fixtures::FriendRecordBody(longName));
  reply("letter", 0, fixtures::FriendMailBody(2000, 45000.5, "meet me by the well"));
  reply("letter_long", 0, fixtures::FriendMailBody(2000, 45000.5, std::string(400, 'x')));
  reply("ranks", 1, fixtures::RankPositionsBody({12, 0, 1001, 250, 0xFFFFFFFF, 3, 0, 0, 1000}));
  reply("ranks_cut", 1, fixtures::RankPositionsBody({12, 0, 1001, 250, 0, 3, 0, 0, 1000}, 9));
}

}  // namespace fuzzseeds
