// The product's entry: the runtime in its desktop window runs the benchmark.
#include "display/live.h"
#include "driver/driver.h"

int main(int argc, char** argv) { return display::runtime_main(argc, argv, run_benchmark); }
