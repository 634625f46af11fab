// SPDX-License-Identifier: GPL-3.0-or-later
// The memo: a multi-line text view with a vertical scroll bar and word wrap at the view's width,
// read and written as one whole text, holding at most MaxLength characters.
#pragma once

#include <QPlainTextEdit>
#include <QStringView>

namespace telquinta {

class TMemo : public QPlainTextEdit {
    Q_OBJECT
    Q_PROPERTY(int MaxLength READ MaxLength WRITE setMaxLength)

public:
    // A run of this many characters without a break opportunity, or more, is wrapped anywhere.
    static constexpr qsizetype LongRun = 1000;
    // A block of more than this many characters keeps its layout data between uses.
    static constexpr int LongBlock = 1000;
    // What a memo holds unless told otherwise, in UTF-16 code units. Qt lays a line out whole,
    // at some 40 bytes a character while it does, and as much again when the focus comes to the
    // view; two views of 16 Mi characters in one step stay well within 2 GiB.
    static constexpr int DefaultMaxLength = 1 << 24;

    explicit TMemo(QWidget* parent = nullptr);

    // The whole text, lines separated by "\n"; every other character as it is, no-break spaces
    // included. A line break is one "\n" however it came in: CR LF, CR, LF, U+2028 or U+2029
    // (and U+FDD0, U+FDD1, which Qt's text document takes for frame marks).
    QString Text() const;
    // Replaces the whole text in one step, after choosing the wrap mode for it. A text longer
    // than MaxLength is refused whole: the view keeps what it showed, and the result is false.
    bool SetText(const QString& text);
    void Clear();

    // A text set, pasted or dropped that would make the text longer than this is refused, and
    // the text stays as it was; a paste or drop with a beep, as the user made it.
    int MaxLength() const { return MaxLength_; }
    void setMaxLength(int length) { MaxLength_ = length; }

    // Whether text holds a run of at least LongRun characters that word wrap cannot break.
    static bool HasLongRun(QStringView text);

protected:
    void insertFromMimeData(const QMimeData* source) override;

private:
    void ContentsChange(int position, int removed, int added);
    void KeepLongLayouts(int position, int added);
    bool LongRunAround(int position) const;
    void SetWrapAnywhere(bool anywhere);

    bool Setting_ = false;
    int MaxLength_ = DefaultMaxLength;
};

} // namespace telquinta
