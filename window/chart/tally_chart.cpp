// SPDX-License-Identifier: GPL-3.0-or-later
// The tally chart: its geometry, its painting and what a screen reader reads from it.
#include "chart/tally_chart.h"

#include "platform/accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFontMetricsF>
#include <QLocale>
#include <QPaintEvent>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace telquinta {

namespace {

constexpr qreal Margin = 4;
constexpr qreal Gap = 2; // between the plot, the digits and the word
constexpr qreal MaxBarWidth = 36;
constexpr qreal BarShare = 0.7; // of a value's slot; the rest keeps the bars apart
constexpr qreal DashLength = 4;
constexpr qreal DashGap = 3;

// The values as the counters' captions name them ("mal die Null", ...).
const QStringList ValueNames = {QStringLiteral("Null"),  QStringLiteral("Eins"),
                                QStringLiteral("Zwei"),  QStringLiteral("Drei"),
                                QStringLiteral("Vier"),  QStringLiteral("Fünf"),
                                QStringLiteral("Sechs"), QStringLiteral("Sieben"),
                                QStringLiteral("Acht"),  QStringLiteral("Neun")};

// To the nearest device pixel, so that filled edges are crisp at any scale.
qreal Snap(qreal v, qreal ratio) {
    return std::round(v * ratio) / ratio;
}

class TTallyChartAccessible : public QAccessibleWidget {
public:
    explicit TTallyChartAccessible(TTallyChart* chart)
        : QAccessibleWidget(chart, QAccessible::Chart) {}

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name: {
            const QString name = QAccessibleWidget::text(t);
            return name.isEmpty() ? QStringLiteral("Verteilung") : name;
        }
        case QAccessible::Description:
            return static_cast<const TTallyChart*>(widget())->Summary();
        default:
            return QAccessibleWidget::text(t);
        }
    }
};

QAccessibleInterface* ChartFactory(const QString&, QObject* object) {
    if (auto* chart = qobject_cast<TTallyChart*>(object)) {
        return new TTallyChartAccessible(chart);
    }
    return nullptr;
}

} // namespace

TTallyChart::TTallyChart(QWidget* parent) : QWidget(parent) {
    InstallAccessibleFactoryOnce<&ChartFactory>();
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void TTallyChart::SetTally(std::span<const std::int32_t> counts) {
    const std::size_t shown = std::min(counts.size(), Counts_.size());
    Counts_.fill(0);
    std::copy_n(counts.begin(), shown, Counts_.begin());
    ValueCount_ = static_cast<int>(shown);
    Test_ = TestTally(Counts());
    Changed();
}

void TTallyChart::Clear() {
    SetTally({});
}

QString TTallyChart::VerdictText() const {
    if (!Test_) {
        return {};
    }
    switch (Test_->Verdict) {
    case TTallyVerdict::Uniform:
        return QStringLiteral("gleichmäßig");
    case TTallyVerdict::Notable:
        return QStringLiteral("auffällig");
    case TTallyVerdict::HighlyNotable:
        return QStringLiteral("sehr auffällig");
    }
    return {};
}

QString TTallyChart::Summary() const {
    if (ValueCount_ == 0) {
        return QStringLiteral("leer");
    }
    QStringList counts;
    for (int d = 0; d < ValueCount_; ++d) {
        counts.append(
            QStringLiteral("%1: %2").arg(ValueNames[d]).arg(Counts_[static_cast<std::size_t>(d)]));
    }
    QString summary = counts.join(QStringLiteral(", "));
    if (Test_) {
        summary += QStringLiteral("; ") + VerdictText();
    }
    return summary;
}

TTallyChart::Geometry TTallyChart::Layout(qreal devicePixelRatio) const {
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const QFontMetricsF metrics(font());
    const qreal lineHeight = std::ceil(metrics.height());
    const qreal w = width();
    const qreal h = height();

    Geometry g;
    g.VerdictRect = QRectF(0, Snap(h - Margin - lineHeight, ratio), w, lineHeight);
    const qreal labelTop = g.VerdictRect.top() - Gap - lineHeight;
    const qreal baseline = Snap(labelTop - Gap - 1, ratio);
    // Squeezed below its margins, the plot shrinks to nothing rather than turn inside out.
    g.Plot = QRectF(QPointF(Margin, Margin),
                    QPointF(std::max(Margin, w - Margin), std::max(Margin, baseline)));
    if (ValueCount_ == 0) {
        return g;
    }

    std::int32_t highest = 0;
    double total = 0;
    for (const std::int32_t count : Counts()) {
        highest = std::max(highest, count);
        total += count;
    }
    const double expected = total / ValueCount_;
    // The scale reaches the highest bar or the line, whichever stands higher.
    const double top = std::max<double>(highest, expected);

    const qreal slot = g.Plot.width() / ValueCount_;
    const qreal barWidth = std::min(slot * BarShare, MaxBarWidth);
    const qreal bottom = g.Plot.bottom();
    for (int d = 0; d < ValueCount_; ++d) {
        const qreal slotLeft = g.Plot.left() + slot * d;
        const qreal left = Snap(slotLeft + (slot - barWidth) / 2, ratio);
        const qreal right = Snap(slotLeft + (slot + barWidth) / 2, ratio);
        const std::int32_t count = Counts_[static_cast<std::size_t>(d)];
        qreal barTop = bottom;
        if (count > 0 && top > 0) {
            barTop = Snap(bottom - g.Plot.height() * (count / top), ratio);
            // Any count at all shows, however small beside the others.
            barTop = std::min(barTop, bottom - 1 / ratio);
        }
        g.Bars.emplace_back(QPointF(left, barTop), QPointF(right, bottom));
        g.Labels.emplace_back(slotLeft, labelTop, slot, lineHeight);
    }
    if (total > 0) {
        g.UniformY = Snap(bottom - g.Plot.height() * (expected / top), ratio);
    }
    return g;
}

QSize TTallyChart::sizeHint() const {
    const QFontMetrics metrics(font());
    // Ten bars with room for their digits, and the longest word beneath.
    const int bars = MaxValues * (metrics.horizontalAdvance(QLatin1Char('0')) * 2);
    const int word = metrics.horizontalAdvance(QStringLiteral("sehr auffällig"));
    const int w = std::max(bars, word) + 2 * static_cast<int>(Margin);
    const int h = 2 * metrics.height() + 8 * metrics.height() + 2 * static_cast<int>(Margin);
    return {w, h};
}

QSize TTallyChart::minimumSizeHint() const {
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(QStringLiteral("sehr auffällig")), 4 * metrics.height()};
}

