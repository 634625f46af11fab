// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the engine's operations, each beside a memcpy into a fresh buffer as large as
// the larger of its input and its result: the physical floor. At the end a table sets every
// operation against its memcpy and its sizes against each other.
#include "bench/median_reporter.h"
#include "engine/five_blocks.h"
#include "engine/murray_code.h"
#include "engine/murray_decode.h"
#include "engine/pattern_state.h"
#include "engine/random_patterns.h"
#include "engine/stream_compare.h"
#include "engine/text.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <climits>
#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <map>
#include <memory>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace telquinta {
namespace {

// Input sizes in characters. 1 Mi characters is a pasted 1 MiB file in a single-byte code page;
// the engine holds each character in four bytes, so that many more bytes pass through memory.
struct Size {
    const char* label;
    std::size_t characters;
};
constexpr std::array<Size, 3> TextSizes = {
    Size{"30000", 30000},
    Size{"1Mi", std::size_t{1} << 20},
    Size{"16Mi", std::size_t{1} << 24},
};

// What each operation reads, as the window would hand it over.
enum class InputKind {
    GermanText,   // typed or pasted prose: mixed case, umlauts, digits, punctuation, line breaks
    PreparedText, // PrepareText's result
    PastedCode,   // code groups as pasted, ten to a line
    CleanedCode,  // code groups with their spaces
    CodeBits,     // the bits of code groups
    BitPattern,   // random bits, as drawn for the block layout
    BitStreams,   // two random bit streams of the same length
};

struct Input {
    Text text;
    Text key; // CompareStreams' second text
};

// Fixed seeds, so every run measures the same texts.
class InputMaker {
public:
    Input Make(InputKind kind, std::size_t n) {
        Input input;
        switch (kind) {
        case InputKind::GermanText:
            input.text = German(n);
            break;
        case InputKind::PreparedText:
            input.text = Prepared(n);
            break;
        case InputKind::PastedCode:
            input.text = PastedCode(n);
            break;
        case InputKind::CleanedCode:
            input.text = Cut(EncodeText(Prepared(n / 6 + 1)), n);
            break;
        case InputKind::CodeBits:
            input.text = Cut(ExtractBits(EncodeText(Prepared(n / 5 + 1))), n);
            break;
        case InputKind::BitPattern:
            input.text = Bits(n);
            break;
        case InputKind::BitStreams:
            input.text = Bits(n);
            input.key = Bits(n);
            break;
        }
        return input;
    }

private:
    static Text Cut(Text text, std::size_t n) {
        text.resize(n);
        return text;
    }

    Text German(std::size_t n) {
        static constexpr std::array<TextView, 48> Words = {
            U"Der",       U"die",         U"das",        U"Fernschreiber", U"überträgt",
            U"Nachricht", U"über",        U"große",      U"Entfernungen",  U"Straße",
            U"Grüße",     U"Ämter",       U"Öffnung",    U"mit",           U"fünf",
            U"Schritten", U"je",          U"Zeichen",    U"und",           U"Lochstreifen",
            U"wird",      U"gelesen",     U"Café",       U"Übermittlung",  U"schön",
            U"heißt",     U"Bahnhof",     U"Zug",        U"Uhr",           U"im",
            U"Jahr",      U"Telegramm",   U"Empfänger",  U"Absender",      U"Börse",
            U"Kurse",     U"Mädchen",     U"Köln",       U"München",       U"Düsseldorf",
            U"ein",       U"Schlüssel",   U"Zufall",     U"gleich",        U"Strom",
            U"„Achtung“", U"Empfangsamt", U"Wörterbuch",
        };
        static constexpr std::array<TextView, 12> Gaps = {
            U" ", U" ", U" ", U" ", U" ", U" ", U" ", U", ", U". ", U".\r\n", U"! ", U" – ",
        };
        std::uniform_int_distribution<std::size_t> word(0, Words.size() - 1);
        std::uniform_int_distribution<std::size_t> gap(0, Gaps.size() - 1);
        std::uniform_int_distribution<int> percent(0, 99);
        std::uniform_int_distribution<int> number(1, 2030);
        Text text;
        text.reserve(n + 32);
        while (text.size() < n) {
            if (percent(Rng_) < 8) {
                for (char c : std::to_string(number(Rng_))) {
                    text.push_back(static_cast<char32_t>(c));
                }
            } else {
                text += Words[word(Rng_)];
            }
            text += Gaps[gap(Rng_)];
        }
        return Cut(std::move(text), n);
    }

    Text Prepared(std::size_t n) {
        Text text;
        while (text.size() < n) {
            text += PrepareText(German(n - text.size() + 16));
        }
        return Cut(std::move(text), n);
    }

    Text PastedCode(std::size_t n) {
        const Text code = EncodeText(Prepared(n / 6 + 1));
        constexpr std::size_t Line = 10 * (MurrayTable::GroupLength + 1);
        Text text;
        text.reserve(n + n / Line * 2 + 2);
        for (std::size_t i = 0; i < code.size() && text.size() < n; i += Line) {
            text.append(code, i, Line);
            text += U"\r\n";
        }
        return Cut(std::move(text), n);
    }

