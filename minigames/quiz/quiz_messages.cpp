// The two quiz events' messages: 57/8 (the scheduled quiz) and 57/10 (the
// quiz zone), both ways.
#include <cstdint>
#include <string_view>

#include "minigames/quiz/conundrum_game.h"
#include "minigames/quiz/quiz_messages.h"
#include "minigames/quiz/water_melon_game.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"

namespace {

// Connects the two quiz windows to the network under their message numbers. Incoming bodies go
// straight to the window and are dropped while it does not exist. Outgoing ones are chosen by the
// argument given to Send: 2 asks to leave, and for 57/8 a 3 sends the answer.
constexpr const char* kQuizOwner = "minigames quiz";

}  // namespace

void RegisterQuizMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  Handlers.on(
      57, 8,
      [](std::string_view p) {
        if (ConundrumGame) ConundrumGame->RevQuizMessage(p);
      },
      kQuizOwner);
  Handlers.on(
      57, 10,
      [](std::string_view p) {
        if (WaterMelonGame) WaterMelonGame->RevQuizZoneMessage(p);
      },
      kQuizOwner);
  Builders.on(
      57, 8,
      [](uint8_t, uint32_t Arg, net::BodyList& Out) {
        if (Arg == 2) Out.add(net::Body(57, 8).u8(2).take());
        // The answer is not passed along but read from the window when the body is built, so
        // Chosen and QuestionNo must be set by then.
        if (Arg == 3 && ConundrumGame)
          Out.add(net::Body(57, 8)
                      .u8(3)
                      .u8(ConundrumGame->Chosen)
                      .u16(ConundrumGame->QuestionNo)
                      .take());
      },
      kQuizOwner);
  Builders.on(
      57, 10,
      [](uint8_t, uint32_t Arg, net::BodyList& Out) {
        if (Arg == 2) Out.add(net::Body(57, 10).u8(2).take());
      },
      kQuizOwner);
}
