// SPDX-License-Identifier: GPL-3.0-or-later
// Internal to the engine: the loops that the text operations run over their input, and the
// builder that collects their result.
#pragma once

#include "engine/text.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <type_traits>

namespace telquinta::detail {

// Texts of many megabytes outgrow the processor's caches, and a loop that handles one character
// at a time then waits on memory unless it asks for its input well ahead. Chunks of a fixed
// width also let the compiler use vector instructions where the loop's body allows.
constexpr std::size_t ChunkWidth = 16;        // characters: one 64-byte cache line
constexpr std::size_t PrefetchDistance = 512; // characters: two kilobytes ahead

template <typename... Inputs>
void PrefetchAhead(std::size_t i, std::size_t n, const Inputs*... inputs) {
    if (i + PrefetchDistance < n) {
        (__builtin_prefetch(inputs + i + PrefetchDistance), ...);
    }
}

// Calls chunk(start, count) for consecutive runs of the positions 0 to n - 1, in order. Each
// input is read from position start on. For all but the last run count is ChunkWidth, passed as
// a compile-time constant so that the loops over those runs have a fixed length.
template <typename Chunk, typename... Inputs>
void ForEachChunk(std::size_t n, Chunk chunk, const Inputs*... inputs) {
    std::size_t start = 0;
    for (; start + ChunkWidth <= n; start += ChunkWidth) {
        PrefetchAhead(start, n, inputs...);
        chunk(start, std::integral_constant<std::size_t, ChunkWidth>{});
    }
    if (start < n) {
        chunk(start, n - start);
    }
}

// The sum of count(c) over the n characters from input.
template <typename Count>
std::size_t SumOver(const char32_t* input, std::size_t n, Count count) {
    std::size_t total = 0;
    ForEachChunk(
        n,
        [input, count, &total](std::size_t start, auto width) {
            std::size_t sum = 0;
            for (std::size_t j = 0; j < width; ++j) {
                sum += count(input[start + j]);
            }
            total += sum;
        },
        input);
    return total;
}

// Collects a result of known length in a buffer that stays in the first-level cache and moves
// each full buffer to the text. A result made at its full length first and then written would
// pass through memory twice; this way it is written once.
class TextBuilder {
public:
    static constexpr std::size_t MaxRoom = 256; // characters asked for at a time, at most

    explicit TextBuilder(std::size_t length) { Text_.reserve(length); }

    // Where the next characters go; room for count of them (at most MaxRoom).
    char32_t* Room(std::size_t count) {
        assert(count <= MaxRoom);
        if (Used_ + count > Buffer_.size()) {
            Flush();
        }
        return Buffer_.data() + Used_;
    }

    // The characters written from Room up to end belong to the result.
    void Keep(const char32_t* end) { Used_ = static_cast<std::size_t>(end - Buffer_.data()); }

    Text Finish() && {
        Flush();
        return std::move(Text_);
    }

private:
    void Flush() {
        Text_.append(Buffer_.data(), Used_);
        Used_ = 0;
    }

    Text Text_;
    std::size_t Used_ = 0;
    std::array<char32_t, 4096> Buffer_; // only the characters kept are ever read
};

} // namespace telquinta::detail
