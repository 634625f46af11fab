// SPDX-License-Identifier: GPL-3.0-or-later
// The punched tape of a memo's text: its "0" and "1" characters in order, in columns of five,
// read as the decoder reads them. Kept up to date with the memo at five bytes a column.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <vector>

namespace telquinta {

class TMemo;

class TTapeModel : public QObject {
    Q_OBJECT

public:
    static constexpr int Tracks = 5;

    explicit TTapeModel(const TMemo& memo, QObject* parent = nullptr);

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
    bool Hole(int column, int track);
    // "10011"; as many digits as the column has bits.
    QString Bits(int column);
    // What the decoder makes of the column: its letter, " " for the space, "?" for a group that
    // is short or has no entry, and nothing for a single trailing bit, which it does not read.
    QString Character(int column);
    bool Read(int column);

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
    void ContentsChange(int position, int removed, int added);
    bool ReplaceInPlace(int position, int count);
    void Rescan();
    void Check(int column) const;

    // Value in the low five bits, length in the high three.
    static std::uint8_t Code(unsigned value, int length) {
        return static_cast<std::uint8_t>(value | (static_cast<unsigned>(length) << 5));
    }

    const TMemo& Memo_;
    std::vector<std::uint32_t> Starts_;
    std::vector<std::uint8_t> Codes_;
    // The columns before this one are up to date, and so is this one's start.
    std::size_t ValidColumns_ = 0;
    bool FromStart_ = false; // an edit came before the first column
    bool Pending_ = true;
};

} // namespace telquinta
