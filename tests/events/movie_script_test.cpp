/*
 * Checks how the bytes of a movie script become a TMovieScript and where the reading ends when
 * they run short. The tests fill a fixtures::MovieFile, turn it into bytes with MakeMovieFile and
 * give those to ReadMovieScript; the last one goes through a file under the install root instead.
 * Sections are read in a fixed order: header, lead, actors, pictures, ground, durations, effects,
 * talks, two ignored words, then the optional ground names and looks. StoppedIn names the section
 * that could not be finished, None means the whole file was read, and sections after the stop stay
 * empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/events/movie_script.h"
#include "fixtures/movie_writers.h"
#include "platform/files.h"

namespace {

using fixtures::MovieFile;

TEST(MovieScriptTest, ReadsEverySectionOfAFullFile) {
  MovieFile m = fixtures::SampleMovie();
  m.Kind = 2;
  m.Actors[0].DepthOffset = -7;
  // All nine values differ, so two fields read in the wrong order show up as a mismatch in the
  // vector compared below.
  m.Actors[0].Actions[1] = {3, 11, 12, 7, 255, 2, 101, 5, 1};
  m.Pictures[0].Keys[0].Scale = 150;
  m.Pictures[0].Keys[0].Mirror = 1;
  m.Pictures[0].Loops = 255;
  // One written frame ends up in two tables: 300 goes to Durations, which becomes 200, 300, 200,
  // and the other eight values go to Frames[1].
  m.Frames[1] = {300, 1, 2, 3, 44, 5, 6, 7, 8};
  // Ground names are read here because the kind is 2 and the sample's ground has more than one
  // key; a single key would leave them out.
  m.GroundNames = {"Map10001", "JRPSky01"};
  m.Looks = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}};
  const TMovieScript s = ReadMovieScript(fixtures::MakeMovieFile(m));

  EXPECT_EQ(s.StoppedIn, MovieStop::None);
  EXPECT_EQ(s.Header.Kind, 2);
  ASSERT_TRUE(s.HasLead);
  EXPECT_EQ(s.Lead.Identity, 65535);
  // The size checks are ASSERTs because the lines after them index into the vectors; a short read
  // then ends the test instead of reaching past the end.
  ASSERT_EQ(s.Lead.Actions.size(), 3u);
  EXPECT_EQ(s.Lead.Actions[1].X, 420);
  EXPECT_EQ(s.Lead.Actions[2].Facing, 2);
  ASSERT_EQ(s.Actors.size(), 1u);
  const TMovieAction& a = s.Actors[0].Actions[1];
  EXPECT_EQ((std::vector<int32_t>{a.Facing, a.X, a.Y, a.Speed, a.Motion, a.FixedFrame, a.Effect,
                                  a.Sound, a.Loop}),
            (std::vector<int32_t>{3, 11, 12, 7, 255, 2, 101, 5, 1}));
  EXPECT_EQ(s.Actors[0].DepthOffset, -7);
  ASSERT_EQ(s.Pictures.size(), 1u);
  EXPECT_EQ(s.Pictures[0].Name, "Mv_Sign.BMP");
  EXPECT_EQ(s.Pictures[0].Loops, 255);
  EXPECT_EQ(s.Pictures[0].Keys[0].Scale, 150);
  EXPECT_EQ(s.Pictures[0].Keys[0].Mirror, 1);
  EXPECT_EQ(s.Pictures[0].Keys[1].Y, 240);
  EXPECT_EQ(s.Ground.Name, "MvSky");
  EXPECT_EQ(s.Durations, (std::vector<int32_t>{200, 300, 200}));
  const TMovieFrame& f = s.Frames[1];
  EXPECT_EQ((std::vector<int32_t>{f.Screen, f.ShakeA, f.ShakeB, f.Music, f.Alpha, f.Red, f.Green,
                                  f.Blue}),
            (std::vector<int32_t>{1, 2, 3, 44, 5, 6, 7, 8}));
  ASSERT_EQ(s.Talks.size(), 2u);
  EXPECT_EQ(s.Talks[1].MinTime, 500);
  EXPECT_EQ(s.GroundNames, (std::vector<std::string>{"Map10001", "JRPSky01"}));
  ASSERT_EQ(s.Looks.size(), 1u);
  EXPECT_EQ(s.Looks[0][11], 12);
}

// A file cut right after each section keeps every section before it whole
// and stops in the next one; cut inside a section, it keeps what was read.
TEST(MovieScriptTest, ACutFileStopsInTheSectionAfterTheCut) {
  MovieFile m = fixtures::SampleMovie();
  m.Looks = {{}};
  fixtures::MovieSectionEnds at;
  // The writer also fills in the byte offset at which each section ends, so the cuts below follow
  // the layout without repeating its sizes.
  const fixtures::Bytes whole = fixtures::MakeMovieFile(m, &at);
  struct Case {
    size_t Cut;
    MovieStop Stop;
    size_t Actors, Pictures, Durations, Talks;
  };
  // Cut is the number of bytes kept, and the counts are what must survive. A half-read actor stays
  // in the list, so the cut inside its actions still expects 1. Durations and effects are separate
  // tables, so a cut between them keeps all 3 durations.
  const std::vector<Case> cases = {
      {0, MovieStop::Header, 0, 0, 0, 0},
      {at.Header, MovieStop::Lead, 0, 0, 0, 0},
      {at.Lead, MovieStop::Actors, 0, 0, 0, 0},
      {at.Lead + 20 + 45, MovieStop::Actors, 1, 0, 0, 0},  // inside actor 1's actions
      {at.Actors, MovieStop::Pictures, 1, 0, 0, 0},
      {at.Pictures, MovieStop::Ground, 1, 1, 0, 0},
      {at.Ground, MovieStop::Durations, 1, 1, 0, 0},
      {at.Durations, MovieStop::Effects, 1, 1, 3, 0},
      {at.Effects, MovieStop::Talks, 1, 1, 3, 0},
      {at.Talks, MovieStop::Ignored, 1, 1, 3, 2},
      {at.Ignored + 3, MovieStop::Looks, 1, 1, 3, 2},
      {at.Looks, MovieStop::None, 1, 1, 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Cut);
    const TMovieScript s = ReadMovieScript(fixtures::Truncated(whole, c.Cut));
    EXPECT_EQ(s.StoppedIn, c.Stop);
    EXPECT_EQ(s.Actors.size(), c.Actors);
    EXPECT_EQ(s.Pictures.size(), c.Pictures);
    EXPECT_EQ(s.Durations.size(), c.Durations);
    EXPECT_EQ(s.Talks.size(), c.Talks);
  }
  // Ending right after the two ignored words: no looks, and no error.
  const TMovieScript plain = ReadMovieScript(fixtures::Truncated(whole, at.Ignored));
  // The looks are optional as a whole: no byte after the ignored words is a normal end, while 3
  // bytes of a look, as in the table above, is a stop in Looks.
  EXPECT_EQ(plain.StoppedIn, MovieStop::None);
  EXPECT_TRUE(plain.Looks.empty());
}

// Counts past their tables stop the reading once the table is full; nothing
// is kept beyond 20 actors, 30 pictures, talk 100 or step 255.
TEST(MovieScriptTest, CountsPastTheirTablesStopAtTheTable) {
  MovieFile actors;
  // The count of 21 is honest and all the records are there, so it is the limit of 20 that ends
  // the reading and not the end of the bytes.
  actors.Actors.assign(21, {10001, 0, 4, {{}}});
  const TMovieScript a = ReadMovieScript(fixtures::MakeMovieFile(actors));
  EXPECT_EQ(a.StoppedIn, MovieStop::Actors);
  EXPECT_EQ(a.Actors.size(), 20u);

  MovieFile pictures;
  pictures.Pictures.assign(31, {"p", 0, 0, 255, 1, 1, 200, 0, {{}}});
  const TMovieScript p = ReadMovieScript(fixtures::MakeMovieFile(pictures));
  EXPECT_EQ(p.StoppedIn, MovieStop::Pictures);
  EXPECT_EQ(p.Pictures.size(), 30u);

  MovieFile talks;
  // Talks are numbered from 0, so 102 records run to index 101; 0 to 100 are kept, which makes
  // 101.
  talks.Talks.assign(102, {});
  const TMovieScript t = ReadMovieScript(fixtures::MakeMovieFile(talks));
  EXPECT_EQ(t.StoppedIn, MovieStop::Talks);
  EXPECT_EQ(t.Talks.size(), 101u);

  MovieFile steps;
  // Steps 0 to 255 fit, so 256 of the 300 are kept, and the actor they belong to stays in the list
  // although the reading stopped inside it.
  steps.Actors = {{10001, 0, 4, std::vector<fixtures::MovieAction>(300)}};
  const TMovieScript st = ReadMovieScript(fixtures::MakeMovieFile(steps));
  EXPECT_EQ(st.StoppedIn, MovieStop::Actors);
  EXPECT_EQ(st.Actors[0].Actions.size(), 256u);

  // A lying count larger than the file, and a frame count near the i32 end,
  // stop without reserving room for them.
  MovieFile lying;
  lying.ActorCountOverride = 3;
  lying.LastFrameOverride = 0x7FFFFFFE;
  const TMovieScript l = ReadMovieScript(fixtures::MakeMovieFile(lying));
  EXPECT_EQ(l.StoppedIn, MovieStop::Actors);
  // The actors come before the durations, so the false actor count has to go before the reading
  // can reach the frame count.
  lying.ActorCountOverride = 0;
  EXPECT_EQ(ReadMovieScript(fixtures::MakeMovieFile(lying)).StoppedIn, MovieStop::Durations);
}

TEST(MovieScriptTest, OptionalSectionsFollowTheirHeaderValues) {
  // Last talk index 0: no talk section even though it is a record's worth.
  MovieFile oneTalk;
  // The file stores the last index and not a count, so a single talk gives 0, the same value as no
  // talks, and is not read.
  oneTalk.Talks = {{65535, 1, 0, 100}};
  const TMovieScript t = ReadMovieScript(fixtures::MakeMovieFile(oneTalk));
  EXPECT_TRUE(t.Talks.empty());
  EXPECT_EQ(t.StoppedIn, MovieStop::None);

  // Last frame index 0: no duration or effect table.
  MovieFile oneFrame;
  oneFrame.Frames = {{500, 1}};
  const TMovieScript f = ReadMovieScript(fixtures::MakeMovieFile(oneFrame));
  EXPECT_TRUE(f.Durations.empty());
  EXPECT_TRUE(f.Frames.empty());

  // Kind 2 with a single camera key has no ground names; its following bytes
  // are the looks.
  MovieFile single;
  single.Kind = 2;
  single.Actors = {{10001, 0, 4, {{}}}};
  single.Ground = fixtures::MovieGround{"Sky01", 0, {{400, 300}}};
  // If ground names were looked for here, they would use up this look's bytes, and the 7 checked
  // below would not be its first value.
  single.Looks = {{7}};
  const TMovieScript g = ReadMovieScript(fixtures::MakeMovieFile(single));
  EXPECT_TRUE(g.GroundNames.empty());
  ASSERT_EQ(g.Looks.size(), 1u);
  EXPECT_EQ(g.Looks[0][0], 7);
}

// A leading JRP is cut from the name and sets SkipInShortMemory, but what is left is then a
// picture, even when it reads Map10001. Without that prefix, Map followed by a number that fits 16
// bits is a map: 10001 does, 99999 is above 65535 and stays a picture name.
TEST(MovieScriptTest, GroundNamesChooseMapOrPicture) {
  struct Case {
    std::string Name, Picture;
    bool IsMap;
    uint16_t Map;
    bool Skip;
  };
  const std::vector<Case> cases = {
      {"Map10001", "Map10001", true, 10001, false}, {"JRPSky01", "Sky01", false, 0, true},
      {"JRPMap10001", "Map10001", false, 0, true},  {"Sky01", "Sky01", false, 0, false},
      {"Map..\\x", "Map..\\x", false, 0, false},  // never a path
      {"Map99999", "Map99999", false, 0, false},    {"Map", "Map", false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const TMovieGroundName g = ClassifyGroundName(c.Name);
    EXPECT_EQ(g.Name, c.Picture);
    EXPECT_EQ(g.IsMap, c.IsMap);
    EXPECT_EQ(g.MapNumber, c.Map);
    EXPECT_EQ(g.SkipInShortMemory, c.Skip);
  }
}

TEST(MovieScriptTest, LoadsThroughTheInstallationAndMissingIsEmpty) {
  fixtures::TempDir dir;
  dir.Write("STY/12.sty", fixtures::MakeMovieFile(fixtures::SampleMovie()));
  // The install root is shared by the whole process, so it is kept here and put back at the end;
  // otherwise later tests would look in a folder that is gone.
  const std::string saved = platform::InstallRoot();
  platform::SetInstallRoot(dir.Path());
  // The file was written as STY/12.sty, so this also needs the lookup to accept a backslash and a
  // different letter case.
  EXPECT_EQ(LoadMovieScript("sty\\12.sty").Actors.size(), 1u);
  const TMovieScript missing = LoadMovieScript("sty\\13.sty");
  EXPECT_EQ(missing.StoppedIn, MovieStop::Missing);
  EXPECT_FALSE(missing.HasLead);
  platform::SetInstallRoot(saved);
}

}  // namespace
