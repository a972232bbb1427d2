// The main window's close, exit and cancel, and the close message between
// the client's own running copies.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "gui/manager/all_form_manager.h"
#include "hud/system_form.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "platform/frame_clock.h"
#include "platform/instances.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/settings.h"
#include "platform/sha256.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "shell/main_form.h"
#include "shell/world/game_control.h"
#include "sound/music.h"
#include "sound/sound_player.h"

namespace {

// The values of CloseMode, which FormClose reads: ask first, turn the close down once, or close
// without asking.
constexpr uint8_t kCloseAsk = 0;
constexpr uint8_t kCloseCancel = 1;
constexpr uint8_t kCloseForce = 2;

bool AskWantToQuit() {
  // The result is the index of the chosen button, so 0 is "Yes".
  return platform::MessageBoxes().Show("", "Want to quit?", {"Yes", "No"}) == 0;
}

// The close and the immediate exit drop the reconnection record only
// through the settings window.
void LeaveWorldForQuit() {
  LeaveWorld({.DropReconnectRecord = SystemForm != nullptr});
}

std::string QuitVoicePrefix() {
  return SystemForm ? SystemForm->VoicePrefix : std::string();
}

// The whole file's SHA-256; empty when it cannot be read.
std::string QuitFileSha256(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!platform::ReadWholeFile(path, bytes)) return {};
  return platform::Sha256Hex(bytes.data(), bytes.size());
}

}  // namespace

// Leaves Action untouched when the close may go on and sets it to None when it is turned down. A
// "No" only switches the mode to kCloseCancel, so the second test handles it together with a
// cancel set beforehand by Newcancel.
void TForm1::FormClose(TCloseAction& Action) {
  const bool loggedIn = FCtrl && FCtrl->LoggedIn != 0;
  if (CloseMode == kCloseAsk) {
    if (AskWantToQuit()) {
      if (loggedIn) LeaveWorldForQuit();
    } else {
      CloseMode = kCloseCancel;
    }
  }
  if (CloseMode == kCloseCancel) {
    Action = TCloseAction::None;
    // Back to asking, so the refusal holds for one close and the next one shows the question
    // again.
    CloseMode = kCloseAsk;
  }
}

void TForm1::Close() {
  TCloseAction action = TCloseAction::Free;
  FormClose(action);
  // Turned down: neither the flag nor the event is set, and the window carries on.
  if (action == TCloseAction::None) return;
  Closed = true;
  platform::PostUserEvent(platform::UserEvent::Close);
}

// Ends at once or after a farewell clip. With a clip to play it only records deferred action 2 and
// its start time and returns, leaving the window open; CancelDeferredQuit can still drop that
// action.
void TForm1::OkToExit() {
  StopAmbient(-1, -1);
  Sleep(100);
  StopMusic();
  Sleep(100);
  StopVoices();
  const std::string prefix = QuitVoicePrefix();
  const std::string clip = prefix + ".ogg";
  // An empty prefix would make the clip name just ".ogg", so it is tested before the file is
  // looked up.
  if (!prefix.empty() && VoiceExists(clip) && SystemForm && SystemForm->VoicesOn()) {
    PlaySoundByName(clip);
    DeferredAction = 2;
    DeferredSince = FrameNow;
    return;
  }
  // Has to happen here, because kCloseForce makes FormClose skip the question and with it the
  // leaving of the world.
  LeaveWorldForQuit();
  CloseMode = kCloseForce;
  Close();
}

void TForm1::Newcancel() {
  if (!LocalPlayer || !LocalPlayerInBattle()) StartTransition(2);
  StopVoices();
  const std::string prefix = QuitVoicePrefix();
  const std::string clip = prefix + "_nm21.ogg";
  if (!prefix.empty() && VoiceExists(clip)) PlaySoundByName(clip);
  if (AllFormManager) AllFormManager->RestoreMessageBox();
  // Makes the next Close a refusal without a question, after which FormClose returns to asking.
  CloseMode = kCloseCancel;
}

void TForm1::WMCloseForm() {
  Close();
}

void TForm1::PostCloseAll() {
  platform::Instances().PostCloseAll();
}

// Starts the configured updater and then closes the window. Both settings must be present, and the
// file must resolve, be a regular file and match the configured digest before it is started.
void TForm1::Button17Click() {
  const platform::Settings& settings = platform::ClientSettings();
  const std::string name = settings.Get("update.updater");
  const std::string digest = settings.Get("update.updater_sha256");
  if (name.empty() || digest.empty()) {
    platform::DeveloperLogLine("updater not configured");
    return;
  }
  // A name inside the installation only: no absolute path, no "..".
  const std::optional<std::string> found = platform::ResolvePath(name);
  const std::string path = found.value_or("");
  // The order matters: the file is hashed only once it is known to be a regular file.
  if (path.empty() || !std::filesystem::is_regular_file(path) ||
      !platform::SameSha256(QuitFileSha256(path), digest)) {
    platform::DeveloperLogLine("updater refused: its SHA-256 does not match");
    return;
  }
  platform::SpawnDetached({path});
  Close();
}

void TForm1::RestartProgram() {
  // The other copies are asked first, so the new one is not among them.
  PostCloseAll();
  const std::string own = platform::OwnExecutable();
  if (own.empty()) return;
  // The program's own path goes first, followed by the arguments of this run, so the new copy
  // starts with the same parameters.
  std::vector<std::string> argv{own};
  const std::vector<std::string>& args = platform::ProgramArguments();
  argv.insert(argv.end(), args.begin(), args.end());
  platform::SpawnDetached(argv);
}
