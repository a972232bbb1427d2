#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The markup of message texts: codes such as "#B" ... "/#B" that mark a
// piece of text bold, coloured, with a sound or a speaker face, plus the
// two-character emote codes drawn as icons. Pure text functions, so the
// panel, the tests and the fuzzer share them.

// Markup kinds; faces are kinds 8..24 (face = kind - 7).
enum : uint8_t {
  mkNone = 0,
  mkBold = 1,
  mkColour = 2,
  mkSound = 3,
  mkPlain = 4,
  mkName = 5,
  mkBreak = 6,
  mkGuild = 7,
  mkFaceFirst = 8,
  mkFaceLast = 24,
};

// One marked piece. Start is the 1-based position of its first character in
// the stripped text, End the position of the first character after it.
struct TMarkupSpan {
  int32_t OpenLen = 0;
  int32_t CloseLen = 0;
  uint8_t Kind = mkNone;
  int32_t Start = 0;
  int32_t End = 0;
  std::string Name;  // the sound of an S span
  friend bool operator==(const TMarkupSpan&, const TMarkupSpan&) = default;
};

constexpr int32_t kMaxSpans = 10;
// Entry 0 unused; entries 1..10 hold spans, an empty kind ends the list.
using TMarkupSpans = std::array<TMarkupSpan, kMaxSpans + 1>;

// The emote codes are the chat's table (EmoteCodes, gui/lists/emote_codes.h).
// The entry of the emote code that starts at Pos (0-based) of Text; 0: none.
int32_t EmoteAt(std::string_view Text, size_t Pos);

// What the markup inserts: the local player's name and the castle owner's
// guild. Empty entries: no name, no guild owns the castle.
struct TMarkupSources {
  std::function<std::string()> PlayerName;
  std::function<std::optional<std::string>()> CastleGuild;
};
TMarkupSources& MarkupSources();

// The first span at or after From (1-based): its kind and the 1-based
// positions of its opening '#' and closing '/'; kind 0 when there is none.
struct TMarkupFind {
  uint8_t Kind = mkNone;
  int32_t Open = 0;
  int32_t Close = 0;
};
TMarkupFind FindMarkup(std::string_view Text, int32_t From);

// Strips the tags of every span from Text, fills Spans and makes the
// insertions (name, break, guild). A tag pair that is not whole, overlaps
// the tags of an earlier span or comes after the tenth span stays as text.
void ParseMarkup(std::string& Text, TMarkupSpans& Spans);

// The sound file an S span plays, resolved inside the installation; empty
// when the name is not a plain sound name.
std::string MarkupSoundFile(std::string_view Name);

// Bytes of the next line of at most Limit bytes, cut as WrapLength
// (text/line_breaks.h) cuts; a pair wider than Limit still makes a line.
int32_t LineBreakPos(std::string_view Text, int32_t Limit);
// Cuts Text into lines of at most CharsPerLine bytes at line breaks (CR) and
// by LineBreakPos, the blank at a break dropped; IndentWrapped puts four
// spaces before a wrapped rest.
std::vector<std::string> WrapText(std::string Text, int32_t CharsPerLine, bool IndentWrapped);
