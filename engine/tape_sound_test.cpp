// SPDX-License-Identifier: GPL-3.0-or-later
// The line signal: tones and step lengths measured from the samples' zero crossings, phase
// continuity, chunked reading, the column of a sample and the WAV file's header.
#include "engine/tape_sound.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <numbers>
#include <string>

namespace telquinta {
namespace {

using Samples = std::vector<std::int16_t>;

// A column as the tape reads it; only the value and the length count for its sound.
TColumn Col(unsigned value, int length) {
    TColumn column;
    column.Value = value;
    column.Length = length;
    return column;
}

TTapeSound SoundOf(const std::vector<TColumn>& columns) {
    return TTapeSound(columns.size(), [columns](std::size_t i) { return columns.at(i); });
}

Samples ReadAll(TTapeSound sound, std::size_t chunk = 1000) {
    Samples samples;
    Samples buffer(chunk);
    while (const std::size_t count = sound.Read(buffer)) {
        samples.insert(samples.end(), buffer.begin(),
                       buffer.begin() + static_cast<std::ptrdiff_t>(count));
    }
    return samples;
}

// A run of one tone: where it starts and how long it lasts, in samples.
struct ToneRun {
    bool Mark = false;
    double Start = 0;
    double Length = 0;
};

// Splits the signal into runs of one tone by the times between its zero crossings (found to a
// fraction of a sample by linear interpolation): a half period of the mark tone lasts 2.77
// samples, one of the space tone 3.14.
std::vector<ToneRun> ToneRuns(const Samples& samples) {
    std::vector<double> crossings;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        const double a = samples[i - 1];
        const double b = samples[i];
        if ((a < 0 && b >= 0) || (a >= 0 && b < 0)) {
            crossings.push_back(static_cast<double>(i - 1) + a / (a - b));
        }
    }
    const double markHalf = TTapeSound::SampleRate / (2.0 * TTapeSound::MarkHz);
    const double spaceHalf = TTapeSound::SampleRate / (2.0 * TTapeSound::SpaceHz);
    std::vector<ToneRun> runs;
    for (std::size_t i = 1; i < crossings.size(); ++i) {
        const double half = crossings[i] - crossings[i - 1];
        const bool mark = std::abs(half - markHalf) < std::abs(half - spaceHalf);
        if (runs.empty() || runs.back().Mark != mark) {
            runs.push_back({mark, crossings[i - 1], 0});
        }
        runs.back().Length = crossings[i] - runs.back().Start;
    }
    return runs;
}

struct ColumnCase {
    const char* Name;
    TColumn Column;
    // The tone of each run after the lead-in and its length in steps.
    std::vector<std::pair<bool, double>> Runs;
};

void PrintTo(const ColumnCase& c, std::ostream* out) {
    *out << c.Name;
}

class OneColumnTest : public ::testing::TestWithParam<ColumnCase> {};

// Each step's tone and length, found as a receiver finds them. A run's ends are known to about
// a half period of its tone.
TEST_P(OneColumnTest, SendsEachStepAtItsToneForItsTime) {
    const ColumnCase& c = GetParam();
    const std::vector<ToneRun> runs = ToneRuns(ReadAll(SoundOf({c.Column})));
    ASSERT_EQ(runs.size(), c.Runs.size() + 1);
    EXPECT_TRUE(runs[0].Mark);
    EXPECT_NEAR(runs[0].Start + runs[0].Length, TTapeSound::LeadSamples, 4.0);
    double start = TTapeSound::LeadSamples;
    for (std::size_t i = 0; i < c.Runs.size(); ++i) {
        const ToneRun& run = runs[i + 1];
        const double length = c.Runs[i].second * TTapeSound::StepSamples;
        EXPECT_EQ(run.Mark, c.Runs[i].first) << "run " << i;
        EXPECT_NEAR(run.Start, start, 4.0) << "run " << i;
        // The last run goes on through the fade.
        if (i + 1 < c.Runs.size()) {
            EXPECT_NEAR(run.Length, length, 6.0) << "run " << i;
        }
        start += length;
    }
}

constexpr bool M = true;
constexpr bool S = false;

INSTANTIATE_TEST_SUITE_P(
    Columns, OneColumnTest,
    ::testing::Values(
        // Start step, the five elements, the stop step of one and a half steps.
        ColumnCase{
            "alternating", Col(0b10101, 5), {{S, 1}, {M, 1}, {S, 1}, {M, 1}, {S, 1}, {M, 2.5}}},
        ColumnCase{"other_alternation",
                   Col(0b01010, 5),
                   {{S, 2}, {M, 1}, {S, 1}, {M, 1}, {S, 1}, {M, 1.5}}},
        ColumnCase{"all_holes", Col(0b11111, 5), {{S, 1}, {M, 6.5}}},
        ColumnCase{"no_holes", Col(0b00000, 5), {{S, 6}, {M, 1.5}}},
        ColumnCase{"letter_H", Col(0b00101, 5), {{S, 3}, {M, 1}, {S, 1}, {M, 2.5}}},
        // The missing elements of an incomplete column have no current.
        ColumnCase{
            "three_of_five", Col(0b101, 3), {{S, 1}, {M, 1}, {S, 1}, {M, 1}, {S, 2}, {M, 1.5}}},
        ColumnCase{"one_bit", Col(0b1, 1), {{S, 1}, {M, 1}, {S, 4}, {M, 1.5}}},
        // A column with a character other than "0" and "1" has no holes to send.
        ColumnCase{"no_value", Col(NoValue, 5), {{S, 6}, {M, 1.5}}}),
    [](const auto& info) { return std::string(info.param.Name); });

// Each sample follows from the two before it by the recurrence of a sine at the tone of its step,
// to within what the change of tone and rounding allow; a phase that jumps or starts again at a
// step boundary breaks it by up to twice the amplitude.
TEST(TapeSound, KeepsThePhaseAcrossSteps) {
    const std::vector<TColumn> columns = {Col(0b10101, 5), Col(0b01010, 5), Col(0b11000, 5),
                                          Col(0b00111, 5)};
    const Samples samples = ReadAll(SoundOf(columns));
    const auto omega = [](int hz) { return 2.0 * std::numbers::pi * hz / TTapeSound::SampleRate; };
    double worst = 0;
    for (std::size_t i = TTapeSound::FadeSamples + 2; i < samples.size() - TTapeSound::FadeSamples;
         ++i) {
        double best = 1e9;
        for (int hz : {TTapeSound::MarkHz, TTapeSound::SpaceHz}) {
            const double predicted = 2.0 * std::cos(omega(hz)) * samples[i - 1] - samples[i - 2];
            best = std::min(best, std::abs(predicted - samples[i]));
        }
        worst = std::max(worst, best);
    }
    EXPECT_LT(worst, 0.25 * TTapeSound::Amplitude);
}

// The envelope at the two ends: no sudden step from silence to the full tone or back.
TEST(TapeSound, FadesInAndOut) {
    const Samples samples = ReadAll(SoundOf({Col(0b10000, 5)}));
    ASSERT_EQ(samples.size(), TTapeSound::SampleCount(1));
    EXPECT_EQ(samples.front(), 0);
    EXPECT_EQ(samples.back(), 0);
    for (std::size_t i = 0; i < TTapeSound::FadeSamples; ++i) {
        const double limit = TTapeSound::Amplitude * static_cast<double>(i + 1) /
                                 static_cast<double>(TTapeSound::FadeSamples) +
                             1;
        EXPECT_LE(std::abs(samples[i]), limit) << i;
        EXPECT_LE(std::abs(samples[samples.size() - 1 - i]), limit) << i;
    }
}

// However the samples are asked for, they are the same.
TEST(TapeSound, GivesTheSameSamplesInAnyChunks) {
    const std::vector<TColumn> columns = {Col(0b11011, 5), Col(0b00100, 5), Col(0b10, 2)};
    const Samples whole = ReadAll(SoundOf(columns), 100000);
    ASSERT_EQ(whole.size(), TTapeSound::SampleCount(columns.size()));
    for (std::size_t chunk :
         {std::size_t{1}, std::size_t{7}, TTapeSound::StepSamples, TTapeSound::ColumnSamples + 1}) {
        EXPECT_EQ(ReadAll(SoundOf(columns), chunk), whole) << "chunks of " << chunk;
    }
}

// A million columns: the first chunk asks only for the first column, and reading on asks each
// column once, in order.
TEST(TapeSound, ReadsEachColumnOnlyWhenItsTurnComes) {
    std::vector<std::size_t> asked;
    TTapeSound sound(1'000'000, [&asked](std::size_t i) {
        asked.push_back(i);
        return Col(static_cast<unsigned>(i % 32), 5);
    });
    Samples chunk(TTapeSound::LeadSamples + 1);
    EXPECT_EQ(sound.Read(chunk), chunk.size());
    EXPECT_EQ(asked, std::vector<std::size_t>{0});
    chunk.resize(TTapeSound::ColumnSamples * 3);
    EXPECT_EQ(sound.Read(chunk), chunk.size());
    EXPECT_EQ(asked, (std::vector<std::size_t>{0, 1, 2, 3}));
    EXPECT_EQ(sound.Position(), TTapeSound::LeadSamples + 1 + TTapeSound::ColumnSamples * 3);
    EXPECT_FALSE(sound.AtEnd());
}

TEST(TapeSound, EndsAfterTheFadeAndThenGivesNothing) {
    TTapeSound sound = SoundOf({Col(0b1, 5)});
    Samples buffer(TTapeSound::SampleCount(1) + 10);
    EXPECT_EQ(sound.Read(buffer), TTapeSound::SampleCount(1));
    EXPECT_TRUE(sound.AtEnd());
    EXPECT_EQ(sound.Read(buffer), 0U);
}

TEST(TapeSound, WithoutColumnsSendsTheLeadInAlone) {
    const Samples samples = ReadAll(SoundOf({}));
    EXPECT_EQ(samples.size(), TTapeSound::LeadSamples + TTapeSound::FadeSamples);
    for (const ToneRun& run : ToneRuns(samples)) {
        // The fade's first crossings are rounded from a few units.
        EXPECT_TRUE(run.Mark || run.Length < 10) << run.Start;
    }
}

TEST(TapeSound, TellsTheColumnOfASample) {
    const TTapeSound sound = SoundOf({Col(1, 5), Col(2, 5), Col(3, 5)});
    constexpr std::uint64_t Lead = TTapeSound::LeadSamples;
    constexpr std::uint64_t Column = TTapeSound::ColumnSamples;
    const std::pair<std::uint64_t, std::optional<std::size_t>> cases[] = {
        {0, std::nullopt},
        {Lead - 1, std::nullopt},
        {Lead, 0},
        {Lead + Column - 1, 0},
        {Lead + Column, 1},
        {Lead + 3 * Column - 1, 2},
        {Lead + 3 * Column, std::nullopt},
        {TTapeSound::SampleCount(3), std::nullopt},
        {~std::uint64_t{0}, std::nullopt},
    };
    for (const auto& [sample, column] : cases) {
        EXPECT_EQ(sound.ColumnOfSample(sample), column) << "sample " << sample;
    }
}

std::uint32_t LittleEndian(const std::vector<std::uint8_t>& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | bytes.at(at + static_cast<std::size_t>(i));
    }
    return value;
}

