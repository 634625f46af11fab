// SPDX-License-Identifier: GPL-3.0-or-later
// The code table's rows from the engine, their drawing in three blocks of nine, and the table
// as a screen reader reads it: one row a character, "A: 11000".
#include "tape/code_table_view.h"

#include "engine/murray_code.h"
#include "platform/accessible.h"
#include "platform/text_convert.h"
#include "tape/tape_paint.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontDatabase>
#include <QPainter>
#include <algorithm>

namespace telquinta {

namespace {

constexpr int Blocks = 3;
constexpr int RowsPerBlock = 9;
constexpr int RowHeight = 20;
constexpr int HeaderHeight = 20;
constexpr int BlockWidth = 186;
constexpr int CharacterWidth = 56;
constexpr int GroupWidth = 58;

QString SpokenRow(const TCodeTableView::Row& row) {
    return QStringLiteral("%1: %2").arg(SpokenCharacter(row.Character), row.Group);
}

class RowAccessible : public TViewItemAccessible {
public:
    RowAccessible(TCodeTableView* view, int row)
        : TViewItemAccessible(view, row, QAccessible::Row) {}

    int Row() const { return Index(); }

protected:
    QString Name() const override { return SpokenRow(Table()->Rows().at(Row())); }
    QRect ScreenRect() const override {
        const QRect local = Table()->RowRect(Row());
        return QRect(Table()->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::State ItemState() const override {
        QAccessible::State state;
        state.readOnly = true;
        return state;
    }

private:
    TCodeTableView* Table() const { return static_cast<TCodeTableView*>(View()); }
};

class TableAccessible : public QAccessibleWidget {
public:
    explicit TableAccessible(TCodeTableView* view) : QAccessibleWidget(view, QAccessible::Table) {
        for (int row = 0; row < view->Rows().size(); ++row) {
            Rows_.append(QAccessible::registerAccessibleInterface(new RowAccessible(view, row)));
        }
    }
    ~TableAccessible() override {
        for (const QAccessible::Id id : std::as_const(Rows_)) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }

    int childCount() const override { return static_cast<int>(Rows_.size()); }
    QAccessibleInterface* child(int index) const override {
        return index < 0 || index >= Rows_.size() ? nullptr
                                                  : QAccessible::accessibleInterface(Rows_[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* row = dynamic_cast<const RowAccessible*>(child);
        return row == nullptr ? -1 : row->Row();
    }
    QString text(QAccessible::Text t) const override {
        const QString own = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && own.isEmpty()) {
            return QStringLiteral("Codetabelle");
        }
        return own;
    }

private:
    QList<QAccessible::Id> Rows_;
};

QAccessibleInterface* TableFactory(const QString& key, QObject* object) {
    if (key == QLatin1String("telquinta::TCodeTableView")) {
        if (auto* view = qobject_cast<TCodeTableView*>(object)) {
            return new TableAccessible(view);
        }
    }
    return nullptr;
}

} // namespace

TCodeTableView::TCodeTableView(QWidget* parent) : QWidget(parent) {
    InstallAccessibleFactoryOnce<&TableFactory>();
    SetOrder(Order::Groups);
}

void TCodeTableView::SetOrder(Order order) {
    // The characters the code carries, each with the group the engine gives it.
    QList<Row> rows;
    for (char32_t c : U"ABCDEFGHIJKLMNOPQRSTUVWXYZ ") {
        if (c == 0) {
            continue;
        }
        const auto group = MurrayTable::GroupFor(c);
        if (!group) {
            continue;
        }
        Row row;
        row.Character = QString(QChar(static_cast<char16_t>(c)));
        row.Group = ToQString(*group);
        for (const QChar bit : row.Group) {
            row.Value = (row.Value << 1) | (bit == u'1' ? 1U : 0U);
        }
        rows.append(row);
    }
    if (order == Order::Groups) {
        std::sort(rows.begin(), rows.end(),
                  [](const Row& a, const Row& b) { return a.Value < b.Value; });
    }
    const bool changed = order != Order_ || rows.size() != Rows_.size();
    Order_ = order;
    Rows_ = rows;
    if (changed || isVisible()) {
        update();
    }
}

void TCodeTableView::SetMarked(const QString& character) {
    if (character != Marked_) {
        Marked_ = character;
        update();
    }
}

QRect TCodeTableView::RowRect(int row) const {
    const int block = row / RowsPerBlock;
    return QRect(4 + block * BlockWidth, 4 + HeaderHeight + (row % RowsPerBlock) * RowHeight,
                 BlockWidth - 8, RowHeight);
}

QSize TCodeTableView::sizeHint() const {
    return QSize(8 + Blocks * BlockWidth, 8 + HeaderHeight + RowsPerBlock * RowHeight);
}

QSize TCodeTableView::minimumSizeHint() const {
    return sizeHint();
}

void TCodeTableView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const TTapeColors colors = TTapeColors::FromPalette(palette());
    QFont header = font();
    header.setBold(true);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPointSizeF(font().pointSizeF());
    for (int block = 0; block < Blocks; ++block) {
        const int left = 4 + block * BlockWidth;
        painter.setFont(header);
        painter.setPen(colors.Text);
        painter.drawText(QRect(left, 4, CharacterWidth, HeaderHeight), Qt::AlignCenter,
                         QStringLiteral("Zeichen"));
        painter.drawText(QRect(left + CharacterWidth, 4, GroupWidth, HeaderHeight), Qt::AlignCenter,
                         QStringLiteral("Gruppe"));
        painter.drawText(QRect(left + CharacterWidth + GroupWidth, 4,
                               BlockWidth - 8 - CharacterWidth - GroupWidth, HeaderHeight),
                         Qt::AlignCenter, QStringLiteral("Streifen"));
    }
    for (int row = 0; row < Rows_.size(); ++row) {
        const Row& entry = Rows_[row];
        const QRect rect = RowRect(row);
        const bool marked = !Marked_.isEmpty() && entry.Character == Marked_;
        if (marked) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colors.Highlight);
            painter.drawRoundedRect(QRectF(rect).adjusted(0, 1, 0, -1), 3, 3);
        } else if (row % 2 == 1) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(palette().color(QPalette::AlternateBase));
            painter.drawRect(rect);
        }
        const QColor ink = marked ? colors.HighlightText : colors.Text;
        painter.setPen(ink);
        painter.setFont(header);
        painter.drawText(QRect(rect.left(), rect.top(), CharacterWidth, RowHeight), Qt::AlignCenter,
                         ShownCharacter(entry.Character));
        painter.setFont(mono);
        painter.drawText(QRect(rect.left() + CharacterWidth, rect.top(), GroupWidth, RowHeight),
                         Qt::AlignCenter, entry.Group);
        TTapeColors holes = colors;
        if (marked) {
            holes.Hole = colors.HighlightText;
            holes.Blank = colors.HighlightText;
            holes.Feed = colors.HighlightText;
        }
        const qreal holesLeft = rect.left() + CharacterWidth + GroupWidth;
        const qreal holesWidth = rect.right() - holesLeft;
        PaintGroupHoles(painter, entry.Value,
                        QPointF(holesLeft + holesWidth / 2, rect.top() + RowHeight / 2.0), 10,
                        holes);
    }
}

} // namespace telquinta
