// The skill teacher's lists: the first input byte picks the player's (23/251)
// or a partner's (23/252), the rest is the body after the minor. Skills
// 12001..12004 chain their first prerequisites (12003 needs 12002 needs
// 12001, 12004 needs itself); the local player's pet in slot 1 knows 12001
// and 12002. After each list both windows refresh their slots as a frame
// does. A list cut short ends the message; nothing reads outside a buffer.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "actors/follow_npc.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "features/skills/skill_study_forms.h"
#include "fixtures/table_writers.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "player/local_player.h"
#include "player/player.h"

namespace {

struct World {
  net::Dispatcher handlers;
  net::Composer builders;
  TFSkill skills;
  TFNpc npcs;
  TPlayer player{0};
  TSkillStudyForm form;
  TSkillNpcStudyForm npcForm;

  World() {
    namespace sf = tables::skill_field;
    namespace nf = tables::npc_field;
    tables::ListNoticeSink notices;
    fixtures::TableFileWriter w(tables::kSkillLayout);
    const uint16_t firsts[] = {0, 12001, 12002, 12004};
    for (uint16_t i = 0; i < 4; ++i)
      w.Add()
          .U16(sf::Id, uint16_t(12001 + i))
          .U16(sf::Key, uint16_t(i + 1))
          .U8(sf::MaxGrade, 3)
          .U16(sf::Prerequisite1, firsts[i]);
    skills.LoadFromBytes(w.Write(), {}, notices);
    SkillTable = &skills;
    fixtures::TableFileWriter n(tables::kNpcLayout);
    n.Add().U16(nf::Id, 3001).U16(nf::Skills, 12001).U16(nf::Skills + 2, 12002);
    npcs.LoadFromBytes(n.Write(), {}, notices);
    NpcTable = &npcs;
    player.Pets[1] = std::make_unique<TFollowNpc>(3001, 0);
    player.Pets[1]->CharId = 3001;
    player.CurrentPetSlot = 1;
    LocalPlayer = &player;
    SkillStudyForm = &form;
    SkillNpcStudyForm = &npcForm;
    RegisterSkillStudyMessages(handlers, builders);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world;
  if (size == 0) return 0;
  std::string payload(1, char(data[0] % 2 ? 252 : 251));
  payload.append(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    world.handlers.DispatchMessage(23, payload);
  } catch (const std::exception&) {
    // A list shorter than its count ends the message.
  }
  world.form.RefreshSlots();
  world.npcForm.RefreshSlots();
  return 0;
}
