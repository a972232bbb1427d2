// The pieces the two quiz events share.
#include "minigames/quiz/quiz_common.h"

#include <string>

#include "actors/figure_links.h"
#include "actors/human.h"
#include "gui/boxes/talk_msg_form.h"
#include "hud/chat_log.h"
#include "net/field_reader.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"
#include "world/world_players.h"

// Does the small jobs both quiz events need: reading counted texts, writing chat lines and timed
// boxes, turning ids into names, and drawing the ranking and the life figure. It holds no state;
// callers pass in their data, and output to a window that does not exist is dropped. A text that
// fails to read has already used up its length byte, so the caller should stop reading there.
bool QuizReadText(net::Reader& In, std::string& Out) {
  if (In.remaining() < 1) return false;
  const size_t length = In.u8();
  if (In.remaining() < length) return false;
  Out = In.bytes(length);
  return true;
}

void QuizChatLine(uint32_t Sender, const std::string& Text) {
  if (TalkMsgForm) TalkMsgForm->AddMessage(Sender, Text, 0, 255, 10);
}

void QuizTimed(const std::string& Text, int32_t Ms) {
  if (TimedMsgBox) TimedMsgBox->ShowMessage(Text, Ms, false, false);
}

std::string QuizNameOfId(uint32_t Id) {
  if (LocalPlayer && Id != 0 && Id == LocalPlayer->Id) return LocalPlayer->Name;
  if (WHumManage && WHumManage->WorldSlotById(Id) != 0)
    if (const TWorldPlayer* p = WHumManage->WorldPlayerById(Id)) return p->Name;
  return {};
}

std::string QuizRankLine(int32_t N, const std::string& Name) {
  return "Rank" + std::to_string(N) + " " + ": " + Name;
}

int32_t QuizLifeFigureId(uint8_t BodyType, uint8_t Look) {
  // Indexed by body kind 1 to 4; entry 0 is filler. Kind 3 with look 2 gives 4643, and any other
  // kind gives the look alone.
  static constexpr int32_t kBase[] = {0, 2641, 3641, 4641, 5641};
  if (BodyType < 1 || BodyType > 4) return int32_t(Look);
  return int32_t(Look) + kBase[BodyType];
}

void QuizDrawLifeFigure(THuman& F, int32_t PictureId, int32_t X, int32_t Y) {
  if (F.BodyType != 3 && F.BodyType != 4) return;
  F.ScreenX = X;
  F.ScreenY = Y;
  F.TargetId = -2;
  RoleDrawer().DrawRole(F.BodyType == 3 ? "004" : "005", PictureId, F.FrameSet, F.FrameCount,
                        F.FrameIndex, F, 0, 0, 1, 255, 0, 0, 0);
}

void QuizDrawRanking(const std::string* Names, int32_t Count, int32_t X, int32_t Y, int32_t Step) {
  const std::string own = LocalPlayer ? LocalPlayer->Name : std::string();
  for (int32_t i = 1; i <= Count && i <= 15; ++i) {
    // Row 1 is Names[1], so the array needs one entry more than the rows drawn. The empty check
    // below matters without a player, when own is empty too and would match every nameless row.
    const std::string& name = Names[i];
    const bool mine = !name.empty() && name == own;
    Tju_Chinese::DrawText(X, Y + Step * (i - 1), 0, mine ? 0xFFFF : 0xFFFFFF, 0, 144, 16,
                          name.empty() ? std::string(kQuizLeftName) : name);
  }
}
