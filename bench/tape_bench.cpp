// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the tape window on the offscreen platform: how long the open tape takes to catch
// up with a new text in the output view and paint it, and a repaint while scrolling, also with
// the Vernam strips shown under it. A table at the end sets each median against its target.
#include "bench/median_reporter.h"
#include "engine/murray_code.h"
#include "main/form1.h"
#include "memo/memo_view.h"
#include "platform/text_convert.h"
#include "tape/form2.h"
#include "tape/tape_model.h"
#include "tape/tape_view.h"
#include "tape/vernam_tape.h"
#include "tape/vernam_view.h"
#include "testing/test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <ostream>
#include <random>

namespace telquinta {
namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

class Window {
public:
    Window() {
        Form1_.show();
        if (!QTest::qWaitForWindowExposed(&Form1_)) {
            qFatal("the window was not exposed");
        }
        Memo1_ = testing::FindControl<TMemo>(Form1_, QStringLiteral("Memo1"));
        QTest::mouseClick(testing::FindControl<QPushButton>(Form1_, QStringLiteral("Button4")),
                          Qt::LeftButton);
        Form2_ = testing::FindControl<TForm2>(Form1_, QStringLiteral("Form2"));
        if (!QTest::qWaitForWindowExposed(Form2_)) {
            qFatal("the tape window was not exposed");
        }
        Tape_ = testing::FindControl<TTapeView>(*Form2_, QStringLiteral("PaintBox1"));
    }

    TForm1& Form1() { return Form1_; }
    TMemo& Memo1() const { return *Memo1_; }
    TTapeView& Tape() const { return *Tape_; }
    TForm2& Form2() const { return *Form2_; }

    // "Vernam" switched on or off, with the key of the item ("RadioButton3" random, ...).
    void SetVernam(bool on, const char* key = "RadioButton3") {
        auto* box = testing::FindControl<QCheckBox>(*Form2_, QStringLiteral("CheckBox2"));
        if (box->isChecked() != on) {
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        }
        if (on) {
            auto* item = testing::FindControl<QRadioButton>(*Form2_, QString::fromLatin1(key));
            QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(6, item->height() / 2));
        }
        QCoreApplication::processEvents();
    }
    // The tape and the strips under it repainted.
    void RepaintAll() {
        Tape_->viewport()->repaint();
        if (testing::FindControl<QCheckBox>(*Form2_, QStringLiteral("CheckBox2"))->isChecked()) {
            testing::FindControl<QWidget>(*Form2_, QStringLiteral("PaintBox4"))->repaint();
            testing::FindControl<QWidget>(*Form2_, QStringLiteral("PaintBox5"))->repaint();
        }
    }

    // Seconds from the moment Memo1 holds its new text until the tape has caught up and is
    // painted. What else the edit left to the event loop (Memo1's own repaint) is done after.
    double TapeCatchUp() {
        const auto start = Clock::now();
        Form2_->Model().Flush();
        RepaintAll();
        const double seconds = Since(start);
        QCoreApplication::processEvents();
        return seconds;
    }

private:
    TForm1 Form1_;
    TMemo* Memo1_ = nullptr;
    TForm2* Form2_ = nullptr;
    TTapeView* Tape_ = nullptr;
};

Window* TheWindow = nullptr;

// Letters and spaces as prose has them, with fixed seeds.
QString Letters(qsizetype n) {
    std::mt19937_64 rng(20261216);
    std::uniform_int_distribution<int> letter(0, 25);
    std::uniform_int_distribution<int> word(2, 9);
    QString text;
    text.reserve(n);
    while (text.size() < n) {
        for (int i = word(rng); i > 0 && text.size() < n; --i) {
            text += QChar(u'a' + letter(rng));
        }
        if (text.size() < n) {
            text += u' ';
        }
    }
    return text;
}

void PatternThenTape(benchmark::State& state) {
    Window& w = *TheWindow;
    auto* reset = testing::FindControl<QPushButton>(w.Form1(), QStringLiteral("BitBtn1"));
    auto* run = testing::FindControl<QPushButton>(w.Form1(), QStringLiteral("Button1"));
    auto* count = testing::FindControl<QScrollBar>(w.Form1(), QStringLiteral("ScrollBar1"));
    for (auto _ : state) {
        QTest::mouseClick(reset, Qt::LeftButton);
        count->setValue(30000);
        QCoreApplication::processEvents();
        QTest::mouseClick(run, Qt::LeftButton); // function 2 writes 30000 bits into Memo1
        state.SetIterationTime(w.TapeCatchUp());
    }
    state.counters["columns"] = w.Form2().Model().ColumnCount();
}

