// SPDX-License-Identifier: GPL-3.0-or-later
// TForm3: the practice window's handlers, the question and its clock, the verdict, the progress
// and the result saved as CSV.
#include "practice/form3.h"

#include "engine/murray_code.h"
#include "engine/pattern_state.h"
#include "engine/practice_stats.h"
#include "platform/accessible.h"
#include "platform/application.h"
#include "platform/file_dialogs.h"
#include "platform/text_convert.h"
#include "practice/practice_chart.h"
#include "practice/practice_column.h"
#include "practice/practice_store.h"
#include "sound/sound_player.h"
#include "tape/tape_paint.h"
#include "ui_form3.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QRadioButton>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QStringList>
#include <QTableWidget>
#include <algorithm>
#include <limits>

namespace telquinta {

namespace {

unsigned GroupValue(char32_t character) {
    return PracticeGroupValue(character).value_or(0);
}

QString Name(char32_t character) {
    return ToQString(PracticeCharacterName(character));
}

// Green for right, red for wrong, dark on a light window and light on a dark one, so that both
// read as the window's own text does.
QColor VerdictColor(bool right, const QPalette& palette) {
    const bool dark = palette.color(QPalette::Window).lightness() < 128;
    if (right) {
        return dark ? QColor(120, 220, 120) : QColor(0, 110, 0);
    }
    return dark ? QColor(255, 140, 130) : QColor(180, 0, 0);
}

TForm3::TEnvironment& NextEnvironment() {
    static TForm3::TEnvironment environment;
    return environment;
}

// Shows a label's text; an empty label leaves the screen reader's view, which would otherwise
// name it after its group box, and keeps its room so that nothing moves.
void SetLabel(QLabel* label, const QString& text) {
    label->setText(text);
    label->setVisible(!text.isEmpty());
}

// When a character comes due again: "heute" (or overdue), "morgen", "in 3 Tagen".
QString DueText(const TPracticeBox& box, std::int64_t today) {
    if (box.DueOn(today)) {
        return QStringLiteral("heute");
    }
    const std::int64_t days = *box.NextDue - today;
    return days == 1 ? QStringLiteral("morgen") : QStringLiteral("in %1 Tagen").arg(days);
}

} // namespace

void TForm3::SetEnvironment(TEnvironment environment) {
    NextEnvironment() = std::move(environment);
}

TForm3::TForm3(QWidget* owner) : QWidget(owner, Qt::Window), Ui_(std::make_unique<Ui::Form3>()) {
    PresentAsWindow(staticMetaObject);
    Ui::Form3& ui = *Ui_;
    ui.setupUi(this);
    NameControls(*this);
    // One column, sent as the tape window sends its columns.
    Environment_ = NextEnvironment();
    if (!Environment_.NowMs) {
        Environment_.NowMs = [] {
            static const QElapsedTimer clock = [] {
                QElapsedTimer started;
                started.start();
                return started;
            }();
            return static_cast<std::int64_t>(clock.elapsed());
        };
    }
    if (!Environment_.Draw) {
        Environment_.Draw = [](int n) { return RandomSource::Instance().Draw(n); };
    }
    if (!Environment_.Today) {
        Environment_.Today = [] {
            return static_cast<std::int64_t>(QDate(1970, 1, 1).daysTo(QDate::currentDate()));
        };
    }
    for (QLabel* label : {ui.Label2, ui.Label3, ui.Label4, ui.Label5, ui.Label11}) {
        QSizePolicy policy = label->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        label->setSizePolicy(policy);
        SetLabel(label, QString());
    }
    Player_ = new TSoundPlayer(this);
    Play_ = [this](const std::vector<unsigned>& columns) {
        return Player_->Play(columns.size(), [columns](std::size_t i) {
            TColumn column;
            column.Value = columns[i];
            column.Length = 5;
            return column;
        });
    };
    connect(Player_, &TSoundPlayer::Failed, this, &TForm3::SoundFailed);

    QTableWidget* grid = ui.StringGrid1;
    grid->setColumnCount(6);
    grid->setHorizontalHeaderLabels({QStringLiteral("Zeichen"), QStringLiteral("Versuche"),
                                     QStringLiteral("% richtig"), QStringLiteral("Median (ms)"),
                                     QStringLiteral("Kasten"), QStringLiteral("Fällig")});
    grid->verticalHeader()->hide();
    grid->setTabKeyNavigation(false); // Tab goes on to the next control
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Each column as wide as its header and figures; the table scrolls where they need more.
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid->horizontalHeader()->setStretchLastSection(true);

    Exercise_.addButton(ui.RadioButton1, static_cast<int>(TPracticeWay::Read));
    Exercise_.addButton(ui.RadioButton2, static_cast<int>(TPracticeWay::Punch));
    Exercise_.addButton(ui.RadioButton3, static_cast<int>(TPracticeWay::Hear));
    Kind_.addButton(ui.RadioButton10, static_cast<int>(TPracticeKind::Character));
    Kind_.addButton(ui.RadioButton8, static_cast<int>(TPracticeKind::Word));
    Kind_.addButton(ui.RadioButton9, static_cast<int>(TPracticeKind::Group));
    Tempo_.addButton(ui.RadioButton4, 0);
    Tempo_.addButton(ui.RadioButton5, 1);
    Tempo_.addButton(ui.RadioButton6, 2);
    Tempo_.addButton(ui.RadioButton7, 3);
    Limit_.setSingleShot(true);
    // The style draws the circles and the box in a shade of the face they stand on, which on a
    // dark desktop is a dark ring on a dark face: they take the light face of the layout as the
    // main window's captions do, only for their ring, the face behind them left as it is.
    for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
        if (qobject_cast<QRadioButton*>(button) != nullptr ||
            qobject_cast<QCheckBox*>(button) != nullptr) {
            QPalette palette = button->palette();
            for (const auto group : {QPalette::Active, QPalette::Inactive}) {
                palette.setColor(group, QPalette::Window, QColor(240, 240, 240));
            }
            button->setPalette(palette);
        }
    }

