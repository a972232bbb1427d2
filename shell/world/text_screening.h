#pragma once
#include <cstdint>
#include <string>
#include <string_view>

class WordList;

namespace shell {

// The word lists the screening walks; the game's own by default, smaller
// ones in tests.
struct TScreeningLists {
  const WordList* Reserved;
  const WordList* NameShort;
  const WordList* NameLong;
  const WordList* Forbidden;
  const WordList* Allowed;  // phrases that clear a banned character
};
const TScreeningLists& GameScreeningLists();

// The screening with the lists and the speaker's account kind given; the
// TFCtrl operations pass the game's lists and the local player's kind.
bool CheckNameText(std::string_view Text, uint8_t AccountKind, const TScreeningLists& Lists);
bool CheckReservedWord(std::string_view Text, const TScreeningLists& Lists);
bool IsTextClean(std::string_view Text, const TScreeningLists& Lists);
std::string MaskBannedWords(std::string_view Text, uint8_t AccountKind,
                            const TScreeningLists& Lists);

}  // namespace shell
