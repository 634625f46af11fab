// SPDX-License-Identifier: GPL-3.0-or-later
// The practice over days, words and groups, the figures and the speed: the boxes over simulated
// days with the state kept in its file between them, the words drawn only from the set.
#include "engine/murray_code.h"
#include "engine/practice_state.h"
#include "engine/practice_words.h"
#include "engine/utf8.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>

namespace telquinta {
namespace {

// The day number the simulated practice starts on. The tests only use offsets from it.
constexpr std::int64_t FirstDay = 20439;

// Each call owns its engine, so a session's draws repeat for the same seed and never touch the
// process-wide RandomSource. The lambda returns 0 to n - 1.
PracticeDrawFunction SeededDraw(std::uint64_t seed) {
    return [engine = std::mt19937_64(seed)](int n) mutable {
        return std::uniform_int_distribution<int>(0, n - 1)(engine);
    };
}

// True when every character of text is among characters. An empty text counts as within.
bool Within(TextView text, std::span<const char32_t> characters) {
    return std::all_of(text.begin(), text.end(), [characters](char32_t c) {
        return std::find(characters.begin(), characters.end(), c) != characters.end();
    });
}

// One simulated day: the state read from its file, the characters due when the session starts,
// what was asked.
struct TDay {
    // Characters whose box was due when the session opened, recorded before any answer could move
    // a box.
    std::set<char32_t> Due;
    // The characters asked that day, in order.
    std::vector<char32_t> Asked;
};

// Days of practice, each a session rebuilt from the file the day before wrote. wrongOn says
// whether the learner answers a character wrong on a day.
std::vector<TDay> SimulateDays(int days, int questionsPerDay, std::uint64_t seed,
                               const std::function<bool(std::int64_t day, char32_t)>& wrongOn) {
    std::vector<TDay> record;
    // The state passes only through its written form from day to day. Anything WritePracticeState
    // leaves out is gone the next day.
    std::string file = WritePracticeState(
        PracticeSession(TPracticeGrowth::AllCharacters, FirstDay, SeededDraw(seed)).State());
    for (int d = 0; d < days; ++d) {
        const std::int64_t day = FirstDay + d;
        const TPracticeReadResult read = ReadPracticeState(file);
        EXPECT_TRUE(read.State.has_value()) << Utf8(read.Message);
        // Each day gets its own seed (the base seed + d), so days differ but a run repeats.
        PracticeSession session(*read.State, day, SeededDraw(seed + static_cast<unsigned>(d)));
        TDay& today = record.emplace_back();
        for (char32_t c : session.ActiveSet()) {
            if (session.BoxOf(c).DueOn(day)) {
                today.Due.insert(c);
            }
        }
        for (int q = 0; q < questionsPerDay; ++q) {
            const char32_t asked = session.Ask();
            today.Asked.push_back(asked);
            // A wrong answer gives another character: N when E is asked, E for everything else, so
            // it never equals the asked one.
            const char32_t other = asked == U'E' ? U'N' : U'E';
            EXPECT_TRUE(session.Answer(wrongOn(day, asked) ? other : asked, 800).has_value());
        }
        // The state is written after the day's questions, and the next day reads it back.
        file = WritePracticeState(session.State());
    }
    return record;
}

// Indices count from the first simulated day, so 0 means FirstDay.
std::vector<int> DueDays(const std::vector<TDay>& days, char32_t c) {
    std::vector<int> due;
    for (std::size_t d = 0; d < days.size(); ++d) {
        if (days[d].Due.contains(c)) {
            due.push_back(static_cast<int>(d));
        }
    }
    return due;
}

class ReviewTest : public ::testing::TestWithParam<std::uint64_t> {};

// K is answered wrong on some days (day % 9 == 4), so it falls back and becomes due out of step
// with the rest. Either way, the first Due.size() questions of each day must be exactly the due
// set.
TEST_P(ReviewTest, ASessionStartsWithTheDueCharacters) {
    const auto days = SimulateDays(
        40, 60, GetParam(), [](std::int64_t day, char32_t c) { return day % 9 == 4 && c == U'K'; });
    for (std::size_t d = 0; d < days.size(); ++d) {
        const TDay& day = days[d];
        // There must be at least as many questions as due characters, or the prefix below would
        // run past Asked.
        ASSERT_LE(day.Due.size(), day.Asked.size());
        const std::set<char32_t> first(day.Asked.begin(),
                                       day.Asked.begin() + static_cast<long>(day.Due.size()));
        EXPECT_EQ(first, day.Due) << "day " << d;
    }
}

// With only right answers, each due day lifts every character one box. They are due on days 0, 1,
// 4, 11, 25, 39 and 53, and the last box keeps the 14-day gap.
TEST_P(ReviewTest, OneWhoKnowsAllSeesThemLessAndLessOften) {
    const auto days =
        SimulateDays(60, 40, GetParam(), [](std::int64_t, char32_t) { return false; });
    for (char32_t c : PracticeJoinOrder) {
        const std::vector<int> due = DueDays(days, c);
        std::vector<int> gaps;
        for (std::size_t i = 1; i < due.size(); ++i) {
            gaps.push_back(due[i] - due[i - 1]);
        }
        EXPECT_EQ(gaps, (std::vector<int>{1, 3, 7, 14, 14, 14})) << Utf8(TextView(&c, 1));
    }
    // A fresh session with all characters puts E in box 1.
    EXPECT_EQ(
        PracticeSession(TPracticeGrowth::AllCharacters, FirstDay, SeededDraw(1)).BoxOf(U'E').Box,
        1);
}

TEST_P(ReviewTest, OneWhoForgetsACharacterSeesItComeBack) {
    // Known since day 0, so due on 0, 1, 4, 11 and 25 with all the others; forgotten on 25.
    constexpr int forgotten = 25;
    // 80 questions a day leave room for the lapsed H to be asked many times.
    const auto days = SimulateDays(34, 80, GetParam(), [](std::int64_t day, char32_t c) {
        return day == FirstDay + forgotten && c == U'H';
    });
    // Due at once again, then through the boxes from the start: 26, 27, 30; the others not
    // before 39.
    EXPECT_EQ(DueDays(days, U'H'), (std::vector<int>{0, 1, 4, 11, 25, 26, 27, 30}));
    // The others are untouched by H's lapse. Their next due day, 39, lies past the 34 simulated
    // days.
    EXPECT_EQ(DueDays(days, U'E'), (std::vector<int>{0, 1, 4, 11, 25}));
    // On the day after, it is asked first.
    const TDay& after = days[forgotten + 1];
    EXPECT_EQ(after.Due, std::set<char32_t>{U'H'});
    EXPECT_EQ(after.Asked.front(), U'H');
    // On the day it is forgotten and the day after, far more often than those still known.
    std::map<char32_t, int> counts;
    for (const TDay* day : {&days[forgotten], &after}) {
        for (char32_t c : day->Asked) {
            ++counts[c];
        }
    }
    for (const auto& [c, count] : counts) {
        if (c != U'H') {
            // H must be asked at least twice as often as each other character.
            EXPECT_GE(counts[U'H'], 2 * count) << Utf8(TextView(&c, 1));
        }
    }
}

// Each seed runs all three ReviewTest cases.
INSTANTIATE_TEST_SUITE_P(Seeds, ReviewTest, ::testing::Values(1, 2, 77));

TEST(PracticeBoxes, RightMovesUpOncePerDueDayWrongSendsBackToBoxOne) {
    // A draw that always returns 0 makes the question order fixed.
    PracticeSession session(TPracticeGrowth::AllCharacters, FirstDay, [](int) { return 0; });
    // The draw that always takes the first weight asks the first due character of the order.
    const auto answerE = [&session](bool right) {
        while (session.Ask() != U'E') {
            // Every other character asked before E is answered right with what is pending, so only
            // E's answers vary.
            ASSERT_TRUE(session.Answer(session.Pending().value(), 500).has_value());
        }
        ASSERT_TRUE(session.Answer(right ? U'E' : U'N', 500).has_value());
    };
    // A new character sits in box 1 with no due date.
    EXPECT_EQ(session.BoxOf(U'E'), (TPracticeBox{1, std::nullopt}));
    answerE(true);
    // Right on its due day moves E to box 2, due one day later.
    EXPECT_EQ(session.BoxOf(U'E'), (TPracticeBox{2, FirstDay + 1}));
    answerE(true);
    EXPECT_EQ(session.BoxOf(U'E'), (TPracticeBox{2, FirstDay + 1})) << "not due: stays";
    session.SetToday(FirstDay + 1);
    answerE(true);
    // From box 2 a right answer goes to box 3, due three days later (FirstDay + 1 + 3).
    EXPECT_EQ(session.BoxOf(U'E'), (TPracticeBox{3, FirstDay + 4}));
    answerE(false);
    // A wrong answer puts E back in box 1, due the same day.
    EXPECT_EQ(session.BoxOf(U'E'), (TPracticeBox{1, FirstDay + 1})) << "due again at once";
    answerE(true);
    // Since it is due today, a right answer lifts it again to box 2, due tomorrow.
    EXPECT_EQ(session.BoxOf(U'E'), (TPracticeBox{2, FirstDay + 2}));
}

// Each listed word is non-empty, is already in the form PrepareText gives, has no space and
// appears only once.
TEST(PracticeWords, EveryWordIsPreparedAndListedOnce) {
    const std::span<const TextView> words = PracticeWords();
    EXPECT_GE(words.size(), 500U);
    std::set<TextView> seen;
    for (TextView word : words) {
        EXPECT_FALSE(word.empty());
        EXPECT_EQ(PrepareText(word), word) << Utf8(word);
        EXPECT_EQ(word.find(U' '), TextView::npos) << Utf8(word);
        EXPECT_TRUE(seen.insert(word).second) << "twice: " << Utf8(word);
    }
}

TEST(PracticeWords, OfASetAreExactlyTheWordsMadeOfIt) {
    // Every set is a prefix of the join order, from the starting size up to all of it.
    // PracticeWordsOf must return exactly the words made only of that prefix.
    for (std::size_t size = PracticeStartCount; size <= PracticeJoinOrder.size(); ++size) {
        const std::span<const char32_t> set = std::span(PracticeJoinOrder).first(size);
        const std::vector<TextView> of = PracticeWordsOf(set);
        std::size_t expected = 0;
        for (TextView word : PracticeWords()) {
            expected += Within(word, set) ? 1U : 0U;
        }
        EXPECT_EQ(of.size(), expected) << size;
        for (TextView word : of) {
            ASSERT_TRUE(Within(word, set)) << Utf8(word);
        }
        if (size >= PracticeWordsFrom) {
            EXPECT_GE(of.size(), 50U) << "enough to practise once the exercise opens";
        }
    }
}

// A learner always right, until the set holds n characters.
PracticeSession GrownTo(std::size_t n, std::uint64_t seed) {
    // In Grow mode right answers add characters to the set. The loop stops once it holds n.
    PracticeSession session(TPracticeGrowth::Grow, FirstDay, SeededDraw(seed));
    while (session.Set().size() < n) {
        const char32_t asked = session.Ask();
        session.Answer(asked, 700);
    }
    return session;
}

TEST(PracticeWords, OpenFromTenCharactersAndDrawnOnlyFromTheSet) {
    // One character short of PracticeWordsFrom, words and groups are refused and the exercise
    // stays Read.
    PracticeSession session = GrownTo(PracticeWordsFrom - 1, 5);
    EXPECT_FALSE(session.SetExercise(TPracticeExercise::Words));
    EXPECT_FALSE(session.SetExercise(TPracticeExercise::Groups));
    EXPECT_EQ(session.Exercise(), TPracticeExercise::Read);
    session = GrownTo(PracticeWordsFrom, 5);
    ASSERT_TRUE(session.SetExercise(TPracticeExercise::Words));
    // While words are asked, Ask returns 0.
    EXPECT_EQ(session.Ask(), 0) << "no character while words are asked";
    Text last;
    for (int i = 0; i < 400; ++i) {
        const Text word = session.AskText();
        // Asking again without an answer returns the same waiting word.
        EXPECT_EQ(session.AskText(), word) << "a word waiting stays";
        ASSERT_TRUE(Within(word, session.Set())) << Utf8(word);
        ASSERT_NE(std::find(PracticeWords().begin(), PracticeWords().end(), TextView(word)),
                  PracticeWords().end());
        // Last starts empty, so the first word always passes this check.
        ASSERT_NE(word, last) << "twice in a row";
        last = word;
        ASSERT_TRUE(session.AnswerText(word, 2000)->Right);
    }
}

TEST(PracticeWords, GroupsAreFiveCharactersOfTheSetWithoutTheSpace) {
    // With 12 characters the set includes the space. Groups leave it out, which is why
    // Set().size() - 1 is expected below.
    PracticeSession session = GrownTo(12, 6);
    ASSERT_TRUE(session.SetExercise(TPracticeExercise::Groups));
    std::set<char32_t> seen;
    for (int i = 0; i < 200; ++i) {
        const Text group = session.AskText();
        ASSERT_EQ(group.size(), PracticeGroupLength);
        ASSERT_TRUE(Within(group, session.Set())) << Utf8(group);
        ASSERT_EQ(group.find(U' '), Text::npos);
        seen.insert(group.begin(), group.end());
        ASSERT_TRUE(session.AnswerText(group, 3000).has_value());
    }
    // 200 groups of five give 1000 characters, enough for every non-space character to show up.
    EXPECT_EQ(seen.size(), session.Set().size() - 1) << "every character but the space";
}

TEST(PracticeWords, AnswersArePreparedAsATextAndMarkedWhereWrong) {
    // All 27 characters make FUENF possible. The loop answers each waiting word right until FUENF
    // waits, giving up after 2000 tries.
    PracticeSession session = GrownTo(27, 7);
    ASSERT_TRUE(session.SetExercise(TPracticeExercise::Words));
    for (int i = 0; i < 2000 && session.AskText() != U"FUENF"; ++i) {
        session.AnswerText(session.AskText(), 1000);
    }
    ASSERT_EQ(session.PendingText(), U"FUENF");
    // Only spaces counts as no answer. The word stays waiting, as the next answer shows.
    EXPECT_FALSE(session.AnswerText(U"  ", 1000).has_value()) << "nothing typed";
    // The lower-case answer with an umlaut is prepared to FUENF before it is compared, so it is
    // judged right.
    const auto right = session.AnswerText(U"fünf", 1000);
    ASSERT_TRUE(right.has_value());
    EXPECT_TRUE(right->Right);
    EXPECT_EQ(right->GivenText, U"FUENF");
    EXPECT_EQ(right->Verdict.WrongAt, std::vector<bool>(5, false));
}

// A Given of nullopt stands for a late answer. An empty Detail means right.
struct TextVerdictCase {
    const char32_t* Asked;
    std::optional<const char32_t*> Given;
    const char32_t* Detail;
    std::vector<bool> WrongAt;
};

TEST(JudgeText, MarksEachWrongPlace) {
    // Places are compared by index. A short answer marks every place from the first mismatch and
    // the missing ones. A longer answer adds a wrong place for each extra character. A late answer
    // marks every place wrong.
    const TextVerdictCase cases[] = {
        {U"HAUS", U"HAUS", U"", {false, false, false, false}},
        {U"HAUS", U"HAUF", U"HAUS, nicht HAUF (Stelle 4 falsch)", {false, false, false, true}},
        {U"HAUS",
         U"MAUF",
         U"HAUS, nicht MAUF (Stellen 1 und 4 falsch)",
         {true, false, false, true}},
        {U"HAUS",
         U"HUS",
         U"HAUS, nicht HUS (Stellen 2, 3 und 4 falsch)",
         {false, true, true, true}},
        {U"HAUS",
         U"HAUSE",
         U"HAUS, nicht HAUSE (Stelle 5 falsch)",
         {false, false, false, false, true}},
        {U"3?'(/",
         U"3?'(-",
         U"3?'(/, nicht 3?'(- (Stelle 5 falsch)",
         {false, false, false, false, true}},
        {U"HAUS", std::nullopt, U"HAUS, zu spät", {true, true, true, true}},
    };
    for (const TextVerdictCase& c : cases) {
        const TPracticeVerdict verdict =
            JudgeText(c.Asked, c.Given ? std::optional<TextView>(*c.Given) : std::nullopt);
        EXPECT_EQ(verdict.Right, Text(c.Detail).empty()) << Utf8(c.Asked);
        EXPECT_EQ(verdict.Word, verdict.Right ? U"richtig" : U"falsch");
        EXPECT_EQ(verdict.Detail, Text(c.Detail));
        EXPECT_EQ(verdict.WrongAt, c.WrongAt) << Utf8(c.Detail);
    }
}

// One group of "0"/"1" per character, as a learner punches the text right.
std::vector<Text> GroupsOf(TextView text) {
    std::vector<Text> groups;
    for (const char32_t c : text) {
        // PracticeGroupValue is dereferenced, so text must hold only characters that have a group.
        // BitsOfValue pads to five characters.
        groups.emplace_back(MurrayTable::BitsOfValue(*PracticeGroupValue(c), 5));
    }
    return groups;
}

// Shift is the case the groups are read in. Read is the text they give.
struct PunchedTextCase {
    const char32_t* Asked;
    std::vector<Text> Groups;
    TCase Shift;
    const char32_t* Read;
    const char32_t* Detail;
    std::vector<bool> WrongAt;
};

TEST(JudgePunchedText, MarksEachWrongColumnWithBothGroups) {
    // A group that prints nothing reads as the middle dot, and its detail shows only the bits. The
    // space group is shown by its function name, Zwischenraum. The figures case reads 10001 as +.
    const PunchedTextCase cases[] = {
        {U"HAUS", GroupsOf(U"HAUS"), TCase::Letters, U"HAUS", U"", {false, false, false, false}},
        {U"HAUS",
         {U"00101", U"10011", U"11100", U"10100"},
         TCase::Letters,
         U"HBUS",
         U"HAUS, nicht HBUS (Stelle 2 falsch)\nStelle 2: A = 11000, nicht B = 10011",
         {false, true, false, false}},
        {U"HAUS",
         {U"00000", U"11000", U"11100", U"11011"},
         TCase::Letters,
         U"\u00B7AU\u00B7",
         U"HAUS, nicht \u00B7AU\u00B7 (Stellen 1 und 4 falsch)\nStelle 1: H = 00101, nicht "
         U"00000\nStelle 4: S = 10100, nicht 11011",
         {true, false, false, true}},
        {U"HAUS",
         {U"00101", U"11000", U"11100", U"00100"},
         TCase::Letters,
         U"HAU ",
         U"HAUS, nicht HAU  (Stelle 4 falsch)\nStelle 4: S = 10100, nicht Zwischenraum = 00100",
         {false, false, false, true}},
        {U"3?'(/",
         GroupsOf(U"3?'(+"),
         TCase::Figures,
         U"3?'(+",
         U"3?'(/, nicht 3?'(+ (Stelle 5 falsch)\nStelle 5: / = 10111, nicht + = 10001",
         {false, false, false, false, true}},
    };
    for (const PunchedTextCase& c : cases) {
        // PunchedText reads the groups in the given case without judging them.
        EXPECT_EQ(PunchedText(c.Groups, c.Shift), Text(c.Read)) << Utf8(c.Asked);
        const std::optional<TPracticeVerdict> verdict =
            JudgePunchedText(c.Asked, c.Groups, c.Shift);
        ASSERT_TRUE(verdict.has_value());
        EXPECT_EQ(verdict->Right, Text(c.Detail).empty()) << Utf8(c.Read);
        EXPECT_EQ(verdict->Word, verdict->Right ? U"richtig" : U"falsch");
        EXPECT_EQ(verdict->Detail, Text(c.Detail)) << Utf8(verdict->Detail);
        EXPECT_EQ(verdict->WrongAt, c.WrongAt) << Utf8(c.Read);
    }
}

TEST(JudgePunchedText, NoVerdictForAGroupThatIsNoFiveBits) {
    // A group of four or six holes, a character other than 0 or 1, or an empty group gives no
    // reading and no verdict.
    const std::vector<std::vector<Text>> bad = {
        {U"00101", U"1100"}, {U"00101", U"110001"}, {U"0010x"}, {U""}};
    for (const std::vector<Text>& groups : bad) {
        EXPECT_FALSE(PunchedText(groups).has_value());
        EXPECT_FALSE(JudgePunchedText(U"HA", groups).has_value());
    }
}

TEST(PracticeWords, PunchedColumnByColumnAndKeptWaitingUntilWhole) {
    PracticeSession session = GrownTo(12, 11);
    ASSERT_TRUE(session.SetExercise(TPracticeExercise::Words));
    const Text word = session.AskText();
    // The same word waits when the way changes, and is punched.
    ASSERT_TRUE(session.SetExercise(TPracticeExercise::PunchWords));
    EXPECT_EQ(session.PendingText(), word);
    std::vector<Text> groups = GroupsOf(word);
    // With the last column missing, the answer is incomplete.
    groups.pop_back();
    const std::size_t answers = session.Answers().size();
    EXPECT_FALSE(session.AnswerPunchedText(groups, 900).has_value()) << "a column short";
    groups.push_back(U"0101");
    EXPECT_FALSE(session.AnswerPunchedText(groups, 900).has_value()) << "four holes";
    // Neither incomplete answer was recorded.
    EXPECT_EQ(session.Answers().size(), answers);
    // 00000 prints nothing, so the last place reads as PracticeNoCharacter and is wrong.
    groups.back() = U"00000";
    const auto wrong = session.AnswerPunchedText(groups, 900);
    ASSERT_TRUE(wrong.has_value());
    EXPECT_FALSE(wrong->Right);
    EXPECT_EQ(wrong->Exercise, TPracticeExercise::PunchWords);
    EXPECT_EQ(wrong->AskedText, word);
    EXPECT_EQ(wrong->GivenText, word.substr(0, word.size() - 1) + PracticeNoCharacter);
    EXPECT_TRUE(wrong->Verdict.WrongAt.back());
    const Text next = session.AskText();
    ASSERT_TRUE(session.AnswerPunchedText(GroupsOf(next), 900)->Right);
    // A character is no word: going back to single characters drops the word.
    session.AskText();
    ASSERT_TRUE(session.SetExercise(TPracticeExercise::Punch));
    EXPECT_TRUE(session.PendingText().empty());
    // With no word waiting, punched groups give no result.
    EXPECT_FALSE(session.AnswerPunchedText(GroupsOf(next), 900).has_value());
    ASSERT_TRUE(session.SetExercise(TPracticeExercise::HearGroups));
    EXPECT_EQ(session.AskText().size(), PracticeGroupLength);
}

TEST(PracticeWords, EveryKindInEveryWayOpensAsItsKindDoes) {
    // All nine kind and way pairs must round-trip through ExerciseOf, KindOf and WayOf. A set
    // below PracticeWordsFrom opens only single characters, and the figures open everything but
    // words.
    for (const TPracticeKind kind :
         {TPracticeKind::Character, TPracticeKind::Word, TPracticeKind::Group}) {
        for (const TPracticeWay way :
             {TPracticeWay::Read, TPracticeWay::Punch, TPracticeWay::Hear}) {
            const TPracticeExercise exercise = ExerciseOf(kind, way);
            EXPECT_EQ(KindOf(exercise), kind);
            EXPECT_EQ(WayOf(exercise), way);
            PracticeSession small = GrownTo(PracticeWordsFrom - 1, 3);
            EXPECT_EQ(small.SetExercise(exercise), kind == TPracticeKind::Character);
            PracticeSession figures(TPracticeGrowth::AllCharacters, FirstDay, SeededDraw(3));
            ASSERT_TRUE(figures.SetCharacters(TPracticeCharacters::Figures));
            EXPECT_EQ(figures.SetExercise(exercise), kind != TPracticeKind::Word);
        }
    }
}

// Each character of a word or group counts for its own box as a single answer of it would:
// wrong anywhere sends it to box 1, right everywhere moves it up while it is due. Checked after
// every answer of a learner who types, punches and is late at random, over days.
class WordBoxTest : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(WordBoxTest, EachCharacterCountsForItsBox) {
    // A second engine, apart from the session's draws, chooses the exercise and the learner's
    // mistakes.
    std::mt19937_64 engine(GetParam());
    PracticeSession session(TPracticeGrowth::AllCharacters, FirstDay, SeededDraw(GetParam()));
    const TPracticeExercise exercises[] = {
        TPracticeExercise::Words,      TPracticeExercise::Groups,
        TPracticeExercise::HearWords,  TPracticeExercise::PunchWords,
        TPracticeExercise::HearGroups, TPracticeExercise::PunchGroups};
    int moved = 0;
    int sentBack = 0;
    for (int day = 0; day < 30; ++day) {
        session.SetToday(FirstDay + day);
        for (int q = 0; q < 40; ++q) {
            ASSERT_TRUE(session.SetExercise(exercises[engine() % 6]));
            const Text asked = session.AskText();
            std::map<char32_t, TPracticeBox> before;
            for (const char32_t c : PracticeJoinOrder) {
                before[c] = session.BoxOf(c);
            }
            // Mostly right; else one or two places wrong, or late.
            Text given = asked;
            // Rolls 0 to 37 leave the answer right. A roll of 38 changes one place. A roll of 39
            // changes two places but is answered late, so every place counts as wrong anyway.
            const std::uint64_t roll = engine() % 40;
            for (std::uint64_t k = 0; roll >= 37 && k < roll - 37; ++k) {
                char32_t& c = given[engine() % given.size()];
                // Swapping E and T always gives a character other than the one there.
                c = c == U'E' ? U'T' : U'E';
            }
            std::optional<TPracticeResult> result;
            if (roll == 39) {
                result = session.AnswerLate(3000);
            } else if (WayOf(session.Exercise()) == TPracticeWay::Punch) {
                // In the punch way the given text is punched as its groups, so one changed place
                // is one wrong column.
                result = session.AnswerPunchedText(GroupsOf(given), 900);
            } else {
                result = session.AnswerText(given, 900);
            }
            ASSERT_TRUE(result.has_value());
            const std::int64_t today = FirstDay + day;
            for (const char32_t c : PracticeJoinOrder) {
                const TPracticeBox was = before[c];
                const TPracticeBox now = session.BoxOf(c);
                bool inWord = false;
                bool wrong = false;
                for (std::size_t i = 0; i < asked.size(); ++i) {
                    // A character that occurs more than once counts as wrong if any of its
                    // occurrences is wrong or the answer is late.
                    if (asked[i] == c) {
                        inWord = true;
                        wrong = wrong || result->Late || given[i] != c;
                    }
                }
                // A character not in the word, or right but not yet due, keeps its box and date.
                if (!inWord || (!wrong && !was.DueOn(today))) {
                    ASSERT_EQ(now, was) << Utf8(TextView(&c, 1)) << " in " << Utf8(asked);
                } else if (wrong) {
                    // Wrong anywhere sends it to box 1, due the same day.
                    ASSERT_EQ(now, (TPracticeBox{1, today})) << Utf8(asked);
                    ++sentBack;
                } else {
                    // Right and due lifts it one box, capped at PracticeBoxCount, with the next
                    // due day taken from PracticeBoxDays. Box 3, for example, is due three days
                    // on.
                    const std::int32_t box = std::min(was.Box + 1, PracticeBoxCount);
                    ASSERT_EQ(now,
                              (TPracticeBox{
                                  box, today + PracticeBoxDays[static_cast<std::size_t>(box - 1)]}))
                        << Utf8(TextView(&c, 1)) << " in " << Utf8(asked);
                    ++moved;
                }
            }
        }
    }
    // The run moved characters both ways, and reached the last box.
    EXPECT_GT(moved, 100);
    EXPECT_GT(sentBack, 100);
    EXPECT_TRUE(
        std::any_of(PracticeJoinOrder.begin(), PracticeJoinOrder.end(),
                    [&session](char32_t c) { return session.BoxOf(c).Box == PracticeBoxCount; }));
}

INSTANTIATE_TEST_SUITE_P(Seeds, WordBoxTest, ::testing::Values(1, 2, 77));

TEST(PracticeFigures, OpenOnceAllLettersAreInAndReadWithTheShift) {
    // A set grown to 26 characters by Grow is still refused the figures, while a session with all
    // characters opens them.
    PracticeSession growing = GrownTo(26, 8);
    EXPECT_FALSE(growing.SetCharacters(TPracticeCharacters::Figures));
    PracticeSession session(TPracticeGrowth::AllCharacters, FirstDay, SeededDraw(9));
    ASSERT_TRUE(session.SetCharacters(TPracticeCharacters::Figures));
    EXPECT_FALSE(session.SetExercise(TPracticeExercise::Words)) << "no words of figures";
    std::set<char32_t> asked;
    for (int i = 0; i < 600; ++i) {
        const char32_t c = session.Ask();
        asked.insert(c);
        // A letter gets no result while a figure is asked, so the same figure stays pending for
        // the right answer.
        EXPECT_FALSE(session.Answer(U'E', 500).has_value()) << "a letter answers no figure";
        ASSERT_TRUE(session.Answer(c, 500)->Right);
    }
    // Over 600 questions every figure is asked, and nothing else is.
    EXPECT_EQ(asked, std::set<char32_t>(PracticeFigures.begin(), PracticeFigures.end()));

    for (int i = 0; i < 100 && session.Ask() != U'3'; ++i) {
        session.Answer(session.Ask(), 500);
    }
    ASSERT_EQ(session.Ask(), U'3');
    // In the figures case 10001 reads as +, while 3 is 10000, so the detail names both groups.
    const auto punched = session.AnswerPunched(U"10001", 900);
    ASSERT_TRUE(punched.has_value());
    EXPECT_EQ(punched->Given, U'+');
    EXPECT_EQ(punched->Verdict.Detail, U"3 = 10000, nicht + = 10001");

    ASSERT_TRUE(session.SetExercise(TPracticeExercise::Groups));
    // Groups in the figures are drawn only from the figures.
    const Text group = session.AskText();
    EXPECT_TRUE(Within(group, PracticeFigures)) << Utf8(group);
}

TEST(PracticeSpeed, CharactersPerMinuteOverTheLastTwenty) {
    PracticeSession session = GrownTo(12, 10);
    // GrownTo has already answered, so a speed exists before this loop.
    EXPECT_TRUE(session.CharactersPerMinute().has_value());
    for (int i = 0; i < 20; ++i) {
        // Each answer takes 500 ms, which gives 120 a minute.
        session.Answer(session.Ask(), 500); // 120 a minute
    }
    EXPECT_DOUBLE_EQ(*session.CharactersPerMinute(), 120.0);
    ASSERT_TRUE(session.SetExercise(TPracticeExercise::Groups));
    for (int i = 0; i < 10; ++i) {
        session.AnswerText(session.AskText(), 5000); // five characters in five seconds
    }
    // 10 characters in 5 s and 50 in 50 s.
    EXPECT_DOUBLE_EQ(*session.CharactersPerMinute(), 60.0 * 60.0 / 55.0);
    // A fresh session with no answers has no speed.
    EXPECT_FALSE(PracticeSession(TPracticeGrowth::Grow, FirstDay, SeededDraw(1))
                     .CharactersPerMinute()
                     .has_value());
}

} // namespace
} // namespace telquinta
