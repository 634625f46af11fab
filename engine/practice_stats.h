// SPDX-License-Identifier: GPL-3.0-or-later
// A practice session's figures (per character, confusions, progress), their CSV text and the
// verdict texts shown after each answer.
#pragma once

#include "engine/practice_session.h"
#include "engine/text.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace telquinta {

struct TCharacterStats {
    char32_t Character = 0;
    std::int32_t Tries = 0;
    std::int32_t Right = 0;
    std::optional<double> PercentRight; // none before the first try
    std::optional<double> MedianMs;     // the mean of the two middle times for an even count
};

// Answered Given when Asked was asked, Count times.
struct TConfusion {
    char32_t Asked = 0;
    char32_t Given = 0;
    std::int32_t Count = 0;
};

struct TPracticeStats {
    std::array<TCharacterStats, 27> Characters; // code-table order: A to Z, then the space
    std::vector<TConfusion> Confusions;         // most frequent first
    std::vector<std::int32_t> SetSizes;         // size of the set after each answer
    std::vector<double> RecentPercentRight;     // % right of the last up to 20, after each answer
    std::int32_t RecentRight = 0;               // of the last up to 20 answers
    std::int32_t RecentCount = 0;
};

TPracticeStats ComputePracticeStats(std::span<const TPracticeAnswer> answers);

// How a character is named in a sentence: the space as "Zwischenraum", which screen readers speak
// as a word and sighted learners read without the tape's abbreviation.
Text PracticeCharacterName(char32_t character);

// "N statt H: 3×".
Text ConfusionText(const TConfusion& confusion);

// German figures: a share of right answers with one decimal ("83,3"), a median in whole
// milliseconds or with ",5" where it lies between two; empty where there is none.
Text FormatPercentRight(std::int32_t right, std::int32_t tries);
Text FormatMedianMs(std::optional<double> medianMs);

// The figures as CSV: UTF-8, fields separated by ";" as German spreadsheets expect beside the
// decimal comma, lines ending in CR LF. One header row, then one row per character tried (in
// code-table order) and one per confusion (most frequent first).
std::string WritePracticeCsv(const TPracticeStats& stats);

// A CSV field, quoted where it holds the separator, a quote or a line break.
std::string QuoteCsvField(std::string_view field);

struct TPracticeVerdict {
    bool Right = false;
    Text Word;   // "richtig" or "falsch"
    Text Detail; // empty when right, else "H = 00101, nicht N = 00110"
};

// An answer typed or heard; none when the time ran out ("H = 00101, zu spät").
TPracticeVerdict JudgeAnswer(char32_t asked, std::optional<char32_t> given);

// Punched holes as a group of "0"/"1", element 1 first; holes that stand for no character are
// shown as they are ("H = 00101, nicht 00000").
TPracticeVerdict JudgePunched(char32_t asked, TextView punchedGroup);

} // namespace telquinta
