// The trace tool's command line: the runs it selects and the arguments it
// refuses with a message.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tools/trace/options.h"

namespace {

// The string_views point into literals or the caller's vector, so they outlive the parse.
trace::ParsedOptions parse(std::vector<std::string_view> args) { return trace::parse_options(args); }

// With no arguments, all 46 calls run and no routine is selected. --last N selects the first N
// calls. --routine selects one routine, with the seed defaulting to platform::kSeedAtStart. The
// bounds 0 and 16777215 are accepted as given.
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
  // The usage must contain the seed's range, its default written from the constant, and then the
  // --help line. find returns npos if any part differs.
  EXPECT_NE(trace::usage().find("(0 <= S < 16777216, default " +
                                std::to_string(platform::kSeedAtStart) +
                                ")\n  --help           print this text\n"),
            std::string::npos)
      << trace::usage();
}

// Each case only requires the message to appear inside the error, so the error may carry more
// text. Out-of-range values are quoted exactly as given, including ones past the 64-bit range.
// Duplicates, a missing value, --seed without --routine, and --last combined with --routine are
// each refused.
TEST(TraceOptionsTest, RefusesBadArgumentsWithAMessageThatNamesThem) {
  struct Case {
    std::vector<std::string_view> args;
    std::string_view message;
  };
  const Case cases[] = {
      {{"--last"}, "--last needs a number"},
      {{"--last", "0"}, "--last must be a whole number from 1 to 46, not '0'"},
      {{"--last", "47"}, "--last must be a whole number from 1 to 46, not '47'"},
      {{"--last", "-1"}, "--last must be a whole number from 1 to 46, not '-1'"},
      {{"--last", "1x"}, "--last must be a whole number from 1 to 46, not '1x'"},
      {{"--last", "18446744073709551617"},
       "--last must be a whole number from 1 to 46, not '18446744073709551617'"},
      {{"--last", "3", "--last", "4"}, "--last given twice"},
      {{"--routine"}, "--routine needs a routine name"},
      {{"--routine", "workload_nothing"},
       "unknown routine 'workload_nothing' (the routine names are listed in workloads/routines.h)"},
      {{"--routine", ""}, "unknown routine ''"},
      {{"--routine", "workload_text_colors", "--routine", "workload_text_colors"},
       "--routine given twice"},
      {{"--routine", "workload_text_colors", "--last", "3"}, "--last and --routine exclude each other"},
      {{"--seed", "5"}, "--seed applies to --routine only"},
      {{"--routine", "workload_text_colors", "--seed", "16777216"},
       "--seed must be a whole number from 0 to 16777215, not '16777216'"},
      {{"--routine", "workload_text_colors", "--seed", "99999999999999999999"},
       "--seed must be a whole number from 0 to 16777215, not '99999999999999999999'"},
      {{"--routine", "workload_text_colors", "--seed"}, "--seed needs a number"},
      {{"--routine", "workload_text_colors", "--seed", "1", "--seed", "2"}, "--seed given twice"},
      {{"--help", "--last", "3"}, "--help takes no other argument"},
      {{"--verbose"}, "unknown argument '--verbose'"},
      {{"13"}, "unknown argument '13'"},
  };
  for (const Case& c : cases) {
    std::string joined;
    // The arguments are quoted one by one, so an empty argument stays visible in a failure report.
    for (std::string_view arg : c.args) joined += " '" + std::string(arg) + "'";
    const trace::ParsedOptions parsed = parse(c.args);
    EXPECT_NE(parsed.error.find(c.message), std::string::npos) << joined << " gave: " << parsed.error;
  }
}

// The usage's call counts are the sequence's length.
TEST(TraceOptionsTest, UsageGivesTheSequenceLength) {
  // The expected text is built from driver::kSequenceLength, so this test follows the sequence's
  // length, unlike the literal 46 used above.
  const std::string calls = std::to_string(driver::kSequenceLength);
  EXPECT_NE(trace::usage().find("run calls 1 to " + calls + " of the workload sequence"),
            std::string::npos);
  EXPECT_NE(trace::usage().find("(1 <= N <= " + calls + ")"), std::string::npos);
}

}  // namespace
