// SPDX-License-Identifier: GPL-3.0-or-later
// The one-pass operations on long random texts: preparation and decoding against the
// step-by-step model, the others against what their results must satisfy.
#include "engine/five_blocks.h"
#include "engine/murray_code.h"
#include "engine/murray_decode.h"
#include "engine/step_by_step_model.h"
#include "engine/stream_compare.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace telquinta {
namespace {

// Short ones, lengths around the group width, and one long enough for every mix of neighbours.
constexpr std::size_t Lengths[] = {0, 1, 2, 5, 6, 7, 11, 15, 16, 17, 511, 512, 513, 4097, 30001};

class LongTextTest : public ::testing::TestWithParam<std::size_t> {
protected:
    // length characters drawn from alphabet.
    Text Draw(TextView alphabet, std::size_t length) {
        std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
        Text text(length, U' ');
        for (char32_t& c : text) {
            c = alphabet[pick(Generator_)];
        }
        return text;
    }

private:
    std::mt19937 Generator_{static_cast<std::mt19937::result_type>(GetParam())};
};

// Mostly letters, as typed text is, with everything preparation treats differently.
constexpr TextView Prose = U"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ      0123456789"
                           U"\u00c4\u00d6\u00dc\u00df\u00e4\u00f6\u00fc\u00e9!.,\n\t\u00a0\u20ac"
                           U"\U0001F600\u00ff\u0100";
constexpr TextView CodeCharacters = U"0000011111     \n\r\tx2\u00b9\uff11";

bool AllOf(TextView text, TextView allowed) {
    return std::all_of(text.begin(), text.end(),
                       [allowed](char32_t c) { return allowed.find(c) != TextView::npos; });
}

// Whether part is whole with some of its characters left out and the rest in their order.
bool LeavesOut(TextView whole, TextView part) {
    std::size_t matched = 0;
    for (char32_t c : whole) {
        if (matched < part.size() && part[matched] == c) {
            ++matched;
        }
    }
    return matched == part.size();
}

TEST_P(LongTextTest, PrepareAndEncode) {
    const Text input = Draw(Prose, GetParam());
    const Text prepared = PrepareText(input);
    ASSERT_EQ(prepared, model::PrepareText(input));
    ASSERT_EQ(PreparedLength(input), prepared.size());
    const Text code = EncodeText(prepared);
    ASSERT_EQ(code.size(), (MurrayTable::GroupLength + 1) * prepared.size());
    ASSERT_EQ(DecodeBits(ExtractBits(code)), prepared);
    // Unprepared, only space and A to Z have a group: the same code as the prepared capitals.
    Text capitals = input;
    std::erase_if(capitals, [](char32_t c) { return c != U' ' && (c < U'A' || c > U'Z'); });
    ASSERT_EQ(EncodeText(input), EncodeText(capitals));
}

TEST_P(LongTextTest, CleanExtractAndDecode) {
    const Text input = Draw(CodeCharacters, GetParam());
    const Text cleaned = CleanCodeInput(input);
    const Text bits = ExtractBits(input);
    ASSERT_TRUE(AllOf(cleaned, U"01 "));
    ASSERT_TRUE(AllOf(bits, U"01"));
    // With every "0", "1" and space counted below, nothing kept is lost or moved.
    ASSERT_TRUE(LeavesOut(input, cleaned));
    ASSERT_TRUE(LeavesOut(input, bits));
    for (char32_t c : {U'0', U'1', U' '}) {
        const auto count = std::count(input.begin(), input.end(), c);
        ASSERT_EQ(std::count(cleaned.begin(), cleaned.end(), c), count);
        ASSERT_EQ(std::count(bits.begin(), bits.end(), c), c == U' ' ? 0 : count);
    }
    ASSERT_EQ(ExtractBits(cleaned), bits);
    ASSERT_EQ(DecodeBits(bits), model::DecodeBits(bits));
    ASSERT_EQ(DecodeBits(input), model::DecodeBits(input));
}

TEST_P(LongTextTest, CompareAndLayOut) {
    const Text first = Draw(U"01", GetParam());
    const Text key = Draw(U"01 ", GetParam() + 3);
    const CompareResult result = CompareStreams(first, key);
    ASSERT_TRUE(std::holds_alternative<Text>(result));
    const Text& joined = std::get<Text>(result);
    ASSERT_EQ(joined.size(), first.size());
    for (std::size_t k = 0; k < first.size(); ++k) {
        ASSERT_EQ(joined[k] == U'1', first[k] != key[k]) << k;
    }
    // Joined twice with the same bits, bits come back.
    const Text bitKey = Draw(U"01", GetParam() + 5);
    ASSERT_EQ(CompareStreams(std::get<Text>(CompareStreams(first, bitKey)), bitKey),
              CompareResult(first));

    const auto count = static_cast<std::int32_t>(first.size());
    for (std::int32_t c : {count, count - 1, count / 2, count + 7}) {
        const Text blocks = WriteFiveBlocks(first, c);
        const std::size_t laid =
            std::clamp<std::size_t>(static_cast<std::size_t>(std::max(c, 0)), 0, first.size());
        ASSERT_EQ(blocks.size(), laid + laid / 5) << c;
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            // Every sixth character is the space after a block; the rest is the pattern.
            const std::size_t block = i / 6;
            const std::size_t place = i % 6;
            ASSERT_EQ(blocks[i], place == 5 ? U' ' : first[block * 5 + place]) << c << " " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, LongTextTest, ::testing::ValuesIn(Lengths));

} // namespace
} // namespace telquinta
