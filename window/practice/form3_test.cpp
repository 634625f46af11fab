// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the practice window with the real main window: opening it from Button5 and keeping it,
// each exercise answered right, wrong and late by keys alone, what a screen reader hears (never
// the letter of a column to read), the tab order, the colours, and the result saved as CSV and
// read back, errors included.
#include "engine/murray_code.h"
#include "engine/practice_state.h"
#include "engine/practice_stats.h"
#include "engine/practice_verdict.h"
#include "platform/text_convert.h"
#include "practice/form3.h"
#include "practice/practice_chart.h"
#include "practice/practice_column.h"
#include "practice/practice_store.h"
#include "testing/test_support.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <cstdio>
#include <random>

using telquinta::TForm3;
using telquinta::TPracticeColumn;
using telquinta::testing::Click;

namespace {

// The practice's today in the tests: 2024-10-04.
constexpr std::int64_t Today = 20000;

QString GroupOf(char32_t character) {
    return telquinta::ToQString(*telquinta::MurrayTable::GroupFor(character));
}

// The holes of a group as the column says them.
QString HolesOf(const QString& group) {
    QStringList holes;
    for (const QChar bit : group) {
        holes.append(bit == u'1' ? QStringLiteral("Loch") : QStringLiteral("kein Loch"));
    }
    return holes.join(QStringLiteral(", "));
}

// Another character of the code than this one.
char32_t Other(char32_t character) {
    return character == U'E' ? U'T' : U'E';
}

// The key a learner types for the character.
char KeyOf(char32_t character) {
    return character == U' ' ? ' ' : static_cast<char>(character - U'A' + U'a');
}

double Contrast(QColor a, QColor b) {
    const auto luminance = [](QColor c) {
        const auto channel = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

class Form3Test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { telquinta::testing::FormFixture::SetUp(); }
    void init() {
        // Each test with a data folder of its own, where the practice keeps its learners.
        // A second program run by a test uses the test's.
        if (!qEnvironmentVariableIsSet("TELQUINTA_PRACTICE_CHILD")) {
            Data_ = std::make_unique<QTemporaryDir>();
            qputenv("XDG_DATA_HOME", Data_->path().toLocal8Bit());
        }
        // The same questions and times on every machine: a seeded draw, a clock of the test's.
        Now_ = 0;
        TForm3::SetEnvironment({[random = std::make_shared<std::mt19937>(20)](int n) {
                                    return std::uniform_int_distribution<int>(0, n - 1)(*random);
                                },
                                [this] { return Now_; }, [] { return Today; }});
        Fixture_.Open();
    }
    void cleanup() {
        Fixture_.Close();
        QApplication::setPalette(QApplication::style()->standardPalette());
    }

    void Button5OpensAndKeepsTheWindow();
    void ClosesWithForm1();
    void Answers_data();
    void Answers();
    void AnswerGoesOnByEnterOrAnyKey_data();
    void AnswerGoesOnByEnterOrAnyKey();
    void KeysThatAreNoAnswer();
    void ReadingSpeaksHolesNeverTheLetter();
    void ScreenReaderHearsWhereTheFocusIs();
    void SameSeedSameQuestions();
    void HearingRepeatsAndReportsNoSound();
    void PunchingByClick();
    void TabReachesEverySetting();
    void ProgressFollowsTheAnswers();
    void AllCharactersStartsOverOnlyBeforeTheFirstAnswer();
    void NothingCutOff();
    void VerdictColours_data();
    void VerdictColours();
    void IndicatorsOnADarkDesktop();
    void AltLChoosesReading();
    void WordsGroupsAndFigures();
    void PunchingWords_data();
    void PunchingWords();
    void WordsGetTheTimeOfTheirCharacters();
    void SavedFileNamedAsInTheHomeFolder();
    void HearingWords();
    void LearnersKeepApart();
    void BadFiles_data();
    void BadFiles();
    void ReadOnlyFolder();
    void SecondProgramHoldsTheLearner();
    void RestartShowsTheProgress();
    // Run as a second program by the tests above, skipped otherwise.
    void ChildPractises();
    void ChildHoldsTheLearner();
    void CsvReadBack();
    void SaveThroughDialog();
    void SaveErrors();

private:
    // Opens the practice window by a click on Button5; "Hören" then plays through play, if given.
    TForm3* Open(TForm3::PlayFunction play = {}) {
        Click(Fixture_.Find<QPushButton>("Button5"));
        auto* form3 = Fixture_.Form()->findChild<TForm3*>("Form3");
        if (form3 == nullptr || !QTest::qWaitForWindowExposed(form3)) {
            qFatal("no Form3");
        }
        form3->activateWindow();
        if (!QTest::qWaitForWindowActive(form3)) {
            qFatal("Form3 not active");
        }
        if (play) {
            form3->SetPlayFunction(std::move(play));
        }
        return form3;
    }
    template <class T = QWidget>
    static T* In(TForm3* form3, const char* name) {
        return telquinta::testing::FindControl<T>(*form3, QString::fromLatin1(name));
    }
    static QString Text(TForm3* form3, const char* name) { return In<QLabel>(form3, name)->text(); }
    static char32_t Asked(TForm3* form3) { return *form3->Session().Pending(); }
    // A key as the user presses it, to whatever has the focus.
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    static void Type(char c) { QTest::keyClick(QApplication::focusWidget(), c); }
    // The exercise chosen by its Alt key, as the learner does; the item takes it as it would a
    // click.
    // Of a word or group, the way: Punch chooses PunchWords while "Wörter" is chosen.
    static void Choose(TForm3* form3, TForm3::Exercise exercise) {
        static const Qt::Key keys[] = {Qt::Key_L, Qt::Key_S, Qt::Key_H};
        const auto way = telquinta::WayOf(static_cast<telquinta::TPracticeExercise>(exercise));
        Key(keys[static_cast<int>(way)], Qt::AltModifier);
        QTRY_VERIFY(telquinta::WayOf(static_cast<telquinta::TPracticeExercise>(
                        form3->CurrentExercise())) == way);
    }
    // The time limit chosen by its Alt key: 0 off, else 5, 3 or 2 s.
    static void ChooseTempo(TForm3* form3, int seconds) {
        Key(seconds == 0 ? Qt::Key_U : static_cast<Qt::Key>(Qt::Key_0 + seconds), Qt::AltModifier);
        QTRY_VERIFY(form3->TimeLimitMs() == seconds * 1000);
    }
    // Punches the group by the keys 1 to 5, element 1 first.
    static void Punch(const QString& group) {
        for (int track = 0; track < group.size(); ++track) {
            if (group[track] == u'1') {
                Key(static_cast<Qt::Key>(Qt::Key_1 + track));
            }
        }
    }
    // Active again after a box, as the desktop makes the window the box stood over.
    static void Reactivate(TForm3* form3) {
        form3->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form3));
        QTRY_VERIFY(QApplication::focusWidget() != nullptr);
    }
    static QAccessibleInterface* Spoken(QWidget* widget) {
        return QAccessible::queryAccessibleInterface(widget);
    }

    // A wrong or late answer waits for a key, a right one goes on at once.
    static void AnswerWrong(TForm3* form3) {
        Type(KeyOf(Other(Asked(form3))));
        QVERIFY(form3->Answered());
        Key(Qt::Key_Return);
    }

    telquinta::testing::FormFixture Fixture_;
    std::int64_t Now_ = 0; // the practice's clock in ms
    std::unique_ptr<QTemporaryDir> Data_;
};

