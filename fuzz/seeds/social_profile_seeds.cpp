// Seeds of the name and profile replies (each reply whole, with a name
// longer than its field, and cut short) and of the hot-key file (whole,
// without the switch, cut inside a slot and a phrase, bad kinds).
#include "fuzz/seeds/social_profile_seeds.h"

#include <array>
#include <string>

#include "fixtures/social_profile_writers.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

void WriteSocialProfileSeeds(const std::string& root) {
  const auto reply = [&](const std::string& name, const std::string& body) {
    WriteSeed(root, "social_messages", name, fixtures::Bytes(body.begin() + 1, body.end()));
  };
  reply("nickname", fixtures::NicknameChangedBody(2000, "Sunny"));
  reply("nickname_long", fixtures::NicknameChangedBody(2000, std::string(40, 'n')));
  reply("nickname_promises_more", fixtures::NicknameChangedBody(2000, "Abc", 200));
  reply("choice_2", fixtures::ProfileChoiceBody(2, 2000, 4));
  reply("choice_3", fixtures::ProfileChoiceBody(3, 2000, 9));
  reply("rename_result", fixtures::RenameResultBody(1));
  reply("name_own", fixtures::NameChangedBody(1000, std::string(20, 'a')));
  reply("name_other", fixtures::NameChangedBody(2000, "Bob"));
  reply("name_cut", fixtures::NameChangedBody(2000, "Bob").substr(0, 5));

  std::array<fixtures::HotKeyRecord, 9> slots{};
  slots[0] = {13, 2};
  slots[2] = {5, 1};
  slots[5] = {300, 1};
  slots[6] = {4, 7};
  const std::array<std::string, 5> phrases = {"hi", "", std::string(29, 'p'), "x", "bye"};
  const auto file = [&](const std::string& name, const std::string& bytes) {
    WriteSeed(root, "hotkey_file", name, fixtures::Bytes(bytes.begin(), bytes.end()));
  };
  for (const size_t size : {size_t(223), size_t(222), size_t(131), size_t(20), size_t(0)})
    file("size_" + std::to_string(size), fixtures::HotKeyFileBytes(slots, phrases, 1, size));
  file("long_length_byte",
       fixtures::HotKeyFileBytes(slots, phrases, 0, 223, {255, 30, -1, -1, -1}));
}

}  // namespace fuzzseeds
