// The plain fill's choice of row scans: 16-pixel groups, which every
// processor this builds for has, or 32-pixel groups where the processor has
// them (the default). Tests use it to check both against the reference.
#pragma once

namespace platform::screen {

enum class FillGroups { k16, kWidest };

// Makes the plain fill scan rows in the given groups from now on.
void use_fill_groups(FillGroups groups);

}  // namespace platform::screen
