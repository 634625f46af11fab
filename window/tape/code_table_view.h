// SPDX-License-Identifier: GPL-3.0-or-later
// The code table: the 27 characters of the code with their groups and tape columns, taken from
// the engine's table, in the order of the groups or of the letters.
#pragma once

#include <QList>
#include <QString>
#include <QWidget>

namespace telquinta {

class TCodeTableView : public QWidget {
    Q_OBJECT

public:
    enum class Order { Groups, Letters };

    struct Row {
        QString Character; // "A" to "Z", " " for the space
        QString Group;     // "11000"
        unsigned Value = 0;
    };

    explicit TCodeTableView(QWidget* parent = nullptr);

    void SetOrder(Order order);
    Order CurrentOrder() const { return Order_; }
    // The rows in the order shown.
    const QList<Row>& Rows() const { return Rows_; }
    // The row of the character is marked (the selected column's); "" marks none.
    void SetMarked(const QString& character);
    // Where the row is drawn.
    QRect RowRect(int row) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Order Order_ = Order::Groups;
    QList<Row> Rows_;
    QString Marked_;
};

} // namespace telquinta
