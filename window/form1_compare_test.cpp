// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of function 3, two bit streams compared, with the two-stream button, and of function 4.
#include "window/application.h"
#include "window/memo.h"
#include "window/radio_group.h"
#include "window/test_support.h"
#include "window/text_convert.h"

#include <QTest>

using telquinta::testing::AllOf;
using telquinta::testing::Click;
using telquinta::testing::ClickItem;
using telquinta::testing::Code;
using telquinta::testing::Controls;

class Form1CompareTest : public QObject, protected telquinta::testing::FormFixture {
    Q_OBJECT

private slots:
    // Runs once before any test of the case; if the installation fails, QtTest runs none of the
    // test functions that follow.
    void initTestCase() { QVERIFY(telquinta::InstallQtGerman(*QCoreApplication::instance())); }

    // A new form is opened before each test function and each of its data rows, and closed after
    // it, so no row sees another row's selection, memos or message boxes.
    void init() { Open(); }
    void cleanup() { Close(); }

    void Compare_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("result");
        // Each output character is '0' where both streams hold the same character at that position
        // and '1' where they differ.
        QTest::newRow("equal bits") << "0110"
                                    << "0110"
                                    << "0000";
        // Worked through: 0/1 gives 1, 1/1 gives 0, 1/0 gives 1 and 0/0 gives 0, hence 1010.
        QTest::newRow("differences") << "0110"
                                     << "1100"
                                     << "1010";
        // The result is as long as the first stream: only the key's first two characters are
        // compared, and its last two are never read.
        QTest::newRow("longer key") << "01"
                                    << "0111"
                                    << "00";
        // Characters are compared as they stand, not as bits: the space at the middle position
        // differs from the key's '1', so that position gives '1'.
        QTest::newRow("space against 1") << "0 1"
                                         << "011"
                                         << "010";
        // The line break is typed as Return and compared like any other character: '0' and the
        // break match, and the last pair 1/0 gives the final '1'.
        QTest::newRow("line breaks take part") << "0\n1"
                                               << "0\n0"
                                               << "001";
        // The character beyond the BMP is two UTF-16 units in each string, yet it is one position,
        // so the result has two characters, not three.
        QTest::newRow("beyond the BMP is one character")
            << Code("\U0001F600x") << Code("\U0001F600y") << "01";
        // Empty against empty is not refused: the run shows no box and writes an empty result.
        QTest::newRow("both empty") << ""
                                    << ""
                                    << "";
    }

    void Compare() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, result);
        // Function 3 is chosen before typing, since only then are both input memos shown.
        ClickItem(RadioGroup1(), 3);
        Type(Memo(2), first);
        Type(Memo(3), second);
        Click(Button(1));
        // Boxes records every message box the form showed; an empty list means the run was
        // accepted.
        QVERIFY(Boxes().Seen().isEmpty());
        QCOMPARE(Memo(1)->Text(), result);
        // A run that went through leaves the run button disabled until a reset.
        QVERIFY(!Button(1)->isEnabled());
    }

    // A key of three characters against a stream of four is refused before anything is written.
    void CompareKeyTooShort() {
        ClickItem(RadioGroup1(), 3);
        // Memo1 is filled first so that the test can see the refusal leaves the output view as it
        // was.
        Type(Memo(1), "bleibt");
        Type(Memo(2), "0110");
        Type(Memo(3), "011");
        Click(Button(1));
        QCOMPARE(Boxes().Seen().size(), 1);
        QCOMPARE(Boxes().Seen().first().Caption, QString("Achtung"));
        QCOMPARE(Boxes().Seen().first().Text, QString("Key-Stream zu kurz!"));
        QCOMPARE(Boxes().Seen().first().Icon, QMessageBox::NoIcon);
        QCOMPARE(Boxes().Seen().first().OkText, QString("OK"));
        QVERIFY(!Boxes().Seen().first().UnderWaitCursor);
        QCOMPARE(Memo(1)->Text(), QString("bleibt"));
        // The refusal still disables the run button, so another run needs the reset first.
        QVERIFY(!Button(1)->isEnabled());
    }

    void UnusualCompare_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("result");
        // Characters are compared by identity: no folding, no normalisation, and a character
        // beyond the BMP is one position.
        const QString nul(QChar(0));
        // NUL is a character like any other: against NUL it gives '0', against a space '1'.
        QTest::newRow("NUL against NUL") << nul << nul << "0";
        QTest::newRow("NUL against space") << nul << " "
                                           << "1";
        // Controls(0x00, 0x1F) yields 32 characters; with CR taken out 31 remain, and the expected
        // result is one '0' for each of them.
        QString controls = Controls(0x00, 0x1F).remove(u'\r');
        QTest::newRow("C0 controls against themselves")
            << controls << controls << QString(controls.size(), u'0');
        // 0x80 to 0x9F is 32 characters, matched by 0x20, that is 32, DEL characters; every pair
        // differs, so the result is 32 '1's.
        QTest::newRow("C1 controls against DEL")
            << Controls(0x80, 0x9F) << QString(0x20, QChar(0x7F)) << QString(0x20, u'1');
        // Two low or high halves in a row, or a low before a high, are two characters each.
        QTest::newRow("lone surrogates") << QString(QChar(0xD800)) + QChar(0xD800) + "x"
                                         << QString(QChar(0xDC00)) + QChar(0xD800) + "x"
                                         << "100";
        // Both strings are five UTF-16 units but three positions each; only the middle pair
        // differs, giving 010.
        QTest::newRow("beyond the BMP is one position")
            << Code("\U0001F600\U0001F600a") << Code("\U0001F600\U0001F601a") << "010";
        // The right-to-left letters are compared in stored order, not in display order: only the
        // last pair differs, so 0001.
        QTest::newRow("right-to-left in logical order")
            << Code("\u05E9\u05DC\u05D5\u05DD") << Code("\u05E9\u05DC\u05D5\u05E1") << "0001";
        // The composed letter is one character and the decomposed form two; only the first pair is
        // compared, it differs, and the key's extra mark is never read.
        QTest::newRow("combining mark against composed letter")
            << Code("\u00E9") << Code("e\u0301") << "1";
        // Two characters each, both equal, so two '0's and no normalisation in between.
        QTest::newRow("combining marks against themselves")
            << Code("e\u0301") << Code("e\u0301") << "00";
        // A line break is one character in a memo, however it was written.
        QTest::newRow("CR LF against LF") << "a\r\nb"
                                          << "a\nb"
                                          << "000";
    }

    void UnusualCompare() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, result);
        ClickItem(RadioGroup1(), 3);
        // Pasting through the clipboard puts characters that no key produces, such as control
        // characters and lone surrogate halves, into the memos.
        Paste(Memo(2), first);
        Paste(Memo(3), second);
        Click(Button(1));
        QVERIFY(Boxes().Seen().isEmpty());
        QCOMPARE(Memo(1)->Text(), result);
        // grab() renders the form; a non-null pixmap shows that painting with these characters
        // completes.
        QVERIFY(!Form()->grab().isNull());
    }

    void UnusualCompareKeyTooShort_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        // The decomposed stream is two characters and the composed key one, so the key is short by
        // one; no normalisation makes them the same length.
        QTest::newRow("composed letter against combining mark")
            << Code("e\u0301") << Code("\u00E9");
        // The key's one character beyond the BMP counts once, although it is two UTF-16 units, so
        // it is short against "ab".
        QTest::newRow("two characters against one beyond the BMP") << "ab" << Code("\U0001F600");
    }

    void UnusualCompareKeyTooShort() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        ClickItem(RadioGroup1(), 3);
        Paste(Memo(2), first);
        Paste(Memo(3), second);
        Click(Button(1));
        QCOMPARE(Boxes().Seen().size(), 1);
        QCOMPARE(Boxes().Seen().first().Text, QString("Key-Stream zu kurz!"));
        // Both inputs stay exactly as pasted after the refusal.
        QCOMPARE(Memo(2)->Text(), first);
        QCOMPARE(Memo(3)->Text(), second);
    }

    void TwoStreams() {
        ClickItem(RadioGroup1(), 3);
        // Button3 takes its length from the scroll bar, so each of the two streams gets ten bits.
        SetBitCount(10);
        Click(Button(3));
        const QString first = Memo(2)->Text();
        const QString second = Memo(3)->Text();
        QCOMPARE(first.size(), 10);
        QCOMPARE(second.size(), 10);
        QVERIFY(AllOf(first + second, "01"));
        // The tally counts both streams together: zeros in Edit3 and ones in Edit4 add up to 2 ×
        // 10 = 20, and Edit5, the counter for the digit 2, stays 0.
        QCOMPARE(Edit(3)->text().toInt() + Edit(4)->text().toInt(), 20);
        QCOMPARE(Edit(5)->text(), QString("0"));
        QCOMPARE(Caption("Label2"), QString("Bits ohne Leerzeichen verarbeitet"));
        QVERIFY(!Button(3)->isEnabled());
        QVERIFY(Button(2)->isEnabled());
        QVERIFY(!ScrollBar1()->isEnabled());
        // The key stream in Memo3, not the first stream, becomes the form's stored pattern, which
        // the block toggle later writes out.
        QCOMPARE(telquinta::ToQString(Form()->PatternState().PatternText), second);

        Click(Button(1));
        QString expected;
        // The expected result is built independently: '0' for equal bits, '1' for different ones,
        // over all ten positions.
        for (int k = 0; k < 10; ++k) {
            expected += first[k] == second[k] ? u'0' : u'1';
        }
        QCOMPARE(Memo(1)->Text(), expected);

        // The toggle works on the key stream, whatever Memo1 shows.
        Click(Button(2));
        // Ten key bits in blocks of five, each block followed by a space; for example 0110101100
        // becomes "01101 01100 ".
        QCOMPARE(Memo(1)->Text(), second.left(5) + " " + second.mid(5) + " ");
        QCOMPARE(Edit(2)->text(), QString("10"));
    }

    // In function 0 the two-stream button is shown after the run but generates nothing: it only
    // disables itself and leaves output, input and tally as they were.
    void TwoStreamButtonInFunction0() {
        ClickItem(RadioGroup1(), 0);
        Type(Memo(2), "abc");
        Click(Button(1));
        const QString code = Memo(1)->Text();
        QVERIFY(Shown("Button3"));
        Click(Button(3));
        QVERIFY(!Button(3)->isEnabled());
        QCOMPARE(Memo(1)->Text(), code);
        // The run had already turned "abc" into its prepared upper-case form.
        QCOMPARE(Memo(2)->Text(), QString("ABC"));
        QCOMPARE(TallySum(), 0);
    }

    void Vernam() {
        // Function 4 can be chosen and run, but the run writes nothing and shows no box.
        ChooseAndRun(4);
        QVERIFY(!RadioGroup1()->isEnabled());
        QVERIFY(!Button(1)->isEnabled());
        QVERIFY(Boxes().Seen().isEmpty());
        QVERIFY(!Shown("GroupBox4"));
        QVERIFY(!Shown("GroupBox5"));
        QVERIFY(Shown("ScrollBar1"));
        QVERIFY(!Button(2)->isEnabled());
        QCOMPARE(Memo(1)->Text(), QString());
        // Button1 keeps the caption it has at start, unlike functions 0 and 1, which relabel it.
        QCOMPARE(Button(1)->text(), QString("... und ab der Fisch!!!"));
    }
};

// QTEST_MAIN creates the application object that initTestCase reaches through
// QCoreApplication::instance(), then runs the private slots in declaration order.
QTEST_MAIN(Form1CompareTest)
#include "form1_compare_test.moc"
