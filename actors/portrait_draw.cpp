/*
 * Draws a figure's portrait, head or single NPC part through the role drawer, choosing the picture
 * set and number by body type. The drawing functions differ in the picture, frame set and selector
 * they pick, and they all end in the local Draw, which lends the figure its mirror flag for one
 * call. NPC pictures are read from the NPC table, and an id without a record there gets no such
 * picture.
 */
#include "actors/portrait_draw.h"

#include <string_view>

#include "actors/figure_links.h"
#include "actors/human.h"
#include "data/item_table.h"
#include "data/lookups.h"
#include "data/map_rules.h"
#include "data/npc_table.h"
#include "platform/hook_calls.h"

namespace {

constexpr uint8_t kItemFigure = 250;
constexpr int32_t kGameMasterPicture = 8099;

// NPC pictures drawn from another picture of their set.
int32_t PortraitPicture(int32_t Picture) {
  if (Picture == 8001) return 8172;
  if (Picture == 8004) return 8181;
  return Picture;
}

// Mirror flips the picture for this draw only; the figure keeps its own flip.
void Draw(THuman& Human, std::string_view Set, int32_t Picture, uint8_t FrameSet, uint8_t Selector,
          uint8_t Mirror = 0) {
  // Callers pass on the result of SelectRoleShowPart unchecked, so an empty set name has to end
  // here.
  if (Set.empty()) return;
  const uint8_t flip = Human.RoleDraw.FlipH;
  Human.RoleDraw.FlipH = Mirror != 0 ? 1 : 0;
  RoleDrawer().DrawRole(Set, Picture, FrameSet, Human.FrameCount, Human.FrameIndex, Human, 0,
                        Selector, 1, 255, 0, 0, 0);
  Human.RoleDraw.FlipH = flip;
}

// The NPC table's role-show picture of the id, drawn from the member of
// "008" that holds it.
void DrawNpcPicture(THuman& Human, uint32_t Id, uint8_t FrameSet, bool Replace, uint8_t Mirror) {
  if (!NpcTable || NpcTable->IndexOf(Id) == 0) return;
  int32_t picture = NpcTable->RecordOf(Id).U16(94);
  // Portraits ask for the replacement and heads do not: 8001 is shown as 8172 in a portrait but
  // stays 8001 as a head.
  if (Replace) picture = PortraitPicture(picture);
  Draw(Human, RoleDrawer().SelectRoleShowPart(picture, "008"), picture, FrameSet, Human.StateByte,
       Mirror);
}

void DrawHead(THuman& Human, bool Alt) {
  // The negated Alt serves as the mirror flag, so the plain faces are flipped and the alternative
  // ones are not. Face pictures start 20 above the portrait ones: a LookVariant of 2 with body
  // type 3 gives 4623 here and 4603 in DrawHumanPortrait.
  const uint8_t action0 = Human.FrameSetForAction(0);
  switch (Human.BodyType) {
    case 3:
      Draw(Human, "004f", 4621 + int32_t(Human.LookVariant), action0, Human.StateByte, !Alt);
      break;
    case 4:
      Draw(Human, "005f", 5621 + int32_t(Human.LookVariant), Alt ? action0 : uint8_t(3),
           Human.StateByte, !Alt);
      break;
    case 0:
      DrawNpcPicture(Human, Human.CharId, action0, false, 0);
      break;
    default:
      break;
  }
}

}  // namespace

int32_t ItemFigurePicture(uint8_t ListNumber) {
  switch (ListNumber) {
    case 3:
      return 9054;
    case 4:
      return 9053;
    case 5:
      return 9055;
    case 6:
      return 9100;
    case 7:
    case 8:
      return 9086;
    case 9:
      return 9102;
    case 10:
      return 9101;
    case 11:
      return 9106;
    case 12:
      return 9105;
    default:
      return 9087;
  }
}