    // The arrow keys check a radio item as a click does; each handler runs once per change.
    // The way and what is asked make the exercise together.
    for (QButtonGroup* group : {&Exercise_, &Kind_}) {
        connect(group, &QButtonGroup::idToggled, this, [this](int, bool checked) {
            if (checked) {
                ExerciseClick();
            }
        });
    }
    connect(&Tempo_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked) {
            TempoClick();
        }
    });
    connect(ui.CheckBox1, &QCheckBox::clicked, this, &TForm3::CheckBox1Click);
    connect(ui.CheckBox2, &QCheckBox::clicked, this, &TForm3::CheckBox2Click);
    connect(ui.Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
    connect(ui.Button2, &QPushButton::clicked, this, &TForm3::Button2Click);
    connect(ui.Button3, &QPushButton::clicked, this, &TForm3::Button3Click);
    connect(&Limit_, &QTimer::timeout, this, &TForm3::CheckTimeLimit);
    if (owner != nullptr) {
        owner->window()->installEventFilter(this);
    }
    setFocusProxy(ui.PaintBox1);
    ui.PaintBox1->installEventFilter(this);
    ui.Edit1->installEventFilter(this);
    ui.Button3->setVisible(false);
    connect(ui.Button4, &QPushButton::clicked, this, &TForm3::Button4Click);
    connect(ui.Button5, &QPushButton::clicked, this, &TForm3::Button5Click);
    connect(ui.ComboBox1, &QComboBox::activated, this, &TForm3::ComboBox1Change);
    Store_ = std::make_unique<TPracticeStore>();
    ChooseLearner(Store_->Learners().first());
}

TForm3::~TForm3() {
    // The player goes with the window's children, after the members its signals would reach.
    Player_->disconnect(this);
    Player_->Stop();
    // No box any more: a failure here was said at the last answer already.
    Store_->Save(Session_->State());
}

void TForm3::ChooseLearner(const QString& learner) {
    if (Session_) {
        SaveState(); // the progress of the learner before
    }
    const TPracticeStore::TOpened opened = Store_->Open(learner);
    QStringList learners = Store_->Learners();
    learners.removeAll(learner);
    learners.prepend(learner);
    {
        const QSignalBlocker quiet(Ui_->ComboBox1);
        Ui_->ComboBox1->clear();
        Ui_->ComboBox1->addItems(learners);
        Ui_->ComboBox1->setCurrentIndex(0);
    }
    if (opened.State) {
        RestoreSession(*opened.State);
    } else {
        StartSession();
    }
    ShowStoreState();
    if (!opened.Message.isEmpty()) {
        if (isVisible()) {
            ShowMessage(opened.Message);
        } else {
            Waiting_ = opened.Message;
        }
    }
}

void TForm3::RestoreSession(const TPracticeState& state) {
    Limit_.stop();
    Session_ = std::make_unique<PracticeSession>(state, Environment_.Today(), Environment_.Draw);
    ShowSessionChoices();
    SetLabel(Ui_->Label11, QString());
    ShowProgress();
    AskNext();
}

void TForm3::ShowSessionChoices() {
    Ui::Form3& ui = *Ui_;
    const QSignalBlocker quietAll(ui.CheckBox1);
    ui.CheckBox1->setChecked(Session_->Growth() == TPracticeGrowth::AllCharacters);
    const TPracticeWay way = WayOf(Session_->Exercise());
    LastWay_ = way == TPracticeWay::Hear ? TPracticeWay::Read : way;
    const auto* limit = std::find(std::begin(TimeLimits), std::end(TimeLimits),
                                  static_cast<int>(Session_->TempoMs()));
    if (QAbstractButton* button = Tempo_.button(
            limit == std::end(TimeLimits) ? 0 : static_cast<int>(limit - std::begin(TimeLimits)))) {
        const QSignalBlocker quiet(button);
        button->setChecked(true);
    }
}

