// The telescope view (type 24): the view picture, the cover that follows the
// mouse and the exit panel.
#include "minigames/telescope/telescope.h"

#include <exception>
#include <memory>
#include <string>

#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "minigames/frame/game_explain.h"
#include "minigames/frame/pic.h"
#include "minigames/sport_manage.h"
#include "platform/debug_log.h"

namespace {

constexpr uint8_t kTelescopeType = 24;
constexpr const char* kScopeCover = "ScopeCover";

}  // namespace

// For N 12 the names are "bgp12" for kinds 0 and 1, "JRole12" for 2 and "12" for 3; other kinds
// ignore N.
std::string THv_Telescope::ViewName(uint16_t N, uint32_t Kind) {
  const std::string n = std::to_string(N);
  switch (Kind) {
    case 0:
    case 1:
      return "bgp" + n;
    case 2:
      return "JRole" + n;
    case 3:
      return n;
    default:
      return "ScopeSky";
  }
}

// An exception while loading is logged and leaves ViewVisible at 0, so the object still exists but
// Draw shows neither the picture nor the exit panel.
THv_Telescope::THv_Telescope(uint16_t N, uint32_t AKind) : Kind(AKind) {
  try {
    ViewPicture = SportJpg(ViewName(N, Kind), true);
    CoverPicture = SportPictureOrFile(kScopeCover);
    if (GameExplain) {
      GameExplain->GameType = kTelescopeType;
      GameExplain->SetExitButton();
    }
    ViewVisible = 1;
  } catch (const std::exception& e) {
    platform::DeveloperLogLine(std::string("telescope: ") + e.what());
  }
}

THv_Telescope::~THv_Telescope() {
  // The panel is shared, so it is hidden only while it still carries this game's type.
  if (GameExplain && GameExplain->GameType == kTelescopeType) GameExplain->SetVisible(false);
}

void THv_Telescope::Draw() {
  if (!ViewVisible) return;
  try {
    if (PicDB && ViewPicture >= 0) PicDB->DrawJpg(ViewPicture, -32, -40, 0);
    if (PicDB && CoverPicture >= 0) {
      const int32_t x = MouseInfo ? MouseInfo->x : 0;
      const int32_t y = MouseInfo ? MouseInfo->y : 0;
      // The cover's point (1060, 990) stays under the mouse: with the mouse at (400, 300) the
      // cover is drawn from (-660, -690).
      PicDB->Draw(CoverPicture, x - 1060, y - 990, true, 0);
    }
  } catch (const std::exception& e) {
    platform::DeveloperLogLine(std::string("telescope: ") + e.what());
  }
  // This stands outside the try, so the way out appears even when drawing the pictures failed.
  if (GameExplain && !GameExplain->Visible) GameExplain->Show();
}

// ViewVisible is cleared first because Draw would otherwise show the panel again. The argument is
// ignored and 0 is reported.
void THv_Telescope::Quit(uint8_t) {
  ViewVisible = 0;
  if (GameExplain) GameExplain->SetVisible(false);
  if (SportManage) SportManage->ReportResult(0);
}

void RegisterSportGame_telescope() {
  RegisterSportGame(kTelescopeType, [](const TSportArgs& a) {
    return std::make_unique<THv_Telescope>(a.N, a.Kind);
  });
}
