#pragma once
#include <functional>
#include <string>
#include <vector>

// Starting other programs from the login screens (the intro movie player,
// the web browser): always an argument list, never a shell, and never
// waited for.
using ProgramRunner = std::function<bool(const std::vector<std::string>& Argv)>;

// The runner in force; tests replace it to record the calls.
ProgramRunner& LoginProgramRunner();
// Starts Argv[0] (searched on PATH) with the rest as its arguments; false
// when it could not be started.
bool SpawnProgram(const std::vector<std::string>& Argv);

// Opens an https address in the user's browser; other addresses are refused.
bool OpenWebPage(const std::string& Url);

// The intro movies: the player is the first line of "PlayerPath.txt" in
// the installation folder, else the "login.movie_player" setting; the movie
// "Sty\GameOnline.avi" (or its ".wmv"), "Sty\GameOnline2..." for the second,
// goes to it as one argument. Every failure is swallowed (false).
std::string IntroMoviePlayer();
bool PlayIntroMovie(bool Second);
