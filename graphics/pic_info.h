#pragma once
#include <cstdint>

// A picture index with its size (index -1: the picture is missing).
struct TPicInfo {
  int32_t Index = -1;
  int32_t Width = 0;
  int32_t Height = 0;
};
