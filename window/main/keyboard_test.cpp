// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the function list and the pattern type from the keyboard and for screen readers: the
// arrow keys, Space and Tab in both radio groups, what is announced as focused, the items'
// places in their groups, and the panel's role; and every window's Alt letters, each of which
// must be its window's only one.
#include "platform/radio_group.h"
#include "testing/test_support.h"

#include <QAccessible>
#include <QGroupBox>
#include <QHash>
#include <QKeySequence>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTest>

using telquinta::TRadioGroup;

class KeyboardTest : public QObject {
    Q_OBJECT

private:
    template <class T = QWidget>
    T* Find(const QString& name) const {
        return Fixture_.Find<T>(name);
    }
    TRadioGroup* Group(int n) const {
        return Find<TRadioGroup>(QStringLiteral("RadioGroup%1").arg(n));
    }

    // Puts the focus into the group as Tab does.
    void Enter(TRadioGroup* group) {
        Fixture_.Form()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Fixture_.Form()));
        group->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), group->Item(group->ItemIndex()));
    }

    telquinta::testing::FormFixture Fixture_;

private slots:
    void initTestCase() { telquinta::testing::FormFixture::SetUp(); }
    void init() { Fixture_.Open(); }
    void cleanup() { Fixture_.Close(); }

    void Keys_data() {
        // Keys: "u" Up, "d" Down, "l" Left, "r" Right, "s" Space. Function list from item 2,
        // pattern type from item 0.
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("focused");  // the item with the focus afterwards
        QTest::addColumn<int>("selected"); // the selected item afterwards
        QTest::addColumn<int>("clicks");   // how often the group's click handler ran
        QTest::newRow("up moves the focus only") << 1 << "u" << 1 << 2 << 0;
        QTest::newRow("down moves the focus only") << 1 << "d" << 3 << 2 << 0;
        QTest::newRow("left and right too") << 1 << "lrr" << 3 << 2 << 0;
        QTest::newRow("up, up, space selects function 0") << 1 << "uus" << 0 << 0 << 1;
        QTest::newRow("down, down, space selects function 4") << 1 << "dds" << 4 << 4 << 1;
        QTest::newRow("up, space selects function 1") << 1 << "us" << 1 << 1 << 1;
        QTest::newRow("the focus stops at the first item") << 1 << "uuuus" << 0 << 0 << 1;
        QTest::newRow("the focus stops at the last item") << 1 << "ddds" << 4 << 4 << 1;
        QTest::newRow("space on the selected item raises nothing") << 1 << "dus" << 2 << 2 << 0;
        QTest::newRow("pattern type: down selects") << 2 << "d" << 1 << 1 << 1;
        QTest::newRow("pattern type: down, up selects back") << 2 << "du" << 0 << 0 << 2;
    }

    void Keys() {
        QFETCH(int, group);
        QFETCH(QString, keys);
        QFETCH(int, focused);
        QFETCH(int, selected);
        QFETCH(int, clicks);
        TRadioGroup* list = Group(group);
        int raised = 0;
        connect(list, &TRadioGroup::Click, this, [&raised] { ++raised; });
        Enter(list);
        for (const QChar key : keys) {
            const Qt::Key code = key == u'u'   ? Qt::Key_Up
                                 : key == u'd' ? Qt::Key_Down
                                 : key == u'l' ? Qt::Key_Left
                                 : key == u'r' ? Qt::Key_Right
                                               : Qt::Key_Space;
            QTest::keyClick(QApplication::focusWidget(), code);
        }
        QCOMPARE(raised, clicks);
        QCOMPARE(list->ItemIndex(), selected);
        if (group == 1 && clicks > 0) {
            // A selection from the keyboard locks the list as a click does.
            QVERIFY(!list->isEnabled());
            QVERIFY(list->Item(selected)->isChecked());
        } else {
            QCOMPARE(QApplication::focusWidget(), list->Item(focused));
        }
    }

    void TabEntersOnTheSelectedItem() {
        // The arrows took the focus to item 0; Tab leaves the list for the next control, and
        // Shift+Tab comes back to the selected item, not to where the focus was.
        TRadioGroup* list = Group(1);
        Enter(list);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), list->Item(0));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Find("ScrollBar1")); // Button2 is disabled
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), list->Item(2));
        QCOMPARE(list->ItemIndex(), 2);
        QVERIFY(list->isEnabled());
    }

    void FocusedItemIsAnnounced() {
        TRadioGroup* list = Group(1);
        Enter(list);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        // A screen reader asks the window, and then each container, for its focused child.
        QAccessibleInterface* item = QAccessible::queryAccessibleInterface(list->Item(1));
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(Fixture_.Form());
        QCOMPARE(window->focusChild(), item);
        QCOMPARE(QAccessible::queryAccessibleInterface(list)->focusChild(), item);
        QVERIFY(item->state().focused);
        QCOMPARE(item->text(QAccessible::Name),
                 QString("Text aus Murray Code-Bitmuster genereiren"));
        QVERIFY(!item->state().checked);
        for (TRadioGroup* group : {Group(1), Group(2)}) {
            // The group holds the focused item but is not focused itself.
            QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(group);
            QCOMPARE(frame->role(), QAccessible::Grouping);
            QVERIFY(!frame->state().focused);
        }
        Enter(Group(2));
        QVERIFY(!QAccessible::queryAccessibleInterface(Group(2))->state().focused);
        QVERIFY(QAccessible::queryAccessibleInterface(Group(2)->Item(0))->state().focused);
    }

    void AltLettersUnique_data() {
        // Each window, opened by its button in Form1 (none for Form1 itself).
        QTest::addColumn<QString>("opener");
        QTest::newRow("Form1") << QString();
        QTest::newRow("Form2") << QStringLiteral("Button4");
        QTest::newRow("Form3") << QStringLiteral("Button5");
    }

    void AltLettersUnique() {
        // A letter used twice only moves the focus between its controls, and presses or chooses
        // neither: every control of the window, shown or not, since each may be shown with any
        // other.
        QFETCH(QString, opener);
        QWidget* window = Fixture_.Form();
        if (!opener.isEmpty()) {
            // The window the button opened: Form1's own, shown now.
            telquinta::testing::Click(Find<QPushButton>(opener));
            window = nullptr;
            for (QWidget* child : Fixture_.Form()->findChildren<QWidget*>()) {
                if (child->isWindow() && child->isVisible()) {
                    window = child;
                }
            }
        }
        QVERIFY(window != nullptr && window->isWindow());
        const QStringList clashes = telquinta::testing::AltLetterClashes(window);
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(u'\n')));
    }

    void PanelIsAPlainPane() {
        QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(Find("Panel1"));
        QCOMPARE(panel->role(), QAccessible::Pane);
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(Fixture_.Form());
        QVERIFY(window->indexOfChild(panel) >= 0);
    }

    void ItemsSpreadOverTheClientArea_data() {
        QTest::addColumn<int>("group");
        QTest::newRow("function list") << 1;
        QTest::newRow("pattern type") << 2;
    }

    void ItemsSpreadOverTheClientArea() {
        QFETCH(int, group);
        TRadioGroup* list = Group(group);
        QStyleOptionGroupBox option;
        option.initFrom(list);
        option.text = list->title();
        option.lineWidth = 1;
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect client = list->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                           QStyle::SC_GroupBoxContents, list);
        const QRect caption = list->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                            QStyle::SC_GroupBoxLabel, list);
        QVERIFY(client.top() > caption.bottom());
        const int count = list->Count();
        int top = client.top();
        for (int i = 0; i < count; ++i) {
            QRadioButton* item = list->Item(i);
            const QRect slot = item->geometry();
            // The slots follow each other down the whole client area, each of an equal share.
            QCOMPARE(slot.top(), top);
            QVERIFY(std::abs(slot.height() - client.height() / count) <= 1);
            top = slot.bottom() + 1;
            QStyleOptionButton button;
            button.initFrom(item);
            button.text = item->text();
            const QRect indicator =
                item->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &button, item);
            const QRect placed = indicator.translated(slot.topLeft());
            // Inside the frame with room to spare, clear of the caption.
            QVERIFY2(client.adjusted(1, 0, -1, 0).contains(placed),
                     qPrintable(QStringLiteral("item %1 indicator at %2,%3")
                                    .arg(i)
                                    .arg(placed.x())
                                    .arg(placed.y())));
        }
        QCOMPARE(top, client.bottom() + 1);
    }
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
