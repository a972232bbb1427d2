#pragma once
// The transport window and the vehicle case over the sample pictures: an
// item table with the three transport vehicles and a stored vehicle, two
// scenes (one under the sea), the local player driving, the case's
// messages on a captured send queue and a recording of the timed texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/item_layout.h"
#include "data/scene_table.h"
#include "features/travel/car_case_form.h"
#include "features/travel/transmi_form.h"
#include "fixtures/sample_vehicle_windows.h"
#include "items/item_grid.h"
#include "items/thing_manage.h"
#include "player/player.h"
#include "tests/support/item_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace vehicle_test {

constexpr uint16_t kLand = 10001;
constexpr uint16_t kSea = 10002;  // a scene of type 14
constexpr uint16_t kLandingCraft = 48013, kSubmarine = 48017, kRocket = 48018;
constexpr uint16_t kCar = 48100;  // a vehicle (item kind 39) the case stores
constexpr uint8_t kVehicleSlot = 6;
constexpr uint16_t kCaseNumber = 12;

using Texts = std::vector<std::pair<std::string, int32_t>>;

class VehicleTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    fixtures::WriteSampleVehicleWindowPictures(dir_.Path());
    platform::ForgetDirectoryCache();
    session_ = std::make_unique<nettest::NetSession>(std::initializer_list<nettest::Family>{
        RegisterVehicleMessages, [](net::Dispatcher& h, net::Composer&) {
          // The house's router hands these on in the program.
          h.on(
              62, {47, 48, 51}, [](std::string_view p) { RecvVehicleCaseReply(uint8_t(p[0]), p); },
              "test");
        }});
    namespace f = tables::item_field;
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, kLandingCraft, "Landing").U8(f::Rank, 1);
    AddItem(w, kSubmarine, "Sub").U8(f::Rank, 2);
    AddItem(w, kRocket, "Rocket").U8(f::Rank, 10);
    AddItem(w, kCar, "Car").U8(f::Kind, 39);
    tables::ListNoticeSink notices;
    items_ = LoadItems(w, notices);
    ItemTable = items_.get();
    scenes_.AddScene(kLand, 0);
    scenes_.AddScene(kSea, 14);
    SceneTable = &scenes_;
    player_.SceneNumber = kLand;
    LocalPlayer = &player_;
    grid_ = std::make_unique<TGY_ItemGrid>(items_.get(), 50, 50);
    things_.InventoryGrid = grid_.get();
    ThingManage = &things_;
    transmi_ = std::make_unique<TMq_TransmiForm>();
    TransmiForm = transmi_.get();
    carCase_ = std::make_unique<TUseCarCaseForm>();
    UseCarCaseForm = carCase_.get();
    CarCaseLinks().ObjectItem = [this](uint16_t number) {
      return number == kCaseNumber ? caseItem_ : uint16_t(0);
    };
  }
  void TearDown() override {
    CarCaseLinks() = {};
    TransmiLinks() = {};
    carCase_.reset();
    transmi_.reset();
    ThingManage = nullptr;
    LocalPlayer = nullptr;
    SceneTable = nullptr;
    ItemTable = nullptr;
    session_.reset();
    PicDbTest::TearDown();
  }

  // The player drives a vehicle of bag slot kVehicleSlot with fuel used and
  // added.
  void Drive(uint16_t vehicle, uint32_t used = 0, uint16_t added = 0) {
    player_.VehicleState = 2;
    player_.VehicleItemId = vehicle;
    player_.VehicleSlot = kVehicleSlot;
    TThing& t = player_.Inventory[kVehicleSlot];
    t.ItemId = vehicle;
    t.Count = 1;
    t.Value1 = used;
    t.Content = added;
  }

  void Receive(const std::string& body) {
    session_->Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  }
  std::vector<std::string> Sent() const { return session_->Sent(); }
  void ClearSent() { session_->ClearSent(); }

  Texts texts_;
  fixtures::RecordingTimedMsgBox timed_{
      [this](const std::string& text, int32_t ms) { texts_.emplace_back(text, ms); }};
  std::unique_ptr<TFItem> items_;
  TFSceneData scenes_;
  TPlayer player_;
  std::unique_ptr<TGY_ItemGrid> grid_;
  TThingManage things_;
  uint16_t caseItem_ = TUseCarCaseForm::kCaseItem;
  std::unique_ptr<nettest::NetSession> session_;
  std::unique_ptr<TMq_TransmiForm> transmi_;
  std::unique_ptr<TUseCarCaseForm> carCase_;
};

}  // namespace vehicle_test
