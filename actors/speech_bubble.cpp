/*
 * Stores a chat line on a player, ages it and draws it as a framed bubble over the figure.
 * ShowChatBubble picks the sender and SetBubbleText decides whether the line is kept;
 * DrawSpeechBubble then handles expiry, blinking, size and layout at each draw. The frame pieces
 * share BubbleExtraWidth and BubbleExtraHeight, which DrawSpeechBubble must set before it calls
 * them. The layout works on bytes, one column of 8 pixels each, so byte counts and columns can be
 * used for one another.
 */
#include "actors/speech_bubble.h"

#include <algorithm>
#include <array>
#include <string>

#include "actors/actor_context.h"
#include "actors/base_player.h"
#include "actors/figure_links.h"
#include "actors/human_draw.h"
#include "actors/two_entry_table.h"
#include "data/map_rules.h"
#include "gui/lists/emote_codes.h"
#include "platform/clock.h"
#include "platform/hook_calls.h"
#include "platform/rect.h"
#include "text/helpers.h"
#include "text/line_breaks.h"

namespace {

constexpr uint32_t kBubbleLifeMs = 5000;
constexpr int32_t kBubbleBlinkFrames = 7;
constexpr int32_t kBubbleCharWidth = 8;
constexpr int32_t kBubbleLineStep = 23;
constexpr int32_t kBubbleFaceSize = 16;
constexpr const char* kBubbleFormPicture = "Bubble_Form";

// The face code of every byte pair (first byte high), 0 for none: one look-up
// in place of trying 30 codes at every byte.
const std::array<uint8_t, 65536>& BubbleFaceTable() {
  static const std::array<uint8_t, 65536> table = [] {
    std::array<uint8_t, 65536> t{};
    // Counting down lets the lowest number win if two codes share a byte pair.
    for (int32_t k = kBubbleFaceCodes; k >= 1; --k) {
      const std::string_view code = EmoteCodes[size_t(k)];
      // The casts to uint8_t matter: where char is signed, a byte above 0x7F would otherwise give
      // a negative index.
      t[size_t(uint8_t(code[0])) << 8 | uint8_t(code[1])] = uint8_t(k);
    }
    return t;
  }();
  return table;
}

// The names are built once, since they are asked for at every draw. A code above 30 gets entry 0,
// the empty name.
const std::string& BubbleFacePictureName(uint8_t code) {
  static const std::array<std::string, kBubbleFaceCodes + 1> names = [] {
    std::array<std::string, kBubbleFaceCodes + 1> n;
    for (int32_t k = 1; k <= kBubbleFaceCodes; ++k)
      n[size_t(k)] = "icon_expre_" + std::to_string(k);
    return n;
  }();
  return names[code <= kBubbleFaceCodes ? code : 0];
}

bool IsBig5LeadByte(uint8_t b) {
  return b >= 0x81 && b <= 0xFE;
}

bool IsGameMasterSpeaker(uint32_t id) {
  const uint8_t kind = AccountKind(int32_t(id));
  return kind == 105 || kind == 106;
}

}  // namespace

uint8_t BubbleFaceCode(uint8_t first, uint8_t second) {
  return BubbleFaceTable()[size_t(first) << 8 | second];
}

