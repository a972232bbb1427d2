#include "actors/portrait_draw.h"

#include <string_view>

#include "actors/figure_links.h"
#include "actors/human.h"
#include "data/npc_table.h"

namespace {

// NPC pictures drawn from another picture of their set.
int32_t PortraitPicture(int32_t Picture) {
  if (Picture == 8001) return 8172;
  if (Picture == 8004) return 8181;
  return Picture;
}

}  // namespace

void DrawHumanPortrait(THuman& Human, uint8_t, bool UseFrameSet) {
  const uint8_t frameSet = UseFrameSet ? Human.FrameSet : Human.FrameSetForAction(0);
  TRoleDrawer& drawer = RoleDrawer();
  const auto draw = [&](std::string_view Set, int32_t Picture) {
    drawer.DrawRole(Set, Picture, frameSet, Human.FrameCount, Human.FrameIndex, Human, 0,
                    Human.StateByte, 1, 255, 0, 0, 0);
  };
  switch (Human.BodyType) {
    case 3:
      draw("004f", 4601 + int32_t(Human.BodyPicture));
      break;
    case 4:
      draw("005f", 5601 + int32_t(Human.BodyPicture));
      break;
    case 0: {
      const uint32_t id = Human.TransformNpcId != 0 ? Human.TransformNpcId : Human.CharId;
      if (!NpcTable || NpcTable->IndexOf(id) == 0) return;
      const int32_t picture = PortraitPicture(NpcTable->RecordOf(id).U16(94));
      const std::string_view member = drawer.SelectRoleShowPart(picture, "008");
      if (!member.empty()) draw(member, picture);
      break;
    }
    default:
      break;
  }
}

void DrawHumanPortraitSpecial(THuman& Human) {
  // The least form: the look's own face set stands in for its alternative
  // set until the whole portrait drawing lands.
  if (Human.BodyType == 3 || Human.BodyType == 4) DrawHumanPortrait(Human, 0, true);
}
