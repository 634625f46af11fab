// SPDX-License-Identifier: GPL-3.0-or-later
// The practice charts: their geometry, their painting and what a screen reader reads from them.
#include "practice/practice_chart.h"

#include "platform/accessible.h"
#include "platform/text_convert.h"
#include "tape/tape_paint.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace telquinta {

namespace {

constexpr qreal Margin = 4;
constexpr int Bars = 27;

QString BarLabel(char32_t character) {
    return ShownCharacter(ToQString(std::u32string(1, character)));
}

class ChartAccessible : public QAccessibleWidget {
public:
    explicit ChartAccessible(TPracticeChart* chart)
        : QAccessibleWidget(chart, QAccessible::Chart) {}

    QString text(QAccessible::Text t) const override {
        const auto* chart = static_cast<const TPracticeChart*>(widget());
        switch (t) {
        case QAccessible::Name: {
            const QString name = QAccessibleWidget::text(t);
            return name.isEmpty() ? QStringLiteral("Richtig je Zeichen") : name;
        }
        case QAccessible::Value:
            return chart->BarText(chart->Current());
        case QAccessible::Description:
            return chart->Summary();
        default:
            return QAccessibleWidget::text(t);
        }
    }
};

class ProgressAccessible : public QAccessibleWidget {
public:
    explicit ProgressAccessible(TPracticeProgress* view)
        : QAccessibleWidget(view, QAccessible::Chart) {}

    QString text(QAccessible::Text t) const override {
        const auto* view = static_cast<const TPracticeProgress*>(widget());
        switch (t) {
        case QAccessible::Name: {
            const QString name = QAccessibleWidget::text(t);
            return name.isEmpty() ? QStringLiteral("Verlauf") : name;
        }
        case QAccessible::Value:
        case QAccessible::Description:
            return view->Summary();
        default:
            return QAccessibleWidget::text(t);
        }
    }
};

QAccessibleInterface* ChartFactory(const QString&, QObject* object) {
    if (auto* chart = qobject_cast<TPracticeChart*>(object)) {
        return new ChartAccessible(chart);
    }
    if (auto* view = qobject_cast<TPracticeProgress*>(object)) {
        return new ProgressAccessible(view);
    }
    return nullptr;
}

} // namespace

TPracticeChart::TPracticeChart(QWidget* parent) : QWidget(parent) {
    InstallAccessibleFactoryOnce<&ChartFactory>();
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    for (int i = 0; i < Bars; ++i) {
        Characters_[static_cast<std::size_t>(i)].Character =
            i < 26 ? U'A' + static_cast<char32_t>(i) : U' ';
    }
}

void TPracticeChart::SetStats(const TPracticeStats& stats) {
    Characters_ = stats.Characters;
    update();
    QAccessibleEvent described(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&described);
    QAccessibleValueChangeEvent value(this, BarText(Current_));
    QAccessible::updateAccessibility(&value);
}

void TPracticeChart::SetCurrent(int index) {
    index = std::clamp(index, 0, Bars - 1);
    if (index == Current_) {
        return;
    }
    Current_ = index;
    update();
    QAccessibleValueChangeEvent event(this, BarText(Current_));
    QAccessible::updateAccessibility(&event);
}

QString TPracticeChart::BarText(int index) const {
    const TCharacterStats& c =
        Characters_[static_cast<std::size_t>(std::clamp(index, 0, Bars - 1))];
    const QString name = ToQString(PracticeCharacterName(c.Character));
    if (c.Tries == 0) {
        return QStringLiteral("%1: noch nicht gefragt").arg(name);
    }
    return QStringLiteral("%1: %2 % richtig, %3 %4")
        .arg(name, ToQString(FormatPercentRight(c.Right, c.Tries)))
        .arg(c.Tries)
        .arg(c.Tries == 1 ? QStringLiteral("Versuch") : QStringLiteral("Versuche"));
}

QString TPracticeChart::Summary() const {
    QStringList parts;
    for (int i = 0; i < Bars; ++i) {
        if (Characters_[static_cast<std::size_t>(i)].Tries > 0) {
            parts.append(BarText(i));
        }
    }
    return parts.isEmpty() ? QStringLiteral("noch keine Antworten")
                           : parts.join(QStringLiteral("; "));
}

qreal TPracticeChart::LabelHeight() const {
    return std::ceil(QFontMetricsF(font()).height());
}

QRectF TPracticeChart::SlotRect(int index) const {
    const qreal slot = (width() - 2 * Margin) / Bars;
    return QRectF(Margin + slot * index, Margin, slot, height() - 2 * Margin);
}

QRectF TPracticeChart::BarRect(int index) const {
    const QRectF slot = SlotRect(index);
    const qreal bottom = slot.bottom() - LabelHeight() - 2;
    const qreal plot = std::max<qreal>(0, bottom - slot.top());
    const TCharacterStats& c = Characters_[static_cast<std::size_t>(index)];
    const qreal share = c.PercentRight ? *c.PercentRight / 100 : 0;
    const qreal barWidth = slot.width() * 0.7;
    // A character asked but never answered right still shows a sliver, apart from one not asked.
    const qreal h = c.Tries > 0 ? std::max<qreal>(plot * share, 1) : 0;
    return QRectF(slot.center().x() - barWidth / 2, bottom - h, barWidth, h);
}

QSize TPracticeChart::sizeHint() const {
    const QFontMetrics metrics(font());
    return {Bars * (metrics.horizontalAdvance(QStringLiteral("Zwr")) + 2), 6 * metrics.height()};
}

