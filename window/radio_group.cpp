// SPDX-License-Identifier: GPL-3.0-or-later
// The radio group's items, their arrangement and when a change of selection is raised.
#include "window/radio_group.h"

#include <QEvent>
#include <QFontMetrics>
#include <QRadioButton>

namespace telquinta {

namespace {

// An item takes a click anywhere in its slot, not only on its circle and text.
class TGroupButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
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

void TRadioGroup::ArrangeItems() {
    const int count = Count();
    if (count == 0) {
        return;
    }
    // The caption takes one line of the font; below it the inside, less a small bottom margin, is
    // cut into equal slots, one per item, and what is left over is split above and below them.
    const int captionHeight = QFontMetrics(font()).height();
    const int inside = height() - captionHeight - 5;
    const int slot = inside / count;
    const int top = captionHeight + 1 + (inside % count) / 2;
    for (int i = 0; i < count; ++i) {
        Item(i)->setGeometry(8, top + i * slot, width() - 10, slot);
    }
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
    QRadioButton* stop = Item(ItemIndex() >= 0 ? ItemIndex() : 0);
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