namespace {

// Lays out `lines` lines; the bytes of the text they took.
size_t LayOutLines(std::string_view text, int32_t lines, TBubbleLayout& out) {
  const std::array<uint8_t, 65536>& faces = BubbleFaceTable();
  const size_t length = std::min(text.size(), size_t(kBubbleMaxBytes));
  size_t p = 0;  // from 0 here; the byte cap is kBubbleMaxBytes
  for (int32_t j = 0; j < lines; ++j) {
    TBubbleLine& line = out[size_t(j)];
    // Only the counts are reset. Old bytes and faces stay behind them, so a reader must go by
    // Length and FaceCount.
    line.Length = 0;
    line.FaceCount = 0;
    // A line ends between words, as every wrapped text does; a face's code
    // is taken whole.
    const size_t end =
        p + size_t(std::max(WrapLength(text.substr(p, length - p), kBubbleMaxColumns), 1));
    // Columns count from 1. The lower limit of 1 on the wrap length above makes each pass take
    // something, so the layout cannot stall on a word that does not fit.
    int32_t column = 1;
    while (p < length && p < end && column <= kBubbleMaxColumns) {
      const uint8_t b = uint8_t(text[p]);
      if (IsBig5LeadByte(b)) {
        // A face has no such test: one met at column 20 follows 19 bytes and brings the line to
        // 21, which the two spare bytes of Bytes allow for.
        if (column == kBubbleMaxColumns) break;  // the character goes down a line
        line.Bytes[line.Length++] = char(b);
        // The second byte is looked for in the whole text, not within the cap. A character that
        // starts at offset 59 takes byte 60 as well and leaves p at 61.
        if (p + 1 < text.size()) line.Bytes[line.Length++] = text[p + 1];
        p += 2;
        column += 2;
        continue;
      }
      const uint8_t face =
          p + 1 < text.size() ? faces[size_t(b) << 8 | uint8_t(text[p + 1])] : uint8_t(0);
      if (face != 0) {
        // Two blanks hold the place of the face, so the text after it keeps its columns and the
        // picture is drawn over the gap.
        line.Bytes[line.Length++] = ' ';
        line.Bytes[line.Length++] = ' ';
        line.Faces[line.FaceCount++] = {column, face};
        p += 2;
        column += 2;
        continue;
      }
      line.Bytes[line.Length++] = char(b);
      ++p;
      ++column;
    }
    if (p < length) p = NextLineStart(text.substr(0, length), p);
  }
  return p;
}

}  // namespace

// A count below 0 lays out nothing, and one above kBubbleMaxLines is cut to it.
int32_t LayOutBubble(std::string_view text, int32_t lineCount, TBubbleLayout& out) {
  const int32_t lines = std::clamp(lineCount, 0, kBubbleMaxLines);
  LayOutLines(text, lines, out);
  return lines;
}

// Lays the text out afresh with 1, 2 and 3 lines until all capped bytes are taken; the maximum is
// answered without a trial. Empty text needs 1 line. The test is "at least", because a pair across
// the cap can carry the position past it.
int32_t BubbleLinesNeeded(std::string_view text) {
  const size_t length = std::min(text.size(), size_t(kBubbleMaxBytes));
  TBubbleLayout scratch;
  for (int32_t n = 1; n < kBubbleMaxLines; ++n)
    if (LayOutLines(text, n, scratch) >= length) return n;
  return kBubbleMaxLines;
}

// Restarts the rising text from offset 0 and does not touch the speech bubble.
void THuman::Say(const std::string& text, int32_t number) {
  RisingText = text;
  RisingNumber = number;
  RisingTime = Now();
  RisingOffset = 0;
}

void TBasePlayer::SetBubbleText(const std::string& text, uint32_t colour) {
  try {
    // Clearing first means that a refused line also removes the bubble shown before it.
    BubbleText.clear();
    BubbleColour = colour;
    // In battle the filter is not asked: a filtered line still shows there.
    if (BattleState == 0 && !links::Ask(FigureLinks().IsTextClean, true, text)) return;
    const THuman* local = LocalHuman();
    if (local && local->GuideBookOpen) return;
    BubbleText = text;
    BubbleTime = Now();
  } catch (const std::exception&) {
    // A failing filter leaves the bubble empty.
  }
}

