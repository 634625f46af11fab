// SPDX-License-Identifier: GPL-3.0-or-later
// Murray code table, preparation and encoding.
#include "engine/murray_code.h"
#include "engine/murray_decode.h"
#include "text_test_util.h"

#include <gtest/gtest.h>
#include <random>
#include <set>

namespace telquinta {
namespace {

using testing::CaseName;
using testing::TextCase;
using testing::Utf8;

// Each case carries a name for the generated test name, an input and the text PrepareText must
// give for it; the same cases also check PreparedLength.
class PrepareTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(PrepareTextTest, GivesThePreparedText) {
    const TextCase& c = GetParam();
    const Text prepared = PrepareText(c.input);
    // The prepared text is printed as UTF-8, so a mismatch shows readable characters.
    EXPECT_EQ(prepared, c.expected) << Utf8(prepared);
    // PreparedLength must count exactly what PrepareText builds, including for the empty input and
    // for inputs where every character is dropped.
    EXPECT_EQ(PreparedLength(c.input), c.expected.size());
}

// The nul, control, surrogate and out-of-range cases split their literal after the hex escape, so
// the following B is not read as one more hex digit. Their explicit lengths keep the embedded nul
// from ending the view. The last case shows "5" becoming FUENF and a space and "ß" becoming SS,
// with the inserted word not prepared a second time.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrepareTextTest,
    ::testing::Values(TextCase{"greeting with digit", U"Hallo 2x!", U"HALLO ZWEI X"},
                      TextCase{"two removed in a row", U"a!!b", U"AB"},
                      TextCase{"one removed", U"a!b", U"AB"},
                      TextCase{"removed before digit and umlaut", U"!!7ä", U"SIEBEN AE"},
                      TextCase{"sharp s and umlaut", U"Grüße", U"GRUESSE"},
                      TextCase{"all seven transcriptions", U"ÄÖÜäöüß", U"AEOEUEAEOEUESS"},
                      TextCase{"line break joins lines", U"AB\nCD", U"ABCD"},
                      TextCase{"crlf and tab", U"A\r\n\tB", U"AB"},
                      TextCase{"digit keeps its trailing space", U"7", U"SIEBEN "},
                      TextCase{"zero", U"0", U"NULL "},
                      TextCase{"all digits", U"0123456789",
                               U"NULL EINS ZWEI DREI VIER FUENF SECHS SIEBEN ACHT NEUN "},
                      TextCase{"accented letter is removed, not transcribed", U"é", U""},
                      TextCase{"spaces kept, not merged", U"   ", U"   "},
                      TextCase{"leading and trailing spaces", U" a b ", U" A B "},
                      TextCase{"empty", U"", U""}, TextCase{"only punctuation", U"!?.,;:-", U""},
                      TextCase{"nul and controls",
                               TextView(U"A\0\x01\x1f\x7f"
                                        "B",
                                        6),
                               U"AB"},
                      TextCase{"no-break space and soft hyphen", U"A\u00a0\u00adB", U"AB"},
                      TextCase{"capital sharp s is not the small one", U"\u1e9e", U""},
                      TextCase{"beyond the basic plane", U"A\U0001F600B", U"AB"},
                      TextCase{"lone surrogate",
                               TextView(U"A\xD800"
                                        "B",
                                        3),
                               U"AB"},
                      TextCase{"code point beyond Unicode",
                               TextView(U"A\x110000"
                                        "B",
                                        3),
                               U"AB"},
                      TextCase{"letters only from ASCII", U"\u0391\u03b1z", U"Z"},
                      TextCase{"inserted words are not examined again", U"5ß", U"FUENF SS"}),
    [](const auto& info) { return CaseName(info.param.name); });

// Texts whose length changes the most: digits grow up to sevenfold, umlauts double, the rest of
// Latin-1 and everything beyond it vanishes.
TEST(PreparedLength, CountsWithoutPreparing) {
    // An input built by repetition, and the length its preparation must have.
    struct LengthCase {
        Text input;
        std::size_t expected;
    };
    // A seven becomes SIEBEN and a space, seven characters, so 1000 sevens give 7000. A one
    // becomes EINS and a space, five each, so 5000. Each of 999 ü becomes UE, so 1998. é, the
    // emoji and U+0100 are all dropped. The greeting's 200 line breaks add nothing to its 12
    // prepared characters.
    const LengthCase cases[] = {
        {Text(1000, U'7'), 7000},
        {Text(1000, U'1'), 5000},
        {Text(999, U'\u00fc'), 1998},
        {Text(1000, U'\u00e9'), 0},
        {Text(1000, U'\U0001F600'), 0},
        {Text(1000, U'\u0100'), 0},
        {Text(U"Hallo 2x!").append(Text(200, U'\n')), 12},
    };
    for (const LengthCase& c : cases) {
        // Only the first nine characters of the input go into the message, since most inputs here
        // are a thousand characters long.
        EXPECT_EQ(PreparedLength(c.input), c.expected) << Utf8(TextView(c.input).substr(0, 9));
        // Building the text as well checks the expected number against PrepareText itself, not
        // only against the counting.
        EXPECT_EQ(PrepareText(c.input).size(), c.expected);
    }
}

// The cases give the input before preparation. The expected text is its code: one five-element
// group and a space for each prepared character.
class EncodeTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(EncodeTextTest, GivesTheCodeText) {
    const TextCase& c = GetParam();
    EXPECT_EQ(EncodeText(PrepareText(c.input)), c.expected);
    // The UTF-16 writer gives the same code, and exactly as many characters as it said.
    const Text prepared = PrepareText(c.input);
    // The buffer is one longer than EncodedLength and filled with '#', so a write past the
    // announced length would overwrite the final '#'.
    std::u16string code(EncodedLength(prepared) + 1, u'#');
    EncodeTextTo(prepared, code.data());
    EXPECT_EQ(code.back(), u'#');
    code.pop_back();
    // Widening each UTF-16 unit back to char32_t is exact here, because the code holds only "0",
    // "1" and space.
    EXPECT_EQ(Text(code.begin(), code.end()), c.expected);
}

// "Hallo 2x!" prepares to "HALLO ZWEI X", twelve characters, so it gives twelve groups. "0"
// becomes NULL and a space, five groups ending in the space group 00100. "é" leaves nothing to
// encode.
INSTANTIATE_TEST_SUITE_P(
    Cases, EncodeTextTest,
    ::testing::Values(
        TextCase{"greeting", U"Hallo 2x!",
                 U"00101 11000 01001 01001 00011 00100 10001 11001 10000 01100 00100 10111 "},
        TextCase{"seven", U"7", U"10100 01100 10000 10011 10000 00110 00100 "},
        TextCase{"zero", U"0", U"00110 11100 01001 01001 00100 "},
        TextCase{"three spaces", U"   ", U"00100 00100 00100 "},
        TextCase{"abc", U"abc", U"11000 10011 01110 "}, TextCase{"nothing left", U"é", U""}),
    [](const auto& info) { return CaseName(info.param.name); });

TEST(EncodeText, CharacterWithoutEntryAddsNothing) {
    // EncodeText is given unprepared text here. The lower-case a, the digit and the emoji have no
    // group and add nothing, not even a space, so only A's group remains.
    EXPECT_EQ(EncodeText(U"a1A\U0001F600"), U"11000 ");
}

TEST(MurrayTable, IsTheLettersCaseBothWays) {
    struct Entry {
        char32_t character;
        TextView group;
    };
    // The letters case as pairs of character and group, element 1 first; each pair is checked in
    // both directions.
    const Entry entries[] = {
        {U'A', U"11000"}, {U'B', U"10011"}, {U'C', U"01110"}, {U'D', U"10010"}, {U'E', U"10000"},
        {U'F', U"10110"}, {U'G', U"01011"}, {U'H', U"00101"}, {U'I', U"01100"}, {U'J', U"11010"},
        {U'K', U"11110"}, {U'L', U"01001"}, {U'M', U"00111"}, {U'N', U"00110"}, {U'O', U"00011"},
        {U'P', U"01101"}, {U'Q', U"11101"}, {U'R', U"01010"}, {U'S', U"10100"}, {U'T', U"00001"},
        {U'U', U"11100"}, {U'V', U"01111"}, {U'W', U"11001"}, {U'X', U"10111"}, {U'Y', U"10101"},
        {U'Z', U"10001"}, {U' ', U"00100"},
    };
    // Collecting the groups shows they are 27 distinct texts, so no two characters share a group
    // and CharacterFor has one answer for each.
    std::set<Text> groups;
    for (const Entry& e : entries) {
        SCOPED_TRACE(Utf8(TextView(&e.character, 1)));
        EXPECT_EQ(MurrayTable::GroupFor(e.character), e.group);
        EXPECT_EQ(MurrayTable::CharacterFor(e.group), e.character);
        groups.insert(Text(e.group));
    }
    EXPECT_EQ(groups.size(), 27U);
}

TEST(MurrayTable, LookupsWithoutEntryYieldNoResult) {
    // Lower case, digits, punctuation, controls, an umlaut and an emoji have no group: only
    // prepared text has entries in the table.
    for (char32_t c : {U'a', U'0', U'?', U'\n', U'\0', U'\u00c4', U'\U0001F600'}) {
        EXPECT_FALSE(MurrayTable::GroupFor(c).has_value()) << static_cast<unsigned>(c);
    }
    // The five function groups other than the space have no character. Neither has any text of the
    // wrong length, one holding a non-bit character, or one with a trailing space.
    for (TextView group : {U"00000", U"00010", U"01000", U"11011", U"11111", U"", U"1100",
                           U"110001", U"1100x", U"11 00", U"11000 "}) {
        EXPECT_FALSE(MurrayTable::CharacterFor(group).has_value()) << Utf8(group);
    }
}

// One case of the bit rule: a column's value, its length, and the bits it is written as.
struct ColumnBits {
    unsigned Value;
    int Length;
    TextView Bits;
};

TEST(MurrayTable, ColumnBitsBothWays) {
    // A length below five keeps only that many elements: 3 in two is "11", 5 in three is "101",
    // and length 0 gives the empty text.
    const ColumnBits cases[] = {
        {0b00110, 5, U"00110"}, {0b11111, 5, U"11111"},
        {0, 5, U"00000"},       {0b10000, 5, U"10000"},
        {0b11, 2, U"11"},       {0b01, 2, U"01"},
        {0b101, 3, U"101"},     {0, 1, U"0"},
        {1, 1, U"1"},           {0, 0, U""},
    };
    for (const ColumnBits& c : cases) {
        EXPECT_EQ(MurrayTable::BitsOfValue(c.Value, c.Length), c.Bits)
            << c.Value << "/" << c.Length;
        // ValueOfBits must invert BitsOfValue for every row; the empty text reads back as 0.
        EXPECT_EQ(MurrayTable::ValueOfBits(c.Bits), c.Value) << Utf8(c.Bits);
    }
    // Every full group: its bits are the group's own text, read back to its value.
    for (unsigned value = 0; value < MurrayTable::GroupCount; ++value) {
        const TextView bits = MurrayTable::BitsOfValue(value, 5);
        EXPECT_EQ(MurrayTable::ValueOfBits(bits), value);
        // Only values with a letters-case character can be checked against GroupFor; the other
        // values have no entry to compare with.
        if (const auto character = MurrayTable::CharacterOfValue(value)) {
            EXPECT_EQ(MurrayTable::GroupFor(*character), bits);
        }
    }
}

TEST(MurrayTable, ColumnBitsOutsideTheColumn) {
    // Bits above the length are dropped; the length is held to 0 to 5.
    EXPECT_EQ(MurrayTable::BitsOfValue(0b10111, 3), U"111");
    // A sixth bit is dropped, leaving 00110.
    EXPECT_EQ(MurrayTable::BitsOfValue(0b100110, 5), U"00110");
    // A length of 9 is taken as 5, so 5 is written 00101; below, a length of -1 is taken as 0 and
    // gives an empty text.
    EXPECT_EQ(MurrayTable::BitsOfValue(0b101, 9), U"00101");
    EXPECT_EQ(MurrayTable::BitsOfValue(0b101, -1), U"");
    // ValueOfBits refuses six elements even when all are zeros, and refuses any character other
    // than "0" and "1", such as a space or the digit 2.
    for (TextView bits : {U"110001", U"1100x", U"11 0", U"2", U"000000"}) {
        EXPECT_FALSE(MurrayTable::ValueOfBits(bits).has_value()) << Utf8(bits);
    }
}

// Both cases of every group, as the code table lists them: the letters case, the figures case
// (ITA2), and the six function groups that mean the same in both.
struct GroupCase {
    // The group as text, element 1 first.
    TextView group;
    TextView letters;
    TextView figures;
    // Whether IsFunction must hold for the group's value.
    bool function;

