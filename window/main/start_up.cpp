// SPDX-License-Identifier: GPL-3.0-or-later
// The process-wide set-up: resources, fonts, screen-reader roles, application id, translation.
#include "main/start_up.h"

#include "main/form1.h"
#include "platform/accessible.h"
#include "platform/application.h"
#include "platform/frame_style.h"
#include "platform/sheet_fonts.h"

#include <QApplication>
#include <QFont>
#include <QThreadPool>

// The resources live in this static library; a static initializer alone may be dropped by the
// linker. Q_INIT_RESOURCE must be called from outside any namespace.
static void InitResources() {
    Q_INIT_RESOURCE(telquinta);
}

namespace telquinta {

bool SetUpApplication(QApplication& app) {
    InitResources();
    // The window's font is missing on a Debian desktop, where fontconfig stands in DejaVu Sans, too
    // wide for the captions the layout was made for ("Text aus Murray-Code generieren" would be
    // cut off); Liberation Sans is as narrow as the sans serif the layout was measured with.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    // The forms' serif and fixed fonts stand in for themselves where they are installed; where
    // not, the Liberation fonts made to their measure, as fontconfig's own aliases choose them.
    QFont::insertSubstitution(QStringLiteral("Times New Roman"),
                              QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    QGuiApplication::setDesktopFileName(QStringLiteral(TELQUINTA_APP_ID));  // the Wayland app id
    QCoreApplication::setApplicationName(QStringLiteral(TELQUINTA_APP_ID)); // the X11 class
    // Qt's raster engine hands each paint of more than about a hundred rows to the global thread
    // pool, which starts a thread for every core at the first such paint: the windows here paint
    // nothing large enough to gain by it, and starting them cost the first paint a twelfth of the
    // start. One thread takes them all.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    InstallFrameStyle(app);
    InstallFontSheets(app);
    PresentAsWindow(TForm1::staticMetaObject);
    PresentControls();
    return InstallQtGerman(app);
}

} // namespace telquinta
