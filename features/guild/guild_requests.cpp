// The guild requests of the guild pages and the permission windows.
#include "features/guild/guild_requests.h"

#include "features/guild/guild_manage.h"
#include "net/composer.h"
#include "player/local_player.h"
#include "player/player.h"

// One shared object, built at the first call and returned by reference. Values written through it
// stay until overwritten, and the 39/57 builder reads them from here.
TStrongholdRequest& StrongholdRequest() {
  static TStrongholdRequest request;
  return request;
}

void RegisterGuildPageRequests(net::Composer& Builders) {
  constexpr std::string_view kOwner = "guild";
  Builders.on(
      39, {6, 8},
      [](uint8_t minor, uint32_t, net::BodyList& out) { out.add(net::Body(39, minor).take()); },
      kOwner);
  // The member the guild model's target names.
  Builders.on(
      39, {2, 7, 11, 12},
      [](uint8_t minor, uint32_t, net::BodyList& out) {
        // Without a model no body is added to the list.
        if (!OrganManage) return;
        // The sender passes no id, so TargetId must be set before the request is built.
        out.add(net::Body(39, minor).u32(OrganManage->TargetId).take());
      },
      kOwner);
  Builders.on(
      39, 14,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (!OrganManage) return;
        out.add(net::Body(39, 14).u32(OrganManage->TargetId).u8(OrganManage->AnswerCode).take());
      },
      kOwner);
  Builders.on(
      39, 16,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (!OrganManage) return;
        net::Body body(39, 16);
        // The pair count travels in one byte, so RightsPairs must hold no more than 255 entries.
        // Three pairs give 4 + 1 + 6 = 11 bytes after the message numbers.
        body.u32(OrganManage->TargetId).u8(uint8_t(OrganManage->RightsPairs.size()));
        for (const auto& [right, value] : OrganManage->RightsPairs)
          body.u8(right).u8(value);
        out.add(body.take());
      },
      kOwner);
  Builders.on(
      39, 57,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (!LocalPlayer) return;
        const TStrongholdRequest& r = StrongholdRequest();
        // InsideStronghold stays out of the body; it is only local state.
        out.add(
            net::Body(39, 57).u32(LocalPlayer->CharId).u16(r.Scene).u8(r.ModeA).u8(r.ModeB).take());
      },
      kOwner);
}
