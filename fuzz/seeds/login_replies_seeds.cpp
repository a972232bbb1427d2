// Seeds of the login road harness: mode 0 is a reply of major 1, mode 1 a
// reply of major 63, modes 2 and 3 the login and the named login.
#include "fuzz/seeds/login_replies_seeds.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

void WriteLoginRepliesSeeds(const std::string& root) {
  using fixtures::Bytes;
  const std::string t = "login_replies";
  WriteSeed(root, t, "player_left", Bytes{0, 1, 0x39, 0x30, 0, 0});
  WriteSeed(root, t, "open_creation", Bytes{0, 3, 0, 1});
  WriteSeed(root, t, "open_creation_short", Bytes{0, 3});
  WriteSeed(root, t, "refused", Bytes{0, 6});
  WriteSeed(root, t, "char_locked", Bytes{0, 8, 0, 0, 0, 0});
  WriteSeed(root, t, "acct_locked", Bytes{0, 10, 0x40, 0x94, 0x49, 0x01});
  WriteSeed(root, t, "server_info", Bytes{0, 9, 0x4D, 0x04, 1, 'S'});
  WriteSeed(root, t, "server_info_short", Bytes{0, 9, 0x4D, 0x04});
  WriteSeed(root, t, "ip_blocked_short", Bytes{0, 12, 1});
  WriteSeed(root, t, "character_list", Bytes{1, 1, 1, 3, 'A', 'n', 'n', 10});
  WriteSeed(root, t, "account_number", Bytes{1, 2, 0x66, 0, 0, 0});
  WriteSeed(root, t, "account_text", Bytes{1, 3, 'a', 'c', 'c'});
  WriteSeed(root, t, "test_account", Bytes{1, 100, 0xFF, 'a'});
  WriteSeed(root, t, "login", Bytes{2, 'A', 'B', '1', '0', '2', 0, 'a', 'b', 'c', 'd'});
  WriteSeed(root, t, "named_login", Bytes{3, 'n', 'a', 'm', 'e', 0, 'p', 'w'});
  Bytes longPassword{2, 'A', 'B', '9', 0};
  longPassword.resize(300, 'x');
  WriteSeed(root, t, "long_password", longPassword);
}

}  // namespace fuzzseeds
