#pragma once
// Helpers shared by the figure drawing files.
#include <cstdint>
#include <string_view>

#include "actors/figure_links.h"
#include "data/table_file.h"

class THuman;
class TBasePlayer;

namespace figure::detail {

inline TDrawParams Fixed(uint8_t hit) {
  return TDrawParams{hit, 1, 255, 0, 255};
}
inline TDrawParams WithSelector(TDrawParams p, uint8_t selector) {
  p.Selector = selector;
  return p;
}

// The member of a family holding the picture; the family itself when none.
std::string_view Member(int32_t picture, std::string_view family);
// The member holding it; empty when none.
std::string_view MemberOrNone(int32_t picture, std::string_view family);
// One role draw with the actor's FrameCount and FrameIndex as counters;
// nothing for an empty set.
bool Role(THuman& actor, std::string_view set, int32_t picture, uint8_t frameSet,
          const TDrawParams& p, int32_t dx = 0, int32_t dy = 0);

// The NPC record of an id (an empty view when none); ERangeError for a
// record index above 5000.
tables::RecordView NpcRecord(uint32_t id);
uint16_t NpcIndex(uint32_t id);
bool IsNpcClass4000(uint32_t id);
// Class 4 or 5 of a class-4000 NPC (word 81 div 1000); 0 otherwise.
uint8_t NpcClass(uint32_t id);
tables::RecordView ItemRecord(uint16_t item);
// The item's look word for body type 1..4 (record words 22..28); 0 else.
uint16_t ItemLookWord(uint16_t item, uint8_t bodyType);
bool IsSpecialCompanionForm(const THuman& actor);
uint32_t LocalId();
bool IsLocal(const THuman& actor);
// The local player when the id is its own, else the other player with it.
TBasePlayer* OwnerById(uint32_t id);
// The picture name read as a number; 0 when it is not one.
int64_t PictureNumber(int32_t index);
uint16_t LocalMapNo();
bool LocalInBattle();

// Puts the actor's screen point back when a draw that moved it ends, also
// when it ends by an error.
class ScreenPointKeeper {
 public:
  explicit ScreenPointKeeper(THuman& actor);
  ~ScreenPointKeeper();
  ScreenPointKeeper(const ScreenPointKeeper&) = delete;
  ScreenPointKeeper& operator=(const ScreenPointKeeper&) = delete;

 private:
  THuman& actor_;
  int32_t x_;
  int32_t y_;
};

}  // namespace figure::detail

namespace figure::detail {

// The equipment and costume layers: the hook of FigureLinks when set, else
// the layer drawing through the role drawer.
enum class LayerKind { Costume, Type3, Type4, NpcWeapon };
void DrawLayers(LayerKind kind, THuman& actor, const TDrawParams& p);
uint8_t CostumeCode(const THuman& actor, int32_t position);
int32_t LayerOffsetX(uint16_t robotKey, uint16_t item, uint8_t frameSet, uint8_t frame);
int32_t LayerOffsetY(uint16_t robotKey, uint16_t item, uint8_t frameSet, uint8_t frame);

}  // namespace figure::detail
