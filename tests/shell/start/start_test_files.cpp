#include "tests/shell/start/start_test_files.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/files.h"

StartFolder::StartFolder() {
  platform::SetInstallRoot(dir_.Path());
  platform::ForgetDirectoryCache();
}

void StartFolder::Write(const std::string& relative, const fixtures::Bytes& bytes) {
  dir_.Write(relative, bytes);
  platform::ForgetDirectoryCache();
}

void StartFolder::Write(const std::string& relative, const std::string& text) {
  dir_.Write(relative, text);
  platform::ForgetDirectoryCache();
}

bool StartFolder::Has(const std::string& relative) const {
  return std::filesystem::exists(std::filesystem::path(dir_.Path()) / relative);
}

std::string StartFolder::Text(const std::string& relative) const {
  std::ifstream in(std::filesystem::path(dir_.Path()) / relative, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
