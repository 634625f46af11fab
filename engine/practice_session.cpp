// SPDX-License-Identifier: GPL-3.0-or-later
// The practice order: the weighted draw, the verdict and record of answers, the boxes and the
// growth of the set.
#include "engine/practice_session.h"

#include "engine/murray_code.h"
#include "engine/practice_state.h"
#include "engine/practice_words.h"

#include <algorithm>
#include <utility>

namespace telquinta {
namespace {

// Only the ASCII letters a to z are raised, so U'q' becomes U'Q', while U'1', a space or an umlaut
// pass unchanged.
constexpr char32_t UpperCased(char32_t character) {
    return character >= U'a' && character <= U'z' ? character - U'a' + U'A' : character;
}

// True only for one of the 21 code points PracticeFigures lists, found by a linear search.
constexpr bool IsFigure(char32_t character) {
    return std::find(PracticeFigures.begin(), PracticeFigures.end(), character) !=
           PracticeFigures.end();
}

// A word or group typed, as the question is written.
Text PreparedAnswer(TextView typed, TPracticeCharacters characters) {
    Text prepared;
    // Only letters go through PrepareText. Figures are taken exactly as typed.
    if (characters == TPracticeCharacters::Letters) {
        prepared = PrepareText(typed);
    } else {
        prepared = Text(typed);
    }
    // Spaces are dropped in both modes, so "EN IS" and "ENIS" give the same answer. A text of
    // spaces only ends up empty, which AnswerText refuses.
    std::erase(prepared, U' ');
    return prepared;
}

} // namespace

// A growing practice starts with the first PracticeStartCount characters of the join order, E and
// N. AllCharacters opens all 27 at once. Letters and Read are the starting choices.
PracticeSession::PracticeSession(TPracticeGrowth growth, std::int64_t today,
                                 PracticeDrawFunction draw)
    : Growth_(growth), Today_(today), Draw_(std::move(draw)),
      SetSize_(growth == TPracticeGrowth::Grow ? PracticeStartCount : PracticeJoinOrder.size()) {}

// Apply reads Answers_ for the recent window before each answer is pushed, the same order Record
// keeps. So the replayed counts, recent rights, median heaps and repeat run come out as they were
// when the answers were given.
PracticeSession::PracticeSession(const TPracticeState& state, std::int64_t today,
                                 PracticeDrawFunction draw)
    : PracticeSession(state.Growth, today, std::move(draw)) {
    Answers_.reserve(state.Answers.size());
    for (const TPracticeAnswer& answer : state.Answers) {
        Apply(answer);
        Answers_.push_back(answer);
        // Only the presence of Joined is read. The next place in join order is marked joined, so
        // the replay rebuilds which characters count as new.
        if (answer.Joined && SetSize_ < PracticeJoinOrder.size()) {
            States_[SetSize_].Joined = true;
            ++SetSize_;
        }
    }
    // The saved set's length decides the size, bounded to 2..27. For example, an empty saved set
    // gives 2.
    SetSize_ = std::clamp(state.Set.size(), PracticeStartCount, PracticeJoinOrder.size());
    // The replay left LastAsked_ and its run set from the last answer. Clearing them lets the
    // first question after a restart be any character.
    StartAnew();
    // Every character restarts as box 1 and due unless a saved entry below names it. Entries for
    // characters PlaceOf does not know are skipped.
    for (CharacterState& character : States_) {
        character.Box = {};
    }
    for (const TPracticeBoxEntry& entry : state.Boxes) {
        if (const std::optional<std::size_t> place = PlaceOf(entry.Character)) {
            States_[*place].Box = {entry.Box, entry.NextDue};
        }
    }
    // These go through the setters, so a saved choice the restored set does not open is refused
    // and the default stays. Characters comes first, while the exercise is still Read, so figures
    // are not refused for a word exercise that is not yet set.
    SetCharacters(state.Characters);
    SetExercise(state.Exercise);
    SetTempoMs(state.TempoMs);
}

TPracticeState PracticeSession::State() const {
    TPracticeState state;
    state.Growth = Growth_;
    state.Set = Text(Set().begin(), Set().end());
    state.Characters = Characters_;
    state.Exercise = Exercise_;
    state.TempoMs = TempoMs_;
    // Only characters answered at least once have NextDue and are written. Others read back as box
    // 1 and due, as BoxOf reports for them.
    for (std::size_t place = 0; place < CharacterCount; ++place) {
        const TPracticeBox& box = States_[place].Box;
        if (box.NextDue) {
            // This is the inverse of PlaceOf: places 0..26 are join-order letters, and place 27 +
            // k is PracticeFigures[k].
            const char32_t character = place < FiguresFrom ? PracticeJoinOrder[place]
                                                           : PracticeFigures[place - FiguresFrom];
            state.Boxes.push_back({character, box.Box, *box.NextDue});
        }
    }
    state.Answers = Answers_;
    return state;
}

void PracticeSession::SetToday(std::int64_t today) {
    // The same date keeps the session, so a due character already asked today is not put first
    // again.
    if (today == Today_) {
        return;
    }
    Today_ = today;
    StartAnew();
}

// A new session: the due characters first, and no repeat counted from the one before.
void PracticeSession::StartAnew() {
    for (CharacterState& character : States_) {
        // Every due character enters the first round again.
        character.AskedThisSession = false;
    }
    // NoPlace matches no place, so the next draw excludes nothing.
    LastAsked_ = NoPlace;
    LastAskedRun_ = 0;
}

// Letters are searched first, in join order, then figures. For example, 'A' gives 6 and '1' gives
// 27. A lowercase letter, or the 0 that text answers carry as Asked, gives none.
std::optional<std::size_t> PracticeSession::PlaceOf(char32_t character) {
    const auto letter = std::find(PracticeJoinOrder.begin(), PracticeJoinOrder.end(), character);
    if (letter != PracticeJoinOrder.end()) {
        return static_cast<std::size_t>(letter - PracticeJoinOrder.begin());
    }
    const auto figure = std::find(PracticeFigures.begin(), PracticeFigures.end(), character);
    if (figure != PracticeFigures.end()) {
        return FiguresFrom + static_cast<std::size_t>(figure - PracticeFigures.begin());
    }
    return std::nullopt;
}

std::size_t PracticeSession::ActiveFrom() const {
    // In figures mode the draw covers places 27..47. With letters it covers places 0 to SetSize_ -
    // 1.
    return Characters_ == TPracticeCharacters::Figures ? FiguresFrom : 0;
}

std::size_t PracticeSession::ActiveTo() const {
    return Characters_ == TPracticeCharacters::Figures ? CharacterCount : SetSize_;
}

std::span<const char32_t> PracticeSession::ActiveSet() const {
    if (Characters_ == TPracticeCharacters::Figures) {
        return PracticeFigures;
    }
    return Set();
}

bool PracticeSession::SetCharacters(TPracticeCharacters characters) {
    // Choosing the current mode again succeeds without dropping the waiting question.
    if (characters == Characters_) {
        return true;
    }
    if (characters == TPracticeCharacters::Figures &&
        (!FiguresOpen() || KindOf(Exercise_) == TPracticeKind::Word)) {
        return false;
    }
    // The waiting question was drawn from the other range, so it is dropped.
    Characters_ = characters;
    DropQuestion();
    return true;
}

bool PracticeSession::SetExercise(TPracticeExercise exercise) {
    if (exercise == Exercise_) {
        return true;
    }
    // Text exercises need a set of at least PracticeWordsFrom characters. Groups with figures are
    // allowed, words are not.
    if (IsTextExercise(exercise) && !WordsOpen()) {
        return false;
    }
    if (KindOf(exercise) == TPracticeKind::Word && Characters_ == TPracticeCharacters::Figures) {
        return false;
    }
    // A question waits as well to be read, punched or heard, but a character is no word.
    if (KindOf(exercise) != KindOf(Exercise_)) {
        DropQuestion();
    }
    Exercise_ = exercise;
    return true;
}

void PracticeSession::DropQuestion() {
    // LastText_ is kept, so the next word still avoids the last one.
    Pending_.reset();
    PendingText_.clear();
}

std::int32_t PracticeSession::RecentCount() const {
    // For example, 7 answers give 7 and 35 answers give 20.
    return static_cast<std::int32_t>(
        std::min(Answers_.size(), static_cast<std::size_t>(PracticeRecentCount)));
}

// Late answers keep their TimeMs, so they count here though not in the median. For example, 20
// answers standing for 20 characters over 30000 ms give 20 * 60000 / 30000 = 40.
std::optional<double> PracticeSession::CharactersPerMinute() const {
    std::size_t characters = 0;
    std::int64_t timeMs = 0;
    // This starts at size minus the window, so an empty record runs no loop and yields none.
    for (std::size_t i = Answers_.size() - static_cast<std::size_t>(RecentCount());
         i < Answers_.size(); ++i) {
        characters += CharactersOf(Answers_[i]);
        timeMs += Answers_[i].TimeMs;
    }
    if (timeMs <= 0) {
        return std::nullopt;
    }
    return static_cast<double>(characters) * 60000.0 / static_cast<double>(timeMs);
}

TPracticeBox PracticeSession::BoxOf(char32_t character) const {
    const std::optional<std::size_t> place = PlaceOf(character);
    return place ? States_[*place].Box : TPracticeBox{};
}

bool PracticeSession::SlowerThanMedian(std::int32_t timeMs) const {
    // Before any in-time answer nothing counts as slower.
    if (LowerTimes_.empty()) {
        return false;
    }
    // Twice the median, so that the mean of the two middle times needs no fraction.
    const std::int64_t twiceMedian =
        LowerTimes_.size() > UpperTimes_.size()
            ? 2 * std::int64_t{LowerTimes_.top()}
            : std::int64_t{LowerTimes_.top()} + std::int64_t{UpperTimes_.top()};
    // Times of 400 and 600 give twiceMedian 1000. Then 520 doubles to 1040 and is slower, while
    // exactly the median is not.
    return 2 * std::int64_t{timeMs} > twiceMedian;
}

void PracticeSession::AddTime(std::int32_t timeMs) {
    // A time goes low unless it exceeds the lower maximum, then at most one element moves across.
    // For example, 300, 500, 400: 300 goes low, 500 goes high, 400 goes high and then moves low,
    // leaving lower {400, 300} and upper {500}, median 400.
    if (LowerTimes_.empty() || timeMs <= LowerTimes_.top()) {
        LowerTimes_.push(timeMs);
    } else {
        UpperTimes_.push(timeMs);
    }
    // The lower half holds the middle element when the count is odd.
    if (LowerTimes_.size() > UpperTimes_.size() + 1) {
        UpperTimes_.push(LowerTimes_.top());
        LowerTimes_.pop();
    } else if (UpperTimes_.size() > LowerTimes_.size()) {
        LowerTimes_.push(UpperTimes_.top());
        UpperTimes_.pop();
    }
}

// In halves, so that "weighs less" stays an integer: 2 as a rule, 1 once answered right three times
// in a row; three times as much while one of the last three answers was wrong or while a character
// that joined is short of three right answers, twice as much when its last answer was slower than
// the learner's median, and twice again while it is due.
int PracticeSession::WeightOf(std::size_t place) const {
    const CharacterState& state = States_[place];
    // A due, new, recently wrong, slow character weighs 2 * 3 * 2 * 3 * 2 = 72 halves. A steady
    // one weighs 1.
    int weight = 2;
    if (state.Asked >= 3 && state.LastThreeWrong == 0) {
        weight = 1;
    }
    if (state.LastThreeWrong != 0) {
        weight *= 3;
    }
    // Asked > 0 keeps an unasked character's zero time out. A late answer leaves the last in-time
    // time standing.
    if (state.Asked > 0 && SlowerThanMedian(state.LastTimeMs)) {
        weight *= 2;
    }
    if (state.Joined && state.RightSinceJoin < 3) {
        weight *= 3;
    }
    if (state.Box.DueOn(Today_)) {
        weight *= 2;
    }
    return weight;
}

char32_t PracticeSession::Ask() {
    if (IsTextExercise(Exercise_)) {
        // This is the reply while a word or group exercise is chosen, and nothing is drawn.
        return 0;
    }
    if (Pending_) {
        // The waiting character is returned unchanged, so asking twice draws nothing new.
        return *Pending_;
    }
    const std::size_t from = ActiveFrom();
    const std::size_t to = ActiveTo();
    // Every set holds at least two characters, so excluding one never leaves none.
    const std::size_t excluded = LastAskedRun_ >= 2 ? LastAsked_ : NoPlace;
    // In figures mode this is the last figure, which is never marked joined, so the new-character
    // rule only reaches letters.
    const std::size_t newest = to - 1;
    std::size_t chosen = from;
    // A character that has just joined is asked at every turn the repeat rule allows until it has
    // been asked often enough for the next one to join: the learner who is always right then grows
    // the set as fast as the rule allows.
    if (States_[newest].Joined && States_[newest].Asked < PracticeJoinAsked && excluded != newest) {
        chosen = newest;
    } else {
        const auto firstRound = [this](std::size_t place) {
            return States_[place].Box.DueOn(Today_) && !States_[place].AskedThisSession;
        };
        bool onlyFirstRound = false;
        for (std::size_t i = from; i < to; ++i) {
            // If any place other than the excluded one is due and unasked this session, only such
            // places get weight.
            onlyFirstRound = onlyFirstRound || (i != excluded && firstRound(i));
        }
        std::array<int, CharacterCount> weights{};
        int total = 0;
        for (std::size_t i = from; i < to; ++i) {
            const bool drawn = i != excluded && (!onlyFirstRound || firstRound(i));
            weights[i] = drawn ? WeightOf(i) : 0;
            total += weights[i];
        }
        // Each drawable place weighs at least 1 and at least one is drawable, so total is at least
        // 1. The clamp keeps any draw result within the weights.
        int draw = std::clamp(Draw_(total), 0, total - 1);
        // Weights {2, 6, 1} with draw 7: 7 is at least 2, leaving 5 at place 1, and 5 < 6 stops
        // there. Zero-weight places are always stepped over.
        while (draw >= weights[chosen]) {
            draw -= weights[chosen];
            ++chosen;
        }
    }
    Pending_ =
        chosen < FiguresFrom ? PracticeJoinOrder[chosen] : PracticeFigures[chosen - FiguresFrom];
    return *Pending_;
}

const Text& PracticeSession::AskText() {
    if (!IsTextExercise(Exercise_) || !PendingText_.empty()) {
        return PendingText_;
    }
    if (KindOf(Exercise_) == TPracticeKind::Word) {
        // The words come from the letter set even while figures are chosen. With none, nothing is
        // asked and the empty text is returned.
        const std::vector<TextView> words = PracticeWordsOf(Set());
        if (words.empty()) {
            return PendingText_;
        }
        const auto last = std::find(words.begin(), words.end(), TextView(LastText_));
        // Not the same word twice in a row: the draw skips over the last one.
        const int choices = static_cast<int>(words.size()) - (last != words.end() ? 1 : 0);
        auto index = static_cast<std::size_t>(
            std::clamp(Draw_(std::max(choices, 1)), 0, std::max(choices, 1) - 1));
        if (last != words.end() && words.size() > 1 &&
            index >= static_cast<std::size_t>(last - words.begin())) {
            ++index;
        }
        PendingText_ = Text(words[std::min(index, words.size() - 1)]);
    } else {
        // A group draws each of its five places on its own from the active set without the space,
        // so repeats are allowed.
        std::vector<char32_t> characters;
        for (char32_t c : ActiveSet()) {
            if (c != U' ') {
                characters.push_back(c);
            }
        }
        const int count = static_cast<int>(characters.size());
        for (std::size_t k = 0; k < PracticeGroupLength; ++k) {
            PendingText_ +=
                characters[static_cast<std::size_t>(std::clamp(Draw_(count), 0, count - 1))];
        }
    }
    // Groups set this too, but only words are compared with it.
    LastText_ = PendingText_;
    return PendingText_;
}

std::optional<TPracticeResult> PracticeSession::Answer(char32_t typed, std::int32_t timeMs) {
    if (!Pending_) {
        return std::nullopt;
    }
    const char32_t given = UpperCased(typed);
    // With letters, any of A to Z or the space counts as an answer, even one not yet in the set,
    // and is judged wrong. With figures, only a figure counts. Any other key leaves the question
    // waiting.
    const bool practised = Characters_ == TPracticeCharacters::Figures
                               ? IsFigure(given)
                               : PlaceOf(given).value_or(NoPlace) < FiguresFrom;
    if (!practised) {
        return std::nullopt;
    }
    TPracticeAnswer answer;
    answer.Asked = *Pending_;
    answer.Given = given;
    answer.Right = given == *Pending_;
    answer.TimeMs = timeMs;
    return Record(std::move(answer), JudgeAnswer(*Pending_, given));
}

std::optional<TPracticeResult> PracticeSession::AnswerPunched(TextView group, std::int32_t timeMs) {
    if (!Pending_ || group.size() != MurrayTable::GroupLength ||
        !std::all_of(group.begin(), group.end(), IsBit)) {
        return std::nullopt;
    }
    const TCase shift =
        Characters_ == TPracticeCharacters::Figures ? TCase::Figures : TCase::Letters;
    unsigned value = 0;
    for (char32_t bit : group) {
        // The first element ends in the highest bit, so "10100" reads as 0b10100.
        value = (value << 1) | (bit == U'1' ? 1U : 0U);
    }
    TPracticeAnswer answer;
    answer.Asked = *Pending_;
    // This is none when the holes stand for no character in that shift. It then differs from the
    // asked character, so the answer is wrong.
    answer.Given = MurrayTable::CharacterOfValue(value, shift);
    answer.Right = answer.Given == Pending_;
    answer.TimeMs = timeMs;
    return Record(std::move(answer), JudgePunched(*Pending_, group, shift));
}

std::optional<TPracticeResult> PracticeSession::AnswerText(TextView typed, std::int32_t timeMs) {
    if (PendingText_.empty()) {
        return std::nullopt;
    }
    Text given = PreparedAnswer(typed, Characters_);
    if (given.empty()) {
        return std::nullopt;
    }
    TPracticeVerdict verdict = JudgeText(PendingText_, TextView(given));
    TPracticeAnswer answer;
    answer.AskedText = PendingText_;
    answer.GivenText = std::move(given);
    answer.Right = verdict.Right;
    answer.TimeMs = timeMs;
    return Record(std::move(answer), std::move(verdict));
}

std::optional<TPracticeResult> PracticeSession::AnswerPunchedText(std::span<const Text> groups,
                                                                  std::int32_t timeMs) {
    // One punched group per asked character is needed. Any other count is refused before judging.
    if (PendingText_.empty() || groups.size() != PendingText_.size()) {
        return std::nullopt;
    }
    const TCase shift =
        Characters_ == TPracticeCharacters::Figures ? TCase::Figures : TCase::Letters;
    std::optional<TPracticeVerdict> verdict = JudgePunchedText(PendingText_, groups, shift);
    if (!verdict) {
        return std::nullopt;
    }
    TPracticeAnswer answer;
    answer.AskedText = PendingText_;
    answer.GivenText = *PunchedText(groups, shift);
    answer.Right = verdict->Right;
    answer.TimeMs = timeMs;
    return Record(std::move(answer), std::move(*verdict));
}

std::optional<TPracticeResult> PracticeSession::AnswerLate(std::int32_t timeMs) {
    TPracticeAnswer answer;
    TPracticeVerdict verdict;
    // A character exercise sets only Pending_ and a text exercise only PendingText_. A late answer
    // has no Given and no GivenText.
    if (Pending_) {
        answer.Asked = *Pending_;
        verdict = JudgeAnswer(*Pending_, std::nullopt);
    } else if (!PendingText_.empty()) {
        answer.AskedText = PendingText_;
        verdict = JudgeText(PendingText_, std::nullopt);
    } else {
        return std::nullopt;
    }
    answer.Late = true;
    answer.TimeMs = timeMs;
    return Record(std::move(answer), std::move(verdict));
}

std::optional<TPracticeResult> PracticeSession::Record(TPracticeAnswer answer,
                                                       TPracticeVerdict verdict) {
    // The time is bounded before Apply can feed it to the median heaps.
    answer.TimeMs = std::max(answer.TimeMs, 0);
    answer.Exercise = Exercise_;
    answer.Day = Today_;
    // With figures this is 21, the figures count, not the letter set's size.
    answer.SetSize = static_cast<std::int32_t>(ActiveSet().size());
    // Dropping the question first makes the next Ask or AskText draw anew.
    DropQuestion();
    Apply(answer);
    // Text answers carry Asked 0 and have no place, so each of their characters moves its own box.
    if (const std::optional<std::size_t> place = PlaceOf(answer.Asked)) {
        CharacterState& state = States_[*place];
        state.AskedThisSession = true;
        MoveBox(state, answer.Right, answer.Day);
    } else {
        MoveBoxesOf(answer.AskedText, verdict.WrongAt, answer.Day);
    }
    Answers_.push_back(std::move(answer));
    // JoinIfDue writes Joined into Answers_.back(), so it runs after the push. The result copies
    // the answer with that mark.
    JoinIfDue();
    TPracticeResult result;
    static_cast<TPracticeAnswer&>(result) = Answers_.back();
    result.Verdict = std::move(verdict);
    return result;
}

// What an answer changes apart from the boxes, alike for one given now and one replayed.
void PracticeSession::Apply(const TPracticeAnswer& answer) {
    if (answer.Right) {
        ++RecentRight_;
    }
    // This keeps a sliding window: once 20 answers are recorded, the oldest of them leaves as the
    // new one arrives. For example, answer 0 leaves when the 21st comes.
    if (Answers_.size() >= static_cast<std::size_t>(PracticeRecentCount) &&
        Answers_[Answers_.size() - static_cast<std::size_t>(PracticeRecentCount)].Right) {
        --RecentRight_;
    }
    const std::optional<std::size_t> place = PlaceOf(answer.Asked);
    if (!place) {
        return; // a word or a group
    }
    CharacterState& state = States_[*place];
    ++state.Asked;
    if (answer.Right) {
        ++state.RightSinceJoin;
    }
    // This keeps three bits. For example, 0b011 followed by a right answer gives 0b110, which is
    // zero only after three right answers in a row.
    state.LastThreeWrong = ((state.LastThreeWrong << 1) | (answer.Right ? 0U : 1U)) & 0b111U;
    if (!answer.Late) {
        state.LastTimeMs = answer.TimeMs;
        AddTime(answer.TimeMs);
    }
    // The run counts consecutive answers to one place.
    LastAskedRun_ = LastAsked_ == *place ? LastAskedRun_ + 1 : 1;
    LastAsked_ = *place;
}

// A right answer moves a character up only while it is due, so that many right answers on one
// day count as one review, as a card is turned once a day.
void PracticeSession::MoveBox(CharacterState& state, bool right, std::int64_t day) {
    TPracticeBox& box = state.Box;
    if (!right) {
        // A wrong answer goes back to box 1. Since PracticeBoxDays[0] is 0, the character is due
        // again the same day.
        box.Box = 1;
    } else if (box.DueOn(day)) {
        box.Box = std::min(box.Box + 1, PracticeBoxCount);
    } else {
        return;
    }
    // A right answer on day 100 to a due character in box 2 gives box 3, due on day 103.
    box.NextDue = day + PracticeBoxDays[static_cast<std::size_t>(box.Box - 1)];
}

// Each character of a word or group counts for its own box as a single answer does: wrong where
// any of its places is wrong, else right. A character twice in a word is reviewed once.
void PracticeSession::MoveBoxesOf(const Text& asked, const std::vector<bool>& wrongAt,
                                  std::int64_t day) {
    std::array<bool, CharacterCount> seen{};
    std::array<bool, CharacterCount> wrong{};
    for (std::size_t i = 0; i < asked.size(); ++i) {
        if (const std::optional<std::size_t> place = PlaceOf(asked[i])) {
            seen[*place] = true;
            // A place beyond the verdict's wrongAt counts as wrong.
            wrong[*place] = wrong[*place] || i >= wrongAt.size() || wrongAt[i];
        }
    }
    // Each character seen moves its box once, in place order, however often the text holds it.
    for (std::size_t place = 0; place < CharacterCount; ++place) {
        if (seen[place]) {
            MoveBox(States_[place], !wrong[place], day);
        }
    }
}

void PracticeSession::JoinIfDue() {
    // A join needs growth, free places, a full window of 20 answers and at least 18 right among
    // them. Figures are outside the loop below.
    if (Growth_ != TPracticeGrowth::Grow || SetSize_ == PracticeJoinOrder.size() ||
        RecentCount() < PracticeRecentCount || RecentRight_ < PracticeJoinRight) {
        return;
    }
    for (std::size_t i = 0; i < SetSize_; ++i) {
        if (States_[i].Asked < PracticeJoinAsked) {
            return;
        }
    }
    // The next character in join order joins, for example place 2, 'I', after E and N. The answer
    // records it so a replay rebuilds the join.
    States_[SetSize_].Joined = true;
    Answers_.back().Joined = PracticeJoinOrder[SetSize_];
    ++SetSize_;
}

} // namespace telquinta
