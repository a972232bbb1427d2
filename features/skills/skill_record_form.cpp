#include "features/skills/skill_record_form.h"

#include <string>

#include "net/composer.h"
#include "net/connect.h"

void SendSkillRecordState(uint8_t Code) {
  TGy_SkillRecordForm::RequestText = std::string(1, char(Code));
  if (FConnect) FConnect->Send(5, 18, Code);
}

void RegisterSkillRecordRequests(net::Composer& Builders) {
  Builders.on(
      5, 18,
      [](uint8_t, uint32_t, net::BodyList& out) {
        out.add(std::string("\x05\x12", 2) + TGy_SkillRecordForm::RequestText);
      },
      "skill record");
}
