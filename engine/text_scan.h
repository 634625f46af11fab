// Internal to the engine: the loops that the text operations run over their input.
#pragma once

#include <cstddef>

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

// Calls body(i) for every i from 0 to n - 1, in order; each input is read from position i on.
template <typename Body, typename... Inputs>
void ForEachPosition(std::size_t n, Body body, const Inputs*... inputs) {
    std::size_t i = 0;
    for (; i + ChunkWidth <= n; i += ChunkWidth) {
        PrefetchAhead(i, n, inputs...);
        for (std::size_t j = 0; j < ChunkWidth; ++j) {
            body(i + j);
        }
    }
    for (; i < n; ++i) {
        body(i);
    }
}

// The sum of count(c) over the n characters from input.
template <typename Count>
std::size_t SumOver(const char32_t* input, std::size_t n, Count count) {
    std::size_t total = 0;
    std::size_t i = 0;
    for (; i + ChunkWidth <= n; i += ChunkWidth) {
        PrefetchAhead(i, n, input);
        std::size_t chunk = 0;
        for (std::size_t j = 0; j < ChunkWidth; ++j) {
            chunk += count(input[i + j]);
        }
        total += chunk;
    }
    for (; i < n; ++i) {
        total += count(input[i]);
    }
    return total;
}

} // namespace telquinta::detail
