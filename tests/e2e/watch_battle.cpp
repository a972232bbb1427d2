// Shows the whole battle in a real window: the demo server of
// --demo-whole-battle runs in this program on 127.0.0.1, the client logs in
// on the sample installation and enters the elder's map, asks to fight him,
// and the input script strikes him twice (round 1 and round 2) until he
// falls; the battle then ends and the map shows the reward. The window
// stays open until it is closed.
#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "actors/map_npc.h"
#include "app/demo_server_start.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "fixtures/demo_rules.h"
#include "fixtures/event_writers.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "login/login_windows.h"
#include "net/queues.h"
#include "platform/process.h"
#include "platform/sdl_input.h"
#include "player/player.h"
#include "shell/input/form_input.h"
#include "shell/input/input_script.h"
#include "shell/world/game_control.h"
#include "tests/e2e/battle_session.h"
#include "tests/e2e/session_client.h"

namespace {

using Scene = fixtures::BattleStartScene;

// Frames until done (at most a minute in the window).
bool Until(e2e::SessionClient& session, const std::function<bool()>& done) {
  return session.Pump(done, 2'000, std::chrono::seconds(60));
}

// The road into the demo world by the login windows' own calls.
bool EnterDemoWorld(e2e::SessionClient& session) {
  if (!SelectServerForm || !FCtrl) return false;
  session.ProvideLoginWindows();
  SelectServerForm->Show();
  SelectServerForm->SelectGroup(0);
  SelectServerForm->ConnectServer(0);
  if (!Until(session, [] { return LocalPlayer && LocalPlayer->WelcomeLine == 1; })) return false;
  IDPassoredForm->AccountText = "Xy1234";
  IDPassoredForm->PasswordText = "anything";
  if (!IDPassoredForm->Login()) return false;
  if (!Until(session, [] { return !SelectCharacterForm->CharacterListBody.empty(); })) return false;
  SelectCharacterForm->ButtonClick(1);
  return Until(session, [] { return FCtrl->InWorld == 1; });
}

// Ann commanded: the pointer goes over the elder, the strike is chosen as
// the bar's skill buttons choose it and the elder is clicked.
bool StrikeTheElder(e2e::SessionClient& session, shell::FormInputSink& sink) {
  platform::InputTranslator input(sink);
  const e2e::ScreenPoint at = e2e::CellOnScreen(Scene::kElderCell);
  std::vector<std::string> errors;
  shell::InputScript script =
      shell::InputScript::Parse(e2e::MoveLine(10, at) + e2e::ClickLine(40, at), errors);
  if (!errors.empty()) return false;
  int32_t frame = 0;
  session.BeforeFrame = [&] {
    if (++frame == 30 && FightField())
      FightField()->SelectSkill(fixtures::BattleTurnScene::kStrike, 0, 0);
    script.DeliverDue(frame, input);
  };
  const bool played = Until(session, [&] { return script.Finished(); });
  session.BeforeFrame = nullptr;
  return played;
}

bool Say(const char* line) {
  return net::Wk_AddSedQueue(fixtures::BodyWriter(2, 2).bytes(line).take());
}

// A little time for the eye between the steps.
void Linger(e2e::SessionClient& session, int frames) {
  for (int i = 0; i < frames && session.Open(); ++i)
    session.Frame();
}

bool PlayBattle(e2e::SessionClient& session, std::string& why) {
  shell::FormInputSink sink(session.Form());
  const auto step = [&](bool ok, const char* what) {
    if (!ok) why = what;
    return ok;
  };
  if (!step(EnterDemoWorld(session), "the road into the world")) return false;
  if (!step(Until(session, [] { return MapNpcs[fixtures::NpcTalkScene::kRole] != nullptr; }),
            "the elder on the map"))
    return false;
  Linger(session, 40);
  using Npc = fixtures::NpcTalkScene;
  if (!step(net::Wk_AddSedQueue(
                fixtures::BodyWriter(11, 2).u8(3).u32(Npc::kNpcId).u16(Npc::kRole).take()),
            "the fight request"))
    return false;
  if (!step(Until(session, [] { return e2e::OwnFighterCommanded(); }), "round 1")) return false;
  Linger(session, 30);
  if (!step(StrikeTheElder(session, sink), "the first strike")) return false;
  if (!step(Until(session,
                  [] {
                    const TFightHum* elder = e2e::FighterById(Npc::kNpcId);
                    return elder &&
                           elder->GetAttribute(25) !=
                               int32_t(fixtures::BattleRoundScene::kElderHp) &&
                           e2e::ActionsAtRest();
                  }),
            "the first strike's results"))
    return false;
  Linger(session, 30);
  if (!step(Say("next"), "the next round")) return false;
  if (!step(Until(session,
                  [] { return FightField()->RoundNumber == 2 && e2e::OwnFighterCommanded(); }),
            "round 2"))
    return false;
  if (!step(StrikeTheElder(session, sink), "the second strike")) return false;
  if (!step(Until(session,
                  [] {
                    const TFightHum* elder = e2e::FighterById(Npc::kNpcId);
                    return elder && elder->GetAttribute(25) == 0 && e2e::ActionsAtRest();
                  }),
            "the felling strike"))
    return false;
  Linger(session, 60);
  if (!step(Say("next"), "the battle's end")) return false;
  return step(Until(session, [] { return !FightField() && LocalPlayer->BattleRole == 0; }),
              "the way back to the map");
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1
                                 ? argv[1]
                                 : (std::filesystem::path(platform::OwnExecutable()).parent_path() /
                                    "watch-battle-install")
                                       .string();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "SDL could not start: %s\n", SDL_GetError());
    return 1;
  }
  int status = 0;
  {
    e2e::SessionClient session(folder, true);
    const ServerChoice choice("", true, {.WholeBattle = true});
    std::string why;
    if (!choice.Demo()) {
      why = "no demo server";
    } else if (session.Start(why) && PlayBattle(session, why)) {
      why.clear();
    } else if (why.empty()) {
      why = "the start";
    }
    if (!why.empty()) {
      std::fprintf(stderr, "the session stopped at %s\n", why.c_str());
      status = 1;
    } else {
      std::printf("the battle is played; close the window to end\n");
    }
    while (session.Open())
      session.Frame();
  }
  SDL_Quit();
  return status;
}
