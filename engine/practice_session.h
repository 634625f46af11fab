// SPDX-License-Identifier: GPL-3.0-or-later
// The practice order: which characters, words or groups a learner is asked, in which order, the
// verdict and record of each answer, and the boxes that bring a character back as it fades.
#pragma once

#include "engine/practice_verdict.h"
#include "engine/text.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <queue>
#include <span>
#include <vector>

namespace telquinta {

struct TPracticeState;

// The order in which characters join the practice set: by their frequency in German text, the
// space after the first five.
inline constexpr std::array<char32_t, 27> PracticeJoinOrder = {
    U'E', U'N', U'I', U'S', U'R', U' ', U'A', U'T', U'D', U'H', U'U', U'L', U'C', U'G',
    U'M', U'O', U'B', U'W', U'F', U'K', U'Z', U'P', U'V', U'J', U'Y', U'X', U'Q',
};

// "Ziffern": every digit and sign the code table's figures column prints, read with the figures
// shift; asked all together once all letters are in.
inline constexpr std::array<char32_t, 21> PracticeFigures = {
    U'1', U'2', U'3', U'4', U'5', U'6', U'7',  U'8', U'9', U'0', U'-',
    U'?', U':', U'(', U')', U',', U'.', U'\'', U'=', U'/', U'+',
};

// The growth rule: the set starts with this many characters, and the next one joins when at least
// PracticeJoinRight of the last PracticeRecentCount answers are right and every character of the
// set has been asked at least PracticeJoinAsked times.
inline constexpr std::size_t PracticeStartCount = 2;
inline constexpr std::int32_t PracticeRecentCount = 20;
inline constexpr std::int32_t PracticeJoinRight = 18; // 90 % of 20
inline constexpr std::int32_t PracticeJoinAsked = 3;

// "Wörter" and "Gruppen" open once the set holds this many characters; a group has
// PracticeGroupLength characters, as code groups were sent.
inline constexpr std::size_t PracticeWordsFrom = 10;
inline constexpr std::size_t PracticeGroupLength = 5;

// The boxes, as flash-card trainers keep them: a character in box b comes due again
// PracticeBoxDays[b - 1] days after it went there. A right answer to a due character moves it up
// one box, a wrong answer sends it back to box 1; each character of a word or group counts so
// for its own box, wrong where it is wrong in the answer.
inline constexpr std::array<std::int64_t, 5> PracticeBoxDays = {0, 1, 3, 7, 14};
inline constexpr std::int32_t PracticeBoxCount = 5;

enum class TPracticeGrowth : std::uint8_t {
    Grow,          // start with two characters and add one at a time
    AllCharacters, // "alle Zeichen": all 27 from the start
};

// The characters practised: the letters and the space, or "Ziffern".
enum class TPracticeCharacters : std::uint8_t { Letters, Figures };

// What is asked, in which way: a character, a word or a group, each read, punched or heard.
enum class TPracticeExercise : std::uint8_t {
    Read,        // "Lesen": a column, type its character
    Punch,       // "Stanzen": a character, punch its holes
    Hear,        // "Hören": a column sounded, type its character
    Words,       // "Wörter": a word made of the set's characters, read as columns, typed
    Groups,      // "Gruppen": five random characters of the set, read as columns, typed
    HearWords,   // a word's columns sounded as a line, typed
    PunchWords,  // a word shown, its columns punched one after another
    HearGroups,  // a group's columns sounded as a line, typed
    PunchGroups, // a group shown, its columns punched one after another
};

// The way a question is put ("Lesen", "Stanzen", "Hören") and what it asks ("Zeichen",
// "Wörter", "Gruppen"): each exercise is one of each.
enum class TPracticeWay : std::uint8_t { Read, Punch, Hear };
enum class TPracticeKind : std::uint8_t { Character, Word, Group };

constexpr TPracticeWay WayOf(TPracticeExercise exercise) {
    switch (exercise) {
    case TPracticeExercise::Punch:
    case TPracticeExercise::PunchWords:
    case TPracticeExercise::PunchGroups:
        return TPracticeWay::Punch;
    case TPracticeExercise::Hear:
    case TPracticeExercise::HearWords:
    case TPracticeExercise::HearGroups:
        return TPracticeWay::Hear;
    default:
        return TPracticeWay::Read;
    }
}

constexpr TPracticeKind KindOf(TPracticeExercise exercise) {
    switch (exercise) {
    case TPracticeExercise::Words:
    case TPracticeExercise::HearWords:
    case TPracticeExercise::PunchWords:
        return TPracticeKind::Word;
    case TPracticeExercise::Groups:
    case TPracticeExercise::HearGroups:
    case TPracticeExercise::PunchGroups:
        return TPracticeKind::Group;
    default:
        return TPracticeKind::Character;
    }
}

constexpr TPracticeExercise ExerciseOf(TPracticeKind kind, TPracticeWay way) {
    constexpr TPracticeExercise table[3][3] = {
        {TPracticeExercise::Read, TPracticeExercise::Punch, TPracticeExercise::Hear},
        {TPracticeExercise::Words, TPracticeExercise::PunchWords, TPracticeExercise::HearWords},
        {TPracticeExercise::Groups, TPracticeExercise::PunchGroups, TPracticeExercise::HearGroups},
    };
    return table[static_cast<int>(kind)][static_cast<int>(way)];
}

constexpr bool IsTextExercise(TPracticeExercise exercise) {
    return KindOf(exercise) != TPracticeKind::Character;
}

struct TPracticeAnswer {
    char32_t Asked = 0;            // the character asked; 0 for a word or a group
    std::optional<char32_t> Given; // none: late, or holes that stand for no character
    Text AskedText;                // the word or group asked, else empty
    Text GivenText;                // what was typed for it, as prepared; empty when late
    std::int32_t TimeMs = 0;
    bool Right = false;
    bool Late = false; // not answered within the tempo: wrong, and kept out of the median time
    TPracticeExercise Exercise = TPracticeExercise::Read;
    std::int64_t Day = 0;           // the learner's local date, in days since 1970-01-01
    std::int32_t SetSize = 0;       // characters in the set when the question was asked
    std::optional<char32_t> Joined; // the character this answer let join the set

