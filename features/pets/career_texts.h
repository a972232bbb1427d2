#pragma once
#include <cstdint>

namespace career {

// One job's texts: the name on its figure, the name in messages, the
// description and the bonus text ('\n' breaks lines).
struct TJobText {
  const char* FigureName;
  const char* MessageName;
  const char* Description;
  const char* Bonus;
};

// Jobs 1..10; every other value gives empty texts.
const TJobText& JobText(int32_t Job);

}  // namespace career
