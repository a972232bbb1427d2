#include "graphics/mouse_info.h"

#include "platform/registration.h"
#include "platform/singletons.h"

TMouseInfo* MouseInfo = nullptr;
TMouseInfo* MouseInfo2 = nullptr;
[[maybe_unused]] const bool kTrackedMouseInfo = platform::TrackSingleton("MouseInfo", MouseInfo);
[[maybe_unused]] const bool kTrackedMouseInfo2 = platform::TrackSingleton("MouseInfo2", MouseInfo2);

void TMouseInfo::SetCursorKind(int8_t Kind) {
  if (Kind != -1) CursorKind = Kind;
  HoverShown = false;
}

void TMouseInfo::SetHoverCursorKind(int8_t Kind) {
  if (Kind != -1) HoverCursorKind = Kind;
  HoverShown = true;
}

void RegisterStartup_MouseInfo(registration::StartupRegistry& tables) {
  tables.RegisterCreate("MouseInfo", [] { MouseInfo = new TMouseInfo(); });
  tables.RegisterCreate("MouseInfo2", [] { MouseInfo2 = new TMouseInfo(); });
  tables.RegisterFree("MouseInfo", [] {
    delete MouseInfo;
    MouseInfo = nullptr;
  });
  tables.RegisterFree("MouseInfo2", [] {
    delete MouseInfo2;
    MouseInfo2 = nullptr;
  });
}