    bool operator==(const TPracticeAnswer&) const = default;
};

// How many characters an answer stands for: a word's or group's length, else one.
inline std::size_t CharactersOf(const TPracticeAnswer& answer) {
    return IsTextExercise(answer.Exercise) ? answer.AskedText.size() : 1;
}

// An answer's record with its verdict, as the window shows it.
struct TPracticeResult : TPracticeAnswer {
    TPracticeVerdict Verdict;
};

struct TPracticeBox {
    std::int32_t Box = 1;
    std::optional<std::int64_t> NextDue; // none: never answered, so due at once

    bool DueOn(std::int64_t day) const { return !NextDue || *NextDue <= day; }
    bool operator==(const TPracticeBox&) const = default;
};

// Uniform over 0 to n - 1, as RandomSource::Draw.
using PracticeDrawFunction = std::function<int(int)>;

// One learner's practice: asks, judges, records and grows the set. Each question is drawn by
// weight: a character weighs more while one of its last three answers was wrong, when its last
// answer in time was slower than the learner's median time, while it has joined but not yet been
// answered right three times, and while it is due; less once answered right three times in a row.
// A session starts with the characters that are due: until each has been asked once, only they
// are drawn. A character that has just joined is asked at every turn until it has been asked
// three times, and no character three times in a row. Every step is constant time apart from the
// running median, logarithmic in the answers.
//
// The session has no clock and no random source of its own: the caller gives it today's date
// and the draw, so that a run is the same every time.
class PracticeSession {
public:
    PracticeSession(TPracticeGrowth growth, std::int64_t today, PracticeDrawFunction draw);
    // Rebuilt from a state read back: its answers are replayed in order, its boxes and set are
    // taken as they are. The state must be one ReadPracticeState accepted.
    PracticeSession(const TPracticeState& state, std::int64_t today, PracticeDrawFunction draw);

    // Everything that is kept between runs.
    TPracticeState State() const;

    TPracticeGrowth Growth() const { return Growth_; }

    // The day the answers are recorded on. A new day starts the session anew: the characters due
    // then are asked first.
    std::int64_t Today() const { return Today_; }
    void SetToday(std::int64_t today);

    // The letters that may be asked, in the order they joined.
    std::span<const char32_t> Set() const {
        return std::span<const char32_t>(PracticeJoinOrder).first(SetSize_);
    }
    // The characters the next question is drawn from: the set, or the figures.
    std::span<const char32_t> ActiveSet() const;

    bool WordsOpen() const { return SetSize_ >= PracticeWordsFrom; }
    bool FiguresOpen() const { return SetSize_ == PracticeJoinOrder.size(); }

    TPracticeCharacters Characters() const { return Characters_; }
    TPracticeExercise Exercise() const { return Exercise_; }
    // Refused (false, nothing changes) while the choice is not open: "Ziffern" before all letters
    // are in, "Wörter" and "Gruppen" before the set holds ten, "Wörter" with "Ziffern". A question
    // waiting is dropped when the kind of question changes.
    bool SetCharacters(TPracticeCharacters characters);
    bool SetExercise(TPracticeExercise exercise);

    // The tempo the window asks with: milliseconds per answer, 0 for none. Kept, not enforced.
    std::int32_t TempoMs() const { return TempoMs_; }
    void SetTempoMs(std::int32_t tempoMs) { TempoMs_ = std::max(tempoMs, 0); }

