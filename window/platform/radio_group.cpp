// SPDX-License-Identifier: GPL-3.0-or-later
// The radio group's items, their arrangement and when a change of selection is raised.
#include "platform/radio_group.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <algorithm>

namespace telquinta {

namespace {

// An item takes a click anywhere in its slot, not only on its circle and text; in a group whose
// arrow keys do not select, they only move the focus.
class TGroupButton : public QRadioButton {
public:
    explicit TGroupButton(TRadioGroup* group) : QRadioButton(group), Group_(group) {}

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

    void keyPressEvent(QKeyEvent* event) override {
        if (!Group_->ArrowsSelect() && event->modifiers() == Qt::NoModifier) {
            int step = 0;
            switch (event->key()) {
            case Qt::Key_Up:
            case Qt::Key_Left:
                step = -1;
                break;
            case Qt::Key_Down:
            case Qt::Key_Right:
                step = 1;
                break;
            default:
                break;
            }
            if (step != 0) {
                Group_->MoveFocus(step);
                return;
            }
        }
        QRadioButton::keyPressEvent(event);
    }

    void focusOutEvent(QFocusEvent* event) override {
        QRadioButton::focusOutEvent(event);
        const QWidget* next = QApplication::focusWidget();
        if (event->reason() != Qt::ActiveWindowFocusReason &&
            event->reason() != Qt::PopupFocusReason &&
            (next == nullptr || next->parentWidget() != Group_)) {
            Group_->FocusLeft();
        }
    }

private:
    TRadioGroup* Group_;
};

} // namespace

TRadioGroup::TRadioGroup(QWidget* parent) : QGroupBox(parent) {
    Group_.setExclusive(true);
    // Opaque, so that a group laid over another hides what lies beneath it.
    setAutoFillBackground(true);
    // The group stands in the tab order for its selected item (the focus proxy).
    setFocusPolicy(Qt::TabFocus);
    connect(&Group_, &QButtonGroup::idToggled, this, &TRadioGroup::ItemToggled);
}

QStringList TRadioGroup::Items() const {
    QStringList items;
    for (QAbstractButton* button : Group_.buttons()) {
        items.append(button->text());
    }
    return items;
}

void TRadioGroup::setItems(const QStringList& items) {
    if (items.size() != Count()) {
        setItemIndex(-1);
        for (QAbstractButton* button : Group_.buttons()) {
            Group_.removeButton(button);
            delete button;
        }
        TabStop_ = nullptr;
        for (int i = 0; i < items.size(); ++i) {
            auto* button = new TGroupButton(this);
            button->setObjectName(objectName() + QStringLiteral("Item") + QString::number(i));
            Group_.addButton(button, i);
            button->show();
        }
    }
    for (int i = 0; i < items.size(); ++i) {
        Item(i)->setText(items[i]);
    }
    ArrangeItems();
    UpdateTabStop();
}

int TRadioGroup::ItemIndex() const {
    return Group_.checkedId();
}

void TRadioGroup::setItemIndex(int index) {
    if (index == ItemIndex()) {
        return;
    }
    if (QRadioButton* item = Item(index)) {
        item->setChecked(true); // raises Click through ItemToggled
        return;
    }
    // No item: an exclusive group keeps one checked, so lift exclusivity for the moment.
    Group_.setExclusive(false);
    if (QAbstractButton* checked = Group_.checkedButton()) {
        checked->setChecked(false);
    }
    Group_.setExclusive(true);
    UpdateTabStop();
}

int TRadioGroup::Count() const {
    return static_cast<int>(Group_.buttons().size());
}

QRadioButton* TRadioGroup::Item(int index) const {
    return qobject_cast<QRadioButton*>(Group_.button(index));
}

void TRadioGroup::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    ArrangeItems();
}

void TRadioGroup::changeEvent(QEvent* event) {
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        ArrangeItems();
    }
}

QRect TRadioGroup::ItemSlot(int index) const {
    const int count = Count();
    if (index < 0 || index >= count) {
        return {};
    }
    // The client area is what the style leaves inside the frame below the caption; the items
    // keep a few pixels from the frame's sides, so that no indicator touches it.
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QRect client =
        style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, this);
    constexpr int inset = 4;
    const QRect inside = client.adjusted(inset, 0, -inset, 0);
    // Equal slots; the pixels left over are shared out one each from the top, so that the slots
    // fill the area.
    const int slot = inside.height() / count;
    const int spare = inside.height() % count;
    const int top = inside.top() + index * slot + std::min(index, spare);
    return {inside.left(), top, inside.width(), slot + (index < spare ? 1 : 0)};
}

void TRadioGroup::ArrangeItems() {
    for (int i = 0; i < Count(); ++i) {
        Item(i)->setGeometry(ItemSlot(i));
    }
}

bool TRadioGroup::MoveFocus(int step) {
    const QList<QAbstractButton*> items = Group_.buttons();
    const auto focused = items.indexOf(qobject_cast<QAbstractButton*>(QApplication::focusWidget()));
    if (focused < 0) {
        return false;
    }
    QRadioButton* next = Item(static_cast<int>(focused) + step);
    if (next == nullptr || !next->isEnabled()) {
        return false;
    }
    // The focused item is the group's stop in the tab order while the focus stays in the group.
    SetTabStop(next);
    next->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    return true;
}

void TRadioGroup::FocusLeft() {
    UpdateTabStop();
}

void TRadioGroup::ItemToggled(int /*id*/, bool checked) {
    if (!checked) {
        return; // the item that lost the selection; its successor reports the change
    }
    UpdateTabStop();
    emit Click();
}

void TRadioGroup::UpdateTabStop() {
    // Tab reaches only the selected item (the first when none is), so that the group is one stop
    // in the tab order; the arrow keys move between the items.
    SetTabStop(Item(ItemIndex() >= 0 ? ItemIndex() : 0));
}

void TRadioGroup::SetTabStop(QRadioButton* stop) {
    if (stop == TabStop_) {
        return;
    }
    for (QAbstractButton* button : Group_.buttons()) {
        button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
    }
    if (TabStop_ != nullptr && stop != nullptr) {
        // The new stop takes the old one's place in the window's tab order.
        QWidget::setTabOrder(TabStop_, stop);
    }
    TabStop_ = stop;
    setFocusProxy(stop);
}

} // namespace telquinta
