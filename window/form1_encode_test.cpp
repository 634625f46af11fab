// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of function 0, Murray code from a text: typed and pasted input, unusual characters.
#include "window/application.h"
#include "window/memo.h"
#include "window/radio_group.h"
#include "window/test_support.h"

#include <QTest>

using telquinta::testing::Click;
using telquinta::testing::ClickItem;
using telquinta::testing::Code;
using telquinta::testing::ColumnMarks;
using telquinta::testing::Controls;

class Form1EncodeTest : public QObject, protected telquinta::testing::FormFixture {
    Q_OBJECT

private slots:
    // Runs once before every test; a failed installation stops the whole case before the first
    // test function.
    void initTestCase() { QVERIFY(telquinta::InstallQtGerman(*QCoreApplication::instance())); }

    // Each test function and each data row gets a freshly opened form, closed again afterwards.
    void init() { Open(); }
    void cleanup() { Close(); }

    void EncodeText_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("prepared");
        QTest::addColumn<QString>("code");
        // "Hallo 2x!" is upper-cased, the digit becomes the word ZWEI with a following space and
        // "!" is dropped: twelve characters, each coded as five bits and a space, 72 code
        // characters in all.
        QTest::newRow("letters, digit, punctuation")
            << "Hallo 2x!"
            << "HALLO ZWEI X"
            << "00101 11000 01001 01001 00011 00100 10001 11001 10000 01100 00100 10111 ";
        // A digit becomes its word and one space: SIEBEN plus the space is seven characters and
        // seven groups.
        QTest::newRow("digit with its space") << "7"
                                              << "SIEBEN "
                                              << "10100 01100 10000 10011 10000 00110 00100 ";
        // ü becomes UE and ß becomes SS, so five letters grow to seven.
        QTest::newRow("umlauts") << Code("Grüße") << "GRUESSE"
                                 << "01011 01010 11100 10000 10100 10100 10000 ";
        // The line break is dropped, so the two lines meet without a space.
        QTest::newRow("lines joined") << "AB\nCD"
                                      << "ABCD"
                                      << "11000 10011 01110 10010 ";
        // Plain spaces are kept, each coded as 00100.
        QTest::newRow("spaces stay") << "   "
                                     << "   "
                                     << "00100 00100 00100 ";
        // All three characters are dropped; the run is still accepted, shows no box and writes
        // nothing.
        QTest::newRow("all removed") << Code("é!?") << ""
                                     << "";
        // The character beyond the BMP is dropped whole, both of its halves.
        QTest::newRow("beyond the BMP") << Code("a\U0001F600b") << "AB"
                                        << "11000 10011 ";
    }

    void EncodeText() {
        QFETCH(QString, input);
        QFETCH(QString, prepared);
        QFETCH(QString, code);
        ClickItem(RadioGroup1(), 0);
        Type(Memo(2), input);
        Click(Button(1));
        QVERIFY(Boxes().Seen().isEmpty());
        QCOMPARE(Memo(2)->Text(), prepared);
        // Edit2 counts the prepared characters, so for "Hallo 2x!" it shows 12, not 9.
        QCOMPARE(Edit(2)->text(), QString::number(prepared.size()));
        QCOMPARE(Caption("Label2"), QString("Anzahl der verarbeiteten Zeichen"));
        QCOMPARE(Memo(1)->Text(), code);
        QVERIFY(!Button(1)->isEnabled());
        QVERIFY(!RadioGroup1()->isEnabled());
        // A run in function 0 shows Button3 with this caption and the column marks above the
        // output.
        QVERIFY(Shown("Button3"));
        QCOMPARE(Button(3)->text(), QString("Leerzeichen eleminieren"));
        for (const QString& mark : ColumnMarks) {
            QVERIFY2(Shown(mark), qPrintable(mark));
        }
    }

    void UnusualEncode_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("prepared");
        // Whatever the code cannot carry is dropped: only A to Z, digits, umlauts, ß and the
        // plain space are kept.
        const QString ab = "AB";
        // NUL between A and B is dropped.
        QTest::newRow("NUL") << "A" + QString(QChar(0)) + "B" << ab;
        QTest::newRow("C0 controls") << "A" + Controls(0x01, 0x1F) + "B" << ab;
        QTest::newRow("DEL and C1 controls") << "A" + Controls(0x7F, 0x9F) + "B" << ab;
        // A lone surrogate half, high here and low below, is dropped like a whole character.
        QTest::newRow("lone high surrogate") << "A" + QString(QChar(0xD800)) + "B" << ab;
        QTest::newRow("lone low surrogate") << "A" + QString(QChar(0xDFFF)) + "B" << ab;
        QTest::newRow("beyond the BMP") << Code("A\U0001F600B\U0001D11E") << ab;
        // The right-to-left letters are dropped and both plain spaces stay, giving "A  B".
        QTest::newRow("right-to-left text") << Code("A \u05E9\u05DC\u05D5\u05DD B") << "A  B";
        // Direction and isolate marks carry nothing the code can send and are dropped.
        QTest::newRow("direction marks") << Code("A\u200F\u202E\u2066B") << ab;
        QTest::newRow("combining marks") << Code("A\u0301B\u0308") << ab;
        // A followed by a combining diaeresis is not made into an umlaut: the mark is dropped and
        // the A stays.
        QTest::newRow("a with a combining diaeresis is no umlaut") << Code("a\u0308") << "A";
        // The no-break space is not the plain space and is dropped.
        QTest::newRow("no-break space") << Code("A\u00A0B") << ab;
        QTest::newRow("only unusual characters") << Controls(0x00, 0x1F) << "";
    }

    void UnusualEncode() {
        QFETCH(QString, input);
        QFETCH(QString, prepared);
        ClickItem(RadioGroup1(), 0);
        Paste(Memo(2), input);
        Click(Button(1));
        QVERIFY(Boxes().Seen().isEmpty());
        QCOMPARE(Memo(2)->Text(), prepared);
        QCOMPARE(Edit(2)->text(), QString::number(prepared.size()));
        QString code;
        // The expected code is built from the prepared text: every row's prepared text holds only
        // A, B and plain spaces, so the three group codes 11000, 10011 and 00100 suffice.
        for (QChar c : prepared) {
            code += c == u'A' ? "11000 " : c == u'B' ? "10011 " : "00100 ";
        }
        QCOMPARE(Memo(1)->Text(), code);
        QVERIFY(!Form()->grab().isNull()); // and it all paints
    }
};

QTEST_MAIN(Form1EncodeTest)
#include "form1_encode_test.moc"
