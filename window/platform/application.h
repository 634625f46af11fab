// SPDX-License-Identifier: GPL-3.0-or-later
// The window's platform layer: the form library's controls and application object over Qt's
// widgets. It uses Qt and nothing else of ours.
//
// The application object's services: its message box, the stay-on-top handling around it, and
// Qt's German translation.
#pragma once

#include <QList>
#include <QPointer>
#include <QString>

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

// Reports a user error as the window reports it: the text in a modal box captioned "Achtung" over
// window, between the application's NormalizeTopMosts and RestoreTopMosts. Returns when the user
// has closed it.
void ShowMessage(const QString& text, QWidget* window);

// Installs Qt's own German texts (context menus, standard buttons) whatever the system locale;
// false when the translation is not installed.
bool InstallQtGerman(QCoreApplication& app);

} // namespace telquinta
