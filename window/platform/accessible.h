// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader says about the window's controls: each control is named after the label
// that describes it (its buddy), each group box after its own title, the main window is
// presented as a window, a panel as a pane, found in its window even where it scrolls.
#pragma once

#include <QAccessible>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QWidget;
struct QMetaObject;

namespace telquinta {

// The caption as it is spoken: without the '&' that marks an accelerator ("&&" is one '&').
QString SpokenCaption(const QString& caption);

// Gives the label's buddy, if it has one, the label's caption as its accessible name.
void NameBuddy(const QLabel& label);

// Names every control inside root that a label describes, and every group box after its title:
// left unnamed, Qt would name a control inside a group box after the group box instead.
void NameControls(QWidget& root);

// Lets the top-level windows of the class present themselves with the window role: Qt gives a
// plain widget the client role, which screen readers do not announce as a window.
void PresentAsWindow(const QMetaObject& windowClass);

// Presents the window's own kinds of control: a panel as a plain pane, and a radio group as a
// grouping that never reports the focus, which its focused item holds.
void PresentControls();

// Installs a view's accessibility factory the first time one is made, once for the process.
template <QAccessible::InterfaceFactory Factory>
void InstallAccessibleFactoryOnce() {
    static const bool installed = (QAccessible::installFactory(Factory), true);
    Q_UNUSED(installed);
}

// A part of a custom-drawn view (a column of the tape, a row of the code table) as a screen
// reader meets it: a child of the view's interface with no object of its own, which the view
// names, places and describes. Register it with QAccessible, which then owns it.
class TViewItemAccessible : public QAccessibleInterface {
public:
    TViewItemAccessible(QWidget* view, int index, QAccessible::Role role)
        : View_(view), Index_(index), Role_(role) {}

    int Index() const { return Index_; }

    bool isValid() const override { return View_ && Exists(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return View_ ? View_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return View_ ? QAccessible::queryAccessibleInterface(View_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        return isValid() && t == QAccessible::Name ? Name() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return isValid() ? ScreenRect() : QRect(); }
    QAccessible::Role role() const override { return Role_; }
    QAccessible::State state() const override {
        if (!isValid()) {
            QAccessible::State state;
            state.invalid = true;
            return state;
        }
        return ItemState();
    }

protected:
    QWidget* View() const { return View_.data(); }
    // Asked only while the view lives.
    virtual bool Exists() const { return true; }
    virtual QString Name() const = 0;
    virtual QRect ScreenRect() const = 0;
    virtual QAccessible::State ItemState() const = 0;

private:
    QPointer<QWidget> View_;
    int Index_;
    QAccessible::Role Role_;
};

} // namespace telquinta
