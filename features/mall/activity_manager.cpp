/*
 * Keeps one byte for each server activity flag and passes every accepted switch on to the chat log
 * and the mall. RevActivity stores the value first, so the bag discount set at its end already
 * sees the new state. IsActive throws for a flag out of range, while ActivityOn answers false.
 */
#include "features/mall/activity_manager.h"

#include <cstring>
#include <string>

#include "features/mall/activity_texts.h"
#include "features/mall/shopping_manager.h"
#include "hud/chat_log.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "platform/registration.h"
#include "text/offer_flags.h"

TActivityManager* ActivityManager = nullptr;

namespace {
constexpr int32_t kHalfPriceActivity = 10;
constexpr int32_t kBagsActivity = 19;
}  // namespace

void TActivityManager::ClearAll() {
  std::memset(Flags, 0, sizeof Flags);
}

bool TActivityManager::IsActive(int32_t flag) const {
  if (flag < 0 || flag >= kFlags) throw net::RangeError("activity flag out of range");
  return Flags[flag] != 0;
}

void TActivityManager::RevActivity(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t flag = r.u8();
  const uint8_t value = r.u8();
  if (flag == kHalfPriceActivity && SpecActionSet) {
    if (value == 1)
      SpecFlagSet(SpecActionSet->MallHalfPrice());
    else
      SpecFlagClear(SpecActionSet->MallHalfPrice());
  }
  // The range is checked before the write, which would otherwise land outside Flags.
  if (flag >= kFlags) throw net::RangeError("activity flag out of range");
  Flags[flag] = value;
  // Any other value still switches the flag on, but tells nothing.
  if (value > 1) throw net::RangeError("activity value out of range");
  const TActivityTextPair& texts = TActivityTexts::Pair(flag);
  const std::string_view text = value == 1 ? texts.On : texts.Off;
  if (!text.empty() && TalkMsgForm) TalkMsgForm->AddMessage(0, std::string(text), 0, 255, 0);
  // The bags caps follow every switch, so a new catalogue is capped again.
  if (ShoppingManager) ShoppingManager->SetBagDiscount(IsActive(kBagsActivity));
}

// The tests run left to right, so IsActive is reached only with a manager and a valid flag, and
// cannot throw here.
bool ActivityOn(int32_t flag) {
  return ActivityManager && flag >= 0 && flag < TActivityManager::kFlags &&
         ActivityManager->IsActive(flag);
}
