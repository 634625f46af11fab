// SPDX-License-Identifier: GPL-3.0-or-later
// The application's own services for the window: its process-wide set-up, its message box, the
// stay-on-top handling around it, and Qt's German translation.
#pragma once

#include <QList>
#include <QPointer>
#include <QString>

class QApplication;
class QCoreApplication;
class QWidget;

namespace telquinta {

class TApplication {
public:
    static TApplication& Instance();

    // Takes the stay-on-top state away from the application's visible windows, so that a box
    // shown next is not hidden behind them. Calls nest; RestoreTopMosts undoes the outermost.
    void NormalizeTopMosts();
    void RestoreTopMosts();

    // A modal box owned by the application: the text, the caption, an OK button, no icon.
    // It stands over parent (the active window when none is given), centred on it and tied to
    // it, so that the desktop never buries it behind the window that waits for it. Returns when
    // the user has closed it.
    int MessageBox(const QString& text, const QString& caption, QWidget* parent = nullptr);

private:
    TApplication() = default;

    int TopMostLevel_ = 0;
    QList<QPointer<QWidget>> Normalized_;
};

// Sets up, once and before the first window is made, what the whole process shares: the resources
// (icons), Qt's German texts, the stand-in for the window's font, the roles for screen readers and
// the application id that names the menu entry (the Wayland app id and the X11 window class, so
// that docks find the entry's icon and pinning works). The program and the tests both start with
// it. False when the German translation is not installed; the rest is set up all the same.
bool SetUpApplication(QApplication& app);

// Installs Qt's own German texts (context menus, standard buttons) whatever the system locale;
// false when the translation is not installed.
bool InstallQtGerman(QCoreApplication& app);

} // namespace telquinta
