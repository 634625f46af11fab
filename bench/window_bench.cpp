// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the main window from the click to the result: the real form on the offscreen
// platform, clicked as a user clicks it, timed until the output view holds its new text and has
// been painted. Beside each case the engine's calls for the same input are timed on their own,
// and a bare QPlainTextEdit of the output view's size and font is given the text the click left
// there. A table at the end sets each median against its target and gives the engine's share of
// it and how much faster it is than the bare view.
#include "bench/median_reporter.h"
#include "engine/five_blocks.h"
#include "engine/murray_code.h"
#include "engine/murray_decode.h"
#include "engine/pattern_state.h"
#include "engine/random_patterns.h"
#include "engine/stream_compare.h"
#include "main/form1.h"
#include "main/start_up.h"
#include "memo/memo_view.h"
#include "platform/radio_group.h"
#include "platform/text_convert.h"
#include "testing/test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace telquinta {
namespace {

using testing::Click;
using testing::ClickItem;

constexpr int MaxCount = 30000; // the bit-count scroll bar's maximum
constexpr qsizetype KiB = 1024;
constexpr qsizetype MiB = 1024 * KiB;

// Inputs as a user pastes them. Fixed seeds, so every run measures the same texts.
class InputMaker {
public:
    // Prose as typed in a word processor: mixed case, umlauts and "ß", numbers, punctuation and
    // line breaks.
    QString German(qsizetype n) {
        static const std::array<const char*, 48> Words = {
            "Der",       "die",         "das",        "Fernschreiber", "überträgt",
            "Nachricht", "über",        "große",      "Entfernungen",  "Straße",
            "Grüße",     "Ämter",       "Öffnung",    "mit",           "fünf",
            "Schritten", "je",          "Zeichen",    "und",           "Lochstreifen",
            "wird",      "gelesen",     "Café",       "Übermittlung",  "schön",
            "heißt",     "Bahnhof",     "Zug",        "Uhr",           "im",
            "Jahr",      "Telegramm",   "Empfänger",  "Absender",      "Börse",
            "Kurse",     "Mädchen",     "Köln",       "München",       "Düsseldorf",
            "ein",       "Schlüssel",   "Zufall",     "gleich",        "Strom",
            "„Achtung“", "Empfangsamt", "Wörterbuch",
        };
        static const std::array<const char*, 12> Gaps = {
            " ", " ", " ", " ", " ", " ", " ", ", ", ". ", ".\n", "! ", " – ",
        };
        std::uniform_int_distribution<std::size_t> word(0, Words.size() - 1);
        std::uniform_int_distribution<std::size_t> gap(0, Gaps.size() - 1);
        std::uniform_int_distribution<int> percent(0, 99);
        std::uniform_int_distribution<int> number(1, 2030);
        QString text;
        text.reserve(n + 32);
        while (text.size() < n) {
            if (percent(Rng_) < 8) {
                text += QString::number(number(Rng_));
            } else {
                text += QString::fromUtf8(Words[word(Rng_)]);
            }
            text += QString::fromUtf8(Gaps[gap(Rng_)]);
        }
        text.truncate(n);
        return text;
    }

    // Code groups with their spaces, as copied from the output view: whole groups only.
    QString CodeGroups(qsizetype n) {
        const qsizetype group = MurrayTable::GroupLength + 1;
        QString code;
        while (code.size() < n) {
            code += ToQString(EncodeText(PrepareText(ToText(German(n / 5)))));
        }
        code.truncate(n / group * group);
        return code;
    }

    QString Bits(qsizetype n) {
        std::bernoulli_distribution bit;
        QString text(n, u'0');
        for (QChar& c : text) {
            c = bit(Rng_) ? u'1' : u'0';
        }
        return text;
    }

private:
    std::mt19937_64 Rng_{20240611};
};

// The shown form, its controls found by name as the tests find them.
class Window {
public:
    Window() {
        Form_.show();
        if (!QTest::qWaitForWindowExposed(&Form_)) {
            qFatal("the window was not exposed");
        }
        // Notes what the cursor is when the output view receives a text.
        QObject::connect(Memo1(), &TMemo::ContentsChange, [this](int, int, int added) {
            if (added > 0) {
                const QCursor* cursor = QApplication::overrideCursor();
                WaitCursorSeen_ = cursor != nullptr && cursor->shape() == Qt::WaitCursor;
            }
        });
        // A bare plain text view of the output view's size and font, for the same texts.
        Plain_.setFont(Memo1()->font());
        Plain_.resize(Memo1()->size());
        Plain_.show();
        if (!QTest::qWaitForWindowExposed(&Plain_)) {
            qFatal("the plain view was not exposed");
        }
    }

