// SPDX-License-Identifier: GPL-3.0-or-later
// The window's chart room: the tally chart. It uses the platform layer and the engine, never the
// main form.
//
// The tally as a chart: one bar per value, a line at the count a uniform draw would give and,
// beneath, one word for how far the tally is from uniform.
#pragma once

#include "engine/tally_test_stat.h"

#include <QRectF>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace telquinta {

class TTallyChart : public QWidget {
    Q_OBJECT

public:
    static constexpr int MaxValues = 10;

    explicit TTallyChart(QWidget* parent = nullptr);

    // Shows the counts of the values 0 to counts.size() - 1 (two for bits, ten for digits; more
    // than ten are cut off).
    void SetTally(std::span<const std::int32_t> counts);
    // Nothing drawn: no bars, no line, no word.
    void Clear();

    int ValueCount() const { return ValueCount_; }
    std::span<const std::int32_t> Counts() const {
        return std::span<const std::int32_t>(Counts_).first(static_cast<std::size_t>(ValueCount_));
    }
    // None while the chart is empty or nothing has been drawn.
    const std::optional<TTallyTest>& Test() const { return Test_; }

    // The word beneath the bars: "gleichmäßig", "auffällig", "sehr auffällig", or empty.
    QString VerdictText() const;
    // What a screen reader says: every count and the verdict.
    QString Summary() const;

    // Where everything goes, in logical pixels; edges fall on whole device pixels at the given
    // device pixel ratio. Painting and the tests use this one computation.
    struct Geometry {
        std::vector<QRectF> Bars;      // one per value, from the baseline up; empty when zero
        std::vector<QRectF> Labels;    // the value's digit, under its bar
        QRectF Plot;                   // the area the bars stand in; its bottom is the baseline
        std::optional<qreal> UniformY; // the line at the uniform count, when anything was drawn
        QRectF VerdictRect;
    };
    Geometry Layout(qreal devicePixelRatio = 1.0) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Changed();

    std::array<std::int32_t, MaxValues> Counts_{};
    int ValueCount_ = 0;
    std::optional<TTallyTest> Test_;
};

} // namespace telquinta
