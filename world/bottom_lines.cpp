// The two text lines at the bottom of the scene: drawn every frame, so the
// texts are put together in fixed buffers, and the server name is cut only
// when it changes.
#include "world/bottom_lines.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>

#include "gui/boxes/choice_msg_box.h"
#include "gui/boxes/story_msg_box.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "text/chinese.h"
#include "world/actor_set.h"
#include "world/world_players.h"

namespace {

constexpr int32_t kBottomCellWidth = 8;
constexpr int32_t kServerNameBytes = 10;
constexpr uint32_t kBottomWhite = 0xFFFFFF;
// One line each: wide enough never to wrap.
constexpr int32_t kBottomNoWrap = 800;

// The server name last asked for and its shown form.
struct TShownServerName {
  std::string Raw;
  std::string Shown;
};

const std::string& BottomShownServerName() {
  static TShownServerName cache;
  static const std::string none;
  const TBottomLineLinks& h = BottomLineLinks();
  const std::string& raw = h.ServerName ? h.ServerName() : none;
  if (raw != cache.Raw) {
    cache.Raw = raw;
    cache.Shown = BottomServerName(raw);
  }
  return cache.Shown;
}

// "X:<x> Y:<y>" into the buffer; the view of what was written.
std::string_view BottomCoordinates(std::array<char, 32>& buffer, int32_t x, int32_t y) {
  // Two 32-bit numbers and their labels always fit the buffer.
  const int n = std::snprintf(buffer.data(), buffer.size(), "X:%d Y:%d", int(x), int(y));
  return std::string_view(buffer.data(), size_t(std::clamp(n, 0, int(buffer.size()) - 1)));
}

// Draws the piece at x and gives the x after it (with its trailing blank).
int32_t DrawBottomPiece(int32_t x, int32_t y, std::string_view text, bool blank) {
  Tju_Chinese::DrawText(x, y, 1, kBottomWhite, 0, kBottomNoWrap, 16, text);
  return x + kBottomCellWidth * int32_t(text.size() + (blank ? 1 : 0));
}

bool BottomBoxShown(const TFq_GrBasic* box) {
  return box && box->Visible;
}

bool BottomDialogueShown() {
  return BottomBoxShown(StoryMsgBox) || BottomBoxShown(ChoiceMsgBox) ||
         BottomBoxShown(ChoiceMsgBox2) || BottomBoxShown(ChoiceMsgBox3);
}

}  // namespace

TBottomLineLinks& BottomLineLinks() {
  static TBottomLineLinks links;
  return links;
}

std::string BottomServerName(std::string_view raw) {
  std::string_view name = raw;
  if (name.size() >= 3 && name[name.size() - 3] == '<' && name.back() == '>')
    name = name.substr(0, name.size() - 3);
  return CutBig5Text(std::string(name), kServerNameBytes);
}

void THumManage::DrawMapCoordinates() {
  const TBottomLineLinks& h = BottomLineLinks();
  if (!LocalPlayer || LocalPlayer->GuideBookOpen || BottomDialogueShown() ||
      links::Ask(h.CoordinatesHidden, false))
    return;
  if (links::Ask(h.HangingMode, false))
    Tju_Chinese::DrawText(600, 515, 0, kBottomWhite, 0, 64, 16, "Hanging mode");
  if (MapNumber != LocalPlayer->MapNo) MapName.clear();

  std::array<char, 32> buffer;
  const std::string_view coordinates =
      BottomCoordinates(buffer, LocalPlayer->PosX, LocalPlayer->PosY);
  const std::string& server = BottomShownServerName();
  const int32_t cells = int32_t(server.size() + 1 + MapName.size() + 1 + coordinates.size());
  const int32_t y = int32_t(ScreenHeight) - 75;
  int32_t x = int32_t(ScreenWidth) - 10 - kBottomCellWidth * cells;
  x = DrawBottomPiece(x, y, server, true);
  x = DrawBottomPiece(x, y, MapName, true);
  DrawBottomPiece(x, y, coordinates, false);

  if (!links::Ask(h.MiniMapShown, false) && !LocalPlayer->InBattle()) {
    try {
      links::Call(h.DrawInstanceNotice, 600, 50);
    } catch (const std::exception&) {
      // The notice is decoration: a failure there must not end the frame.
    }
  }
}

void THumManage::DrawMapName() {
  const TBottomLineLinks& h = BottomLineLinks();
  if (BottomBoxShown(StoryMsgBox)) return;
  const int32_t x = links::Ask(h.MainButtonBarMode1, false) ? 453 : 495;
  const std::string& server = BottomShownServerName();
  Tju_Chinese::DrawText(x, 522, 2, kBottomWhite, 0, kBottomNoWrap, 12, server);
  Tju_Chinese::DrawText(x + kBottomCellWidth * int32_t(server.size() + 1), 522, 2, kBottomWhite, 0,
                        kBottomNoWrap, 12, MapName);
}
