// SPDX-License-Identifier: GPL-3.0-or-later
// The practice order: which characters a learner is asked, in which order, and the record of the
// answers given.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <queue>
#include <span>
#include <vector>

namespace telquinta {

// The order in which characters join the practice set: by their frequency in German text, the
// space after the first five.
inline constexpr std::array<char32_t, 27> PracticeJoinOrder = {
    U'E', U'N', U'I', U'S', U'R', U' ', U'A', U'T', U'D', U'H', U'U', U'L', U'C', U'G',
    U'M', U'O', U'B', U'W', U'F', U'K', U'Z', U'P', U'V', U'J', U'Y', U'X', U'Q',
};

// The growth rule: the set starts with this many characters, and the next one joins when at least
// PracticeJoinRight of the last PracticeRecentCount answers are right and every character of the
// set has been asked at least PracticeJoinAsked times.
inline constexpr std::size_t PracticeStartCount = 2;
inline constexpr std::int32_t PracticeRecentCount = 20;
inline constexpr std::int32_t PracticeJoinRight = 18; // 90 % of 20
inline constexpr std::int32_t PracticeJoinAsked = 3;

enum class TPracticeGrowth {
    Grow,          // start with two characters and add one at a time
    AllCharacters, // "alle Zeichen": all 27 from the start
};

struct TPracticeAnswer {
    char32_t Asked = 0;
    std::optional<char32_t> Given; // none: no answer in time, or holes that stand for no character
    std::int32_t TimeMs = 0;
    bool Right = false;
    std::int32_t SetSize = 0;       // characters in the set when the question was asked
    std::optional<char32_t> Joined; // the character this answer let join the set
};

// Uniform over 0 to n - 1, as RandomSource::Draw.
using PracticeDrawFunction = std::function<int(int)>;

// One learner's practice: asks, records and grows the set. Each question is drawn by weight: a
// character weighs more while one of its last three answers was wrong, when its last answer was
// slower than the learner's median time, and while it has joined but not yet been answered right
// three times; less once answered right three times in a row. A character that has just joined is
// asked at every turn until it has been asked three times, and no character three times in a row.
// Every step is constant time apart from the running median, logarithmic in the answers.
class PracticeSession {
public:
    // draw defaults to the program's one RandomSource; tests pass their own.
    explicit PracticeSession(TPracticeGrowth growth = TPracticeGrowth::Grow,
                             PracticeDrawFunction draw = {});

    TPracticeGrowth Growth() const { return Growth_; }

    // The characters that may be asked, in the order they joined.
    std::span<const char32_t> Set() const {
        return std::span<const char32_t>(PracticeJoinOrder).first(SetSize_);
    }

    // The question waiting for its answer; draws a new one when none waits, so that asking twice
    // without an answer does not skip a question.
    char32_t Ask();

    std::optional<char32_t> Pending() const { return Pending_; }

    // Records the answer to the waiting question: given is the character typed (a to z count as
    // A to Z) or the one the punched holes stand for, none when the time ran out or the holes stand
    // for no character. Nothing is recorded, and the question keeps waiting, when none waits or
    // given is no character of the code. A negative time counts as 0.
    std::optional<TPracticeAnswer> Answer(std::optional<char32_t> given, std::int32_t timeMs);

    const std::vector<TPracticeAnswer>& Answers() const { return Answers_; }

    // Right answers among the last up to PracticeRecentCount, and how many those are.
    std::int32_t RecentRight() const { return RecentRight_; }
    std::int32_t RecentCount() const;

private:
    struct CharacterState {
        std::int32_t Asked = 0;
        std::int32_t RightSinceJoin = 0;
        unsigned LastThreeWrong = 0; // one bit per answer, the newest lowest
        std::int32_t LastTimeMs = 0;
        bool Joined = false; // joined after the start, so counts as new for a while
    };

    int WeightOf(std::size_t index) const;
    bool SlowerThanMedian(std::int32_t timeMs) const;
    void AddTime(std::int32_t timeMs);
    void JoinIfDue();

    TPracticeGrowth Growth_;
    PracticeDrawFunction Draw_;
    std::size_t SetSize_;
    std::array<CharacterState, 27> States_{}; // indexed by place in PracticeJoinOrder
    std::optional<char32_t> Pending_;
    static constexpr std::size_t NoPlace = PracticeJoinOrder.size();
    std::size_t LastAsked_ = NoPlace;
    std::int32_t LastAskedRun_ = 0; // how many times in a row LastAsked_ was asked
    std::vector<TPracticeAnswer> Answers_;
    std::int32_t RecentRight_ = 0;
    // The learner's median time: the lower half of all times in a max-heap, the upper in a
    // min-heap.
    std::priority_queue<std::int32_t> LowerTimes_;
    std::priority_queue<std::int32_t, std::vector<std::int32_t>, std::greater<>> UpperTimes_;
};

} // namespace telquinta
