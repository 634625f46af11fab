// SPDX-License-Identifier: GPL-3.0-or-later
// The line signal of one tape column as a teleprinter sends it at 50 baud: the start step
// without current, the five steps of the group (current for "1"), the stop step of one and a
// half steps with current; 20 ms a step, 150 ms a character.
#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QPainter;

namespace telquinta {

struct TTapeColors;

class TSignalView : public QWidget {
    Q_OBJECT

public:
    static constexpr int StepMilliseconds = 20;
    static constexpr int CharacterMilliseconds = 150;

    struct Step {
        QString Label; // "Anlaufschritt", "1" to "5", "Sperrschritt"
        int StartMs = 0;
        int LengthMs = 0;
        int Current = 0; // 1 with current, 0 without, -1 where the column has no such bit
    };

    explicit TSignalView(QWidget* parent = nullptr);

    // The column to show: its number (from 0), its bits and how many it has; -1 for none.
    void SetColumn(int column, unsigned value, int length);
    int Column() const { return Column_; }
    // What the column reads as, as a screen reader says it ("B", "3 (Ziffern)"); shown over the
    // signal, "" for nothing.
    void SetCharacter(const QString& character);
    QString Character() const { return Character_; }

    // The seven steps of the character shown; empty while there is none.
    QList<Step> Steps() const;
    // What a screen reader says: the column and each step with its current.
    QString StepsText() const;

    // Draws the signal into the rectangle.
    void Paint(QPainter& painter, const QRectF& area, const TTapeColors& colors) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int Column_ = -1;
    unsigned Value_ = 0;
    int Length_ = 0;
    QString Character_;
};

} // namespace telquinta
