// SPDX-License-Identifier: GPL-3.0-or-later
// The practice order: the weighted draw, the record of answers and the growth of the set.
#include "engine/practice_session.h"

#include "engine/pattern_state.h"

#include <algorithm>
#include <utility>

namespace telquinta {
namespace {

constexpr std::optional<std::size_t> JoinPlaceOf(char32_t character) {
    for (std::size_t i = 0; i < PracticeJoinOrder.size(); ++i) {
        if (PracticeJoinOrder[i] == character) {
            return i;
        }
    }
    return std::nullopt;
}

constexpr char32_t UpperCased(char32_t character) {
    return character >= U'a' && character <= U'z' ? character - U'a' + U'A' : character;
}

} // namespace

PracticeSession::PracticeSession(TPracticeGrowth growth, PracticeDrawFunction draw)
    : Growth_(growth), Draw_(std::move(draw)),
      SetSize_(growth == TPracticeGrowth::Grow ? PracticeStartCount : PracticeJoinOrder.size()) {
    if (!Draw_) {
        Draw_ = [](int n) { return RandomSource::Instance().Draw(n); };
    }
}

std::int32_t PracticeSession::RecentCount() const {
    return static_cast<std::int32_t>(
        std::min(Answers_.size(), static_cast<std::size_t>(PracticeRecentCount)));
}

bool PracticeSession::SlowerThanMedian(std::int32_t timeMs) const {
    if (LowerTimes_.empty()) {
        return false;
    }
    // Twice the median, so that the mean of the two middle times needs no fraction.
    const std::int64_t twiceMedian =
        LowerTimes_.size() > UpperTimes_.size()
            ? 2 * std::int64_t{LowerTimes_.top()}
            : std::int64_t{LowerTimes_.top()} + std::int64_t{UpperTimes_.top()};
    return 2 * std::int64_t{timeMs} > twiceMedian;
}

void PracticeSession::AddTime(std::int32_t timeMs) {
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
// the learner's median.
int PracticeSession::WeightOf(std::size_t index) const {
    const CharacterState& state = States_[index];
    int weight = 2;
    if (state.Asked >= 3 && state.LastThreeWrong == 0) {
        weight = 1;
    }
    if (state.LastThreeWrong != 0) {
        weight *= 3;
    }
    if (state.Asked > 0 && SlowerThanMedian(state.LastTimeMs)) {
        weight *= 2;
    }
    if (state.Joined && state.RightSinceJoin < 3) {
        weight *= 3;
    }
    return weight;
}

char32_t PracticeSession::Ask() {
    if (Pending_) {
        return *Pending_;
    }
    // The set always holds at least two characters, so excluding one never leaves none.
    const std::size_t excluded = LastAskedRun_ >= 2 ? LastAsked_ : NoPlace;
    const std::size_t newest = SetSize_ - 1;
    std::size_t chosen = 0;
    // A character that has just joined is asked at every turn the repeat rule allows until it has
    // been asked often enough for the next one to join: the learner who is always right then grows
    // the set as fast as the rule allows.
    if (States_[newest].Joined && States_[newest].Asked < PracticeJoinAsked && excluded != newest) {
        chosen = newest;
    } else {
        std::array<int, PracticeJoinOrder.size()> weights{};
        int total = 0;
        for (std::size_t i = 0; i < SetSize_; ++i) {
            weights[i] = i == excluded ? 0 : WeightOf(i);
            total += weights[i];
        }
        int draw = std::clamp(Draw_(total), 0, total - 1);
        while (draw >= weights[chosen]) {
            draw -= weights[chosen];
            ++chosen;
        }
    }
    LastAskedRun_ = LastAsked_ == chosen ? LastAskedRun_ + 1 : 1;
    LastAsked_ = chosen;
    Pending_ = PracticeJoinOrder[chosen];
    return *Pending_;
}

std::optional<TPracticeAnswer> PracticeSession::Answer(std::optional<char32_t> given,
                                                       std::int32_t timeMs) {
    if (!Pending_) {
        return std::nullopt;
    }
    if (given) {
        given = UpperCased(*given);
        if (!JoinPlaceOf(*given)) {
            return std::nullopt;
        }
    }
    TPracticeAnswer answer;
    answer.Asked = *Pending_;
    answer.Given = given;
    answer.TimeMs = std::max(timeMs, 0);
    answer.Right = given == Pending_;
    answer.SetSize = static_cast<std::int32_t>(SetSize_);
    Pending_.reset();

    CharacterState& state = States_[*JoinPlaceOf(answer.Asked)];
    ++state.Asked;
    if (answer.Right) {
        ++state.RightSinceJoin;
    }
    state.LastThreeWrong = ((state.LastThreeWrong << 1) | (answer.Right ? 0U : 1U)) & 0b111U;
    state.LastTimeMs = answer.TimeMs;
    AddTime(answer.TimeMs);

    if (answer.Right) {
        ++RecentRight_;
    }
    if (Answers_.size() >= static_cast<std::size_t>(PracticeRecentCount) &&
        Answers_[Answers_.size() - static_cast<std::size_t>(PracticeRecentCount)].Right) {
        --RecentRight_;
    }
    Answers_.push_back(answer);
    JoinIfDue();
    return Answers_.back();
}

void PracticeSession::JoinIfDue() {
    if (Growth_ != TPracticeGrowth::Grow || SetSize_ == PracticeJoinOrder.size() ||
        RecentCount() < PracticeRecentCount || RecentRight_ < PracticeJoinRight) {
        return;
    }
    for (std::size_t i = 0; i < SetSize_; ++i) {
        if (States_[i].Asked < PracticeJoinAsked) {
            return;
        }
    }
    States_[SetSize_].Joined = true;
    Answers_.back().Joined = PracticeJoinOrder[SetSize_];
    ++SetSize_;
}

} // namespace telquinta
