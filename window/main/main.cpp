// SPDX-License-Identifier: GPL-3.0-or-later
// The program entry: the application object and its set-up, the main window, the event loop.
#include "main/form1.h"
#include "main/start_up.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);     // takes the arguments Qt knows; the rest are ignored
    telquinta::SetUpApplication(app); // without Qt's German texts, its English ones show
    telquinta::TForm1 form1;
    QApplication::setWindowIcon(form1.windowIcon());
    form1.show();
    return QApplication::exec();
}
