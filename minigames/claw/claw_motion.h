#pragma once
#include <cstdint>

class TCatcher;

// What the two claw machines do alike with the claw and the dolls of their
// case: the grab test, the held doll's motions and pose, the doll's name
// under the mouse.
namespace catch_doll {

class TDollSet;
class TNpcDoll;

// How a grab ended on this step, if it did.
enum class TGrabEnd : uint8_t { None, WithDoll, Empty };

// The doll the claw holds; null for none.
TNpcDoll* HeldDoll(const TCatcher& C, const TDollSet& Dolls);
// The held doll's kind when the take is firm, else 0.
int32_t HeldDollKind(const TCatcher& C, const TDollSet& Dolls);
// While the claw is down and holds nothing: a loose, then a firm take of the
// dolls in the case (from the front).
void CheckGrab(TCatcher& C, TDollSet& Dolls);
// The held doll follows the claw up, home and into the chute; at the end of
// a grab with a doll its pose goes back to lying.
TGrabEnd UpdateDolls(TCatcher& C, TDollSet& Dolls);
void HeldPose(const TCatcher& C, TDollSet& Dolls);
void DrawNameLabel(TDollSet& Dolls);

}  // namespace catch_doll