    Text Bits(std::size_t n) {
        std::bernoulli_distribution bit;
        Text text(n, U'0');
        for (char32_t& c : text) {
            c = bit(Rng_) ? U'1' : U'0';
        }
        return text;
    }

    std::mt19937_64 Rng_{20240611};
};

// The one input in use: the benchmarks of an operation and size run one after the other, and
// the large inputs are worth keeping only that long.
const Input& InputFor(InputKind kind, std::size_t n) {
    static InputMaker maker;
    static InputKind cachedKind{};
    static std::size_t cachedSize = 0;
    static Input cached;
    if (cachedSize != n || cachedKind != kind) {
        cached = Input{}; // so that two large inputs are never held at once
        cached = maker.Make(kind, n);
        cachedKind = kind;
        cachedSize = n;
    }
    return cached;
}

struct TextOperation {
    const char* name;
    InputKind input;
    Text (*run)(const Input&);
};

const std::array<TextOperation, 7> TextOperations = {
    TextOperation{"PrepareText", InputKind::GermanText,
                  [](const Input& in) { return PrepareText(in.text); }},
    TextOperation{"EncodeText", InputKind::PreparedText,
                  [](const Input& in) { return EncodeText(in.text); }},
    TextOperation{"CleanCodeInput", InputKind::PastedCode,
                  [](const Input& in) { return CleanCodeInput(in.text); }},
    TextOperation{"ExtractBits", InputKind::CleanedCode,
                  [](const Input& in) { return ExtractBits(in.text); }},
    TextOperation{"DecodeBits", InputKind::CodeBits,
                  [](const Input& in) { return DecodeBits(in.text); }},
    TextOperation{"CompareStreams", InputKind::BitStreams,
                  [](const Input& in) { return std::get<Text>(CompareStreams(in.text, in.key)); }},
    TextOperation{"WriteFiveBlocks", InputKind::BitPattern,
                  [](const Input& in) {
                      return WriteFiveBlocks(in.text, static_cast<std::int32_t>(in.text.size()));
                  }},
};

constexpr std::int32_t PatternLength = 30000;

// Bytes the memcpy beside an operation writes: as many as the operation's input text or its
// result holds, whichever is larger, so that the copy reads and writes at least as much memory
// as the operation's larger side. Found by the operation's own benchmark. The comparison's
// second text is not added: the copy stays the smaller task, which keeps the measure strict.
std::map<std::string, std::size_t>& CopyBytes() {
    static std::map<std::string, std::size_t> bytes;
    return bytes;
}

// Writes a fresh buffer each time, as each operation writes a fresh result: both come from the
// same allocator under the same settings (see main), so they pay for their pages alike. The
// source is made once, as the operation's input is.
void MeasureCopy(benchmark::State& state, std::size_t bytes) {
    const std::vector<unsigned char> source(bytes, 0x30);
    for (auto _ : state) {
        const auto target = std::make_unique_for_overwrite<unsigned char[]>(bytes);
        std::memcpy(target.get(), source.data(), bytes);
        benchmark::DoNotOptimize(target.get());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes));
}

// One row of the closing table: an operation at one size and its memcpy.
struct Row {
    std::string operation;
    std::string size;
    std::string name;
    std::string copyName;
};

std::size_t CopyBytesFor(const Input& input, const Text& result) {
    return std::max(input.text.size(), result.size()) * sizeof(char32_t);
}

std::vector<Row>& Rows() {
    static std::vector<Row> rows;
    return rows;
}

void RegisterTextOperation(const TextOperation& op, const Size& size) {
    const std::string name = std::string(op.name) + "/" + size.label;
    const std::string copyName = name + "/memcpy";
    Rows().push_back({op.name, size.label, name, copyName});
    const std::size_t n = size.characters;

    benchmark::RegisterBenchmark(name.c_str(), [op, n, name](benchmark::State& state) {
        const Input& input = InputFor(op.input, n);
        std::size_t copy = 0;
        for (auto _ : state) {
            Text result = op.run(input);
            benchmark::DoNotOptimize(result.data());
            copy = CopyBytesFor(input, result);
        }
        CopyBytes()[name] = copy;
        const std::size_t read = input.text.size() + (input.key.empty() ? 0 : input.text.size());
        state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                                static_cast<std::int64_t>(read * sizeof(char32_t)));
    })->Unit(benchmark::kMicrosecond);

    benchmark::RegisterBenchmark(copyName.c_str(), [op, n, name](benchmark::State& state) {
        auto known = CopyBytes().find(name);
        if (known == CopyBytes().end()) {
            const Input& input = InputFor(op.input, n);
            known = CopyBytes().emplace(name, CopyBytesFor(input, op.run(input))).first;
        }
        MeasureCopy(state, known->second);
    })->Unit(benchmark::kMicrosecond);
}

