// SPDX-License-Identifier: GPL-3.0-or-later
// The fast operations against the rules as written, on texts long enough to cross their
// chunks and buffers at every kind of boundary.
#include "engine/five_blocks.h"
#include "engine/murray_code.h"
#include "engine/murray_decode.h"
#include "engine/reference_rules.h"
#include "engine/stream_compare.h"

#include <gtest/gtest.h>
#include <random>

namespace telquinta {
namespace {

// Around the chunk width (16), the prefetch distance (512) and the result buffer (4096), and one
// length that fills the buffer many times.
constexpr std::size_t Lengths[] = {0, 1, 15, 16, 17, 511, 512, 513, 683, 4095, 4096, 4097, 30001};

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

TEST_P(LongTextTest, PrepareAndEncode) {
    const Text input = Draw(Prose, GetParam());
    const Text prepared = PrepareText(input);
    ASSERT_EQ(prepared, reference::PrepareText(input));
    ASSERT_EQ(EncodeText(prepared), reference::EncodeText(prepared));
    ASSERT_EQ(EncodeText(input), reference::EncodeText(input));
}

TEST_P(LongTextTest, CleanExtractAndDecode) {
    const Text input = Draw(CodeCharacters, GetParam());
    ASSERT_EQ(CleanCodeInput(input), reference::CleanCodeInput(input));
    const Text bits = ExtractBits(input);
    ASSERT_EQ(bits, reference::ExtractBits(input));
    ASSERT_EQ(DecodeBits(bits), reference::DecodeBits(bits));
    ASSERT_EQ(DecodeBits(input), reference::DecodeBits(input));
}

TEST_P(LongTextTest, CompareAndLayOut) {
    const Text first = Draw(U"01 ", GetParam());
    const Text second = Draw(U"01 ", GetParam() + 3);
    ASSERT_EQ(CompareStreams(first, second), reference::CompareStreams(first, second));
    const auto count = static_cast<std::int32_t>(first.size());
    for (std::int32_t c : {count, count - 1, count / 2, count + 7}) {
        ASSERT_EQ(WriteFiveBlocks(first, c), reference::WriteFiveBlocks(first, c)) << c;
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, LongTextTest, ::testing::ValuesIn(Lengths));

} // namespace
} // namespace telquinta
