// The jewel duel (type 44): the game object's life, its replies and the
// registrations.
#include "minigames/touch/touch_main.h"

#include <memory>
#include <string>

#include "minigames/frame/sport_table.h"
#include "minigames/sport_manage.h"
#include "minigames/touch/touch_form.h"
#include "net/dispatcher.h"
#include "player/local_player.h"
#include "player/player.h"

namespace touch {

// Ties the jewel duel to the mini-game frame: a factory creates the game for its type number, and
// one network handler finds the running game and passes it each reply. Replies 1 to 5 go to the
// inherited hall code and 6 to 14 to the match code. When another game runs, the lookup gives null
// and the reply is dropped.
constexpr uint8_t kTouchType = 44;
constexpr uint8_t kTouchMinor = 10;
constexpr const char* kTouchOwner = "minigames jewel duel";

}  // namespace touch

TTouchMain* RunningTouch() {
  if (!SportManage || SportManage->GameType != touch::kTouchType) return nullptr;
  return SportManage->Game<TTouchMain>(touch::kTouchType);
}

TTouchMain::TTouchMain() : TDuelHallGame(touch::kTouchMinor, "TouchHall", false) {
  // Loading also sets the board's origin from the picture's size, on which the cell rectangles
  // depend.
  LoadMatchPictures();
  ResetMatch();
  OpenHall();
}

TTouchMain::~TTouchMain() = default;

TDuelHallForm* TTouchMain::HallForm() const {
  return TouchForm;
}

bool TTouchMain::StartsOwnMatch(int32_t Table) const {
  const uint32_t own = LocalPlayer ? LocalPlayer->Id : 0;
  const THallTable& t = Tables[size_t(Table)];
  // Without a local player the id is 0, which must not match a seat that holds 0.
  return own != 0 && (t.Seat1 == own || t.Seat2 == own);
}

void TTouchMain::RevGame(std::string_view P) {
  // The sub-number is the second byte, so shorter payloads end here.
  if (P.size() <= 1) return;
  const uint8_t sub = uint8_t(P[1]);
  switch (sub) {
    case 1:
      return RevHallPlayers(P);
    case 2:
      return RevStakeLabel(P);
    case 3:
      return RevSeatTaken(P);
    case 4:
      return RevSeatLeft(P);
    case 5:
      return RevTableStart(P);
    default:
      if (sub >= 6 && sub <= 14) return RevMatch(sub, P);
      return;
  }
}

void RegisterTouchMessages(net::Dispatcher& Handlers) {
  Handlers.on(
      106, 10,
      [](std::string_view p) {
        if (TTouchMain* g = RunningTouch()) g->RevGame(p);
      },
      touch::kTouchOwner);
}

void RegisterSportGame_touch() {
  RegisterSportGame(
      touch::kTouchType, [](const TSportArgs&) { return std::make_unique<TTouchMain>(); },
      [] {
        if (TouchForm) TouchForm->Hide();
        if (TouchAnte) TouchAnte->Hide();
      });
}
