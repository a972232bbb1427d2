// Shows the walking session in a real window: the scripted server runs in
// this program on 127.0.0.1, the client enters the world on the sample
// installation, the input script clicks the ground and the characters walk.
// The window stays open until it is closed.
#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "fixtures/fake_game_server.h"
#include "platform/process.h"
#include "tests/e2e/session_client.h"
#include "tests/e2e/walk_session.h"

int main(int argc, char** argv) {
  const std::string folder =
      argc > 1
          ? argv[1]
          : (std::filesystem::path(platform::OwnExecutable()).parent_path() / "watch-walk-install")
                .string();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "SDL could not start: %s\n", SDL_GetError());
    return 1;
  }
  int status = 0;
  {
    e2e::SessionClient session(folder, true);
    fixtures::FakeGameServer::Options options;
    options.Timeout = std::chrono::minutes(10);
    fixtures::FakeGameServer server(options);
    std::string why;
    // The login request carries a check of the item table the start-up
    // measures, so the server's script is written after it.
    const bool started = session.Start(why);
    if (started) {
      e2e::ScriptWalkSession(server);
      server.Start();
    }
    if (!started || !session.RoadIntoWorld(server, why) ||
        !e2e::PlayWalkSession(session, server, why, 2'000)) {
      std::fprintf(stderr, "the session stopped: %s\n", why.c_str());
      status = 1;
    } else {
      std::printf("the session is played; close the window to end\n");
    }
    while (session.Open())
      session.Frame();
  }
  SDL_Quit();
  return status;
}