void DrawHumanPortrait(THuman& Human, uint8_t Mirror, bool UseFrameSet) {
  // A nonzero TransformNpcId wins over the figure's own id, for the NPC picture and the item
  // lookup alike. The head and part drawings read CharId regardless.
  const uint32_t id = Human.TransformNpcId != 0 ? Human.TransformNpcId : Human.CharId;
  const uint8_t frameSet = UseFrameSet ? Human.FrameSet : Human.FrameSetForAction(0);
  switch (Human.BodyType) {
    case 0: {
      // On the login screens the figure's id is not an account yet: the
      // local account decides.
      const bool gameMaster = IsGameMasterKind(AccountKind(int32_t(id))) ||
                              links::Ask(FigureLinks().LoginScreenGameMaster, false);
      // Tested before the NPC table is asked, so this picture needs no record there. The digits
      // are written into the figure itself and stay 4 after the draw, while the flip is restored.
      if (gameMaster) {
        Human.PattDigits.fill(4);
        Draw(Human, "008", kGameMasterPicture, 0, 0, Mirror);
        return;
      }
      DrawNpcPicture(Human, id, frameSet, true, Mirror);
      break;
    }
    case 3:
      Draw(Human, "004f", 4601 + int32_t(Human.LookVariant), frameSet, Human.StateByte, Mirror);
      break;
    case 4:
      Draw(Human, "005f", 5601 + int32_t(Human.LookVariant), frameSet, Human.StateByte, Mirror);
      break;
    case kItemFigure: {
      // Without an item table the list number is 0, which ItemFigurePicture answers with its
      // default 9087.
      const uint8_t n = ItemTable ? ItemTable->GetListNumber39096(uint16_t(id)) : 0;
      const int32_t picture = ItemFigurePicture(n);
      Draw(Human, RoleDrawer().SelectRoleShowPart(picture, "009"), picture, 0, Human.StateByte,
           Mirror);
      break;
    }
    default:
      break;
  }
}

void DrawNpcPart(THuman& Human, uint8_t Part, uint8_t Mirror) {
  if (Human.BodyType != 0 || !NpcTable || NpcTable->IndexOf(Human.CharId) == 0) return;
  if (Part == 0 || Part > 13) return;
  // Parts 1-3 and 13, 4-6, 7-9, 10-12 read the four part words.
  static constexpr uint32_t kWordOffset[4] = {118, 83, 85, 87};
  // Part 13 is taken out first because (13 - 1) / 3 is 4, one past the end of the offsets. Part 5
  // gives index 1 and so reads the word at 83.
  const uint32_t offset = Part == 13 ? 118 : kWordOffset[(Part - 1) / 3];
  const int32_t picture = NpcTable->RecordOf(Human.CharId).U16(offset);
  // A part word of 0 means the NPC has no such part.
  if (picture == 0) return;
  // The three parts sharing a word differ by selector: part 5 gives (5 - 1) % 3 = 1. Part 13
  // shares its word with parts 1 to 3 and is told apart by frame set 2.
  const uint8_t variant = Part == 13 ? 0 : uint8_t((Part - 1) % 3);
  const uint8_t frameSet = Part == 13 ? 2 : 0;
  Draw(Human, RoleDrawer().SelectRoleShowPart(picture, "008un"), picture, frameSet, variant,
       Mirror);
}

void DrawHumanAltFigure(THuman& Human) {
  const int32_t picture = 1000 + int32_t(Human.BodyPicture);
  Draw(Human, "001", picture, Human.FrameSetForAction(THuman::ActionOfFrameSet(Human.FrameSet)),
       255);
}

void DrawHumanHead(THuman& Human) {
  DrawHead(Human, false);
}
void DrawHumanHeadAlt(THuman& Human) {
  DrawHead(Human, true);
}

void DrawHumanPortraitSpecial(THuman& Human) {
  // The look's own face set stands in for its alternative set.
  if (Human.BodyType == 3 || Human.BodyType == 4) DrawHumanPortrait(Human, 0, true);
}
