// The main window's screenshots and their check record.
#include <algorithm>
#include <stdexcept>

#include "actors/base_player.h"
#include "actors/players_array.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/game_sockets.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "player/player_walk_state.h"
#include "shell/frame/check_bmp.h"
#include "shell/frame/screenshot.h"
#include "shell/main_form.h"
#include "world/actor_set.h"

namespace {

constexpr int32_t kShotMessageMs = 2'000;

// A free name under photo\: while one of this second (or millisecond) is
// taken, the clock is read again. The short sleep between tries lets the
// time move on (a stepped clock moves only when slept).
std::string FreeShotStamp(bool millis, const char* extension) {
  for (;;) {
    std::string stamp = ScreenshotFileStamp(Now(), millis);
    if (!platform::FileExists("photo\\" + stamp + extension)) return stamp;
    Sleep(millis ? 1 : 10);
  }
}

void WriteShotFile(const std::string& name, const std::vector<uint8_t>& bytes) {
  if (!platform::WriteFileAtomic(name, bytes.data(), bytes.size()))
    throw std::runtime_error("Cannot create file \"" + name + "\"");
}

void FillShotRecord(TScreenshotRecord& rec, const TScreenshotSums& sums, const std::string& ip,
                    const std::string& stamp) {
  rec.PlayerId = LocalPlayer ? int32_t(LocalPlayerBase()->CharId) : 0;
  rec.MapNo = LocalPlayer ? LocalPlayerWalkState()->SceneNumber : 0;
  rec.X = LocalPlayer ? LocalPlayerBase()->PosX : 0;
  rec.Y = LocalPlayer ? LocalPlayerBase()->PosY : 0;
  rec.IP = ip;
  rec.Stamp = stamp;
  rec.RedSum = sums.Red;
  rec.GreenSum = sums.Green;
  rec.BlueSum = sums.Blue;
  rec.Check1 = sums.Check1;
  rec.Check2 = sums.Check2;
  rec.Check3 = sums.Check3;
  // Entries of an earlier screenshot go: the record lists only who is in
  // view now.
  rec.Entries.fill(TScreenshotEntry{});
  rec.Count = 0;
  if (!HumManage) return;
  const int32_t last = std::clamp(HumManage->HighestSlot, 0, kMaxPlayerSlot);
  for (int32_t slot = 1; slot <= last && rec.Count < kScreenshotMaxPlayers; ++slot) {
    const TPlayers* p = PlayerInSlot(slot);
    if (!p) continue;
    ++rec.Count;
    rec.Entries[size_t(rec.Count)] = TScreenshotEntry{int32_t(p->CharId), p->PosX, p->PosY};
  }
}

// The file's own path, as the desktop writes it; the game name with its
// separators turned when the file cannot be found.
void ShowShotSaved(const std::string& name) {
  if (!TimedMsgBox) return;
  std::string path = platform::ResolvePath(name).value_or(ExeDir + name);
  std::replace(path.begin(), path.end(), '\\', '/');
  TimedMsgBox->ShowMessage("Saved to " + path, kShotMessageMs, false, false);
}

}  // namespace

void TForm1::GetPicAndSave2() {
  const std::string stamp = FreeShotStamp(false, ".bmp");
  const int32_t w = ScreenWidth, h = ScreenHeight;
  std::vector<uint16_t> pixels = ScreenshotPixels(DXDraw1, w, h);
  std::string ip;
  net::GetIP(ip);
  DrawScreenshotStamp(pixels, w, h, 0, ScreenshotDateText(Now(), true));
  DrawScreenshotStamp(pixels, w, h, 15, ip);
  const TScreenshotBitmap picture = ExpandScreenshot(pixels, w, h);
  const TScreenshotSums sums =
      SumScreenshotPixels(picture.Bgr.data(), picture.Width, picture.Height, picture.Stride);

  // The record lives in the start-up's CheckBmp; without one a local one
  // serves this screenshot.
  Tkq_CheckBmp local;
  Tkq_CheckBmp& check = CheckBmp ? *CheckBmp : local;
  FillShotRecord(check.ScreenshotRecord, sums, ip, stamp);
  check.SaveRecord("photo\\" + stamp + ".bft", check.ScreenshotRecord);
  WriteShotFile("photo\\" + stamp + ".bmp", EncodeBmp24(picture));
  ShowShotSaved("photo\\" + stamp + ".bmp");
}

void TForm1::GetPicAndSave() {
  const std::string stamp = FreeShotStamp(true, ".jpeg");
  const int32_t w = ScreenWidth, h = ScreenHeight;
  std::vector<uint16_t> pixels = ScreenshotPixels(DXDraw1, w, h);
  DrawScreenshotStamp(pixels, w, h, 0, ScreenshotDateText(Now(), false));
  DrawScreenshotStamp(pixels, w, h, 10, ClientSocket1 ? ClientSocket1->LocalAddress() : "");
  WriteShotFile("photo\\" + stamp + ".jpeg", EncodeJpeg24(ExpandScreenshot(pixels, w, h)));
  ShowShotSaved("photo\\" + stamp + ".jpeg");
}

void TForm1::StepCheckBmp() {
  delete CheckBmp;
  CheckBmp = new Tkq_CheckBmp();
}

void TForm1::FreeCheckBmp() {
  delete CheckBmp;
  CheckBmp = nullptr;
}
