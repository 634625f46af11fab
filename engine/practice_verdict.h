// SPDX-License-Identifier: GPL-3.0-or-later
// The verdict on one practice answer: right or wrong, and the text that shows the right answer
// beside the given one. PracticeSession::Answer and its siblings return it with the answer's
// record; these are the rules they use.
#pragma once

#include "engine/murray_code.h"
#include "engine/text.h"

#include <optional>
#include <span>
#include <vector>

namespace telquinta {

struct TPracticeVerdict {
    bool Right = false;
    Text Word;   // "richtig" or "falsch"
    Text Detail; // empty when right, else "H = 00101, nicht N = 00110"
    // A word or a group: per place of the longer of question and answer, whether the answer is
    // wrong there (another character, one missing or one too many); empty for a single character.
    std::vector<bool> WrongAt;
};

// How a character is named in a sentence: the space as "Zwischenraum", which screen readers speak
// as a word and sighted learners read without the tape's abbreviation.
Text PracticeCharacterName(char32_t character);

// The group of a letter, the space or a figure as a five-bit value, element 1 the highest bit;
// none for any other character.
std::optional<unsigned> PracticeGroupValue(char32_t character);

// An answer typed or heard; none when the time ran out ("H = 00101, zu spät").
TPracticeVerdict JudgeAnswer(char32_t asked, std::optional<char32_t> given);

// Punched holes as a group of "0"/"1", element 1 first, read in the case: holes that stand for no
// character are shown as they are ("H = 00101, nicht 00000").
TPracticeVerdict JudgePunched(char32_t asked, TextView punchedGroup, TCase shift = TCase::Letters);

// A word or a group typed; none when the time ran out. Places are compared one by one, so a
// character left out marks every place after it.
TPracticeVerdict JudgeText(TextView asked, std::optional<TextView> given);

// Where a punched column's holes stand for no character in the text it reads.
inline constexpr char32_t PracticeNoCharacter = U'\u00B7'; // ·

// The text punched columns read in the case, one group of "0"/"1" each, element 1 first;
// PracticeNoCharacter for holes that stand for no character; none when a group is not five bits.
std::optional<Text> PunchedText(std::span<const Text> groups, TCase shift = TCase::Letters);

// A word or a group punched column by column, as PunchedText reads it: marked per place as
// JudgeText marks it, and each wrong column named with both groups ("Stelle 2: A = 11000, nicht
// B = 10011"); none when a group is not five bits.
std::optional<TPracticeVerdict> JudgePunchedText(TextView asked, std::span<const Text> groups,
                                                 TCase shift = TCase::Letters);

} // namespace telquinta
