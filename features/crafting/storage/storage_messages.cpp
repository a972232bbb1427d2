/*
 * Ties the network majors 68 and 99 to the window objects that own their data. A sender first
 * stages its bytes in its object, then asks for the send, and the builder here reads them back, so
 * staging has to come first. Replies go to handlers of the same objects and are dropped while the
 * object does not exist.
 */
#include "features/crafting/storage/storage_messages.h"

#include <string_view>

#include "features/crafting/storage/extra_pack_form.h"
#include "features/crafting/storage/tactics_bag.h"
#include "items/storage_window_links.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "player/player.h"

namespace storage_messages {

constexpr const char* kOwner = "crafting";

void BuildPackRequest(uint8_t minor, uint32_t, net::BodyList& out) {
  if (!ExtraPackForm) return;
  const TGy_MiniThingGridForm& f = *ExtraPackForm;
  net::Body body(68, minor);
  body.u8(f.StagedFirst);
  // Minor 4 is one byte long, the first staged one; minors 1 to 3 carry all three.
  if (minor != 4) body.u8(f.StagedSecond).u8(f.StagedCount);
  out.add(body);
}

void BuildTacticsRequest(uint8_t minor, uint32_t, net::BodyList& out) {
  if (!TacticsBagManage) return;
  // RequestBytes is the whole body. Send clears it again, so it has to be read while that call
  // runs.
  out.add(net::Body(99, minor).bytes(TacticsBagManage->RequestBytes).take());
}

template <void (TGy_MiniThingGridForm::*Handler)(std::string_view)>
void ToPacks(std::string_view payload) {
  if (ExtraPackForm) (ExtraPackForm->*Handler)(payload);
}

void ShowPacks(std::string_view) {
  if (ExtraPackForm) ExtraPackForm->Show();
}

void ToTacticsBags(std::string_view payload) {
  if (TacticsBagManage) TacticsBagManage->RecvTacticsBags(payload);
}

// Rented storage: the packs take items again (1) or only give them back (2).
}  // namespace storage_messages

void RegisterStorageMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  namespace m = storage_messages;
  using F = TGy_MiniThingGridForm;
  for (uint8_t minor = 1; minor <= 4; ++minor)
    Builders.on(68, minor, m::BuildPackRequest, m::kOwner);
  Handlers.on(68, 1, m::ToPacks<&F::RevTake>, m::kOwner);
  Handlers.on(68, 2, m::ToPacks<&F::RevMove>, m::kOwner);
  Handlers.on(68, 3, m::ToPacks<&F::RevPut>, m::kOwner);
  Handlers.on(68, 4, m::ToPacks<&F::RevPacks>, m::kOwner);
  // Minors 5 to 8 are claimed with a handler that ignores its payload.
  Handlers.on(
      68, {5, 6, 7, 8}, [](std::string_view) {}, m::kOwner);
  Handlers.on(68, 9, m::ShowPacks, m::kOwner);
  Handlers.on(68, 10, m::ToPacks<&F::RevRemove>, m::kOwner);
  for (uint8_t minor : {3, 4, 6})
    Builders.on(99, minor, m::BuildTacticsRequest, m::kOwner);
  Handlers.on(99, {0, 3, 4, 5, 6, 10}, m::ToTacticsBags, m::kOwner);
}
