// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of function 3, two bit streams compared, with the two-stream button, and of function 4.
#include "memo/memo_view.h"
#include "platform/application.h"
#include "platform/radio_group.h"
#include "platform/text_convert.h"
#include "testing/test_support.h"

#include <QTest>

using telquinta::testing::AllOf;
using telquinta::testing::Click;
using telquinta::testing::ClickItem;
using telquinta::testing::Code;
using telquinta::testing::Controls;
using telquinta::testing::Pasted;
using telquinta::testing::Typed;

// QtTest calls initTestCase once before the first test, and init and cleanup around every test
// function and every data row. So Open and Close bracket each row, and a row never starts from
// what the previous one left in the window.
class Form1CompareTest : public QObject, protected telquinta::testing::FormFixture {
    Q_OBJECT

private slots:
    void initTestCase() { SetUp(); }

    void init() { Open(); }
    void cleanup() { Close(); }

    // Each result position is '0' where the two characters are equal and '1' where they differ.
    // For example "0110" against "1100" gives 1,0,1,0. The result is as long as the first stream,
    // so "01" against "0111" gives "00".
    void Compare_data() {
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("result");
        const auto row = [](const char* name, bool pasted, const QString& first,
                            const QString& second, const QString& result) {
            QTest::newRow(name) << pasted << first << second << result;
        };
        row("equal bits", Typed, "0110", "0110", "0000");
        row("differences", Typed, "0110", "1100", "1010");
        row("longer key", Typed, "01", "0111", "00");
        // The space is compared as a character: '0'='0' gives 0, ' ' against '1' gives 1, and
        // '1'='1' gives 0.
        row("space against 1", Typed, "0 1", "011", "010");
        // A line break takes one position on each side: 0/0, \n/\n and 1/0 give "001".
        row("line breaks take part", Typed, "0\n1", "0\n0", "001");
        // The surrogate pair makes one position, so the emoji and x/y give two result digits, not
        // three.
        row("beyond the BMP is one character", Typed, Code("\U0001F600x"), Code("\U0001F600y"),
            "01");
        // An empty result must also leave Memo1 with nothing drawn, which Compare checks through
        // DrawsText.
        row("both empty", Typed, "", "", "");
        // Characters are compared by identity: no folding, no normalisation, and a character
        // beyond the BMP is one position.
        const QString nul(QChar(0));
        row("NUL against NUL", Pasted, nul, nul, "0");
        row("NUL against space", Pasted, nul, " ", "1");
        // The expected result is built from the length after the removal, so every character left
        // in controls must count as exactly one position.
        const QString controls = Controls(0x00, 0x1F).remove(u'\r');
        row("C0 controls against themselves", Pasted, controls, controls,
            QString(controls.size(), u'0'));
        // Both sides hold 0x20 characters and every pair differs, so the result is 32 ones.
        row("C1 controls against DEL", Pasted, Controls(0x80, 0x9F), QString(0x20, QChar(0x7F)),
            QString(0x20, u'1'));
        // Two low or high halves in a row, or a low before a high, are two characters each.
        row("lone surrogates", Pasted, QString(QChar(0xD800)) + QChar(0xD800) + "x",
            QString(QChar(0xDC00)) + QChar(0xD800) + "x", "100");
        // Three positions each: emoji, emoji, 'a'. Only the middle pair differs.
        row("pasted beyond the BMP is one position", Pasted, Code("\U0001F600\U0001F600a"),
            Code("\U0001F600\U0001F601a"), "010");
        // The streams are compared in storage order, not display order. Only the last stored
        // letter differs, so the '1' comes last.
        row("right-to-left in logical order", Pasted, Code("\u05E9\u05DC\u05D5\u05DD"),
            Code("\u05E9\u05DC\u05D5\u05E1"), "0001");
        // The first stream holds one character, so the result has one digit. 'é' against 'e'
        // differs, and the extra combining mark in the key is never reached.
        row("combining mark against composed letter", Pasted, Code("\u00E9"), Code("e\u0301"), "1");
        // The combining mark is its own position, so two equal characters give two zeros.
        row("combining marks against themselves", Pasted, Code("e\u0301"), Code("e\u0301"), "00");
        // A line break is one character in a memo, however it was written.
        row("CR LF against LF", Pasted, "a\r\nb", "a\nb", "000");
    }