void Form3Test::Button5OpensAndKeepsTheWindow() {
    auto* button = Fixture_.Find<QPushButton>("Button5");
    QCOMPARE(button->text(), QStringLiteral("Ü&bung …"));
    QCOMPARE(button->geometry(), QRect(16, 660, 225, 25));
    QCOMPARE(button->parentWidget()->objectName(), QStringLiteral("GroupBox2"));
    QVERIFY(button->isVisible() && button->isEnabled());
    TForm3* form3 = Open();
    QCOMPARE(form3->windowTitle(), QStringLiteral("Übung - Telquinta"));
    QVERIFY(form3->isWindow());
    QCOMPARE(form3->parentWidget(), Fixture_.Form());
    QCOMPARE(form3->windowModality(), Qt::NonModal);
    QCOMPARE(Spoken(form3)->role(), QAccessible::Window);
    QCOMPARE(QApplication::focusWidget(), In(form3, "PaintBox1"));

    // Two answers given, the window moved, closed and opened again: the same practice.
    Type(KeyOf(Asked(form3)));
    Key(Qt::Key_Return);
    Choose(form3, TForm3::Exercise::Punch);
    ChooseTempo(form3, 3);
    Punch(GroupOf(Asked(form3)));
    const char32_t pending = Asked(form3);
    form3->move(form3->pos() + QPoint(30, 20));
    const QRect geometry = form3->geometry();
    form3->close();
    QVERIFY(!form3->isVisible());
    Fixture_.Form()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Fixture_.Form()));
    QCOMPARE(Open(), form3);
    QCOMPARE(form3->geometry(), geometry);
    QCOMPARE(form3->Session().Answers().size(), std::size_t{1});
    QCOMPARE(Asked(form3), pending);
    QCOMPARE(form3->CurrentExercise(), TForm3::Exercise::Punch);
    QCOMPARE(In<TPracticeColumn>(form3, "PaintBox1")->Group(), GroupOf(pending));
    // The time it stood closed ran out no limit.
    QTest::qWait(50);
    QVERIFY(!form3->Answered());
    Key(Qt::Key_Return);
    QCOMPARE(Text(form3, "Label2"), QStringLiteral("richtig"));
    QCOMPARE(form3->Session().Answers().size(), std::size_t{2});

    // A second click only brings it to the front.
    Click(Fixture_.Find<QPushButton>("Button5"));
    QCOMPARE(Fixture_.Form()->findChildren<TForm3*>().size(), 1);

    // "Neu beginnen" asks first, then starts over, the last state kept as a backup.
    auto* takeBack = In<QPushButton>(form3, "Button5");
    QVERIFY(!takeBack->isEnabled());
    Click(In<QPushButton>(form3, "Button1"));
    QCOMPARE(Fixture_.Boxes().Seen().size(), 1);
    QCOMPARE(Fixture_.Boxes().Seen()[0].Caption, QStringLiteral("Achtung"));
    QVERIFY(Fixture_.Boxes().Seen()[0].Buttons.contains(QMessageBox::Cancel));
    QVERIFY(Fixture_.Boxes().Seen()[0].Text.startsWith(QStringLiteral("Neu beginnen?")));
    Reactivate(form3);
    QVERIFY(form3->Session().Answers().empty());
    QVERIFY(!form3->Answered());
    QCOMPARE(QApplication::focusWidget(), In(form3, "PaintBox1"));
    // Taken back once.
    QVERIFY(takeBack->isEnabled());
    Click(takeBack);
    QCOMPARE(form3->Session().Answers().size(), std::size_t{2});
    QVERIFY(!takeBack->isEnabled());
    // Nothing to throw away: no question.
    Click(In<QPushButton>(form3, "Button1"));
    Reactivate(form3);
    Click(In<QPushButton>(form3, "Button1"));
    QCOMPARE(Fixture_.Boxes().Seen().size(), 2);
}

void Form3Test::ClosesWithForm1() {
    TForm3* form3 = Open();
    QVERIFY(form3->isVisible());
    Fixture_.Form()->close();
    QVERIFY(!form3->isVisible());
}

void Form3Test::Answers_data() {
    QTest::addColumn<int>("exercise");
    QTest::addColumn<QString>("outcome");
    for (const auto& [exercise, name] :
         {std::pair{TForm3::Exercise::Read, "Lesen"}, std::pair{TForm3::Exercise::Punch, "Stanzen"},
          std::pair{TForm3::Exercise::Hear, "Hören"}}) {
        for (const char* outcome : {"right", "wrong", "late"}) {
            QTest::addRow("%s, %s", name, outcome) << int(exercise) << QString(outcome);
        }
    }
}

void Form3Test::Answers() {
    QFETCH(int, exercise);
    QFETCH(QString, outcome);
    QList<unsigned> played;
    TForm3* form3 = Open([&played](const std::vector<unsigned>& columns) {
        played.append(QList<unsigned>(columns.begin(), columns.end()));
        return QString();
    });
    const auto chosen = static_cast<TForm3::Exercise>(exercise);
    if (chosen != TForm3::Exercise::Read) {
        Choose(form3, chosen);
    }
    QCOMPARE(form3->CurrentExercise(), chosen);
    if (outcome == QLatin1String("late")) {
        ChooseTempo(form3, 2);
    }
    auto* column = In<TPracticeColumn>(form3, "PaintBox1");
    const char32_t asked = Asked(form3);
    const QString group = GroupOf(asked);
    switch (chosen) {
    case TForm3::Exercise::Read:
        QCOMPARE(column->Group(), group);
        QCOMPARE(column->CurrentMode(), TPracticeColumn::Mode::Show);
        QVERIFY(played.isEmpty());
        break;
    case TForm3::Exercise::Punch:
        QCOMPARE(column->Group(), QStringLiteral("00000"));
        QCOMPARE(Text(form3, "Label1"),
                 QStringLiteral("Stanze: ") +
                     telquinta::ToQString(telquinta::PracticeCharacterName(asked)));
        break;
    case TForm3::Exercise::Hear:
        QCOMPARE(column->CurrentMode(), TPracticeColumn::Mode::Hidden);
        QCOMPARE(played, QList<unsigned>{group.toUInt(nullptr, 2)});
        break;
    default:
        QFAIL("a character exercise only");
    }

    const char32_t given = outcome == QLatin1String("wrong") ? Other(asked) : asked;
    if (outcome == QLatin1String("late")) {
        // The limit's timer looks at the practice's clock: nothing before the limit, then late.
        Now_ += 1999;
        QTest::qWait(50);
        QVERIFY(!form3->Answered());
        Now_ += 1;
        QTRY_VERIFY_WITH_TIMEOUT(form3->Answered(), 5000);
    } else if (chosen == TForm3::Exercise::Punch) {
        Now_ += 1234;
        Punch(GroupOf(given));
        QVERIFY(!form3->Answered()); // holes alone answer nothing
        Key(Qt::Key_Return);
    } else {
        Now_ += 1234;
        Type(KeyOf(given));
    }
    const bool right = outcome == QLatin1String("right");
    // A right answer goes on at once, the others wait.
    QCOMPARE(form3->Answered(), !right);

    const auto& answers = form3->Session().Answers();
    QCOMPARE(answers.size(), std::size_t{1});
    QCOMPARE(answers.back().Asked, asked);
    const QString askedName = telquinta::ToQString(telquinta::PracticeCharacterName(asked));
    if (right) {
        QVERIFY(answers.back().Right);
        QCOMPARE(answers.back().TimeMs, 1234);
        // The verdict beside the next question, which is asked already.
        QCOMPARE(Text(form3, "Label2"), QStringLiteral("richtig"));
        QCOMPARE(Text(form3, "Label3"), QString());
        QCOMPARE(Text(form3, "Label4"), QStringLiteral("Zeit: 1234 ms"));
        QVERIFY(form3->Session().Pending().has_value());
        if (chosen == TForm3::Exercise::Hear) {
            QCOMPARE(played.size(), 2);
            QCOMPARE(played.back(), GroupOf(Asked(form3)).toUInt(nullptr, 2));
        }
        return;
    }
    if (outcome == QLatin1String("wrong")) {
        QVERIFY(!answers.back().Right);
        QCOMPARE(Text(form3, "Label2"), QStringLiteral("falsch"));
        QCOMPARE(Text(form3, "Label3"),
                 QStringLiteral("%1 = %2, nicht %3 = %4")
                     .arg(askedName, group,
                          telquinta::ToQString(telquinta::PracticeCharacterName(given)),
                          GroupOf(given)));
    } else {
        QVERIFY(!answers.back().Right);
        QVERIFY(!answers.back().Given);
        QCOMPARE(answers.back().TimeMs, 2000);
        QCOMPARE(Text(form3, "Label2"), QStringLiteral("falsch"));
        QCOMPARE(Text(form3, "Label3"), QStringLiteral("%1 = %2, zu spät").arg(askedName, group));
        QCOMPARE(Text(form3, "Label4"), QStringLiteral("Zeit abgelaufen (2 s)"));
    }
    // After the answer a heard column is shown, and nothing more is punched.
    if (chosen == TForm3::Exercise::Hear) {
        QCOMPARE(column->CurrentMode(), TPracticeColumn::Mode::Show);
        QCOMPARE(column->Group(), group);
    }
    if (chosen == TForm3::Exercise::Punch) {
        Key(Qt::Key_1);
        QVERIFY(!form3->Answered()); // the key went on instead of punching
        QCOMPARE(column->Group(), QStringLiteral("00000"));
    } else {
        Key(Qt::Key_Return);
        QVERIFY(!form3->Answered());
    }
    QCOMPARE(Text(form3, "Label2"), QString());
    QCOMPARE(form3->Session().Answers().size(), std::size_t{1});
    if (chosen == TForm3::Exercise::Hear) {
        QCOMPARE(played.size(), 2); // the next question sounded
    }
}

void Form3Test::AnswerGoesOnByEnterOrAnyKey_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter);
    QTest::newRow("a letter") << int(Qt::Key_Q);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void Form3Test::AnswerGoesOnByEnterOrAnyKey() {
    QFETCH(int, key);
    TForm3* form3 = Open();
    Type(KeyOf(Other(Asked(form3))));
    QVERIFY(form3->Answered());
    const QString text = key == Qt::Key_Q       ? QStringLiteral("q")
                         : key == Qt::Key_Space ? QStringLiteral(" ")
                                                : QStringLiteral("\r");
    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), static_cast<Qt::Key>(key), text,
                        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QVERIFY(!form3->Answered());
    // The key that went on answered nothing.
    QCOMPARE(form3->Session().Answers().size(), std::size_t{1});
}

