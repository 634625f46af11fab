// The memo: a multi-line text view with a vertical scroll bar and word wrap at the view's width,
// read and written as one whole text.
#pragma once

#include <QPlainTextEdit>
#include <QStringView>

namespace telquinta {

class TMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    // A run of this many characters without a break opportunity, or more, is wrapped anywhere.
    static constexpr qsizetype LongRun = 1000;
    // A block of more than this many characters keeps its layout data between uses.
    static constexpr int LongBlock = 1000;

    explicit TMemo(QWidget* parent = nullptr);

    // The whole text, lines separated by "\n"; every other character as it is, no-break spaces
    // included.
    QString Text() const;
    // Replaces the whole text in one step, after choosing the wrap mode for it.
    void SetText(const QString& text);
    void Clear();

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
};

} // namespace telquinta
