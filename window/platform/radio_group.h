// SPDX-License-Identifier: GPL-3.0-or-later
// The radio group: a group box whose items are radio buttons in one column, spread evenly over
// its client area below the caption, with the selected item as ItemIndex. The arrow keys either
// select as they move (ArrowsSelect) or only move the focus, and Space selects.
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
    Q_PROPERTY(bool ArrowsSelect READ ArrowsSelect WRITE setArrowsSelect)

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

    // Whether an arrow key selects the item it moves to (the default), or only moves the focus
    // there, so that Space selects it.
    bool ArrowsSelect() const { return ArrowsSelect_; }
    void setArrowsSelect(bool select) { ArrowsSelect_ = select; }

    // The item's place: the client area below the caption cut into equal slots, in the group's
    // coordinates.
    QRect ItemSlot(int index) const;

    // Moves the focus from the focused item by step items, without selecting; false when there is
    // no item that way.
    bool MoveFocus(int step);
    // The focus left the group: Tab finds it on the selected item again.
    void FocusLeft();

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
    void SetTabStop(QRadioButton* stop);

    QButtonGroup Group_;
    QRadioButton* TabStop_ = nullptr;
    bool ArrowsSelect_ = true;
};

} // namespace telquinta