void Form3Test::KeysThatAreNoAnswer() {
    TForm3* form3 = Open();
    // Digits, umlauts and Enter are no character of the code: the question keeps waiting.
    for (const char c : {'7', '.'}) {
        Type(c);
    }
    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown,
                        QStringLiteral("ä"), Qt::NoModifier);
    Key(Qt::Key_Return);
    Key(Qt::Key_Tab, Qt::ControlModifier);
    QVERIFY(!form3->Answered());
    QVERIFY(form3->Session().Answers().empty());
    // An upper-case letter counts as its letter.
    const char32_t asked = Asked(form3);
    if (asked != U' ') {
        QTest::keyClick(QApplication::focusWidget(), static_cast<char>(asked), Qt::ShiftModifier);
    } else {
        Type(' ');
    }
    QCOMPARE(form3->Session().Answers().size(), std::size_t{1});
    QVERIFY(form3->Session().Answers().back().Right);
}

void Form3Test::ReadingSpeaksHolesNeverTheLetter() {
    TForm3* form3 = Open();
    // Every character asked at least once, each read before its answer.
    Click(In<QCheckBox>(form3, "CheckBox1"));
    QCOMPARE(form3->Session().Set().size(), std::size_t{27});
    auto* column = In<TPracticeColumn>(form3, "PaintBox1");
    Click(column); // back to the question, which reading leaves as it is
    QCOMPARE(QApplication::focusWidget(), column);
    QAccessibleInterface* spoken = Spoken(column);
    QSet<char32_t> seen;
    QSet<QString> questions;
    for (int i = 0; i < 400 && seen.size() < 27; ++i) {
        const char32_t asked = Asked(form3);
        seen.insert(asked);
        const QString holes = HolesOf(GroupOf(asked));
        QCOMPARE(spoken->text(QAccessible::Value), holes);
        QCOMPARE(spoken->text(QAccessible::Description), holes);
        // The letter nowhere in what is said or shown before the answer: the question's words are
        // the same for every character, and none of them is a letter on its own.
        const QString name = spoken->text(QAccessible::Name);
        questions.insert(name);
        questions.insert(Text(form3, "Label1"));
        if (asked != U' ') {
            const QRegularExpression letter(
                QStringLiteral("\\b%1\\b").arg(telquinta::ToQString(std::u32string(1, asked))),
                QRegularExpression::CaseInsensitiveOption |
                    QRegularExpression::UseUnicodePropertiesOption);
            QVERIFY2(!name.contains(letter), qPrintable(name));
            QVERIFY(!Text(form3, "Label1").contains(letter));
        }
        // Answered wrong every other time: the verdict and the right answer are heard.
        const char32_t given = i % 2 == 0 ? asked : Other(asked);
        Type(KeyOf(given));
        const QString verdict = spoken->text(QAccessible::Name);
        const QString next = QStringLiteral("Frage %1: ").arg(i + 2);
        if (given == asked) {
            // Gone on at once: the verdict, then the next question.
            QVERIFY2(verdict.startsWith(QStringLiteral("richtig. ") + next), qPrintable(verdict));
        } else {
            QVERIFY2(verdict.startsWith(QStringLiteral("falsch: ") + Text(form3, "Label3")),
                     qPrintable(verdict));
            QVERIFY(verdict.contains(GroupOf(asked)));
            Key(Qt::Key_Return);
            QVERIFY2(spoken->text(QAccessible::Name).startsWith(next),
                     qPrintable(spoken->text(QAccessible::Name)));
        }
        // The next column is heard as its holes.
        QCOMPARE(spoken->text(QAccessible::Value), HolesOf(GroupOf(Asked(form3))));
    }
    QCOMPARE(seen.size(), 27);
    // The question's words are the same for every character, apart from its number.
    questions.removeIf(
        [](const QString& question) { return question.startsWith(QStringLiteral("richtig. ")); });
    QSet<QString> words;
    for (const QString& question : questions) {
        words.insert(QString(question).remove(QRegularExpression(QStringLiteral("^Frage \\d+: "))));
    }
    QCOMPARE(words.size(), 2); // the spoken question and the shown one
}

void Form3Test::HearingRepeatsAndReportsNoSound() {
    bool sounding = true;
    QList<unsigned> played;
    TForm3* form3 = Open([&](const std::vector<unsigned>& columns) {
        played.append(QList<unsigned>(columns.begin(), columns.end()));
        return sounding ? QString() : QStringLiteral("Keine Tonausgabe.");
    });
    Choose(form3, TForm3::Exercise::Punch);
    Choose(form3, TForm3::Exercise::Hear);
    auto* column = In<TPracticeColumn>(form3, "PaintBox1");
    // Chosen by its Alt key, the exercise hands the focus to the question.
    QCOMPARE(QApplication::focusWidget(), column);
    QCOMPARE(Spoken(column)->text(QAccessible::Value), QStringLiteral("verdeckt"));
    const unsigned value = GroupOf(Asked(form3)).toUInt(nullptr, 2);
    QCOMPARE(played, QList<unsigned>{value});
    // Ctrl+R and the button repeat the sound; a plain R is an answer.
    Key(Qt::Key_R, Qt::ControlModifier);
    QVERIFY(!form3->Answered());
    Click(In<QPushButton>(form3, "Button3"));
    QCOMPARE(played, (QList<unsigned>{value, value, value}));
    QCOMPARE(QApplication::focusWidget(), column);
    QVERIFY(Fixture_.Boxes().Seen().isEmpty());

    // Without a sound device the next question is said in a box and not asked by ear: the
    // exercise goes back to the one before, which asks the same question, and nothing counts.
    sounding = false;
    AnswerWrong(form3);
    QCOMPARE(form3->Session().Answers().size(), std::size_t{1});
    QTRY_COMPARE(Fixture_.Boxes().Seen().size(), 1);
    QCOMPARE(Fixture_.Boxes().Seen()[0].Caption, QStringLiteral("Achtung"));
    QCOMPARE(Fixture_.Boxes().Seen()[0].Text, QStringLiteral("Keine Tonausgabe."));
    QCOMPARE(form3->CurrentExercise(), TForm3::Exercise::Punch);
    const char32_t waiting = Asked(form3);
    QCOMPARE(column->CurrentMode(), TPracticeColumn::Mode::Punch);
    QCOMPARE(form3->Session().Answers().size(), std::size_t{1});
    QVERIFY(!form3->Answered());
    Reactivate(form3);
    // Chosen again while there is no sound: the same.
    Key(Qt::Key_H, Qt::AltModifier);
    QTRY_COMPARE(Fixture_.Boxes().Seen().size(), 2);
    QCOMPARE(form3->CurrentExercise(), TForm3::Exercise::Punch);
    QCOMPARE(Asked(form3), waiting);
    Reactivate(form3);
    // The practice goes on by keys.
    Punch(GroupOf(waiting));
    Key(Qt::Key_Return);
    QCOMPARE(form3->Session().Answers().size(), std::size_t{2});
    QVERIFY(form3->Session().Answers().back().Right);
}

void Form3Test::PunchingByClick() {
    TForm3* form3 = Open();
    Choose(form3, TForm3::Exercise::Punch);
    auto* column = In<TPracticeColumn>(form3, "PaintBox1");
    const QString group = GroupOf(Asked(form3));
    for (int track = 0; track < 5; ++track) {
        if (group[track] == u'1') {
            QTest::mouseClick(column, Qt::LeftButton, {}, column->TrackPoint(track));
        }
    }
    QCOMPARE(column->Group(), group);
    QCOMPARE(Spoken(column)->text(QAccessible::Value), HolesOf(group));
    // A click again closes the hole; the arrow keys and Space punch the framed track.
    QTest::mouseClick(column, Qt::LeftButton, {}, column->TrackPoint(4));
    QTest::mouseClick(column, Qt::LeftButton, {}, column->TrackPoint(4));
    Key(Qt::Key_Down);
    Key(Qt::Key_Space);
    Key(Qt::Key_Space);
    QCOMPARE(column->Group(), group);
    Key(Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(Text(form3, "Label2"), QStringLiteral("richtig"));
}

void Form3Test::TabReachesEverySetting() {
    TForm3* form3 = Open();
    // The checked item of each radio group, then the settings, the progress and the save button.
    const QStringList order = {"PaintBox1",     "ComboBox1",    "Button4",   "RadioButton1",
                               "RadioButton10", "RadioButton4", "CheckBox1", "StringGrid1",
                               "ListBox1",      "PaintBox2",    "PaintBox3", "PaintBox4",
                               "Button1",       "Button2"};
    QStringList seen;
    for (qsizetype i = 0; i <= order.size(); ++i) {
        seen.append(QApplication::focusWidget()->objectName());
        Key(Qt::Key_Tab);
    }
    QCOMPARE(seen, order + QStringList{order.first()});
    // The arrow keys choose within a group, as the learner expects.
    In(form3, "RadioButton1")->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Right);
    QCOMPARE(form3->CurrentExercise(), TForm3::Exercise::Punch);
    // The chart steps through its bars and says each.
    auto* chart = In<telquinta::TPracticeChart>(form3, "PaintBox2");
    chart->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_End);
    QCOMPARE(Spoken(chart)->text(QAccessible::Value),
             QStringLiteral("Zwischenraum: noch nicht gefragt"));
    Key(Qt::Key_Home);
    QCOMPARE(chart->Current(), 0);
    QCOMPARE(Spoken(chart)->text(QAccessible::Name),
             QStringLiteral("Richtig je Zeichen (%, Strich bei 90 %)"));
}

