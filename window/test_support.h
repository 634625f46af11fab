// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers shared by the window's tests: the shown form, finding controls, clicking them as a
// user does, and answering the modal message boxes that a click opens.
#pragma once

#include "window/form1.h"
#include "window/radio_group.h"

#include <QAbstractButton>
#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <memory>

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

// A fresh form for each test function, shown and exposed, with an answerer for the boxes it opens:
// Open() in the test class's init(), Close() in its cleanup().
class FormFixture {
public:
    void Open() {
        Form_ = std::make_unique<TForm1>();
        Form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form_.get()));
        Boxes_ = std::make_unique<MessageBoxAnswerer>();
    }

    void Close() {
        Boxes_.reset();
        Form_.reset();
    }

    TForm1* Form() const { return Form_.get(); }
    const MessageBoxAnswerer& Boxes() const { return *Boxes_; }

    // The form's control of that name; a missing one ends the test program.
    template <class T = QWidget>
    T* Find(const QString& name) const {
        T* control = Form_->findChild<T*>(name);
        if (control == nullptr) {
            qFatal("no control %s", qPrintable(name));
        }
        return control;
    }

private:
    std::unique_ptr<TForm1> Form_;
    std::unique_ptr<MessageBoxAnswerer> Boxes_;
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
