/*
 * Runs the steps before the main window in a fixed order: autostart scan, agreement, announcement,
 * start options. Services missing from the environment are replaced by the program's own, and a
 * result other than mrOk from either window ends the sequence early.
 */
#include "shell/start/program_start.h"

#include "platform/autostart_store.h"
#include "platform/debug_log.h"
#include "platform/locale.h"
#include "platform/message_box.h"
#include "platform/settings.h"
#include "shell/start/agreement.h"
#include "shell/start/announcement.h"
#include "shell/start/autostart_scan.h"
#include "shell/start/program_files.h"

namespace {

platform::DebugLog& StartLog() {
  static platform::DebugLog log = [] {
    platform::DebugLog l;
    l.SetEcho(true);
    return l;
  }();
  return log;
}

}  // namespace

ProgramStart RunProgramStart(const std::vector<std::string>& params, platform::StartPrompt& prompt,
                             const ProgramStartEnv& env) {
  platform::AutostartStore& autostart =
      env.Autostart ? *env.Autostart : platform::SystemAutostartStore();
  platform::MessageBoxService& boxes = env.Boxes ? *env.Boxes : platform::MessageBoxes();
  ProgramFiles& files = env.Files ? *env.Files : InstallFolderFiles();
  const platform::Settings& settings = env.Settings ? *env.Settings : platform::ClientSettings();
  platform::DebugLog* log = env.Log ? env.Log : &StartLog();

  // Continue starts out false, so the early returns below need no further setting.
  ProgramStart result;
  ScanRunKeys(autostart, boxes);

  TForm3::Setup setup;
  setup.Files = &files;
  setup.Params = params;
  // Only the low byte counts: a setting of 300 gives the key 44.
  setup.Key = uint8_t(settings.GetInt("agreement.key") & 0xFF);
  setup.Update = UpdatePolicy::FromSettings(settings);
  setup.Log = log;
  TForm3 agreement(std::move(setup));
  // The self-update has already run inside ShowModal when an answer was given, before the
  // announcement window is built.
  if (agreement.ShowModal(prompt) != modal::mrOk) return result;

  TForm4 announcement(files, params);
  if (announcement.ShowModal(prompt) != modal::mrOk) return result;

  result.Continue = true;
  // A locale given in the environment takes the place of the thread's.
  result.Options = ReadMainStartOptions(params, env.LocaleId.value_or(GetThreadLocale()), files);
  return result;
}
