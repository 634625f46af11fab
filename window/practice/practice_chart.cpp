// SPDX-License-Identifier: GPL-3.0-or-later
// The practice charts: their geometry, their painting and what a screen reader reads from them.
#include "practice/practice_chart.h"

#include "platform/accessible.h"
#include "platform/list_keys.h"
#include "platform/text_convert.h"
#include "tape/tape_paint.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDate>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace telquinta {

namespace {

// Inset in pixels on every side of each chart. SlotRect, BarRect, the baseline and PlotIn all
// measure from it, so changing it moves the bars, the lines and the click mapping together.
constexpr qreal Margin = 4;
// Twenty-six letters plus one extra slot. Characters_ is indexed up to Bars - 1 with no other
// check, so this must match its size.
constexpr int Bars = 27;

// Wraps the code point in a one-character string and passes it through ShownCharacter to get the
// text under a bar.
QString BarLabel(char32_t character) {
    return ShownCharacter(ToQString(std::u32string(1, character)));
}

// The value is the selected bar's text and the description is Summary, so SetStats and SetCurrent
// send events whenever either can change.
class ChartAccessible : public QAccessibleWidget {
public:
    explicit ChartAccessible(TPracticeChart* chart)
        : QAccessibleWidget(chart, QAccessible::Chart) {}