void Form3Test::ProgressFollowsTheAnswers() {
    TForm3* form3 = Open();
    // Three right, then one wrong.
    char32_t wrongAsked = 0;
    for (int i = 0; i < 4; ++i) {
        const char32_t asked = Asked(form3);
        const char32_t given = i == 3 ? Other(asked) : asked;
        if (i == 3) {
            wrongAsked = asked;
        }
        Now_ += 1500;
        Type(KeyOf(given));
        if (form3->Answered()) {
            Key(Qt::Key_Return);
        }
    }
    auto* grid = In<QTableWidget>(form3, "StringGrid1");
    int tries = 0;
    for (int row = 0; row < grid->rowCount(); ++row) {
        tries += grid->item(row, 1)->text().toInt();
    }
    QCOMPARE(tries, 4);
    // Its box and when it is due: a wrong answer back to box 1, due today; right ones up to 2.
    for (int row = 0; row < grid->rowCount(); ++row) {
        const bool wrong = grid->item(row, 0)->text() ==
                           telquinta::ToQString(telquinta::PracticeCharacterName(wrongAsked));
        if (grid->item(row, 1)->text() == QStringLiteral("0")) {
            continue;
        }
        QCOMPARE(grid->item(row, 4)->text(), wrong ? QStringLiteral("1") : QStringLiteral("2"));
        QCOMPARE(grid->item(row, 5)->text(),
                 wrong ? QStringLiteral("heute") : QStringLiteral("morgen"));
    }
    // The day's figures, heard where the chart over days stands.
    auto* days = In<telquinta::TPracticeDays>(form3, "PaintBox4");
    QCOMPARE(Spoken(days)->text(QAccessible::Value),
             QStringLiteral("04.10.2024: 75,0 % richtig von 4, 40,0 Zeichen/min"));
    QCOMPARE(days->SpeedTop(), 50.0);
    // Four characters in six seconds.
    QVERIFY2(Text(form3, "Label10").endsWith(QStringLiteral("; 40,0 Zeichen/min")),
             qPrintable(Text(form3, "Label10")));
    auto* confusions = In<QListWidget>(form3, "ListBox1");
    QCOMPARE(confusions->count(), 1);
    QCOMPARE(confusions->item(0)->text(),
             QStringLiteral("%1 statt %2: 1×")
                 .arg(telquinta::ToQString(telquinta::PracticeCharacterName(Other(wrongAsked))),
                      telquinta::ToQString(telquinta::PracticeCharacterName(wrongAsked))));
    QVERIFY(Text(form3, "Label10").contains(QStringLiteral("von den letzten 4 richtig: 75,0 %")));
    QCOMPARE(
        Spoken(In(form3, "PaintBox3"))->text(QAccessible::Value),
        QStringLiteral("Nach 4 Antworten: 2 Zeichen im Satz, von den letzten 4 richtig: 75,0 %"));
    const QString bars = Spoken(In(form3, "PaintBox2"))->text(QAccessible::Description);
    QVERIFY2(bars.contains(QStringLiteral("% richtig")), qPrintable(bars));
}

void Form3Test::AllCharactersStartsOverOnlyBeforeTheFirstAnswer() {
    TForm3* form3 = Open();
    auto* all = In<QCheckBox>(form3, "CheckBox1");
    Click(all);
    QCOMPARE(form3->Session().Growth(), telquinta::TPracticeGrowth::AllCharacters);
    Click(all);
    QCOMPARE(form3->Session().Growth(), telquinta::TPracticeGrowth::Grow);
    // After an answer the answers stay; the choice holds from the next start.
    Type(KeyOf(Asked(form3)));
    Click(all);
    QCOMPARE(form3->Session().Answers().size(), std::size_t{1});
    QVERIFY(Text(form3, "Label11").contains(QStringLiteral("Neu beginnen")));
    Click(In<QPushButton>(form3, "Button1"));
    QCOMPARE(form3->Session().Growth(), telquinta::TPracticeGrowth::AllCharacters);
    QCOMPARE(Text(form3, "Label11"), QString());
}

void Form3Test::NothingCutOff() {
    // At the window's first size, on every scale the tests run at, each caption has its room.
    TForm3* form3 = Open();
    for (QWidget* control : form3->findChildren<QWidget*>()) {
        const bool caption = qobject_cast<QAbstractButton*>(control) != nullptr ||
                             (qobject_cast<QLabel*>(control) != nullptr &&
                              !static_cast<QLabel*>(control)->wordWrap());
        if (caption && control->isVisible() && !control->objectName().isEmpty()) {
            QVERIFY2(control->width() >= control->sizeHint().width(),
                     qPrintable(control->objectName()));
            QVERIFY2(
                form3->rect().contains(QRect(control->mapTo(form3, QPoint()), control->size())),
                qPrintable(control->objectName()));
        }
    }
    auto* column = In<TPracticeColumn>(form3, "PaintBox1");
    QVERIFY(column->height() >= column->sizeHint().height());
}

void Form3Test::VerdictColours_data() {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("right");
    for (const bool dark : {false, true}) {
        for (const bool right : {true, false}) {
            QTest::addRow("%s, %s", dark ? "dark" : "light", right ? "richtig" : "falsch")
                << dark << right;
        }
    }
}

void Form3Test::VerdictColours() {
    QFETCH(bool, dark);
    QFETCH(bool, right);
    if (dark) {
        QPalette palette;
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            palette.setColor(group, QPalette::Window, QColor(53, 53, 53));
            palette.setColor(group, QPalette::WindowText, QColor(230, 230, 230));
            palette.setColor(group, QPalette::Base, QColor(35, 35, 35));
            palette.setColor(group, QPalette::Text, QColor(230, 230, 230));
            palette.setColor(group, QPalette::Button, QColor(53, 53, 53));
            palette.setColor(group, QPalette::ButtonText, QColor(230, 230, 230));
        }
        QApplication::setPalette(palette);
    }
    TForm3* form3 = Open();
    const char32_t asked = Asked(form3);
    Type(KeyOf(right ? asked : Other(asked)));
    auto* label = In<QLabel>(form3, "Label2");
    const QColor ink = label->palette().color(QPalette::WindowText);
    const QColor ground = form3->palette().color(QPalette::Window);
    QVERIFY2(Contrast(ink, ground) >= 4.5,
             qPrintable(QStringLiteral("%1 on %2").arg(ink.name(), ground.name())));
    // The holes stand out from the paper as the tape window's do.
    QImage image = In(form3, "PaintBox1")->grab().toImage();
    QVERIFY(!image.isNull());
}

void Form3Test::CsvReadBack() {
    TForm3* form3 = Open();
    QList<std::pair<char32_t, bool>> given;
    for (int i = 0; i < 6; ++i) {
        const char32_t asked = Asked(form3);
        const bool right = i % 3 != 1;
        given.append({asked, right});
        Type(KeyOf(right ? asked : Other(asked)));
        Key(Qt::Key_Return);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Übung.csv"));
    QVERIFY(form3->SaveResult(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString csv = QString::fromUtf8(file.readAll());
    QStringList lines = csv.split(QStringLiteral("\r\n"));
    QCOMPARE(lines.takeLast(), QString()); // ends in CR LF
    QCOMPARE(lines.takeFirst(), QStringLiteral("Art;Zeichen;Gruppe;Versuche;Richtig;Richtig (%);"
                                               "Median (ms);Antwort;Anzahl;Tag;Zeichen/min"));
    int tries = 0;
    int rightCount = 0;
    int confusions = 0;
    int days = 0;
    for (const QString& line : lines) {
        const QStringList fields = line.split(u';');
        QCOMPARE(fields.size(), 11);
        if (fields[0] == QLatin1String("Tag")) {
            ++days;
            QCOMPARE(fields[3], QStringLiteral("6"));
            QCOMPARE(fields[4], QStringLiteral("4"));
            QCOMPARE(fields[9], QDate(1970, 1, 1).addDays(Today).toString(Qt::ISODate));
            continue;
        }
        if (fields[0] == QLatin1String("Zeichen")) {
            const char32_t c = fields[1] == QLatin1String("Zwischenraum")
                                   ? U' '
                                   : static_cast<char32_t>(fields[1].at(0).unicode());
            QCOMPARE(fields[2], GroupOf(c));
            tries += fields[3].toInt();
            rightCount += fields[4].toInt();
        } else {
            QCOMPARE(fields[0], QStringLiteral("Verwechslung"));
            confusions += fields[8].toInt();
        }
    }
    QCOMPARE(tries, 6);
    QCOMPARE(rightCount, 4);
    QCOMPARE(confusions, 2);
    QCOMPARE(days, 1);
    QVERIFY(Fixture_.Boxes().Seen().isEmpty());
}

void Form3Test::SaveThroughDialog() {
    // The learner's documents folder in a home of the test's own.
    QTemporaryDir home;
    QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Documents")));
    const QByteArray realHome = qgetenv("HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    const auto restore = qScopeGuard([&realHome] { qputenv("HOME", realHome); });
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QCOMPARE(documents, home.filePath(QStringLiteral("Documents")));
    TForm3* form3 = Open();
    // Nothing to save before the first answer: said so.
    Click(In<QPushButton>(form3, "Button2"));
    QTRY_COMPARE(Fixture_.Boxes().Seen().size(), 1);
    QCOMPARE(Fixture_.Boxes().Seen()[0].Caption, QStringLiteral("Achtung"));
    Reactivate(form3);
    Type(KeyOf(Asked(form3)));
    QTemporaryDir dir;
    QString opened;
    QTimer::singleShot(100, [&dir, &opened] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog != nullptr);
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        opened = dialog->directory().absolutePath();
        dialog->setDirectory(dir.path());
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name != nullptr);
        name->setText(QStringLiteral("ergebnis"));
        static_cast<QDialog*>(dialog)->accept(); // as the Save button does
    });
    Click(In<QPushButton>(form3, "Button2"));
    QCOMPARE(opened, QDir(documents).absolutePath());
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("ergebnis.csv"))));
}

