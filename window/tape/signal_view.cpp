// SPDX-License-Identifier: GPL-3.0-or-later
// The line signal: its steps, their drawing over a time axis in ms, and its screen-reader text.
#include "tape/signal_view.h"

#include "platform/accessible.h"
#include "tape/tape_model.h"
#include "tape/tape_paint.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QPainterPath>

namespace telquinta {

namespace {

// Exposes the widget as a chart. Description and Value both return StepsText so screen readers
// hear the whole step list. Name falls back to a fixed label only when the widget has no
// accessible name of its own.
class SignalAccessible : public QAccessibleWidget {
public:
    explicit SignalAccessible(TSignalView* view) : QAccessibleWidget(view, QAccessible::Chart) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description || t == QAccessible::Value) {
            return static_cast<TSignalView*>(widget())->StepsText();
        }
        const QString own = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && own.isEmpty()) {
            return QStringLiteral("Leitungssignal");
        }
        return own;
    }
};

// Matches only the namespaced class key. Any other key or object gets nullptr, so other installed
// factories can still answer.
QAccessibleInterface* SignalFactory(const QString& key, QObject* object) {
    if (key == QLatin1String("telquinta::TSignalView")) {
        if (auto* view = qobject_cast<TSignalView*>(object)) {
            return new SignalAccessible(view);
        }
    }
    return nullptr;
}

// Holds the right-aligned level labels and the "ms" unit, each drawn in LeftMargin - 8 px.
constexpr qreal LeftMargin = 78; // room for "kein Strom"
constexpr qreal RightMargin = 18;

} // namespace

// Registers SignalFactory through InstallAccessibleFactoryOnce, which is called from every
// constructor.
TSignalView::TSignalView(QWidget* parent) : QWidget(parent) {
    InstallAccessibleFactoryOnce<&SignalFactory>();
}

// Returns early when nothing changed, so no repaint or accessibility event is sent. A negative
// column means no column is selected, and Length_ is then forced to 0. The value-change event
// carries the fresh StepsText and is built only while an accessibility client is active.
void TSignalView::SetColumn(int column, unsigned value, int length) {
    if (column == Column_ && value == Value_ && length == Length_) {
        return;
    }
    Column_ = column;
    Value_ = value;
    Length_ = column < 0 ? 0 : length;
    update();
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, StepsText());
        QAccessible::updateAccessibility(&event);
    }
}

// Like SetColumn, it skips unchanged input and sends a value-change event because the character
// appears in StepsText.
void TSignalView::SetCharacter(const QString& character) {
    if (character == Character_) {
        return;
    }
    Character_ = character;
    update();
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, StepsText());
        QAccessible::updateAccessibility(&event);
    }
}

// Builds the start step at 0 ms, then one step per track starting at (track+1)*StepMilliseconds,
// then a stop step from 6*StepMilliseconds to CharacterMilliseconds. Bits are read most
// significant first. For example, Length_ 3 and Value_ 0b101 give tracks 1, 0, 1. Tracks at or
// past Length_ get -1 (missing). The list is empty when no column is selected.
QList<TSignalView::Step> TSignalView::Steps() const {
    QList<Step> steps;
    if (Column_ < 0) {
        return steps;
    }
    steps.append({QStringLiteral("Anlaufschritt"), 0, StepMilliseconds, 0});
    for (int track = 0; track < TTapeModel::Tracks; ++track) {
        const int current =
            track < Length_ ? static_cast<int>((Value_ >> (Length_ - 1 - track)) & 1U) : -1;
        steps.append({QString::number(track + 1), (track + 1) * StepMilliseconds, StepMilliseconds,
                      current});
    }
    const int stop = 6 * StepMilliseconds;
    steps.append({QStringLiteral("Sperrschritt"), stop, CharacterMilliseconds - stop, 1});
    return steps;
}

// Labels of one character (the track numbers) become "Schritt N", while the start and stop labels
// are used as they are. The column is shown 1-based, so Column_ 2 with character "A" reads "Spalte
// 3 (A), … ms: Anlaufschritt kein Strom, Schritt 1 …".
QString TSignalView::StepsText() const {
    if (Column_ < 0) {
        return QStringLiteral("keine Spalte ausgewählt");
    }
    QStringList parts;
    for (const Step& step : Steps()) {
        const QString name =
            step.Label.size() == 1 ? QStringLiteral("Schritt %1").arg(step.Label) : step.Label;
        const QString current = step.Current < 0    ? QStringLiteral("fehlt")
                                : step.Current == 1 ? QStringLiteral("Strom")
                                                    : QStringLiteral("kein Strom");
        parts.append(QStringLiteral("%1 %2").arg(name, current));
    }
    const QString column = Character_.isEmpty()
                               ? QStringLiteral("Spalte %1").arg(Column_ + 1)
                               : QStringLiteral("Spalte %1 (%2)").arg(Column_ + 1).arg(Character_);
    return QStringLiteral("%1, %2 ms: %3")
        .arg(column)
        .arg(CharacterMilliseconds)
        .arg(parts.join(QStringLiteral(", ")));
}

