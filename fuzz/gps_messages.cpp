// The GPS windows' replies: the input is split into chunks (a mode byte, a
// length byte, that many bytes); mode 0 takes the bytes as a body of major
// 74 from the minor on, mode 1 as the location list 88/12 after its minor,
// mode 2 as the rest of a point charge 88/30 after its sub-code 11, mode 3
// sends the service opening 104/5, mode 4 pages and presses the list's rows,
// mode 5 takes the bytes as an EXP-bonus page (major 97, no minor) and
// presses its rows, mode 6 as the spa visit states 62/63 after their minor.
// The program's own registration and wiring dispatch them over the three
// windows. The list never holds fewer names than its count needs, nor more
// lines than a page.
#include <cstddef>
#include <cstdint>
#include <string>

#include "features/events/scene_exp_form.h"
#include "features/events/spa_form.h"
#include "features/travel/gps_form.h"
#include "features/travel/gps_list_form.h"
#include "features/travel/new_gps_form.h"
#include "fuzz/net_fuzz_world.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/gps_list.h"

namespace {

struct World : NetFuzzWorld {
  TFq_TalkMsgFormPlus timed;
  TGPSForm points;
  TGPS2Form list;
  TNewGpsForm goTo;
  TOq_SceneExpForm expList;
  TOq_SpaForm spa;
  std::string body;

  World() {
    Oq_SceneExpForm = &expList;
    Oq_SpaForm = &spa;
    TimedMsgBox = &timed;
    GPSForm = &points;
    GPS2Form = &list;
    NewGpsForm = &goTo;
  }
  ~World() {
    NewGpsForm = nullptr;
    GPS2Form = nullptr;
    GPSForm = nullptr;
    TimedMsgBox = nullptr;
    Oq_SpaForm = nullptr;
    Oq_SceneExpForm = nullptr;
  }

  void Send(uint8_t major, std::initializer_list<char> head, std::string_view rest) {
    body.assign(1, char(major));
    body.append(head.begin(), head.end());
    body.append(rest);
    connect.DispatchBody(body);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world;
  world.Reset();
  ForEachChunk(data, size, 7, [](uint8_t mode, std::string_view bytes) {
    switch (mode) {
      case 0:
        world.Send(74, {}, bytes);
        break;
      case 1:
        world.Send(88, {char(12)}, bytes);
        break;
      case 2:
        world.Send(88, {char(30), char(11)}, bytes);
        break;
      case 3:
        world.Send(104, {char(5)}, bytes);
        break;
      case 5:
        world.Send(97, {}, bytes);
        for (int32_t row = 0; row <= TOq_SceneExpForm::kRows + 1; ++row) {
          world.expList.GoTo(row);
          world.expList.Teleport(row);
        }
        world.expList.NextPage();
        break;
      case 6:
        world.Send(62, {char(63)}, bytes);
        world.spa.NextPage();
        world.spa.Paint();
        break;
      default:
        for (const char c : bytes) {
          const int32_t row = uint8_t(c) % 7;
          if (c & 0x80)
            world.list.PrevPage();
          else
            world.list.NextPage();
          world.list.WalkToEntry(row);
          world.list.TeleportToEntry(row);
        }
        break;
    }
    const TGPS2Form& l = world.list;
    if (l.Count < 0 || l.Names.size() < size_t(l.Count) + 1 || l.Names.size() < 6 ||
        l.Ids.size() != l.Names.size() || l.List->Count() > TGPS2Form::kRows ||
        l.PageCount != (l.Count + 4) / 5)
      __builtin_trap();
  });
  return 0;
}