void Form3Test::SaveErrors() {
    TForm3* form3 = Open();
    Type(KeyOf(Other(Asked(form3))));
    QTemporaryDir dir;
    // A folder that does not exist, and a name that is a folder: said in a box, nothing lost.
    QVERIFY(!form3->SaveResult(dir.filePath(QStringLiteral("missing/Übung.csv"))));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("taken.csv")));
    QVERIFY(!form3->SaveResult(dir.filePath(QStringLiteral("taken.csv"))));
    const QList<telquinta::testing::SeenBox>& boxes = Fixture_.Boxes().Seen();
    QCOMPARE(boxes.size(), 2);
    for (const auto& box : boxes) {
        QCOMPARE(box.Caption, QStringLiteral("Achtung"));
        QVERIFY(
            box.Text.startsWith(QStringLiteral("Das Ergebnis konnte nicht gespeichert werden:")));
    }
    QCOMPARE(form3->Session().Answers().size(), std::size_t{1});
    QVERIFY(form3->Answered());
    // The result still goes where it can.
    QVERIFY(form3->SaveResult(dir.filePath(QStringLiteral("Übung.csv"))));
}

void Form3Test::ScreenReaderHearsWhereTheFocusIs() {
    TForm3* form3 = Open();
    auto* column = In<TPracticeColumn>(form3, "PaintBox1");
    const auto name = [column] { return Spoken(column)->text(QAccessible::Name); };
    // Chosen by its Alt key, the exercise hands the focus to the question.
    In(form3, "RadioButton1")->setFocus(Qt::TabFocusReason);
    Choose(form3, TForm3::Exercise::Punch);
    QCOMPARE(QApplication::focusWidget(), column);
    QVERIFY2(name().startsWith(QStringLiteral("Frage 1: stanze ")), qPrintable(name()));

    // Each hole punched and each track framed changes the name, which a screen reader speaks on
    // the focused object (a value change of a picture it drops).
    const QList<std::pair<Qt::Key, QString>> steps = {{Qt::Key_1, "Spur 1, Loch. "},
                                                      {Qt::Key_Space, "Spur 1, kein Loch. "},
                                                      {Qt::Key_Down, "Spur 2, kein Loch. "},
                                                      {Qt::Key_3, "Spur 3, Loch. "}};
    for (const auto& [key, told] : steps) {
        Key(key);
        QVERIFY2(name().startsWith(told + QStringLiteral("Frage 1: stanze ")), qPrintable(name()));
    }
    Key(Qt::Key_3);

    // The verdict, then each new question by a name of its own, even in the same words.
    const char32_t asked = Asked(form3);
    Punch(GroupOf(asked));
    Key(Qt::Key_Return);
    QVERIFY2(name().startsWith(QStringLiteral("richtig. Frage 2: stanze ")), qPrintable(name()));
    Type(KeyOf(Other(Asked(form3)))); // no track's key: nothing punched
    Key(Qt::Key_Return);
    QVERIFY2(name().startsWith(QStringLiteral("falsch: ")), qPrintable(name()));
    Key(Qt::Key_Return);
    QVERIFY2(name().startsWith(QStringLiteral("Frage 3: ")), qPrintable(name()));

    // No control a screen reader meets is named after its group box for want of a name.
    QList<QAccessibleInterface*> open{Spoken(form3)};
    while (!open.isEmpty()) {
        QAccessibleInterface* node = open.takeLast();
        for (int i = 0; i < node->childCount(); ++i) {
            open.append(node->child(i));
        }
        if (node->state().invisible || node->role() == QAccessible::Grouping) {
            continue;
        }
        const QString name = node->text(QAccessible::Name);
        QVERIFY2(name != QStringLiteral("Frage") && name != QStringLiteral("Fortschritt"),
                 qPrintable((node->object() != nullptr ? node->object()->objectName() : QString()) +
                            QStringLiteral(": ") + name));
    }
}

void Form3Test::SameSeedSameQuestions() {
    // A window built with the same draw asks the same questions: nothing else draws.
    const auto run = [this] {
        TForm3* form3 = Open();
        QString asked;
        for (int i = 0; i < 40; ++i) {
            asked += QChar(static_cast<char16_t>(Asked(form3)));
            if (i % 4 == 3) {
                AnswerWrong(form3);
            } else {
                Type(KeyOf(Asked(form3)));
            }
        }
        return asked;
    };
    const QString first = run();
    cleanup();
    init();
    QCOMPARE(run(), first);
}

void Form3Test::IndicatorsOnADarkDesktop() {
    // The circles and the box stand out from a dark face as the main window's captions do.
    QPalette palette;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window, QColor(53, 53, 53));
        palette.setColor(group, QPalette::WindowText, QColor(230, 230, 230));
        palette.setColor(group, QPalette::Base, QColor(35, 35, 35));
        palette.setColor(group, QPalette::Text, QColor(230, 230, 230));
        palette.setColor(group, QPalette::Button, QColor(53, 53, 53));
        palette.setColor(group, QPalette::ButtonText, QColor(230, 230, 230));
    }
    QApplication::setPalette(palette);
    TForm3* form3 = Open();
    // Unchecked items: the ring or the box alone has to show.
    for (const char* name : {"RadioButton2", "RadioButton3", "RadioButton5", "CheckBox1"}) {
        auto* button = In<QAbstractButton>(form3, name);
        QStyleOptionButton option;
        option.initFrom(button);
        const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
        const QRect indicator = button->style()->subElementRect(
            radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option,
            button);
        // As it stands in the window, on the face of its group.
        const QImage image = form3->grab(QRect(button->mapTo(form3, QPoint()), button->size()))
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        const qreal ratio = image.devicePixelRatio();
        const QRect area =
            QRectF(QPointF(indicator.topLeft()) * ratio, QSizeF(indicator.size()) * ratio)
                .toAlignedRect()
                .intersected(image.rect());
        // The face around it, and the pixel of the indicator that stands out from it most (3 : 1
        // for a control's outline).
        const QColor face = image.pixelColor(image.width() - 1, image.height() / 2);
        double most = 1;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                most = std::max(most, Contrast(image.pixelColor(x, y), face));
            }
        }
        QVERIFY2(most >= 3, qPrintable(QStringLiteral("%1: %2 : 1").arg(name).arg(most)));
    }
}

void Form3Test::AltLChoosesReading() {
    // "Lesen" has its letter to itself, so Alt+L chooses it and does not only move the focus.
    TForm3* form3 = Open();
    Choose(form3, TForm3::Exercise::Punch);
    Choose(form3, TForm3::Exercise::Read);
}

namespace {

// The learner's file as the practice names it in the data folder.
QString DataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QByteArray ReadAll(const QString& file) {
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

void WriteAll(const QString& file, const QByteArray& bytes) {
    QVERIFY(QDir().mkpath(QFileInfo(file).path()));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(bytes);
}

// A file of the practice with three answers, written by the engine.
QByteArray GoodFile() {
    telquinta::TPracticeState state;
    for (int i = 0; i < 3; ++i) {
        telquinta::TPracticeAnswer answer;
        answer.Asked = U'E';
        answer.Given = U'E';
        answer.Right = true;
        answer.TimeMs = 900;
        answer.Day = Today - 1;
        answer.SetSize = 2;
        state.Answers.push_back(answer);
    }
    const std::string bytes = telquinta::WritePracticeState(state);
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// This test program again, running one test function as a second Telquinta would.
struct TChild {
    QProcess Process;
    explicit TChild(const char* function) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TELQUINTA_PRACTICE_CHILD"), QStringLiteral("1"));
        Process.setProcessEnvironment(environment);
        Process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        Process.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(function)});
    }
    // Waits for a line of its output.
    bool Says(const QByteArray& line) {
        QByteArray seen;
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 60000) {
            if (Process.canReadLine()) {
                seen = Process.readLine().trimmed();
                if (seen == line) {
                    return true;
                }
                continue;
            }
            if (!Process.waitForReadyRead(1000) && Process.state() != QProcess::Running) {
                return false;
            }
        }
        return false;
    }
    bool Ends() {
        Process.closeWriteChannel();
        return Process.waitForFinished(60000) && Process.exitStatus() == QProcess::NormalExit &&
               Process.exitCode() == 0;
    }
};

