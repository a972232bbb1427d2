#pragma once
#include <cstdint>
#include <span>
#include <string>

// The picture packs the loading routine opens, in their override order, and
// the calls that open them.
namespace shell {

enum class PackCall : uint8_t { OpenPack, OpenPackEx, PreloadList, TgaFolder };

enum class PackCondition : uint8_t {
  Always,
  NotShortMemory,  // large optional packs
  FullMemoryOnly,  // memory mode 0
  NotFullMemory,   // memory modes 1 and 2
};

struct PackStep {
  const char* Block;  // "2a" .. "2q"
  const char* Name;   // under the installation folder
  PackCall Call;
  PackCondition Condition;
  bool FrameBefore;  // a loading-screen frame is drawn before it
};

std::span<const PackStep> PackTable();
// Whether a step runs in a memory mode (0 full, 1 half, 2 short).
bool PackStepRuns(const PackStep& Step, uint8_t MemoryMode);

// Where the packs go: the picture database, or a recording stand-in in tests.
class PictureLoader {
 public:
  virtual ~PictureLoader() = default;
  virtual void OpenPack(const std::string& Path) = 0;
  virtual void OpenPackEx(const std::string& Path) = 0;
  // Every picture a list names is loaded at once.
  virtual void LoadPreloadList(const std::string& Path) = 0;
  // Every "*.tga" of the folder.
  virtual void LoadTgaFolder(const std::string& Folder) = 0;
};

// The program's picture database (nothing while it does not exist).
PictureLoader& PicDBLoader();

}  // namespace shell
