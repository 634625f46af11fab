// SPDX-License-Identifier: GPL-3.0-or-later
// The tape's columns, read from the memo's text through an index of blocks that follows its
// edits: what belongs here is following the memo and its positions.
//
// Column k is the bits 5k to 5k + 4 of the text, wherever they stand. An edit renews the blocks
// it touches and nothing else; the bits before each block are summed again from there when next
// needed, at a few thousand blocks for the longest text the memo holds. A column's bits are read
// from the text of its block when it is asked for, the last blocks read kept for the next.
#include "tape/tape_model.h"

#include "engine/murray_code.h"
#include "engine/murray_decode.h"
#include "engine/tape_vernam.h"
#include "memo/memo_document.h"
#include "platform/text_convert.h"

#include <algorithm>
#include <cassert>

namespace telquinta {

namespace {

// A block's characters: small enough that reading one costs a few microseconds, large enough
// that the longest text has only a few thousand of them.
constexpr std::uint32_t BlockSize = 4096;

bool IsShiftValue(unsigned value) {
    return value == MurrayTable::FiguresShift || value == MurrayTable::LettersShift;
}

} // namespace

TTapeModel::TTapeModel(const TMemoDocument& document, QObject* parent)
    : QObject(parent), Document_(document) {
    connect(&document, &TMemoDocument::ContentsChange, this, &TTapeModel::ContentsChange);
}

void TTapeModel::Flush() {
    if (Pending_) {
        if (NeedsRebuild_) {
            Rebuild();
        }
        Pending_ = false;
        emit Changed();
    }
}

void TTapeModel::Rebuild() {
    NeedsRebuild_ = false;
    Blocks_ = Scan(0, static_cast<std::uint32_t>(Document_.Length()));
    PrefixValid_ = 0;
    for (TDecoded& decoded : Decoded_) {
        decoded.Block = SIZE_MAX;
    }
    ShiftMemoColumn_ = -1;
}

std::vector<TTapeModel::TBlock> TTapeModel::Scan(std::uint32_t start, std::uint32_t end) const {
    const QStringView text = Document_.TextView();
    std::vector<TBlock> blocks;
    blocks.reserve((end - start) / BlockSize + 1);
    for (std::uint32_t from = start; from < end;) {
        // The last block takes a short rest along rather than leave a tiny one.
        const std::uint32_t to = end - from < 2 * BlockSize ? end : from + BlockSize;
        TBlock block;
        block.Length = to - from;
        unsigned window = 0;
        for (std::uint32_t p = from; p < to; ++p) {
            const char16_t c = text[p].unicode();
            if (!IsBit(c)) {
                continue;
            }
            const unsigned bit = c & 1U;
            window = ((window << 1) | bit) & 31U;
            if (block.Bits < 4) {
                block.Head = static_cast<std::uint8_t>((unsigned{block.Head} << 1U) | bit);
            }
            ++block.Bits;
            if (block.Bits >= Tracks && IsShiftValue(window)) {
                // The group from local bit Bits - 5 on is a column where the block's phase
                // makes that offset a column's start.
                const std::uint32_t offset = (block.Bits - Tracks) % Tracks;
                block.LastShift[(Tracks - offset) % Tracks] = static_cast<std::uint8_t>(window);
            }
        }
        block.Tail = static_cast<std::uint8_t>(window & ((1U << std::min(block.Bits, 4U)) - 1U));
        blocks.push_back(block);
        from = to;
    }
    return blocks;
}

void TTapeModel::UpdatePrefixes() {
    const std::size_t n = Blocks_.size();
    if (LengthPrefix_.size() != n + 1) {
        LengthPrefix_.resize(n + 1);
        BitPrefix_.resize(n + 1);
        PrefixValid_ = std::min(PrefixValid_, n);
    }
    if (PrefixValid_ == 0) {
        LengthPrefix_[0] = 0;
        BitPrefix_[0] = 0;
    }
    for (std::size_t b = PrefixValid_; b < n; ++b) {
        LengthPrefix_[b + 1] = LengthPrefix_[b] + Blocks_[b].Length;
        BitPrefix_[b + 1] = BitPrefix_[b] + Blocks_[b].Bits;
    }
    PrefixValid_ = n;
}

std::uint32_t TTapeModel::TotalBits() {
    Flush();
    UpdatePrefixes();
    return BitPrefix_.back();
}

int TTapeModel::ColumnCount() {
    return static_cast<int>((TotalBits() + Tracks - 1) / Tracks);
}

void TTapeModel::Check(int column) {
    assert(column >= 0 && column < ColumnCount());
    (void)column;
}

std::size_t TTapeModel::BlockOfBit(std::uint32_t bit) {
    UpdatePrefixes();
    // Columns are mostly asked for in order: the block of the last bit asked for, or the next.
    for (std::size_t b = LastBlock_; b < Blocks_.size() && b <= LastBlock_ + 1; ++b) {
        if (BitPrefix_[b] <= bit && bit < BitPrefix_[b + 1]) {
            LastBlock_ = b;
            return b;
        }
    }
    // The last block with fewer bits before it than the bit's index: one that holds bits.
    LastBlock_ =
        static_cast<std::size_t>(std::upper_bound(BitPrefix_.begin(), BitPrefix_.end(), bit) -
                                 BitPrefix_.begin()) -
        1;
    return LastBlock_;
}

const TTapeModel::TDecoded& TTapeModel::Decode(std::size_t block) {
    for (const TDecoded& decoded : Decoded_) {
        if (decoded.Block == block) {
            return decoded;
        }
    }
    TDecoded& decoded = Decoded_[NextDecoded_];
    NextDecoded_ = (NextDecoded_ + 1) % Decoded_.size();
    decoded.Block = block;
    decoded.Positions.clear();
    decoded.Values.clear();
    const QStringView text = Document_.TextView();
    const std::uint32_t from = LengthPrefix_[block];
    const std::uint32_t to = from + Blocks_[block].Length;
    for (std::uint32_t p = from; p < to; ++p) {
        const char16_t c = text[p].unicode();
        if (IsBit(c)) {
            decoded.Positions.push_back(p);
            decoded.Values.push_back(static_cast<std::uint8_t>(c & 1U));
        }
    }
    return decoded;
}

std::uint32_t TTapeModel::BitPositionOf(std::uint32_t bit) {
    const std::size_t block = BlockOfBit(bit);
    return Decode(block).Positions[bit - BitPrefix_[block]];
}

unsigned TTapeModel::BitOf(std::uint32_t bit) {
    const std::size_t block = BlockOfBit(bit);
    return Decode(block).Values[bit - BitPrefix_[block]];
}

unsigned TTapeModel::Value(int column) {
    const std::uint32_t bits = TotalBits();
    assert(column >= 0 && static_cast<std::uint32_t>(column) * Tracks < bits);
    const auto first = static_cast<std::uint32_t>(column) * Tracks;
    const int length = static_cast<int>(std::min<std::uint32_t>(Tracks, bits - first));
    const std::size_t block = BlockOfBit(first);
    const std::uint32_t offset = first - BitPrefix_[block];
    // Usually the whole column lies in its first bit's block.
    if (offset + static_cast<std::uint32_t>(length) <= Blocks_[block].Bits) {
        const TDecoded& decoded = Decode(block);
        unsigned value = 0;
        for (int track = 0; track < length; ++track) {
            value = (value << 1) | decoded.Values[offset + static_cast<std::uint32_t>(track)];
        }
        return value;
    }
    unsigned value = 0;
    for (int track = 0; track < length; ++track) {
        value = (value << 1) | BitOf(first + static_cast<std::uint32_t>(track));
    }
    return value;
}

int TTapeModel::Length(int column) {
    const std::uint32_t bits = TotalBits();
    Check(column);
    return static_cast<int>(
        std::min<std::uint32_t>(Tracks, bits - static_cast<std::uint32_t>(column) * Tracks));
}

bool TTapeModel::Hole(int column, int track) {
    const int length = Length(column);
    if (track < 0 || track >= length) {
        return false;
    }
    return ((Value(column) >> (length - 1 - track)) & 1U) != 0;
}

std::vector<std::uint8_t> TTapeModel::Codes() {
    // Read in order, so each block is decoded once.
    const int count = ColumnCount();
    std::vector<std::uint8_t> codes;
    codes.reserve(static_cast<std::size_t>(count));
    for (int column = 0; column < count; ++column) {
        codes.push_back(ColumnCode(Value(column), Length(column)));
    }
    return codes;
}

QString TTapeModel::Bits(int column) {
    return ToQString(MurrayTable::BitsOfValue(Value(column), Length(column)));
}

bool TTapeModel::Read(int column) {
    return ColumnRead(column == 0, column + 1 == ColumnCount(), Length(column));
}

QString TTapeModel::Character(int column) {
    if (!Read(column)) {
        return {};
    }
    if (ShiftRead_) {
        const TextView name = NameOfColumn(Value(column), Length(column), Case(column));
        return QString::fromUcs4(name.data(), static_cast<qsizetype>(name.size()));
    }
    const char32_t character = CharacterOfColumn(Value(column), Length(column));
    return QString::fromUcs4(&character, 1);
}

void TTapeModel::SetShiftRead(bool on) {
    if (on != ShiftRead_) {
        ShiftRead_ = on;
        emit Changed();
    }
}

TCase TTapeModel::Case(int column) {
    Check(column);
    if (!ShiftRead_) {
        return TCase::Letters;
    }
    return CaseAfter(TCase::Letters, LastShiftBefore(column), Tracks);
}

unsigned TTapeModel::StraddlingGroup(std::size_t block, std::uint32_t offset) const {
    const TBlock& own = Blocks_[block];
    const std::uint32_t inBlock = own.Bits - offset; // 1 to 4
    unsigned value = own.Tail & ((1U << inBlock) - 1U);
    std::uint32_t have = inBlock;
    for (std::size_t next = block + 1; have < Tracks && next < Blocks_.size(); ++next) {
        const TBlock& after = Blocks_[next];
        const std::uint32_t headCount = std::min(after.Bits, 4U);
        const std::uint32_t take = std::min(headCount, Tracks - have);
        value = (value << take) | (after.Head >> (headCount - take));
        have += take;
    }
    return have == Tracks ? value : 0U;
}

unsigned TTapeModel::LastShiftBefore(int column) {
    const auto target = static_cast<std::uint32_t>(column);
    // From the last answer, where the columns between it and this one are few.
    if (ShiftMemoColumn_ >= 0 && ShiftMemoColumn_ <= column && column - ShiftMemoColumn_ <= 64) {
        unsigned last = ShiftMemoValue_;
        for (int c = ShiftMemoColumn_; c < column; ++c) {
            if (Length(c) == Tracks && IsShiftValue(Value(c))) {
                last = Value(c);
            }
        }
        ShiftMemoColumn_ = column;
        ShiftMemoValue_ = last;
        return last;
    }
    unsigned found = 0;
    const std::uint32_t first = target * Tracks;
    const std::size_t block = BlockOfBit(first);
    // The columns before it that start in its block lie wholly in it.
    for (std::uint32_t c = target; c > 0 && (c - 1) * Tracks >= BitPrefix_[block];) {
        --c;
        const unsigned value = Value(static_cast<int>(c));
        if (IsShiftValue(value)) {
            found = value;
            break;
        }
    }
    for (std::size_t b = block; found == 0 && b > 0;) {
        --b;
        const TBlock& earlier = Blocks_[b];
        if (earlier.Bits == 0) {
            continue;
        }
        // The last column starting in the block, where it reaches into the blocks after it.
        const std::uint32_t before = BitPrefix_[b];
        const std::uint32_t lastStart = (before + earlier.Bits - 1) / Tracks * Tracks;
        if (lastStart >= before && lastStart + Tracks > before + earlier.Bits) {
            const unsigned value = StraddlingGroup(b, lastStart - before);
            if (IsShiftValue(value)) {
                found = value;
                break;
            }
        }
        found = earlier.LastShift[before % Tracks];
    }
    ShiftMemoColumn_ = column;
    ShiftMemoValue_ = found;
    return found;
}

int TTapeModel::Start(int column) {
    Check(column);
    return static_cast<int>(BitPositionOf(static_cast<std::uint32_t>(column) * Tracks));
}

int TTapeModel::BitPosition(int column, int track) {
    if (track < 0 || track >= Length(column)) {
        return -1;
    }
    return static_cast<int>(BitPositionOf(static_cast<std::uint32_t>(column) * Tracks +
                                          static_cast<std::uint32_t>(track)));
}

int TTapeModel::End(int column) {
    return BitPosition(column, Length(column) - 1) + 1;
}

int TTapeModel::ColumnAt(int position) {
    if (TotalBits() == 0) {
        return -1;
    }
    // The bits up to and including position: the last of them is in the column sought.
    const auto at = static_cast<std::uint32_t>(std::max(position, 0));
    std::uint32_t bits = BitPrefix_.back();
    if (at < LengthPrefix_.back()) {
        const auto block = static_cast<std::size_t>(
            std::upper_bound(LengthPrefix_.begin(), LengthPrefix_.end(), at) -
            LengthPrefix_.begin() - 1);
        const TDecoded& decoded = Decode(block);
        bits = BitPrefix_[block] +
               static_cast<std::uint32_t>(
                   std::upper_bound(decoded.Positions.begin(), decoded.Positions.end(), at) -
                   decoded.Positions.begin());
    }
    return bits == 0 ? 0 : static_cast<int>((bits - 1) / Tracks);
}

void TTapeModel::ContentsChange(int position, int removed, int added) {
    if (NeedsRebuild_) {
        Pending_ = true;
        emit Invalidated();
        return;
    }
    UpdatePrefixes();
    const std::uint32_t oldLength = LengthPrefix_.back();
    const auto from = static_cast<std::uint32_t>(std::max(position, 0));
    const auto gone = static_cast<std::uint32_t>(std::max(removed, 0));
    if (Blocks_.empty() || from + gone > oldLength) {
        NeedsRebuild_ = true;
        Pending_ = true;
        emit Invalidated();
        return;
    }
    // The blocks that held the replaced characters, or the one an insertion falls into (at a
    // block's start: the block before it, which then grows, as typing at its end does).
    const auto blockAt = [this](std::uint32_t at) {
        return static_cast<std::size_t>(
            std::lower_bound(LengthPrefix_.begin() + 1, LengthPrefix_.end(), at) -
            LengthPrefix_.begin() - 1);
    };
    const std::size_t first = std::min(blockAt(std::max(from, 1U)), Blocks_.size() - 1);
    const std::size_t last = std::max(first, std::min(blockAt(from + gone), Blocks_.size() - 1));
    const std::uint32_t start = LengthPrefix_[first];
    const std::uint32_t end = LengthPrefix_[last + 1] - gone + static_cast<std::uint32_t>(added);
    const bool sameBits = [&] {
        std::uint32_t bits = 0;
        for (std::size_t b = first; b <= last; ++b) {
            bits += Blocks_[b].Bits;
        }
        std::vector<TBlock> renewed = Scan(start, end);
        std::uint32_t now = 0;
        for (const TBlock& block : renewed) {
            now += block.Bits;
        }
        Blocks_.erase(Blocks_.begin() + static_cast<std::ptrdiff_t>(first),
                      Blocks_.begin() + static_cast<std::ptrdiff_t>(last + 1));
        Blocks_.insert(Blocks_.begin() + static_cast<std::ptrdiff_t>(first), renewed.begin(),
                       renewed.end());
        return bits == now;
    }();
    PrefixValid_ = std::min(PrefixValid_, first);
    for (TDecoded& decoded : Decoded_) {
        decoded.Block = SIZE_MAX;
    }
    ShiftMemoColumn_ = -1;
    // Characters replaced by as many, with as many bits among them (a punched hole, its undo):
    // the columns stay where they are, and are read anew in place.
    if (!Pending_ && removed == added && sameBits) {
        emit Changed();
        return;
    }
    Pending_ = true;
    emit Invalidated();
}

} // namespace telquinta
