// SPDX-License-Identifier: GPL-3.0-or-later
// The memo's lines at its width: where each line of the text starts, as a text view lays it out
// with word wrap, kept for the whole text and brought up to date after an edit from the lines it
// touched on.
#pragma once

#include <QChar>
#include <QFont>
#include <QStringView>
#include <QTextOption>
#include <array>
#include <cstdint>
#include <vector>

namespace telquinta {

// White space where word wrap may break a line, hanging at the line's end: every space but the
// ones that forbid a break there (no-break, figure and narrow no-break space).
inline bool IsBreakSpace(char16_t c) {
    return QChar::isSpace(c) && c != 0x00A0 && c != 0x2007 && c != 0x202F;
}

class TMemoLines {
public:
    // The font and, where it is above 0, the advance every character of the grid takes.
    void SetFont(const QFont& font);
    void SetWidth(qreal width);
    void SetWrapMode(QTextOption::WrapMode mode) { Wrap_ = mode; }
    const QFont& Font() const { return Font_; }
    qreal Width() const { return Width_; }
    // The advance of a character of the common width (a digit's).
    qreal Advance() const { return Advance_; }

    // All lines found afresh.
    void Rebuild(QStringView text);
    // After the characters at position were replaced: removed of them went, added came.
    void Update(QStringView text, qsizetype position, qsizetype removed, qsizetype added);

    qsizetype Count() const { return static_cast<qsizetype>(Starts_.size()); }
    qsizetype Start(qsizetype line) const { return Starts_[static_cast<std::size_t>(line)]; }
    // One past the line's last character shown: its line break, if any, is not part of it.
    qsizetype End(QStringView text, qsizetype line) const;
    // The line that shows position; a position at a wrapped line's end belongs to the next.
    qsizetype LineOf(qsizetype position) const;

    // How the paragraph a line is part of runs, as Qt's view takes it from the paragraph's text:
    // its layout from its first strong character outside isolates, the arrow keys from its first
    // strong character at all. Both are looked for within the paragraph's first DirectionLook
    // characters; a paragraph without one there runs left to right.
    static constexpr qsizetype DirectionLook = 1 << 14;
    bool RightToLeft(qsizetype line) const {
        return (Directions_[static_cast<std::size_t>(line)] & LaidOutRightToLeft) != 0;
    }
    bool MovesRightToLeft(qsizetype line) const {
        return (Directions_[static_cast<std::size_t>(line)] & KeysRightToLeft) != 0;
    }

    // Whether each character of the text between from and to advances by Advance(), with no
    // shaping between them, so that its place is arithmetic.
    bool Plain(QStringView text, qsizetype from, qsizetype to) const;

private:
    // In this order: a loop over a line stops at the first of the last two.
    enum class Kind : std::uint8_t { Unknown, Simple, Measured, Complex, Newline };
    Kind KindOf(char16_t c) const;
    enum : std::uint8_t { LaidOutRightToLeft = 1, KeysRightToLeft = 2 };
    // The direction bits of the paragraph starting at start.
    static std::uint8_t DirectionAt(QStringView text, qsizetype start);
    // Where the line after the one starting at start begins; -1 where the line runs to the end.
    qsizetype NextLine(QStringView text, qsizetype start, std::uint8_t direction) const;
    qsizetype NextComplex(QStringView text, qsizetype start, std::uint8_t direction) const;
    int Capacity() const;
    // How much of the text the first look of a line laid out by Qt takes in.
    qsizetype ComplexWindow() const;

    QFont Font_;
    qreal Width_ = 0;
    qreal Advance_ = 1;
    int Advance64_ = 64; // in 64ths of a pixel, as the layout adds advances
    QTextOption::WrapMode Wrap_ = QTextOption::WrapAtWordBoundaryOrAnywhere;
    mutable std::array<Kind, 0x10000> Kinds_{};
    std::vector<std::int32_t> Starts_{0};
    std::vector<std::uint8_t> Directions_{0}; // each line's paragraph's, beside Starts_
};

} // namespace telquinta
