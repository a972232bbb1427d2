// The small text files the client reads: the first input byte picks the
// reader, the rest is the file's bytes, written where that reader looks for
// it (or handed over when the reader takes text).
//   0 settings        1 start info       2 agreement (key 0x5A)
//   3 sound table     4 saved accounts   5 server-list save file
//   6 player settings ("[Talk]", "[System]", the "_2" twin)  7 message skin
//   8 login set       9 intro movie player path
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/net_fuzz_world.h"
#include "gui/base/gui_links.h"
#include "gui/boxes/talk_msg_form.h"
#include "hud/talk_settings.h"
#include "login/login_windows.h"
#include "login/program_runner.h"
#include "login/saved_accounts.h"
#include "platform/hook_calls.h"
#include "platform/settings.h"
#include "shell/start/agreement.h"
#include "shell/start/program_files.h"
#include "shell/start/start_values.h"
#include "shell/world/sound_table.h"

namespace {

struct World : NetFuzzWorld {
  TFq_SelectServer selectServer;
  TFq_TalkMsgFormPlus talk;
};

std::string ForwardSlashes(std::string name) {
  std::replace(name.begin(), name.end(), '\\', '/');
  return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world;
  if (size == 0) return 0;
  const uint8_t* bytes = data + 1;
  const size_t length = size - 1;
  const std::string_view text(reinterpret_cast<const char*>(bytes), length);
  const auto put = [&](const std::string& name) {
    world.dir.Write(ForwardSlashes(name), fixtures::Bytes(bytes, bytes + length));
  };
  switch (data[0] % 10) {
    case 0: {
      platform::Settings settings;
      settings.Parse(text);
      settings.GetInt("login.reconnect_key");
      settings.Get("login.movie_player");
      break;
    }
    case 1: {
      put(kStartInfoFile);
      ProgramFiles& files = InstallFolderFiles();
      ReadStartInfo(files);
      ReadMainStartOptions({}, kLocaleChinesePrc, files);
      AgreementLanguage({}, files);
      AnnouncementStartValue({}, files);
      break;
    }
    case 2: {
      std::vector<std::string> lines;
      DecodeAgreementRecords(std::vector<uint8_t>(bytes, bytes + length), 0x5A, lines);
      break;
    }
    case 3: {
      const TSoundTable table = ParseSoundTable(text);
      table.Name(table.Count);
      break;
    }
    case 4: {
      put(std::string(kLoginSaveFile));
      TSavedAccounts accounts;
      accounts.Load();
      break;
    }
    case 5:
      put("user/save.dat");
      world.selectServer.LoadTopLine();
      break;
    case 6: {
      for (const bool twin : {false, true}) {
        put(PlayerSettingsName(1, twin));
        TalkLayout layout;
        ReadTalkLayout(1, twin, layout);
        // The writers rework whatever lines they find.
        WriteTalkLayout(1, twin, layout);
      }
      put(PlayerSettingsName(1, false));
      SystemSettings system;
      ReadSystemSettings(1, false, system);
      bool middle = false;
      int32_t high = 0;
      ReadCompoundSettings(1, middle, high);
      WriteSystemSettings(1, system);
      WriteEmotionKeys(1, {});
      break;
    }
    case 7:
      put("user/" + std::to_string(links::Ask(GuiLinks().LocalPlayerId, 0u)) + "MsgSkin.txt");
      world.talk.LoadMsgSkin();
      break;
    case 8:
      put("GameLoginSet.txt");
      world.ctrl.ReadLoginSet();
      break;
    case 9:
      put("PlayerPath.txt");
      IntroMoviePlayer();
      break;
  }
  world.Reset();
  return 0;
}
