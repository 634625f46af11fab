// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the window on a small screen with a window manager (run by scripts/small-screen.sh
// under Xvfb at 1366 x 768): the whole frame lies on the screen, the layout keeps its sizes and
// scrolls, and the last counter can be scrolled into view and typed into.
#include "testing/test_support.h"

#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

class ScreenTest : public QObject {
    Q_OBJECT

private:
    template <class T = QWidget>
    T* Find(const QString& name) const {
        return Fixture_.Find<T>(name);
    }

    // The part of the window the layout shows in, in the form's coordinates.
    QRect View() const {
        const QWidget* viewport = Find<QScrollArea>("ScrollBox1")->viewport();
        QRect view(viewport->mapTo(Fixture_.Form(), QPoint(0, 0)), viewport->size());
        view.setBottom(std::min(view.bottom(), Find("StatusBar1")->y() - 1));
        return view;
    }

    bool InView(QWidget* control) const {
        const QRect rect(control->mapTo(Fixture_.Form(), QPoint(0, 0)), control->size());
        return View().contains(rect);
    }

    telquinta::testing::FormFixture Fixture_;

private slots:
    void initTestCase() {
        telquinta::testing::FormFixture::SetUp();
        QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
        QVERIFY2(QGuiApplication::primaryScreen()->availableGeometry().height() < 854,
                 "run on a screen lower than the window's frame");
    }

    void init() { Fixture_.Open(); }
    void cleanup() { Fixture_.Close(); }

    void WholeWindowOnTheScreen() {
        telquinta::TForm1* form = Fixture_.Form();
        const QRect screen = form->screen()->availableGeometry();
        // The window manager's frame comes with the first configure; wait for it.
        QTRY_VERIFY_WITH_TIMEOUT(form->frameGeometry() != form->geometry(), 20000);
        QTRY_VERIFY2_WITH_TIMEOUT(screen.contains(form->frameGeometry()),
                                  qPrintable(QStringLiteral("frame %1,%2 %3 x %4 on %5 x %6")
                                                 .arg(form->frameGeometry().x())
                                                 .arg(form->frameGeometry().y())
                                                 .arg(form->frameGeometry().width())
                                                 .arg(form->frameGeometry().height())
                                                 .arg(screen.width())
                                                 .arg(screen.height())),
                                  20000);
        // Nothing squeezed: the layout keeps its sizes, as wide as the screen allows.
        QCOMPARE(Find("Panel1")->size(), QSize(1241, 793));
        QCOMPARE(Find("GroupBox5")->size(), QSize(497, 201));
        QCOMPARE(form->width(), 1247);
        QVERIFY(form->height() < 820);
        QVERIFY(Find("StatusBar1")->geometry().bottom() == form->height() - 1);
    }

    void LastCounterScrollsIntoViewAndTakesInput_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("by the scroll bar") << QString("bar");
        QTest::newRow("by the keyboard") << QString("tab");
    }

    void LastCounterScrollsIntoViewAndTakesInput() {
        QFETCH(QString, how);
        auto* counter = Find<QLineEdit>("Edit12");
        QVERIFY(!InView(counter));
        if (how == "bar") {
            QScrollBar* bar = Find<QScrollArea>("ScrollBox1")->verticalScrollBar();
            QVERIFY(bar != nullptr && bar->isVisible());
            bar->setValue(bar->maximum());
            QVERIFY(InView(counter));
            QTest::mouseClick(counter, Qt::LeftButton, {}, counter->rect().center());
            QTRY_COMPARE(QApplication::focusWidget(), counter);
            counter->selectAll();
        } else {
            Fixture_.Form()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(Fixture_.Form()));
            Find("Edit11")->setFocus(Qt::TabFocusReason);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), counter);
            QVERIFY(InView(counter));
        }
        QTest::keyClicks(counter, "42");
        QCOMPARE(counter->text(), QString("42"));
    }
};

QTEST_MAIN(ScreenTest)
#include "screen_test.moc"