// Must run at every draw, as expiry and blinking advance only here. The open guide book discards
// the text, but the two tests after it merely skip the draw, so the bubble can still appear if the
// condition ends within its life.
void TBasePlayer::DrawSpeechBubble() {
  if (BubbleText.empty()) {
    BubbleTime = 0;
    return;
  }
  const THuman* local = LocalHuman();
  if (local && local->GuideBookOpen) {
    BubbleText.clear();
    BubbleTime = 0;
    return;
  }
  if (IsInTwoEntryTable(LocalMapNumber(), false, true) &&
      IsRobotStyle() != (local && local->IsRobotStyle()))
    return;
  if (Kind == 2 && (IsGameMasterSpeaker(CharId) || (BattleState != 0 && TeamRole == 2))) return;

  BubbleExtraWidth = 0;
  BubbleExtraHeight = 0;
  int32_t lineCount = 1;
  BubbleLeft = 0;
  if (TimePassed(kBubbleLifeMs, BubbleTime)) {
    BubbleTime = 0;
    BubbleText.clear();
    return;
  }
  // The count is in draws, not in time: the seventh draw swaps the face frame and starts again
  // from 0.
  if (++BubbleBlinkCount % kBubbleBlinkFrames == 0) {
    BubbleBlinkCount = 0;
    BubbleBlinkFrame = BubbleBlinkFrame == 0 ? 1 : 0;
  }

  // Long texts only add empty lines beyond the byte cap; the count is kept
  // to what the 16-bit height can carry.
  const int32_t length = int32_t(std::min(BubbleText.size(), size_t(2000)));
  // The cap of 2000 bytes gives 100 lines at 20 a line, thus an extra height of 99 * 23 = 2277,
  // well within 16 bits.
  const int32_t textWidth = kBubbleCharWidth * length;
  const int32_t frameWidth = figure::FrameWidth(*this);
  const int32_t centre = ScreenX - frameWidth / 2 + 15;
  BubbleLeft = centre - std::min(textWidth, 160) / 2;
  int32_t fx = centre - 55;
  const int32_t fy = HeadTop - 10;
  // Up to 10 bytes fit the smallest frame, 110 wide and centred by the 55 above. 12 bytes make 96
  // pixels: the frame grows by 16 and starts 15 left of the text, the width of its left edge.
  if (textWidth > 80 && textWidth <= 160) {
    fx = BubbleLeft - 15;
    BubbleExtraWidth = uint16_t(textWidth - 80);
  } else if (textWidth > 160) {
    BubbleExtraWidth = 80;
    fx = BubbleLeft - 15;
    // Lines end between words, so a text may need one more than 20 a line.
    lineCount = std::max(length / 20 + (length % 20 != 0 ? 1 : 0), BubbleLinesNeeded(BubbleText));
    // 45 bytes that wrap into three lines add 46 pixels of height, all of it upwards.
    BubbleExtraHeight = uint16_t((lineCount - 1) * kBubbleLineStep);
  }

  TFigurePictures& pictures = FigurePictures();
  const int32_t form = pictures.IndexOfName(kBubbleFormPicture);
  DrawBubbleTop(form, fx, fy);
  DrawBubbleCorners(form, fx, fy);
  DrawBubbleLeft(form, fx, fy);
  DrawBubbleMiddle(form, fx, fy);
  DrawBubbleRight(form, fx, fy);
  DrawBubbleBottom(form, fx, fy);
  DrawBubbleTail(form, fx, fy);

  TBubbleLayout layout;
  const int32_t laid = LayOutBubble(BubbleText, lineCount, layout);
  // The two blink frames lie one below the other in the face picture: rows 0..16 and 16..32.
  const int32_t faceTop = kBubbleFaceSize * BubbleBlinkFrame;
  const TRect faceRect = Rect(0, faceTop, kBubbleFaceSize, faceTop + kBubbleFaceSize);
  // The first text goes to the top line; lines past the laid ones are empty.
  for (int32_t j = 0; j < laid; ++j) {
    const TBubbleLine& line = layout[size_t(j)];
    // The last line always sits at HeadTop. With three lines they start 46, 23 and 0 pixels above
    // it.
    const int32_t y = HeadTop - (lineCount - 1 - j) * kBubbleLineStep;
    for (int32_t f = 0; f < line.FaceCount; ++f) {
      const TBubbleFace& face = line.Faces[size_t(f)];
      pictures.DrawRect(pictures.IndexOfName(BubbleFacePictureName(face.Code)),
                        BubbleLeft + (face.Column - 1) * kBubbleCharWidth, y, faceRect);
    }
    if (line.Length == 0) continue;
    pictures.DrawBackText(BubbleLeft, y, std::string_view(line.Bytes.data(), line.Length),
                          BubbleColour, 0, 0, 12, kBubbleCharWidth * line.Length);
  }
}

