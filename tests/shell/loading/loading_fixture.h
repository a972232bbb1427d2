#pragma once
#include <string>
#include <vector>

#include "shell/loading/pack_table.h"
#include "shell/loading/window_factories.h"
#include "tests/shell/main_window/shell_fixture.h"

// Records what the loading routine asks of the picture database and where
// its loading frames fall, as lines: "OpenPack pic\images.Bmg", "frame", ...
struct LoadingLog final : shell::PictureLoader {
  std::vector<std::string> Lines;
  std::string Root;  // stripped from paths

  void OpenPack(const std::string& Path) override { Add("OpenPack", Path); }
  void OpenPackEx(const std::string& Path) override { Add("OpenPackEx", Path); }
  void LoadPreloadList(const std::string& Path) override { Add("List", Path); }
  void LoadTgaFolder(const std::string& Folder) override { Add("Tga", Folder); }
  void Add(const std::string& what, const std::string& path);
  // The lines with a prefix ("OpenPack ", "frame").
  std::vector<std::string> Only(const std::string& prefix) const;
  int Count(const std::string& line) const;
  // Index of a line; Lines.size() when absent.
  size_t Find(const std::string& line) const;
};

// The main window over a test installation with the loading routine running
// on its own registry and a recording picture loader.
class LoadingTest : public ShellTest {
 protected:
  void SetUp() override;
  // Writes Sinfo.txt with this memory mode ("FullMemory", "ShortMemory").
  void SetMemoryMode(const std::string& mode);
  // Runs the set-up and waits for loading to end (done or failed).
  void RunLoading();
  // The class tags of a manager's windows in registration order.
  static std::vector<std::string> Tags(const class TFq_UIHandler* handler);

  shell::WindowFactoryRegistry factories_;
  LoadingLog log_;
};
