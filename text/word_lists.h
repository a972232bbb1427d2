#pragma once
#include <cstddef>
#include <span>
#include <string_view>

// The fixed word lists: Big5 byte strings compiled into the program and never
// changed. A text may hold zero bytes, so always use its size, never a C
// string. Each list keeps the game's own index range (some start at 1); an
// index outside it reads as an empty text, like the empty entries.
class WordList {
 public:
  // Capacity 0 marks a list of plain texts; otherwise every entry is a short
  // text of at most Capacity bytes.
  constexpr WordList(std::span<const std::string_view> words, int first, int capacity = 0)
      : words_(words), first_(first), capacity_(capacity) {}

  constexpr int First() const { return first_; }
  constexpr int Last() const { return first_ + Count() - 1; }
  constexpr int Count() const { return static_cast<int>(words_.size()); }
  constexpr int Capacity() const { return capacity_; }

  constexpr std::string_view At(int index) const {
    if (index < first_ || index > Last()) return {};
    return words_[static_cast<std::size_t>(index - first_)];
  }

  // Entries in order, for the scans of the checking lists.
  constexpr auto begin() const { return words_.begin(); }
  constexpr auto end() const { return words_.end(); }

 private:
  std::span<const std::string_view> words_;
  int first_;
  int capacity_;
};

// Checking lists for names, chat lines and notices.
extern const WordList ReservedWords;     // 1, short texts of 14 bytes
extern const WordList NameBannedShort;   // 1-39, short texts of 8 bytes
extern const WordList NameBannedLong;    // 1-566, short texts of 30 bytes
extern const WordList ForbiddenWords;    // 1-288
extern const WordList ForbiddenSpecial;  // 1-3

// Destinations of the transport window, by transport kind (entry 0 empty).
extern const WordList LandTransportNames;   // 0-12
extern const WordList SeaTransportNames;    // 0-2
extern const WordList SpaceTransportNames;  // 0-3

// Interface word lists.
extern const WordList ArmyRankNames;            // 0-11, by army rank
extern const WordList ElementNames;             // 0-6
extern const WordList NewCharacterChoiceHints;  // 0-3
extern const WordList SkillActionNames;         // 0-18, by action kind
extern const WordList SkillTargetNames;         // 0-7, by target count - 1
extern const WordList StatusLabels;             // 0-28
extern const WordList StatNamesShort;           // 0-4
extern const WordList FriendHintLabels;         // 0-1
extern const WordList EmoteNames;               // 0-24
extern const WordList ActionNames;              // 0-24
extern const WordList SystemMenuTexts;          // 0-11
extern const WordList OptionHelpTexts;          // 0-14
extern const WordList ServerLoadNames;          // 0-4, by load byte
extern const WordList ResourceNames;            // 0-4
extern const WordList PresenceNames;            // 0-3, by presence status
