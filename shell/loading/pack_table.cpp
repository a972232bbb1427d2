/*
 * Supplies the loading routine with its pack steps and with the loader that carries them out. The
 * steps are a compile-time array built from an included row list. PackStepRuns filters them by
 * memory mode, and the loader passes the remaining calls to PicDB.
 */
#include "shell/loading/pack_table.h"

#include "graphics/pic_db.h"

namespace shell {
namespace {

#define PACK(block, name, call, condition, frame) \
  PackStep{block, name, PackCall::call, PackCondition::condition, frame},
constexpr PackStep kPacks[] = {
#include "shell/loading/pack_table.inc"
};
#undef PACK

class PicDBPictureLoader final : public PictureLoader {
 public:
  void OpenPack(const std::string& Path) override {
    // PicDB is read on each call, so the loader can be obtained before the database exists.
    if (PicDB) PicDB->OpenPack(Path);
  }
  void OpenPackEx(const std::string& Path) override {
    if (PicDB) PicDB->OpenPackEx(Path);
  }
  void LoadPreloadList(const std::string& Path) override {
    if (PicDB) PicDB->LoadPreloadList(Path, 0, false);
  }
  void LoadTgaFolder(const std::string& Folder) override {
    if (PicDB) PicDB->LoadTgaFolder(Folder);
  }
};

}  // namespace

std::span<const PackStep> PackTable() {
  return kPacks;
}

// Mode 1 passes NotShortMemory and NotFullMemory but not FullMemoryOnly; mode 2 passes only Always
// and NotFullMemory.
bool PackStepRuns(const PackStep& Step, uint8_t MemoryMode) {
  switch (Step.Condition) {
    case PackCondition::Always:
      return true;
    case PackCondition::NotShortMemory:
      return MemoryMode != 2;
    case PackCondition::FullMemoryOnly:
      return MemoryMode == 0;
    case PackCondition::NotFullMemory:
      return MemoryMode != 0;
  }
  return false;
}

PictureLoader& PicDBLoader() {
  static PicDBPictureLoader loader;
  return loader;
}

}  // namespace shell