QSize TPracticeChart::minimumSizeHint() const {
    const QFontMetrics metrics(font());
    return {Bars * metrics.horizontalAdvance(QStringLiteral("W")), 4 * metrics.height()};
}

void TPracticeChart::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QColor ink = palette().color(QPalette::WindowText);
    const QColor bar = palette().color(QPalette::Highlight);
    const QRectF dirty = event->rect();
    QFont small = font();
    ScaleFont(small, 0.85);
    painter.setFont(small);
    const qreal labelHeight = LabelHeight();
    for (int i = 0; i < Bars; ++i) {
        const QRectF slot = SlotRect(i);
        if (!slot.intersects(dirty)) {
            continue;
        }
        const QRectF rect = BarRect(i);
        if (!rect.isEmpty()) {
            painter.fillRect(rect, bar);
        }
        const QRectF label(slot.left(), slot.bottom() - labelHeight, slot.width(), labelHeight);
        painter.setPen(ink);
        painter.drawText(label, Qt::AlignCenter,
                         BarLabel(Characters_[static_cast<std::size_t>(i)].Character));
        if (i == Current_ && hasFocus()) {
            painter.setPen(QPen(ink, 1, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(slot.adjusted(0.5, 0.5, -0.5, -0.5));
        }
    }
    // The baseline, and the 90 % a new character waits for.
    const qreal bottom = SlotRect(0).bottom() - labelHeight - 2;
    painter.fillRect(QRectF(Margin, bottom, width() - 2 * Margin, 1), ink);
    const qreal top = Margin;
    const qreal ninety = bottom - (bottom - top) * 0.9;
    painter.setPen(QPen(ink, 1, Qt::DashLine));
    painter.drawLine(QPointF(Margin, ninety), QPointF(width() - Margin, ninety));
}

void TPracticeChart::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
        SetCurrent(Current_ - 1);
        break;
    case Qt::Key_Right:
        SetCurrent(Current_ + 1);
        break;
    case Qt::Key_Home:
        SetCurrent(0);
        break;
    case Qt::Key_End:
        SetCurrent(Bars - 1);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    setToolTip(BarText(Current_));
}

void TPracticeChart::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    const qreal slot = (width() - 2 * Margin) / Bars;
    if (slot > 0) {
        SetCurrent(static_cast<int>((event->position().x() - Margin) / slot));
    }
}

void TPracticeChart::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void TPracticeChart::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

TPracticeProgress::TPracticeProgress(QWidget* parent) : QWidget(parent) {
    InstallAccessibleFactoryOnce<&ChartFactory>();
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void TPracticeProgress::SetStats(const TPracticeStats& stats) {
    SetSizes_ = stats.SetSizes;
    Recent_ = stats.RecentPercentRight;
    RecentRight_ = stats.RecentRight;
    RecentCount_ = stats.RecentCount;
    update();
    QAccessibleValueChangeEvent event(this, Summary());
    QAccessible::updateAccessibility(&event);
}

QString TPracticeProgress::Summary() const {
    if (SetSizes_.empty()) {
        return QStringLiteral("noch keine Antworten");
    }
    return QStringLiteral("Nach %1 %2: %3 Zeichen im Satz, von den letzten %4 richtig: %5 %")
        .arg(SetSizes_.size())
        .arg(SetSizes_.size() == 1 ? QStringLiteral("Antwort") : QStringLiteral("Antworten"))
        .arg(SetSizes_.back())
        .arg(RecentCount_)
        .arg(ToQString(FormatPercentRight(RecentRight_, RecentCount_)));
}

QSize TPracticeProgress::sizeHint() const {
    const QFontMetrics metrics(font());
    return {300, 6 * metrics.height()};
}

QSize TPracticeProgress::minimumSizeHint() const {
    const QFontMetrics metrics(font());
    return {120, 4 * metrics.height()};
}

void TPracticeProgress::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = palette().color(QPalette::WindowText);
    const QColor line = palette().color(QPalette::Highlight);
    const QRectF plot = QRectF(rect()).adjusted(Margin, Margin, -Margin, -Margin);
    painter.fillRect(QRectF(plot.left(), plot.bottom(), plot.width(), 1), ink);
    painter.fillRect(QRectF(plot.left(), plot.top(), 1, plot.height()), ink);
    const std::size_t n = SetSizes_.size();
    if (n == 0 || plot.width() < 2) {
        return;
    }
    // One point per pixel across at most: the answer that falls on it.
    const int columns = std::max(1, static_cast<int>(plot.width()));
    const std::size_t points = std::min<std::size_t>(n, static_cast<std::size_t>(columns));
    const auto at = [n, points](std::size_t p) {
        return points == 1 ? n - 1 : p * (n - 1) / (points - 1);
    };
    const auto x = [&plot, points](std::size_t p) {
        return points == 1 ? plot.right()
                           : plot.left() + plot.width() * qreal(p) / qreal(points - 1);
    };
    QPainterPath sizes;
    QPainterPath recent;
    for (std::size_t p = 0; p < points; ++p) {
        const std::size_t i = at(p);
        const qreal sizeY = plot.bottom() - plot.height() * SetSizes_[i] / 27.0;
        const qreal recentY = plot.bottom() - plot.height() * Recent_[i] / 100.0;
        if (p == 0) {
            sizes.moveTo(x(p), sizeY);
            recent.moveTo(x(p), recentY);
        } else {
            sizes.lineTo(x(p), sizes.currentPosition().y());
            sizes.lineTo(x(p), sizeY);
            recent.lineTo(x(p), recentY);
        }
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(line, 2));
    painter.drawPath(sizes);
    painter.setPen(QPen(ink, 1.5, Qt::DashLine));
    painter.drawPath(recent);
}

} // namespace telquinta