void TForm3::SaveState() {
    const QString error = Store_->Save(Session_->State());
    ShowStoreState();
    if (!error.isEmpty()) {
        ShowMessage(error);
    }
}

void TForm3::ShowStoreState() {
    // The file as the desktop shows a place in the home folder: "~/.local/share/…".
    QString file = Store_->FileOf(Store_->Learner());
    const QString home = QDir::homePath();
    if (home.size() > 1 && file.startsWith(home + u'/')) {
        file = u'~' + file.mid(home.size());
    }
    Ui_->Label13->setText(
        Store_->Saving()
            ? QStringLiteral("Stand gespeichert in %1").arg(QDir::toNativeSeparators(file))
            : QStringLiteral("Stand wird nicht gespeichert"));
    Ui_->Button5->setEnabled(Store_->HasBackup());
}

TPracticeWay TForm3::Way() const {
    return static_cast<TPracticeWay>(std::clamp(Exercise_.checkedId(), 0, 2));
}

TForm3::Exercise TForm3::CurrentExercise() const {
    const auto kind = static_cast<TPracticeKind>(std::clamp(Kind_.checkedId(), 0, 2));
    return static_cast<Exercise>(ExerciseOf(kind, Way()));
}

int TForm3::TimeLimitMs() const {
    return TimeLimits[std::clamp(Tempo_.checkedId(), 0, 3)];
}

int TForm3::QuestionLimitMs() const {
    // The tempo is per character: a word or a group of five gets the time of its characters,
    // which a learner punching it column by column needs.
    const auto characters =
        TextExercise() ? std::max<std::size_t>(1, Session_->PendingText().size()) : 1;
    return TimeLimitMs() * static_cast<int>(std::min<std::size_t>(characters, 64));
}

QString TForm3::LimitCaption() const {
    const int limit = QuestionLimitMs();
    return limit > 0 ? QStringLiteral("Zeit: %1 s je Antwort").arg(limit / 1000) : QString();
}

bool TForm3::eventFilter(QObject* watched, QEvent* event) {
    // The question takes the answers before its frame could: a group box takes Space for itself.
    // While a column is punched, its own keys (the tracks, Space, the arrows) stay its own.
    if (watched == Ui_->PaintBox1 && event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        const bool punching =
            Way() == TPracticeWay::Punch && !Answered_ && key.modifiers() == Qt::NoModifier &&
            (key.key() == Qt::Key_Space || key.key() == Qt::Key_Up || key.key() == Qt::Key_Down ||
             (TextExercise() && (key.key() == Qt::Key_Left || key.key() == Qt::Key_Right)));
        return !punching && AnswerKey(key);
    }
    // A word or group is typed into its line and given by Enter; after a verdict that waits,
    // Enter or any key goes on.
    if (watched == Ui_->Edit1 && event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
        if (Answered_ && (enter || (key.text().size() == 1 && key.text()[0].isPrint()))) {
            AskNext();
            return true;
        }
        if (enter && TextExercise() && Way() != TPracticeWay::Punch) {
            if (!GiveAnswer(std::nullopt, false)) {
                QApplication::beep();
            }
            return true;
        }
    }
    // Closes with the window it belongs to.
    if (event->type() == QEvent::Close && parentWidget() != nullptr &&
        watched == parentWidget()->window()) {
        close();
    }
    return QWidget::eventFilter(watched, event);
}

void TForm3::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    ResumeClock();
    // Said once the window stands, and the question heard once it does.
    QTimer::singleShot(0, this, [this] {
        if (!Waiting_.isEmpty()) {
            ShowMessage(std::exchange(Waiting_, QString()));
        }
        if (!Answered_ && !Sounding()) {
            PlayQuestion();
        }
    });
}

void TForm3::hideEvent(QHideEvent* event) {
    // A closed window keeps its question; the time it stood closed does not count.
    Player_->Stop();
    PauseClock();
    Store_->Save(Session_->State());
    QWidget::hideEvent(event);
}

void TForm3::StartSession() {
    Limit_.stop();
    Session_ = std::make_unique<PracticeSession>(
        Ui_->CheckBox1->isChecked() ? TPracticeGrowth::AllCharacters : TPracticeGrowth::Grow,
        Environment_.Today(), Environment_.Draw);
    if (!Session_->SetExercise(static_cast<TPracticeExercise>(CurrentExercise()))) {
        // Words and groups are closed again in a new start: single characters the same way.
        Session_->SetExercise(ExerciseOf(TPracticeKind::Character, Way()));
    }
    Session_->SetTempoMs(TimeLimitMs());
    SetLabel(Ui_->Label11, QString());
    ShowProgress();
    AskNext();
}

