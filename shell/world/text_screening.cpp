#include "shell/world/text_screening.h"

#include "actors/base_player.h"
#include "data/map_rules.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "shell/world/game_control.h"
#include "text/word_lists.h"

namespace {

// A byte above 128 leads a double-byte character.
bool ScreenIsLead(char c) {
  return uint8_t(c) > 128;
}

bool ScreenIsGameMaster(uint8_t kind) {
  return kind >= 105 && kind <= 107;
}

// The local player's account kind; ordinary when there is none.
uint8_t ScreenLocalKind() {
  return LocalPlayer ? AccountKind(int32_t(LocalPlayerBase()->CharId)) : 0;
}

// An entry found on a character boundary; empty entries never are. A word
// the character walk finds is always found by a plain byte search, which is
// far quicker, so the walk runs only where that search finds it: the name
// check reads some 850 entries for every name.
bool ScreenFound(std::string_view text, std::string_view entry) {
  if (entry.empty() || text.find(entry) == std::string_view::npos) return false;
  return !TFCtrl::ContainsWord(text, entry);
}

// The two Cupid words game masters may use, as each list writes them (Big5).
constexpr std::string_view kScreenBitWord = "\xA4\xF1\xAF\x53";
bool ScreenIsCupidNameEntry(std::string_view entry) {
  return entry == "\xAA\xF4\xA4\xF1\xAF\x53" || entry == kScreenBitWord;
}
bool ScreenIsCupidChatEntry(std::string_view entry) {
  return entry == "Cupid" || entry == kScreenBitWord;
}

}  // namespace

namespace shell {

const TScreeningLists& GameScreeningLists() {
  static const TScreeningLists lists{&ReservedWords, &NameBannedShort, &NameBannedLong,
                                     &ForbiddenWords, &ForbiddenSpecial};
  return lists;
}

bool CheckNameText(std::string_view Text, uint8_t AccountKind, const TScreeningLists& Lists) {
  if (Text.empty()) return true;
  for (const std::string_view entry : *Lists.NameShort)
    if (!entry.empty() && Text.find(entry) != std::string_view::npos) return false;
  const bool master = ScreenIsGameMaster(AccountKind);
  for (const std::string_view entry : *Lists.NameLong)
    if (ScreenFound(Text, entry) && !(master && ScreenIsCupidNameEntry(entry))) return false;
  for (const std::string_view entry : *Lists.Forbidden)
    if (ScreenFound(Text, entry) && !(master && ScreenIsCupidChatEntry(entry))) return false;
  return true;
}

bool CheckReservedWord(std::string_view Text, const TScreeningLists& Lists) {
  for (const std::string_view entry : *Lists.Reserved)
    if (!entry.empty() && Text.find(entry) != std::string_view::npos) return false;
  return true;
}

bool IsTextClean(std::string_view Text, const TScreeningLists& Lists) {
  if (Text.empty()) return true;
  // The allowed phrases matter only for a text holding a forbidden word, so
  // the long list of them is read for those texts alone.
  for (const std::string_view entry : *Lists.Forbidden) {
    if (!ScreenFound(Text, entry)) continue;
    for (const std::string_view phrase : *Lists.Allowed)
      if (ScreenFound(Text, phrase)) return true;
    return false;
  }
  return true;
}

std::string MaskBannedWords(std::string_view Text, uint8_t AccountKind,
                            const TScreeningLists& Lists) {
  const size_t first = Text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::string(Text);
  const std::string_view trimmed = Text.substr(first, Text.find_last_not_of(' ') - first + 1);
  if (ScreenIsGameMaster(AccountKind)) return std::string(trimmed);

  // Classes: 't' single byte, 'h' lead byte, 'e' its trail.
  std::string work(trimmed);
  std::string classes(work.size(), 't');
  for (size_t i = 0; i < work.size(); ++i) {
    if (!ScreenIsLead(work[i])) continue;
    classes[i] = 'h';
    if (i + 1 < work.size()) classes[++i] = 'e';
  }
  const auto startsCharacter = [&](size_t pos) {
    return (classes[pos] == 'h' && ScreenIsLead(work[pos])) ||
           (classes[pos] == 't' && !ScreenIsLead(work[pos]));
  };
  // Each entry is looked for up to (length div entry length) + 1 times; an
  // occurrence that starts inside a character stops the search for that
  // entry, as every later find would meet it again.
  const auto cover = [&](std::string_view entry, auto&& overwrite) {
    if (entry.empty()) return;
    for (size_t n = work.size() / entry.size() + 1; n > 0; --n) {
      const size_t pos = work.find(entry);
      if (pos == std::string::npos || !startsCharacter(pos)) return;
      overwrite(pos, entry.size());
    }
  };
  for (const std::string_view phrase : *Lists.Allowed)
    cover(phrase, [&](size_t pos, size_t len) { work.replace(pos, len, len, '1'); });
  for (const std::string_view entry : *Lists.Forbidden) {
    cover(entry, [&](size_t pos, size_t len) {
      for (size_t i = pos; i < pos + len; ++i)
        if (work[i] != '1') work[i] = '*';
    });
  }
  std::string masked(trimmed);
  for (size_t i = 0; i < masked.size(); ++i)
    if (work[i] == '*') masked[i] = '*';
  return masked;
}

}  // namespace shell

bool TFCtrl::WordOccurs(std::string_view Text, std::string_view Word) {
  if (Text.empty() || Word.empty()) return true;
  const size_t n = Text.size();
  if (Word.size() == 1) {
    // A single byte never matches the second byte of a pair.
    for (size_t i = 0; i < n;) {
      if (ScreenIsLead(Text[i])) {
        i += 2;
      } else {
        if (Text[i] == Word[0]) return true;
        ++i;
      }
    }
    return false;
  }
  if (ScreenIsLead(Word[0])) {
    for (size_t i = 0; i < n;) {
      if (!ScreenIsLead(Text[i])) {
        ++i;
        continue;
      }
      if (Text.substr(i, Word.size()) == Word) return true;
      i += 2;
    }
    return false;
  }
  return Text.find(Word) != std::string_view::npos;
}

bool TFCtrl::ContainsWord(std::string_view Text, std::string_view Word) {
  if (Text.empty() || Word.empty()) return true;
  return !WordOccurs(Text, Word);
}

bool TFCtrl::CheckNameText(std::string_view Text) {
  return shell::CheckNameText(Text, ScreenLocalKind(), shell::GameScreeningLists());
}

bool TFCtrl::CheckReservedWord(std::string_view Text) {
  return shell::CheckReservedWord(Text, shell::GameScreeningLists());
}

bool TFCtrl::IsTextClean(std::string_view Text) {
  return shell::IsTextClean(Text, shell::GameScreeningLists());
}

std::string TFCtrl::MaskBannedWords(std::string_view Text) {
  return shell::MaskBannedWords(Text, ScreenLocalKind(), shell::GameScreeningLists());
}
