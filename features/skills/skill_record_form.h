#pragma once
#include <cstdint>
#include <string>

#include "gui/forms/fixed_form.h"

namespace net {
class Composer;
}

// The skill record window. Its request text is the body of 5/18 after the
// two codes; every sender puts its status byte there first (4 the auto-mode
// windows, 5 the battle bar's auto button, 6 or 7 automatic play).
class TGy_SkillRecordForm : public TFq_FixedForm {
 public:
  TGy_SkillRecordForm() { ClassTag = "TGy_SkillRecordForm"; }
  // One text for the program, held before the window is built.
  static inline std::string RequestText;
};

// Sets the status byte as the whole request text and sends 5/18.
void SendSkillRecordState(uint8_t Code);
// 5/18: [5][18] then the request text.
void RegisterSkillRecordRequests(net::Composer& Builders);