bool TForm3::Sounding() const {
    return Player_->Playing();
}

bool TForm3::TextExercise() const {
    return IsTextExercise(static_cast<TPracticeExercise>(CurrentExercise()));
}

void TForm3::AskNext(bool keepVerdict) {
    Answered_ = false;
    if (TextExercise()) {
        Session_->AskText();
    } else {
        Session_->Ask();
    }
    ShowQuestion(keepVerdict);
    StartClock();
    if (Way() == TPracticeWay::Hear) {
        PlayQuestion();
    }
}

std::vector<unsigned> TForm3::QuestionColumns() const {
    if (TextExercise()) {
        std::vector<unsigned> columns;
        for (const char32_t c : Session_->PendingText()) {
            columns.push_back(GroupValue(c));
        }
        return columns;
    }
    return {GroupValue(Session_->Pending().value_or(0))};
}

void TForm3::ShowQuestion(bool keepVerdict) {
    Ui::Form3& ui = *Ui_;
    const char32_t asked = Session_->Pending().value_or(0);
    const unsigned value = GroupValue(asked);
    const Exercise exercise = CurrentExercise();
    Shown_ = exercise;
    const bool text = TextExercise();
    const bool typed = text && Way() != TPracticeWay::Punch;
    ui.Label14->setVisible(typed);
    ui.Edit1->setVisible(typed);
    ui.Edit1->clear();
    QString question;
    QString spoken;
    QString hint;
    if (text) {
        const QString shown = ToQString(Session_->PendingText());
        const int count = static_cast<int>(shown.size());
        const bool word = KindOf(static_cast<TPracticeExercise>(exercise)) == TPracticeKind::Word;
        const QString what = word ? QStringLiteral("Wort") : QStringLiteral("Gruppe");
        switch (Way()) {
        case TPracticeWay::Read:
            ui.PaintBox1->SetColumns(QuestionColumns());
            question = word ? QStringLiteral("Welches Wort steht hier?")
                            : QStringLiteral("Welche Gruppe steht hier?");
            spoken = (word ? QStringLiteral("welches Wort steht auf diesen %1 Spalten?")
                           : QStringLiteral("welche Gruppe steht auf diesen %1 Spalten?"))
                         .arg(count) +
                     QStringLiteral(" In das Antwortfeld tippen, dann Enter");
            hint = QStringLiteral("Die Zeichen der Spalten in das Antwortfeld tippen, dann Enter.");
            break;
        case TPracticeWay::Hear:
            ui.PaintBox1->SetColumns(QuestionColumns(), TPracticeColumn::Mode::Hidden);
            question = word ? QStringLiteral("Welches Wort hörst du?")
                            : QStringLiteral("Welche Gruppe hörst du?");
            spoken = (word ? QStringLiteral("welches Wort hörst du? %1 Zeichen.")
                           : QStringLiteral("welche Gruppe hörst du? %1 Zeichen."))
                         .arg(count) +
                     QStringLiteral(" In das Antwortfeld tippen, dann Enter; Strg+R spielt es "
                                    "noch einmal");
            hint = QStringLiteral("Die Zeichen in das Antwortfeld tippen, dann Enter; Strg+R "
                                  "spielt es noch einmal.");
            break;
        case TPracticeWay::Punch: {
            ui.PaintBox1->SetColumns(std::vector<unsigned>(Session_->PendingText().size(), 0U),
                                     TPracticeColumn::Mode::Punch);
            QStringList names;
            for (const char32_t c : Session_->PendingText()) {
                names.append(Name(c));
            }
            ui.PaintBox1->SetColumnNames(names);
            question = QStringLiteral("Stanze: %1").arg(shown);
            spoken = QStringLiteral("stanze %1 %2, %3 Spalten, Spalte für Spalte. Tasten 1 bis 5 "
                                    "für die Spuren, Enter für die nächste Spalte, Links und "
                                    "Rechts wechseln sie")
                         .arg(what, names.join(QLatin1Char(' ')))
                         .arg(count);
            hint = QStringLiteral("Die Spalten nacheinander stanzen: Löcher mit Klick oder den "
                                  "Tasten 1 bis 5, Enter zur nächsten Spalte und nach der letzten "
                                  "zum Prüfen; ← und → wechseln die Spalte.");
            break;
        }
        }
    } else {
        switch (Way()) {
        case TPracticeWay::Read:
            ui.PaintBox1->SetColumn(TPracticeColumn::Mode::Show, value);
            question = QStringLiteral("Welches Zeichen ist das?");
            spoken =
                QStringLiteral("welches Zeichen hat diese Spalte? Taste drücken, Leertaste für den "
                               "Zwischenraum");
            hint = QStringLiteral("Das Zeichen tippen, Leertaste für den Zwischenraum.");
            break;
        case TPracticeWay::Punch:
            ui.PaintBox1->SetColumn(TPracticeColumn::Mode::Punch, 0);
            question = QStringLiteral("Stanze: %1").arg(Name(asked));
            spoken = QStringLiteral("stanze %1. Tasten 1 bis 5 für die Spuren, dann Enter")
                         .arg(Name(asked));
            hint =
                QStringLiteral("Löcher mit Klick oder den Tasten 1 bis 5, dann Enter zum Prüfen.");
            break;
        case TPracticeWay::Hear:
            ui.PaintBox1->SetColumn(TPracticeColumn::Mode::Hidden, value);
            question = QStringLiteral("Welches Zeichen hörst du?");
            spoken = QStringLiteral("welches Zeichen hörst du? Taste drücken, Strg+R spielt es "
                                    "noch einmal");
            hint = QStringLiteral("Das Zeichen tippen, Leertaste für den Zwischenraum; Strg+R "
                                  "spielt es noch einmal.");
            break;
        }
    }
    ui.PaintBox1->SetPunchEnabled(true);
    // Numbered, so that each new question is a new name a screen reader speaks, after the verdict
    // of a right answer that went on at once.
    const QString number =
        QStringLiteral("Frage %1: ").arg(Session_->Answers().size() + 1) + spoken;
    ui.PaintBox1->SetSpokenName(keepVerdict ? ui.Label2->text() + QStringLiteral(". ") + number
                                            : number);
    ui.Label1->setText(question);
    SetLabel(ui.Label5, hint);
    if (typed) {
        // The line takes the answer: it says the question and the holes to whoever reads it.
        ui.Edit1->setAccessibleDescription(ui.PaintBox1->AccessibleName() + QStringLiteral(". ") +
                                           ui.PaintBox1->HolesText());
        if (ui.PaintBox1->hasFocus()) {
            ui.Edit1->setFocus(Qt::OtherFocusReason);
        }
    }
    if (!keepVerdict) {
        SetLabel(ui.Label2, QString());
        SetLabel(ui.Label3, QString());
        SetLabel(ui.Label4, LimitCaption());
    }
    ui.Button3->setVisible(Way() == TPracticeWay::Hear);
}

