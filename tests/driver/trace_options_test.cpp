// The trace tool's command line: the runs it selects and the arguments it
// refuses with a message.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tools/trace/options.h"

namespace {

trace::ParsedOptions parse(std::vector<std::string_view> args) { return trace::parse_options(args); }

TEST(TraceOptionsTest, SelectsTheSequenceItsFirstCallsOrOneRoutine) {
  const trace::ParsedOptions all = parse({});
  EXPECT_EQ(all.error, "");
  EXPECT_EQ(all.options.last_call, 46);
  EXPECT_FALSE(all.options.routine.has_value());

  const trace::ParsedOptions first = parse({"--last", "13"});
  EXPECT_EQ(first.error, "");
  EXPECT_EQ(first.options.last_call, 13);

  const trace::ParsedOptions one = parse({"--seed", "0", "--routine", "workload_text_colors"});
  EXPECT_EQ(one.error, "");
  EXPECT_EQ(one.options.routine, "workload_text_colors");
  EXPECT_EQ(one.options.seed, 0u);
  EXPECT_EQ(parse({"--routine", "workload_text_colors"}).options.seed, platform::kSeedAtStart);
  EXPECT_EQ(parse({"--routine", "workload_text_colors", "--seed", "16777215"}).options.seed,
            16777215u);
}

// The usage gives the runtime's start seed as --seed's default, written out
// in decimal from the constant.
TEST(TraceOptionsTest, UsageGivesTheStartSeedAsTheDefault) {
  EXPECT_NE(trace::usage().find("(0 <= S < 16777216, default " +
                                std::to_string(platform::kSeedAtStart) +
                                ")\n  --help           print this text\n"),
            std::string::npos)
      << trace::usage();
}

TEST(TraceOptionsTest, RefusesBadArgumentsWithAMessage) {
  const std::vector<std::vector<std::string_view>> bad = {
      {"--last"},
      {"--last", "0"},
      {"--last", "47"},
      {"--last", "-1"},
      {"--last", "1x"},
      {"--last", "3", "--last", "4"},
      {"--routine"},
      {"--routine", "workload_nothing"},
      {"--routine", ""},
      {"--routine", "workload_text_colors", "--last", "3"},
      {"--seed", "5"},
      {"--routine", "workload_text_colors", "--seed", "16777216"},
      {"--routine", "workload_text_colors", "--seed", "99999999999999999999"},
      {"--routine", "workload_text_colors", "--seed"},
      {"--verbose"},
      {"13"},
  };
  for (const auto& args : bad) {
    std::string joined;
    for (std::string_view arg : args) joined += " '" + std::string(arg) + "'";
    EXPECT_NE(parse(args).error, "") << joined;
  }
}

}  // namespace
