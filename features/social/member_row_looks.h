#pragma once
#include <cstdint>

class TFq_GrBasic;

// The pictures a person's row shows on the friends and guild pages: the
// presence icon, the class icon with its hint and the blinking mail icon.
namespace memberrow {

// Shows the presence icon of state 0..3 (online, busy, in a line, offline);
// other states leave the icon as it is.
void ShowPresence(TFq_GrBasic& icon, int32_t state);

// Shows the class icon and hint of a job 7..10; other jobs leave it as it is.
void ShowJob(TFq_GrBasic& icon, uint8_t job);

// The mail icon: grey in the blink's second phase while mail waits.
void ShowMail(TFq_GrBasic& icon, bool waiting, int32_t blinkPhase);

}  // namespace memberrow