void TForm3::StartClock() {
    Before_ = 0;
    StartedAt_.reset();
    if (Paused_ == 0 && isVisible() && !Answered_) {
        StartedAt_ = Environment_.NowMs();
        RestartLimit();
    }
}

void TForm3::PauseClock() {
    // Calls nest, as a box over a window that is being closed does.
    if (Paused_++ > 0) {
        return;
    }
    if (StartedAt_) {
        Before_ = ElapsedMs();
        StartedAt_.reset();
    }
    Limit_.stop();
}

void TForm3::ResumeClock() {
    if (Paused_ > 0 && --Paused_ > 0) {
        return;
    }
    if (Answered_ || !isVisible() || StartedAt_) {
        return;
    }
    StartedAt_ = Environment_.NowMs();
    RestartLimit();
}

void TForm3::RestartLimit() {
    const int limit = QuestionLimitMs();
    if (limit == 0 || Answered_ || !StartedAt_) {
        Limit_.stop();
        return;
    }
    // At most a second at a time: the practice's clock, not the timer, says when time is up,
    // and a word's time may be long.
    Limit_.start(std::clamp(limit - ElapsedMs(), 0, 1000));
}

std::int32_t TForm3::ElapsedMs() const {
    const std::int64_t now = StartedAt_ ? Environment_.NowMs() - *StartedAt_ : 0;
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(Before_ + now, 0, std::numeric_limits<std::int32_t>::max()));
}

void TForm3::CheckTimeLimit() {
    const int limit = QuestionLimitMs();
    if (Answered_ || limit == 0 || !StartedAt_) {
        return;
    }
    if (ElapsedMs() < limit) {
        RestartLimit(); // the clock says there is time left
        return;
    }
    GiveAnswer(std::nullopt, true);
}

