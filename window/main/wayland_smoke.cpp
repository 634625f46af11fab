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
#include <dlfcn.h>
#include <link.h>
#include <string>
#include <vector>

namespace {

int Fail(const char* what) {
    std::fprintf(stderr, "wayland-smoke: %s\n", what);
    return 1;
}

// Mesa's EGL, which Qt's Wayland platform loads for every window, unloads its DRI driver when the
// application ends, before LeakSanitizer scans the heap at exit. What the driver's own data still
// points to would then count as leaked, from an unnamed module. Libraries kept in memory leave
// the scan the references a process without unloading has; a block that nothing points to is
// still reported, with its library's name.
void KeepLibrariesLoaded() {
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') {
                static_cast<std::vector<std::string>*>(data)->emplace_back(info->dlpi_name);
            }
            return 0;
        },
        &names);
    // Outside the iteration, which holds the loader's lock. RTLD_NOLOAD loads nothing new; the
    // handles are never closed, as the libraries are to stay.
    for (const std::string& name : names) {
        dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    }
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
    KeepLibrariesLoaded(); // while the application, which unloads the driver, still exists
    return status;
}