// With key null the strips are off; otherwise on, with the key of that item ("RadioButton3"
// random, "RadioButton6" the Lorenz machine, made anew for the whole message at every change).
void EncodeThenTape(benchmark::State& state, const char* key) {
    Window& w = *TheWindow;
    w.SetVernam(key != nullptr, key != nullptr ? key : "RadioButton3");
    // What function 0 writes into Memo1 for 1 MiB of text.
    static const QString code = ToQString(EncodeText(PrepareText(ToText(Letters(1 << 20)))));
    for (auto _ : state) {
        w.Memo1().Clear();
        QCoreApplication::processEvents();
        w.Memo1().SetText(code);
        state.SetIterationTime(w.TapeCatchUp());
    }
    state.counters["columns"] = w.Form2().Model().ColumnCount();
    w.SetVernam(false);
}

void ScrollRepaint(benchmark::State& state, const char* key) {
    Window& w = *TheWindow;
    w.SetVernam(key != nullptr, key != nullptr ? key : "RadioButton3");
    static const QString code = ToQString(EncodeText(PrepareText(ToText(Letters(1 << 20)))));
    if (w.Memo1().Length() != code.size()) {
        w.Memo1().SetText(code);
        QCoreApplication::processEvents();
    }
    QScrollBar* bar = w.Tape().horizontalScrollBar();
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> anywhere(0, bar->maximum());
    for (auto _ : state) {
        // A step, a page or a jump anywhere on the tape, each time repainted.
        const auto start = Clock::now();
        bar->setValue(anywhere(rng));
        w.RepaintAll();
        state.SetIterationTime(Since(start));
    }
    state.counters["columns"] = w.Form2().Model().ColumnCount();
    w.SetVernam(false);
}

// The random key drawn afresh for the whole tape ("Neuer Schlüssel") and the strips repainted,
// or the cipher copied to the clipboard as code groups.
void NewKey(benchmark::State& state, bool copying) {
    Window& w = *TheWindow;
    static const QString code = ToQString(EncodeText(PrepareText(ToText(Letters(1 << 20)))));
    if (w.Memo1().Length() != code.size()) {
        w.Memo1().SetText(code);
        QCoreApplication::processEvents();
    }
    w.SetVernam(true);
    auto* again = testing::FindControl<QPushButton>(w.Form2(), QStringLiteral("Button3"));
    auto* copy = testing::FindControl<QPushButton>(w.Form2(), QStringLiteral("Button4"));
    for (auto _ : state) {
        const auto start = Clock::now();
        QTest::mouseClick(copying ? copy : again, Qt::LeftButton);
        w.RepaintAll();
        state.SetIterationTime(Since(start));
    }
    state.counters["columns"] = w.Form2().Model().ColumnCount();
    w.SetVernam(false);
}

} // namespace
} // namespace telquinta

int main(int argc, char** argv) {
    using namespace telquinta;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    Window window;
    TheWindow = &window;
    benchmark::RegisterBenchmark("tape/pattern/30000", PatternThenTape)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5)
        ->Repetitions(5);
    benchmark::RegisterBenchmark("tape/encode/1MiB", EncodeThenTape, nullptr)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(5);
    benchmark::RegisterBenchmark("tape/scroll/1MiB", ScrollRepaint, nullptr)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(50)
        ->Repetitions(5);
    benchmark::RegisterBenchmark("tape/encode/1MiB/vernam", EncodeThenTape, "RadioButton3")
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(5);
    benchmark::RegisterBenchmark("tape/scroll/1MiB/vernam", ScrollRepaint, "RadioButton3")
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(50)
        ->Repetitions(5);
    benchmark::RegisterBenchmark("tape/encode/1MiB/lorenz", EncodeThenTape, "RadioButton6")
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(5);
    benchmark::RegisterBenchmark("tape/scroll/1MiB/lorenz", ScrollRepaint, "RadioButton6")
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(50)
        ->Repetitions(5);
    benchmark::RegisterBenchmark("tape/vernam/newkey/1MiB", NewKey, false)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3)
        ->Repetitions(5);
    benchmark::RegisterBenchmark("tape/vernam/copy/1MiB", NewKey, true)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(5);
    bench::TargetReporter reporter({{"tape/pattern/30000", 0.015},
                                    {"tape/encode/1MiB", 0.100},
                                    {"tape/scroll/1MiB", 0.016},
                                    {"tape/encode/1MiB/vernam", 0.100},
                                    {"tape/scroll/1MiB/vernam", 0.016},
                                    {"tape/vernam/newkey/1MiB", 0.100},
                                    {"tape/vernam/copy/1MiB", 0.500},
                                    {"tape/encode/1MiB/lorenz", 0.100},
                                    {"tape/scroll/1MiB/lorenz", 0.016}},
                                   {});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