    QString text(QAccessible::Text t) const override {
        const auto* chart = static_cast<const TPracticeChart*>(widget());
        switch (t) {
        case QAccessible::Name: {
            const QString name = QAccessibleWidget::text(t);
            // An accessible name set on the widget wins; the German default is used only when none
            // was set.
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

// The progress view has no selected point, so both the value and the description read the whole
// Summary.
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

// The value follows the selected day; the description gives the number of days and the newest one.
class DaysAccessible : public QAccessibleWidget {
public:
    explicit DaysAccessible(TPracticeDays* view) : QAccessibleWidget(view, QAccessible::Chart) {}

    QString text(QAccessible::Text t) const override {
        const auto* view = static_cast<const TPracticeDays*>(widget());
        switch (t) {
        case QAccessible::Name: {
            const QString name = QAccessibleWidget::text(t);
            return name.isEmpty() ? QStringLiteral("Pro Tag") : name;
        }
        case QAccessible::Value:
            return view->DayText(view->Current());
        case QAccessible::Description:
            return view->Summary();
        default:
            return QAccessibleWidget::text(t);
        }
    }
};

// A scale along a side of the plot: its ticks and their figures, outside the plot.
void DrawScale(QPainter& painter, const QRectF& plot, bool right, double top, const QString& unit,
               const QColor& ink) {
    const QFontMetricsF metrics(painter.font());
    painter.setPen(ink);
    // Three ticks: i = 0, 1 and 2 give the bottom, middle and top of the plot. With top = 100 the
    // figures are 0, 50 and 100, and only the top one carries the unit, as in "100 %".
    for (int i = 0; i <= 2; ++i) {
        const qreal y = plot.bottom() - plot.height() * i / 2;
        const QString figure = QLocale(QLocale::German).toString(top * i / 2, 'f', 0);
        const qreal x = right ? plot.right() : plot.left();
        // The tick sticks 3 pixels outward, leftwards from the left edge or rightwards from the
        // right edge.
        painter.drawLine(QPointF(x + (right ? 0 : -3), y), QPointF(x + (right ? 3 : 0), y));
        // Wide enough for any figure; the plot leaves the room its widest needs.
        const QRectF box = right ? QRectF(x + 5, y - metrics.height() / 2, 200, metrics.height())
                                 : QRectF(x - 205, y - metrics.height() / 2, 200, metrics.height());
        painter.drawText(box,
                         right ? static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter)
                               : static_cast<int>(Qt::AlignRight | Qt::AlignVCenter),
                         i == 2 ? figure + u' ' + unit : figure);
    }
}

// Room for the scales: the widest figure with its unit either side, a line of text below.
QRectF PlotIn(const QRect& rect, const QFontMetricsF& metrics, const QString& leftWidest,
              const QString& rightWidest) {
    // The left inset is the widest left figure plus 6 pixels for tick and gap. The top inset is
    // half a line, so a figure centred on the top tick is not cut. The bottom inset leaves a line
    // plus 2 pixels for the caption drawn at plot.bottom() + 2.
    return QRectF(rect).adjusted(
        Margin + metrics.horizontalAdvance(leftWidest) + 6, Margin + metrics.height() / 2,
        -(Margin + metrics.horizontalAdvance(rightWidest) + 6), -(Margin + metrics.height() + 2));
}

// A top for a scale: the largest value rounded up to 10, 20, 50, 100, ...
double ScaleTop(double largest) {
    // Tries 10, 20 and 50, then 100, 200, 500 and so on, and returns the first that is not below
    // largest: 37 gives 50, 50 gives 50 and 120 gives 200. Anything up to 10, including 0, gives
    // 10, so a scale top is never zero.
    for (double decade = 10;; decade *= 10) {
        for (const double step : {1.0, 2.0, 5.0}) {
            if (largest <= step * decade) {
                return step * decade;
            }
        }
    }
}

// One factory serves all three chart widgets. Returning nullptr for any other object leaves that
// object to Qt's other factories.
QAccessibleInterface* ChartFactory(const QString&, QObject* object) {
    if (auto* chart = qobject_cast<TPracticeChart*>(object)) {
        return new ChartAccessible(chart);
    }
    if (auto* view = qobject_cast<TPracticeDays*>(object)) {
        return new DaysAccessible(view);
    }
    if (auto* view = qobject_cast<TPracticeProgress*>(object)) {
        return new ProgressAccessible(view);
    }
    return nullptr;
}

} // namespace

TPracticeChart::TPracticeChart(QWidget* parent) : QWidget(parent) {
    // All three constructors install the same factory; the Once helper is relied on to register it
    // a single time.
    InstallAccessibleFactoryOnce<&ChartFactory>();
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Until SetStats arrives, slots 0 to 25 are labelled A to Z and the last slot a space, with
    // their other stats default-constructed.
    for (int i = 0; i < Bars; ++i) {
        Characters_[static_cast<std::size_t>(i)].Character =
            i < 26 ? U'A' + static_cast<char32_t>(i) : U' ';
    }
}

void TPracticeChart::SetStats(const TPracticeStats& stats) {
    // The whole array is replaced, so from here on the bar labels also come from stats.Characters.
    Characters_ = stats.Characters;
    update();
    // Both events are sent because new stats can change the description (Summary) and the value
    // (the selected bar) even when Current_ does not move.
    QAccessibleEvent described(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&described);
    QAccessibleValueChangeEvent value(this, BarText(Current_));
    QAccessible::updateAccessibility(&value);
}

void TPracticeChart::SetCurrent(int index) {
    // An out-of-range index, such as a click left of the first slot or past the last, lands on the
    // nearest bar. Returning on no change avoids a repaint and a repeated announcement.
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
    // Clamped so that any index reads a valid slot.
    const TCharacterStats& c =
        Characters_[static_cast<std::size_t>(std::clamp(index, 0, Bars - 1))];
    const QString name = ToQString(PracticeCharacterName(c.Character));
    // A character never asked reads differently from one asked and always missed, matching the
    // empty bar versus the 1-pixel sliver in BarRect.
    if (c.Tries == 0) {
        return QStringLiteral("%1: noch nicht gefragt").arg(name);
    }
    // The last word follows the count: 1 gives "Versuch", any other count gives "Versuche".
    return QStringLiteral("%1: %2 % richtig, %3 %4")
        .arg(name, ToQString(FormatPercentRight(c.Right, c.Tries)))
        .arg(c.Tries)
        .arg(c.Tries == 1 ? QStringLiteral("Versuch") : QStringLiteral("Versuche"));
}

QString TPracticeChart::Summary() const {
    QStringList parts;
    // Only asked characters are read out, joined by "; ", so a new learner hears one short phrase
    // instead of 27 empty entries.
    for (int i = 0; i < Bars; ++i) {
        if (Characters_[static_cast<std::size_t>(i)].Tries > 0) {
            parts.append(BarText(i));
        }
    }
    return parts.isEmpty() ? QStringLiteral("noch keine Antworten")
                           : parts.join(QStringLiteral("; "));
}

qreal TPracticeChart::LabelHeight() const {
    // Rounded up to whole pixels. The label row is sized from the widget font, while paintEvent
    // draws labels with that font scaled to 0.85, so they fit in it.
    return std::ceil(QFontMetricsF(font()).height());
}

QRectF TPracticeChart::SlotRect(int index) const {
    // The width minus both margins is split into 27 equal slots. mousePressEvent repeats this
    // division to map a click back to a slot, so the two must stay in step.
    const qreal slot = (width() - 2 * Margin) / Bars;
    return QRectF(Margin + slot * index, Margin, slot, height() - 2 * Margin);
}

QRectF TPracticeChart::BarRect(int index) const {
    const QRectF slot = SlotRect(index);
    // Bars stand on a baseline 2 pixels above the label row. plot is the height from the top
    // margin to that baseline, kept at 0 or more for very small widgets.
    const qreal bottom = slot.bottom() - LabelHeight() - 2;
    const qreal plot = std::max<qreal>(0, bottom - slot.top());
    const TCharacterStats& c = Characters_[static_cast<std::size_t>(index)];
    // A missing PercentRight counts as 0. With a plot of 100 pixels and 45 % right, the bar is 45
    // pixels tall.
    const qreal share = c.PercentRight ? *c.PercentRight / 100 : 0;
    // The bar takes 70 % of the slot width and is centred, which leaves gaps between neighbouring
    // bars.
    const qreal barWidth = slot.width() * 0.7;
    // A character asked but never answered right still shows a sliver, apart from one not asked.
    const qreal h = c.Tries > 0 ? std::max<qreal>(plot * share, 1) : 0;
    return QRectF(slot.center().x() - barWidth / 2, bottom - h, barWidth, h);
}

QSize TPracticeChart::sizeHint() const {
    const QFontMetrics metrics(font());
    // The preferred width gives each bar the advance of "Zwr" plus 2 pixels; the minimum below
    // gives it the advance of one "W".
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
    // Only slots that meet the dirty rectangle are repainted, while the baseline and the 90 % line
    // below are drawn across the full width every time.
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
        // The dotted outline spans the whole slot and shows only while the widget has focus; the
        // focus handlers repaint so that it appears and disappears.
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
    // Uses the same scale as BarRect: 90 % of the height from the top margin to the baseline, so a
    // bar at 90 % right reaches exactly this line.
    const qreal ninety = bottom - (bottom - top) * 0.9;
    painter.setPen(QPen(ink, 1, Qt::DashLine));
    painter.drawLine(QPointF(Margin, ninety), QPointF(width() - Margin, ninety));
}

void TPracticeChart::keyPressEvent(QKeyEvent* event) {
    // ListKeyTarget yields a new bar index for a navigation key or nothing. Any other key goes to
    // QWidget so it still reaches the parents.
    const std::optional<int> bar = ListKeyTarget(event->key(), Current_, Bars - 1, Qt::Horizontal);
    if (!bar) {
        QWidget::keyPressEvent(event);
        return;
    }
    SetCurrent(*bar);
    // The tooltip follows the keyboard selection and shows the selected bar's text.
    setToolTip(BarText(Current_));
}

void TPracticeChart::mousePressEvent(QMouseEvent* event) {
    // Focus is taken first so that the outline is drawn around the clicked bar.
    setFocus(Qt::MouseFocusReason);
    const qreal slot = (width() - 2 * Margin) / Bars;
    if (slot > 0) {
        // The conversion truncates towards zero, so a click in the left margin gives 0, and
        // SetCurrent clamps a click past the right end to 26. The slot > 0 check avoids dividing
        // by zero when the widget has no width.
        SetCurrent(static_cast<int>((event->position().x() - Margin) / slot));
    }
}

void TPracticeChart::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Repaints so the focus outline around the selected bar appears or disappears.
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
    // paintEvent reads SetSizes_ and Recent_ at the same indexes, so Recent_ must be at least as
    // long as SetSizes_.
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
    // The number of answers is the length of SetSizes_ and the set size is its last entry; the
    // recent share comes from RecentRight_ and RecentCount_.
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
    const QFontMetricsF metrics(font());
    // The share right on the left from 0 to 100 %, the set's size on the right from 0 to 27.
    const QRectF plot =
        PlotIn(rect(), metrics, QStringLiteral("100 %"), QStringLiteral("27 Zeichen"));
    painter.fillRect(QRectF(plot.left(), plot.bottom(), plot.width(), 1), ink);
    painter.fillRect(QRectF(plot.left(), plot.top(), 1, plot.height()), ink);
    painter.fillRect(QRectF(plot.right(), plot.top(), 1, plot.height()), ink);
    DrawScale(painter, plot, false, 100, QStringLiteral("%"), ink);
    DrawScale(painter, plot, true, 27, QStringLiteral("Zeichen"), ink);
    const std::size_t n = SetSizes_.size();
    painter.setPen(ink);
    painter.drawText(
        QRectF(plot.left(), plot.bottom() + 2, plot.width(), metrics.height()), Qt::AlignCenter,
        n == 0 ? QStringLiteral("Antworten") : QStringLiteral("Antworten 1 bis %1").arg(n));
    // The axes and caption are drawn even with no data; the lines need at least one answer and 2
    // pixels of width.
    if (n == 0 || plot.width() < 2) {
        return;
    }
    // One point per pixel across at most: the answer that falls on it.
    const int columns = std::max(1, static_cast<int>(plot.width()));
    // With more answers than pixel columns the answers are sampled; otherwise each answer gets its
    // own point.
    const std::size_t points = std::min<std::size_t>(n, static_cast<std::size_t>(columns));
    const auto at = [n, points](std::size_t p) {
        // Spreads the points evenly from the first answer to the last. For n = 1000 and 300 points
        // this gives indexes 0, 3, 6 and so on, and 299 * 999 / 298 = 1002 for the last point
        // before truncation, capped by the ratio to 999. A single point maps to the newest answer.
        return points == 1 ? n - 1 : p * (n - 1) / (points - 1);
    };
    const auto x = [&plot, points](std::size_t p) {
        // A single point sits at the right edge; otherwise the points run evenly from the left
        // edge to the right edge.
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
            // The set size is drawn as steps, across at the old height and then up or down,
            // because it changes only between answers. The recent share is joined by straight
            // lines.
            sizes.lineTo(x(p), sizes.currentPosition().y());
            sizes.lineTo(x(p), sizeY);
            recent.lineTo(x(p), recentY);
        }
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(line, 2));
    painter.drawPath(sizes);
    // The set size is drawn as a solid 2-pixel highlight line and the recent share as a dashed ink
    // line, so the two stay apart where they cross.
    painter.setPen(QPen(ink, 1.5, Qt::DashLine));
    painter.drawPath(recent);
}

TPracticeDays::TPracticeDays(QWidget* parent) : QWidget(parent) {
    InstallAccessibleFactoryOnce<&ChartFactory>();
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void TPracticeDays::SetDays(std::vector<TPracticeDayStats> days) {
    // Checked before the swap. If the old list was empty or its last day was selected, the
    // selection moves to the newest day.
    const bool atEnd = Days_.empty() || Current_ + 1 >= static_cast<int>(Days_.size());
    Days_ = std::move(days);
    // The newest day while the learner has not stepped back.
    Current_ = atEnd ? static_cast<int>(Days_.size()) - 1
                     : std::min(Current_, static_cast<int>(Days_.size()) - 1);
    update();
    QAccessibleValueChangeEvent event(this, DayText(Current_));
    QAccessible::updateAccessibility(&event);
}

void TPracticeDays::SetCurrent(int index) {
    // The empty case must return here, because std::clamp with an upper bound of -1 below 0 is not
    // allowed.
    if (Days_.empty()) {
        return;
    }
    index = std::clamp(index, 0, static_cast<int>(Days_.size()) - 1);
    if (index == Current_) {
        return;
    }
    Current_ = index;
    update();
    QAccessibleValueChangeEvent event(this, DayText(Current_));
    QAccessible::updateAccessibility(&event);
}

QString TPracticeDays::DayText(int index) const {
    // Any index out of range, including the -1 left by an empty list, reads as no answers.
    if (index < 0 || index >= static_cast<int>(Days_.size())) {
        return QStringLiteral("noch keine Antworten");
    }
    const TPracticeDayStats& day = Days_[static_cast<std::size_t>(index)];
    QString text =
        QStringLiteral("%1: %2 % richtig von %3")
            .arg(QDate(1970, 1, 1).addDays(day.Day).toString(QStringLiteral("dd.MM.yyyy")),
                 ToQString(FormatPercentRight(day.Right, day.Answers)))
            .arg(day.Answers);
    // The speed is added only for days that have one.
    if (day.CharactersPerMinute) {
        text += QStringLiteral(", %1 Zeichen/min")
                    .arg(QLocale(QLocale::German).toString(*day.CharactersPerMinute, 'f', 1));
    }
    return text;
}

QString TPracticeDays::Summary() const {
    if (Days_.empty()) {
        return QStringLiteral("noch keine Antworten");
    }
    // Gives the number of days, the singular or plural word, then the newest day's full text after
    // "zuletzt".
    return QStringLiteral("%1 %2; zuletzt %3")
        .arg(Days_.size())
        .arg(Days_.size() == 1 ? QStringLiteral("Tag") : QStringLiteral("Tage"))
        .arg(DayText(static_cast<int>(Days_.size()) - 1));
}

QSize TPracticeDays::sizeHint() const {
    const QFontMetrics metrics(font());
    return {300, 6 * metrics.height()};
}

QSize TPracticeDays::minimumSizeHint() const {
    const QFontMetrics metrics(font());
    return {160, 5 * metrics.height()};
}

double TPracticeDays::SpeedTop() const {
    double largest = 0;
    for (const TPracticeDayStats& day : Days_) {
        // Days without a speed count as 0, so with no speeds at all the top is 10.
        largest = std::max(largest, day.CharactersPerMinute.value_or(0));
    }
    return ScaleTop(largest);
}

void TPracticeDays::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = palette().color(QPalette::WindowText);
    const QColor bar = palette().color(QPalette::Highlight);
    const QFontMetricsF metrics(font());
    const double top = SpeedTop();
    const QString unit = QStringLiteral("Z/min");
    // The right margin is sized for the actual top figure with its unit, such as "50 Z/min",
    // because that label changes with the data.
    const QRectF plot = PlotIn(rect(), metrics, QStringLiteral("100 %"),
                               QLocale(QLocale::German).toString(top, 'f', 0) + u' ' + unit);
    painter.fillRect(QRectF(plot.left(), plot.bottom(), plot.width(), 1), ink);
    painter.fillRect(QRectF(plot.left(), plot.top(), 1, plot.height()), ink);
    painter.fillRect(QRectF(plot.right(), plot.top(), 1, plot.height()), ink);
    DrawScale(painter, plot, false, 100, QStringLiteral("%"), ink);
    DrawScale(painter, plot, true, top, unit, ink);
    const std::size_t n = Days_.size();
    painter.setPen(ink);
    // With no days, or no room to draw, only the caption "Tage" goes under the axes.
    if (n == 0 || plot.width() < 2) {
        painter.drawText(QRectF(plot.left(), plot.bottom() + 2, plot.width(), metrics.height()),
                         Qt::AlignCenter, QStringLiteral("Tage"));
        return;
    }
    // The last days that fit, at least 4 pixels a day: a long history scrolls out to the left.
    const std::size_t shown = std::min<std::size_t>(
        n, std::max<std::size_t>(1, static_cast<std::size_t>(plot.width() / 4)));
    // Example: a plot 200 pixels wide with 80 days shows 50 days, starting at index 30, each in a
    // 4-pixel slot.
    const std::size_t first = n - shown;
    const qreal slot = plot.width() / qreal(shown);
    const QString from =
        QDate(1970, 1, 1).addDays(Days_[first].Day).toString(QStringLiteral("dd.MM."));
    const QString to =
        QDate(1970, 1, 1).addDays(Days_.back().Day).toString(QStringLiteral("dd.MM."));
    painter.drawText(
        QRectF(plot.left(), plot.bottom() + 2, plot.width(), metrics.height()), Qt::AlignCenter,
        shown == 1 ? QStringLiteral("Tag ") + to : QStringLiteral("Tage %1 bis %2").arg(from, to));
    QPainterPath speed;
    bool started = false;
    for (std::size_t i = first; i < n; ++i) {
        const TPracticeDayStats& day = Days_[i];
        const qreal x = plot.left() + slot * qreal(i - first);
        // The column height is the day's share right; a day with no answers gets zero height.
        const double share = day.Answers > 0 ? 100.0 * day.Right / day.Answers : 0.0;
        const qreal height = plot.height() * share / 100;
        const QRectF column(x + slot * 0.15, plot.bottom() - height, slot * 0.7, height);
        painter.fillRect(column, bar);
        // The outline appears only while the widget has focus and only when the selected day is
        // among those shown.
        if (static_cast<int>(i) == Current_ && hasFocus()) {
            painter.setPen(QPen(ink, 1, Qt::DotLine));
            painter.drawRect(QRectF(x, plot.top(), slot, plot.height()));
        }
        // Days without a speed are skipped, so the line runs straight across the gap to the next
        // day that has one. Each day with a speed also gets a dot.
        if (day.CharactersPerMinute) {
            const QPointF point(x + slot / 2,
                                plot.bottom() - plot.height() * *day.CharactersPerMinute / top);
            if (started) {
                speed.lineTo(point);
            } else {
                speed.moveTo(point);
                started = true;
            }
            // Dots are filled with ink and drawn without an outline; the brush is cleared after
            // the loop so the speed path is drawn unfilled.
            painter.setPen(Qt::NoPen);
            painter.setBrush(ink);
            painter.drawEllipse(point, 2.5, 2.5);
        }
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ink, 1.5));
    painter.drawPath(speed);
}

void TPracticeDays::keyPressEvent(QKeyEvent* event) {
    const std::optional<int> day =
        ListKeyTarget(event->key(), Current_, static_cast<int>(Days_.size()) - 1, Qt::Horizontal);
    if (!day) {
        QWidget::keyPressEvent(event);
        return;
    }
    SetCurrent(*day);
}

void TPracticeDays::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void TPracticeDays::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

} // namespace telquinta
