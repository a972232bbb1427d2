// The event-file reader and the conversion into the runtime tables.
#include <cstddef>
#include <cstdint>
#include <span>

#include "features/events/event_file.h"
#include "features/events/event_objects.h"
#include "platform/message_box.h"

// Parses the input as an event file, converts an accepted scene into fresh tables and traps when a
// table count exceeds its limit; a refused parse or conversion ends the run normally.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static platform::RecordingMessageBox boxes;  // the reader's messages go nowhere
  platform::SetMessageBoxService(&boxes);
  boxes.Log.clear();
  auto scene = ReadEventFile(std::span<const uint8_t>(data, size));
  if (!scene) return 0;
  TEventTables tables;
  try {
    // Odd marks answer true and even ones false (7 yes, 8 no), so conversion can meet both
    // answers.
    ConvertScene(*scene, tables, [](uint16_t mark) { return mark % 2 == 1; });
  } catch (const EventConvertError&) {
    // A conversion that throws must leave no roles or doors behind.
    if (tables.RoleCount() != 0 || tables.DoorCount() != 0) __builtin_trap();
    return 0;
  }
  if (tables.RoleCount() > 100 || tables.EventCount() > 150 || tables.DoorCount() > 300 ||
      tables.MineCount() > 30 || tables.MenuCount() > 50 || tables.FightCount() > 100 ||
      tables.LeadEventCount() > 50 || tables.LeadGroupCount > 50)
    __builtin_trap();
  // Fights count from 1; the limit of 100 checked above keeps this 16-bit index from wrapping.
  for (uint16_t i = 1; i <= tables.FightCount(); ++i)
    tables.FightByNumber(tables.Fights[i].Slot);
  return 0;
}
