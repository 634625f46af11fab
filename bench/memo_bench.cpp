// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the memos on huge texts, in the real window on the offscreen platform: a paste,
// a run of function 0 or 1, and a key, a wheel step or a punch of the tape window in a memo of
// 32 Mi characters, each timed from the action until the view has been painted. Beside each, a
// bare QPlainTextEdit of the same size and font is given the same text and the same action in
// the same run. A table at the end sets each median against its target and the bare view's.
#include "bench/median_reporter.h"
#include "engine/murray_code.h"
#include "main/form1.h"
#include "main/start_up.h"
#include "memo/memo_view.h"
#include "platform/radio_group.h"
#include "platform/text_convert.h"
#include "tape/form2.h"
#include "tape/tape_model.h"
#include "tape/tape_view.h"
#include "testing/test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QWheelEvent>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace telquinta {
namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

constexpr qsizetype MiB = 1024 * 1024;

// Prose with umlauts, numbers, punctuation and paragraphs, from a fixed seed.
QString Prose(qsizetype n) {
    static const char* const Words[] = {
        "Der",     "Fernschreiber", "überträgt", "die",  "Nachricht", "über", "große",
        "Straße",  "Grüße",         "Ämter",     "fünf", "Schritten", "und",  "Lochstreifen",
        "gelesen", "Café",          "heißt",     "Köln", "München",   "Zug",  "„Achtung“",
    };
    static const char* const Gaps[] = {" ", " ", " ", " ", ", ", ". ", ".\n", "! ", " – "};
    std::mt19937_64 rng(20261217);
    std::uniform_int_distribution<std::size_t> word(0, std::size(Words) - 1);
    std::uniform_int_distribution<std::size_t> gap(0, std::size(Gaps) - 1);
    std::uniform_int_distribution<int> number(0, 40);
    QString text;
    text.reserve(n + 32);
    while (text.size() < n) {
        if (number(rng) == 0) {
            text += QString::number(number(rng) * 50);
        } else {
            text += QString::fromUtf8(Words[word(rng)]);
        }
        text += QString::fromUtf8(Gaps[gap(rng)]);
    }
    text.truncate(n);
    return text;
}

QString Bits(qsizetype n) {
    std::mt19937_64 rng(16);
    std::bernoulli_distribution bit;
    QString text(n, u'0');
    for (QChar& c : text) {
        c = bit(rng) ? u'1' : u'0';
    }
    return text;
}

// Code groups as function 0 writes them, 32 Mi characters.
const QString& HugeCode() {
    static const QString code = [] {
        QString groups = ToQString(EncodeText(PrepareText(ToText(Prose(6 * MiB)))));
        while (groups.size() < 32 * MiB) {
            groups += groups.left(32 * MiB - groups.size());
        }
        groups.truncate(32 * MiB);
        return groups;
    }();
    return code;
}

// The program's window, its tape window, and a bare plain text view of Memo1's size and font.
class Window {
public:
    Window() {
        Form1_.show();
        if (!QTest::qWaitForWindowExposed(&Form1_)) {
            qFatal("the window was not exposed");
        }
        Plain_.setFont(Memo(1)->font());
        Plain_.resize(Memo(1)->size());
        Plain_.show();
        if (!QTest::qWaitForWindowExposed(&Plain_)) {
            qFatal("the plain view was not exposed");
        }
    }

    template <class T = QWidget>
    T* Find(const char* name) const {
        return testing::FindControl<T>(Form1_, QString::fromLatin1(name));
    }
    TMemo* Memo(int n) const { return Find<TMemo>(n == 1 ? "Memo1" : n == 2 ? "Memo2" : "Memo3"); }
    QPlainTextEdit& Plain() { return Plain_; }

    void Start(int function) {
        testing::Click(Find<QPushButton>("BitBtn1"));
        testing::ClickItem(Find<TRadioGroup>("RadioGroup1"), function);
        QCoreApplication::processEvents();
    }

