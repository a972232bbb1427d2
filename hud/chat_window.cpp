#include "hud/chat_window.h"

#include "platform/singletons.h"

TForm6* Form6 = nullptr;
[[maybe_unused]] const bool kTrackedForm6 = platform::TrackSingleton("Form6", Form6);

void TForm6::Show() {
  Visible = true;
}

void TForm6::Hide() {
  Visible = false;
  Active = false;
}