    template <class T = QWidget>
    T* Find(const char* name) const {
        return testing::FindControl<T>(Form_, QString::fromLatin1(name));
    }
    TMemo* Memo1() const { return Find<TMemo>("Memo1"); }
    TMemo* Memo2() const { return Find<TMemo>("Memo2"); }
    TMemo* Memo3() const { return Find<TMemo>("Memo3"); }
    QPushButton* Button(const char* name) const { return Find<QPushButton>(name); }

    // "Wiederholen", then the function list; for patterns their type and length, item 2 of the
    // list being the one the reset selects.
    void Start(int function) {
        Click(Button("BitBtn1"));
        ClickItem(Find<TRadioGroup>("RadioGroup1"), function);
    }
    void StartPattern(bool bits, int count) {
        Click(Button("BitBtn1"));
        ClickItem(Find<TRadioGroup>("RadioGroup2"), bits ? 0 : 1);
        Find<QScrollBar>("ScrollBar1")->setValue(count);
    }

    // Pastes through the clipboard, as Ctrl+V does.
    static void Paste(TMemo* memo, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        memo->setFocus();
        memo->paste();
    }

    // Seconds from the click on the button until the output view has been painted. What the
    // set-up left to the event loop is done first, so that it is not counted.
    double ClickToResult(QPushButton* button) {
        QCoreApplication::processEvents();
        WaitCursorSeen_ = false;
        const auto start = std::chrono::steady_clock::now();
        Click(button);
        Memo1()->viewport()->repaint();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        return elapsed.count();
    }

    bool WaitCursorSeen() const { return WaitCursorSeen_; }

