// The screening of player texts over any bytes: the first byte is the length
// of a word searched in the rest (the text), and the text also goes through
// the name, reserved-word and chat checks and the masking for an ordinary
// and a game-master account. A read past the text or a split pair shows as a
// sanitizer report or an abort.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "shell/world/game_control.h"
#include "shell/world/text_screening.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view all(reinterpret_cast<const char*>(data + 1), size - 1);
  const size_t wordLength = data[0] < all.size() ? data[0] : all.size();
  // Copies, so the sanitizer sees the exact ends.
  const std::string word(all.substr(0, wordLength));
  const std::string text(all.substr(wordLength));

  const bool occurs = TFCtrl::WordOccurs(text, word);
  const bool absent = TFCtrl::ContainsWord(text, word);
  if (!text.empty() && !word.empty() && occurs == absent) std::abort();

  const shell::TScreeningLists& lists = shell::GameScreeningLists();
  static_cast<void>(shell::CheckNameText(text, 0, lists));
  static_cast<void>(shell::CheckNameText(text, 106, lists));
  static_cast<void>(shell::CheckReservedWord(text, lists));
  static_cast<void>(shell::IsTextClean(text, lists));
  const size_t first = text.find_first_not_of(' ');
  for (const uint8_t kind : {uint8_t(0), uint8_t(106)}) {
    const std::string masked = shell::MaskBannedWords(text, kind, lists);
    if (first == std::string::npos) {
      if (masked != text) std::abort();
      continue;
    }
    // Masking only trims and replaces bytes by asterisks, and a double-byte
    // character is masked whole or not at all.
    if (masked.size() > text.size() - first) std::abort();
    for (size_t i = 0; i < masked.size(); ++i) {
      const char original = text[first + i];
      if (masked[i] != original && masked[i] != '*') std::abort();
      if (uint8_t(original) > 128 && i + 1 < masked.size()) {
        const bool leadMasked = masked[i] == '*' && original != '*';
        const bool trailMasked = masked[i + 1] == '*' && text[first + i + 1] != '*';
        if (leadMasked != trailMasked) std::abort();
        ++i;
      }
    }
  }
  return 0;
}
