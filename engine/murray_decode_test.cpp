// SPDX-License-Identifier: GPL-3.0-or-later
// Cleaning of typed code input and decoding of code groups.
#include "engine/murray_decode.h"
#include "text_test_util.h"

#include <gtest/gtest.h>
#include <vector>

namespace telquinta {

// For the failure messages.
std::ostream& operator<<(std::ostream& os, const TColumn& c) {
    // Written as {Start, Value, Length, Read}. It is declared in telquinta, TColumn's namespace,
    // so argument-dependent lookup finds it when a test prints a column or a vector of them.
    return os << "{" << c.Start << ", " << c.Value << ", " << c.Length << ", " << c.Read << "}";
}

namespace {

using testing::CaseName;
using testing::TextCase;
using testing::Utf8;

// One input and what each filter keeps of it: cleaned by CleanCodeInput, bits by ExtractBits.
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
    // Extracting from the cleaned text must give the same bits, since cleaning removes nothing
    // that is a bit.
    EXPECT_EQ(ExtractBits(CleanCodeInput(c.input)), c.bits);
}

// "0123 21" keeps only 0, 1 and the spaces, giving "01 1". Full-width digits count as other
// characters. The nul and surrogate case gives its length, 4, so the nul stays in the view, and
// splits the literal so that the following 0 is not read as a hex digit.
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
    // The inputs hold prose as well as bits, so they are filtered first: DecodeBits counts every
    // character it is given as an element.
    const Text decoded = DecodeBits(ExtractBits(c.input));
    EXPECT_EQ(decoded, c.expected) << Utf8(decoded);
    // The same read in one pass over UTF-16, which skips what is not a bit on the way.
    const std::u16string units(c.input.begin(), c.input.end());
    // DecodeBitsOf skips the other characters instead of counting them, so it must match the
    // filtered decoding.
    EXPECT_EQ(DecodeBitsOf(units), c.expected);
    // IsCleanCodeInput must hold exactly when cleaning would leave the input unchanged: it is true
    // for "11000 10011" and false for "abc".
    EXPECT_EQ(IsCleanCodeInput(units), CleanCodeInput(c.input) == c.input);
}

// "110001" has a one-bit second column, which is dropped, while "1100011" has a two-bit one, which
// is read as "?". A lone "1" is the first column and so is read, also as "?". The five function
// groups other than the space have no letters-case character and each gives "?".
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
    // Given non-bits directly, DecodeBits counts them as elements: the x spoils the only column,
    // which reads as "?".
    EXPECT_EQ(DecodeBits(U"11x00"), U"?");
    // The space is counted too: "11000" is A, then " 1001" fills a five-element column holding a
    // space, which has no value and gives "?".
    EXPECT_EQ(DecodeBits(U"11000 1001"), U"A?");
}

TEST(DecodeBits, OneCharacterPerGroupRead) {
    // n bits: the first group, then one for each later start strictly below n (1-based).
    for (std::size_t n = 0; n <= 40; ++n) {
        const Text bits(n, U'1');
        // For n = 6 there is one group, the sixth bit being a single trailing one. n = 7 gives 1 +
        // 5/5 = 2, with a two-bit second column that is read. n = 11 still gives 1 + 9/5 = 2, the
        // eleventh bit standing alone. n = 12 gives 3.
        const std::size_t expected = n == 0 ? 0 : (n <= 6 ? 1 : 1 + (n - 2) / 5);
        EXPECT_EQ(DecodeBits(bits).size(), expected) << n;
    }
}

// One input, how other characters are read, and the columns ReadColumns must give for it.
struct ColumnsCase {
    const char* name;
    TextView input;
    TOtherCharacters others;
    std::vector<TColumn> columns;

    friend std::ostream& operator<<(std::ostream& os, const ColumnsCase& c) { return os << c.name; }
};

class ColumnsTest : public ::testing::TestWithParam<ColumnsCase> {};

TEST_P(ColumnsTest, ReadsColumns) {
    const ColumnsCase& c = GetParam();
    EXPECT_EQ(ReadColumns(c.input, c.others), c.columns);
}

// Short names for the two readings, to keep each case row short.
constexpr auto Skip = TOtherCharacters::Skip;
constexpr auto Count = TOtherCharacters::Count;