    // The tape window, opened once.
    TTapeView& Tape() {
        if (Form2_ == nullptr) {
            testing::Click(Find<QPushButton>("Button4"));
            Form2_ = testing::FindControl<TForm2>(Form1_, QStringLiteral("Form2"));
            if (!QTest::qWaitForWindowExposed(Form2_)) {
                qFatal("the tape window was not exposed");
            }
        }
        return *testing::FindControl<TTapeView>(*Form2_, QStringLiteral("PaintBox1"));
    }
    TForm2& Form2() {
        Tape();
        return *Form2_;
    }

private:
    TForm1 Form1_;
    TForm2* Form2_ = nullptr;
    QPlainTextEdit Plain_;
};

Window* TheWindow = nullptr;

// The thread's processor time, which other processes on a busy machine do not inflate.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The processor time of the timed actions of the running case.
double CpuSum = 0;

// Seconds for the action, then the view's repaint.
double Timed(QWidget* viewport, const std::function<void()>& action) {
    QCoreApplication::processEvents();
    const double cpu = ThreadSeconds();
    const auto start = Clock::now();
    action();
    viewport->repaint();
    const double seconds = Since(start);
    CpuSum += ThreadSeconds() - cpu;
    QCoreApplication::processEvents();
    return seconds;
}

void Paste(QWidget* view, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    view->setFocus();
    if (auto* memo = qobject_cast<TMemo*>(view)) {
        memo->paste();
    } else {
        static_cast<QPlainTextEdit*>(view)->paste();
    }
}

// --- paste and run ---------------------------------------------------------------------------

void PasteProse(benchmark::State& state, bool plain) {
    Window& w = *TheWindow;
    const QString text = Prose(4 * MiB);
    for (auto _ : state) {
        if (plain) {
            w.Plain().clear();
            state.SetIterationTime(Timed(w.Plain().viewport(), [&] { Paste(&w.Plain(), text); }));
        } else {
            w.Start(0);
            state.SetIterationTime(Timed(w.Memo(2)->viewport(), [&] { Paste(w.Memo(2), text); }));
        }
    }
}

void PasteBits(benchmark::State& state, bool plain) {
    Window& w = *TheWindow;
    const QString text = Bits(16 * MiB);
    for (auto _ : state) {
        if (plain) {
            w.Plain().clear();
            state.SetIterationTime(Timed(w.Plain().viewport(), [&] { Paste(&w.Plain(), text); }));
        } else {
            w.Start(1);
            state.SetIterationTime(Timed(w.Memo(2)->viewport(), [&] { Paste(w.Memo(2), text); }));
        }
    }
}

// Function 0 on prose, or function 1 on bits: the click until Memo1 is painted; the bare view
// is given the text Memo1 got.
void Run(benchmark::State& state, int function, bool plain, qsizetype size) {
    Window& w = *TheWindow;
    const QString text = function == 0 ? Prose(size) : Bits(size);
    QString result;
    for (auto _ : state) {
        w.Start(function);
        Paste(w.Memo(2), text);
        if (plain) {
            if (result.isEmpty()) {
                testing::Click(w.Find<QPushButton>("Button1"));
                result = w.Memo(1)->Text();
            }
            w.Plain().clear();
            state.SetIterationTime(
                Timed(w.Plain().viewport(), [&] { w.Plain().setPlainText(result); }));
        } else {
            auto* button = w.Find<QPushButton>("Button1");
            state.SetIterationTime(Timed(w.Memo(1)->viewport(), [&] { testing::Click(button); }));
        }
    }
    state.counters["out_chars"] = static_cast<double>(w.Memo(1)->Length());
}

