#pragma once
#include <cstdint>

// A figure's attributes by index, as the formulas read them. The figures live
// above the tables, so the tables see them only through this.
class TAttributeReader {
 public:
  // The value the game shows: derived attributes computed. ERangeError for an
  // index outside 0..255.
  virtual int32_t GetAttribute(int32_t index) const = 0;
  // The stored field, also where GetAttribute computes.
  virtual int32_t StoredAttribute(int32_t index) const = 0;

 protected:
  TAttributeReader() = default;
  TAttributeReader(const TAttributeReader&) = default;
  TAttributeReader& operator=(const TAttributeReader&) = default;
  ~TAttributeReader() = default;
};
