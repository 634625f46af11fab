// SPDX-License-Identifier: GPL-3.0-or-later
// The memo: a multi-line text view with a vertical scroll bar and word wrap at the view's width,
// read and written as one whole text, holding at most MaxLength characters.
#pragma once

#include <QBasicTimer>
#include <QPlainTextEdit>
#include <QPoint>
#include <QStringView>

namespace telquinta {

class TLineGridLayout;

class TMemo : public QPlainTextEdit {
    Q_OBJECT
    Q_PROPERTY(int MaxLength READ MaxLength WRITE setMaxLength)
    // The character grid: each character advances CharacterAdvance pixels, lines lie LineHeight
    // pixels apart, and the first character's top-left corner is at TextOrigin in the memo; 0
    // keeps the font's own advance or spacing.
    Q_PROPERTY(double CharacterAdvance READ CharacterAdvance WRITE setCharacterAdvance)
    Q_PROPERTY(int LineHeight READ LineHeight WRITE setLineHeight)
    Q_PROPERTY(QPoint TextOrigin READ TextOrigin WRITE setTextOrigin)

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

    double CharacterAdvance() const { return CharacterAdvance_; }
    void setCharacterAdvance(double advance);
    int LineHeight() const { return LineHeight_; }
    void setLineHeight(int height);
    QPoint TextOrigin() const { return TextOrigin_; }
    void setTextOrigin(QPoint origin);

    // The text cursor's width; it is drawn in the text colour, so that it shows on any
    // background, where Qt's own inverts what lies beneath it.
    static constexpr int CaretWidth = 2;
    // Whether the text cursor shows at this moment (it blinks while the memo has the focus).
    bool CaretShown() const;

    // Whether text holds a run of at least LongRun characters that word wrap cannot break.
    static bool HasLongRun(QStringView text);

protected:
    void insertFromMimeData(const QMimeData* source) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void ContentsChange(int position, int removed, int added);
    void KeepLongLayouts(int position, int added);
    bool LongRunAround(int position) const;
    void SetWrapAnywhere(bool anywhere);
    void ApplyGrid();
    void FollowTextColour();
    void RestartCaret();
    QRect CaretRect() const;

    bool Setting_ = false;
    int MaxLength_ = DefaultMaxLength;
    TLineGridLayout* Layout_ = nullptr;
    double CharacterAdvance_ = 0;
    int LineHeight_ = 0;
    QPoint TextOrigin_;
    bool Colouring_ = false;
    bool CaretOn_ = false;
    QBasicTimer CaretBlink_;
    QRect DrawnCaret_;
};

} // namespace telquinta
