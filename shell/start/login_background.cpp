#include "shell/start/login_background.h"

#include "graphics/mrg_data.h"
#include "graphics/pic_db.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "platform/singletons.h"

TGround* Ground = nullptr;
[[maybe_unused]] const bool kTrackedGround = platform::TrackSingleton("Ground", Ground);

namespace {

constexpr const char* kGroundPicture = "LogPic1";

// The background's JPEG index, read from the picture folder or the packs
// when it is not registered yet; -1 when there is none. A broken file counts
// as none, so that it cannot stop every login frame.
int32_t GroundPictureIndex() {
  if (!PicDB) return -1;
  int32_t index = PicDB->IndexOfJpg(kGroundPicture);
  if (index >= 0) return index;
  try {
    PicDB->LoadJpgFile(ExeDir + "pic\\", kGroundPicture);
    PicDB->LoadFromPacks(kGroundPicture, PackKindJpg, 1, false);
  } catch (...) {
  }
  index = PicDB->IndexOfJpg(kGroundPicture);
  return index;
}

}  // namespace

TGround::TGround() {
  ResolveGround();
}

void TGround::ResolveGround() {
  if (!PicDB) return;
  // A missing or broken file is not looked for again until the folder
  // listings are refreshed, so steady frames touch no file.
  const uint64_t generation = platform::DirectoryCacheGeneration();
  if (GroundTried && generation == GroundGeneration) return;
  GroundTried = true;
  GroundGeneration = generation;
  GroundIndex = GroundPictureIndex();
}

void TGround::Draw() {
  if (!PicDB) return;
  if (GroundIndex < 0) ResolveGround();
  if (GroundIndex >= 0) PicDB->DrawJpg(GroundIndex, 0, 0, 0);
  if (LogoIndex == -1) LogoIndex = PicDB->IndexOfName("Icon_LoginLogo_1");
  if (LogoIndex != -1) PicDB->Draw(LogoIndex, ScreenWidth - PicDB->PicWidth(LogoIndex), 0, true, 0);
}
