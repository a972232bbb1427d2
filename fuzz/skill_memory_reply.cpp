// Reply 5/11 of the skill memory page: any body (from the minor on) either
// fills the player's five remembered skills or ends with a range error;
// nothing is read outside it.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "features/skills/skill_record_form.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"
#include "player/player.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static net::Dispatcher handlers;
  static bool registered = false;
  static TPlayer player;
  static TGy_SkillRecordForm form;
  if (!registered) {
    RegisterSkillRecordReplies(handlers);
    registered = true;
  }
  LocalPlayer = &player;
  SkillRecordForm = &form;
  try {
    handlers.DispatchMessage(5, std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const std::out_of_range&) {
    // A short body ends the handler, as the receive loop logs it.
  }
  if (form.FMemoryList->Count() > 5) __builtin_trap();
  return 0;
}