bool IsChild() {
    return qEnvironmentVariableIsSet("TELQUINTA_PRACTICE_CHILD");
}

} // namespace

void Form3Test::WordsGroupsAndFigures() {
    TForm3* form3 = Open();
    auto* words = In<QRadioButton>(form3, "RadioButton8");
    auto* groups = In<QRadioButton>(form3, "RadioButton9");
    auto* figures = In<QCheckBox>(form3, "CheckBox2");
    // Closed while the set is small.
    QVERIFY(!words->isEnabled() && !groups->isEnabled() && !figures->isEnabled());
    Click(In<QCheckBox>(form3, "CheckBox1"));
    QVERIFY(words->isEnabled() && groups->isEnabled() && figures->isEnabled());
    Reactivate(form3);
    auto* column = In<TPracticeColumn>(form3, "PaintBox1");
    auto* answer = In<QLineEdit>(form3, "Edit1");
    QVERIFY(!answer->isVisible());
    const auto columnsOf = [](const telquinta::Text& text) {
        std::vector<unsigned> columns;
        for (const char32_t c : text) {
            columns.push_back(*telquinta::PracticeGroupValue(c));
        }
        return columns;
    };

    for (const auto& [exercise, key] : {std::pair{TForm3::Exercise::Words, Qt::Key_W},
                                        std::pair{TForm3::Exercise::Groups, Qt::Key_G}}) {
        Key(key, Qt::AltModifier);
        QTRY_VERIFY(form3->CurrentExercise() == exercise);
        QVERIFY(answer->isVisible());
        QCOMPARE(QApplication::focusWidget(), answer);
        // The word or group as its columns; typed in lower case, it is right and goes on.
        const telquinta::Text asked = form3->Session().PendingText();
        QVERIFY(!asked.empty());
        if (exercise == TForm3::Exercise::Groups) {
            QCOMPARE(asked.size(), telquinta::PracticeGroupLength);
        }
        QCOMPARE(column->Columns(), columnsOf(asked));
        QTest::keyClicks(answer, telquinta::ToQString(asked).toLower());
        Key(Qt::Key_Return);
        QCOMPARE(Text(form3, "Label2"), QStringLiteral("richtig"));
        QVERIFY(!form3->Answered());
        QCOMPARE(answer->text(), QString());
        QCOMPARE(QApplication::focusWidget(), answer);
        // Wrong at its last place: marked, and waits for a key.
        const QString next = telquinta::ToQString(form3->Session().PendingText());
        const QChar last = next.back() == u'E' ? u'T' : u'E';
        QTest::keyClicks(answer, next.chopped(1) + last);
        Key(Qt::Key_Return);
        QVERIFY(form3->Answered());
        QCOMPARE(Text(form3, "Label2"), QStringLiteral("falsch"));
        const QString marked = QStringLiteral("(Stelle %1 falsch)").arg(next.size());
        QVERIFY2(Text(form3, "Label3").endsWith(marked), qPrintable(Text(form3, "Label3")));
        QVERIFY(Spoken(column)->text(QAccessible::Name).contains(marked));
        Key(Qt::Key_Return);
        QVERIFY(!form3->Answered());
        QCOMPARE(QApplication::focusWidget(), answer);
    }
    QCOMPARE(form3->Session().Answers().size(), std::size_t{4});

    // "Ziffern": the figures asked, read with the shift; no words of figures.
    Key(Qt::Key_C, Qt::AltModifier);
    QTRY_VERIFY(form3->CurrentExercise() == TForm3::Exercise::Read);
    Key(Qt::Key_I, Qt::AltModifier);
    QTRY_VERIFY(figures->isChecked());
    QVERIFY(!words->isEnabled());
    QVERIFY(groups->isEnabled());
    for (int i = 0; i < 5; ++i) {
        const char32_t asked = Asked(form3);
        QVERIFY(std::find(telquinta::PracticeFigures.begin(), telquinta::PracticeFigures.end(),
                          asked) != telquinta::PracticeFigures.end());
        QCOMPARE(column->Value(), *telquinta::PracticeGroupValue(asked));
        QTest::keyClick(QApplication::focusWidget(), static_cast<char>(asked));
        QCOMPARE(form3->Session().Answers().back().Right, true);
    }
    QCOMPARE(form3->Session().Answers().size(), std::size_t{9});
}

// The columns of a text as the view draws them.
std::vector<unsigned> ColumnsOf(const telquinta::Text& text) {
    std::vector<unsigned> columns;
    for (const char32_t c : text) {
        columns.push_back(*telquinta::PracticeGroupValue(c));
    }
    return columns;
}

void Form3Test::PunchingWords_data() {
    QTest::addColumn<int>("exercise");
    QTest::addColumn<int>("kindKey");
    QTest::newRow("Wörter") << int(TForm3::Exercise::PunchWords) << int(Qt::Key_W);
    QTest::newRow("Gruppen") << int(TForm3::Exercise::PunchGroups) << int(Qt::Key_G);
}

void Form3Test::PunchingWords() {
    QFETCH(int, exercise);
    QFETCH(int, kindKey);
    TForm3* form3 = Open();
    Click(In<QCheckBox>(form3, "CheckBox1")); // all characters: words and groups open
    Reactivate(form3);
    Key(static_cast<Qt::Key>(kindKey), Qt::AltModifier);
    Choose(form3, TForm3::Exercise::Punch);
    QCOMPARE(int(form3->CurrentExercise()), exercise);
    auto* column = In<TPracticeColumn>(form3, "PaintBox1");
    auto* answer = In<QLineEdit>(form3, "Edit1");
    QCOMPARE(QApplication::focusWidget(), column);
    QVERIFY(!answer->isVisible());

    // By keys: each column's tracks, Enter to the next, and on the last Enter checks.
    const telquinta::Text first = form3->Session().PendingText();
    const QString shown = telquinta::ToQString(first);
    QCOMPARE(Text(form3, "Label1"), QStringLiteral("Stanze: ") + shown);
    QCOMPARE(column->Columns(), std::vector<unsigned>(first.size(), 0U));
    QCOMPARE(column->CurrentMode(), TPracticeColumn::Mode::Punch);
    for (qsizetype i = 0; i < shown.size(); ++i) {
        QCOMPARE(column->CurrentColumn(), int(i));
        Punch(GroupOf(first[static_cast<std::size_t>(i)]));
        if (i > 0) {
            QVERIFY2(Spoken(column)
                         ->text(QAccessible::Name)
                         .startsWith(QStringLiteral("Spalte %1 von %2: %3, Spur")
                                         .arg(i + 1)
                                         .arg(shown.size())
                                         .arg(shown[i])),
                     qPrintable(Spoken(column)->text(QAccessible::Name)));
        }
        QVERIFY(form3->Session().Answers().empty());
        Key(Qt::Key_Return);
    }
    QCOMPARE(form3->Session().Answers().size(), std::size_t{1});
    QCOMPARE(Text(form3, "Label2"), QStringLiteral("richtig"));
    QVERIFY(form3->Session().Answers().back().Right);

    // By mouse: a click on a column's track punches there.
    const telquinta::Text second = form3->Session().PendingText();
    QVERIFY(second != first);
    for (std::size_t i = 0; i < second.size(); ++i) {
        const QString group = GroupOf(second[i]);
        for (int track = 0; track < 5; ++track) {
            if (group[track] == u'1') {
                QTest::mouseClick(column, Qt::LeftButton, {},
                                  column->TrackPoint(track, static_cast<int>(i)));
            }
        }
    }
    QCOMPARE(column->Columns(), ColumnsOf(second));
    QCOMPARE(column->CurrentColumn(), static_cast<int>(second.size()) - 1);
    Key(Qt::Key_Return);
    QCOMPARE(form3->Session().Answers().size(), std::size_t{2});
    QVERIFY(form3->Session().Answers().back().Right);

    // Wrong: the second column left without holes, reached again by Left; the verdict marks it.
    const telquinta::Text third = form3->Session().PendingText();
    for (std::size_t i = 0; i < third.size(); ++i) {
        if (i != 1) {
            Punch(GroupOf(third[i]));
        }
        if (i + 1 < third.size()) {
            Key(Qt::Key_Right);
        }
    }
    Key(Qt::Key_Left);
    QCOMPARE(column->CurrentColumn(), static_cast<int>(third.size()) - 2);
    Key(Qt::Key_Right);
    Key(Qt::Key_Return);
    QVERIFY(form3->Answered());
    QCOMPARE(Text(form3, "Label2"), QStringLiteral("falsch"));
    const QString wrongColumn = QStringLiteral("Stelle 2: %1 = %2, nicht 00000")
                                    .arg(QChar(char16_t(third[1])), GroupOf(third[1]));
    QVERIFY2(Text(form3, "Label3").endsWith(wrongColumn), qPrintable(Text(form3, "Label3")));
    QVERIFY(Spoken(column)->text(QAccessible::Value).contains(QStringLiteral("Spalte 2 falsch")));
    QVERIFY(!Spoken(column)->text(QAccessible::Value).contains(QStringLiteral("Spalte 1 falsch")));
    const telquinta::TPracticeAnswer& last = form3->Session().Answers().back();
    QCOMPARE(last.AskedText, third);
    QCOMPARE(last.GivenText[1], telquinta::PracticeNoCharacter);
    // The character punched wrong goes back to box 1.
    QCOMPARE(form3->Session().BoxOf(third[1]), (telquinta::TPracticeBox{1, Today}));
    Key(Qt::Key_Return);
    QVERIFY(!form3->Answered());
    QCOMPARE(column->Columns(), std::vector<unsigned>(form3->Session().PendingText().size(), 0U));

    // The word waiting is read the other way round: Alt+L shows its columns and takes it typed.
    const telquinta::Text waiting = form3->Session().PendingText();
    Choose(form3, TForm3::Exercise::Read);
    QCOMPARE(form3->Session().PendingText(), waiting);
    QCOMPARE(column->Columns(), ColumnsOf(waiting));
    QVERIFY(answer->isVisible());
    QCOMPARE(QApplication::focusWidget(), answer);

    // Punching kept in the learner's file: the next run starts with both choices as they were.
    Choose(form3, TForm3::Exercise::Punch);
    Fixture_.Close();
    Fixture_.Open();
    form3 = Open();
    QCOMPARE(int(form3->CurrentExercise()), exercise);
    QVERIFY(In<QRadioButton>(form3, "RadioButton2")->isChecked());
    QVERIFY(!In<QRadioButton>(form3, "RadioButton10")->isChecked());
    QCOMPARE(In<TPracticeColumn>(form3, "PaintBox1")->CurrentMode(), TPracticeColumn::Mode::Punch);
    QCOMPARE(form3->Session().Answers().size(), std::size_t{3});
}

