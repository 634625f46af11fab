// SPDX-License-Identifier: GPL-3.0-or-later
// Decoding of typed or pasted Murray code groups back into letters, and the columns the decoder
// reads them in.
#pragma once

#include "engine/murray_code.h"
#include "engine/text.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace telquinta {

// Keeps "0", "1" and space, in order.
Text CleanCodeInput(TextView text);

// Keeps "0" and "1", in order.
Text ExtractBits(TextView text);

// Reads groups of five from the start and looks each up; a group that is short or has no entry
// gives "?". A group after the first is read only while its 1-based start is below the length,
// so a single trailing bit after at least one full group is not read.
Text DecodeBits(TextView bits);

// For a caller that keeps its text in UTF-16: whether it holds nothing but "0", "1" and space
// (so that CleanCodeInput would keep it as it is), and DecodeBits(ExtractBits(text)) read in
// one pass, with no copy of the text's bits beside it.
bool IsCleanCodeInput(std::u16string_view text);
Text DecodeBitsOf(std::u16string_view text);

// A group of a bit text as DecodeBits reads it.
struct TColumn {
    std::size_t Start = 0; // position of its first element in the text read, from 0
    unsigned Value = 0;    // element 1 the highest of Length bits; NoValue, see below
    int Length = 0;        // 5, fewer only for the last column
    bool Read = false;     // whether DecodeBits gives a character for it

    friend bool operator==(const TColumn&, const TColumn&) = default;
};

// The Value of a column that holds a character other than "0" and "1": only DecodeBits, given
// more than bits, counts such characters as elements.
inline constexpr unsigned NoValue = 32;

// Whether DecodeBits reads a column of length elements: a later group only while its 1-based
// start lies below the number of elements, so not a single trailing one after the first.
constexpr bool ColumnRead(bool first, bool last, int length) {
    return first || !last || length > 1;
}

// What DecodeBits gives for a column it reads: the letter, the space, or "?" for a short column
// or a value without an entry.
char32_t CharacterOfColumn(unsigned value, int length);

// The case each column is read in when the shift is read as a teleprinter reads it: letters at
// first, figures after 11011 until 11111. A shift column itself is read in the case before it.
// Columns are handed over in order, each as its value and length.
class TCaseReader {
public:
    // The case of the column, which then changes the case of those after it.
    TCase Add(unsigned value, int length) {
        const TCase current = Case_;
        Case_ = CaseAfter(Case_, value, length);
        return current;
    }
    // The case the next column is read in.
    TCase Case() const { return Case_; }

private:
    TCase Case_ = TCase::Letters;
};

// Each column's case, read with the shift.
std::vector<TCase> ReadCases(const std::vector<TColumn>& columns);

// What a teleprinter makes of a column read in the case: the character it prints ("A", "3", " "),
// or the name of what the group does ("Ziffern", "Wer da?", "unbelegt"); "?" for a short column
// or one that holds other characters.
TextView NameOfColumn(unsigned value, int length, TCase shift);

// What a reading does with a character that is neither "0" nor "1".
enum class TOtherCharacters {
    Skip,  // it belongs to no column: the bits of a text with prose and line breaks around them
    Count, // it takes an element's place and leaves its column without a value
};

// Finds the columns of a text handed over in order, in one piece or in several (a document's
// blocks, single characters), in UTF-16 or UTF-32 code units: no character the reading tells
// apart needs more than one. Done is called as done(start, value, length) for each column once
// it is complete, and by Finish for an incomplete last one; whether a column is read is known
// only at the end, from ColumnRead.
class TColumnReader {
public:
    explicit TColumnReader(TOtherCharacters others = TOtherCharacters::Skip) : Others_(others) {}

    template <typename Char, typename Done>
    void Add(Char c, std::size_t position, Done&& done) {
        const auto unit = static_cast<char32_t>(c);
        const bool bit = IsBit(unit);
        if (!bit && Others_ == TOtherCharacters::Skip) {
            return;
        }
        if (Length_ == 0) {
            Start_ = position;
            Value_ = 0;
        }
        Value_ = bit && Value_ != NoValue ? (Value_ << 1) | (unit & 1U) : NoValue;
        if (++Length_ == static_cast<int>(MurrayTable::GroupLength)) {
            done(Start_, Value_, Length_);
            Length_ = 0;
        }
    }

    // The characters of text, the first of them at position.
    template <typename Char, typename Done>
    void Add(std::basic_string_view<Char> text, std::size_t position, Done&& done) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            Add(text[i], position + i, done);
        }
    }

    template <typename Done>
    void Finish(Done&& done) {
        if (Length_ > 0) {
            done(Start_, Value_, Length_);
            Length_ = 0;
        }
    }

private:
    TOtherCharacters Others_;
    std::size_t Start_ = 0;
    unsigned Value_ = 0;
    int Length_ = 0;
};

// The columns of text, each with whether DecodeBits reads it. With Skip, those of the bits in it
// (what DecodeBits reads of ExtractBits(text)), at their places in text.
std::vector<TColumn> ReadColumns(TextView text, TOtherCharacters others = TOtherCharacters::Skip);

} // namespace telquinta
