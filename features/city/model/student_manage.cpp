/*
 * Keeps a fixed pool of students who wander in front of their school. SpawnStudents takes free
 * entries for a building slot, StepStudents moves and draws them each time it is called, and
 * RemoveStudentsOf or ClearStudents frees them again. HomeSlot alone decides whether an entry is
 * in use, so freeing one leaves its figure and position in place until the next spawn overwrites
 * them.
 */
#include "features/city/model/student_manage.h"

#include <cstdint>
#include <exception>
#include <memory>

#include "actors/human_draw.h"
#include "features/city/model/city_grid_access.h"
#include "platform/clock.h"
#include "platform/random.h"

TStudentManage* StudentManage = nullptr;

TStudent::TStudent() : THuman(-2) {
  // Starts far off the map, at its own destination, until a spawn gives it a place.
  PosX = DestX = -2000;
  PosY = DestY = -2000;
  ScreenX = ScreenY = -1000;
  RoleDraw.DisplayMode = 6;
  Speed = 0.05;
}

TStudentManage::TStudentManage() {
  for (auto& s : Students)
    s = std::make_unique<TStudent>();
}

TStudentManage::~TStudentManage() = default;

TStudent* TStudentManage::Student(int32_t i) const {
  return i >= 0 && i <= kStudents ? Students[size_t(i)].get() : nullptr;
}

int32_t TStudentManage::FirstFreeStudent() const {
  for (int32_t i = 1; i <= kStudents; ++i)
    if (Students[size_t(i)]->HomeSlot == 0) return i;
  return 0;
}

// Does not check the building's kind or whether the slot already has students: a second call for
// the same slot takes two more entries. When the pool runs out it stops, perhaps after placing
// just one.
void TStudentManage::SpawnStudents(int32_t slot) {
  const TArchitectureMng* grid = CityGrid();
  const TStructRec* rec = grid ? grid->Building(slot) : nullptr;
  if (!rec) return;
  const TPoint top = grid->CellToScreen({rec->X, rec->Y});
  for (int pass = 0; pass < 2; ++pass) {
    const int32_t i = FirstFreeStudent();
    if (i == 0) return;
    TStudent& s = *Students[size_t(i)];
    s.HomeSlot = uint8_t(slot);
    const bool left = rec->Variant != 0;
    s.PosX = top.X + (left ? 30 : 165);
    s.PosY = top.Y + 15;
    s.HomeX = top.X + (left ? 20 : 155);
    s.HomeY = top.Y + 5;
    // Destination equals position, so unless Update moves the figure, the first step picks a
    // target at once.
    s.DestX = s.PosX;
    s.DestY = s.PosY;
    s.Speed = 0.03;
    s.SetupFromNpcRecord(Random(2) == 0 ? 14037 : 14019);
    s.LastStepTick = GetTickCount();
  }
}

void TStudentManage::RemoveStudentsOf(int32_t slot) {
  for (int32_t i = 1; i <= kStudents; ++i)
    if (Students[size_t(i)]->HomeSlot == slot) Students[size_t(i)]->HomeSlot = 0;
}

void TStudentManage::ClearStudents() {
  for (auto& s : Students)
    s->HomeSlot = 0;
}

void TStudentManage::StepStudents() {
  const TArchitectureMng* grid = CityGrid();
  if (!grid) return;
  for (int32_t i = 1; i <= kStudents; ++i) {
    TStudent& s = *Students[size_t(i)];
    const TStructRec* home = s.HomeSlot != 0 ? grid->Building(s.HomeSlot) : nullptr;
    // Students of a building under construction (state 2) stay assigned but are neither moved nor
    // drawn.
    if (!home || home->State == 2) continue;
    s.Update();
    // On arrival, or with no destination set, the student takes its pose and gets a new random
    // target near the home corner; otherwise it turns towards the current one.
    if ((s.DestX == 0 && s.DestY == 0) || (s.PosX == s.DestX && s.PosY == s.DestY)) {
      try {
        s.SetAction(8);
      } catch (const std::exception&) {
        // A pose that does not fit keeps the last one.
      }
      s.DestX = s.HomeX + Random(25);
      s.DestY = s.HomeY + Random(25);
    } else {
      s.FacePoint(s.DestX, s.DestY);
    }
    try {
      figure::Draw(s, 1, 1, 255, 0);
    } catch (const std::exception&) {
      // A student that cannot be drawn is left out this frame.
    }
  }
}
