// fill_span.h first and alone in its unit: this unit compiles only while the
// header itself brings in and names everything its walk uses, rather than
// leaning on what fill.cpp includes before it.
#include "screen/fill_span.h"
