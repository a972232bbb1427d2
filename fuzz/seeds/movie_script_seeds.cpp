// Seeds of the cut-scene script reader.
#include "fixtures/movie_writers.h"

#include <utility>

#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

// Builds the variants as copies of one sample movie and writes three of the files again for the
// movie_player target.
void WriteMovieScriptSeeds(const std::string& root) {
  const std::string t = "movie_script";
  fixtures::MovieFile m = fixtures::SampleMovie();
  m.Looks = {{1, 0, 19001}};
  fixtures::MovieSectionEnds at;
  // Also fills in at, so this must run before the cut below uses at.Lead to end the file 30 bytes
  // past that section.
  const fixtures::Bytes whole = fixtures::MakeMovieFile(m, &at);
  WriteSeed(root, t, "sample", whole);
  WriteSeed(root, t, "cut_in_actors", fixtures::Truncated(whole, at.Lead + 30));
  WriteSeed(root, t, "empty", fixtures::MakeMovieFile({}));
  fixtures::MovieFile kind2 = m;
  kind2.Kind = 2;
  kind2.GroundNames = {"Map10001", "JRPSky01"};
  WriteSeed(root, t, "kind2", fixtures::MakeMovieFile(kind2));
  // Copied from m and not from kind2, so it keeps the sample's kind and ground names and changes
  // only the two overrides.
  fixtures::MovieFile lying = m;
  lying.ActorCountOverride = 21;
  lying.LastTalkOverride = 200;
  WriteSeed(root, t, "lying_counts", fixtures::MakeMovieFile(lying));
  // The player plays the same scripts.
  for (const auto& [name, bytes] :
       {std::pair{"sample", whole}, std::pair{"kind2", fixtures::MakeMovieFile(kind2)},
        std::pair{"lying_counts", fixtures::MakeMovieFile(lying)}})
    WriteSeed(root, "movie_player", name, bytes);
}

}  // namespace fuzzseeds
