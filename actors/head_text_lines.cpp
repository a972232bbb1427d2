/*
 * Draws the text lines of one actor from an anchor point. DrawHeadLines picks the name colour,
 * then runs the counter, name, title and guild steps, each of which decides for itself whether its
 * line is shown. The steps hand their text to a map form or a battle form, and both end in Emit,
 * which draws the line or passes it to the recording hook. Heights are fixed distances above the
 * anchor, so moving one line means checking its neighbours.
 */
#include <cmath>
#include <string>

#include "actors/base_player.h"
#include "actors/follow_npc.h"
#include "actors/head_text.h"
#include "actors/head_text_internal.h"
#include "actors/human.h"
#include "actors/two_entry_table.h"
#include "data/map_rules.h"
#include "graphics/text_background.h"
#include "text/chinese.h"

namespace {

using namespace headtext;

constexpr uint32_t kBlack = 0;

void Emit(const THeadLine& line) {
  if (const auto& spy = HeadTextLinks().LineSpy) {
    spy(line);  // a recording replaces the drawing
    return;
  }
  if (line.Battle)
    Tju_Chinese::DrawText12(line.X, line.Y, 2, line.Colour, kBlack, line.WrapWidth, 12, line.Text);
  else
    Tju_Chinese::DrawText(line.X, line.Y, 1, line.Colour, kBlack, line.WrapWidth, 12, line.Text);
}

// Counts bytes, not characters; the centring below relies on a fixed width per byte.
int32_t Len(const std::string& text) {
  return int32_t(text.size());
}

// 16-pixel shadowed text centred on x by its byte length.
void MapForm(int32_t x, int32_t lineY, uint32_t colour, const std::string& text) {
  if (text.empty()) return;
  // Eight pixels a byte: 10 bytes at x 200 start at 160 with a wrap width of 80, so the text spans
  // 160 to 240.
  Emit({false, x - 4 * Len(text), lineY, colour, 8 * Len(text), text});
}

// 12-pixel outlined text of battle; on the special maps of an unwatched
// battle on a bar of the side's colour, in white.
void BattleForm(int32_t x, int32_t y, uint32_t colour, int32_t side, const std::string& text) {
  // Centring here takes three pixels a byte plus a nudge of 2: 10 bytes at x 200 start at 172.
  const int32_t lx = x - 3 * Len(text) + 2;
  const THeadBattleView battle = BattleView();
  if (!battle.Watching && IsSpecialMapGroup(LocalMap())) {
    // The bar has to come before the text, or it would cover it.
    DrawTextBackground(battle.CityBattle, lx, y - 10, text, side);
    colour = kHeadWhite;
  }
  if (text.empty()) return;
  Emit({true, lx, y - 10, colour, 8 * Len(text), text});
}

void NameForm(int32_t x, int32_t y, int32_t lineY, uint32_t colour, int32_t side,
              const std::string& text) {
  if (LocalBattle() != 0)
    BattleForm(x, y, colour, side, text);
  else
    MapForm(x, lineY, colour, text);
}

// The shift of a scaled figure's lines on the robot-arena maps.
int32_t RobotShift(const THuman& a) {
  const double p = a.FigureScaleX;
  // A scale of 100 gives no shift. At scale 80 with a head offset of 100 the result is 0.2 * 100 *
  // 1.5 = 30 pixels down; a scale above 100 moves the lines up.
  return int32_t(std::nearbyint((1 - p / 100) * a.HeadOffset * 1.5));
}

bool IsArenaCountMap(uint16_t map) {
  return map == 12064 || map == 10053 || IsPkArenaMap(map) || IsMapGroup10508(map);
}

void Counters(const THuman& a, int32_t x, int32_t y) {
  const TBasePlayer* local = Local();
  const uint16_t map = LocalMap();
  const bool guildLine = !a.GuildName.empty();
  // The number shown is one less than the stored count, so 3 reads as 2 wins and a count of 1
  // shows nothing. With a guild name the line goes up by 20 pixels to clear the guild line at y -
  // 45.
  if (IsArenaCountMap(map) && a.Kind == 1 && a.ArenaWins > 1)
    MapForm(x, guildLine ? y - 62 : y - 42, kHeadWhite,
            std::to_string(a.ArenaWins - 1) + " " + " Win");
  if (a.RoyaleWins > 0 && local && a.CharId == local->CharId && IsBattleRoyaleScene(map))
    MapForm(x, y - 62, kHeadWhite, std::to_string(a.RoyaleWins) + " Win");
  if (IsCastleWarEnemy(a.CharId) || IsBattleRoyaleScene(map) || a.PvpWins == 0) return;
  // With switch value 2, another player's counter appears only while the mouse is over the figure;
  // the local player's own is unaffected.
  if (!(NameTagSwitch() != 2 || a.Kind == 1 || a.MouseOver)) return;
  const bool ranked = a.PvpRank >= 1 && a.PvpRank <= 3;
  std::string text;
  if (IsArenaCountMap(map)) {
    if (ranked)
      text = std::string(IsPkMap(map) || IsMapGroup10507(map) ? "Interser" : "PVP Rank") +
             std::to_string(a.PvpRank) + " " + " ";
    if (a.Kind == 1) text += std::to_string(a.PvpWins) + " Win";
  } else if (ranked) {
    // Outside the arena maps only ranks 1 to 3 produce text. Any other rank leaves it empty, and
    // MapForm then draws nothing.
    text = "PVP Rank" + std::to_string(a.PvpRank) + " ";
  }
  // On an interserver map the third line can hold a server tag even without a guild name, so the
  // higher place is used there too.
  MapForm(x, guildLine || OnInterserver() ? y - 62 : y - 42, kHeadWhite, text);
}

uint32_t NameColour(const THuman& a, int32_t side) {
  uint32_t c = kHeadCyan;
  // The follower test comes first, so a follower's colour depends on PetSort and not on its Kind.
  if (const auto* follower = dynamic_cast<const TFollowNpc*>(&a))
    c = follower->PetSort == 1 ? kHeadCyan : kHeadOrange;
  else if (a.Kind == 3)
    c = kHeadWhite;
  else if (a.Kind == 1)
    c = kHeadYellow;
  else if (a.Kind == 2)
    c = LocalBattle() != 0 ? kHeadYellow : kHeadCyan;
  const THeadBattleView battle = BattleView();
  // While a battle exists, sides 1, 2 and 4 override the colour chosen above, and a city battle
  // swaps the colours of sides 1 and 2. Any other side keeps the earlier colour.
  if (battle.Exists) {
    if (side == 1) c = battle.CityBattle ? kHeadOrange : kHeadCyan;
    if (side == 2) c = battle.CityBattle ? kHeadCyan : kHeadOrange;
    if (side == 4) c = kHeadWhite;
  }
  return c;
}

bool IsOrdinaryId(const THuman& a) {
  return a.CharId < 38001 || a.CharId > 38006;
}

void PlayerName(const THuman& a, int32_t x, int32_t y, int32_t side, uint32_t colour) {
  if (!IsOrdinaryId(a)) return;
  std::string text = a.Name;
  // The tag is cut to two bytes: tag "ABCD" and name "Tom" give "[AB]Tom".
  if (OnInterserver()) text = "[" + ServerTagOf(a.HomeServer).substr(0, 2) + "]" + a.Name;
  if (a.Kind == 1) {
    NameForm(x, y, y - 10, colour, side, text);
    return;
  }
  if (a.Kind != 2 || !Option(6) || IsGuildFoe(a.CharId)) return;
  if (!IsInTwoEntryTable(LocalMap(), false, true)) {
    NameForm(x, y, y - 10, colour, side, text);
    return;
  }
  if (y <= 0) return;
  // On these maps another player's name shows only when both figures are robots or neither is; a
  // mixed pair shows none.
  const bool own = LocalRobot(), other = a.IsRobotStyle();
  if (own && other) {
    if (a.Name.empty()) return;
    Emit({false, x - 4 * Len(text), y - 10 + RobotShift(a), colour, 8 * Len(text), a.Name});
  } else if (!own && !other) {
    NameForm(x, y, y - 10, colour, side, text);
  }
}

void TitleLine(const THuman& a, int32_t x, int32_t y) {
  if (a.Kind == 1) {
    if (Option(4)) MapForm(x, y - 27, kHeadPink, a.Title);
    return;
  }
  if (a.Kind != 2 || !Option(7) || IsGuildFoe(a.CharId)) return;
  if (!IsInTwoEntryTable(LocalMap(), false, false)) {
    MapForm(x, y - 27, kHeadPink, a.Title);
    return;
  }
  if (y <= 0) return;
  const bool own = LocalRobot(), other = a.IsRobotStyle();
  if (own && other)
    MapForm(x, y - 27 + RobotShift(a), kHeadPink, a.Title);
  else if (!own && !other)
    MapForm(x, y - 27, kHeadPink, a.Title);
}

void OtherName(const THuman& a, int32_t x, int32_t y, int32_t side, uint32_t colour) {
  // Low figures get their name 15 pixels higher: at y 300 it sits at 275 instead of 290. The
  // battle form works from y and ignores this height.
  const int32_t lineY = a.HeadOffset < 50 ? y - 25 : y - 10;
  if (IsInTwoEntryTable(LocalMap(), false, false)) {
    if (y > 0) MapForm(x, lineY + RobotShift(a), colour, a.Name);
    return;
  }
  NameForm(x, y, lineY, colour, side, a.Name);
}

void ThirdLine(const THuman& a, int32_t x, int32_t y) {
  const bool own = a.Kind == 1 && Option(5);
  const bool other = a.Kind == 2 && Option(8) && !IsGuildFoe(a.CharId);
  if (!own && !other) return;
  // On an interserver map the home server's full tag takes the guild name's place, and a home
  // server above 99 leaves the line out.
  if (OnInterserver()) {
    if (a.HomeServer <= 99) MapForm(x, y - 45, kHeadOrange, ServerTagOf(a.HomeServer));
    return;
  }
  MapForm(x, y - 45, kHeadOrange, a.GuildName);
}

}  // namespace

void DrawHeadLines(THuman& a, int32_t X, int32_t Y, int32_t Side) {
  const bool player = a.Kind == 1 || a.Kind == 2;
  if (player && (a.BattleState == 0 || a.BattleState == 4)) Counters(a, X, Y);
  const uint32_t colour = NameColour(a, Side);
  if (player) {
    PlayerName(a, X, Y, Side, colour);
    TitleLine(a, X, Y);
    // Only player kinds store HeadTop; for other actors it keeps its previous value.
    a.HeadTop = Y - 53;
  } else {
    OtherName(a, X, Y, Side, colour);
  }
  ThirdLine(a, X, Y);
}