bool TForm3::GiveAnswer(std::optional<char32_t> given, bool late) {
    Ui::Form3& ui = *Ui_;
    const char32_t asked = Session_->Pending().value_or(0);
    const Exercise exercise = CurrentExercise();
    const std::int32_t timeMs = late ? QuestionLimitMs() : ElapsedMs();
    std::optional<TPracticeResult> answer;
    if (late) {
        answer = Session_->AnswerLate(timeMs);
    } else if (TextExercise() && Way() == TPracticeWay::Punch) {
        std::vector<Text> groups;
        for (const QString& group : ui.PaintBox1->Groups()) {
            groups.push_back(ToText(group));
        }
        answer = Session_->AnswerPunchedText(groups, timeMs);
    } else if (TextExercise()) {
        answer = Session_->AnswerText(ToText(ui.Edit1->text()), timeMs);
    } else if (exercise == Exercise::Punch) {
        answer = Session_->AnswerPunched(ToText(ui.PaintBox1->Group()), timeMs);
    } else if (given) {
        answer = Session_->Answer(*given, timeMs);
    }
    if (!answer) {
        return false; // no character practised: the question keeps waiting
    }
    const TPracticeVerdict& verdict = answer->Verdict;
    SaveState();
    Limit_.stop();
    StartedAt_.reset();
    ui.PaintBox1->SetPunchEnabled(false);

    QPalette palette = ui.Label2->palette();
    palette.setColor(QPalette::WindowText, VerdictColor(verdict.Right, this->palette()));
    ui.Label2->setPalette(palette);
    SetLabel(ui.Label2, ToQString(verdict.Word));
    const QString detail = ToQString(verdict.Detail);
    SetLabel(ui.Label3, detail);
    SetLabel(ui.Label4, late ? QStringLiteral("Zeit abgelaufen (%1 s)").arg(timeMs / 1000)
                             : QStringLiteral("Zeit: %1 ms").arg(timeMs));
    const QString joined =
        answer->Joined ? QStringLiteral("Neu dabei: %1.").arg(Name(*answer->Joined)) : QString();
    ShowProgress();
    if (verdict.Right) {
        // A fluent learner goes on at once; the verdict stays beside the next question.
        AskNext(true);
        if (!joined.isEmpty()) {
            SetLabel(ui.Label5, joined + u' ' + ui.Label5->text());
        }
        return true;
    }
    Answered_ = true;
    if (exercise == Exercise::Hear) {
        ui.PaintBox1->SetColumn(TPracticeColumn::Mode::Show, GroupValue(asked));
    }
    if (TextExercise()) {
        // The word as asked, or as punched, with each wrong column framed.
        if (Way() == TPracticeWay::Hear) {
            std::vector<unsigned> columns;
            for (const char32_t c : answer->AskedText) {
                columns.push_back(GroupValue(c));
            }
            ui.PaintBox1->SetColumns(std::move(columns));
        }
        ui.PaintBox1->SetWrongColumns(verdict.WrongAt, VerdictColor(false, this->palette()));
    }
    QString next = QStringLiteral("Enter oder eine Taste: weiter.");
    if (!joined.isEmpty()) {
        next = joined + u' ' + next;
    }
    SetLabel(ui.Label5, next);
    // The verdict and the right answer where the screen reader's focus stands.
    QString spoken = ToQString(verdict.Word);
    if (!detail.isEmpty()) {
        spoken += QStringLiteral(": ") + QString(detail).replace(u'\n', QStringLiteral(". "));
    }
    ui.PaintBox1->SetSpokenName(spoken + QStringLiteral(". ") + next);
    if (TextExercise()) {
        // The verdict is told where the focus now stands.
        ui.PaintBox1->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

void TForm3::keyPressEvent(QKeyEvent* event) {
    // The keys that no control took, wherever the focus stands.
    if (!AnswerKey(*event)) {
        QWidget::keyPressEvent(event);
    }
}

bool TForm3::AnswerKey(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers =
        event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    const int key = event.key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (modifiers == Qt::ControlModifier && key == Qt::Key_R && Way() == TPracticeWay::Hear) {
        PlayQuestion();
        return true;
    }
    const QString text = event.text();
    const bool typed = text.size() == 1 && text[0].isPrint();
    if (modifiers != Qt::NoModifier || (!enter && !typed)) {
        return false;
    }
    if (Answered_) {
        AskNext();
        return true;
    }
    if (Way() == TPracticeWay::Punch) {
        // The tracks' keys punch wherever the focus stands, as long as no control takes them.
        if (enter) {
            PunchEnter();
        } else if (key >= Qt::Key_1 && key <= Qt::Key_5) {
            Ui_->PaintBox1->Toggle(key - Qt::Key_1);
        } else {
            return false;
        }
        return true;
    }
    if (enter || TextExercise()) {
        return false;
    }
    if (!GiveAnswer(text[0].toUpper().unicode(), false)) {
        QApplication::beep(); // no character practised
    }
    return true;
}

void TForm3::PunchEnter() {
    TPracticeColumn* column = Ui_->PaintBox1;
    if (TextExercise() &&
        column->CurrentColumn() + 1 < static_cast<int>(column->Columns().size())) {
        column->SetCurrentColumn(column->CurrentColumn() + 1);
        return;
    }
    GiveAnswer(std::nullopt, false);
}

void TForm3::ExerciseClick() {
    if (Way() != TPracticeWay::Hear) {
        LastWay_ = Way();
    }
    if (!Session_->SetExercise(static_cast<TPracticeExercise>(CurrentExercise()))) {
        ShowOpenChoices(); // not open yet: back to the one the session keeps
        return;
    }
    Store_->Save(Session_->State());
    // A word or group waits only as itself: the session dropped it, or the character.
    const bool dropped = TextExercise() ? Session_->PendingText().empty() : !Session_->Pending();
    if (Answered_ || dropped) {
        Answered_ = false;
        if (TextExercise()) {
            Session_->AskText();
        } else {
            Session_->Ask();
        }
    }
    // The question (the waiting one asked the new way) with its clock started again, where the
    // keys and the screen reader are: the answer is given there.
    ShowQuestion();
    FocusQuestion();
    StartClock();
    if (Way() == TPracticeWay::Hear) {
        PlayQuestion();
    }
}

void TForm3::FocusQuestion() {
    (TextExercise() && Way() != TPracticeWay::Punch ? static_cast<QWidget*>(Ui_->Edit1)
                                                    : Ui_->PaintBox1)
        ->setFocus(Qt::OtherFocusReason);
}

void TForm3::TempoClick() {
    if (Answered_) {
        return;
    }
    const int limit = TimeLimitMs();
    Session_->SetTempoMs(limit);
    Store_->Save(Session_->State());
    SetLabel(Ui_->Label4, LimitCaption());
    if (StartedAt_) {
        RestartLimit();
    }
}

void TForm3::CheckBox1Click() {
    if (Session_->Answers().empty()) {
        StartSession();
        return;
    }
    // The answers given so far are kept; the set changes only with a new start.
    SetLabel(Ui_->Label11, QStringLiteral("„alle Zeichen“ gilt ab „Neu beginnen“; die bisherigen "
                                          "Antworten bleiben."));
}

void TForm3::CheckBox2Click() {
    if (!Session_->SetCharacters(Ui_->CheckBox2->isChecked() ? TPracticeCharacters::Figures
                                                             : TPracticeCharacters::Letters)) {
        ShowOpenChoices();
        return;
    }
    Store_->Save(Session_->State());
    ShowOpenChoices();
    ShowProgress();
    AskNext();
    FocusQuestion();
}

void TForm3::ShowOpenChoices() {
    Ui::Form3& ui = *Ui_;
    const bool figures = Session_->Characters() == TPracticeCharacters::Figures;
    ui.RadioButton8->setEnabled(Session_->WordsOpen() && !figures);
    ui.RadioButton9->setEnabled(Session_->WordsOpen());
    ui.CheckBox2->setEnabled(Session_->FiguresOpen());
    const QSignalBlocker quiet(ui.CheckBox2);
    ui.CheckBox2->setChecked(figures);
    const TPracticeExercise exercise = Session_->Exercise();
    for (QAbstractButton* button : {Exercise_.button(static_cast<int>(WayOf(exercise))),
                                    Kind_.button(static_cast<int>(KindOf(exercise)))}) {
        const QSignalBlocker quietButton(button);
        button->setChecked(true);
    }
}

void TForm3::Button1Click() {
    if (!Session_->Answers().empty()) {
        // Weeks of work: asked first, and kept as a backup that can be taken back once.
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Achtung"),
                        QStringLiteral("Neu beginnen? Alle bisherigen Antworten von „%1“ werden "
                                       "verworfen.\n\nDer bisherige Stand bleibt als Sicherung, "
                                       "die „Sicherung zurückholen“ einmal zurückholt.")
                            .arg(Store_->Learner()),
                        QMessageBox::Ok | QMessageBox::Cancel, this);
        box.button(QMessageBox::Ok)->setText(QStringLiteral("Neu beginnen"));
        box.button(QMessageBox::Cancel)->setText(QStringLiteral("Abbrechen"));
        box.setDefaultButton(QMessageBox::Cancel);
        PauseClock();
        const int chosen = box.exec();
        ResumeClock();
        if (chosen != QMessageBox::Ok) {
            return;
        }
        const QString error = Store_->KeepBackup(Session_->State());
        if (!error.isEmpty()) {
            ShowMessage(error + QStringLiteral("\n\nDie Übung geht weiter wie bisher."));
            return;
        }
    }
    StartSession();
    SaveState();
    FocusQuestion();
}

void TForm3::Button4Click() {
    PauseClock();
    bool ok = false;
    const QString name =
        QInputDialog::getText(this, QStringLiteral("Neue/r Lernende/r"), QStringLiteral("&Name:"),
                              QLineEdit::Normal, QString(), &ok)
            .simplified();
    ResumeClock();
    if (ok && !name.isEmpty()) {
        ChooseLearner(name);
    }
    FocusQuestion();
}

void TForm3::Button5Click() {
    QString message;
    const std::optional<TPracticeState> state = Store_->TakeBackup(message);
    if (!state) {
        ShowStoreState();
        ShowMessage(message);
        return;
    }
    RestoreSession(*state);
    SaveState();
    FocusQuestion();
}

void TForm3::ComboBox1Change(int index) {
    const QString learner = Ui_->ComboBox1->itemText(index);
    if (learner != Store_->Learner()) {
        ChooseLearner(learner);
    }
}

void TForm3::Button3Click() {
    PlayQuestion();
    FocusQuestion();
}

void TForm3::PlayQuestion() {
    const bool waiting =
        TextExercise() ? !Session_->PendingText().empty() : Session_->Pending().has_value();
    if (Way() != TPracticeWay::Hear || !waiting || !isVisible()) {
        return;
    }
    const QString error = Play_(QuestionColumns());
    if (!error.isEmpty()) {
        SoundFailed(error);
    }
}

void TForm3::SoundFailed(const QString& text) {
    // Questions that cannot be heard must not count: said, and back to the exercise before.
    ShowMessage(text);
    if (Way() == TPracticeWay::Hear) {
        Exercise_.button(static_cast<int>(LastWay_))->setChecked(true);
    }
}

void TForm3::ShowProgress() {
    Ui::Form3& ui = *Ui_;
    ShowOpenChoices();
    const TPracticeStats stats = ComputePracticeStats(Session_->Answers());
    const std::span<const char32_t> set = Session_->Set();

    QTableWidget* grid = ui.StringGrid1;
    grid->setRowCount(0);
    for (const TCharacterStats& c : stats.Characters) {
        if (c.Tries == 0 && std::find(set.begin(), set.end(), c.Character) == set.end()) {
            continue;
        }
        const int row = grid->rowCount();
        grid->insertRow(row);
        const TPracticeBox box = Session_->BoxOf(c.Character);
        const QStringList cells = {Name(c.Character),
                                   QString::number(c.Tries),
                                   ToQString(FormatPercentRight(c.Right, c.Tries)),
                                   ToQString(FormatMedianMs(c.MedianMs)),
                                   QString::number(box.Box),
                                   DueText(box, Session_->Today())};
        for (int column = 0; column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            if (column > 0) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            grid->setItem(row, column, item);
        }
    }

    ui.ListBox1->clear();
    for (const TConfusion& confusion : stats.Confusions) {
        ui.ListBox1->addItem(ToQString(ConfusionText(confusion)));
    }
    if (stats.Confusions.empty()) {
        ui.ListBox1->addItem(QStringLiteral("keine"));
    }
    ui.PaintBox2->SetStats(stats);
    ui.PaintBox3->SetStats(stats);
    ui.PaintBox4->SetDays(stats.Days);

    QStringList names;
    for (const char32_t c : set) {
        names.append(ShownCharacter(ToQString(std::u32string(1, c))));
    }
    QString summary = QStringLiteral("Zeichen im Satz: %1 (%2)")
                          .arg(set.size())
                          .arg(names.join(QLatin1Char(' ')));
    if (stats.RecentCount > 0) {
        summary += QStringLiteral("; von den letzten %1 richtig: %2 %")
                       .arg(stats.RecentCount)
                       .arg(ToQString(FormatPercentRight(stats.RecentRight, stats.RecentCount)));
    }
    if (const std::optional<double> speed = Session_->CharactersPerMinute()) {
        summary += QStringLiteral("; %1 Zeichen/min")
                       .arg(QLocale(QLocale::German).toString(*speed, 'f', 1));
    }
    ui.Label10->setText(summary);
}

void TForm3::Button2Click() {
    if (Session_->Answers().empty()) {
        ShowMessage(QStringLiteral("Noch keine Antwort: Es gibt kein Ergebnis zu speichern."));
        return;
    }
    PauseClock();
    QString fileName = QFileDialog::getSaveFileName(this, QStringLiteral("Ergebnis speichern"),
                                                    Folder_.Suggest(QStringLiteral("Übung.csv")),
                                                    QStringLiteral("CSV-Datei (*.csv)"));
    ResumeClock();
    if (fileName.isEmpty()) {
        return;
    }
    if (QFileInfo(fileName).suffix().toLower() != QStringLiteral("csv")) {
        fileName += QStringLiteral(".csv");
    }
    Folder_.Chosen(fileName);
    SaveResult(fileName);
}

bool TForm3::SaveResult(const QString& fileName) {
    const std::string csv = WritePracticeCsv(ComputePracticeStats(Session_->Answers()));
    // The result goes to a file beside the old one, which it replaces only once it is whole.
    QSaveFile file(fileName);
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        written = file.write(csv.data(), static_cast<qint64>(csv.size())) ==
                  static_cast<qint64>(csv.size());
    }
    written = written && file.commit();
    if (!written) {
        const QString reason = file.errorString();
        file.cancelWriting();
        ShowMessage(QStringLiteral("Das Ergebnis konnte nicht gespeichert werden:\n%1\n\n%2")
                        .arg(QDir::toNativeSeparators(fileName), reason));
        return false;
    }
    return true;
}

void TForm3::ShowMessage(const QString& text) {
    // The time a box stands does not count against the learner.
    PauseClock();
    telquinta::ShowMessage(text, this);
    ResumeClock();
}

} // namespace telquinta
