// The single variables of the routines whose variables are read after a run
// (by the tests), by name: each such routine declares them with
// FRAME_SINGLES from its layout here, so that its frame cannot change
// without its layout, and a reader finds a variable by its name instead of
// its place.
#pragma once

#include <cstddef>
#include <string_view>

namespace workloads {

// The names of a routine's single variables in the order its frame takes
// them from the storage pool, as its declaration spells them: "i, x, y".
class FrameLayout {
 public:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  consteval explicit FrameLayout(std::string_view names) : names_(names) {}

  constexpr std::string_view names() const { return names_; }
  constexpr std::size_t size() const {
    std::size_t n = 0;
    for (std::size_t from = 0; from != kNone; from = next(from)) ++n;
    return n;
  }
  // The place of the variable `name` (0 for the first), kNone when the
  // frame has no variable of that name.
  constexpr std::size_t place(std::string_view name) const {
    std::size_t k = 0;
    for (std::size_t from = 0; from != kNone; from = next(from), ++k) {
      if (name_at(from) == name) return k;
    }
    return kNone;
  }
  // Whether a declaration spelling `declared` names these variables in this
  // order (spaces aside).
  constexpr bool declares(std::string_view declared) const {
    std::size_t a = 0, b = 0;
    for (;;) {
      while (a < names_.size() && names_[a] == ' ') ++a;
      while (b < declared.size() && declared[b] == ' ') ++b;
      if (a == names_.size() || b == declared.size()) {
        return a == names_.size() && b == declared.size();
      }
      if (names_[a++] != declared[b++]) return false;
    }
  }

 private:
  // The name that starts at `from`, and where the one after it starts.
  constexpr std::string_view name_at(std::size_t from) const {
    const std::size_t end = names_.find(',', from);
    std::string_view name =
        names_.substr(from, end == std::string_view::npos ? names_.size() - from : end - from);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    return name;
  }
  constexpr std::size_t next(std::size_t from) const {
    const std::size_t comma = names_.find(',', from);
    return comma == std::string_view::npos ? kNone : comma + 1;
  }

  std::string_view names_;
};

// The routine's single variables, the first storage its frame takes,
// declared with the names of `layout` in its order; any other declaration
// does not build.
#define FRAME_SINGLES(frame, layout, ...)                                       \
  static_assert((layout).declares(#__VA_ARGS__),                                \
                "the variables declared differ from " #layout);                 \
  const auto [__VA_ARGS__] = (frame).singles<(layout).size()>()

// readback_boxes.cpp
inline constexpr FrameLayout kPixelReadbackMode1Frame{
    "i, x1, x2, x3, x4, x5, y1, y2, y3, y4, y5, z, pv"};
inline constexpr FrameLayout kPixelReadbackMode7Frame{"i, z, x, y, c, pv"};
inline constexpr FrameLayout kPixelReadbackMode12Frame{"i, z, x, y, c, pv"};

}  // namespace workloads