    // Seconds for the bare view to take the text whole and be painted.
    double PlainTakes(const QString& text) {
        Plain_.clear();
        QCoreApplication::processEvents();
        const auto start = std::chrono::steady_clock::now();
        Plain_.setPlainText(text);
        Plain_.viewport()->repaint();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        return elapsed.count();
    }

private:
    TForm1 Form_;
    QPlainTextEdit Plain_;
    bool WaitCursorSeen_ = false;
};

Window* TheWindow = nullptr;

struct Case {
    std::string name;
    double target; // seconds
    // Brings the window into the state before the click, and names the button to click.
    std::function<QPushButton*(Window&)> prepare;
    // Makes the engine's calls of the click for the same input, once; none where the click
    // makes none.
    std::function<std::function<void()>()> engine;
};

// The engine's calls of function 0 and 1 on the text that is pasted, converted beforehand as the
// handler converts it.
std::function<void()> EngineEncode(const QString& typed) {
    return [input = ToText(typed)] {
        benchmark::DoNotOptimize(PreparedLength(input));
        const Text prepared = PrepareText(input);
        benchmark::DoNotOptimize(EncodeText(prepared).data());
    };
}

std::function<void()> EngineDecode(const QString& pasted) {
    return [input = ToText(pasted)] {
        benchmark::DoNotOptimize(DecodeBits(ExtractBits(CleanCodeInput(input))).data());
    };
}

std::vector<Case> Cases() {
    // Each input is made when the first case that needs it runs, each from its own generator, so
    // that it is the same whichever cases run.
    // The window's case and the engine's for the same text, made once.
    const auto german = [](qsizetype n) {
        const auto text = std::make_shared<QString>();
        const auto make = [n, text] {
            if (text->isEmpty()) {
                *text = InputMaker().German(n);
            }
            return *text;
        };
        return std::make_pair(
            [make](Window& w) {
                w.Start(0);
                Window::Paste(w.Memo2(), make());
                return w.Button("Button1");
            },
            [make] { return EngineEncode(make()); });
    };
    const auto pattern = [](bool bits) {
        return [bits](Window& w) {
            w.StartPattern(bits, MaxCount);
            return w.Button("Button1");
        };
    };
    const auto drawPattern = [](bool bits) {
        return [bits]() -> std::function<void()> {
            return [bits] {
                TPatternState state;
                benchmark::DoNotOptimize(GeneratePattern(state, MaxCount, bits).data());
            };
        };
    };
    // The block toggle after a run of function 2; removing blocks after writing them.
    const auto toggle = [](bool remove) {
        return [remove](Window& w) {
            w.StartPattern(true, MaxCount);
            Click(w.Button("Button1"));
            if (remove) {
                Click(w.Button("Button2"));
            }
            return w.Button("Button2");
        };
    };
    const auto writeBlocks = [] {
        return [pattern = Text(MaxCount, U'1')] {
            benchmark::DoNotOptimize(WriteFiveBlocks(pattern, MaxCount).data());
        };
    };
    const auto code = std::make_shared<QString>();
    const auto makeCode = [code] {
        if (code->isEmpty()) {
            *code = InputMaker().CodeGroups(MiB);
        }
        return *code;
    };
    const auto streams = std::make_shared<std::pair<QString, QString>>();
    const auto makeStreams = [streams] {
        if (streams->first.isEmpty()) {
            InputMaker maker;
            streams->first = maker.Bits(MiB);
            streams->second = maker.Bits(MiB);
        }
        return *streams;
    };
    const auto [encodeSmall, engineEncodeSmall] = german(175 * KiB);
    const auto [encodeLarge, engineEncodeLarge] = german(MiB);
    return {
        {"pattern/bits/30000", 0.015, pattern(true), drawPattern(true)},
        {"pattern/digits/30000", 0.015, pattern(false), drawPattern(false)},
        {"toggle/write/30000", 0.015, toggle(false), writeBlocks},
        {"toggle/remove/30000", 0.015, toggle(true), nullptr},
        {"encode/175KiB", 0.3, encodeSmall, engineEncodeSmall},
        {"encode/1MiB", 2.0, encodeLarge, engineEncodeLarge},
        {"decode/1MiB", 0.3,
         [makeCode](Window& w) {
             w.Start(1);
             Window::Paste(w.Memo2(), makeCode());
             return w.Button("Button1");
         },
         [makeCode] { return EngineDecode(makeCode()); }},
        {"compare/1MiB", 0.3,
         [makeStreams](Window& w) {
             const auto [first, second] = makeStreams();
             w.Start(3);
             Window::Paste(w.Memo2(), first);
             Window::Paste(w.Memo3(), second);
             return w.Button("Button1");
         },
         [makeStreams]() -> std::function<void()> {
             const auto [first, second] = makeStreams();
             return [first = ToText(first), second = ToText(second)] {
                 benchmark::DoNotOptimize(CompareStreams(first, second));
             };
         }},
    };
}

void Measure(benchmark::State& state, const Case& c) {
    Window& w = *TheWindow;
    int waited = 0;
    for (auto _ : state) {
        QPushButton* button = c.prepare(w);
        state.SetIterationTime(w.ClickToResult(button));
        waited += w.WaitCursorSeen() ? 1 : 0;
    }
    // What the output view ends with, and how often the wait cursor was on when it got it.
    state.counters["out_chars"] = static_cast<double>(w.Memo1()->Length());
    state.counters["wait_cursor"] = benchmark::Counter(waited, benchmark::Counter::kAvgIterations);
    if (w.Memo1()->Length() == 0) {
        state.SkipWithError("the output view stayed empty");
    }
}

// The same text as the click leaves in the output view, given whole to the bare view.
void MeasurePlain(benchmark::State& state, const Case& c) {
    Window& w = *TheWindow;
    QPushButton* button = c.prepare(w);
    Click(button);
    const QString text = w.Memo1()->Text();
    for (auto _ : state) {
        state.SetIterationTime(w.PlainTakes(text));
    }
    state.counters["out_chars"] = static_cast<double>(text.size());
}

void MeasureEngine(benchmark::State& state, const Case& c) {
    const std::function<void()> calls = c.engine();
    for (auto _ : state) {
        calls();
    }
}

} // namespace
} // namespace telquinta

int main(int argc, char** argv) {
    using namespace telquinta;
    // The window's figures are those of the offscreen platform, whatever display there is.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    SetUpApplication(app); // the window as the program shows it: its fonts, icons and texts
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    Window window;
    TheWindow = &window;

    std::vector<std::pair<std::string, double>> targets;
    for (const Case& c : Cases()) {
        targets.emplace_back(c.name, c.target);
        benchmark::RegisterBenchmark(c.name.c_str(),
                                     [c](benchmark::State& state) { Measure(state, c); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        if (c.engine) {
            benchmark::RegisterBenchmark(bench::EngineName(c.name).c_str(),
                                         [c](benchmark::State& state) { MeasureEngine(state, c); })
                ->Unit(benchmark::kMillisecond);
        }
        benchmark::RegisterBenchmark(bench::PlainName(c.name).c_str(),
                                     [c](benchmark::State& state) { MeasurePlain(state, c); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }

    bench::TargetReporter reporter(
        targets, {.Engine = true, .Plain = true},
        "Target for the engine: a share under 10 % of every case; for the window, at least 3x "
        "faster than the bare QPlainTextEdit given the same text.\n");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
