// The procedure frame, arrays and formatted printing shared by the workload
// routines.
#include "workloads/common.h"

#include <limits>

namespace workloads {

// The counter is widened to extended precision before the step is added, so the sum is rounded
// once, to double: a counter of 16777216 plus step 1 gives 16777217 exactly, a value no single
// holds.
double detail::next_running(float counter, double step) {
  return static_cast<double>(static_cast<Ext>(counter) + step);
}

// The old elements and bounds are cleared first, so a failed dimension leaves the array with no
// elements and every later reference fails its check.
void SingleArray::dimension(int32_t lower, int32_t upper) const {
  if (d_->flags & kArrayAllocated) block_free(d_->storage);
  d_->flags &= ~kArrayAllocated;
  d_->lower_bound = lower;
  d_->count = 0;
  d_->multiplier = 1;
  d_->storage = nullptr;
  // Formed in 64 bits so that the full range cannot overflow: lower -2147483648 and upper
  // 2147483647 give 4294967296.
  const int64_t count = static_cast<int64_t>(upper) - lower + 1;
  // Upper below lower, as in (5, 4), gives a count of 0.
  if (count <= 0) {
    raise_error(kErrorSubscriptOutOfRange);
    return;
  }
  const uint64_t bytes = static_cast<uint64_t>(count) * sizeof(float);
  // A count of 2^30 needs 2^32 bytes, one more than 32 bits hold.
  if (bytes > std::numeric_limits<uint32_t>::max()) {
    raise_error(kErrorOverflow);
    return;
  }
  d_->storage = block_alloc(static_cast<uint32_t>(bytes));
  d_->count = static_cast<uint32_t>(count);
  d_->flags |= kArrayAllocated;
}

void SingleArray::release() const {
  if (d_->flags & kArrayAllocated) {
    block_free(d_->storage);
    d_->storage = nullptr;
    d_->flags &= ~kArrayAllocated;
  }
  if (d_->lock != nullptr) {
    mem_lock_release(d_->lock);
    d_->lock = nullptr;
  }
}

ProcedureFrame::ProcedureFrame()
    : mark_(temp_string_mark()),
      pool_position_(pool_position()),
      low_stack_position_(lowmem_stack_position()) {}

// The arrays are released before the pool is restored because their descriptors live in pool
// storage taken by static_alloc.
ProcedureFrame::~ProcedureFrame() {
  if (scope_ != nullptr) mem_lock_release(scope_);
  for (RuntimeString* text : texts_) string_free(text);
  for (ArrayDescriptor* array : arrays_) SingleArray(array).release();
  release_temp_strings(mark_);
  pool_restore(pool_position_);
  lowmem_stack_restore(low_stack_position_);
}

Single ProcedureFrame::single() { return Single(static_alloc(sizeof(float))); }

RuntimeString* ProcedureFrame::text() {
  RuntimeString* s = string_new(0, false);
  texts_.push_back(s);
  return s;
}

SingleArray ProcedureFrame::singles_array() {
  auto* d = static_cast<ArrayDescriptor*>(static_alloc(sizeof(ArrayDescriptor)));
  d->lower_bound = kNotDimensioned;
  d->lock = mem_lock_open();
  d->lock->type = kMemLockArray;
  arrays_.push_back(d);
  return SingleArray(d);
}

Single ProcedureFrame::low_memory_single(uint32_t& offset) {
  offset = lowmem_stack_push(sizeof(float));
  return Single(lowmem_variable_at(offset));
}

// The scope lock is taken even when an error is pending; the destructor releases it either way.
bool ProcedureFrame::open() {
  scope_ = mem_lock_open();
  scope_->type = kMemLockScope;
  return !error_pending();
}

void print_using(std::string_view picture, float value, TempMark mark) {
  // The pending error is cleared so the format and print run; if one was set aside it overrides
  // any error the print raised, otherwise the print's own error stays.
  const int32_t set_aside = pending_error_number;
  pending_error_number = 0;
  RuntimeString* output = string_new(0, true);
  format_using_single(literal(picture), value, 0, output);
  print_string(output, false);
  release_temp_strings(mark);
  if (set_aside != 0) pending_error_number = set_aside;
}

}  // namespace workloads
