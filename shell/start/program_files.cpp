/*
 * Implements ProgramFiles on the platform file layer and splits text files into lines. Rename and
 * Delete resolve the game's names to real paths before they call the C library, and drop the
 * cached folder listings afterwards.
 */
#include "shell/start/program_files.h"

#include <sys/stat.h>

#include <cstdio>
#include <optional>

#include "platform/files.h"

namespace {

class InstallFolder : public ProgramFiles {
 public:
  bool Exists(const std::string& name) override { return platform::FileExists(name); }

  bool Read(const std::string& name, std::vector<uint8_t>& out) override {
    return platform::ReadWholeFile(name, out);
  }

  bool Write(const std::string& name, const std::vector<uint8_t>& data) override {
    return platform::WriteFileAtomic(name, data.data(), data.size(), 0755);
  }

  bool Rename(const std::string& from, const std::string& to) override {
    const std::optional<std::string> source = platform::ResolvePath(from);
    if (!source || !platform::FileExists(from)) return false;
    // Checked here because std::rename on POSIX systems would silently replace an existing target.
    if (platform::ResolvePath(to)) return false;  // anything there already
    const std::optional<std::string> target = platform::ResolveForWrite(to);
    if (!target) return false;
    const bool ok = std::rename(source->c_str(), target->c_str()) == 0;
    // Dropped whether or not the rename worked, so later lookups do not rest on listings from
    // before it.
    platform::ForgetDirectoryCache();
    return ok;
  }

  bool Delete(const std::string& name) override {
    if (!platform::FileExists(name)) return false;
    const std::optional<std::string> path = platform::ResolvePath(name);
    const bool ok = path && std::remove(path->c_str()) == 0;
    platform::ForgetDirectoryCache();
    return ok;
  }
};

}  // namespace

ProgramFiles& InstallFolderFiles() {
  static InstallFolder files;
  return files;
}

std::vector<std::string> TextLines(const std::vector<uint8_t>& bytes) {
  std::vector<std::string> lines;
  std::string line;
  // Tells an unfinished last line from text that ended with a line end: "a" and "a\n" both give
  // one line.
  bool open = false;  // a line has begun that no line end closed yet
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = static_cast<char>(bytes[i]);
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      open = false;
      // Skips the LF of a CR LF pair, which would otherwise add an empty line. "a\r\n\nb" gives
      // "a", "" and "b".
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      line += c;
      open = true;
    }
  }
  if (open) lines.push_back(line);
  return lines;
}
