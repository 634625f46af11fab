// SPDX-License-Identifier: GPL-3.0-or-later
// The process-wide set-up, the message box, the stay-on-top handling and the German translation
// of Qt's own texts.
#include "window/application.h"

#include "window/accessible.h"
#include "window/form1.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>
#include <QWidget>

// The resources live in this static library; a static initializer alone may be dropped by the
// linker. Q_INIT_RESOURCE must be called from outside any namespace.
static void InitResources() {
    Q_INIT_RESOURCE(telquinta);
}

namespace telquinta {

namespace {

void SetStaysOnTop(QWidget* window, bool on) {
    // Changing a window's flags hides it; show it again as it was.
    window->setWindowFlag(Qt::WindowStaysOnTopHint, on);
    window->show();
}

} // namespace

TApplication& TApplication::Instance() {
    static TApplication application;
    return application;
}

void TApplication::NormalizeTopMosts() {
    if (TopMostLevel_++ > 0) {
        return;
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
            Normalized_.append(window);
            SetStaysOnTop(window, false);
        }
    }
}

void TApplication::RestoreTopMosts() {
    if (TopMostLevel_ == 0 || --TopMostLevel_ > 0) {
        return;
    }
    for (const QPointer<QWidget>& window : std::as_const(Normalized_)) {
        if (window) {
            SetStaysOnTop(window, true);
        }
    }
    Normalized_.clear();
}

int TApplication::MessageBox(const QString& text, const QString& caption, QWidget* parent) {
    if (parent == nullptr) {
        parent = QApplication::activeWindow();
    }
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, parent);
    box.setWindowModality(Qt::ApplicationModal);
    box.button(QMessageBox::Ok)->setIcon(QIcon()); // a plain OK button, as the box has no icon
    return box.exec();
}

bool SetUpApplication(QApplication& app) {
    InitResources();
    // The window's font is missing on a Debian desktop, where fontconfig stands in DejaVu Sans, too
    // wide for the captions the layout was made for ("Text aus Murray-Code generieren" would be
    // cut off); Liberation Sans is as narrow as the sans serif the layout was measured with.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QGuiApplication::setDesktopFileName(QStringLiteral(TELQUINTA_APP_ID));  // the Wayland app id
    QCoreApplication::setApplicationName(QStringLiteral(TELQUINTA_APP_ID)); // the X11 class
    PresentAsWindow(TForm1::staticMetaObject);
    PresentControls();
    return InstallQtGerman(app);
}

bool InstallQtGerman(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_de"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace telquinta