    // Only the group is printed, to name the failing parameter in messages.
    friend std::ostream& operator<<(std::ostream& os, const GroupCase& c) {
        return os << Utf8(c.group);
    }
};

class BothCasesTest : public ::testing::TestWithParam<GroupCase> {};

// The value of a bit text, element 1 the highest bit: "11000" gives 24. Every character other than
// "1" counts as 0, so it suits only the bit texts of the table below.
unsigned ValueOf(TextView group) {
    unsigned value = 0;
    for (char32_t bit : group) {
        value = (value << 1) | (bit == U'1' ? 1U : 0U);
    }
    return value;
}

TEST_P(BothCasesTest, NamesTheGroup) {
    const GroupCase& c = GetParam();
    const unsigned value = ValueOf(c.group);
    EXPECT_EQ(MurrayTable::NameOfValue(value, TCase::Letters), c.letters);
    EXPECT_EQ(MurrayTable::NameOfValue(value, TCase::Figures), c.figures);
    EXPECT_EQ(MurrayTable::IsFunction(value), c.function);
    // A name of one character is the character printed; the space is printed in both cases.
    for (const TCase shift : {TCase::Letters, TCase::Figures}) {
        const TextView name = shift == TCase::Letters ? c.letters : c.figures;
        const auto printed = MurrayTable::CharacterOfValue(value, shift);
        // A one-character name is what is printed in that case. A longer name is a function or an
        // unprinted figures-case entry, and CharacterOfValue gives no character for it.
        if (name.size() == 1) {
            EXPECT_EQ(printed, name[0]);
        } else if (c.group == U"00100") {
            EXPECT_EQ(printed, U' ');
        } else {
            EXPECT_FALSE(printed.has_value()) << Utf8(name);
        }
    }
    // The letters case stays the one that encoding and decoding use.
    EXPECT_EQ(MurrayTable::CharacterOfValue(value), MurrayTable::CharacterFor(c.group));
}

// One row for each of the 32 groups; the last six are the functions, with the same name in both
// cases.
INSTANTIATE_TEST_SUITE_P(
    Table, BothCasesTest,
    ::testing::Values(
        GroupCase{U"11000", U"A", U"-", false}, GroupCase{U"10011", U"B", U"?", false},
        GroupCase{U"01110", U"C", U":", false}, GroupCase{U"10010", U"D", U"Wer da?", false},
        GroupCase{U"10000", U"E", U"3", false},
        GroupCase{U"10110", U"F", U"frei (national)", false},
        GroupCase{U"01011", U"G", U"frei (national)", false},
        GroupCase{U"00101", U"H", U"frei (national)", false},
        GroupCase{U"01100", U"I", U"8", false}, GroupCase{U"11010", U"J", U"Klingel", false},
        GroupCase{U"11110", U"K", U"(", false}, GroupCase{U"01001", U"L", U")", false},
        GroupCase{U"00111", U"M", U".", false}, GroupCase{U"00110", U"N", U",", false},
        GroupCase{U"00011", U"O", U"9", false}, GroupCase{U"01101", U"P", U"0", false},
        GroupCase{U"11101", U"Q", U"1", false}, GroupCase{U"01010", U"R", U"4", false},
        GroupCase{U"10100", U"S", U"'", false}, GroupCase{U"00001", U"T", U"5", false},
        GroupCase{U"11100", U"U", U"7", false}, GroupCase{U"01111", U"V", U"=", false},
        GroupCase{U"11001", U"W", U"2", false}, GroupCase{U"10111", U"X", U"/", false},
        GroupCase{U"10101", U"Y", U"6", false}, GroupCase{U"10001", U"Z", U"+", false},
        GroupCase{U"00100", U"Zwischenraum", U"Zwischenraum", true},
        GroupCase{U"00010", U"Wagenrücklauf", U"Wagenrücklauf", true},
        GroupCase{U"01000", U"Zeilenvorschub", U"Zeilenvorschub", true},
        GroupCase{U"11111", U"Buchstaben", U"Buchstaben", true},
        GroupCase{U"11011", U"Ziffern", U"Ziffern", true},
        GroupCase{U"00000", U"unbelegt", U"unbelegt", true}),
    [](const auto& info) { return Utf8(info.param.group); });

TEST(MurrayTable, BothCasesCoverEveryGroupOnce) {
    std::set<Text> letters;
    std::set<Text> figures;
    for (unsigned value = 0; value < MurrayTable::GroupCount; ++value) {
        letters.insert(Text(MurrayTable::NameOfValue(value, TCase::Letters)));
        figures.insert(Text(MurrayTable::NameOfValue(value, TCase::Figures)));
    }
    // All 32 letters-case names are distinct.
    EXPECT_EQ(letters.size(), 32U);
    EXPECT_EQ(figures.size(), 30U); // the three national groups share their name
    // Value 32 lies past the last group: it has no name, no character, and it is not a function.
    EXPECT_TRUE(MurrayTable::NameOfValue(32, TCase::Letters).empty());
    EXPECT_FALSE(MurrayTable::CharacterOfValue(32, TCase::Figures).has_value());
    EXPECT_FALSE(MurrayTable::IsFunction(32));
}

// Decoding the extracted bits of the encoding of a prepared text gives that text back.
TEST(MurrayRoundTrip, TableOfTexts) {
    // The texts mix umlauts, ß, digits, punctuation and a line break; "é" vanishes entirely, so
    // both its prepared and its decoded text are empty.
    for (TextView input : {U"Hallo 2x!", U"Grüße aus Köln, 1999", U"   ", U"a!!b\nc", U"é",
                           U"ÄÖÜäöüß 0123456789", U"The quick brown fox jumps over the lazy dog"}) {
        const Text prepared = PrepareText(input);
        // ExtractBits removes the spaces between groups, so only the bits of the code are decoded.
        EXPECT_EQ(DecodeBits(ExtractBits(EncodeText(prepared))), prepared) << Utf8(input);
    }
}

TEST(MurrayRoundTrip, GeneratedTexts) {
    // Draws from the allowed characters, their neighbours and a few far-away code points.
    const Text alphabet = U" 09AZaz\u00c4\u00d6\u00dc\u00df\u00e4\u00f6\u00fc\u00e9!\n\t"
                          U"\u00a0\u20ac\U0001F600@[`{";
    // A fixed seed draws the same texts in every run, so a failure can be repeated.
    std::mt19937 generator(20261215);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    // Lengths run from 0 to 300 inclusive, so the empty text can be drawn too.
    std::uniform_int_distribution<std::size_t> length(0, 300);
    for (int round = 0; round < 500; ++round) {
        Text input(length(generator), U' ');
        for (char32_t& c : input) {
            c = alphabet[pick(generator)];
        }
        const Text prepared = PrepareText(input);
        // ASSERT ends the test at the first failing text, so one bad text gives one message, not
        // hundreds.
        ASSERT_EQ(PreparedLength(input), prepared.size()) << Utf8(input);
        for (char32_t c : prepared) {
            // Every prepared character must be a capital letter or the space, which are exactly
            // the characters with a group.
            ASSERT_TRUE(c == U' ' || (c >= U'A' && c <= U'Z')) << Utf8(input);
        }
        const Text code = EncodeText(prepared);
        // Since every prepared character has a group, the code has exactly six characters for
        // each: five bits and a space.
        ASSERT_EQ(code.size(), 6 * prepared.size());
        ASSERT_EQ(DecodeBits(ExtractBits(code)), prepared) << Utf8(input);
    }
}

} // namespace
} // namespace telquinta