// --- The seven frame pieces -----------------------------------------------------

void TBasePlayer::DrawBubbleTop(int32_t picture, int32_t x, int32_t y) {
  FigurePictures().DrawRect(picture, x, y - BubbleExtraHeight,
                            Rect(0, 0, 95 + BubbleExtraWidth, 10));
}

void TBasePlayer::DrawBubbleCorners(int32_t picture, int32_t x, int32_t y) {
  // Both right corners start where the stretched top and bottom edges end. The lower one ignores
  // the extra height, because the bubble's foot stays fixed while its top rises.
  const int32_t right = x + 95 + BubbleExtraWidth;
  FigurePictures().DrawRect(picture, right, y - BubbleExtraHeight, Rect(309, 0, 324, 10));
  FigurePictures().DrawRect(picture, right, y + 26, Rect(309, 158, 324, 168));
}

void TBasePlayer::DrawBubbleLeft(int32_t picture, int32_t x, int32_t y) {
  // Starts right under the 10-pixel top edge and is 16 rows high plus the extra height, so it ends
  // at y + 26, where the bottom edge begins.
  FigurePictures().DrawRect(picture, x, y - BubbleExtraHeight + 10,
                            Rect(0, 10, 15, 26 + BubbleExtraHeight));
}

void TBasePlayer::DrawBubbleMiddle(int32_t picture, int32_t x, int32_t y) {
  FigurePictures().DrawRect(picture, x + 15, y - BubbleExtraHeight + 10,
                            Rect(15, 10, 95 + BubbleExtraWidth, 26 + BubbleExtraHeight));
}

void TBasePlayer::DrawBubbleRight(int32_t picture, int32_t x, int32_t y) {
  FigurePictures().DrawRect(picture, x + 95 + BubbleExtraWidth, y - BubbleExtraHeight + 10,
                            Rect(309, 10, 324, 26 + BubbleExtraHeight));
}

void TBasePlayer::DrawBubbleBottom(int32_t picture, int32_t x, int32_t y) {
  // At most 188 pixels come from the first piece. A width of 200 means an extra width of 105, so
  // the second piece takes columns 1..13 and adds the missing 12.
  const int32_t width = 95 + BubbleExtraWidth;
  FigurePictures().DrawRect(picture, x, y + 26, Rect(0, 158, std::min(width, 188), 168));
  // The bottom edge runs on from the picture's start up to the right corner.
  if (width > 188)
    FigurePictures().DrawRect(picture, x + 188, y + 26,
                              Rect(1, 158, 1 + (BubbleExtraWidth - 93), 168));
}

void TBasePlayer::DrawBubbleTail(int32_t picture, int32_t, int32_t y) {
  // Placed from the figure and not from the frame's x, so the tail keeps pointing at the speaker
  // when the frame widens. It overlaps the last 3 rows of the bottom edge and is therefore drawn
  // after it.
  FigurePictures().DrawRect(picture, ScreenX - figure::FrameWidth(*this) / 2 + 10, y + 33,
                            Rect(188, 168, 233, 185));
}

// --- Chat lines --------------------------------------------------------------------

void ShowChatBubble(uint32_t senderId, const std::string& text) {
  THuman* sender = PlayerById(senderId);
  // The cast of a null pointer gives null, so an unknown sender and a figure that is no player
  // leave by the same test.
  auto* player = dynamic_cast<TBasePlayer*>(sender);
  if (!player) return;
  const THuman* local = LocalHuman();
  // The local player is asked about its own part in the war, any other sender about being an
  // enemy.
  if (local && sender == local) {
    if (links::Ask(FigureLinks().InCastleWar, false)) return;
  } else if (links::Ask(FigureLinks().IsWarEnemy, false, senderId)) {
    return;
  }
  player->SetBubbleText(text, 0);
}
