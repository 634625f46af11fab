// SPDX-License-Identifier: GPL-3.0-or-later
// The WAV file of a tape read back by real decoding software: Debian's minimodem, set to 50 baud
// Baudot with one and a half stop bits at our two tones, must give exactly the tape's groups
// (one line each, element 1 first) and, as text, its letters.
#include "engine/murray_code.h"
#include "engine/tape_sound.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>

namespace telquinta {
namespace {

// A column as the tape reads it; only the value and the length count for its sound.
TColumn Col(unsigned value, int length) {
    TColumn column;
    column.Value = value;
    column.Length = length;
    return column;
}

struct TapeCase {
    const char* Name;
    // Code groups separated by spaces; an incomplete column has fewer than five bits.
    std::string Groups;
    // The groups minimodem decodes, one a line.
    std::string Binary;
    // What it prints without --binary-output; only for tapes without function groups other
    // than the shifts and the space, which it prints in its own way.
    std::string Letters;
};

void PrintTo(const TapeCase& c, std::ostream* out) {
    *out << c.Name;
}

std::vector<TColumn> Columns(const std::string& groups) {
    std::vector<TColumn> columns;
    std::istringstream in(groups);
    for (std::string group; in >> group;) {
        columns.push_back(Col(static_cast<unsigned>(std::stoul(group, nullptr, 2)),
                              static_cast<int>(group.size())));
    }
    return columns;
}

std::string GroupsOf(const std::string& letters) {
    std::string groups;
    for (char letter : letters) {
        const auto group = MurrayTable::GroupFor(static_cast<char32_t>(letter));
        groups.append(group->begin(), group->end());
        groups += ' ';
    }
    return groups;
}

std::string Lines(const std::string& groups) {
    std::string lines;
    std::istringstream in(groups);
    for (std::string group; in >> group;) {
        lines += group + '\n';
    }
    return lines;
}

std::string AllGroups() {
    std::string groups;
    for (unsigned value = 0; value < 32; ++value) {
        for (int bit = 4; bit >= 0; --bit) {
            groups += ((value >> bit) & 1U) != 0 ? '1' : '0';
        }
        groups += ' ';
    }
    return groups;
}

// Everything the program printed on its standard output, or the reason it could not run.
std::string RunCommand(const std::string& command, int& status) {
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        status = -1;
        return {};
    }
    std::string output;
    char buffer[4096];
    while (const std::size_t count = std::fread(buffer, 1, sizeof buffer, pipe)) {
        output.append(buffer, count);
    }
    status = ::pclose(pipe);
    return output;
}

class WaveFileTest : public ::testing::TestWithParam<TapeCase> {
protected:
    void SetUp() override {
        File_ =
            std::filesystem::temp_directory_path() /
            ("telquinta-minimodem-" + std::to_string(::getpid()) + "-" + GetParam().Name + ".wav");
        const std::vector<TColumn> columns = Columns(GetParam().Groups);
        const auto bytes =
            BuildWave(TTapeSound(columns.size(), [columns](std::size_t i) { return columns[i]; }));
        ASSERT_TRUE(bytes.has_value());
        std::ofstream out(File_, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes->data()),
                  static_cast<std::streamsize>(bytes->size()));
        ASSERT_TRUE(out.good()) << File_;
    }
    void TearDown() override { std::filesystem::remove(File_); }

    std::string Decode(bool binary) {
        int status = 0;
        const std::string output =
            RunCommand(std::string("minimodem --rx -5 50 --stopbits 1.5 -M 1445 -S 1275 ") +
                           (binary ? "--binary-output " : "") + "-q -f '" + File_.string() + "'",
                       status);
        EXPECT_EQ(status, 0) << "minimodem failed (is the package minimodem installed?)";
        return output;
    }

    std::filesystem::path File_;
};

class GroupsTest : public WaveFileTest {};
class LettersTest : public WaveFileTest {};

TEST_P(GroupsTest, DecodesTheGroups) {
    EXPECT_EQ(Decode(true), GetParam().Binary);
}

TEST_P(LettersTest, DecodesTheLetters) {
    EXPECT_EQ(Decode(false), GetParam().Letters);
}

// minimodem returns to letters after a space, as ITA2 does not; so the figures tapes set the
// space only where a letters shift or the end follows.
const std::string Figures = "11011 11101 11001 10000 01010 00001 10101 11100 01100 00011 01101 "
                            "11000 10011 01110 11110 01001 00111 00110 10111 00100 ";

const TapeCase Tapes[] = {
    TapeCase{"letters", GroupsOf("HALLO WELT"), Lines(GroupsOf("HALLO WELT")), "HALLO WELT"},
    TapeCase{"alphabet", GroupsOf("THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG"),
             Lines(GroupsOf("THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG")),
             "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG"},
    TapeCase{"all_groups", AllGroups(), Lines(AllGroups()), ""},
    TapeCase{"figures", Figures + "11111 " + GroupsOf("ENDE"),
             Lines(Figures + "11111 " + GroupsOf("ENDE")), "1234567890-?:().,/ ENDE"},
    TapeCase{"figures_and_back", "11011 11101 11001 11111 10000 11011 00111 00110 11111 10000",
             Lines("11011 11101 11001 11111 10000 11011 00111 00110 11111 10000"), "12E.,E"},
    TapeCase{"single_column", "10000", "10000\n", "E"},
    // The missing elements of the last column go without current: "101" is sent as 10100.
    TapeCase{"incomplete_last_column", "00101 11000 101", "00101\n11000\n10100\n", "HAS"},
    TapeCase{"single_bit", "1", "10000\n", "E"}};

const auto CaseName = [](const auto& info) { return std::string(info.param.Name); };

INSTANTIATE_TEST_SUITE_P(Tapes, GroupsTest, ::testing::ValuesIn(Tapes), CaseName);

std::vector<TapeCase> TapesWithLetters() {
    std::vector<TapeCase> tapes;
    for (const TapeCase& tape : Tapes) {
        if (!tape.Letters.empty()) {
            tapes.push_back(tape);
        }
    }
    return tapes;
}

INSTANTIATE_TEST_SUITE_P(Tapes, LettersTest, ::testing::ValuesIn(TapesWithLetters()), CaseName);

} // namespace
} // namespace telquinta
