// maths_check's command line: the runs it selects, and the arguments it
// refuses with a message that names them.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tools/maths_check/options.h"

namespace {

// Passed to both parse_options and usage as the thread default, so a default can be told from a
// value given.
constexpr int kDefaultThreads = 6;

maths_check::ParsedOptions parse(std::vector<std::string_view> args) {
  return maths_check::parse_options(args, kDefaultThreads);
}

// Quotes each argument for failure messages, so an empty one shows as ''.
std::string joined(const std::vector<std::string_view>& args) {
  std::string text;
  for (std::string_view arg : args) text += " '" + std::string(arg) + "'";
  return text;
}

TEST(MathsCheckOptionsTest, SelectsFunctionsRangeThreadsAndStep) {
  // With no arguments: step 1, hard 0, the full range 0 up to 0x80000000, no function filter and
  // the default thread count.
  const maths_check::ParsedOptions all = parse({});
  EXPECT_EQ(all.error, "");
  EXPECT_EQ(all.options.threads, kDefaultThreads);
  EXPECT_EQ(all.options.step, 1u);
  EXPECT_EQ(all.options.hard, 0u);
  EXPECT_EQ(all.options.from, 0u);
  EXPECT_EQ(all.options.to, 0x80000000u);
  EXPECT_EQ(all.options.function, "");

  // Decimal and hex alike; TO may be the end of the patterns.
  const maths_check::ParsedOptions some =
      parse({"--function", "atan", "--range", "0x3f800000", "2147483648", "--threads", "2",
             "--step", "0x10"});
  // Hex and decimal mix in one command line, and 0x10 gives step 16.
  EXPECT_EQ(some.error, "");
  EXPECT_EQ(some.options.function, "atan");
  EXPECT_EQ(some.options.from, 0x3f800000u);
  // 2147483648 is 0x80000000, the largest TO allowed.
  EXPECT_EQ(some.options.to, 0x80000000u);
  EXPECT_EQ(some.options.threads, 2);
  EXPECT_EQ(some.options.step, 16u);

  // 1024 is the top of the allowed thread count, and --hard stands here without --step.
  const maths_check::ParsedOptions hard = parse({"--hard", "8", "--threads", "1024"});
  EXPECT_EQ(hard.error, "");
  EXPECT_EQ(hard.options.hard, 8u);
  EXPECT_EQ(hard.options.threads, 1024);

  // The smallest range, and then the largest FROM below the largest TO.
  EXPECT_EQ(parse({"--range", "0", "1"}).options.to, 1u);
  EXPECT_EQ(parse({"--range", "0x7fffffff", "0x80000000"}).options.from, 0x7fffffffu);
  EXPECT_TRUE(parse({"--help"}).options.help);
  // Every name in kFunctionNames is taken as given.
  for (std::string_view name : maths_check::kFunctionNames) {
    EXPECT_EQ(parse({"--function", name}).options.function, name);
  }
}

TEST(MathsCheckOptionsTest, RefusesBadArgumentsWithAMessageThatNamesThem) {
  struct Case {
    std::vector<std::string_view> args;
    std::string_view message;
  };
  // FROM runs 0 to 0x7fffffff, TO 1 to 0x80000000 and FROM must be below TO; each option may
  // appear once, --step and --hard exclude each other in either order, names are case-sensitive
  // and --help stands alone.
  const Case cases[] = {
      {{"--range", "abc", "100"}, "--range's FROM must be a whole number from 0 to 0x7fffffff, not 'abc'"},
      {{"--range", "0", "1e3"}, "--range's TO must be a whole number from 1 to 0x80000000, not '1e3'"},
      {{"--range", "-1", "100"}, "--range's FROM must be a whole number from 0 to 0x7fffffff, not '-1'"},
      {{"--range", "0", "0x80000001"}, "--range's TO must be a whole number from 1 to 0x80000000, not '0x80000001'"},
      {{"--range", "0", "18446744073709551617"}, "--range's TO must be a whole number from 1 to 0x80000000, not '18446744073709551617'"},
      {{"--range", "100", "100"}, "--range's FROM must lie below TO, not '100' and '100'"},
      {{"--range", "0x200", "0x100"}, "--range's FROM must lie below TO, not '0x200' and '0x100'"},
      {{"--range", "5"}, "--range needs two numbers, FROM and TO"},
      {{"--range", "0", "5", "--range", "5", "9"}, "--range given twice"},
      {{"--threads", "2x"}, "--threads must be a whole number from 1 to 1024, not '2x'"},
      {{"--threads", "0"}, "--threads must be a whole number from 1 to 1024, not '0'"},
      {{"--threads", "-2"}, "--threads must be a whole number from 1 to 1024, not '-2'"},
      {{"--threads", ""}, "--threads must be a whole number from 1 to 1024, not ''"},
      {{"--threads", "1025"}, "--threads must be a whole number from 1 to 1024, not '1025'"},
      {{"--threads", "4294967298"}, "--threads must be a whole number from 1 to 1024, not '4294967298'"},
      {{"--threads"}, "--threads needs a number"},
      {{"--threads", "2", "--threads", "3"}, "--threads given twice"},
      {{"--step", "0"}, "--step must be a whole number from 1 to 2147483648, not '0'"},
      {{"--step", "4294967297"}, "--step must be a whole number from 1 to 2147483648, not '4294967297'"},
      {{"--hard", "0"}, "--hard must be a whole number from 1 to 2147483648, not '0'"},
      {{"--hard", "8x"}, "--hard must be a whole number from 1 to 2147483648, not '8x'"},
      {{"--hard", "8", "--step", "1"}, "--step does not apply to --hard"},
      {{"--step", "2", "--hard", "8"}, "--step does not apply to --hard"},
      {{"--function", "exp"}, "--function must be sin, cos, tan or atan, not 'exp'"},
      {{"--function", "SIN"}, "--function must be sin, cos, tan or atan, not 'SIN'"},
      {{"--function"}, "--function needs a function name"},
      {{"--function", "sin", "--function", "cos"}, "--function given twice"},
      {{"--thread", "2"}, "unknown argument '--thread'"},
      {{"100"}, "unknown argument '100'"},
      {{"--help", "--threads", "2"}, "--help takes no other argument"},
      {{"--threads", "2", "--help"}, "--help takes no other argument"},
  };
  // 4294967298 and 4294967297 are 2^32 + 2 and 2^32 + 1; cut to 32 bits they would pass as 2 and
  // 1, so their refusal shows no truncation.
  for (const Case& c : cases) {
    const maths_check::ParsedOptions parsed = parse(c.args);
    // Only a substring match: the error may carry more text around the expected part.
    EXPECT_NE(parsed.error.find(c.message), std::string::npos)
        << joined(c.args) << " gave: " << parsed.error;
  }
}

// The usage gives the default number of threads and the ranges the options
// are checked against.
TEST(MathsCheckOptionsTest, UsageGivesTheDefaultsAndRanges) {
  // The usage is built from the same default, so 6 must appear in it.
  const std::string usage = maths_check::usage(kDefaultThreads);
  EXPECT_NE(usage.find("(1 <= N <= 1024, default 6: one per core)"), std::string::npos) << usage;
  EXPECT_NE(usage.find("0 <= FROM < TO <= 0x80000000"), std::string::npos) << usage;
  // The usage text wraps, and this checks the line break and indentation before 'not included'.
  EXPECT_NE(usage.find("TO\n                   not included"), std::string::npos) << usage;
}

}  // namespace