void TTallyChart::paintEvent(QPaintEvent* event) {
    if (ValueCount_ == 0) {
        return;
    }
    QPainter painter(this);
    // Rendered into an image, the widget's own ratio is not the image's; the painter's scale is.
    const qreal ratio =
        std::max(painter.device()->devicePixelRatioF(), painter.deviceTransform().m22());
    const Geometry g = Layout(ratio);
    const QColor ink = palette().color(QPalette::WindowText);
    const QColor bar = palette().color(QPalette::Highlight);
    const QRectF dirty = event->rect();

    for (const QRectF& rect : g.Bars) {
        if (!rect.isEmpty() && rect.intersects(dirty)) {
            painter.fillRect(rect, bar);
        }
    }
    // The baseline under the bars; one logical pixel thick, as is the uniform line.
    painter.fillRect(QRectF(g.Plot.left(), g.Plot.bottom(), g.Plot.width(), 1), ink);
    if (g.UniformY) {
        // Dashed, so that it reads as a mark and not as a bar's edge where it crosses one.
        for (qreal x = g.Plot.left(); x < g.Plot.right(); x += DashLength + DashGap) {
            const qreal end = std::min(x + DashLength, g.Plot.right());
            painter.fillRect(QRectF(x, *g.UniformY, end - x, 1), ink);
        }
    }

    painter.setPen(ink);
    for (int d = 0; d < ValueCount_; ++d) {
        const QRectF& label = g.Labels[static_cast<std::size_t>(d)];
        if (label.intersects(dirty)) {
            painter.drawText(label, Qt::AlignHCenter | Qt::AlignTop, QString::number(d));
        }
    }
    if (Test_ && g.VerdictRect.intersects(dirty)) {
        QFont bold = font();
        bold.setBold(true);
        painter.setFont(bold);
        const QString word = QFontMetrics(bold).elidedText(VerdictText(), Qt::ElideRight,
                                                           static_cast<int>(g.VerdictRect.width()));
        painter.drawText(g.VerdictRect, Qt::AlignHCenter | Qt::AlignVCenter, word);
    }
}

void TTallyChart::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        updateGeometry();
    }
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) {
        update();
    }
}

void TTallyChart::Changed() {
    // The figures behind the word, for those who want them.
    if (Test_) {
        const QLocale german(QLocale::German, QLocale::Germany);
        setToolTip(QStringLiteral("Chi-Quadrat %1 bei %2 Freiheitsgrad%3, p = %4")
                       .arg(german.toString(Test_->ChiSquare, 'g', 4))
                       .arg(Test_->Degrees)
                       .arg(Test_->Degrees == 1 ? QString() : QStringLiteral("en"))
                       .arg(german.toString(Test_->PValue, 'g', 3)));
    } else {
        setToolTip(QString());
    }
    update();
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

} // namespace telquinta
