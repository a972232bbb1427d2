// The calendar's replies and its request of major 88, the activity mark of
// the local player, and the calendar's steps at world entry and return.
#include <cstdint>
#include <string_view>

#include "features/events/activity_form.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/registration.h"
#include "player/local_player.h"
#include "player/player.h"

namespace {

constexpr uint8_t kMajor = 88;
constexpr const char* kOwner = "event calendar";

// The method is a template argument, so each use is an ordinary function with nothing captured,
// ready to hand to the dispatcher. A reply that comes while there is no calendar window is
// dropped.
template <void (THv_ActivityForm::*Handler)(std::string_view)>
void ToCalendar(std::string_view payload) {
  if (Hv_ActivityForm) (Hv_ActivityForm->*Handler)(payload);
}

// One byte picks the notice. Code 4 has no text and opens the calendar instead; a code outside 1
// to 6 leaves early, so text is set whenever the box below is reached.
void RevEventReason(std::string_view payload) {
  net::Reader r(payload);
  const char* text = nullptr;
  switch (r.u8()) {
    case 1:
      text = "Event not start";
      break;
    case 2:
      text = "LV10+ required to join";
      break;
    case 3:
      text = "No activity now";
      break;
    case 4:
      if (Hv_ActivityForm) Hv_ActivityForm->Show();
      return;
    case 5:
      text = "You can enter once at a time";
      break;
    case 6:
      text = "Already participated";
      break;
    default:
      return;
  }
  if (TimedMsgBox) TimedMsgBox->ShowMessage(text, 2000, true, false);
}

}  // namespace

void RegisterActivityMessages(net::Dispatcher& handlers, net::Composer& builders) {
  // The activity mark: set while the player takes part in an activity.
  handlers.on(
      kMajor, 2,
      [](std::string_view) {
        if (LocalPlayer) LocalPlayer->ActivityOn = 1;
      },
      kOwner);
  handlers.on(
      kMajor, 3,
      [](std::string_view) {
        if (LocalPlayer) LocalPlayer->ActivityOn = 0;
      },
      kOwner);
  handlers.on(kMajor, 18, ToCalendar<&THv_ActivityForm::RevEventRecords>, kOwner);
  handlers.on(kMajor, 19, ToCalendar<&THv_ActivityForm::RevEventStates>, kOwner);
  handlers.on(kMajor, 20, ToCalendar<&THv_ActivityForm::RevGoToEvent>, kOwner);
  handlers.on(kMajor, 26, RevEventReason, kOwner);
  handlers.on(kMajor, 39, ToCalendar<&THv_ActivityForm::RevDayNumber>, kOwner);
  builders.on(
      kMajor, 14,
      [](uint8_t, uint32_t, net::BodyList& out) {
        // Send passes no slot: the body takes it from SelectedSlotText as it is built, so the
        // caller has to fill that string before sending 88/14. A missing window or an empty string
        // gives slot 0.
        const uint8_t slot = Hv_ActivityForm && !Hv_ActivityForm->SelectedSlotText.empty()
                                 ? uint8_t(Hv_ActivityForm->SelectedSlotText[0])
                                 : 0;
        out.add(net::Body(kMajor, 14).u8(slot).take());
      },
      kOwner);
}

void RegisterActivitySteps(registration::StepRegistry& Entry, registration::StepRegistry& Return) {
  // Entry clears this one flag and leaves the notices as they are; they go in the return step
  // below.
  Entry.Register("ActivityForm", [] {
    if (Hv_ActivityForm) Hv_ActivityForm->LuckyStarNoted = 0;
  });
  Return.Register("EventCalendar", [] {
    if (Hv_ActivityForm) Hv_ActivityForm->ClearNotices();
  });
}
