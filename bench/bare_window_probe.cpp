// SPDX-License-Identifier: GPL-3.0-or-later
// A bare Qt window of the given size, reporting its first paint: what the program's start-up is
// measured against; with a third argument, the window shows that text in a label, so that it
// loads the fonts (fontconfig, FreeType, HarfBuzz), as any window with text does.
#include "start_up_probe.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    const QStringList args = QCoreApplication::arguments();
    window.resize(args.value(1, QStringLiteral("640")).toInt(),
                  args.value(2, QStringLiteral("480")).toInt());
    if (args.size() > 3) {
        (new QLabel(args.at(3), &window))->move(16, 16);
    }
    telquinta::bench::FirstPaintProbe probe(window);
    window.show();
    return QApplication::exec();
}
