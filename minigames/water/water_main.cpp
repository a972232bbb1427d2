// The water duel (type 41): the game object's life, its replies and the
// registrations.
#include "minigames/water/water_main.h"

#include <memory>
#include <string>

#include "gui/boxes/timed_msg_box.h"
#include "minigames/frame/sport_table.h"
#include "minigames/sport_manage.h"
#include "minigames/water/water_form.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/clock.h"

namespace water {

// Connects the duel to the frame. Messages 106/11 reach the running game through RunningWater, and
// RevGame splits them: hall traffic goes to the methods shared with other duels, sub-commands 8 to
// 15 to the match. The registration supplies a factory for the game and a routine that hides its
// windows.
constexpr uint8_t kWaterType = 41;
constexpr uint8_t kWaterMinor = 11;
constexpr const char* kWaterOwner = "minigames water duel";

}  // namespace water

using water::kWaterMinor;
using water::kWaterOwner;
using water::kWaterType;

TWaterMain* RunningWater() {
  // A message that arrives while another game runs gets null here, and the handler drops it.
  if (!SportManage || SportManage->GameType != kWaterType) return nullptr;
  return SportManage->Game<TWaterMain>(kWaterType);
}

TWaterMain::TWaterMain() : TDuelHallGame(kWaterMinor, "WaterHall", true) {
  LoadMatchPictures();
  ResetMatch();
  OpenHall();
}

TWaterMain::~TWaterMain() = default;

TDuelHallForm* TWaterMain::HallForm() const {
  return WaterForm;
}

void TWaterMain::RevGame(std::string_view P) {
  // Byte 1 selects the sub-command, so a payload of one byte or none has nothing to dispatch.
  if (P.size() <= 1) return;
  const uint8_t sub = uint8_t(P[1]);
  switch (sub) {
    case 1:
      return RevHallPlayers(P);
    case 2:
    case 7:
      return RevStakeLabel(P);
    case 3:
      return RevSeatTaken(P);
    case 4:
      return RevSeatLeft(P);
    case 5:
      return RevTableStart(P);
    case 6:
      return RevSubCommand(P);
    default:
      if (sub >= 8 && sub <= 15) return RevMatch(sub, P);
      return;
  }
}

void TWaterMain::RevSubCommand(std::string_view P) {
  net::Reader in(P, 3);
  switch (in.u8()) {
    case 3:
      // The notice is limited to phases below kLost; the table is left either way.
      if (Phase < kLost && TimedMsgBox)
        TimedMsgBox->ShowMessage("Player left!", 1200, false, false);
      if (WaterForm) WaterForm->LeaveTable();
      return;
    case 2:
      // Restarts the three seconds that DrawMatch counts from EndTime before it resets the match.
      EndTime = double(GetTickCount());
      return;
    default:
      return;
  }
}

void RegisterWaterMessages(net::Dispatcher& Handlers) {
  Handlers.on(
      106, 11,
      [](std::string_view p) {
        if (TWaterMain* g = RunningWater()) g->RevGame(p);
      },
      kWaterOwner);
}

void RegisterSportGame_water() {
  RegisterSportGame(
      kWaterType, [](const TSportArgs&) { return std::make_unique<TWaterMain>(); },
      [] {
        if (WaterForm) WaterForm->Hide();
        if (water::AnteForm) water::AnteForm->Hide();
      });
}
