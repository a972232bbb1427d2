// The turn-card game's messages (57/14 both ways, 71/30) and its row of the
// type table, which routes to the window instead of a game object.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "minigames/frame/base_sport.h"
#include "minigames/frame/minigame_messages.h"
#include "minigames/frame/sport_table.h"
#include "minigames/sport_manage.h"
#include "minigames/turn_card/turn_game_form.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"

namespace {

constexpr const char* kTurnOwner = "minigames turn-card game";
constexpr uint8_t kTurnType = 30;

// What the frame and the rules page call while type 30 runs: the window.
class TTurnGameRoute : public TBaseSport {
 public:
  void Draw() override {
    if (TurnGameForm) TurnGameForm->Draw();
  }
  void DrawOverlay() override {
    if (TurnGameForm) TurnGameForm->DrawOverlay();
  }
  void MouseMove(uint8_t, int32_t X, int32_t Y) override {
    if (TurnGameForm) TurnGameForm->TrackMouse(X, Y);
  }
  void PageStart() override {
    Started = 1;
    if (TurnGameForm) TurnGameForm->Show();
  }
  void Quit(uint8_t) override {
    if (TurnGameForm) TurnGameForm->Quit();
  }
};

TBaseSport* TurnRoute() {
  static TTurnGameRoute route;
  // Like a game object, the route exists only while the type runs.
  const bool running = SportManage && SportManage->GameType == kTurnType;
  return TurnGameForm && running ? &route : nullptr;
}

}  // namespace

void RegisterTurnGameMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  Handlers.on(
      57, 14,
      [](std::string_view p) {
        if (TurnGameForm) TurnGameForm->HandleGameReply(p);
      },
      kTurnOwner);
  Builders.on(
      57, 14,
      [](uint8_t, uint32_t Arg, net::BodyList& Out) {
        if (Arg == 1 || Arg == 3) Out.add(net::Body(57, 14).u8(uint8_t(Arg)).take());
        if (Arg == 2)
          Out.add(net::Body(57, 14).u8(2).u8(TurnGameForm ? TurnGameForm->PayMode : 0).take());
      },
      kTurnOwner);
  RegisterPrizeRequest(kTurnType, [](uint8_t, uint32_t, net::BodyList& Out) {
    Out.add(net::Body(71, kTurnType).u8(TurnGameForm ? TurnGameForm->PayMode : 0).take());
  });
  RegisterPrizeReply(kTurnType, [](std::string_view p) {
    if (!TurnGameForm) return;
    net::Reader in(p);
    in.minor();
    switch (in.u8()) {
      case 2:
        return TurnGameForm->SpinRefused();
      case 3:
        return TurnGameForm->BeginSpin(p);
      default:
        return;
    }
  });
}

void RegisterSportGame_turnGame() {
  RegisterSportWindowGame(
      kTurnType, TurnRoute,
      [] {
        if (TurnGameForm) TurnGameForm->Open();
      },
      [] {
        if (TurnGameForm) TurnGameForm->Hide();
      });
}
