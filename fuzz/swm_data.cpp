// Scene element templates: the input is the archive "Data\Swm.dat", opened
// by name as the start-up opens it; every entry it lists is loaded into the
// templates, drawn strip by strip and summarised, and one number it does
// not list is asked for. No picture database: the pictures stay unfound.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_install.h"
#include "platform/display_globals.h"
#include "sound/archive.h"
#include "world/scene_element.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const FuzzInstall install;
  install.Put("Data/Swm.dat", data, size);
  TWk_WmgData pack("Data\\Swm.dat");
  SwmPack = &pack;
  static TSwmData templates;
  templates.LoadAll();
  for (size_t k = 1; k < templates.Numbers.size() && k <= 32; ++k) {
    TSceElement copy;
    copy.Assign(templates.Template(int32_t(k)));
    for (int32_t strip = 0; strip <= copy.StripCount; ++strip)
      copy.DrawFrame(0, 0, strip);
    rSceCheckInfo info;
    GetSceCheckInfo(copy, info);
  }
  TSceElement absent;
  absent.LoadFromSwm(999'999);
  SwmPack = nullptr;
  return 0;
}
