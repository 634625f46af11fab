// Helpers shared by the window's tests: finding controls, clicking them as a user does, and
// answering the modal message boxes that a click opens.
#pragma once

#include "window/radio_group.h"

#include <QAbstractButton>
#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace telquinta::testing {

// What a message box showed before the answerer pressed its OK button.
struct SeenBox {
    QString Caption;
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QList<QMessageBox::StandardButton> Buttons;
    QString OkText;
    bool ApplicationModal = false;
    bool UnderWaitCursor = false; // the busy cursor still showed over the box
};

// Presses OK on every modal message box that comes up while it lives, and records each one.
class MessageBoxAnswerer {
public:
    MessageBoxAnswerer() {
        Timer_.setInterval(10);
        QObject::connect(&Timer_, &QTimer::timeout, [this] { AnswerOpenBox(); });
        Timer_.start();
    }

    const QList<SeenBox>& Seen() const { return Seen_; }
    void Clear() { Seen_.clear(); }

private:
    void AnswerOpenBox() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        SeenBox seen{box->windowTitle(), box->text(), box->icon(), {}, {}, false, false};
        for (QAbstractButton* button : box->buttons()) {
            seen.Buttons.append(box->standardButton(button));
        }
        if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
            seen.OkText = ok->text();
        }
        seen.ApplicationModal = box->windowModality() == Qt::ApplicationModal;
        seen.UnderWaitCursor = QApplication::overrideCursor() != nullptr;
        Seen_.append(seen);
        if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
            QTest::mouseClick(ok, Qt::LeftButton);
        } else {
            box->reject();
        }
    }

    QTimer Timer_;
    QList<SeenBox> Seen_;
};

// A left click in the middle of the widget, as the user makes it.
inline void Click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// A click on the item's button, near its left end, where no neighbour lies over it.
inline void ClickItem(TRadioGroup* group, int index) {
    QRadioButton* item = group->Item(index);
    QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(8, item->height() / 2));
}

} // namespace telquinta::testing
