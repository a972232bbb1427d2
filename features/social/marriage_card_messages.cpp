// The lover card's and the divorce dialog's rows of major 45, and the
// requests of the couple list and the cash gift.
#include <string_view>

#include "actors/human.h"
#include "features/social/marry_card.h"
#include "features/social/marry_divorce.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"

namespace {

constexpr std::string_view kMarriageCardOwner = "lover card and divorce";

template <void (TMarryCard::*Handler)(std::string_view)>
net::Handler ToCard() {
  return [](std::string_view payload) { (MarryCardForm().*Handler)(payload); };
}

template <void (TMarryDivorce::*Handler)(std::string_view)>
net::Handler ToDivorce() {
  return [](std::string_view payload) { (MarryDivorceForm().*Handler)(payload); };
}

}  // namespace

void RegisterMarriageCardMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  Handlers.on(45, {3, 25}, ToCard<&TMarryCard::RevSpouse>(), kMarriageCardOwner);
  Handlers.on(45, 4, ToCard<&TMarryCard::RevSpouseEquip>(), kMarriageCardOwner);
  Handlers.on(45, 5, ToCard<&TMarryCard::RevSpouseNickname>(), kMarriageCardOwner);
  Handlers.on(45, 6, ToCard<&TMarryCard::RevStatus>(), kMarriageCardOwner);
  Handlers.on(45, 7, ToCard<&TMarryCard::RevSpouseText2>(), kMarriageCardOwner);
  Handlers.on(45, 8, ToCard<&TMarryCard::RevSpouseStats>(), kMarriageCardOwner);
  Handlers.on(45, 9, ToCard<&TMarryCard::RevSpouseId>(), kMarriageCardOwner);
  Handlers.on(45, 10, ToCard<&TMarryCard::RevLocation>(), kMarriageCardOwner);
  Handlers.on(45, 31, ToCard<&TMarryCard::RevTeleportRefusal>(), kMarriageCardOwner);
  Handlers.on(45, 23, ToDivorce<&TMarryDivorce::RevSpouse>(), kMarriageCardOwner);
  Handlers.on(45, 32, ToDivorce<&TMarryDivorce::RevOfflineSpouse>(), kMarriageCardOwner);
  Handlers.on(
      45, 24,
      [](std::string_view payload) {
        TMarryDivorce& dialog = MarryDivorceForm();
        // The dialog hides even after a cut reply.
        struct HideAfter {
          TMarryDivorce& Dialog;
          ~HideAfter() { Dialog.Hide(); }
        } hide{dialog};
        dialog.RevResult(payload);
      },
      kMarriageCardOwner);

  // The gift's receiver and amount stay with the cash gift window: the
  // request carries its codes only. 45/4 (the refresh) is composed with the
  // developer requests, the codes alone as well.
  Builders.on(
      45, {2, 13, 14, 15},
      [](uint8_t minor, uint32_t, net::BodyList& out) { out.add(net::Body(45, minor).take()); },
      kMarriageCardOwner);
  Builders.on(
      45, 12,
      [](uint8_t, uint32_t answer, net::BodyList& out) {
        const TMarryDivorce& dialog = MarryDivorceForm();
        net::Body body(45, 12);
        body.u32(dialog.Own->CharId).u32(dialog.SpouseFigure->CharId).u8(uint8_t(answer));
        out.add(body);
      },
      kMarriageCardOwner);
}
