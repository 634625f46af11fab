// SPDX-License-Identifier: GPL-3.0-or-later
// A learner's practice as it is kept between runs, and its file: JSON in UTF-8, written by hand
// and read strictly, so that a file damaged or from elsewhere is told apart from a good one.
//
// The file, version 2 (one answer per line; keys in this order, every key required unless said):
//   {
//   "format": "telquinta-practice",
//   "version": 2,                   1 as well, which knows the first five exercises only
//   "growth": "grow",               "grow" (two characters, then one at a time) or "all"
//   "set": "ENISR",                 the letters in the set, in the order they joined (2 to 27)
//   "characters": "letters",        the characters chosen: "letters" or "figures" ("Ziffern")
//   "exercise": "read",             the exercise chosen: "read", "punch", "hear", "words",
//   "groups",
//                                   "hear-words", "punch-words", "hear-groups", "punch-groups"
//   "tempoMs": 3000,                milliseconds per answer, 0 for no limit
//   "boxes": [                      one per character answered at least once, in any order
//   {"character": "E", "box": 2, "due": 20440},
//   ],
//   "answers": [                    every answer, oldest first
//   {"day": 20439, "exercise": "read", "asked": "E", "given": "N", "ms": 812, "late": false,
//    "setSize": 2, "joined": "I"},
//   ]
//   }
// "day" and "due" count days since 1970-01-01 in the learner's local time. "asked" is a character
// (a letter, the space or a figure) or, for "words" and "groups", the word or group; "given" the
// character or text answered, null when late or when punched holes stand for no character (in a
// text punched, such a column reads as "·").
// "joined" is there only on the answer that let a character join. Nothing else is allowed: an
// unknown key, a repeated key, a value of the wrong kind or out of its range makes the file
// corrupt. A "version" above 2 is a newer format, whatever follows.
#pragma once

#include "engine/practice_session.h"
#include "engine/text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace telquinta {

inline constexpr std::int64_t PracticeStateVersion = 2;

struct TPracticeBoxEntry {
    char32_t Character = 0;
    std::int32_t Box = 1;
    std::int64_t NextDue = 0;

    bool operator==(const TPracticeBoxEntry&) const = default;
};

struct TPracticeState {
    TPracticeGrowth Growth = TPracticeGrowth::Grow;
    Text Set = U"EN";
    TPracticeCharacters Characters = TPracticeCharacters::Letters;
    TPracticeExercise Exercise = TPracticeExercise::Read;
    std::int32_t TempoMs = 0;
    std::vector<TPracticeBoxEntry> Boxes;
    std::vector<TPracticeAnswer> Answers;

    bool operator==(const TPracticeState&) const = default;
};

std::string WritePracticeState(const TPracticeState& state);

enum class TPracticeReadError : std::uint8_t {
    None,
    Empty,        // no bytes, or only white space
    Truncated,    // ends before it is complete, as a write cut short leaves it
    Corrupt,      // ours, but not as the program writes it
    NewerVersion, // ours, from a newer version of the program
    NotOurs,      // some other file
};

struct TPracticeReadResult {
    std::optional<TPracticeState> State; // set exactly when Error is None
    TPracticeReadError Error = TPracticeReadError::None;
    Text Message; // German, for the "Achtung" box beside the file's name; empty when read
};

TPracticeReadResult ReadPracticeState(std::string_view bytes);

} // namespace telquinta
