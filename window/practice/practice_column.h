// SPDX-License-Identifier: GPL-3.0-or-later
// The practice window's question: one tape column or the columns of a word, drawn as the tape
// window draws its columns (five tracks and the feed hole) but without the letters under them. It
// shows columns to read, hides those that are heard, or takes the holes a learner punches by click
// or by the keys 1 to 5, a word's columns one after another.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

namespace telquinta {

class TTapeModel;

class TPracticeColumn : public QWidget {
    Q_OBJECT

public:
    enum class Mode {
        Show,   // the column is shown
        Hidden, // the column is heard, not seen: the paper without holes
        Punch,  // the learner punches the column
    };

    explicit TPracticeColumn(QWidget* parent = nullptr);
    ~TPracticeColumn() override;

    // The column's five bits, element 1 the highest.
    void SetColumn(Mode mode, unsigned value);
    // Several columns side by side, as a word or a group stands on tape: to read, heard, or to
    // be punched from the values given (the first column framed).
    void SetColumns(std::vector<unsigned> values, Mode mode = Mode::Show);
    // The columns of a word or group; empty for one column.
    const std::vector<unsigned>& Columns() const { return Values_; }
    Mode CurrentMode() const { return Mode_; }
    // The one column, or the framed one of a word.
    unsigned Value() const { return Value_; }
    // "00101", element 1 first.
    QString Group() const;
    // Each column's group: the one column's, or a word's, in order.
    QStringList Groups() const;

    // The column of a word the keys punch (0 first), framed while the view has the focus.
    int CurrentColumn() const { return Column_; }
    // Moves the frame to the column (kept within the word) and says which column it is.
    void SetCurrentColumn(int column);
    // What each column of a word stands for, said with its number while it is punched ("Spalte 2
    // von 4: A"); none for columns that are read or heard, whose characters are the answer.
    void SetColumnNames(QStringList names) { Names_ = std::move(names); }
    // Columns marked wrong after a verdict, drawn framed in the colour; an empty list marks none.
    void SetWrongColumns(std::vector<bool> wrong, const QColor& color);

    // Whether punching is taken: off once an answer has been given.
    void SetPunchEnabled(bool enabled) { PunchEnabled_ = enabled; }
    // Punches or closes the hole on the track (0 to 4) of the current column.
    void Toggle(int track);
    // The track under a point, -1 off the tracks.
    int TrackAt(QPoint point) const;
    // The column of a word under a point, -1 beside them; 0 for the one column.
    int ColumnAt(QPoint point) const;
    // Where the track's hole lies in the column, for clicks.
    QPoint TrackPoint(int track, int column = 0) const;

    // What a screen reader hears: the holes in track order ("Loch, kein Loch, ..."), never the
    // letter; "verdeckt" for a hidden column.
    QString HolesText() const;
    // The name that stands before the holes: the question's words. Set again, even to the same
    // words, it is said again.
    void SetSpokenName(const QString& name);
    QString SpokenName() const { return SpokenName_; }
    // What a screen reader hears as the name: the track just punched or framed and its hole
    // ("Spur 3, Loch. ", in a word "Spalte 2 (A), Spur 3, Loch. "), then the spoken name.
    QString AccessibleName() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The learner punched or closed a hole.
    void Punched(int track);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The drawing's scale and where its column begins, in one place for painting and clicks.
    qreal Scale() const;
    int Count() const;
    qreal Drawn() const; // the width drawn, in columns of paper
    QPointF Origin() const;
    void Changed();
    void TellTrack();
    QString ColumnText() const;
    void Reset();
    void NameChanged();

    Mode Mode_ = Mode::Show;
    unsigned Value_ = 0;           // the one column, or a word's current one
    std::vector<unsigned> Values_; // the columns of a word or group; empty for one
    std::vector<bool> Wrong_;      // per column of a word, marked wrong by the verdict
    QColor WrongColor_;
    int Column_ = 0; // the column of a word punched
    int Track_ = 0;  // the framed track in punching
    QString Told_;   // the column and track last punched or framed, said before the name
    QStringList Names_;
    bool PunchEnabled_ = true;
    QString SpokenName_;
};

} // namespace telquinta