void RegisterPattern(bool bitMode) {
    const std::string name =
        std::string("GeneratePattern/") + (bitMode ? "bits" : "digits") + "/30000";
    Rows().push_back(
        {"GeneratePattern", bitMode ? "30000 bits" : "30000 digits", name, name + "/memcpy"});

    benchmark::RegisterBenchmark(name.c_str(), [bitMode](benchmark::State& state) {
        TPatternState pattern;
        for (auto _ : state) {
            Text result = GeneratePattern(pattern, PatternLength, bitMode);
            benchmark::DoNotOptimize(result.data());
            // Keeps the tally far from its ceiling, which would change the work done.
            pattern.ResetTally();
        }
        state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * PatternLength *
                                static_cast<std::int64_t>(sizeof(char32_t)));
    })->Unit(benchmark::kMicrosecond);

    benchmark::RegisterBenchmark((name + "/memcpy").c_str(), [](benchmark::State& state) {
        MeasureCopy(state, PatternLength * sizeof(char32_t));
    })->Unit(benchmark::kMicrosecond);
}

// The console report, followed by the table of ratios.
class SummaryReporter : public bench::MedianReporter {
public:
    SummaryReporter() : MedianReporter(OO_None) {}

    // CPU time beside the wall time: on a shared machine the wall time also counts the time other
    // processes held the core.
    void ReportRuns(const std::vector<Run>& reports) override {
        MedianReporter::ReportRuns(reports);
        for (const Run& run : reports) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const std::string name = run.run_name.function_name;
            if (!run.error_occurred &&
                (median || (run.run_type == Run::RT_Iteration && !CpuMedians_.contains(name)))) {
                CpuSeconds_[name] =
                    run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
                if (median) {
                    CpuMedians_.insert(name);
                }
            }
        }
    }

    // The growth from 1 Mi to 16 Mi is shown for the memcpy too: where the smaller input still
    // fits the caches and the larger does not, even the copy grows by more than the size.
    void Finalize() override {
        std::ostream& out = GetOutputStream();
        char line[200];
        std::snprintf(line, sizeof line,
                      "\n%-16s %-13s %11s %11s %6s %4s %11s %11s %6s %4s %9s %9s\n", "operation",
                      "size", "time", "memcpy", "ratio", "met", "cpu", "memcpy", "ratio", "met",
                      "16Mi/1Mi", "(memcpy)");
        out << line;
        for (const Row& row : Rows()) {
            const double* time = SecondsOf(row.name);
            const double* copy = SecondsOf(row.copyName);
            if (time == nullptr || copy == nullptr) {
                continue;
            }
            const double ratio = *time / *copy;
            const double cpu = CpuSeconds_.at(row.name);
            const double copyCpu = CpuSeconds_.at(row.copyName);
            const double cpuRatio = cpu / copyCpu;
            std::string met;
            std::string cpuMet;
            std::string growth;
            std::string copyGrowth;
            if (row.size == "16Mi") {
                met = ratio <= MaxRatio ? "yes" : "NO";
                cpuMet = cpuRatio <= MaxRatio ? "yes" : "NO";
                const std::string small = row.operation + "/1Mi";
                if (const double* smallTime = SecondsOf(small)) {
                    growth = Fixed(*time / *smallTime);
                }
                if (const double* smallCopy = SecondsOf(small + "/memcpy")) {
                    copyGrowth = Fixed(*copy / *smallCopy);
                }
            }
            std::snprintf(line, sizeof line,
                          "%-16s %-13s %11s %11s %6s %4s %11s %11s %6s %4s %9s %9s\n",
                          row.operation.c_str(), row.size.c_str(), Duration(*time).c_str(),
                          Duration(*copy).c_str(), Fixed(ratio).c_str(), met.c_str(),
                          Duration(cpu).c_str(), Duration(copyCpu).c_str(), Fixed(cpuRatio).c_str(),
                          cpuMet.c_str(), growth.c_str(), copyGrowth.c_str());
            out << line;
        }
        out << "Target for the text operations: at 16Mi a ratio of at most " << Fixed(MaxRatio)
            << ", where memory, not the loop, sets the pace.\n"
            << "The engine's share of each window case: see window_bench.\n";
    }

private:
    static constexpr double MaxRatio = 3;

    std::map<std::string, double> CpuSeconds_;
    std::set<std::string> CpuMedians_;

    static std::string Fixed(double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", value);
        return text;
    }

    static std::string Duration(double seconds) {
        char text[32];
        if (seconds >= 1e-3) {
            std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
        } else {
            std::snprintf(text, sizeof text, "%.1f us", seconds * 1e6);
        }
        return text;
    }
};

} // namespace
} // namespace telquinta

int main(int argc, char** argv) {
    using namespace telquinta;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // By default glibc serves blocks of more than 32 MiB with fresh pages and hands them back on
    // free, so at 16 Mi every call, and every memcpy beside it, would also pay the first touch of
    // each page, at 1 Mi not. On a virtual machine that first touch can cost more than all the
    // work on the text, which would bring every ratio near 1 and hide what the loops cost.
    // Keeping freed memory for reuse measures every size, the operation's result and the
    // memcpy's buffer alike, with no page faults in either: the stricter comparison.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
    RandomSource::Instance().Seed(1);
    for (const TextOperation& op : TextOperations) {
        for (const Size& size : TextSizes) {
            RegisterTextOperation(op, size);
        }
    }
    RegisterPattern(true);
    RegisterPattern(false);

    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
