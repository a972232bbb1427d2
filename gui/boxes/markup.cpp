/*
 * Turns marked-up message text into plain text plus a table of spans, and cuts text into lines.
 * ParseMarkup asks FindMarkup for one tag pair after another, removes the tags, converts the
 * positions and then makes the insertions; each step relies on the positions the one before it
 * left. WrapText is a separate step, meant for text whose tags are already gone. Span positions
 * are 1-based and count bytes, while the tag ranges used inside ParseMarkup are 0-based.
 */
#include "gui/boxes/markup.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "gui/lists/emote_codes.h"
#include "text/line_breaks.h"

int32_t EmoteAt(std::string_view Text, size_t Pos) {
  if (Pos >= Text.size() || Text.size() - Pos < 2) return 0;
  const std::string_view two = Text.substr(Pos, 2);
  for (size_t n = 1; n < EmoteCodes.size(); ++n) {
    if (EmoteCodes[n] == two) return int32_t(n);
  }
  return 0;
}

TMarkupSources& MarkupSources() {
  static TMarkupSources sources;
  return sources;
}

namespace {

char Upper(char c) {
  return char(std::toupper(static_cast<unsigned char>(c)));
}

uint8_t LetterKind(char letter) {
  switch (Upper(letter)) {
    case 'B':
      return mkBold;
    case 'R':
      return mkColour;
    case 'S':
      return mkSound;
    case 'P':
      return mkPlain;
    case 'N':
      return mkName;
    case 'E':
      return mkBreak;
    case 'G':
      return mkGuild;
    case 'F':
      return mkFaceFirst;
    default:
      return mkNone;
  }
}

// Faces take one or two digits after "#F": "#F5" is 3 bytes and "#F12" is 4. A sound tag carries a
// 7-byte name after "#S", which makes 9.
int32_t OpenLenOf(uint8_t Kind) {
  if (Kind == mkSound) return 9;
  if (Kind >= 17 && Kind <= mkFaceLast) return 4;
  if (Kind >= mkFaceFirst && Kind <= 16) return 3;
  return 2;
}

constexpr int32_t kCloseLen = 3;

struct TTagRange {
  size_t From = 0;
  size_t Len = 0;
  // The ranges are half-open: tags that merely touch do not overlap, so "/#B" may be followed at
  // once by "#R".
  bool Overlaps(const TTagRange& o) const { return From < o.From + o.Len && o.From < From + Len; }
};

// Bytes of tags that lie wholly before Pos.
size_t RemovedBefore(const std::vector<TTagRange>& Tags, size_t Pos) {
  size_t n = 0;
  for (const TTagRange& t : Tags) {
    if (t.From + t.Len <= Pos) n += t.Len;
  }
  return n;
}

int32_t BreaksBefore(std::string_view Text, int32_t Pos) {
  const size_t end = std::min<size_t>(Text.size(), size_t(std::max(Pos - 1, 0)));
  return int32_t(std::count(Text.begin(), Text.begin() + ptrdiff_t(end), '\r'));
}

}  // namespace

// In "a#Bhi/#B" the result is mkBold with Open 2 and Close 6. A '#' without a matching close is
// passed over and the search goes on behind it.
TMarkupFind FindMarkup(std::string_view Text, int32_t From) {
  size_t pos = From < 1 ? 0 : size_t(From - 1);
  while (pos < Text.size()) {
    const size_t p = Text.find('#', pos);
    if (p == std::string_view::npos || p + 1 >= Text.size()) return {};
    const char letter = Text[p + 1];
    uint8_t kind = LetterKind(letter);
    if (kind == mkNone) {
      pos = p + 2;
      continue;
    }
    // Digits choose the face: "#F12" gives 17 + 2 = 19, face 12, and "#F5" gives 9 + 3 = 12, face
    // 5. Other endings keep kind 8, which is face 1.
    if (kind == mkFaceFirst) {
      if (p + 3 < Text.size() && Text[p + 2] == '1' && Text[p + 3] >= '0' && Text[p + 3] <= '7') {
        kind = uint8_t(17 + (Text[p + 3] - '0'));
      } else if (p + 2 < Text.size() && Text[p + 2] >= '2' && Text[p + 2] <= '9') {
        kind = uint8_t(9 + (Text[p + 2] - '2'));
      }
    }
    // This '#' belongs to a closing tag and must not open a span.
    if (p > 0 && Text[p - 1] == '/') {
      pos = p + 1;
      continue;
    }
    for (size_t q = p + 2; q + 2 < Text.size(); ++q) {
      if (Text[q] == '/' && Text[q + 1] == '#' && Upper(Text[q + 2]) == Upper(letter)) {
        return {kind, int32_t(p + 1), int32_t(q + 1)};
      }
    }
    pos = p + 1;
  }
  return {};
}

