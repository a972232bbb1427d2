#include "app/links.h"

#include "graphics/digit_pictures.h"
#include "shell/loading/window_factories.h"

// The shell's slots still empty wait for an owner that has not landed
// (app/links_allowed_empty.txt); the shell calls the landed ones directly.
void WireShellLinks() {
  shell::TLoadingLinks& loading = shell::LoadingLinks();
  loading.LoadNumberPictures = LoadNumberPictures;
  loading.LoadDigitTextPictures = LoadLetterPictures;
}