    // The character question waiting for its answer; draws a new one when none waits, so that
    // asking twice without an answer does not skip a question. With "Wörter" or "Gruppen" chosen
    // nothing is asked and 0 returned.
    char32_t Ask();
    std::optional<char32_t> Pending() const { return Pending_; }

    // The word or group waiting, as Ask; empty while a character exercise is chosen.
    const Text& AskText();
    const Text& PendingText() const { return PendingText_; }

    // Each records the answer to the waiting question and returns it with its verdict. Nothing is
    // recorded, and the question keeps waiting, when none waits or the answer is no answer to it.
    // A negative time counts as 0.
    // A character typed (a to z count as A to Z): one of the characters practised.
    std::optional<TPracticeResult> Answer(char32_t typed, std::int32_t timeMs);
    // Punched holes as a group of "0"/"1", element 1 first, read in the case practised.
    std::optional<TPracticeResult> AnswerPunched(TextView group, std::int32_t timeMs);
    // A word or a group typed: prepared as a text is (lower case, umlauts, ß), spaces left out;
    // none when nothing is left.
    std::optional<TPracticeResult> AnswerText(TextView typed, std::int32_t timeMs);
    // A word or a group punched: one group of "0"/"1" per column asked, element 1 first, read in
    // the case practised.
    std::optional<TPracticeResult> AnswerPunchedText(std::span<const Text> groups,
                                                     std::int32_t timeMs);
    // The time ran out: wrong, and kept out of the median time.
    std::optional<TPracticeResult> AnswerLate(std::int32_t timeMs);

    const std::vector<TPracticeAnswer>& Answers() const { return Answers_; }

    // Right answers among the last up to PracticeRecentCount, and how many those are.
    std::int32_t RecentRight() const { return RecentRight_; }
    std::int32_t RecentCount() const;

    // The speed over the last up to PracticeRecentCount answers: the characters they stand for
    // per minute of the time they took; none before the first answer or while no time passed.
    std::optional<double> CharactersPerMinute() const;

    // The box of a letter, the space or a figure; box 1 and due for one never answered.
    TPracticeBox BoxOf(char32_t character) const;

private:
    static constexpr std::size_t CharacterCount = PracticeJoinOrder.size() + PracticeFigures.size();
    static constexpr std::size_t FiguresFrom = PracticeJoinOrder.size();
    static constexpr std::size_t NoPlace = CharacterCount;

    struct CharacterState {
        std::int32_t Asked = 0;
        std::int32_t RightSinceJoin = 0;
        unsigned LastThreeWrong = 0; // one bit per answer, the newest lowest
        std::int32_t LastTimeMs = 0;
        bool Joined = false;           // joined after the start, so counts as new for a while
        bool AskedThisSession = false; // a due character not yet asked is asked first
        TPracticeBox Box;
    };

    static std::optional<std::size_t> PlaceOf(char32_t character);
    std::size_t ActiveFrom() const;
    std::size_t ActiveTo() const;
    int WeightOf(std::size_t place) const;
    bool SlowerThanMedian(std::int32_t timeMs) const;
    void AddTime(std::int32_t timeMs);
    void MoveBox(CharacterState& state, bool right, std::int64_t day);
    void MoveBoxesOf(const Text& asked, const std::vector<bool>& wrongAt, std::int64_t day);
    std::optional<TPracticeResult> Record(TPracticeAnswer answer, TPracticeVerdict verdict);
    void Apply(const TPracticeAnswer& answer);
    void JoinIfDue();
    void DropQuestion();
    void StartAnew();

    TPracticeGrowth Growth_;
    std::int64_t Today_;
    PracticeDrawFunction Draw_;
    std::size_t SetSize_;
    TPracticeCharacters Characters_ = TPracticeCharacters::Letters;
    TPracticeExercise Exercise_ = TPracticeExercise::Read;
    std::int32_t TempoMs_ = 0;
    std::array<CharacterState, CharacterCount> States_{}; // letters in join order, then figures
    std::optional<char32_t> Pending_;
    Text PendingText_;
    Text LastText_; // the word asked last, not asked twice in a row
    std::size_t LastAsked_ = NoPlace;
    std::int32_t LastAskedRun_ = 0; // how many times in a row LastAsked_ was asked
    std::vector<TPracticeAnswer> Answers_;
    std::int32_t RecentRight_ = 0;
    // The learner's median time of answers in time: the lower half in a max-heap, the upper in a
    // min-heap.
    std::priority_queue<std::int32_t> LowerTimes_;
    std::priority_queue<std::int32_t, std::vector<std::int32_t>, std::greater<>> UpperTimes_;
};

} // namespace telquinta
