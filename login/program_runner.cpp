/*
 * Finds an external player and a movie file, then hands the movie's path to that player through
 * the platform's program runner.
 */
#include "login/program_runner.h"

#include <optional>
#include <vector>

#include "platform/files.h"
#include "platform/settings.h"
#include "sound/music.h"

std::string IntroMoviePlayer() {
  std::vector<uint8_t> data;
  if (platform::ReadWholeFile("PlayerPath.txt", data)) {
    std::string line(data.begin(), data.end());
    // Cutting at either character leaves no stray "\r" from a "\r\n" line end; an empty first line
    // falls back to the setting.
    const size_t end = line.find_first_of("\r\n");
    if (end != std::string::npos) line.resize(end);
    if (!line.empty()) return line;
  }
  return platform::ClientSettings().Get("login.movie_player");
}

bool PlayIntroMovie(bool Second) {
  try {
    const std::string player = IntroMoviePlayer();
    if (player.empty()) return false;
    const std::string base = Second ? "Sty\\GameOnline2" : "Sty\\GameOnline";
    std::optional<std::string> movie;
    for (const char* ext : {".avi", ".wmv"}) {
      if (platform::FileExists(base + ext)) {
        movie = platform::ResolvePath(base + ext);
        break;
      }
    }
    if (!movie) return false;
    // Stopped only once player and movie are both known, so a missing file leaves the music
    // playing.
    StopMusic();
    const ProgramRunner& run = LoginProgramRunner();
    return run && run({player, *movie});
  } catch (...) {
    return false;
  }
}
