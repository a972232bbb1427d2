/*
 * Turns a list of lines into the bytes of a server list and writes them to disk, each function
 * building on the one before it.
 */
#include "tests/support/server_ini_writer.h"

#include <filesystem>
#include <fstream>

namespace fixtures {

Bytes MakeServerIni(const std::vector<std::string>& lines) {
  Bytes bytes;
  for (const std::string& line : lines) {
    bytes.insert(bytes.end(), line.begin(), line.end());
    bytes.push_back('\r');
    bytes.push_back('\n');
  }
  return bytes;
}

void WriteServerIni(const std::string& Folder, const std::vector<std::string>& lines) {
  namespace fs = std::filesystem;
  // The folder may not exist yet, and opening the stream would not create it. Binary mode keeps
  // each CR LF as it is.
  fs::create_directories(Folder);
  const Bytes bytes = MakeServerIni(lines);
  std::ofstream out(fs::path(Folder) / "SERVER.INI", std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void WriteSampleServerIni(const std::string& Folder) {
  WriteServerIni(Folder, {"01[Test]", "Local*127.0.0.1"});
}

}  // namespace fixtures
