// SPDX-License-Identifier: GPL-3.0-or-later
// Cleaning of typed code input and decoding of code groups.
#include "engine/murray_decode.h"
#include "text_test_util.h"

#include <gtest/gtest.h>

namespace telquinta {
namespace {

using testing::CaseName;
using testing::TextCase;
using testing::Utf8;

struct FilterCase {
    const char* name;
    TextView input;
    TextView cleaned;
    TextView bits;

    friend std::ostream& operator<<(std::ostream& os, const FilterCase& c) { return os << c.name; }
};

class FilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterTest, CleansAndExtracts) {
    const FilterCase& c = GetParam();
    EXPECT_EQ(CleanCodeInput(c.input), c.cleaned) << Utf8(CleanCodeInput(c.input));
    EXPECT_EQ(ExtractBits(c.input), c.bits);
    EXPECT_EQ(ExtractBits(CleanCodeInput(c.input)), c.bits);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FilterTest,
    ::testing::Values(
        FilterCase{"groups with a space", U"11000 10011", U"11000 10011", U"1100010011"},
        FilterCase{"groups with two spaces", U"11000  10011", U"11000  10011", U"1100010011"},
        FilterCase{"line break removed", U"11000\n10011", U"1100010011", U"1100010011"},
        FilterCase{"letter between groups", U"11000x10011", U"1100010011", U"1100010011"},
        FilterCase{"consecutive removals", U"1xx\r\n\t0", U"10", U"10"},
        FilterCase{"letters only", U"abc", U"", U""}, FilterCase{"empty", U"", U"", U""},
        FilterCase{"other digits", U"0123 21", U"01 1", U"011"},
        FilterCase{"full-width digits are other characters", U"\uff10\uff11 1", U" 1", U"1"},
        FilterCase{"nul and surrogate",
                   TextView(U"1\0\xDC00"
                            "0",
                            4),
                   U"10", U"10"}),
    [](const auto& info) { return CaseName(info.param.name); });

class DecodeBitsTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(DecodeBitsTest, Decodes) {
    const TextCase& c = GetParam();
    const Text decoded = DecodeBits(ExtractBits(c.input));
    EXPECT_EQ(decoded, c.expected) << Utf8(decoded);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeBitsTest,
    ::testing::Values(
        TextCase{"two letters", U"1100010011", U"AB"},
        TextCase{"two letters spaced", U"11000 10011", U"AB"},
        TextCase{"space group", U"11000 00100 10011", U"A B"},
        TextCase{"sixth bit not read", U"110001", U"A"},
        TextCase{"eleventh bit not read", U"11000100111", U"AB"},
        TextCase{"two trailing bits are a short group", U"1100011", U"A?"},
        TextCase{"four trailing bits are a short group", U"110001001", U"A?"},
        TextCase{"single bit is read", U"1", U"?"}, TextCase{"short first group", U"1100", U"?"},
        TextCase{"one space", U"00100", U" "}, TextCase{"all zero has no entry", U"00000", U"?"},
        TextCase{"all one has no entry", U"11111", U"?"},
        TextCase{"the five unassigned groups", U"00000 00010 01000 11011 11111", U"?????"},
        TextCase{"empty", U"", U""}, TextCase{"no bits at all", U"abc", U""}),
    [](const auto& info) { return CaseName(info.param.name); });

TEST(DecodeBits, NonBitCharactersInAGroupGiveQuestionMark) {
    EXPECT_EQ(DecodeBits(U"11x00"), U"?");
    EXPECT_EQ(DecodeBits(U"11000 1001"), U"A?");
}

TEST(DecodeBits, OneCharacterPerGroupRead) {
    // n bits: the first group, then one for each later start strictly below n (1-based).
    for (std::size_t n = 0; n <= 40; ++n) {
        const Text bits(n, U'1');
        const std::size_t expected = n == 0 ? 0 : (n <= 6 ? 1 : 1 + (n - 2) / 5);
        EXPECT_EQ(DecodeBits(bits).size(), expected) << n;
    }
}

} // namespace
} // namespace telquinta
