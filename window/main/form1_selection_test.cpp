// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the main window's selection and reset: choosing a function and its lock, the pattern
// type, the bit count, the reset button and what it leaves as it was, and the close button.
#include "memo/memo_view.h"
#include "platform/application.h"
#include "platform/radio_group.h"
#include "testing/test_support.h"

#include <QLabel>
#include <QScrollBar>
#include <QTest>

using telquinta::testing::Click;
using telquinta::testing::ClickItem;
using telquinta::testing::Code;
using telquinta::testing::ColumnMarks;

// Each test function starts from a freshly opened window, so the locked list or bit count left by
// one test does not affect the next.
class Form1SelectionTest : public QObject, protected telquinta::testing::FormFixture {
    Q_OBJECT

private slots:
    void initTestCase() { SetUp(); }

    void init() { Open(); }
    void cleanup() { Close(); }

    void SelectFunction_data() {
        QTest::addColumn<int>("function");
        QTest::addColumn<QString>("button1");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QString>("label1");
        // These counting controls and Memo3 belong to functions 2 and 3 only, so functions 0 and 1
        // must hide them.
        const QStringList counting = {"ScrollBar1",  "Edit1",  "StaticText1", "StaticText2",
                                      "StaticText3", "Label3", "Memo3"};
        QTest::newRow("0 code from text")
            << 0 << "Murray-Code generieren" << QStringList{"GroupBox4", "Memo2", "Label1"}
            << QStringList{"RadioGroup2", "GroupBox5"} + counting << "Plaintext";
        QTest::newRow("1 text from code")
            << 1 << "Text aus Murray-Code generieren" << QStringList{"GroupBox4", "Memo2"}
            << QStringList{"RadioGroup2", "GroupBox5"} + counting
            << Code("Nur Murray-Code als Bitstream mit oder ohne 5-er-Blöcke!!!");
        QTest::newRow("3 comparison")
            << 3 << "... und ab der Fisch!!!"
            << QStringList{"GroupBox4", "GroupBox5", "Memo2",      "Memo3",
                           "Label3",    "Button3",   "ScrollBar1", "Edit1"}
            << QStringList{"RadioGroup2"} << "Plaintext";
        // Function 4 hides the input group boxes and shows only the scroll bar from the counting
        // set.
        QTest::newRow("4 Vernam") << 4 << "... und ab der Fisch!!!" << QStringList{"ScrollBar1"}
                                  << QStringList{"GroupBox4", "GroupBox5", "RadioGroup2"}
                                  << "Plaintext";
    }

    // Choosing a function must select it and lock the list, set the run button's caption and
    // Label1, and show and hide the listed controls.
    void SelectFunction() {
        QFETCH(int, function);
        QFETCH(QString, button1);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        QFETCH(QString, label1);
        ClickItem(RadioGroup1(), function);
        QCOMPARE(RadioGroup1()->ItemIndex(), function);
        // The list locks as soon as an item is clicked, before any run.
        QVERIFY(!RadioGroup1()->isEnabled());
        QCOMPARE(Button(1)->text(), button1);
        for (const QString& name : shown) {
            QVERIFY2(Shown(name), qPrintable(name));
        }
        for (const QString& name : hidden) {
            QVERIFY2(!Shown(name), qPrintable(name));
        }
        QCOMPARE(Caption("Label1"), label1);
        // The whole prompt is readable.
        const QLabel* prompt = Find<QLabel>("Label1");
        // The prompt must be no narrower than its size hint, so function 1's long text is shown in
        // full.
        QVERIFY(prompt->width() >= prompt->sizeHint().width());
        if (function == 3) {
            QCOMPARE(Button(3)->text(), QString("zwei Zufallsmuster generieren?"));
        }
    }

    // The first click locks the list, so the second click changes neither the selection nor the
    // captions.
    void ListIsLocked() {
        ClickItem(RadioGroup1(), 0);
        ClickItem(RadioGroup1(), 1);
        QCOMPARE(RadioGroup1()->ItemIndex(), 0);
        QCOMPARE(Button(1)->text(), QString("Murray-Code generieren"));
        QCOMPARE(Caption("Label1"), QString("Plaintext"));
    }

    // Item 2 is already selected, so clicking it neither locks the list nor hides RadioGroup2.
    // Clicking the selected pattern type likewise leaves the run button's caption alone.
    void ClickOnSelectedItemRaisesNothing() {
        ClickItem(RadioGroup1(), 2);
        QVERIFY(RadioGroup1()->isEnabled());
        QVERIFY(Shown("RadioGroup2"));
        QCOMPARE(Button(1)->text(), QString("... und ab der Fisch!!!"));
        ClickItem(RadioGroup2(), 0);
        QCOMPARE(Button(1)->text(), QString("... und ab der Fisch!!!"));
    }

