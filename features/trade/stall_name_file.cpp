/*
 * Keeps a character's stall names in a small text file, one per line, and rewrites the whole file
 * on each change. Load and Save take the same path: name the file from the local player's id, turn
 * away a bad line number, read all lines, and reset the file to defaults when the line count is
 * wrong. A file that is there but cannot be read stops both before any write, so a read error does
 * not cost the stored names.
 */
#include "features/trade/stall_name_file.h"

#include <vector>

#include "features/trade/stall_windows.h"
#include "platform/bytes.h"
#include "platform/debug_log.h"
#include "platform/files.h"
#include "player/local_player.h"
#include "player/player.h"

namespace stall_names {
namespace {

constexpr int kLines = 3;
constexpr size_t kReadLimit = 4096;

std::string LocalFileName() {
  return LocalPlayer ? FileName(LocalPlayer->CharId) : std::string();
}

// The file's lines, or nothing when it does not exist or cannot be read
// (Unreadable set: a file that is there but could not be read is left alone).
std::optional<std::vector<std::string>> ReadLines(const std::string& name, bool& Unreadable) {
  std::vector<uint8_t> bytes;
  platform::ReadFailure why = platform::ReadFailure::None;
  Unreadable = false;
  if (!platform::ReadWholeFile(name, bytes, kReadLimit, &why)) {
    Unreadable = why != platform::ReadFailure::Missing;
    return std::nullopt;
  }
  // The view borrows from bytes, which is gone on return, so each line is copied into a string of
  // its own.
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::vector<std::string> lines;
  for (const std::string_view line : platform::TextLines(text))
    lines.emplace_back(line);
  return lines;
}

void WriteLines(const std::string& name, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines)
    text += line + "\r\n";
  // The directory comes first because the file lies inside it; if that step fails, the write is
  // not tried.
  if (!platform::CreateDir("User") || !platform::WriteFileAtomic(name, text.data(), text.size()))
    platform::DeveloperLogLine("stall names not written: " + name);
}

void WriteDefaults(const std::string& name) {
  WriteLines(name, std::vector<std::string>(kLines, kDefaultName));
}

bool ValidLine(int line) {
  return line >= 1 && line <= kLines;
}

}  // namespace

std::string FileName(uint32_t CharId) {
  // The cast turns ids from 2^31 up negative: 4294967295 gives VN-1VenderName.txt.
  return "User\\VN" + std::to_string(int32_t(CharId)) + "VenderName.txt";
}

std::optional<std::string> Load(int Line) {
  const std::string name = LocalFileName();
  if (name.empty() || !ValidLine(Line)) return std::nullopt;
  bool unreadable = false;
  const auto lines = ReadLines(name, unreadable);
  if (unreadable) return std::nullopt;
  if (!lines || lines->size() != size_t(kLines)) {
    WriteDefaults(name);
    return std::nullopt;
  }
  const std::string& text = (*lines)[size_t(Line - 1)];
  if (!StallNameAccepted(text)) return std::nullopt;
  return text;
}

void Save(int Line, const std::string& Name) {
  const std::string name = LocalFileName();
  if (name.empty() || !ValidLine(Line)) return;
  bool unreadable = false;
  auto lines = ReadLines(name, unreadable);
  if (unreadable) return;
  // The reset comes before the name check, so a malformed file is replaced even when Name would be
  // refused.
  if (!lines || lines->size() != size_t(kLines)) {
    WriteDefaults(name);
    return;
  }
  if (!StallNameAccepted(Name)) return;
  (*lines)[size_t(Line - 1)] = Name;
  WriteLines(name, *lines);
}

}  // namespace stall_names
