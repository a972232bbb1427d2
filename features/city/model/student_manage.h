#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "actors/human.h"

// A student loitering in front of its school.
class TStudent : public THuman {
 public:
  TStudent();
  uint8_t HomeSlot = 0;  // building slot; 0 free
  int32_t HomeX = 0;     // map pixel of the square's corner
  int32_t HomeY = 0;
};

// The six students of the own city: two for each building of kind 124
// (three such buildings at most get theirs). The schools step and draw them
// from their own drawing. One object for the whole run; main thread only.
class TStudentManage {
 public:
  static constexpr int32_t kStudents = 6;
  static constexpr int32_t kSchool = 124;

  TStudentManage();
  ~TStudentManage();
  TStudentManage(const TStudentManage&) = delete;
  TStudentManage& operator=(const TStudentManage&) = delete;

  std::array<std::unique_ptr<TStudent>, kStudents + 1> Students;

  int32_t FirstFreeStudent() const;
  void SpawnStudents(int32_t slot);
  void RemoveStudentsOf(int32_t slot);
  void ClearStudents();
  void StepStudents();
  TStudent* Student(int32_t i) const;
};

extern TStudentManage* StudentManage;