    // Each row first switches to decimal, so the second row tests the switch back to bits.
    void PatternType_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<bool>("bitMode");
        QTest::addColumn<QString>("button1");
        QTest::newRow("Dezimal") << 1 << false << "Dezimalziffern-Stream";
        QTest::newRow("Dezimal then Bits") << 0 << true << "Bit-Stream";
    }

    void PatternType() {
        QFETCH(int, item);
        QFETCH(bool, bitMode);
        QFETCH(QString, button1);
        // Decimal is always chosen first, so a change is made in both rows.
        ClickItem(RadioGroup2(), 1);
        ClickItem(RadioGroup2(), item);
        QCOMPARE(Form()->PatternState().BitMode, bitMode);
        QCOMPARE(Button(1)->text(), button1);
        QVERIFY(RadioGroup1()->isEnabled()); // the pattern type does not lock the list
    }

    // The bar starts at 10. A trough click near the right end pages up to 60; Right gives 61, two
    // Lefts give 59, PageDown gives 109 and End gives the maximum of 30000.
    void BitCount() {
        // A click in the trough moves by 50, an arrow key by 1; Edit1 follows either way.
        QScrollBar* bar = ScrollBar1();
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 40, bar->height() / 2));
        QCOMPARE(bar->value(), 60);
        QCOMPARE(Edit(1)->text(), QString("60"));
        bar->setFocus();
        QTest::keyClick(bar, Qt::Key_Right);
        QCOMPARE(Edit(1)->text(), QString("61"));
        QTest::keyClick(bar, Qt::Key_Left);
        QTest::keyClick(bar, Qt::Key_Left);
        QCOMPARE(Edit(1)->text(), QString("59"));
        QTest::keyClick(bar, Qt::Key_PageDown);
        QCOMPARE(Edit(1)->text(), QString("109"));
        QTest::keyClick(bar, Qt::Key_End);
        QCOMPARE(Edit(1)->text(), QString("30000"));
        // What is typed into Edit1 is only shown, never read.
        Edit(1)->clear();
        QTest::keyClicks(Edit(1), "12");
        SetBitCount(20);
        Click(Button(1));
        // The pattern length follows the bar's 20, not the typed 12.
        QCOMPARE(Memo(1)->Text().size(), 20);
    }

    // label1 and label2 are the captions the reset must leave as the chosen function set them.
    void Reset_data() {
        QTest::addColumn<int>("function");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("label1");
        QTest::addColumn<QString>("label2");
        QTest::newRow("after function 0") << 0 << "Hallo"
                                          << "Plaintext"
                                          << "Anzahl der verarbeiteten Zeichen";
        QTest::newRow("after function 1")
            << 1 << "11000" << Code("Nur Murray-Code als Bitstream mit oder ohne 5-er-Blöcke!!!")
            << "Bits ohne Leerzeichen verarbeitet";
        // Function 2 is selected from the start and needs no input, so the row neither clicks nor
        // types.
        QTest::newRow("after function 2") << 2 << ""
                                          << "Plaintext"
                                          << "Bits ohne Leerzeichen verarbeitet";
        QTest::newRow("after function 3") << 3 << "01"
                                          << "Plaintext"
                                          << "Bits ohne Leerzeichen verarbeitet";
        QTest::newRow("after function 4") << 4 << ""
                                          << "Plaintext"
                                          << "Bits ohne Leerzeichen verarbeitet";
    }

    // The bit count is set to 25, and one run is made, plus a block toggle for function 2, so that
    // the reset has a count, texts, counters and marks to clear. What it must keep is checked at
    // the end.
    void Reset() {
        QFETCH(int, function);
        QFETCH(QString, input);
        QFETCH(QString, label1);
        QFETCH(QString, label2);
        SetBitCount(25);
        // Function 2 is already selected, and clicking it would not lock the list.
        if (function != 2) {
            ClickItem(RadioGroup1(), function);
        }
        if (!input.isEmpty()) {
            Type(Memo(2), input);
            Type(Memo(3), input);
        }
        Click(Button(1));
        // The toggle shows the column marks and changes Button2's caption, so the reset is also
        // checked for undoing both.
        if (function == 2) {
            Click(Button(2));
        }
        // Captured before the reset, to show that the reset does not clear the pattern.
        const auto patternBefore = Form()->PatternState().PatternText;
        // BitBtn(1) is the reset button.
        Click(BitBtn(1));

        QVERIFY(Boxes().Seen().isEmpty());
        QCOMPARE(RadioGroup1()->ItemIndex(), 2);
        QVERIFY(RadioGroup1()->isEnabled());
        QVERIFY(Shown("RadioGroup2"));
        QVERIFY(Shown("GroupBox5"));
        QVERIFY(!Shown("GroupBox4"));
        QVERIFY(!Shown("Button3"));
        for (const char* name :
             {"ScrollBar1", "Edit1", "StaticText1", "StaticText2", "StaticText3"}) {
            QVERIFY2(Shown(name), name);
        }
        for (const QString& mark : ColumnMarks) {
            QVERIFY2(!Shown(mark), qPrintable(mark));
        }
        QVERIFY(Button(1)->isEnabled());
        // After the reset the caption has no exclamation marks, unlike the caption shown when
        // function 2 is selected by a click.
        QCOMPARE(Button(1)->text(), QString("... und ab der Fisch"));
        QVERIFY(!Button(2)->isEnabled());
        QCOMPARE(Button(2)->text(), QString("Fünfer-Blöcke schreiben"));
        QVERIFY(Button(3)->isEnabled());
        QVERIFY(ScrollBar1()->isEnabled());
        QCOMPARE(ScrollBar1()->value(), 10);
        QCOMPARE(Edit(1)->text(), QString("10"));
        QCOMPARE(Edit(2)->text(), QString("0"));
        for (int n = 1; n <= 3; ++n) {
            QCOMPARE(Memo(n)->Text(), QString());
        }
        // Edit3 to Edit12 are the ten digit counters, and the reset zeroes every one of them.
        for (int n = 3; n <= 12; ++n) {
            QCOMPARE(Edit(n)->text(), QString("0"));
        }
        for (int d = 0; d < 10; ++d) {
            QCOMPARE(Form()->PatternState().Tally[std::size_t(d)], 0);
        }
        // Left as they were.
        QCOMPARE(Caption("Label1"), label1);
        QCOMPARE(Caption("Label2"), label2);
        QCOMPARE(Form()->PatternState().PatternText, patternBefore);
        // No row changes the pattern type, so bit mode and item 0 are expected here.
        QVERIFY(Form()->PatternState().BitMode);
        QCOMPARE(RadioGroup2()->ItemIndex(), 0);
    }

    void ResetWithBitCountAt10() {
        // The position does not change, so only the reset's own step puts "10" back.
        Edit(1)->clear();
        QTest::keyClicks(Edit(1), "77");
        Click(BitBtn(1));
        QCOMPARE(ScrollBar1()->value(), 10);
        QCOMPARE(Edit(1)->text(), QString("10"));
    }

    // The decimal pattern type survives a reset. The next run makes 40 digits and shows the digit
    // caption.
    void ResetKeepsPatternType() {
        ClickItem(RadioGroup2(), 1);
        Click(Button(1));
        Click(BitBtn(1));
        QCOMPARE(RadioGroup2()->ItemIndex(), 1);
        QVERIFY(!Form()->PatternState().BitMode);
        SetBitCount(40);
        Click(Button(1));
        QCOMPARE(Memo(1)->Text().size(), 40);
        QCOMPARE(Caption("Label2"), QString("Ziffern ohne Leerzeichen verarbeitet"));
    }

    void ResetKeepsHiddenKeyLabel() {
        // After function 0 and a reset, function 3 shows Memo3 but not its label.
        ClickItem(RadioGroup1(), 0);
        Click(BitBtn(1));
        ClickItem(RadioGroup1(), 3);
        QVERIFY(Shown("Memo3"));
        QVERIFY(!Shown("Label3"));
    }

    // Function 1's prompt stays in Label1 through the reset and after function 0 is chosen, even
    // though function 0 updates the run button's caption.
    void ResetKeepsPrompt() {
        ClickItem(RadioGroup1(), 1);
        Click(BitBtn(1));
        ClickItem(RadioGroup1(), 0);
        QCOMPARE(Caption("Label1"),
                 Code("Nur Murray-Code als Bitstream mit oder ohne 5-er-Blöcke!!!"));
        QCOMPARE(Button(1)->text(), QString("Murray-Code generieren"));
    }

    void TallyStartsAgainAfterReset() {
        // What is typed into a counter is only shown, never read.
        Edit(3)->clear();
        QTest::keyClicks(Edit(3), "99");
        // Two runs of the default 10 bits, with a reset after each. The sums show that neither the
        // typed 99 nor the earlier run is added.
        for (int run = 0; run < 2; ++run) {
            Click(Button(1));
            // In bit mode only Edit3 and Edit4 count, so together they hold the 10 bits.
            QCOMPARE(Edit(3)->text().toInt() + Edit(4)->text().toInt(), 10);
            QCOMPARE(TallySum(), 10);
            Click(BitBtn(1));
        }
    }

    void CloseButtonClosesWindow() {
        // BitBtn(2) is the close button; the window must no longer be visible after the click.
        Click(BitBtn(2));
        QVERIFY(!Form()->isVisible());
    }
};

QTEST_MAIN(Form1SelectionTest)
#include "form1_selection_test.moc"
