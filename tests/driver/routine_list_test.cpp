// The one list of routines as the tools see it: every routine found by its
// name and named by its function, and the state it finds made for it.
#include <gtest/gtest.h>

#include "display/headless.h"
#include "driver/driver.h"
#include "tools/trace/entry_states.h"
#include "workloads/registry.h"

namespace {

void not_a_routine() {}

TEST(RoutineListTest, FindsAndNamesEveryRoutineAndRefusesOtherNames) {
  for (const workloads::RoutineEntry& entry : workloads::kRoutines) {
    EXPECT_EQ(entry.routine, workloads::find_routine(entry.name)) << entry.name;
    EXPECT_EQ(entry.name, workloads::routine_name(entry.routine));
  }
  EXPECT_EQ(nullptr, workloads::find_routine(""));
  EXPECT_EQ(nullptr, workloads::find_routine("workload_nothing"));
  EXPECT_EQ(nullptr, workloads::find_routine("workload_text_colors "));
  EXPECT_EQ("", workloads::routine_name(not_a_routine));
}

// Each routine's entry state is made on a fresh runtime without an error
// box or the stop road; a name that is no routine makes nothing.
TEST(RoutineListTest, MakesTheEntryStateOfEveryRoutine) {
  display::HeadlessHost host;
  for (const workloads::RoutineEntry& entry : workloads::kRoutines) {
    display::start_headless(host);
    bool made = false;
    EXPECT_EQ(-1, display::run_headless([&] {
      driver::DriverFrame frame = driver::open_driver_frame();
      made = entry_states::prepare(entry.name, frame);
    })) << entry.name;
    EXPECT_TRUE(made) << entry.name;
    EXPECT_EQ(0u, host.box_count()) << entry.name;
  }
  display::start_headless(host);
  driver::DriverFrame frame = driver::open_driver_frame();
  EXPECT_FALSE(entry_states::prepare("workload_nothing", frame));
}

}  // namespace
