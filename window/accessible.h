// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader says about the window's controls: each control is named after the label
// that describes it (its buddy), each group box after its own title, the main window is
// presented as a window, a panel as a pane, found in its window even where it scrolls.
#pragma once

#include <QAccessible>
#include <QString>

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

} // namespace telquinta
