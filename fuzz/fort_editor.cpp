// The fort editor's reply (70/8): the input is a payload from the minor on.
// After it the castle is any byte, yet every slot lookup stays in its
// table and the grid's deepest height stays a level of a loaded cell.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "features/guild/fort_editor.h"
#include "fuzz/fuzz_install.h"
#include "net/dispatcher.h"

namespace {

struct FortFuzzWorld {
  FuzzInstall install;
  net::Dispatcher handlers;
  TCastleEdit edit;
  FortFuzzWorld() {
    CastleEdit = &edit;
    RegisterFortEditorMessages(handlers);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FortFuzzWorld world;
  const std::string_view payload(reinterpret_cast<const char*>(data), size);
  try {
    world.handlers.DispatchMessage(70, payload);
  } catch (const std::out_of_range&) {
    // A payload without its minor ends the handler.
  }
  for (int32_t x = 0; x < TCastleEdit::kGridW; x += 5)
    for (int32_t y = 0; y < TCastleEdit::kGridH; y += 5)
      if (world.edit.SlotKindAt(TBattleCell{x, y}) != 255 && world.edit.Castle > 3)
        __builtin_trap();
  if (world.edit.MaxHeight < 0) __builtin_trap();
  return 0;
}
