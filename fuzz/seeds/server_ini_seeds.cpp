// Seeds of the server list file.
#include "fuzz/seeds/server_ini_seeds.h"

#include <string>

#include "fixtures/server_ini_writer.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

void WriteServerIniSeeds(const std::string& root) {
  WriteSeed(root, "server_ini", "one_server",
            fixtures::MakeServerIni({"01[Test]", "Local*127.0.0.1"}));
  WriteSeed(
      root, "server_ini", "groups",
      fixtures::MakeServerIni({"03[West]7", "Wa*10.0.3.1", "05[East]<R>12", "Sun*10.0.5.1", "",
                               "Gate<G>*10.0.5.3", "95[Hall]", "Door*10.9.5.1", "02[South]<G>3",
                               "Alpha", "*10.0.2.1", "01[North]", "Na*10.0.1.1"}));
  WriteSeed(root, "server_ini", "bad_home", fixtures::MakeServerIni({"01[Far]100", "A*1.1.1.1"}));
  const std::string big5 = "01[\xA4\x5D\xB0\xCF]99\nA\xA4\x5B\xAA\xFC*9.9.9.9\r08[NoClose";
  WriteSeed(root, "server_ini", "big5_mixed_ends", fixtures::Bytes(big5.begin(), big5.end()));
}

}  // namespace fuzzseeds
