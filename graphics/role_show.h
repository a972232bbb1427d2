#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// A layered animation set: the pair of files "jma\<name>.jma" (pictures) and
// "jma\<name>.jxa" (frames per action) that figures are drawn from. This
// layer knows the set's name, where its files are and the first picture
// number it serves; reading the index and drawing come with the animation
// sets themselves.
class Trole_show {
 public:
  // OpenFile: keep the ".jma" open and read frames when first drawn (the
  // start-up sets), rather than reading the whole file now.
  Trole_show(std::string_view Name, bool OpenFile);
  Trole_show(const Trole_show&) = delete;
  Trole_show& operator=(const Trole_show&) = delete;

  std::string Name;
  bool OpenFile = true;
  // The first picture number the set serves; 0: the set is never chosen
  // unless it is the first of its family.
  int32_t IdBase = 0;
  // Whether the set's files exist; a set without them is still made, empty.
  bool HasJma = false;
  bool HasJxa = false;
};

// RoleShowSets: one global per animation set, by set name (nil until made).
// The reference stays valid for the whole run.
Trole_show*& RoleShowSet(std::string_view Name);
