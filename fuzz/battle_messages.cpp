// The battle messages. The input is a run of chunks, each a mode byte, a
// length byte and that many bytes: modes 0 to 4 hand the bytes as a body of
// major 11, 50, 51, 52 or 53 (from the minor on) to the dispatcher; mode 5
// sets the local player's battle role from its first byte and, by the low
// bit of its second, whether a battle field stands (the next bit: its hover
// mode; the one after: a battle of scene 59003); mode 6 hands the bytes as
// a body of major 81 (the battle clock), mode 7 one of major 86 (the
// mission conditions and the organised battle's field messages). The chat
// bar, the timed message box, the battle manager and one building template
// (21001, on two cells) are present. Nothing may read or write
// outside a buffer; failures are logged and survived. The battle start, joins
// and leaves reach the battle manager. The world starts over
// after every input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "battle/field/fight_field.h"
#include "battle/flow/battle_messages.h"
#include "battle/flow/battle_start.h"
#include "battle/flow/fight_manage.h"
#include "battle/presentation/battle_ground.h"
#include "battle/ui/battle_main_form.h"
#include "fuzz/net_fuzz_world.h"
#include "gui/boxes/talk_msg_form.h"
#include "hud/chat_input_bar.h"
#include "world/scene_element.h"

namespace {

constexpr uint8_t kMajors[] = {11, 50, 51, 52, 53};
constexpr uint8_t kStateMode = 5;
constexpr uint8_t kClockMode = 6;
constexpr uint8_t kOrganMode = 7;

struct World : NetFuzzWorld {
  TFq_InputBar inputBar;
  TFq_TalkMsgFormPlus timedBox;
  TFightManage manage;

  TSwmData swm;

  World() {
    InputBar = &inputBar;
    TimedMsgBox = &timedBox;
    FightManage = &manage;
    swm.Numbers = {"0", "21001"};
    swm.Templates[1]->PairCount = 2;
    swm.Templates[1]->Pairs[2] = {1, 0};
    SwmData = &swm;
  }
  ~World() {
    SwmData = nullptr;
    InputBar = nullptr;
    TimedMsgBox = nullptr;
    FightManage = nullptr;
    CloseFightField();
    FreeBattleGround();
  }

  void SetState(std::string_view bytes) {
    Player().BattleRole = bytes.empty() ? 0 : uint8_t(bytes[0]);
    if (bytes.size() > 1 && (uint8_t(bytes[1]) & 1) != 0) {
      TFightField* f = OpenFightField(0, uint8_t(bytes[1]) >> 1 & 1, 0);
      if ((uint8_t(bytes[1]) >> 2 & 1) != 0) f->BattleCode = 59003;
    } else
      CloseFightField();
  }

  void Clear() {
    SetState({});
    FreeBattleGround();
    if (BattleMainForm) BattleMainForm->ResetTeam();
    BattlePackNames().clear();
    Player().AutoHealPills = 0;
    inputBar.Reset();
    manage.ResetOnLogin();
    Reset();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world;
  ForEachChunk(data, size, kOrganMode + 1, [](uint8_t mode, std::string_view bytes) {
    if (mode == kStateMode) {
      world.SetState(bytes);
      return;
    }
    const uint8_t major = mode == kClockMode ? 81 : mode == kOrganMode ? 86 : kMajors[mode];
    std::string body(1, char(major));
    body.append(bytes);
    world.connect.DispatchBody(body);
  });
  world.Clear();
  return 0;
}
