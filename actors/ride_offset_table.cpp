// The built-in seat offsets of the ride pictures, and the picture lists that
// choose the riding pose and the still pets. Looked up once per rider and
// frame, so every list is indexed by picture number when first asked.
#include "actors/ride_offset_table.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace ride_table {
namespace {

using Row = std::array<int8_t, 9>;

// A block whose body types 1..4 share one row of x and one of y.
constexpr TRideBlock Uniform(const Row& x, const Row& y) {
  // Zeroed first, so body type 0 and direction 0 stay 0 without being written. Entry 0 of each row
  // is not read; it is there so that the position in the list equals the direction. Values must
  // fit int8_t, or the braced lists do not compile.
  TRideBlock b{};
  for (int body = 1; body <= 4; ++body)
    for (int d = 1; d <= 8; ++d) {
      b.X[body][d] = x[d];
      b.Y[body][d] = y[d];
    }
  return b;
}

// A block whose body types 1, 2 and 3, 4 differ.
constexpr TRideBlock Paired(const Row& x12, const Row& y12, const Row& x34, const Row& y34) {
  TRideBlock b{};
  for (int body = 1; body <= 4; ++body)
    for (int d = 1; d <= 8; ++d) {
      // In the block for 1022, direction 2 gives x -7 to body types 1 and 2, and -5 to 3 and 4.
      b.X[body][d] = body <= 2 ? x12[d] : x34[d];
      b.Y[body][d] = body <= 2 ? y12[d] : y34[d];
    }
  return b;
}

// Stand blocks.
constexpr TRideBlock kStandCommon =
    Uniform({0, 1, 1, 5, 5, 4, -2, -5, 0}, {0, -1, -1, 4, 10, 10, 10, 3, 0});
constexpr TRideBlock kStand1000 =
    Uniform({0, 1, 0, 5, 4, 2, -4, -5, 0}, {0, 10, 10, 10, 10, 10, 10, 10, 10});
constexpr TRideBlock kStand1022 =
    Paired({0, 0, -7, -9, -2, 0, 2, 9, 7}, {0, 0, 0, -2, -7, -5, -7, -2, 0},
           {0, 0, -5, -7, 0, 0, 0, 7, 5}, {0, 0, 0, 0, 0, 0, 0, 0, 0});
constexpr TRideBlock kStand1185 =
    Uniform({0, 0, -10, -20, -5, 0, 5, 20, 10}, {0, 50, 50, 65, 75, 40, 75, 65, 50});
// The seated pets sit the rider lower and further back.
constexpr TRideBlock kStandSeated =
    Uniform({0, 2, 3, 6, 4, -3, -6, -3, -2}, {0, 4, 6, 10, 14, 14, 14, 10, 6});

// Move blocks.
constexpr TRideBlock kMove1185 =
    Uniform({0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, -20, -25, -10, -25, -20, 0});
constexpr TRideBlock kMove2136 =
    Uniform({0, -10, -40, -50, -50, 13, 50, 50, 40}, {0, 26, -10, 10, 20, 0, 20, 10, -10});
// 2071 keeps only the first half: its values are the rider's lift.
constexpr TRideBlock kMove2071 =
    Uniform({0, 0, 0, -6, -8, -4, -8, -6, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0});

// The order must match BlockNo, whose values are positions in this list plus one. A new block
// needs an entry at the same place in both.
constexpr const TRideBlock* kBlocks[] = {&kStandCommon, &kStand1000, &kStand1022, &kStand1185,
                                         &kStandSeated, &kMove1185,  &kMove2136,  &kMove2071};
// Counting starts at 1 so that 0, the fill value of the index, can mean no block. k1185 is 4 and
// picks kBlocks[3].
enum BlockNo : uint8_t {
  kCommon = 1,
  k1000,
  k1022,
  k1185,
  kSeated,
  kM1185,
  kM2136,
  kM2071,
};

struct Span {
  uint16_t First, Last;
};

// Every picture with a stand block; the block is chosen below.
constexpr Span kStandPictures[] = {
    {1000, 1000}, {1022, 1026}, {1028, 1028}, {1030, 1035}, {1042, 1049}, {1054, 1056},
    {1064, 1064}, {1073, 1073}, {1082, 1082}, {1087, 1087}, {1090, 1090}, {1094, 1094},
    {1103, 1103}, {1107, 1110}, {1112, 1112}, {1119, 1119}, {1122, 1123}, {1127, 1128},
    {1133, 1133}, {1139, 1140}, {1146, 1146}, {1149, 1149}, {1153, 1153}, {1164, 1164},
    {1166, 1167}, {1171, 1172}, {1176, 1178}, {1181, 1181}, {1185, 1185}, {1187, 1187},
    {1189, 1190}, {1192, 1192}, {1210, 1210}, {1307, 1307}, {1309, 1313}, {1315, 1318},
    {1322, 1322}, {1324, 1325}, {1342, 1342}, {1442, 1442}, {1447, 1448}, {1454, 1454},
    {1456, 1457}, {1481, 1481}, {1562, 1563}, {1567, 1569}, {1572, 1573}, {1575, 1575},
    {1577, 1579}, {1588, 1590}, {2000, 2005}, {2007, 2007}, {2009, 2009}, {2011, 2011},
    {2014, 2015}, {2020, 2020}, {2024, 2024}, {2028, 2028}, {2030, 2030}, {2036, 2055},
    {2061, 2068}, {2071, 2071}, {2074, 2075}, {2083, 2083}, {2127, 2128}, {2133, 2133},
    {2136, 2137}, {2139, 2140}, {2142, 2144}, {2146, 2148}, {2152, 2155}, {2159, 2159},
    {2161, 2162}, {2164, 2166}, {2168, 2168}, {2197, 2197}, {2199, 2202}, {2209, 2215},
    {2217, 2220}, {2225, 2225}, {2231, 2231}, {2242, 2242}, {2250, 2250}, {2258, 2258},
    {2260, 2261}, {2266, 2266}, {2271, 2271}, {2275, 2275}, {2290, 2291}, {2293, 2293},
    {2302, 2302}, {2319, 2319}, {2335, 2335}, {2343, 2343}, {2346, 2347},
};

constexpr uint16_t kSeatListA[] = {1043, 1046, 1122, 1128, 1192, 1210, 1307, 1310, 1311, 1312, 1316,
                                   1324, 1342, 1562, 1573, 2030, 2068, 2162, 2260, 2266, 2290};
// Taken out of list A for the move offsets only; when standing they still count as seated.
constexpr uint16_t kNotSeatedWhenMoving[] = {1192, 1562, 1573, 2260, 2266, 2290};
constexpr uint16_t kFixedListB[] = {1023, 1035, 1146, 1185, 1192, 1317, 1318, 1447, 1456,
                                    1457, 1562, 1563, 1568, 1569, 1573, 1575, 1577, 2071,
                                    2083, 2128, 2133, 2148, 2153, 2155, 2166, 2201, 2215,
                                    2225, 2271, 2290, 2302, 2343, 2346};

// Bits, because one picture can be in several lists: 1192 is in all three, loses kSeatAMove again
// and ends as 1 + 4 = 5.
enum Flag : uint8_t { kSeatA = 1, kSeatAMove = 2, kFixed = 4 };

// One byte per possible 16-bit picture number in each table, so a lookup is a single read instead
// of a search through the lists.
struct Index {
  std::vector<uint8_t> Stand = std::vector<uint8_t>(65536, 0);
  std::vector<uint8_t> Move = std::vector<uint8_t>(65536, 0);
  std::vector<uint8_t> Flags = std::vector<uint8_t>(65536, 0);

