/*
 * Lays a grid of clouds over a map, then moves and draws them frame by frame. Setup sizes the list
 * and picks places and pictures, RandomizeDrift gives speeds, and Draw turns the shared Direction
 * and each speed into a whole-pixel step. RandomizeDrift only reaches clouds already listed, so it
 * has to follow Setup.
 */
#include "graphics/cloud_manage.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "graphics/pic_db.h"
#include "platform/arith_errors.h"
#include "platform/random.h"

TFq_CloudManage* CloudManage = nullptr;

namespace cloud_parts {
namespace {

constexpr int32_t kBlock = 600;
constexpr int64_t kMaxClouds = 65'536;

const std::array<double, 256>& CosTable() {
  static const std::array<double, 256> table = [] {
    std::array<double, 256> t{};
    for (size_t i = 0; i < t.size(); ++i)
      t[i] = std::cos(double(i) * 2 * std::numbers::pi / 256);
    return t;
  }();
  return table;
}

}  // namespace
}  // namespace cloud_parts

TFq_CloudManage::TFq_CloudManage() : Direction(uint8_t(Random(256))) {}

void TFq_CloudManage::Setup(int32_t Width, int32_t Height) {
  // Only full blocks count: a 1300 x 600 map gives 2 columns and 1 row, while a side below 600
  // gives no clouds.
  const int32_t cols = Width > 0 ? Width / cloud_parts::kBlock : 0;
  const int32_t rows = Height > 0 ? Height / cloud_parts::kBlock : 0;
  // A map record claiming a vast size must not make a vast list.
  if (int64_t{cols} * rows > cloud_parts::kMaxClouds) throw ERangeError();
  MapWidth = Width;
  MapHeight = Height;
  Count = cols * rows;
  Clouds.resize(size_t(Count));
  Intensity = 11;
  for (int32_t i = 0; i < cols; ++i) {
    for (int32_t j = 0; j < rows; ++j) {
      TCloud& c = Clouds[size_t(i * rows + j)];
      // The random offset runs from -125 to 75 in steps of 50, so column 1 starts between 475 and
      // 675.
      c.X = Random(5) * 50 + i * cloud_parts::kBlock - 125;
      c.Y = Random(5) * 50 + j * cloud_parts::kBlock - 125;
      const std::string name = "cloud" + std::to_string(Random(5) + 1);
      c.Picture = PicDB ? PicDB->IndexOfName(name) : -1;
      c.Width = PicDB && c.Picture >= 0 ? PicDB->PicWidth(c.Picture) : 0;
      c.Height = PicDB && c.Picture >= 0 ? PicDB->PicHeight(c.Picture) : 0;
    }
  }
}

void TFq_CloudManage::RandomizeDrift(int32_t Bound) {
  for (TCloud& c : Clouds)
    c.Speed = Bound > 0 ? Bound - Random(Bound) : 0;
}

void TFq_CloudManage::Draw(int32_t ViewX, int32_t ViewY) {
  // A quarter turn is 64 entries, so reading the cosine 192 entries ahead gives the sine. At
  // Direction 32 both are about 0.707: speed 3 moves 2 pixels on each axis, speeds 1 and 2 move 1.
  const double sine = cloud_parts::CosTable()[(Direction + 192u) % 256u];
  const double cosine = cloud_parts::CosTable()[Direction];
  for (TCloud& c : Clouds) {
    const auto dx = int32_t(std::nearbyint(sine * c.Speed));
    const auto dy = int32_t(std::nearbyint(cosine * c.Speed));
    c.X += dx;
    c.Y += dy;
    if (dx < 0 && c.X <= 0) {
      c.X = MapWidth;
    } else if (dx >= 0 && c.X >= MapWidth) {
      c.X = -c.Width;
    }
    if (dy < 0 && c.Y <= 0) {
      c.Y = MapHeight;
    } else if (dy >= 0 && c.Y >= MapHeight) {
      c.Y = -c.Height;
    }
    if (PicDB) PicDB->DrawAdd(c.Picture, c.X - ViewX, c.Y - ViewY, Intensity);
  }
}

void SetupSceneClouds(int32_t MapWidth, int32_t MapHeight) {
  if (!CloudManage) return;
  CloudManage->Setup(MapWidth, MapHeight);
  CloudManage->SetDirection(32);
  CloudManage->RandomizeDrift(3);
}
