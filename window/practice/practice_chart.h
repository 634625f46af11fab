// SPDX-License-Identifier: GPL-3.0-or-later
// The practice window's two small charts: the share of right answers per character in code-table
// order, and the session's course (the size of the set and the share right of the last 20).
#pragma once

#include "engine/practice_stats.h"

#include <QRectF>
#include <QString>
#include <QWidget>
#include <vector>

namespace telquinta {

// One bar per character, A to Z and the space, as high as its share of right answers; a
// character not yet asked has none. Left and Right (Home, End) step through the bars, and a screen
// reader hears the one stepped to.
class TPracticeChart : public QWidget {
    Q_OBJECT

public:
    explicit TPracticeChart(QWidget* parent = nullptr);

    void SetStats(const TPracticeStats& stats);
    const std::array<TCharacterStats, 27>& Characters() const { return Characters_; }

    int Current() const { return Current_; }
    void SetCurrent(int index);
    // "E: 83,3 % richtig, 6 Versuche" or "E: noch nicht gefragt".
    QString BarText(int index) const;
    // Every character asked, as BarText says it.
    QString Summary() const;

    // The bar's rectangle from the baseline up, and the slot its label stands in; painting and
    // the tests use this one computation.
    QRectF BarRect(int index) const;
    QRectF SlotRect(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    qreal LabelHeight() const;

    std::array<TCharacterStats, 27> Characters_{};
    int Current_ = 0;
};

// The course of the session over its answers: the size of the set as steps, the share right of
// the last 20 answers as a line. Only as many points are drawn as the view has pixels across.
class TPracticeProgress : public QWidget {
    Q_OBJECT

public:
    explicit TPracticeProgress(QWidget* parent = nullptr);

    void SetStats(const TPracticeStats& stats);
    // "Nach 40 Antworten: 5 Zeichen im Satz, von den letzten 20 richtig: 90,0 %".
    QString Summary() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<std::int32_t> SetSizes_;
    std::vector<double> Recent_;
    std::int32_t RecentRight_ = 0;
    std::int32_t RecentCount_ = 0;
};

} // namespace telquinta