// The first key at the start of Memo1 right after function 0 wrote its code there: the one
// that would copy the whole text if the memo kept no room ahead. The bare view is given the
// same text and the same key.
void FirstKeyAfterRun(benchmark::State& state, bool plain) {
    Window& w = *TheWindow;
    const QString text = Prose(4 * MiB);
    for (auto _ : state) {
        w.Start(0);
        Paste(w.Memo(2), text);
        testing::Click(w.Find<QPushButton>("Button1"));
        QAbstractScrollArea* view = w.Memo(1);
        if (plain) {
            w.Plain().setPlainText(w.Memo(1)->Text());
            QTextCursor cursor = w.Plain().textCursor();
            cursor.setPosition(0);
            w.Plain().setTextCursor(cursor);
            view = &w.Plain();
        } else {
            w.Memo(1)->SetSelection(0, 0);
        }
        view->setFocus();
        QCoreApplication::processEvents();
        state.SetIterationTime(Timed(view->viewport(), [&] { QTest::keyClick(view, Qt::Key_1); }));
    }
}

// --- a key in 32 Mi characters ---------------------------------------------------------------

// TypeWithTape: a key typed into Memo1 with the tape window open, until the tape has caught up
// with it and is painted again.
enum class Action { Type, Backspace, Right, PageDown, Wheel, Punch, TypeWithTape };

void Key(benchmark::State& state, Action action, bool atStart, bool plain) {
    Window& w = *TheWindow;
    const QString& code = HugeCode();
    TMemo* memo = w.Memo(1);
    QAbstractScrollArea* view = plain ? static_cast<QAbstractScrollArea*>(&w.Plain()) : memo;
    if (plain ? w.Plain().document()->characterCount() - 1 != code.size()
              : memo->Length() != code.size()) {
        if (plain) {
            w.Plain().setPlainText(code);
        } else {
            memo->SetText(code);
        }
        QCoreApplication::processEvents();
    }
    const auto place = [&] {
        const int position = atStart ? 0 : static_cast<int>(code.size()) - 1;
        if (plain) {
            QTextCursor cursor = w.Plain().textCursor();
            cursor.setPosition(position);
            w.Plain().setTextCursor(cursor);
        } else {
            memo->SetSelection(position, position);
            memo->ensureCursorVisible();
        }
        view->setFocus();
        QCoreApplication::processEvents();
    };
    for (auto _ : state) {
        place();
        QWidget* painted = view->viewport();
        std::function<void()> act;
        switch (action) {
        case Action::Type:
            act = [&] { QTest::keyClick(view, Qt::Key_1); };
            break;
        case Action::TypeWithTape:
            if (plain) {
                act = [&] { QTest::keyClick(view, Qt::Key_1); };
            } else {
                TTapeView& tape = w.Tape();
                place();
                act = [&] {
                    QTest::keyClick(view, Qt::Key_1);
                    w.Form2().Model().Flush();
                    tape.repaint();
                };
            }
            break;
        case Action::Backspace:
            act = [&] { QTest::keyClick(view, Qt::Key_Backspace); };
            break;
        case Action::Right:
            act = [&] { QTest::keyClick(view, atStart ? Qt::Key_Right : Qt::Key_Left); };
            break;
        case Action::PageDown:
            act = [&] { QTest::keyClick(view, atStart ? Qt::Key_PageDown : Qt::Key_PageUp); };
            break;
        case Action::Wheel:
            act = [&] {
                const QPoint middle = view->viewport()->rect().center();
                QWheelEvent wheel(middle, view->viewport()->mapToGlobal(middle), QPoint(),
                                  QPoint(0, atStart ? -120 : 120), Qt::NoButton, Qt::NoModifier,
                                  Qt::NoScrollPhase, false);
                QApplication::sendEvent(view->viewport(), &wheel);
            };
            break;
        case Action::Punch:
            if (plain) {
                // What the tape window does to Memo1: one character replaced as one step.
                act = [&] {
                    QTextCursor cursor(w.Plain().document());
                    const int position = atStart ? 0 : static_cast<int>(code.size()) - 2;
                    cursor.setPosition(position);
                    cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
                    cursor.beginEditBlock();
                    cursor.insertText(cursor.selectedText() == u"1" ? QStringLiteral("0")
                                                                    : QStringLiteral("1"));
                    cursor.endEditBlock();
                };
            } else {
                TTapeView& tape = w.Tape();
                tape.setFocus();
                QTest::keyClick(&tape, atStart ? Qt::Key_Home : Qt::Key_End);
                QCoreApplication::processEvents();
                act = [&tape] { QTest::keyClick(&tape, Qt::Key_Space); };
            }
            break;
        }
        state.SetIterationTime(Timed(painted, act));
        if (action == Action::Type || action == Action::Backspace || action == Action::Punch ||
            action == Action::TypeWithTape) {
            // Back to the same text for the next round.
            if (plain) {
                w.Plain().undo();
            } else {
                memo->undo();
            }
        }
    }
}