    // Function 3 is selected, both streams are entered, and one run is made. The run must show no
    // message box, and it must leave the run button locked.
    void Compare() {
        QFETCH(bool, pasted);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, result);
        ClickItem(RadioGroup1(), 3);
        // Enter takes the row's pasted flag, so the same data goes in either by typing or by
        // pasting.
        Enter(Memo(2), first, pasted);
        Enter(Memo(3), second, pasted);
        Click(Button(1));
        QVERIFY(Boxes().Seen().isEmpty());
        QCOMPARE(Memo(1)->Text(), result);
        QVERIFY(!Button(1)->isEnabled());
        QCOMPARE(DrawsText(Memo(1)), !result.isEmpty());
    }

    // Button3 fills Memo2 and Memo3 with random bits of the chosen count. The test then checks the
    // counters and the pattern state, and that a comparison and the block toggle work on that
    // pair.
    void TwoStreams() {
        ClickItem(RadioGroup1(), 3);
        // Ten bits per stream, so the two counters together must sum to 20.
        SetBitCount(10);
        // Markers in the counters that the button leaves alone.
        for (int n = 5; n <= 12; ++n) {
            Edit(n)->setText(QStringLiteral("x%1").arg(n));
        }
        Click(Button(3));
        const QString first = Memo(2)->Text();
        const QString second = Memo(3)->Text();
        QCOMPARE(first.size(), 10);
        QCOMPARE(second.size(), 10);
        QVERIFY(AllOf(first + second, "01"));
        // The two counters give the zeros and ones of both streams, and only they are written.
        QCOMPARE(Edit(3)->text().toInt(), int((first + second).count(u'0')));
        QCOMPARE(Edit(4)->text().toInt(), int((first + second).count(u'1')));
        for (int n = 5; n <= 12; ++n) {
            QCOMPARE(Edit(n)->text(), QStringLiteral("x%1").arg(n));
        }
        QCOMPARE(Caption("Label2"), QString("Bits ohne Leerzeichen verarbeitet"));
        QVERIFY(!Button(3)->isEnabled());
        QVERIFY(Button(2)->isEnabled());
        QVERIFY(!ScrollBar1()->isEnabled());
        // The pattern state holds the second stream, the key.
        QCOMPARE(telquinta::ToQString(Form()->PatternState().PatternText), second);

        Click(Button(1));
        QString expected;
        // The expected result uses the same rule as Compare: '0' where equal, '1' where different.
        for (int k = 0; k < 10; ++k) {
            expected += first[k] == second[k] ? u'0' : u'1';
        }
        QCOMPARE(Memo(1)->Text(), expected);

        // The toggle works on the key stream, whatever Memo1 shows.
        Click(Button(2));
        // Ten key bits become two blocks of five, each followed by a space, for example "01101
        // 00111 ".
        QCOMPARE(Memo(1)->Text(), second.left(5) + " " + second.mid(5) + " ");
        // Edit2 shows the 10 bits of the key stream.
        QCOMPARE(Edit(2)->text(), QString("10"));
    }

    // In function 0, Button3 is only checked after a run. A click on it locks it, but it changes
    // neither the code in Memo1 nor the prepared text, and it leaves every tally at 0.
    void TwoStreamButtonInFunction0() {
        ClickItem(RadioGroup1(), 0);
        Type(Memo(2), "abc");
        Click(Button(1));
        const QString code = Memo(1)->Text();
        QVERIFY(Shown("Button3"));
        Click(Button(3));
        QVERIFY(!Button(3)->isEnabled());
        QCOMPARE(Memo(1)->Text(), code);
        // The prepared text is the upper-cased input, which Button3 does not alter.
        QCOMPARE(Memo(2)->Text(), QString("ABC"));
        QCOMPARE(TallySum(), 0);
    }

    // After function 4 is chosen and run, the list and the run button are locked, the group boxes
    // are hidden and nothing is written to Memo1. The run button keeps its caption.
    void Vernam() {
        ChooseAndRun(4);
        QVERIFY(!RadioGroup1()->isEnabled());
        QVERIFY(!Button(1)->isEnabled());
        QVERIFY(Boxes().Seen().isEmpty());
        QVERIFY(!Shown("GroupBox4"));
        QVERIFY(!Shown("GroupBox5"));
        QVERIFY(Shown("ScrollBar1"));
        QVERIFY(!Button(2)->isEnabled());
        QCOMPARE(Memo(1)->Text(), QString());
        QCOMPARE(Button(1)->text(), QString("... und ab der Fisch!!!"));
    }
};

// QTEST_MAIN gives each test file its own main and application object, so each file runs as a
// separate executable.
QTEST_MAIN(Form1CompareTest)
#include "form1_compare_test.moc"