// Draws everything relative to area.top(): the current level at +14, the no-current level at +54,
// step names below that and the axis at +100. The x lambda maps ms linearly onto the plot.
// plotWidth is floored at 10 so perMs stays positive on tiny areas. save/restore leaves the
// caller's pen, font and hints untouched.
void TSignalView::Paint(QPainter& painter, const QRectF& area, const TTapeColors& colors) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont font = painter.font();
    const qreal plotLeft = area.left() + LeftMargin;
    const qreal plotWidth = std::max<qreal>(area.width() - LeftMargin - RightMargin, 10);
    const qreal perMs = plotWidth / CharacterMilliseconds;
    const qreal high = area.top() + 14;
    const qreal low = area.top() + 54;
    const qreal labels = low + 6;
    const qreal axis = low + 46;
    const auto x = [plotLeft, perMs](qreal ms) { return plotLeft + ms * perMs; };

    painter.setPen(colors.Text);
    painter.drawText(QRectF(area.left(), high - 9, LeftMargin - 8, 18),
                     Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Strom"));
    painter.drawText(QRectF(area.left(), low - 9, LeftMargin - 8, 18),
                     Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("kein Strom"));

    // Step borders, faint, behind the signal.
    QPen grid(colors.Blank, 1, Qt::DotLine);
    painter.setPen(grid);
    // One faint border per step edge from 0 through the stop step's start, plus one at the
    // character's end.
    for (int ms = 0; ms <= 6 * StepMilliseconds; ms += StepMilliseconds) {
        painter.drawLine(QPointF(x(ms), high - 6), QPointF(x(ms), axis));
    }
    painter.drawLine(QPointF(x(CharacterMilliseconds), high - 6),
                     QPointF(x(CharacterMilliseconds), axis));

    const QList<Step> steps = Steps();
    // The signal: a line that steps between the two levels; a missing bit as a dashed middle.
    QPainterPath path;
    const QPen signal(colors.Hole, 2.5, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    // Tracks whether the path has a current point. A missing step resets it, so the next present
    // step starts a new subpath with moveTo instead of drawing a line across the dashed gap.
    // Between present steps, lineTo(left, y) draws the vertical edge whenever the level changes.
    bool open = false;
    for (const Step& step : steps) {
        const qreal left = x(step.StartMs);
        const qreal right = x(step.StartMs + step.LengthMs);
        if (step.Current < 0) {
            open = false;
            painter.setPen(QPen(colors.Hole, 1.5, Qt::DashLine));
            const qreal middle = (high + low) / 2;
            painter.drawLine(QPointF(left, middle), QPointF(right, middle));
            continue;
        }
        const qreal y = step.Current == 1 ? high : low;
        if (open) {
            path.lineTo(left, y);
        } else {
            path.moveTo(left, y);
            open = true;
        }
        path.lineTo(right, y);
    }
    painter.setPen(signal);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);

    // The names of the signal's steps under them; the two long ones on a line of their own.
    QFont small = font;
    ScaleFont(small, 0.9);
    painter.setFont(small);
    painter.setPen(colors.Text);
    for (const Step& step : steps) {
        const qreal left = x(step.StartMs);
        const qreal right = x(step.StartMs + step.LengthMs);
        // Multi-character labels (start and stop) sit 16 px lower so their wide text cannot
        // collide with the numbered labels. Each label is centred in a 120 px box over its step.
        const bool longName = step.Label.size() > 1;
        const qreal middle = (left + right) / 2;
        const QRectF box(middle - 60, labels + (longName ? 16 : 0), 120, 16);
        painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop, step.Label);
    }

    // The time axis, in ms.
    painter.setPen(QPen(colors.Text, 1));
    painter.drawLine(QPointF(x(0), axis), QPointF(x(CharacterMilliseconds), axis));
    // 140 and 150 lie only 10 ms apart: on a narrow plot the tick stays, its number goes.
    const bool roomFor140 =
        10 * perMs >= painter.fontMetrics().horizontalAdvance(QStringLiteral("150")) + 6;
    // Ticks fall every StepMilliseconds until 140 is reached, then every 10 ms up to and including
    // CharacterMilliseconds.
    for (int ms = 0; ms <= CharacterMilliseconds; ms += (ms < 140 ? StepMilliseconds : 10)) {
        painter.drawLine(QPointF(x(ms), axis), QPointF(x(ms), axis + 4));
        if (ms != 140 || roomFor140) {
            painter.drawText(QRectF(x(ms) - 20, axis + 5, 40, 16), Qt::AlignHCenter | Qt::AlignTop,
                             QString::number(ms));
        }
    }
    painter.drawText(QRectF(area.left(), axis + 5, LeftMargin - 8, 16),
                     Qt::AlignRight | Qt::AlignTop, QStringLiteral("ms"));

    // Steps is empty exactly when no column is selected. The grid and axis are still drawn, with
    // the placeholder centred between the two levels.
    if (steps.isEmpty()) {
        painter.drawText(QRectF(plotLeft, high, plotWidth, low - high), Qt::AlignCenter,
                         QStringLiteral("Keine Spalte ausgewählt"));
    } else if (!Character_.isEmpty()) {
        // What the signal stands for, in the stop step's corner, clear of the line.
        painter.setFont(font);
        // Uses the unscaled font, right-aligned from the stop step's left border to the area's
        // right edge. It starts 4 px above the area, above the current level.
        painter.drawText(QRectF(x(6 * StepMilliseconds), area.top() - 4,
                                area.right() - x(6 * StepMilliseconds), 16),
                         Qt::AlignRight | Qt::AlignTop, Character_);
    }
    painter.restore();
}

QSize TSignalView::sizeHint() const {
    return QSize(520, 130);
}

// The minimum keeps the plot wide enough for step labels and two label rows below the signal.
QSize TSignalView::minimumSizeHint() const {
    return QSize(400, 124);
}

// Insets the drawing 4 px on each side and derives colours from the palette on every paint, so
// palette changes show on the next repaint.
void TSignalView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    Paint(painter, QRectF(rect()).adjusted(4, 4, -4, -4), TTapeColors::FromPalette(palette()));
}

} // namespace telquinta