struct Case {
    std::string Name;
    double Target; // seconds
    std::function<void(benchmark::State&, bool)> Body;
    int Rounds = 0; // 0: as many as its target suggests
};

std::vector<Case> Cases() {
    std::vector<Case> cases = {
        {"paste/prose/4MiB", 0.25, PasteProse},
        {"run0/prose/4MiB", 1.0, [](benchmark::State& s, bool p) { Run(s, 0, p, 4 * MiB); }},
        // About 32 Mi characters of code, nearly all the output view holds.
        {"run0/prose/5MiB", 1.0, [](benchmark::State& s, bool p) { Run(s, 0, p, 5 * MiB); }},
        {"run0/first-key/start", 0.016, FirstKeyAfterRun, 5},
        {"paste/bits/16Mi", 1.0, PasteBits},
        {"run1/bits/16Mi", 1.0, [](benchmark::State& s, bool p) { Run(s, 1, p, 16 * MiB); }},
    };
    const std::pair<const char*, Action> actions[] = {
        {"type", Action::Type},
        {"backspace", Action::Backspace},
        {"cursor", Action::Right},
        {"page", Action::PageDown},
        {"wheel", Action::Wheel},
        {"punch", Action::Punch},
        {"type/tape", Action::TypeWithTape},
    };
    for (const auto& [name, action] : actions) {
        for (const bool atStart : {false, true}) {
            cases.push_back({std::string("32Mi/") + name + (atStart ? "/start" : "/end"), 0.016,
                             [action = action, atStart](benchmark::State& s, bool p) {
                                 Key(s, action, atStart, p);
                             }});
        }
    }
    return cases;
}

// The case, with the processor time of its timed actions beside the wall time.
void WithCpu(benchmark::State& state, const Case& c, bool plain) {
    // The case's own loop calls Timed once a round, which sums its processor time.
    CpuSum = 0;
    c.Body(state, plain);
    state.counters["cpu_ms"] = benchmark::Counter(CpuSum * 1e3, benchmark::Counter::kAvgIterations);
    CpuSum = 0;
}

} // namespace
} // namespace telquinta

int main(int argc, char** argv) {
    using namespace telquinta;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    SetUpApplication(app);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // The bare view takes seconds for each of these; its cases run fewer rounds.
    const bool withPlain = !qEnvironmentVariableIsSet("TELQUINTA_BENCH_NO_PLAIN");
    Window window;
    TheWindow = &window;
    std::vector<std::pair<std::string, double>> targets;
    for (const Case& c : Cases()) {
        targets.emplace_back(c.Name, c.Target);
        benchmark::RegisterBenchmark(c.Name.c_str(),
                                     [c](benchmark::State& state) { WithCpu(state, c, false); })
            ->UseManualTime()
            ->Iterations(c.Rounds > 0     ? c.Rounds
                         : c.Target < 0.1 ? 20
                                          : 3)
            ->Unit(benchmark::kMillisecond);
        if (withPlain) {
            benchmark::RegisterBenchmark(bench::PlainName(c.Name).c_str(),
                                         [c](benchmark::State& state) { WithCpu(state, c, true); })
                ->UseManualTime()
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
        }
    }
    bench::TargetReporter reporter(targets, {.Engine = false, .Plain = true});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
