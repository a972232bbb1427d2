#include "features/mall/eight_twelve_form.h"

#include "platform/registration.h"

namespace {
TEightTwelveForm instance;
}
TEightTwelveForm* EightTwelveForm = &instance;

void RegisterPointsShopEntry(registration::StepRegistry& Entry) {
  Entry.Register("PointsShop", [] {
    if (EightTwelveForm) EightTwelveForm->PointsChangePending = false;
  });
}
