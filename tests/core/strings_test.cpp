// Strings: temporaries released by mark, literals wrapped without copying,
// assignment consuming temporaries, concatenation, comparison, characters.
#include <cstring>

#include "core/strings_internal.h"
#include "core_test_host.h"

namespace core_test {
namespace {

using StringsTest = CoreTest;

// Temporaries form a stack: temp_string_mark gives its current height, and release_temp_strings
// drops every temporary above a mark and hands back its second argument unchanged.
TEST_F(StringsTest, TemporariesAreReleasedByMark) {
  const TempMark outer = temp_string_mark();
  // This temporary sits between the two marks, so it outlives the release down to inner and goes
  // only with the release down to outer.
  string_from_text("a");
  const TempMark inner = temp_string_mark();
  // Each round makes three temporaries (two operands and the result), so 30000 in all are stacked
  // above inner.
  for (int i = 0; i < 10000; ++i) string_concat(string_from_text("ab"), string_char(65));
  EXPECT_GT(platform::temp_string_count(), inner);
  // The second argument comes back as the result, here 42, so a caller can release and return a
  // value in one expression.
  EXPECT_EQ(release_temp_strings(inner, 42), 42);
  EXPECT_EQ(platform::temp_string_count(), inner);
  // Releasing down to outer also drops the one temporary made before inner.
  release_temp_strings(outer);
  EXPECT_EQ(platform::temp_string_count(), outer);
  // A mark above the stack (already released) changes nothing.
  release_temp_strings(outer + 5);
  EXPECT_EQ(platform::temp_string_count(), outer);
}

TEST_F(StringsTest, SlotsAreReusedWithTheirBytesIntact) {
  const TempMark mark = temp_string_mark();
  // The result holds 18 bytes; after the release, the shorter results made next must read
  // correctly from slots that held it.
  RuntimeString* first = string_concat(string_from_text("long enough text "), string_from_text("x"));
  EXPECT_EQ(text_of(first), "long enough text x");
  release_temp_strings(mark);
  RuntimeString* again = string_concat(string_from_text("yz"), string_from_text("w"));
  RuntimeString* other = string_concat(string_from_text("12"), string_from_text("3"));
  EXPECT_EQ(text_of(again), "yzw");
  EXPECT_EQ(text_of(other), "123");
}

TEST_F(StringsTest, LiteralsAreWrappedReadOnlyWithoutCopying) {
  static const char kText[] = "Progress: ";
  // The result points at the caller's own bytes, counts 10 characters without the terminator and
  // is flagged both read-only and temporary.
  RuntimeString* s = string_from_text(kText);
  EXPECT_EQ(s->data, kText);
  EXPECT_EQ(s->len, 10);
  EXPECT_TRUE(s->flags & kStringReadOnly);
  EXPECT_TRUE(s->flags & kStringTemporary);
  // With an explicit length the same pointer is wrapped and only its first 3 bytes count.
  RuntimeString* t = string_from_text_len(kText, 3);
  EXPECT_EQ(t->data, kText);
  EXPECT_EQ(text_of(t), "Pro");
  // Assigning into a literal is refused.
  string_assign(s, string_from_text("x"));
  // The refusal is reported through pending_error_number, and the literal's text stays as it was.
  EXPECT_EQ(pending_error_number, kErrorIllegalFunctionCall);
  EXPECT_EQ(text_of(s), "Progress: ");
}

TEST_F(StringsTest, BadLiteralLengthIsAnError) {
  // A negative length gives an empty string and raises the error instead of wrapping anything.
  EXPECT_EQ(text_of(string_from_text_len("abc", -1)), "");
  EXPECT_EQ(pending_error_number, kErrorIllegalFunctionCall);
}

TEST_F(StringsTest, AssignConsumesATemporarySourceOnly) {
  RuntimeString* variable = string_new(0, false);
  RuntimeString* temporary = string_concat(string_from_text("12-"), string_from_text("31"));
  // A temporary source is emptied by the assignment: the target takes "12-31" and the temporary is
  // left with length 0.
  string_assign(variable, temporary);
  EXPECT_EQ(text_of(variable), "12-31");
  EXPECT_EQ(temporary->len, 0);

  RuntimeString* source = string_new(0, false);
  string_assign(source, string_from_text("kept"));
  // A non-temporary source is copied instead, so both strings read "kept" afterwards.
  string_assign(variable, source);
  EXPECT_EQ(text_of(variable), "kept");
  EXPECT_EQ(text_of(source), "kept");

  // Growing past the first capacity keeps the bytes right.
  std::string long_text(1000, 'q');
  string_assign(variable, string_from_text(long_text.c_str()));
  EXPECT_EQ(text_of(variable), long_text);
  string_assign(variable, string_from_text(""));
  EXPECT_EQ(text_of(variable), "");
  // Strings made by string_new with false are not temporaries, so no mark releases them and each
  // is freed here.
  string_free(variable);
  string_free(source);
}

TEST_F(StringsTest, AssignToATemporaryTarget) {
  const TempMark mark = temp_string_mark();
  // With true the new string is itself a temporary, so it goes with the mark rather than by
  // string_free.
  RuntimeString* target = string_new(0, true);
  string_assign(target, string_char(200));
  // Code 200 checks that a byte above 127 arrives as one character.
  EXPECT_EQ(text_of(target), std::string(1, static_cast<char>(200)));
  release_temp_strings(mark);
}

TEST_F(StringsTest, FixedLengthTargetKeepsItsLength) {
  RuntimeString* fixed = string_new(4, false);
  fixed->flags |= kStringFixedLength;
  // A fixed-length target keeps its 4 bytes: "ab" is padded with spaces to "ab  ", and "abcdef" is
  // cut to "abcd".
  string_assign(fixed, string_from_text("ab"));
  EXPECT_EQ(text_of(fixed), "ab  ");
  string_assign(fixed, string_from_text("abcdef"));
  EXPECT_EQ(text_of(fixed), "abcd");
  string_free(fixed);
}

TEST_F(StringsTest, ConcatGivesAnOperandWhenTheOtherIsEmpty) {
  RuntimeString* a = string_from_text("abc");
  RuntimeString* empty = string_from_text("");
  // When either operand is empty the other is returned itself, so pointers are compared rather
  // than texts.
  EXPECT_EQ(string_concat(a, empty), a);
  EXPECT_EQ(string_concat(empty, a), a);
  // With two non-empty operands a fresh temporary results, writable though both inputs are
  // read-only literals.
  RuntimeString* both = string_concat(a, string_from_text(" "));
  EXPECT_EQ(text_of(both), "abc ");
  EXPECT_TRUE(both->flags & kStringTemporary);
  EXPECT_FALSE(both->flags & kStringReadOnly);
}

TEST_F(StringsTest, Equality) {
  // Equal strings give -1 and unequal ones 0; a differing length alone makes two strings unequal.
  EXPECT_EQ(string_equal(string_from_text("ab"), string_from_text("ab")), -1);
  EXPECT_EQ(string_equal(string_from_text("ab"), string_from_text("ac")), 0);
  EXPECT_EQ(string_equal(string_from_text("ab"), string_from_text("abc")), 0);
  RuntimeString* empty_variable = string_new(0, false);
  EXPECT_EQ(string_equal(string_from_text(""), empty_variable), -1);
  string_free(empty_variable);
  // The lengths decide, not a terminator: these differ only in the byte after an embedded zero.
  EXPECT_EQ(string_equal(string_from_text_len("\0a", 2), string_from_text_len("\0b", 2)), 0);
}

TEST_F(StringsTest, CharacterCodes) {
  // Every code from 0 to 255 gives a one-byte string holding that byte, with no error raised.
  for (int code : {0, 65, 255}) {
    RuntimeString* s = string_char(code);
    ASSERT_EQ(s->len, 1);
    EXPECT_EQ(static_cast<uint8_t>(s->data[0]), code);
  }
  EXPECT_EQ(pending_error_number, 0);
  for (int code : {-1, 256}) {
    // Cleared before each code so that each out-of-range code must raise the error itself.
    pending_error_number = 0;
    EXPECT_EQ(text_of(string_char(code)), "");
    EXPECT_EQ(pending_error_number, kErrorIllegalFunctionCall) << code;
  }
}

TEST_F(StringsTest, NewStrings) {
  RuntimeString* v = string_new(3, false);
  EXPECT_EQ(v->len, 3);
  EXPECT_FALSE(v->flags & kStringTemporary);
  string_free(v);
  RuntimeString* t = string_new(2, true);
  EXPECT_EQ(t->len, 2);
  EXPECT_TRUE(t->flags & kStringTemporary);
  // A negative length gives an empty string and the error, yet it is still a string that must be
  // freed.
  RuntimeString* refused = string_new(-1, false);
  EXPECT_EQ(refused->len, 0);
  EXPECT_EQ(pending_error_number, kErrorIllegalFunctionCall);
  string_free(refused);
}

}  // namespace
}  // namespace core_test
