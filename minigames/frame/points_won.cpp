/*
 * Turns a prize game's winnings into a chat line. PointsWonLines chooses the text from plain
 * values, and TellPointsWon supplies the running game's type and the player's current bonus. The
 * bonus is only read here.
 */
#include "minigames/frame/points_won.h"

#include <cmath>

#include "hud/chat_log.h"
#include "minigames/sport_manage.h"
#include "player/local_player.h"
#include "player/player.h"

std::vector<std::string> PointsWonLines(uint8_t GameType, double Won, int32_t MallBonus) {
  if (!KeepsPrizePoints(GameType) || !std::isfinite(Won) || Won < 1) return {};
  // A value past the ceiling cannot be added whatever the bonus held.
  if (Won > TPlayer::kMallBonusCeiling) return {"Mall bonus at max.."};
  // The fraction is cut, so 12.9 reads as 12. The 64-bit sum cannot overflow, and landing exactly
  // on the ceiling still counts as obtained.
  const int64_t won = int64_t(Won);
  if (int64_t(MallBonus) + won > TPlayer::kMallBonusCeiling) return {"Mall bonus at max.."};
  return {"Obtain " + std::to_string(won) + "divided"};
}

void TellPointsWon(double Won) {
  if (!SportManage || !TalkMsgForm) return;
  const int32_t bonus = LocalPlayer ? LocalPlayer->MallBonus : 0;
  for (const std::string& line : PointsWonLines(SportManage->GameType, Won, bonus))
    TalkMsgForm->AddMessage(0, line, 0, 255, 10);
}
