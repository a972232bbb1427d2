// Seeds of the ride-pet adjust file's reader.
#include <string>

#include "fixtures/ride_adjust_writer.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

void WriteRideAdjustSeeds(const std::string& root) {
  using fixtures::MakeRideAdjustFile;
  using fixtures::RideAdjustLines;
  const std::string t = "ride_adjust";
  fixtures::RideAdjustBody body;
  body.Sex = 2;
  body.StandX = {1, -2, 3, -4, 5, -6, 7, -8};
  body.MoveY = {10, 20, 30, 40, 50, 60, 70, 80};
  const std::vector<fixtures::RideAdjustPet> pets = {
      {2500, "sit", "TRUE", {body}}, {1185, "Stand", "", {body}}, {2600, "x", "false", {}}};
  WriteSeed(root, t, "well_formed", MakeRideAdjustFile(RideAdjustLines(pets)));
  WriteSeed(root, t, "no_count", MakeRideAdjustFile({"npcpic=2500", "pose=sit"}));
  WriteSeed(root, t, "count_too_large", MakeRideAdjustFile(RideAdjustLines(pets, 65536)));
  WriteSeed(root, t, "count_short", MakeRideAdjustFile(RideAdjustLines(pets, 1)));
  WriteSeed(root, t, "odd_lines",
            MakeRideAdjustFile({"// comment", "npccount = 2", "npccount=2 // c", "npcpic=\"2500\"",
                                "npcpic='25,00'", "sex=5", "standposx=1,2,3,4,5,6,7",
                                "moveposy=1,2,3,4,5,6,7,99999999999"}));
}

}  // namespace fuzzseeds
