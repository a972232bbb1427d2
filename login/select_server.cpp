// The server list window's controls and choices.
#include <string>

#include "graphics/primitives.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/fixed_button.h"
#include "login/login_windows.h"
#include "login/tag_button.h"
#include "sound/sound_player.h"

namespace {

// $00BBGGRR to the frame buffer's 16-bit pixel.
int32_t ToPixel16(uint32_t color) {
  const uint32_t r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
  if (IsRGB565) return int32_t(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
  return int32_t(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
}

}  // namespace

TFq_SelectServer::TFq_SelectServer() {
  ClassTag = "TFq_SelectServer";
  PictureName = "Form_ServerList";
  SetPosition(139, 83);
  Movable = false;
  DockingAllowed = false;

  GroupList = new TFq_SelectText(this);
  GroupList->SetBounds(186 - 139, 144 - 83, 190, 200);
  GroupList->OnItemClick = [this](int32_t Index) { SelectGroup(Index); };

  ServerList = new TFq_SelectText(this);
  ServerList->SetBounds(463 - 139, 152 - 83, 135, 350);
  ServerList->OnItemDblClick = [this](int32_t Index) { ConnectServer(Index); };

  AddTagButton(*this, "Btn_Leave_2", 1, 0, 0);
  AddTagButton(*this, "Btn_Next", 2, 0, 0);
  AddTagButton(*this, "Btn_ArrowUp_1_1", 3, 0, 0);
  AddTagButton(*this, "Btn_ArrowDn_1_1", 4, 0, 0);
}

void TFq_SelectServer::Show() {
  Rows.Load();
  GroupList->Clear();
  ServerList->Clear();
  for (const ServerIniGroup& group : Rows.List().Groups) {
    // A row per group even when its name is empty, so rows and groups
    // stay aligned.
    const std::string text = group.Name.empty() ? std::string(" ") : group.Name;
    if (group.HasColor) {
      GroupList->AddColorLine(text, ToPixel16(group.Color), false, "");
    } else {
      GroupList->AddLine(text, "", "");
    }
  }
  TFq_Form::Show();
}

void TFq_SelectServer::Hide() {
  GroupList->SelectedIndex = -1;
  ServerList->SelectedIndex = -1;
  TFq_Form::Hide();
}

void TFq_SelectServer::ButtonClick(int32_t Tag) {
  switch (Tag) {
    case 2:
      if (ServerList->SelectedIndex >= 0) ConnectServer(ServerList->SelectedIndex);
      break;
    case 3:
      if (ServerList->TopIndex > 0) --ServerList->TopIndex;
      break;
    case 4:
      if (ServerList->TopIndex + 1 < int32_t(ServerList->Lines.size())) ++ServerList->TopIndex;
      break;
    default:
      break;
  }
}

void TFq_SelectServer::SelectGroup(int32_t Row) {
  if (Row < 0 || Row >= 99) return;
  Rows.SelectGroup(Row);
  ServerList->Clear();
  if (size_t(Row) >= Rows.List().Groups.size()) return;
  for (const ServerIniServer& server : Rows.List().Groups[size_t(Row)].Servers) {
    const ServerDisplayName shown = DisplayNameOf(server.Name);
    const std::string text = shown.Text.empty() ? std::string(" ") : shown.Text;
    if (shown.HasColor) {
      ServerList->AddColorLine(text, ToPixel16(shown.Color), false, "");
    } else {
      ServerList->AddLine(text, "", "");
    }
  }
}

void TFq_SelectServer::ConnectServer(int32_t Row) {
  if (!Rows.ConnectServer(Row)) return;
  PlaySoundByName("sound\\wav0151.wav");
  Hide();
}
