/*
 * Assembles a working city out of plain members and points the program's globals at them for as
 * long as one CityFixture lives. One kind list feeds both the building table and the scene
 * templates, so a table row's resource word leads to a template with the matching footprint. Tests
 * build records with CityRecord, wrap them with Layout and hand them to Recv, which goes through
 * the message dispatcher; results are read from the members, Sent and Shown. The destructor sets
 * the globals to null or zero instead of restoring earlier values, so two fixtures must not be
 * alive at once.
 */
#pragma once
// A city for one test: the building table, scene element templates for its
// buildings, the local player with a world entry's grid, the city state and
// its stand-in windows, a connection with the city's messages and a
// recording timed box. Everything is put back afterwards.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/building_layout.h"
#include "data/building_table.h"
#include "data/item_table.h"
#include "features/city/model/city_grid_access.h"
#include "features/city/model/city_registration.h"
#include "features/city/model/gd_struct.h"
#include "features/city/model/pub_struct.h"
#include "features/city/model/road_manage.h"
#include "features/city/model/struct_manage.h"
#include "features/city/model/student_manage.h"
#include "features/city/windows/selected_struct_form.h"
#include "features/city/windows/struct_chg_form.h"
#include "features/city/windows/town_record_form.h"
#include "features/events/event_manage.h"
#include "fixtures/table_writers.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"
#include "world/scene_element.h"