// 11000 has value 24 and 10011 value 19. With Skip, starts are positions in the whole input: in
// "ab 110\n00 x1 0011" the first bit is at 3 and the second column begins at 11. "12000 21" takes
// the bits at 0, 2, 3, 4 and 7, giving 10001, value 17. With Count, "1x10001" spoils its first
// column and leaves 01 at 5, two elements long and read.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnsTest,
    ::testing::Values(
        ColumnsCase{"two full columns", U"1100010011", Skip, {{0, 24, 5, true}, {5, 19, 5, true}}},
        ColumnsCase{
            "single trailing bit not read", U"110001", Skip, {{0, 24, 5, true}, {5, 1, 1, false}}},
        ColumnsCase{"eleventh bit not read",
                    U"11000100110",
                    Skip,
                    {{0, 24, 5, true}, {5, 19, 5, true}, {10, 0, 1, false}}},
        ColumnsCase{"single bit alone is read", U"1", Skip, {{0, 1, 1, true}}},
        ColumnsCase{
            "incomplete last column", U"1100011", Skip, {{0, 24, 5, true}, {5, 3, 2, true}}},
        ColumnsCase{"incomplete first column", U"0110", Skip, {{0, 6, 4, true}}},
        ColumnsCase{"other characters between bits",
                    U"ab 110\n00 x1 0011",
                    Skip,
                    {{3, 24, 5, true}, {11, 19, 5, true}}},
        ColumnsCase{"single trailing bit after prose",
                    U"11000 x 1 y",
                    Skip,
                    {{0, 24, 5, true}, {8, 1, 1, false}}},
        ColumnsCase{"other digits are no bits", U"12000 21", Skip, {{0, 17, 5, true}}},
        ColumnsCase{"empty", U"", Skip, {}}, ColumnsCase{"no bits", U"abc", Skip, {}},
        ColumnsCase{
            "counted character spoils its column", U"11x00", Count, {{0, NoValue, 5, true}}},
        ColumnsCase{"counted characters keep their places",
                    U"1x10001",
                    Count,
                    {{0, NoValue, 5, true}, {5, 1, 2, true}}},
        ColumnsCase{"counted trailing character not read",
                    U"11000x",
                    Count,
                    {{0, 24, 5, true}, {5, NoValue, 1, false}}}),
    [](const auto& info) { return CaseName(info.param.name); });

TEST(Columns, AllValuesAndTheirCharacters) {
    // Value order of the letters case: element 1 the highest bit, "?" where there is no entry.
    constexpr TextView characters = U"?T?O HNM?LRGIPCVEZDBSYFXAWJ?UQK?";
    ASSERT_EQ(characters.size(), 32U);
    for (unsigned value = 0; value < 32; ++value) {
        Text group;
        // bit runs from 4 down to 0, so the text starts with the highest bit, element 1.
        for (unsigned bit = 5; bit-- > 0;) {
            group += (value >> bit) & 1U ? U'1' : U'0';
        }
        const std::vector<TColumn> columns = ReadColumns(group);
        ASSERT_EQ(columns.size(), 1U) << Utf8(group);
        // A full group on its own gives one column at 0, with its value, and it is read.
        EXPECT_EQ(columns[0], (TColumn{0, value, 5, true})) << Utf8(group);
        EXPECT_EQ(CharacterOfColumn(value, 5), characters[value]) << Utf8(group);
        EXPECT_EQ(MurrayTable::CharacterOfValue(value).value_or(U'?'), characters[value]);
        // DecodeBits gives the same character, as a one-character text.
        EXPECT_EQ(DecodeBits(group), characters.substr(value, 1)) << Utf8(group);
    }
    // NoValue, 32, lies beyond every group, so it has no character.
    EXPECT_FALSE(MurrayTable::CharacterOfValue(NoValue).has_value());
    EXPECT_EQ(CharacterOfColumn(NoValue, 5), U'?');
    EXPECT_EQ(CharacterOfColumn(24, 4), U'?'); // short, though its value is that of A
}

// The shift read as a teleprinter reads it: the case of each column and what it prints.
struct ShiftCase {
    const char* name;
    TextView text;
    TextView cases; // "B" letters, "Z" figures, per column
    // What NameOfColumn must give for each column, in that column's case.
    std::vector<TextView> names;

    friend std::ostream& operator<<(std::ostream& os, const ShiftCase& c) { return os << c.name; }
};

