// SPDX-License-Identifier: GPL-3.0-or-later
// The window's practice room: the practice window with its question column and its charts. It
// uses the platform layer, the tape's painter, the sound room and the engine, never the main form.
//
// The practice window, TForm3: asks a character, a word or a group ("Was"), read from its columns,
// punched, or heard ("Übung"), checks the answer at once and shows the learner's progress.
//
// How data flows:
//   PracticeSession::Ask / AskText -> the question in PaintBox1 (columns to read, a character or
//     word to punch, columns to hear) and Label1
//   a key (the character, the tracks 1 to 5, the arrows and Enter), a word typed into Edit1, or
//     the time limit running out
//     -> PracticeSession::Answer / AnswerPunched / AnswerText / AnswerPunchedText / AnswerLate,
//     with the verdict -> Label2, Label3 and the wrong columns marked in PaintBox1
//     -> ComputePracticeStats -> StringGrid1, ListBox1, PaintBox2, PaintBox3
//   Enter or the next key -> the next question.
#pragma once

#include "engine/practice_session.h"
#include "platform/file_dialogs.h"

#include <QButtonGroup>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QKeyEvent;

namespace Ui {
class Form3;
}

namespace telquinta {

class TSoundPlayer;
class TPracticeStore;

class TForm3 : public QWidget {
    Q_OBJECT

public:
    // As the engine counts them: Words and Groups read, the others as named.
    enum class Exercise {
        Read = 0,
        Punch = 1,
        Hear = 2,
        Words = 3,
        Groups = 4,
        HearWords = 5,
        PunchWords = 6,
        HearGroups = 7,
        PunchGroups = 8,
    };

    // Plays columns (five bits each, element 1 the highest) as a line, as the tape window's
    // "Anhören" sends them; returns an empty text when it sounds, else the text for an "Achtung"
    // box.
    using PlayFunction = std::function<QString(const std::vector<unsigned>& columns)>;

    // What the practice takes from outside, so that a test gives its own and sees the same run
    // on every machine: the draw of the questions, a steady clock in ms for the answer times and
    // the limit, and today as days since 1970-01-01 of the local date. An empty one is the
    // program's own (its random source, a monotonic clock, the local date).
    struct TEnvironment {
        PracticeDrawFunction Draw;
        std::function<std::int64_t()> NowMs;
        std::function<std::int64_t()> Today;
    };
    // For the practice windows built from now on.
    static void SetEnvironment(TEnvironment environment);

    // The window belongs to owner's window and closes with it.
    explicit TForm3(QWidget* owner);
    ~TForm3() override;

    // Plays through the sound room's player unless another is set, as the tests do.
    void SetPlayFunction(PlayFunction play) { Play_ = std::move(play); }

    const PracticeSession& Session() const { return *Session_; }
    // Where the learner's progress is kept.
    const TPracticeStore& Store() const { return *Store_; }
    // Makes the learner the current one (a new name is added): the progress so far is written,
    // the learner's own read.
    void ChooseLearner(const QString& learner);
    Exercise CurrentExercise() const;
    // The time limit per answer in ms, 0 for none.
    int TimeLimitMs() const;
    // The time for the question waiting, and what the window says of it.
    int QuestionLimitMs() const;
    QString LimitCaption() const;
    // Whether the verdict of a wrong or late answer is shown and Enter (or the next key) goes on;
    // a right answer goes on to the next question at once.
    bool Answered() const { return Answered_; }
    // Whether the question's sound is playing.
    bool Sounding() const;

    // Writes the session's figures as CSV; an error is reported in a box and leaves any file of
    // that name as it was.
    bool SaveResult(const QString& fileName);

    static constexpr int TimeLimits[] = {0, 5000, 3000, 2000};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void ExerciseClick();
    void TempoClick();
    void CheckBox1Click();
    void CheckBox2Click();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void ComboBox1Change(int index);
    // The limit's timer: the waiting question answered as late once the clock has run past it.
    void CheckTimeLimit();
    // Takes a key as an answer, a punched track or the step to the next question; false for a
    // key that means none of these.
    bool AnswerKey(const QKeyEvent& event);

    void StartSession();
    // The session taken over from a state, and the controls set as it was left.
    void RestoreSession(const TPracticeState& state);
    void ShowSessionChoices();
    // Writes the progress; a failure is said once and the practice goes on in memory.
    void SaveState();
    void ShowStoreState();
    // The next question; the verdict of a right answer stays beside it.
    void AskNext(bool keepVerdict = false);
    void ShowQuestion(bool keepVerdict = false);
    void SoundFailed(const QString& text);
    void StartClock();
    void PauseClock();
    void ResumeClock();
    void RestartLimit();
    // False when the answer is none to the question, which keeps waiting.
    bool GiveAnswer(std::optional<char32_t> given, bool late);
    bool TextExercise() const;
    // Which exercises and sets are open now.
    void ShowOpenChoices();
    TPracticeWay Way() const;
    // The columns of the question: the character's one, or the word's.
    std::vector<unsigned> QuestionColumns() const;
    // The focus where the answer is given: the line for a word typed, else the question.
    void FocusQuestion();
    // Punching a word: Enter goes on to the next column, and gives the answer on the last.
    void PunchEnter();
    void ShowProgress();
    void PlayQuestion();
    std::int32_t ElapsedMs() const;
    void ShowMessage(const QString& text);

    std::unique_ptr<Ui::Form3> Ui_;
    TSoundPlayer* Player_;
    std::unique_ptr<PracticeSession> Session_;
    std::unique_ptr<TPracticeStore> Store_;
    QString Waiting_; // a box about the file, said once the window shows
    PlayFunction Play_;
    QButtonGroup Exercise_; // the way: 0 Lesen, 1 Stanzen, 2 Hören
    QButtonGroup Kind_;     // what is asked: 0 Zeichen, 1 Wörter, 2 Gruppen
    QButtonGroup Tempo_;    // the index into TimeLimits
    TEnvironment Environment_;
    QTimer Limit_;
    std::optional<std::int64_t> StartedAt_; // the clock's reading while it runs
    std::int32_t Before_ = 0;               // ms taken before the clock was last paused
    int Paused_ = 0;                        // the window hidden, or a box or dialog over it
    bool Answered_ = false;
    Exercise Shown_ = Exercise::Read;           // the exercise the question is asked in
    TPracticeWay LastWay_ = TPracticeWay::Read; // where a "Hören" without sound goes back to
    // The documents folder at first, then where the last result went.
    TDialogFolder Folder_{QStandardPaths::DocumentsLocation};
};

} // namespace telquinta
