// Until the program start is built, the client opens the display, loads the
// pictures of an installation through the picture database, draws a frame
// with them and presents it.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "app/frame_dump.h"
#include "app/sample_install.h"
#include "graphics/pic_db.h"
#include "platform/app_state.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/files.h"
#include "shell/main_form.h"
#include "shell/shell_globals.h"

namespace {

struct Options {
  bool Headless = false;
  bool FullScreen = false;
  std::string DataDir;
  std::string DumpFrame;
  int Frames = 0;  // 0: until the window closes (1 when headless)
};

bool ParseArgs(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string n;
    if (a == "--headless") {
      o.Headless = true;
    } else if (a == "--fullscreen") {
      o.FullScreen = true;
    } else if (a == "--data-dir") {
      if (!value(o.DataDir)) return false;
    } else if (a == "--dump-frame") {
      if (!value(o.DumpFrame)) return false;
    } else if (a == "--frames") {
      if (!value(n)) return false;
      o.Frames = std::atoi(n.c_str());
    } else {
      return false;
    }
  }
  return true;
}

// The picture database set-up of the main window's start, in its order.
void CreatePictureDatabase(platform::Display* display) {
  if (!PicDB) PicDB = new TFq_CachePicDB();
  PicDB->SetSurfaceBudget(display, 1'638'400);
  PicDB->SetDXDraw(display);
  PicDB->SetPixelBudget(15'728'640);
  PicDB->SetBuffer(FrameBuffer);
  PicDB->FreeAllPictures();
  PicDB->FreeTgas();
  PicDB->FreeJpgs();
  PicDB->SkinFolder1 = ExeDir + "menu\\skins\\default\\";
  PicDB->SkinFolder2 = ExeDir + "menu\\skins\\white\\";
  PicDB->LoadBmpFile(ExeDir + "pic\\", "startup", 0, true);
}

void OpenPacks() {
  PicDB->OpenPack(ExeDir + "pic\\images.Bmg");
  PicDB->LoadPreloadList(ExeDir + "pic\\1.bls", 0, false);
}

void DrawDemoFrame(int frame) {
  TFq_CachePicDB& db = *PicDB;
  db.AgeSurfaces();
  db.Draw(db.IndexOfName("Sky_1"), 0, 0, false, 0);
  const int32_t panel = db.IndexOfName("NormalPanel");
  db.DrawAlpha(panel, 250, 420, 160);
  db.Draw(db.IndexOfName("startup"), 300, 460, true, 0);
  const int32_t red = db.IndexOfName("Orb_Red");
  const int32_t blue = db.IndexOfName("Orb_Blue");
  const int32_t gold = db.IndexOfName("Orb_Gold");
  for (int i = 0; i < 8; ++i)
    db.Draw(red, 40 + i * 90, 60 + (i % 2) * 40, true, 0);
  for (int i = 0; i < 6; ++i)
    db.DrawAlpha(blue, 60 + i * 120, 220, uint8_t(40 * (i + 1)));
  db.DrawAdd(gold, 80, 300, 32);
  db.DrawAddScaled(gold, 360, 300, Rect(0, 0, 1, 1), 24, 150);
  db.StretchToBuffer(red, Rect(600, 300, 760, 380), nullptr);
  db.DrawWave(gold, 640, 460, 12, 6, frame, 200, false);
  db.DrawSweep(frame % 101, red, 700, 40);
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  if (!ParseArgs(argc, argv, opt)) {
    std::fprintf(stderr,
                 "usage: client [--headless] [--fullscreen] [--data-dir DIR] "
                 "[--dump-frame FILE.png|FILE.bmp] [--frames N]\n");
    return 2;
  }
  if (opt.DataDir.empty()) {
    opt.DataDir = (std::filesystem::current_path() / "sample-install").string();
    WriteSampleInstallation(opt.DataDir);
  }
  platform::SetInstallRoot(opt.DataDir);
  ExeDir = platform::InstallRoot();

  std::unique_ptr<platform::Display> display;
  if (!opt.Headless) {
    platform::DisplayOptions dopt;
    dopt.FullScreen = opt.FullScreen;
    display = platform::CreateSdlDisplay(dopt);
    if (!display) std::fprintf(stderr, "no window could be opened; running headless\n");
  }
  if (!display) {
    display = std::make_unique<platform::NullDisplay>(800, 600, 16);
    opt.Headless = true;
  }
  ScreenWidth = uint16_t(display->Width());
  ScreenHeight = uint16_t(display->Height());

  TForm1 form;
  Form1 = &form;
  form.DXDraw1 = display.get();
  form.Memo1.SetEcho(true);
  AllocateWorkBuffers();
  CreatePictureDatabase(display.get());
  OpenPacks();

  const int frames = opt.Frames > 0 ? opt.Frames : (opt.Headless ? 1 : 0);
  for (int frame = 0; frames == 0 || frame < frames; ++frame) {
    if (!opt.Headless && !platform::PumpSdlEvents()) break;
    DrawDemoFrame(frame);
    form.PresentBuffer(true);
    display->Flip();
    if (!opt.Headless) Sleep(30);
  }

  int status = 0;
  if (!opt.DumpFrame.empty()) {
    if (SaveFrame(opt.DumpFrame, display->BackSurfaceAs565(), display->Width(),
                  display->Height())) {
      std::printf("frame saved to %s\n", opt.DumpFrame.c_str());
    } else {
      std::fprintf(stderr, "could not save %s\n", opt.DumpFrame.c_str());
      status = 1;
    }
  }
  delete PicDB;
  PicDB = nullptr;
  FreeWorkBuffers();
  Form1 = nullptr;
  return status;
}