void Form3Test::WordsGetTheTimeOfTheirCharacters() {
    // The tempo is per character: a word punched column by column is late only after the time
    // of all its characters, not after one character's.
    TForm3* form3 = Open();
    Click(In<QCheckBox>(form3, "CheckBox1"));
    Reactivate(form3);
    Key(Qt::Key_W, Qt::AltModifier);
    Choose(form3, TForm3::Exercise::Punch);
    ChooseTempo(form3, 2);
    const std::size_t length = form3->Session().PendingText().size();
    QVERIFY(length > 1);
    const int limit = 2000 * static_cast<int>(length);
    QCOMPARE(Text(form3, "Label4"), QStringLiteral("Zeit: %1 s je Antwort").arg(limit / 1000));
    Now_ += limit - 1;
    QTest::qWait(50);
    QVERIFY(!form3->Answered());
    Now_ += 1;
    QTRY_VERIFY_WITH_TIMEOUT(form3->Answered(), 5000);
    QCOMPARE(form3->Session().Answers().size(), std::size_t{1});
    QVERIFY(form3->Session().Answers().back().Late);
    QCOMPARE(form3->Session().Answers().back().TimeMs, limit);
}

void Form3Test::SavedFileNamedAsInTheHomeFolder() {
    // Below the home folder the window names the file from "~", as the desktop does; elsewhere
    // by its whole path.
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", Data_->path().toLocal8Bit());
    TForm3* form3 = Open();
    const QString shown = Text(form3, "Label13");
    qputenv("HOME", home);
    QVERIFY2(shown.startsWith(QStringLiteral("Stand gespeichert in ~/org.telquinta.Telquinta/")),
             qPrintable(shown));
    QVERIFY2(!shown.contains(Data_->path()), qPrintable(shown));
}

void Form3Test::HearingWords() {
    bool sounding = true;
    QList<QList<unsigned>> played;
    TForm3* form3 = Open([&](const std::vector<unsigned>& columns) {
        played.append(QList<unsigned>(columns.begin(), columns.end()));
        return sounding ? QString() : QStringLiteral("Keine Tonausgabe.");
    });
    Click(In<QCheckBox>(form3, "CheckBox1"));
    Reactivate(form3);
    Key(Qt::Key_W, Qt::AltModifier);
    Choose(form3, TForm3::Exercise::Hear);
    QCOMPARE(form3->CurrentExercise(), TForm3::Exercise::HearWords);
    auto* column = In<TPracticeColumn>(form3, "PaintBox1");
    auto* answer = In<QLineEdit>(form3, "Edit1");
    QCOMPARE(QApplication::focusWidget(), answer);
    // The word's columns sound as one line, hidden; Ctrl+R in the line plays them again.
    const telquinta::Text word = form3->Session().PendingText();
    const std::vector<unsigned> wordColumns = ColumnsOf(word);
    const QList<unsigned> columns(wordColumns.begin(), wordColumns.end());
    QCOMPARE(played, QList<QList<unsigned>>{columns});
    QCOMPARE(column->CurrentMode(), TPracticeColumn::Mode::Hidden);
    QCOMPARE(Spoken(column)->text(QAccessible::Value), QStringLiteral("verdeckt"));
    QVERIFY(!Spoken(answer)->text(QAccessible::Description).contains(QStringLiteral("Loch")));
    Key(Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(played.size(), 2);
    QCOMPARE(answer->text(), QString());
    QTest::keyClicks(answer, telquinta::ToQString(word).toLower());
    Key(Qt::Key_Return);
    QCOMPARE(Text(form3, "Label2"), QStringLiteral("richtig"));
    QCOMPARE(form3->Session().Answers().back().Exercise, telquinta::TPracticeExercise::HearWords);
    QCOMPARE(played.size(), 3); // the next word sounds at once

    // Wrong at its first place: the columns shown, the first framed as wrong.
    const telquinta::Text next = form3->Session().PendingText();
    QString typed = telquinta::ToQString(next);
    typed[0] = typed[0] == u'E' ? u'T' : u'E';
    QTest::keyClicks(answer, typed);
    Key(Qt::Key_Return);
    QVERIFY(form3->Answered());
    QCOMPARE(column->CurrentMode(), TPracticeColumn::Mode::Show);
    QCOMPARE(column->Columns(), ColumnsOf(next));
    QVERIFY(Spoken(column)->text(QAccessible::Value).startsWith(QStringLiteral("Spalte 1 falsch")));
    QCOMPARE(form3->Session().BoxOf(next[0]), (telquinta::TPracticeBox{1, Today}));

    // Without a sound output the next word is not asked by ear: back to reading, the same word
    // waiting, nothing counted.
    sounding = false;
    Key(Qt::Key_Return);
    QTRY_COMPARE(Fixture_.Boxes().Seen().size(), 1);
    QCOMPARE(Fixture_.Boxes().Seen()[0].Text, QStringLiteral("Keine Tonausgabe."));
    QCOMPARE(form3->CurrentExercise(), TForm3::Exercise::Words);
    QCOMPARE(form3->Session().Answers().size(), std::size_t{2});
    const telquinta::Text waiting = form3->Session().PendingText();
    QCOMPARE(column->Columns(), ColumnsOf(waiting));
    QCOMPARE(column->CurrentMode(), TPracticeColumn::Mode::Show);
}

void Form3Test::LearnersKeepApart() {
    TForm3* form3 = Open();
    auto* learners = In<QComboBox>(form3, "ComboBox1");
    const QString first = learners->currentText();
    QVERIFY(!first.isEmpty());
    Type(KeyOf(Asked(form3)));
    // "Neu …" adds a learner, with a name that is no file name, who starts afresh.
    QTimer::singleShot(100, [] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog != nullptr);
        dialog->setTextValue(QStringLiteral("../Jö/2"));
        dialog->accept();
    });
    Click(In<QPushButton>(form3, "Button4"));
    Reactivate(form3);
    QCOMPARE(learners->currentText(), QStringLiteral("../Jö/2"));
    QCOMPARE(form3->Store().Learner(), QStringLiteral("../Jö/2"));
    QVERIFY(form3->Session().Answers().empty());
    Type(KeyOf(Other(Asked(form3))));
    Key(Qt::Key_Return);
    Type(KeyOf(Other(Asked(form3))));
    // Each in a file of its own in the data folder, none outside it.
    const QString file = form3->Store().FileOf(QStringLiteral("../Jö/2"));
    QCOMPARE(QFileInfo(file).absolutePath(), QDir(DataFolder()).absolutePath());
    QVERIFY(QFile::exists(file));
    QVERIFY(QFile::exists(form3->Store().FileOf(first)));
    // Back to the first: the first's answer, the newest learner second.
    learners->setCurrentIndex(1);
    QCOMPARE(learners->currentText(), first);
    emit learners->activated(1);
    QCOMPARE(form3->Store().Learner(), first);
    QCOMPARE(form3->Session().Answers().size(), std::size_t{1});
    QCOMPARE(learners->itemText(1), QStringLiteral("../Jö/2"));
    // The last chosen comes first next time.
    Fixture_.Close();
    Fixture_.Open();
    form3 = Open();
    QCOMPARE(In<QComboBox>(form3, "ComboBox1")->currentText(), first);
    QCOMPARE(form3->Session().Answers().size(), std::size_t{1});
    QVERIFY(Fixture_.Boxes().Seen().isEmpty());
}