class ShiftedReadingTest : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(ShiftedReadingTest, ReadsEachColumnInItsCase) {
    const ShiftCase& c = GetParam();
    // ReadColumns skips other characters by default, so the prose and spaces of the inputs belong
    // to no column.
    const std::vector<TColumn> columns = ReadColumns(c.text);
    const std::vector<TCase> cases = ReadCases(columns);
    ASSERT_EQ(cases.size(), c.cases.size());
    ASSERT_EQ(columns.size(), c.names.size());
    for (std::size_t i = 0; i < columns.size(); ++i) {
        EXPECT_EQ(cases[i], c.cases[i] == U'Z' ? TCase::Figures : TCase::Letters) << i;
        EXPECT_EQ(NameOfColumn(columns[i].Value, columns[i].Length, cases[i]), c.names[i]) << i;
    }
}

// A shift column is read in the case before it, so 11011 is read in letters here. 10011 in figures
// is the printed question mark of that case. "1101 1x11000 y" skips the spaces, x and y, giving
// 11011 and then 11000, which is "-" in figures. A four-element 1101 is no shift, and a short
// column gives "?" in either case.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShiftedReadingTest,
    ::testing::Values(
        ShiftCase{"letters only", U"11000 10011", U"BB", {U"A", U"B"}},
        ShiftCase{"figures after the shift",
                  U"11011 11101 11001 00100 10000",
                  U"BZZZZ",
                  {U"Ziffern", U"1", U"2", U" ", U"3"}},
        ShiftCase{"back to letters",
                  U"11011 11101 11111 11101",
                  U"BZZB",
                  {U"Ziffern", U"1", U"Buchstaben", U"Q"}},
        ShiftCase{
            "shift twice stays", U"11011 11011 10011", U"BZZ", {U"Ziffern", U"Ziffern", U"?"}},
        ShiftCase{"letters shift at the start", U"11111 11000", U"BB", {U"Buchstaben", U"A"}},
        ShiftCase{"no printed figure",
                  U"11011 10010 11010 10110 00000",
                  U"BZZZZ",
                  {U"Ziffern", U"Wer da?", U"Klingel", U"frei (national)", U"unbelegt"}},
        ShiftCase{"functions in figures",
                  U"11011 00010 01000",
                  U"BZZ",
                  {U"Ziffern", U"Wagenrücklauf", U"Zeilenvorschub"}},
        ShiftCase{
            "groups without spaces, across prose", U"1101 1x11000 y", U"BZ", {U"Ziffern", U"-"}},
        ShiftCase{"short shift is no shift", U"11000 1101", U"BB", {U"A", U"?"}},
        ShiftCase{"short column in figures", U"11011 110", U"BZ", {U"Ziffern", U"?"}},
        ShiftCase{"empty", U"", U"", {}}),
    [](const auto& info) { return CaseName(info.param.name); });

TEST(ShiftedReading, OffReadsAsTheDecoder) {
    // Read in letters, every column gives what DecodeBits gives, the space as itself.
    for (unsigned value = 0; value < MurrayTable::GroupCount; ++value) {
        const TextView name = NameOfColumn(value, 5, TCase::Letters);
        const char32_t decoded = CharacterOfColumn(value, 5);
        // In letters, a one-character name must equal the decoded character. A longer name belongs
        // to a function other than the space, whose name is " ", and matches the decoder's "?".
        EXPECT_EQ(name.size() == 1 ? name[0] : U'?', decoded) << value;
    }
    // A column holding other characters gives "?" in the figures case too.
    EXPECT_EQ(NameOfColumn(NoValue, 5, TCase::Figures), U"?");
}

TEST(Columns, TextInPiecesReadsAsAWhole) {
    // A document hands its text over block by block, in UTF-16; a column may span blocks.
    const std::u16string text = u"ab 110\n00 x1 0011\n1";
    const std::vector<TColumn> whole = ReadColumns(Text(text.begin(), text.end()));
    // Every cut, from before the first character to after the last, splits the text into two Adds.
    // The second Add starts at position cut, so each start stays a position in the whole text.
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        std::vector<TColumn> pieces;
        // This collector marks every column read, as ReadColumns does before it decides the last
        // one.
        const auto add = [&pieces](std::size_t start, unsigned value, int length) {
            pieces.push_back(TColumn{start, value, length, true});
        };
        TColumnReader reader;
        const std::u16string_view view(text);
        reader.Add(view.substr(0, cut), 0, add);
        reader.Add(view.substr(cut), cut, add);
        reader.Finish(add);
        ASSERT_EQ(pieces.size(), whole.size()) << cut;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            // Read comes from the whole-text reading, since only ReadColumns decides it; the
            // comparison then tests start, value and length.
            pieces[i].Read = whole[i].Read;
            EXPECT_EQ(pieces[i], whole[i]) << cut;
        }
    }
}

} // namespace
} // namespace telquinta
