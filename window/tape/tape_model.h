// SPDX-License-Identifier: GPL-3.0-or-later
// The punched tape of a memo's text: its "0" and "1" characters in order, in columns of five,
// read as the decoder reads them, or with the shift as a teleprinter reads them. Kept up to date
// with the memo by an index of its text in blocks (how many characters and bits each holds), so
// that an edit renews one block and a column is read from the text when it is asked for: a bit
// added at the start of a long text does not regroup the millions of columns after it.
#pragma once

#include "engine/murray_code.h"

#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace telquinta {

class TMemoDocument;

class TTapeModel : public QObject {
    Q_OBJECT

public:
    static constexpr int Tracks = 5;

    explicit TTapeModel(const TMemoDocument& document, QObject* parent = nullptr);

    // Brings the columns up to date with the memo's text, if an edit left them behind. Every query
    // below does so first.
    void Flush();
    // Whether the columns wait for a Flush.
    bool Pending() const { return Pending_; }

    int ColumnCount();
    // The bits of the column, element 1 the highest of Length bits.
    unsigned Value(int column);
    // 5, or fewer for an incomplete last column.
    int Length(int column);
    // Every column at once, as a TColumnCode each (value in the low five bits, length in the high
    // three), for who reads the whole tape: the Lorenz machine's key.
    std::vector<std::uint8_t> Codes();
    bool Hole(int column, int track);
    // "10011"; as many digits as the column has bits.
    QString Bits(int column);
    // What the decoder makes of the column: its letter, " " for the space, "?" for a group that
    // is short or has no entry, and nothing for a single trailing bit, which it does not read.
    // With the shift read, what a teleprinter makes of it in its case: the character printed
    // ("A", "3", " "), or the name of what the group does ("Ziffern", "Wer da?", "unbelegt").
    QString Character(int column);
    bool Read(int column);

    // Whether the columns are read with the shift, as a teleprinter prints them: after 11011 in
    // figures until 11111. Off, every column is read in letters, as function 1 reads.
    void SetShiftRead(bool on);
    bool ShiftRead() const { return ShiftRead_; }
    // The case the column is read in: always letters unless the shift is read. A shift column is
    // read in the case before it.
    TCase Case(int column);

    // Text positions: of the column's first bit, of its bit on the track (-1 where it has
    // none), and one past its last bit.
    int Start(int column);
    int BitPosition(int column, int track);
    int End(int column);
    // The column that holds the character at position, or the last one before it; the first
    // column for a position before it and -1 for a tape without columns.
    int ColumnAt(int position);

signals:
    // The columns changed (after a Flush, or in place for a bit that was replaced).
    void Changed();
    // An edit left the columns behind; a Flush brings them up to date.
    void Invalidated();

private:
    // A stretch of the text, and what a column reaching into or out of it takes from it.
    struct TBlock {
        std::uint32_t Length = 0; // characters
        std::uint32_t Bits = 0;   // of them "0" and "1"
        std::uint8_t Head = 0;    // the first bits, up to four, the first the highest
        std::uint8_t Tail = 0;    // the last bits, up to four, the last the lowest
        // By the block's phase (the number of bits before it, modulo 5): the last complete shift
        // group that lies within the block, 0 for none.
        std::array<std::uint8_t, 5> LastShift{};
    };
    // The bits of one block and their text positions, read when a column in it is asked for.
    struct TDecoded {
        std::size_t Block = SIZE_MAX;
        std::vector<std::uint32_t> Positions;
        std::vector<std::uint8_t> Values;
    };

    void ContentsChange(int position, int removed, int added);
    void Rebuild();
    // The blocks of the text from start to end, end - start characters in blocks of about the
    // block size.
    std::vector<TBlock> Scan(std::uint32_t start, std::uint32_t end) const;
    void UpdatePrefixes();
    std::uint32_t TotalBits();
    std::size_t BlockOfBit(std::uint32_t bit);
    const TDecoded& Decode(std::size_t block);
    // The text position and value of the bit with this index.
    std::uint32_t BitPositionOf(std::uint32_t bit);
    unsigned BitOf(std::uint32_t bit);
    // The value of the complete shift column last before the column, 0 for none.
    unsigned LastShiftBefore(int column);
    // The value of the group of the block's bits from local bit offset on, taking the bits it
    // lacks from the blocks after it; 0 where the text ends before the group does.
    unsigned StraddlingGroup(std::size_t block, std::uint32_t offset) const;
    void Check(int column);

    const TMemoDocument& Document_;
    std::vector<TBlock> Blocks_;
    // Characters and bits before each block, one more at the end; valid up to PrefixValid_.
    std::vector<std::uint32_t> LengthPrefix_;
    std::vector<std::uint32_t> BitPrefix_;
    std::size_t PrefixValid_ = 0;
    std::size_t LastBlock_ = 0; // of the last bit looked for
    std::array<TDecoded, 4> Decoded_;
    std::size_t NextDecoded_ = 0;
    // The last shift before a column asked for, so that columns asked for in order find theirs at
    // once; -1 when unknown.
    int ShiftMemoColumn_ = -1;
    unsigned ShiftMemoValue_ = 0;
    bool ShiftRead_ = false;
    bool NeedsRebuild_ = true; // read the whole text again at the next Flush
    bool Pending_ = true;
};

} // namespace telquinta
