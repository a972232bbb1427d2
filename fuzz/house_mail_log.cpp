// The house mailbox's older log at world entry: any bytes as the folder's
// file of 183-byte letters, imported into the mail box through the mailbox
// window's own step, twice. Nothing may be read outside a record; every
// letter taken is a house letter (or the system's) with a date that formats
// and fields no longer than the file's; the second import, which finds the
// folder gone or the same letters again, adds nothing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "features/housing/house_mail_forms.h"
#include "features/social/log_merge.h"
#include "features/social/mail_box.h"
#include "fuzz/fuzz_install.h"
#include "net/game_sockets.h"
#include "platform/settings.h"
#include "player/player.h"

namespace {

constexpr uint16_t kServer = 30;
constexpr uint32_t kChar = 321;

std::string RealFolder() {
  std::string name = OldLogFolderName(3, kServer, kChar);
  for (char& c : name)
    if (c == '\\') c = '/';
  return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzInstall install;
  static TPlayer* player = [] {
    platform::ClientSettings().Set("social.file_id", "0");
    auto* p = new TPlayer();
    p->CharId = kChar;
    return p;
  }();
  LocalPlayer = player;
  ChosenServerNumber = kServer;
  // The import removes the file and its folder once it took every letter;
  // one it kept is written over. Only files are added behind the
  // resolver's back, and a name its cached listings miss is listed afresh,
  // so the cache stays warm from one input to the next, as in a session.
  install.Put(RealFolder() + "/UnReadMsg.dat", data, size);

  // The box is empty here: each input empties it when it ends.
  TReadFurMailBoxForm::ImportMailboxLog();
  const int32_t count = MailBox().MessageCount();
  if (count > kMailLimit + 1 || size_t(count) > size / 183) __builtin_trap();
  std::string time;
  for (int32_t p = 1; p <= count; ++p) {
    const TMailLogRecord* m = MailBox().At(p);
    if (!m || (m->Kind != 0 && m->Kind != 3)) __builtin_trap();
    if (!FormatMailTime(m->Time, time)) __builtin_trap();
    if (m->Text.size() > 152 || m->SenderName.size() > 17 || m->ReadFlag > 1) __builtin_trap();
  }
  install.Put(RealFolder() + "/UnReadMsg.dat", data, size);
  TReadFurMailBoxForm::ImportMailboxLog();
  if (MailBox().MessageCount() != count) __builtin_trap();
  // What the input stored is let go now: an input that ends holding more
  // than it found is run again for a leak check, which costs more than it.
  MailBox().Reset();
  return 0;
}
