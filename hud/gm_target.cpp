/*
 * Applies a game master's question, mute or unmute tool to a picked player. Each tool is a
 * constant row of data, and Pick takes all three through the same steps: check mode and account,
 * reset the cursor, store the target, then send the message and note it in the console.
 */
#include "hud/gm_target.h"

#include <string>

#include "actors/base_player.h"
#include "data/map_rules.h"
#include "graphics/mouse_info.h"
#include "net/connect.h"
#include "platform/cursors.h"
#include "platform/hook_calls.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "world/world_links.h"

TVu_GMForm* Vu_GMForm = nullptr;

TGmTargetLinks& GmTargetLinks() {
  static TGmTargetLinks links;
  return links;
}

namespace {

struct Tool {
  uint8_t Mode;
  // A pointer to member says which target field of the form the tool fills, so Pick needs no
  // branch per tool.
  uint32_t TVu_GMForm::*Target;
  uint8_t Minor;  // 16/2 has no body: the composer sends nothing for it
  const char* Before;
  const char* After;
};

constexpr Tool kQuestion{6, &TVu_GMForm::QuestionTarget, 2, "\xB9\xEF\xAA\xB1\xAE\x61 ",
                         " \xB0\xDD\xB0\xDD\xC3\x44"};
constexpr Tool kMute{7, &TVu_GMForm::MuteTarget, 3, "\xAA\xB1\xAE\x61 ",
                     " \xB3\x51\xB8\x54\xA8\xA5"};
constexpr Tool kUnmute{8, &TVu_GMForm::UnmuteTarget, 4, "\xAA\xB1\xAE\x61 ",
                       " \xB3\x51\xB8\xD1\xA8\xA5"};

// The commands are the server's to enforce as well; the client offers them
// only to game masters' accounts.
bool GameMasterAccount() {
  return LocalPlayer && IsGameMasterKind(AccountKind(int32_t(LocalPlayerBase()->CharId)));
}

void Pick(TVu_GMForm& form, const Tool& tool, const TPlayers& player) {
  // A pick in another mode or from an ordinary account leaves the cursor and the stored targets
  // untouched.
  if (MouseMode != tool.Mode || !GameMasterAccount()) return;
  platform::CurrentCursors().SetDisplayCursor(0);
  const uint32_t id = player.CharId;
  // Stored before the send, as Send itself is given no id; outside the world the target is kept
  // but nothing follows.
  form.*tool.Target = id;
  if (!links::Ask(world::WorldLinks().InWorld, false)) return;
  if (FConnect) FConnect->Send(16, tool.Minor, 0);
  links::Call(GmTargetLinks().NoteInConsole,
              std::string(tool.Before) + std::to_string(id) + tool.After);
}

}  // namespace

void TVu_GMForm::PickQuestionTarget(const TPlayers& Player) {
  Pick(*this, kQuestion, Player);
}

void TVu_GMForm::PickMuteTarget(const TPlayers& Player) {
  Pick(*this, kMute, Player);
}

void TVu_GMForm::PickUnmuteTarget(const TPlayers& Player) {
  Pick(*this, kUnmute, Player);
}
