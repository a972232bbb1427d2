/*
 * Writes the fort_editor inputs, each one a single 70/8 message without its major byte. Short
 * messages are put together field by field, while slots and layouts come from the fixture writers.
 * All of them pass through one local helper that strips the major and stores the rest.
 */
#include "fuzz/seeds/fort_editor_seeds.h"

#include <cstdint>
#include <string>

#include "fixtures/demo_fort_editor.h"
#include "fixtures/frame_writer.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

void WriteFortEditorSeeds(const std::string& root) {
  using fixtures::BodyWriter;
  // Bodies from the minor on: the major byte goes.
  const auto seed = [&](const std::string& name, const std::string& body) {
    // The "leave" body 70, 8, 2 is stored as 8, 2. An empty body would make substr throw, so at
    // least the major must be present.
    const std::string payload = body.substr(1);
    WriteSeed(root, "fort_editor", name, fixtures::Bytes(payload.begin(), payload.end()));
  };
  const fixtures::FortLayouts layouts;
  seed("enter_build", BodyWriter(70, 8).u8(1).u8(2).u8(1).take());
  seed("enter_castle_9", BodyWriter(70, 8).u8(1).u8(1).u8(9).take());
  seed("leave", BodyWriter(70, 8).u8(2).take());
  seed("switch", BodyWriter(70, 8).u8(3).u8(3).take());
  seed("branch", BodyWriter(70, 8).u8(4).take());
  seed("slot", fixtures::FortSlotBody(3, 13, 5, 1));
  seed("slot_out_of_range", fixtures::FortSlotBody(1, 30, 9, 1));
  seed("layout", fixtures::FortLayoutBody(layouts, 1));
  // The layout is built once and halved by its own length, so the cut follows any change in the
  // layout's size.
  const std::string layout = fixtures::FortLayoutBody(layouts, 2);
  seed("layout_cut", layout.substr(0, layout.size() / 2));
  seed("failure", BodyWriter(70, 8).u8(7).u8(7).take());
}

}  // namespace fuzzseeds
