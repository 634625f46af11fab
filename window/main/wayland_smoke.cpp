// SPDX-License-Identifier: GPL-3.0-or-later
// The window as the program shows it on a Wayland compositor (run by scripts/weston-smoke.sh):
// it maps natively, the "Achtung" box of an empty run stands over it as its child, and a click
// on BitBtn2 closes it and ends the program with exit status 0.
#include "main/form1.h"
#include "main/start_up.h"
#include "platform/radio_group.h"
#include "testing/test_support.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdio>

namespace {

int Fail(const char* what) {
    std::fprintf(stderr, "wayland-smoke: %s\n", what);
    return 1;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    telquinta::SetUpApplication(app);
    if (QGuiApplication::platformName() != QLatin1String("wayland")) {
        return Fail("not on the wayland platform");
    }
    telquinta::TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        return Fail("the window did not map");
    }
    std::printf("wayland-smoke: the window mapped\n");

    bool boxParented = false;
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || box->windowHandle() == nullptr || !box->windowHandle()->isExposed()) {
            return;
        }
        boxParented = box->parentWidget() == &form &&
                      box->windowHandle()->transientParent() == form.windowHandle();
        box->button(QMessageBox::Ok)->click();
    });
    answer.start();

    // Function 0 with an empty input view: the box comes up over the window.
    using telquinta::testing::FindControl;
    auto* list = FindControl<telquinta::TRadioGroup>(form, QStringLiteral("RadioGroup1"));
    list->Item(0)->click();
    FindControl<QPushButton>(form, QStringLiteral("Button1"))->click();
    answer.stop();
    if (!boxParented) {
        return Fail("the message box did not stand over the window as its child");
    }
    std::printf("wayland-smoke: the message box stood over the window\n");

    QTimer::singleShot(0, &form, [&form] {
        auto* close = FindControl<QPushButton>(form, QStringLiteral("BitBtn2"));
        QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
    });
    const int status = QApplication::exec();
    if (form.isVisible()) {
        return Fail("BitBtn2 did not close the window");
    }
    std::printf("wayland-smoke: closed through BitBtn2\n");
    return status;
}