  Index() {
    // The spans come first, since they would overwrite the special blocks with the common one. The
    // counter is 32 bits wide, so even a span ending at 65535 would finish.
    for (const Span& s : kStandPictures)
      for (uint32_t p = s.First; p <= s.Last; ++p)
        Stand[p] = kCommon;
    Stand[1000] = k1000;
    Stand[1022] = k1022;
    Stand[1185] = k1185;
    for (const uint16_t p : kSeatListA) {
      Flags[p] |= kSeatA | kSeatAMove;
      // Only the common block is swapped for the seated one: 1043 changes from kCommon to kSeated.
      // A picture with a special block, or with none, would keep what it has.
      if (Stand[p] == kCommon) Stand[p] = kSeated;
    }
    // Must follow the loop above, which sets the bit cleared here.
    for (const uint16_t p : kNotSeatedWhenMoving)
      Flags[p] &= uint8_t(~kSeatAMove);
    for (const uint16_t p : kFixedListB)
      Flags[p] |= kFixed;
    // Pictures not named in these lines keep 0 and so have no move block, even if they have a
    // stand block, as 1000 does.
    for (const uint16_t p : {1185, 1456, 2343, 2346})
      Move[p] = kM1185;
    Move[2136] = kM2136;
    Move[2071] = kM2071;
  }
};

// The static is built during the first call, once even if several threads arrive together, and is
// only read afterwards.
const Index& TheIndex() {
  static const Index index;
  return index;
}

// The number must be 0 or a BlockNo value; the list is indexed without a further check.
const TRideBlock* BlockOf(uint8_t number) {
  return number == 0 ? nullptr : kBlocks[number - 1];
}

// Has to come before the casts to size_t, which would turn a negative picture into a huge index.
bool InRange(int32_t picture) {
  return picture >= 0 && picture <= 65535;
}

}  // namespace

const TRideBlock* StandBlock(int32_t picture) {
  // Picture 1043 holds kSeated, 5, in Stand and so returns kBlocks[4], the seated block.
  return InRange(picture) ? BlockOf(TheIndex().Stand[size_t(picture)]) : nullptr;
}

const TRideBlock* MoveBlock(int32_t picture) {
  return InRange(picture) ? BlockOf(TheIndex().Move[size_t(picture)]) : nullptr;
}

// The two answers can differ: 1192 is in the list for standing but not for moving, while 1043 is
// in it for both.
bool InSeatListA(int32_t picture, bool forMove) {
  if (!InRange(picture)) return false;
  return (TheIndex().Flags[size_t(picture)] & (forMove ? kSeatAMove : kSeatA)) != 0;
}

bool InFixedListB(int32_t picture) {
  return InRange(picture) && (TheIndex().Flags[size_t(picture)] & kFixed) != 0;
}

int32_t StandPictureCount() {
  int32_t n = 0;
  // Both ends count, so 1022 to 1026 adds 5. The spans must not overlap, or a shared picture would
  // be counted twice.
  for (const Span& s : kStandPictures)
    n += s.Last - s.First + 1;
  return n;
}

}  // namespace ride_table
