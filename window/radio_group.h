// SPDX-License-Identifier: GPL-3.0-or-later
// The radio group: a group box whose items are radio buttons in one column, spaced evenly over
// its inside, with the selected item as ItemIndex.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

class QRadioButton;

namespace telquinta {

class TRadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QStringList Items READ Items WRITE setItems)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE setItemIndex)

public:
    explicit TRadioGroup(QWidget* parent = nullptr);

    QStringList Items() const;
    // Relabels the items when the count stays, so that the selection survives.
    void setItems(const QStringList& items);

    // -1 when no item is selected.
    int ItemIndex() const;
    // Raises Click when this selects an item that was not selected before; -1 clears the
    // selection without raising anything.
    void setItemIndex(int index);

    int Count() const;
    QRadioButton* Item(int index) const;

signals:
    // The selected item changed, by the user or by setItemIndex; never for a click on the item
    // that is already selected.
    void Click();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ArrangeItems();
    void ItemToggled(int id, bool checked);
    void UpdateTabStop();

    QButtonGroup Group_;
    QRadioButton* TabStop_ = nullptr;
};

} // namespace telquinta
