#pragma once
#include <string>

#include "platform/browser.h"

// The login screens start programs through the one runner of the platform
// (ProgramStarter), which the web page opener uses too.
inline ProgramRunner& LoginProgramRunner() {
  return ProgramStarter();
}

// The intro movies: the player is the first line of "PlayerPath.txt" in
// the installation folder, else the "login.movie_player" setting; the movie
// "Sty\GameOnline.avi" (or its ".wmv"), "Sty\GameOnline2..." for the second,
// goes to it as one argument. Every failure is swallowed (false).
std::string IntroMoviePlayer();
bool PlayIntroMovie(bool Second);
