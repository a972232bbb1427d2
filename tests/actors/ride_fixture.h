#pragma once
// An NPC table of ride pets and an installation holding an adjust file, for
// the tests of rider placement.
#include <cstdint>
#include <string>
#include <vector>

#include "actors/ride_offsets.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/ride_adjust_writer.h"
#include "fixtures/table_writers.h"
#include "platform/files.h"

namespace actortest {

struct RideNpc {
  uint16_t Id;
  uint8_t Kind;
  uint16_t Picture;
};

inline void LoadRideNpcs(TFNpc& table, const std::vector<RideNpc>& npcs) {
  fixtures::TableFileWriter writer(tables::kNpcLayout);
  namespace f = tables::npc_field;
  for (const RideNpc& n : npcs)
    writer.Add()
        .Str(f::Name, f::NameCapacity, "Pet")
        .U16(f::Id, n.Id)
        .U8(f::Kind, n.Kind)
        .U16(f::Figure, n.Picture);
  tables::ListNoticeSink notices;
  table.LoadFromBytes(writer.Write(), {}, notices);
}

// An installation of its own whose adjust file the test writes; the
// previous root comes back afterwards.
class RideInstall {
 public:
  RideInstall() : saved_(platform::InstallRoot()) {
    platform::SetInstallRoot(dir_.Path());
    platform::ForgetDirectoryCache();
  }
  ~RideInstall() {
    platform::SetInstallRoot(saved_);
    platform::ForgetDirectoryCache();
  }
  void WriteAdjust(const std::vector<std::string>& lines) const {
    fixtures::WriteRideAdjustFile(dir_.Path(), lines);
    platform::ForgetDirectoryCache();
  }
  const std::string& Path() const { return dir_.Path(); }

 private:
  std::string saved_;
  fixtures::TempDir dir_;
};

}  // namespace actortest
