#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace net {
class Dispatcher;
class Composer;
}  // namespace net

// The local player's profile bytes as the personal page fills them; request
// 10/2 sends them.
struct TOwnProfile {
  uint8_t ChoiceA = 0;  // the choice other players see
  uint8_t ChoiceB = 0;
  uint8_t YearSince1900 = 0;
  uint8_t Number2 = 0;
  uint8_t Number3 = 0;
};
TOwnProfile& OwnProfile();

// What the name replies reach in code that has not landed; each slot's
// neutral answer is noted.
struct TProfileLinks {
  // The first guild member with this id takes the nickname; neutral: nothing.
  std::function<void(uint32_t id, std::string_view nickname)> GuildMemberNickname;
  // The same for the guild member's name; neutral: nothing.
  std::function<void(uint32_t id, std::string_view name)> GuildMemberName;
  // Reply 10/4 (the rename result) to the rename window, payload from the
  // minor on; neutral: nothing.
  std::function<void(std::string_view payload)> RenameResult;
};
TProfileLinks& ProfileLinks();

// Copies a name into a field of `Capacity` bytes the way the records keep
// them: a longer text is cut.
std::string CutName(std::string_view text, size_t Capacity);

// Major 10: request 10/2 and the replies 10/1 to 10/5. Request 10/1 has its
// builder with the debug menu's requests.
void RegisterProfileMessages(net::Dispatcher& handlers, net::Composer& builders);
