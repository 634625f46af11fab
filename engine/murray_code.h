// SPDX-License-Identifier: GPL-3.0-or-later
// The Murray code in its two cases, text preparation and encoding into code groups (letters case).
#pragma once

#include "engine/text.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace telquinta {

// The elements a code group is made of.
constexpr bool IsBit(char32_t c) {
    return c == U'0' || c == U'1';
}

// The two rows of characters a teleprinter prints: the letters case, which encoding and decoding
// use, and the figures case (digits and signs) after the figures shift.
enum class TCase : std::uint8_t { Letters, Figures };

// The 27 characters the code can carry (A to Z and space), each with its five-element group,
// element 1 first; and every group in both cases. The look-ups yield no result where there is no
// entry.
class MurrayTable {
public:
    static constexpr std::size_t GroupLength = 5;
    static constexpr unsigned GroupCount = 32;
    // The shifts: after FiguresShift a teleprinter prints the figures case until LettersShift.
    static constexpr unsigned FiguresShift = 0b11011;
    static constexpr unsigned LettersShift = 0b11111;

    static std::optional<TextView> GroupFor(char32_t character);
    static std::optional<char32_t> CharacterFor(TextView group);
    // A column's value as the text of its length elements, element 1 first ("00110" for 6 in five,
    // "11" for 3 in two): the rule every view of a column writes its bits by. The value's bits
    // above the length are dropped; a length outside 0 to 5 is taken as 0 or 5.
    static TextView BitsOfValue(unsigned value, int length);
    // The inverse: the value of a text of "0" and "1", element 1 the highest bit; none for a text
    // longer than a group or holding anything else.
    static std::optional<unsigned> ValueOfBits(TextView bits);
    // The character a teleprinter prints for a group as a five-bit value, element 1 the highest
    // bit, in the case; none for a function other than the space, for the figures case's
    // "Wer da?", "Klingel" and national groups, and for a value from 32 on.
    static std::optional<char32_t> CharacterOfValue(unsigned value, TCase shift = TCase::Letters);
    // The code table's entry for the value in the case: the character printed ("A", "3"), or what
    // the group does ("Zwischenraum", "Ziffern", "Wer da?", "unbelegt"); empty from 32 on.
    static TextView NameOfValue(unsigned value, TCase shift);
    // Whether the value is one of the six function groups, which mean the same in both cases:
    // unassigned, carriage return, line feed, space, and the two shifts.
    static bool IsFunction(unsigned value);
};

// The case a teleprinter reads the next column in, after a column of length elements with the
// value, read in before: a complete shift group changes it, every other column keeps it.
constexpr TCase CaseAfter(TCase before, unsigned value, int length) {
    if (length != static_cast<int>(MurrayTable::GroupLength)) {
        return before;
    }
    if (value == MurrayTable::FiguresShift) {
        return TCase::Figures;
    }
    return value == MurrayTable::LettersShift ? TCase::Letters : before;
}

// Upper-cases a to z, drops every character the code cannot carry, spells digits out as German
// number words ("7" -> "SIEBEN ") and transcribes the umlauts and ß ("ü" -> "UE").
Text PrepareText(TextView text);

// The length of PrepareText(text), found without building it: a caller can refuse a text whose
// preparation (or code, six characters a prepared one) would be too long before paying for it.
std::size_t PreparedLength(TextView text);

// Each character's code group followed by one space; characters without an entry add nothing.
Text EncodeText(TextView prepared);
// The same code as EncodeText, for a caller that keeps its text in UTF-16: the length first,
// then the groups written straight into a buffer of that length (the code is ASCII), so that
// tens of millions of characters are written once, with no second copy beside them.
std::size_t EncodedLength(TextView prepared);
void EncodeTextTo(TextView prepared, char16_t* out);

} // namespace telquinta
