// SPDX-License-Identifier: GPL-3.0-or-later
// Internal to the engine: the Murray code as one constant table of its 32 groups in both cases,
// shared by the look-ups, the encoder and the decoder.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace telquinta::detail {

// What a group stands for, by its value (element 1 the highest bit).
struct TGroupEntry {
    char32_t Letter = 0;         // what a teleprinter prints in the letters case, 0 for nothing
    char32_t Figure = 0;         // the same in the figures case
    std::u32string_view Letters; // the code table's entry in each case: the character printed,
    std::u32string_view Figures; // or what the group does
    bool Function = false;       // one of the six groups that mean the same in both cases
};

constexpr TGroupEntry PrintedGroup(char32_t letter, char32_t figure, std::u32string_view letters,
                                   std::u32string_view figures) {
    return {letter, figure, letters, figures, false};
}
constexpr TGroupEntry LetterOnlyGroup(char32_t letter, std::u32string_view letters,
                                      std::u32string_view figures) {
    return {letter, 0, letters, figures, false};
}
constexpr TGroupEntry FunctionGroup(std::u32string_view name, char32_t printed = 0) {
    return {printed, printed, name, name, true};
}

// ITA2, letters and figures case; the groups the figures case leaves to each country print
// nothing here.
inline constexpr std::array<TGroupEntry, 32> Groups = {
    FunctionGroup(U"unbelegt"),                      // 00000
    PrintedGroup(U'T', U'5', U"T", U"5"),            // 00001
    FunctionGroup(U"Wagenrücklauf"),                 // 00010
    PrintedGroup(U'O', U'9', U"O", U"9"),            // 00011
    FunctionGroup(U"Zwischenraum", U' '),            // 00100
    LetterOnlyGroup(U'H', U"H", U"frei (national)"), // 00101
    PrintedGroup(U'N', U',', U"N", U","),            // 00110
    PrintedGroup(U'M', U'.', U"M", U"."),            // 00111
    FunctionGroup(U"Zeilenvorschub"),                // 01000
    PrintedGroup(U'L', U')', U"L", U")"),            // 01001
    PrintedGroup(U'R', U'4', U"R", U"4"),            // 01010
    LetterOnlyGroup(U'G', U"G", U"frei (national)"), // 01011
    PrintedGroup(U'I', U'8', U"I", U"8"),            // 01100
    PrintedGroup(U'P', U'0', U"P", U"0"),            // 01101
    PrintedGroup(U'C', U':', U"C", U":"),            // 01110
    PrintedGroup(U'V', U'=', U"V", U"="),            // 01111
    PrintedGroup(U'E', U'3', U"E", U"3"),            // 10000
    PrintedGroup(U'Z', U'+', U"Z", U"+"),            // 10001
    LetterOnlyGroup(U'D', U"D", U"Wer da?"),         // 10010
    PrintedGroup(U'B', U'?', U"B", U"?"),            // 10011
    PrintedGroup(U'S', U'\'', U"S", U"'"),           // 10100
    PrintedGroup(U'Y', U'6', U"Y", U"6"),            // 10101
    LetterOnlyGroup(U'F', U"F", U"frei (national)"), // 10110
    PrintedGroup(U'X', U'/', U"X", U"/"),            // 10111
    PrintedGroup(U'A', U'-', U"A", U"-"),            // 11000
    PrintedGroup(U'W', U'2', U"W", U"2"),            // 11001
    LetterOnlyGroup(U'J', U"J", U"Klingel"),         // 11010
    FunctionGroup(U"Ziffern"),                       // 11011
    PrintedGroup(U'U', U'7', U"U", U"7"),            // 11100
    PrintedGroup(U'Q', U'1', U"Q", U"1"),            // 11101
    PrintedGroup(U'K', U'(', U"K", U"("),            // 11110
    FunctionGroup(U"Buchstaben"),                    // 11111
};

// Every group as text, by value.
constexpr std::array<std::array<char32_t, 5>, 32> MakeGroupTexts() {
    std::array<std::array<char32_t, 5>, 32> texts{};
    for (unsigned value = 0; value < 32; ++value) {
        for (unsigned k = 0; k < 5; ++k) {
            texts[value][k] = (value >> (4 - k)) & 1U ? U'1' : U'0';
        }
    }
    return texts;
}
inline constexpr std::array<std::array<char32_t, 5>, 32> GroupTexts = MakeGroupTexts();

// The value of a character's group in the letters case, or 32 where it has none.
constexpr unsigned LetterValue(char32_t letter) {
    for (unsigned value = 0; value < Groups.size(); ++value) {
        if (Groups[value].Letter == letter) {
            return value;
        }
    }
    return 32;
}

constexpr std::array<std::u32string_view, 27> MakeLetterGroups() {
    std::array<std::u32string_view, 27> groups{};
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const char32_t letter = i < 26 ? static_cast<char32_t>(U'A' + i) : U' ';
        const std::array<char32_t, 5>& text = GroupTexts[LetterValue(letter)];
        groups[i] = std::u32string_view(text.data(), text.size());
    }
    return groups;
}

// Code groups of A to Z, then space: the letters case, which encoding and decoding use.
inline constexpr std::array<std::u32string_view, 27> LetterGroups = MakeLetterGroups();
inline constexpr std::size_t SpaceIndex = 26;

} // namespace telquinta::detail
