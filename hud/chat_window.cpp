#include "hud/chat_window.h"

#include "platform/singletons.h"

TForm6* Form6 = nullptr;
[[maybe_unused]] const bool kTrackedForm6 = platform::TrackSingleton("Form6", Form6);