void ParseMarkup(std::string& Text, TMarkupSpans& Spans) {
  Spans = {};
  // Positions are kept in 32 bits; a text that long carries no markup.
  if (Text.size() >= size_t(INT32_MAX / 4)) return;

  std::vector<TTagRange> tags;
  std::vector<TMarkupSpan> found;
  int32_t from = 1;
  for (;;) {
    const TMarkupFind f = FindMarkup(Text, from);
    if (f.Kind == mkNone || int32_t(found.size()) == kMaxSpans) break;
    // The search goes on just behind the opening '#', not behind the close, so spans nested in
    // this one are found too.
    from = f.Open + 1;
    const TTagRange open{size_t(f.Open - 1), size_t(OpenLenOf(f.Kind))};
    const TTagRange close{size_t(f.Close - 1), size_t(kCloseLen)};
    // Every tag must stand alone: removing them then moves each position
    // by the tags before it, and no tag is cut twice.
    if (close.From < open.From + open.Len) continue;
    if (std::any_of(tags.begin(), tags.end(),
                    [&](const TTagRange& t) { return t.Overlaps(open) || t.Overlaps(close); })) {
      continue;
    }
    TMarkupSpan s;
    s.Kind = f.Kind;
    s.OpenLen = int32_t(open.Len);
    s.CloseLen = kCloseLen;
    if (f.Kind == mkSound) s.Name = Text.substr(open.From + 2, 7);
    tags.push_back(open);
    tags.push_back(close);
    found.push_back(s);
  }
  if (found.empty()) return;

  // Starts and ends in the stripped text.
  std::vector<TTagRange> sorted = tags;
  // The copy below needs the tags in text order, while the unsorted list keeps them in pairs, the
  // open of span i at 2 * i and its close right after it.
  std::sort(sorted.begin(), sorted.end(),
            [](const TTagRange& a, const TTagRange& b) { return a.From < b.From; });
  std::string stripped;
  stripped.reserve(Text.size());
  size_t at = 0;
  for (const TTagRange& t : sorted) {
    stripped.append(Text, at, t.From - at);
    at = t.From + t.Len;
  }
  stripped.append(Text, at, std::string::npos);
  for (size_t i = 0; i < found.size(); ++i) {
    const TTagRange& open = tags[2 * i];
    const TTagRange& close = tags[2 * i + 1];
    // For "a#Bhi/#B" the stripped text is "ahi": the open at index 1 gives Start 2, and the close
    // at index 5, less the 2 bytes removed before it, gives End 4.
    found[i].Start = int32_t(open.From - RemovedBefore(sorted, open.From)) + 1;
    found[i].End = int32_t(close.From - RemovedBefore(sorted, close.From)) + 1;
  }
  Text = std::move(stripped);

  // Positions count the characters of the lines, without their breaks.
  for (TMarkupSpan& s : found) {
    // In "ab\rcd" the 'c' at position 4 has one break before it and becomes 3.
    const int32_t startBreaks = BreaksBefore(Text, s.Start);
    const int32_t endBreaks = BreaksBefore(Text, s.End);
    s.Start -= startBreaks;
    s.End -= endBreaks;
  }
  for (size_t i = 0; i < found.size(); ++i)
    Spans[i + 1] = found[i];

  for (int32_t i = 1; i <= kMaxSpans && Spans[size_t(i)].Kind != mkNone; ++i) {
    const TMarkupSpan& s = Spans[size_t(i)];
    std::string insert;
    if (s.Kind == mkName) {
      if (MarkupSources().PlayerName) insert = MarkupSources().PlayerName();
    } else if (s.Kind == mkBreak) {
      insert = "\r";
    } else if (s.Kind == mkGuild) {
      std::optional<std::string> guild;
      if (MarkupSources().CastleGuild) guild = MarkupSources().CastleGuild();
      if (!guild) {
        // The spans would mark pieces of a text that is no longer there.
        Text = "No guild own castle";
        Spans = {};
        return;
      }
      insert = *guild;
    } else {
      continue;
    }
    // Keeping the grown text under the limit also keeps this subtraction from wrapping in the next
    // round.
    if (insert.empty() || insert.size() >= size_t(INT32_MAX / 4) - Text.size()) continue;
    // Copied first, because s refers into Spans and the loop below moves its Start too.
    const int32_t start = s.Start;
    Text.insert(std::min<size_t>(size_t(std::max(start - 1, 0)), Text.size()), insert);
    for (TMarkupSpan& o : Spans) {
      if (o.Kind != mkNone && o.Start >= start) {
        o.Start += int32_t(insert.size());
        o.End += int32_t(insert.size());
      }
    }
  }
}

std::string MarkupSoundFile(std::string_view Name) {
  // The name comes from server and script texts: only a plain file name
  // may reach a path.
  if (Name.empty()) return {};
  for (char c : Name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return {};
  }
  return "sound\\" + std::string(Name) + ".wav";
}

int32_t LineBreakPos(std::string_view Text, int32_t Limit) {
  const int32_t n = WrapLength(Text, std::max(Limit, 1));
  // A pair wider than the whole line still takes a line of its own.
  return n > 0 ? n : int32_t(std::min<size_t>(2, Text.size()));
}

std::vector<std::string> WrapText(std::string Text, int32_t CharsPerLine, bool IndentWrapped) {
  std::vector<std::string> lines;
  if (CharsPerLine < 1) CharsPerLine = 1;
  // An indent as long as a line would never leave the text.
  const bool indent = IndentWrapped && CharsPerLine > 4;
  size_t at = 0;
  bool indented = false;
  while (at < Text.size()) {
    // Taken anew in each round: the insert below may move the buffer of Text.
    const std::string_view rest = std::string_view(Text).substr(at);
    const size_t cr = rest.find('\r');
    // With 10 bytes a line, a CR at index 9 ends a 9-byte line here; one at index 10 is left to
    // LineBreakPos.
    if (cr != std::string_view::npos && int64_t(cr) + 1 <= CharsPerLine) {
      lines.emplace_back(rest.substr(0, cr));
      at += cr + 1;
      indented = false;
      continue;
    }
    size_t n = size_t(LineBreakPos(rest, CharsPerLine));
    // A long word after the indent would leave the indent alone on every
    // line: the word is cut instead.
    if (indented && n <= 4) n = 4 + size_t(LineBreakPos(rest.substr(4), CharsPerLine - 4));
    lines.emplace_back(rest.substr(0, n));
    at = NextLineStart(Text, at + n);
    indented = false;
    if (indent && at < Text.size()) {
      // The indent goes into Text itself, so its four bytes count towards the width of the next
      // line.
      Text.insert(at, "    ");
      indented = true;
    }
  }
  return lines;
}