namespace citytest {

constexpr uint32_t kOwnId = 7001;
constexpr uint16_t kCityMapNo = 61001;

// A building of the fixture: its kind, footprint (cells along +x, along -y)
// and whether it is a unit.
struct TKindSpec {
  uint16_t Kind;
  const char* Name;
  uint8_t Width;
  uint8_t Depth;
  bool Unit;
};

// Both CityBuildingTable and the constructor walk this list in order, so a kind added here gets
// its table row and its template together. A kind's template index is its position plus one,
// because template 0 is empty: Fort, second in the list, is template 2 with the number 1000.
inline const std::vector<TKindSpec>& Kinds() {
  static const std::vector<TKindSpec> kinds = {
      {99, "Cart", 1, 1, false},     {100, "Fort", 2, 3, false},    {101, "Mine", 1, 1, false},
      {109, "TaxHall", 1, 1, false}, {122, "Road", 1, 1, false},    {124, "School", 1, 1, false},
      {132, "Watch", 1, 1, false},   {137, "Guard", 1, 1, true},    {140, "Farm", 2, 2, false},
      {142, "Golem", 1, 1, true},    {145, "Titan", 1, 1, true},    {105, "Inn", 1, 1, false},
      {98, "Hall", 1, 1, false},     {117, "Gate", 3, 1, false},    {136, "FireHouse", 1, 1, false},
      {108, "Bank", 1, 1, false},    {138, "AirBase", 1, 1, false}, {147, "Mill", 1, 1, false}};
  return kinds;
}

// The element number of a kind at every level: kind x 10 (variant 1 adds 1).
inline int32_t ElementOf(uint16_t kind) {
  return kind * 10;
}

inline fixtures::TableFileWriter CityBuildingTable() {
  namespace f = tables::building_field;
  fixtures::TableFileWriter w(tables::kBuildingLayout);
  // The table takes a double as eight raw bytes, so the bit pattern is copied instead of the
  // number being converted.
  const auto dbl = [](double v) {
    fixtures::Bytes b(8);
    std::memcpy(b.data(), &v, 8);
    return b;
  };
  for (const TKindSpec& k : Kinds()) {
    w.Add()
        .Str(f::Name, f::NameCapacity, k.Name)
        .U16(f::Id, k.Kind)
        .U16(f::Resource1, k.Kind)
        .U16(f::Resource2, k.Kind)
        .U16(f::Resource3, k.Kind)
        .U8(f::MaxLevel, 24)
        .U16(f::LevelBase, 100)
        .Raw(f::LevelFactor, dbl(0.0))
        .U16(f::Duration, 10)
        .Raw(f::CostFactor, dbl(1.0))
        .Raw(f::CostExponent, dbl(1.0))
        .U16(f::Soldier, k.Unit ? 900 : 0)
        .U8(f::Byte333, k.Unit ? 1 : 0);
  }
  return w;
}

// A record as the server sends it.
inline TStructRec CityRecord(uint16_t kind, uint8_t x, uint8_t y, uint8_t state = 1,
                             uint8_t level = 1, uint16_t hp = 100) {
  TStructRec r;
  r.Kind = kind;
  r.X = x;
  r.Y = y;
  r.State = state;
  r.Level = level;
  r.Hp = hp;
  return r;
}

// The length is passed along because a record can contain zero bytes, at which a plain C string
// would end.
inline std::string RecBytes(const TStructRec& r) {
  const auto b = r.Bytes();
  return std::string(reinterpret_cast<const char*>(b.data()), b.size());
}

// A 92/1 payload (from the minor on).
inline std::string Layout(uint32_t owner, const std::vector<std::pair<uint8_t, TStructRec>>& recs,
                          int count = -1) {
  // The owner goes out low byte first: 7001 becomes 89, 27, 0, 0. A non-negative count replaces
  // the real number of records, which lets a test announce more or fewer than follow.
  std::string p = nettest::B({1, int(owner & 255), int(owner >> 8 & 255), int(owner >> 16 & 255),
                              int(owner >> 24), count < 0 ? int(recs.size()) : count});
  for (const auto& [slot, rec] : recs) {
    p.push_back(char(slot));
    p += RecBytes(rec);
  }
  return p;
}

class CityFixture {
 public:
  CityFixture()
      : session_({RegisterCityMessages}), box_([this](const std::string& text, int32_t ms) {
          Shown.push_back({text, ms});
        }) {
    tables::ListNoticeSink notices;
    const auto bytes = CityBuildingTable().Write();
    buildings_.LoadFromBytes(bytes, tables::TableKeys{}, notices);
    BuildingTable = &buildings_;
    swm_.Numbers.assign(1, "0");  // template 0 is the empty one
    for (const TKindSpec& k : Kinds()) {
      swm_.Numbers.push_back(std::to_string(ElementOf(k.Kind)));
      TSceElement& t = *swm_.Templates[swm_.Numbers.size() - 1];
      t.Name = swm_.Numbers.back();
      t.FootprintW = k.Width;
      t.FootprintH = k.Depth;
      t.PicW = 100;
      t.PicH = 80;
    }
    SwmData = &swm_;
    player_.CharId = kOwnId;
    player_.SceneNumber = kCityMapNo;
    // The grid is given the address of items_, which is declared before player_ and therefore
    // outlives the grid the player owns.
    player_.CityLayout = MakeWorldCityGrid(&items_);
    LocalPlayer = &player_;
    TownRecordForm = &log_;
    SelectedStructForm = &selected_;
    StructChgInfo = &detail_;
    RoadManage = &roads_;
    StudentManage = &students_;
    StructManage = &city_;
    events_.CityStage = 3;
    EventManage = &events_;
    // Constant clock values keep time-based results repeatable; the training test takes FrameNow
    // as the start of its training.
    FrameNow = 46000.5;
    FrameTime = 1000;
  }
  ~CityFixture() {
    // This body runs before the members are destroyed, so the globals are null by the time the
    // objects behind them go.
    StructManage = nullptr;
    EventManage = nullptr;
    StudentManage = nullptr;
    RoadManage = nullptr;
    StructChgInfo = nullptr;
    SelectedStructForm = nullptr;
    TownRecordForm = nullptr;
    LocalPlayer = nullptr;
    SwmData = nullptr;
    BuildingTable = nullptr;
    FrameNow = 0;
    FrameTime = 0;
  }

  // One reply of major 92 through the program's dispatcher.
  void Recv(const std::string& payload) { session_.Connect.Handlers.DispatchMessage(92, payload); }
  std::vector<std::string> Sent() const { return session_.Sent(); }
  // Dereferences the global lookup, so the local player must still hold a city grid.
  TArchitectureMng& Grid() { return *CityGrid(); }

  struct TShown {
    std::string Text;
    int32_t Ms;
  };
  // Declared before box_, whose callback appends here, so the list is built before the box and
  // destroyed after it.
  std::vector<TShown> Shown;

  nettest::NetSession session_;
  fixtures::RecordingTimedMsgBox box_;
  TFBuilding buildings_;
  TSwmData swm_;
  TFItem items_;
  TPlayer player_;
  TTownRecordForm log_;
  TSelectedStructForm selected_;
  TStructChgInfo detail_;
  TRoadManage roads_;
  TStudentManage students_;
  TEventManage events_;
  TStructManage city_;
};

}  // namespace citytest