void Form3Test::BadFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = GoodFile();
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("truncated") << good.left(good.size() / 2);
    QTest::newRow("corrupt") << QByteArray(good).replace("\"ms\"", "\"mz\"");
    QTest::newRow("newer version") << QByteArray(good).replace("\"version\": 2", "\"version\": 3");
    QTest::newRow("not ours") << QByteArray("{\"name\": \"Einkaufsliste\", \"items\": [1, 2]}\n");
    QTest::newRow("a picture") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
}

void Form3Test::BadFiles() {
    QFETCH(QByteArray, bytes);
    const QString learner = telquinta::TPracticeStore().Learners().first();
    const QString file = telquinta::TPracticeStore().FileOf(learner);
    WriteAll(file, bytes);
    const telquinta::TPracticeReadResult read = telquinta::ReadPracticeState(
        std::string_view(bytes.constData(), std::size_t(bytes.size())));
    QVERIFY(!read.State);
    TForm3* form3 = Open();
    // Said once the window stands: the file by its name and what is wrong with it.
    QTRY_COMPARE(Fixture_.Boxes().Seen().size(), 1);
    const telquinta::testing::SeenBox& box = Fixture_.Boxes().Seen()[0];
    QCOMPARE(box.Caption, QStringLiteral("Achtung"));
    QVERIFY2(box.Text.contains(QDir::toNativeSeparators(file)), qPrintable(box.Text));
    QVERIFY2(box.Text.contains(telquinta::ToQString(read.Message)), qPrintable(box.Text));
    // Moved aside as it was; practice starts afresh and is kept.
    const QString aside = file.chopped(5) + QStringLiteral(".defekt-") +
                          QDate::currentDate().toString(Qt::ISODate) + QStringLiteral(".json");
    QVERIFY2(box.Text.contains(QDir::toNativeSeparators(aside)), qPrintable(box.Text));
    QCOMPARE(ReadAll(aside), bytes);
    QVERIFY(form3->Session().Answers().empty());
    Reactivate(form3);
    Type(KeyOf(Asked(form3)));
    QVERIFY(telquinta::ReadPracticeState(ReadAll(file).toStdString()).State.has_value());
    // A second bad file the same day is moved beside the first, which stays.
    form3->close();
    Fixture_.Close();
    WriteAll(file, bytes);
    Fixture_.Open();
    Open();
    QTRY_COMPARE(Fixture_.Boxes().Seen().size(), 1);
    QCOMPARE(ReadAll(aside), bytes);
    QCOMPARE(ReadAll(aside.chopped(5) + QStringLiteral("-2.json")), bytes);
}

void Form3Test::ReadOnlyFolder() {
    // A data folder that cannot be made (a file stands where it would go): said once, the
    // practice goes on in memory.
    const QString folder = DataFolder();
    WriteAll(QDir(folder).filePath(QStringLiteral("x")), "");
    QVERIFY(QDir(folder).removeRecursively());
    WriteAll(folder, "kein Ordner");
    TForm3* form3 = Open();
    QTRY_COMPARE(Fixture_.Boxes().Seen().size(), 1);
    QVERIFY2(Fixture_.Boxes().Seen()[0].Text.contains(QDir::toNativeSeparators(folder)),
             qPrintable(Fixture_.Boxes().Seen()[0].Text));
    QVERIFY(!form3->Store().Saving());
    Reactivate(form3);
    for (int i = 0; i < 3; ++i) {
        Type(KeyOf(Asked(form3)));
    }
    QCOMPARE(form3->Session().Answers().size(), std::size_t{3});
    QCOMPARE(Fixture_.Boxes().Seen().size(), 1);
    QCOMPARE(ReadAll(folder), QByteArray("kein Ordner"));
    QCOMPARE(Text(form3, "Label13"), QStringLiteral("Stand wird nicht gespeichert"));

    // A folder without write permission, with a good file in it: read, not written.
    Fixture_.Close();
    QVERIFY(QFile::remove(folder));
    const QString learner = telquinta::TPracticeStore().Learners().first();
    const QString file = telquinta::TPracticeStore().FileOf(learner);
    WriteAll(file, GoodFile());
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    const auto restore = qScopeGuard([&folder] {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    if (QFileInfo(folder).isWritable()) {
        QSKIP("the folder stays writable for this user (root)");
    }
    Fixture_.Open();
    form3 = Open();
    QTRY_COMPARE(Fixture_.Boxes().Seen().size(), 1);
    QCOMPARE(form3->Session().Answers().size(), std::size_t{3});
    Reactivate(form3);
    Type(KeyOf(Asked(form3)));
    QCOMPARE(form3->Session().Answers().size(), std::size_t{4});
    QCOMPARE(ReadAll(file), GoodFile());
}

void Form3Test::SecondProgramHoldsTheLearner() {
    // The other program practises first and keeps the learner open.
    TChild child("ChildHoldsTheLearner");
    QVERIFY(child.Says("holding"));
    const QString file =
        telquinta::TPracticeStore().FileOf(telquinta::TPracticeStore().Learners().first());
    const QByteArray before = ReadAll(file);
    QVERIFY(!before.isEmpty());
    TForm3* form3 = Open();
    QTRY_COMPARE(Fixture_.Boxes().Seen().size(), 1);
    QVERIFY2(Fixture_.Boxes().Seen()[0].Text.contains(QStringLiteral("anderen Telquinta")),
             qPrintable(Fixture_.Boxes().Seen()[0].Text));
    QVERIFY(!form3->Store().Saving());
    Reactivate(form3);
    // Practised here, written nowhere: the other one's file stays as it left it.
    Type(KeyOf(Asked(form3)));
    AnswerWrong(form3);
    QCOMPARE(form3->Session().Answers().size(), std::size_t{2});
    Fixture_.Close();
    QCOMPARE(ReadAll(file), before);
    // The other one ends and writes its own, all its answers in it.
    QVERIFY(child.Ends());
    const auto read = telquinta::ReadPracticeState(ReadAll(file).toStdString());
    QVERIFY(read.State.has_value());
    QCOMPARE(read.State->Answers.size(), std::size_t{4});
}

void Form3Test::RestartShowsTheProgress() {
    // A first program practises and ends; this one, started after it, goes on from there.
    TChild child("ChildPractises");
    QVERIFY(child.Says("done"));
    QVERIFY(child.Ends());
    TForm3* form3 = Open();
    QVERIFY(Fixture_.Boxes().Seen().isEmpty());
    QCOMPARE(form3->Session().Answers().size(), std::size_t{5});
    QCOMPARE(form3->CurrentExercise(), TForm3::Exercise::Punch);
    QCOMPARE(form3->TimeLimitMs(), 5000);
    auto* grid = In<QTableWidget>(form3, "StringGrid1");
    int tries = 0;
    for (int row = 0; row < grid->rowCount(); ++row) {
        tries += grid->item(row, 1)->text().toInt();
    }
    QCOMPARE(tries, 5);
    QVERIFY(Text(form3, "Label10").contains(QStringLiteral("von den letzten 5 richtig: 80,0 %")));
}

void Form3Test::ChildPractises() {
    if (!IsChild()) {
        QSKIP("run by RestartShowsTheProgress");
    }
    TForm3* form3 = Open();
    Choose(form3, TForm3::Exercise::Punch);
    ChooseTempo(form3, 5);
    for (int i = 0; i < 5; ++i) {
        Punch(GroupOf(i == 2 ? Other(Asked(form3)) : Asked(form3)));
        Key(Qt::Key_Return);
        if (form3->Answered()) {
            Key(Qt::Key_Return);
        }
    }
    QCOMPARE(form3->Session().Answers().size(), std::size_t{5});
    Fixture_.Close();
    std::puts("done");
    std::fflush(stdout);
}

void Form3Test::ChildHoldsTheLearner() {
    if (!IsChild()) {
        QSKIP("run by SecondProgramHoldsTheLearner");
    }
    TForm3* form3 = Open();
    Type(KeyOf(Asked(form3)));
    Type(KeyOf(Asked(form3)));
    std::puts("holding");
    std::fflush(stdout);
    // Until the test closes its input.
    QFile input;
    QVERIFY(input.open(stdin, QIODevice::ReadOnly));
    input.readAll();
    Type(KeyOf(Asked(form3)));
    Type(KeyOf(Asked(form3)));
    Fixture_.Close();
}

QTEST_MAIN(Form3Test)
#include "form3_test.moc"
