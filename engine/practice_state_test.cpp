// SPDX-License-Identifier: GPL-3.0-or-later
// The practice file: a state written and read back across every field, a session rebuilt from it,
// and the bad files by kind.
#include "engine/murray_code.h"
#include "engine/practice_state.h"
#include "engine/utf8.h"

#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>

namespace telquinta {
namespace {

// A day count as the file's "day" and "due" carry it; LongPractice runs 45 days on from here, and
// Good() stamps its one answer and its box with it.
constexpr std::int64_t FirstDay = 20439;

// A draw that can be forked: two sessions given forks of one draw draw the same numbers.
class TForkableDraw {
public:
    // The engine sits behind a shared_ptr, so copies of this object and every closure from
    // Function() advance one generator. Only Fork gives a second, independent one.
    explicit TForkableDraw(std::uint64_t seed) : Engine_(std::make_shared<std::mt19937_64>(seed)) {}
    TForkableDraw Fork() const {
        // The seed 0 does not matter: the next line overwrites the new engine's whole state with a
        // copy of this one's. The two then yield the same numbers from here on, and drawing from
        // one does not move the other.
        TForkableDraw fork(0);
        *fork.Engine_ = *Engine_;
        return fork;
    }
    PracticeDrawFunction Function() const {
        // The closure captures the shared_ptr, so the generator outlives this object. It draws
        // uniformly from 0 to n-1 inclusive, so n must be at least 1; for n = 3 it yields 0, 1 or
        // 2.
        return [engine = Engine_](int n) {
            return std::uniform_int_distribution<int>(0, n - 1)(*engine);
        };
    }

private:
    std::shared_ptr<std::mt19937_64> Engine_;
};

// A learner wrong on every 29th question and late on every 31st, on every exercise: never more
// than two of 20 amiss, so the set grows.
void Practise(PracticeSession& session, int answers, std::mt19937& engine) {
    // In any 20 consecutive values of i, at most one has i % 29 == 3 and at most one has i % 31 ==
    // 5. When both hold, the late branch runs first and the answer only counts as late.
    for (int i = 0; i < answers; ++i) {
        // The time answered runs from 300 to 2299 ms. Engine draws feed only these times; the
        // questions come from the session's own draw.
        const std::int32_t ms = 300 + static_cast<std::int32_t>(engine() % 2000);
        const bool wrong = i % 29 == 3;
        // A question is asked before it is answered late, as for any answer. AnswerLate gets 3000
        // ms, and the returned optional must be set.
        if (i % 31 == 5) {
            if (IsTextExercise(session.Exercise())) {
                session.AskText();
            } else {
                session.Ask();
            }
            ASSERT_TRUE(session.AnswerLate(3000).has_value());
            continue;
        }
        if (IsTextExercise(session.Exercise())) {
            Text asked = session.AskText();
            ASSERT_FALSE(asked.empty());
            if (WayOf(session.Exercise()) == TPracticeWay::Punch) {
                // Wrong: a column's holes that stand for no character, or another letter's.
                std::vector<Text> groups;
                for (const char32_t c : asked) {
                    // Each character asked becomes its five-hole column: its group value written
                    // as five bits by the code table.
                    groups.emplace_back(MurrayTable::BitsOfValue(*PracticeGroupValue(c), 5));
                }
                if (wrong) {
                    // Only the last column is spoiled. For i = 3 and 90, i % 3 is 0, giving
                    // "00000". For i = 32 and 61 it is not, giving "00001".
                    groups.back() = i % 3 == 0 ? U"00000" : U"00001";
                }
                ASSERT_TRUE(session.AnswerPunchedText(groups, ms).has_value());
                continue;
            }
            if (wrong) {
                // Changing the last character is enough for the answer to differ from the
                // question. An E becomes N, and anything else becomes E.
                asked.back() = asked.back() == U'E' ? U'N' : U'E';
            }
            ASSERT_TRUE(session.AnswerText(asked, ms).has_value());
            continue;
        }
        switch (session.Exercise()) {
        case TPracticeExercise::Punch: {
            const char32_t asked = session.Ask();
            // XOR with 31 inverts all five bits and XOR with 1 flips only the lowest. For a value
            // 0b00011, i % 3 == 0 gives 0b11100 and otherwise 0b00010.
            unsigned value = *PracticeGroupValue(asked) ^ (wrong ? (i % 3 == 0 ? 31U : 1U) : 0U);
            Text group;
            // Bits are taken from the highest (k = 4) down, so 0b10011 becomes "10011": the same
            // order BitsOfValue is used with above.
            for (int k = 4; k >= 0; --k) {
                group += (value >> k) & 1U ? U'1' : U'0';
            }
            ASSERT_TRUE(session.AnswerPunched(group, ms).has_value());
            break;
        }
        default: {
            const char32_t asked = session.Ask();
            // The wrong answer is the set's first character, or its second when the first is the
            // one asked. This relies on the active set holding at least two characters.
            const char32_t other =
                session.ActiveSet()[0] == asked ? session.ActiveSet()[1] : session.ActiveSet()[0];
            ASSERT_TRUE(session.Answer(wrong ? other : asked, ms).has_value());
        }
        }
    }
}

// Weeks of practice through every exercise, both sets and the tempo.
TPracticeState LongPractice(TForkableDraw& draw) {
    // Seed 3 fixes only the answer times. Calling LongPractice twice with equal draws gives equal
    // states.
    std::mt19937 engine(3);
    PracticeSession session(TPracticeGrowth::Grow, FirstDay, draw.Function());
    for (std::int64_t day = FirstDay; day < FirstDay + 45; ++day) {
        session.SetToday(day);
        // day % 9 runs through the nine exercise values, each some five times in 45 days. The test
        // below relies on this when it asks for every exercise.
        const auto exercise = static_cast<TPracticeExercise>(day % 9);
        session.SetExercise(exercise);
        // Figures on every third day and letters otherwise: both sets appear in the answers.
        if (day % 3 == 0) {
            session.SetCharacters(TPracticeCharacters::Figures);
        } else {
            session.SetCharacters(TPracticeCharacters::Letters);
        }
        // The tempo cycles through 0, 1000, 2000 and 3000 ms, so "no limit" is among the values
        // written.
        session.SetTempoMs(static_cast<std::int32_t>(day % 4) * 1000);
        // 150 answers a day for 45 days: 6750 answers in the state.
        Practise(session, 150, engine);
    }
    return session.State();
}

TEST(PracticeState, EveryFieldWrittenAndReadBack) {
    TForkableDraw draw(8);
    const TPracticeState state = LongPractice(draw);
    // The run reached what the file must carry.
    ASSERT_EQ(state.Set.size(), PracticeJoinOrder.size());
    const auto has = [&state](auto predicate) {
        return std::any_of(state.Answers.begin(), state.Answers.end(), predicate);
    };
    for (int e = 0; e < 9; ++e) {
        EXPECT_TRUE(
            has([e](const TPracticeAnswer& a) { return static_cast<int>(a.Exercise) == e; }));
    }
    EXPECT_TRUE(has([](const TPracticeAnswer& a) { return a.Late; }));
    EXPECT_TRUE(has([](const TPracticeAnswer& a) { return a.Joined.has_value(); }));
    // An apostrophe is asked only while figures are chosen, so this shows figures were practised.
    EXPECT_TRUE(has([](const TPracticeAnswer& a) { return a.Asked == U'\''; }));
    EXPECT_TRUE(has([](const TPracticeAnswer& a) {
        // A single-character answer that is neither late nor has a given character can only come
        // from punched holes that stand for none.
        return !IsTextExercise(a.Exercise) && !a.Late && !a.Given;
    })) << "holes that stand for no character";
    EXPECT_TRUE(has([](const TPracticeAnswer& a) {
        return a.GivenText.find(PracticeNoCharacter) != Text::npos;
    })) << "a column punched that stands for no character";
    EXPECT_TRUE(std::any_of(state.Boxes.begin(), state.Boxes.end(),
                            [](const TPracticeBoxEntry& b) { return b.Box == PracticeBoxCount; }));

    const std::string bytes = WritePracticeState(state);
    const TPracticeReadResult read = ReadPracticeState(bytes);
    ASSERT_EQ(read.Error, TPracticeReadError::None) << Utf8(read.Message);
    ASSERT_TRUE(read.State.has_value());
    EXPECT_TRUE(read.Message.empty());
    // Reading loses nothing: the state read equals the state written.
    EXPECT_EQ(*read.State, state);
    // Writing is deterministic, so a file read and written again is byte for byte the same.
    EXPECT_EQ(WritePracticeState(*read.State), bytes);
}

// The hand-made state holds what a run rarely shows: a quote and a backslash cannot occur in a
// character, but the tempo, the choices and the extremes of the ranges can.
TEST(PracticeState, ExtremesReadBack) {
    TPracticeState state;
    state.Growth = TPracticeGrowth::AllCharacters;
    state.Set = Text(PracticeJoinOrder.begin(), PracticeJoinOrder.end());
    state.Characters = TPracticeCharacters::Figures;
    state.Exercise = TPracticeExercise::Groups;
    state.TempoMs = 3600000;
    // The boxes are not in join order; the reader must accept any order. They include a box 5, a
    // due day 0 and the space character.
    state.Boxes = {{U'E', 5, 2932896}, {U' ', 1, 0}, {U'+', 3, 12}};
    TPracticeAnswer word;
    word.AskedText = U"FUENF";
    word.GivenText = U"FUENE";
    word.Exercise = TPracticeExercise::Words;
    // The largest time an int32_t holds must survive the round trip.
    word.TimeMs = std::numeric_limits<std::int32_t>::max();
    word.Day = 2932896;
    word.SetSize = 27;
    TPracticeAnswer late;
    late.AskedText = U"3?'(/";
    // A late answer keeps no given text. The reader refuses a late answer that has one (see
    // LateWithAnAnswer).
    late.Late = true;
    late.Exercise = TPracticeExercise::Groups;
    late.SetSize = 21;
    TPracticeAnswer joined;
    joined.Asked = U'N';
    joined.Given = U'N';
    joined.Right = true;
    joined.SetSize = 2;
    // An answer that lets a character join. The reader checks it against the join order (see
    // JoinedOutOfOrder).
    joined.Joined = U'I';
    state.Answers = {word, late, joined};
    state.Growth = TPracticeGrowth::Grow; // joined needs growth
    const TPracticeReadResult read = ReadPracticeState(WritePracticeState(state));
    ASSERT_TRUE(read.State.has_value()) << Utf8(read.Message);
    EXPECT_EQ(*read.State, state);
}

TEST(PracticeState, ASessionRebuiltGoesOnAsTheOneItCameFrom) {
    TForkableDraw draw(21);
    std::mt19937 engine(4);
    PracticeSession original(TPracticeGrowth::Grow, FirstDay, draw.Function());
    Practise(original, 400, engine);

    const TPracticeReadResult read = ReadPracticeState(WritePracticeState(original.State()));
    ASSERT_TRUE(read.State.has_value());
    // The fork is taken after the original's 400 answers, so the rebuilt session draws exactly
    // what the original draws next.
    TForkableDraw fork = draw.Fork();
    // A new day for both: the rebuilt one starts a new session, so must the original.
    original.SetToday(FirstDay + 1);
    // The rebuilt session gets the state read back, the same new day and the forked draw. Its box
    // levels and recent answers must come from the answers and boxes alone.
    PracticeSession rebuilt(*read.State, FirstDay + 1, fork.Function());
    EXPECT_EQ(rebuilt.State(), original.State());
    EXPECT_EQ(rebuilt.RecentRight(), original.RecentRight());
    for (char32_t c : PracticeJoinOrder) {
        EXPECT_EQ(rebuilt.BoxOf(c), original.BoxOf(c));
    }
    // Equal seeds give both sessions equal answer times. Any difference after 300 answers must
    // come from the state each rebuilt.
    std::mt19937 engineA(5);
    std::mt19937 engineB(5);
    Practise(original, 300, engineA);
    Practise(rebuilt, 300, engineB);
    EXPECT_EQ(rebuilt.State(), original.State()) << "the same questions, weights and growth";
}

struct BadFileCase {
    const char* Name;
    std::string Bytes;
    TPracticeReadError Error;
};

// GoogleTest finds this overload, so a failing case is shown by its name and not by its bytes,
// which can be 200000 brackets long.
void PrintTo(const BadFileCase& c, std::ostream* os) {
    *os << c.Name;
}

// The smallest valid file: default choices (set EN, letters, "read", tempo 0, growth "grow"), one
// box and one wrong, timely answer. Its "late": false is what LateWithAnAnswer turns.
std::string Good() {
    TPracticeState state;
    TPracticeAnswer answer;
    answer.Asked = U'E';
    answer.Given = U'N';
    answer.Day = FirstDay;
    answer.SetSize = 2;
    answer.TimeMs = 700;
    state.Answers = {answer};
    state.Boxes = {{U'E', 1, FirstDay}};
    return WritePracticeState(state);
}

// The good file with one piece replaced.
std::string GoodWith(std::string_view from, std::string_view to) {
    // Only the first match is replaced. A missing piece fails the test and leaves the bytes
    // unchanged, so a changed writer cannot pass silently.
    std::string bytes = Good();
    const std::size_t at = bytes.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? bytes : bytes.replace(at, from.size(), to);
}

class BadFileTest : public ::testing::TestWithParam<BadFileCase> {};

// Every bad file must give its kind, no state and a message, so the learner is always told why
// nothing loaded.
TEST_P(BadFileTest, IsToldApartWithAMessage) {
    const TPracticeReadResult read = ReadPracticeState(GetParam().Bytes);
    EXPECT_EQ(read.Error, GetParam().Error);
    EXPECT_FALSE(read.State.has_value());
    EXPECT_FALSE(read.Message.empty());
}

// CutInTheAnswers keeps the bytes up to "ms, without its closing quote, since find points at the
// opening quote and 3 more characters follow. CutInAWord keeps "fa" of false. Appended is corrupt,
// not cut, because a whole object precedes the extra braces. AnotherProgramsJsonCut counts as not
// ours although cut, because its format is read before the end is reached. The last argument names
// each instance after Name.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BadFileTest,
    ::testing::Values(
        BadFileCase{"Empty", "", TPracticeReadError::Empty},
        BadFileCase{"WhiteSpaceOnly", " \r\n\t\n", TPracticeReadError::Empty},
        BadFileCase{"CutInTheAnswers", Good().substr(0, Good().find("\"ms\"") + 3),
                    TPracticeReadError::Truncated},
        BadFileCase{"CutInAWord", Good().substr(0, Good().find("false") + 2),
                    TPracticeReadError::Truncated},
        BadFileCase{"CutInAnEscape", "{\"format\": \"telquinta-practice\", \"set\": \"\\u00",
                    TPracticeReadError::Truncated},
        BadFileCase{"CutInAUtf8Sequence", "{\"format\": \"telquinta-practice\", \"x\": \"\xC3",
                    TPracticeReadError::Truncated},
        BadFileCase{"OpeningBraceOnly", "{", TPracticeReadError::Truncated},
        BadFileCase{"Appended", Good() + "{}", TPracticeReadError::Corrupt},
        BadFileCase{"MissingComma", GoodWith(",\n\"set\"", "\n\"set\""),
                    TPracticeReadError::Corrupt},
        BadFileCase{"UnknownKey", GoodWith("\"tempoMs\"", "\"tempo\""),
                    TPracticeReadError::Corrupt},
        BadFileCase{"RepeatedKey", GoodWith("\"set\": \"EN\"", "\"set\": \"EN\", \"set\": \"EN\""),
                    TPracticeReadError::Corrupt},
        BadFileCase{"MissingKey", GoodWith("\"tempoMs\": 0,\n", ""), TPracticeReadError::Corrupt},
        BadFileCase{"SetNotInJoinOrder", GoodWith("\"EN\"", "\"NE\""), TPracticeReadError::Corrupt},
        BadFileCase{"FiguresBeforeAllLetters", GoodWith("\"letters\"", "\"figures\""),
                    TPracticeReadError::Corrupt},
        BadFileCase{"WordsBeforeTenCharacters",
                    GoodWith("\"exercise\": \"read\",\n", "\"exercise\": \"words\",\n"),
                    TPracticeReadError::Corrupt},
        BadFileCase{"BoxOutOfRange", GoodWith("\"box\": 1", "\"box\": 6"),
                    TPracticeReadError::Corrupt},
        BadFileCase{"TimeAFraction", GoodWith("\"ms\": 700", "\"ms\": 700.5"),
                    TPracticeReadError::Corrupt},
        BadFileCase{"TimeNegative", GoodWith("\"ms\": 700", "\"ms\": -1"),
                    TPracticeReadError::Corrupt},
        BadFileCase{"TimeBeyondAnyInteger", GoodWith("\"ms\": 700", "\"ms\": 99999999999999999999"),
                    TPracticeReadError::Corrupt},
        BadFileCase{"LeadingZero", GoodWith("\"ms\": 700", "\"ms\": 0700"),
                    TPracticeReadError::Corrupt},
        BadFileCase{"AskedNoCharacter", GoodWith("\"asked\": \"E\"", "\"asked\": \"\\u00c4\""),
                    TPracticeReadError::Corrupt},
        BadFileCase{"LateWithAnAnswer", GoodWith("\"late\": false", "\"late\": true"),
                    TPracticeReadError::Corrupt},
        BadFileCase{"JoinedOutOfOrder",
                    GoodWith("\"setSize\": 2", "\"setSize\": 2, \"joined\": \"S\""),
                    TPracticeReadError::Corrupt},
        BadFileCase{"LoneSurrogate", GoodWith("\"asked\": \"E\"", "\"asked\": \"\\ud800\""),
                    TPracticeReadError::Corrupt},
        BadFileCase{"NotUtf8", GoodWith("\"asked\": \"E\"", "\"asked\": \"\xE9\""),
                    TPracticeReadError::Corrupt},
        BadFileCase{"ControlCharacterInAString", GoodWith("\"EN\"", "\"E\tN\""),
                    TPracticeReadError::Corrupt},
        BadFileCase{"WordsPunchedBeforeTenCharacters",
                    GoodWith("\"exercise\": \"read\",\n", "\"exercise\": \"punch-words\",\n"),
                    TPracticeReadError::Corrupt},
        BadFileCase{"AnExerciseUnknown",
                    GoodWith("\"exercise\": \"read\",\n", "\"exercise\": \"hear-ziffern\",\n"),
                    TPracticeReadError::Corrupt},
        BadFileCase{"VersionZero", GoodWith("\"version\": 2", "\"version\": 0"),
                    TPracticeReadError::Corrupt},
        BadFileCase{"DeepNesting",
                    "{\"format\": \"telquinta-practice\", \"x\": " + std::string(100000, '[') +
                        std::string(100000, ']') + "}",
                    TPracticeReadError::Corrupt},
        BadFileCase{"NewerVersion",
                    "{\"format\": \"telquinta-practice\", \"version\": 3, \"learner\": {}}",
                    TPracticeReadError::NewerVersion},
        BadFileCase{"NewerVersionOtherwiseLikeOurs", GoodWith("\"version\": 2", "\"version\": 7"),
                    TPracticeReadError::NewerVersion},
        BadFileCase{"AnImage", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
                    TPracticeReadError::NotOurs},
        BadFileCase{"ACsv", "Art;Zeichen;Gruppe\r\n", TPracticeReadError::NotOurs},
        BadFileCase{"AnArray", "[1, 2, 3]", TPracticeReadError::NotOurs},
        BadFileCase{"AnotherProgramsJson", "{\"format\": \"notes\", \"version\": 1}",
                    TPracticeReadError::NotOurs},
        BadFileCase{"AnotherProgramsJsonCut", "{\"format\": \"notes\", \"version\": 1, \"a\": [",
                    TPracticeReadError::NotOurs},
        BadFileCase{"NoFormat", "{\"version\": 1}", TPracticeReadError::NotOurs}),
    [](const auto& info) { return std::string(info.param.Name); });

// A file the first format wrote reads as it did: it knows only the first five exercises.
TEST(PracticeState, TheFirstVersionStillReads) {
    // Good() has exercise "read", one of the first five, so a version 1 file with it must read.
    const std::string bytes = GoodWith("\"version\": 2", "\"version\": 1");
    const TPracticeReadResult read = ReadPracticeState(bytes);
    ASSERT_TRUE(read.State.has_value()) << Utf8(read.Message);
    // Written again, it comes back as version 2 with the same content: the version read is not
    // kept.
    EXPECT_EQ(WritePracticeState(*read.State), Good());
}

// However a write is cut short, the rest reads as cut short, never as some other state.
TEST(PracticeState, EveryPrefixOfAFileIsTruncated) {
    const std::string bytes = Good();
    const std::size_t end = bytes.rfind('}');
    // Length starts at 1 because no bytes at all reads as Empty. It stops before the last brace
    // because only at that brace is the object complete.
    for (std::size_t length = 1; length <= end; ++length) {
        const TPracticeReadResult read = ReadPracticeState(bytes.substr(0, length));
        ASSERT_EQ(read.Error, TPracticeReadError::Truncated) << "length " << length;
    }
    // Whatever follows the last brace in a written file is not needed to read it.
    EXPECT_EQ(ReadPracticeState(bytes.substr(0, end + 1)).Error, TPracticeReadError::None);
}

TEST(PracticeState, MessagesSayWhereAndWhat) {
    const auto message = [](const std::string& bytes) {
        const Text text = ReadPracticeState(bytes).Message;
        // Converting to std::u32string lets the message be compared with a U"" literal.
        return std::u32string(text);
    };
    EXPECT_EQ(message(GoodWith("\"box\": 1", "\"box\": 6")),
              U"Die Datei ist beschädigt: „boxes“ Nr. 1: „box“ hat keinen gültigen Wert.");
    EXPECT_EQ(message(GoodWith("\"tempoMs\"", "\"tempo\"")),
              U"Die Datei ist beschädigt: „tempo“ ist unbekannt.");
    EXPECT_EQ(message(GoodWith("\"version\": 2", "\"version\": 3")),
              U"Die Datei stammt aus einer neueren Version von Telquinta (Format-Version 3); diese "
              U"Version liest Version 2.");
    const Text cut = message(Good().substr(0, 40));
    EXPECT_NE(cut.find(U"Zeile 3"), Text::npos);
}

} // namespace
} // namespace telquinta
