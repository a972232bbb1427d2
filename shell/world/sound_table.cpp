/*
 * Turns the sound name file into an in-memory table that is replaced whole at each load and looked
 * up by number from 1.
 */
#include "shell/world/sound_table.h"

#include "platform/bytes.h"

#include <vector>

#include "platform/files.h"
#include "platform/message_box.h"
#include "shell/world/game_control.h"

TSoundTable SoundTableNames;

namespace {
constexpr const char* kSoundTableFile = "sound\\soundtabel.txt";
}

std::string_view TSoundTable::Name(int32_t n) const {
  if (n < 1 || size_t(n) > Names.size()) return {};
  return Names[size_t(n) - 1];
}

TSoundTable ParseSoundTable(std::string_view text) {
  TSoundTable table;
  bool heading = true;
  for (const std::string_view line : platform::TextLines(text)) {
    if (heading) {
      heading = false;
      continue;
    }
    if (table.Names.size() >= size_t(TSoundTable::kCapacity)) break;
    table.Names.emplace_back(line);
  }
  // With a heading and three names Count becomes 4, so valid numbers run from 1 to Count - 1.
  table.Count = int32_t(table.Names.size()) + 1;
  return table;
}

void TFCtrl::LoadMusicTable() {
  std::vector<uint8_t> bytes;
  // On a missing or unreadable file the table from an earlier load stays in place and no error
  // reaches the caller.
  if (!platform::FileExists(kSoundTableFile) || !platform::ReadWholeFile(kSoundTableFile, bytes)) {
    platform::ShowMessage("Music file not found");
    return;
  }
  SoundTableNames =
      ParseSoundTable(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}
