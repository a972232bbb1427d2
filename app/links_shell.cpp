#include "app/links.h"

#include "graphics/digit_pictures.h"
#include "graphics/mouse_info.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "hud/chat_input_bar.h"
#include "login/program_runner.h"
#include "platform/debug_log.h"
#include "platform/settings.h"
#include "shell/frame/auto_use_links.h"
#include "shell/frame/in_game_links.h"
#include "shell/frame/shell_links.h"
#include "shell/input/input_links.h"
#include "shell/loading/window_factories.h"

// The slots of the shell's tables whose owner has landed; the rest wait on
// app/links_allowed_empty.txt.
void WireShellLinks() {
  shell::TLoadingLinks& loading = shell::LoadingLinks();
  loading.LoadNumberPictures = LoadNumberPictures;
  loading.LoadDigitTextPictures = LoadLetterPictures;
  loading.CreateCursor = [] {
    if (!Cursor) Cursor = new Tux_Cursor();
  };
  shell::ShellLinks().UpdateCursor = [] {
    if (Cursor) Cursor->Update();
  };
  shell::InGameLinks().SetCursor = [](int32_t kind) {
    if (Cursor) Cursor->SetCursor(kind);
  };
  // The world press leaves the kind alone while a battle field exists.
  shell::InputLinks().ShowingUseCursor = [] { return MouseInfo && MouseInfo->InBattle; };
  // The web shop is a page in the user's browser, named by a setting (none
  // by default); the developer log records each request.
  shell::InputLinks().OpenWebShop = [] {
    const std::string url = platform::ClientSettings().Get("shop.url");
    platform::DeveloperLogLine("web shop: " + (url.empty() ? std::string("none") : url));
    OpenWebPage(url);
  };

  // The chat input bars.
  shell::TInputLinks& input = shell::InputLinks();
  input.ChannelMenuOpen = [] { return InputBar && InputBar->ChannelMenuOpen(); };
  input.InputBarClickAt = [](int32_t x, int32_t y) {
    if (InputBar) InputBar->EmoticonMouseDown(x, y);
  };
  input.InputBarReleaseAt = [](int32_t x, int32_t y) {
    if (InputBar) InputBar->EmoticonMouseUp(x, y);
  };
  input.DetachedRouterTakesChars = [] {
    return DetachedInputBar && InputDevice &&
           InputDevice->FFocusedObject == DetachedInputBar->TextBox;
  };
  shell::TAutoUseLinks& autoUse = shell::AutoUseLinks();
  autoUse.InputBar = []() -> TFq_GrBasic* { return InputBar; };
  autoUse.ChatInputBarTakesKey = [](uint16_t& key, uint8_t shift) {
    return TFq_InputBar::IsShortcutKey(key, (shift & ssAlt) != 0);
  };
}