TEST(BuildWave, WritesAPcmHeaderAndTheSamples) {
    const std::vector<TColumn> columns = {Col(0b00101, 5), Col(0b11000, 5)};
    const std::optional<std::vector<std::uint8_t>> file = BuildWave(SoundOf(columns));
    ASSERT_TRUE(file.has_value());
    const std::vector<std::uint8_t>& bytes = *file;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(2 * TTapeSound::SampleCount(2));
    ASSERT_EQ(bytes.size(), 44 + dataBytes);
    const auto tag = [&bytes](std::size_t at) {
        return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                           bytes.begin() + static_cast<std::ptrdiff_t>(at) + 4);
    };
    EXPECT_EQ(tag(0), "RIFF");
    EXPECT_EQ(tag(8), "WAVE");
    EXPECT_EQ(tag(12), "fmt ");
    EXPECT_EQ(tag(36), "data");
    const struct {
        const char* Field;
        std::size_t At;
        int Size;
        std::uint32_t Expected;
    } fields[] = {
        {"riff size", 4, 4, 36 + dataBytes},
        {"fmt size", 16, 4, 16},
        {"format pcm", 20, 2, 1},
        {"channels", 22, 2, 1},
        {"sample rate", 24, 4, 8000},
        {"bytes a second", 28, 4, 16000},
        {"block align", 32, 2, 2},
        {"bits a sample", 34, 2, 16},
        {"data size", 40, 4, dataBytes},
    };
    for (const auto& field : fields) {
        EXPECT_EQ(LittleEndian(bytes, field.At, field.Size), field.Expected) << field.Field;
    }
    const Samples samples = ReadAll(SoundOf(columns));
    for (std::size_t i = 0; i < samples.size(); i += 97) {
        EXPECT_EQ(static_cast<std::int16_t>(LittleEndian(bytes, 44 + 2 * i, 2)), samples[i]);
    }
}

// What RIFF's 32-bit sizes cannot hold is refused before anything is made.
TEST(BuildWave, RefusesMoreThanRiffCanHold) {
    static_assert(44 - 8 + 2 * TTapeSound::SampleCount(MaxWaveColumns) <= 0xFFFFFFFFULL);
    static_assert(44 - 8 + 2 * TTapeSound::SampleCount(MaxWaveColumns + 1) > 0xFFFFFFFFULL);
    constexpr std::size_t TooMany = MaxWaveColumns + 1;
    bool asked = false;
    const TTapeSound sound(TooMany, [&asked](std::size_t) {
        asked = true;
        return TColumn{};
    });
    EXPECT_FALSE(BuildWave(sound).has_value());
    EXPECT_FALSE(asked);
    EXPECT_TRUE(BuildWaveHeader(TTapeSound::SampleCount(MaxWaveColumns)).has_value());
    EXPECT_TRUE(BuildWaveHeader((0xFFFFFFFFULL - 36) / 2).has_value());
    EXPECT_FALSE(BuildWaveHeader((0xFFFFFFFFULL - 36) / 2 + 1).has_value());
    EXPECT_FALSE(BuildWaveHeader(~std::uint64_t{0}).has_value());
}

} // namespace
} // namespace telquinta
