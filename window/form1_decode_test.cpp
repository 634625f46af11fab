// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of function 1, a text from Murray code: typed and pasted input, unusual characters.
#include "window/application.h"
#include "window/memo.h"
#include "window/radio_group.h"
#include "window/test_support.h"

#include <QTest>

using telquinta::testing::Click;
using telquinta::testing::ClickItem;
using telquinta::testing::Code;
using telquinta::testing::Controls;

class Form1DecodeTest : public QObject, protected telquinta::testing::FormFixture {
    Q_OBJECT

private slots:
    // Runs once before the tests; if the installation fails, QtTest runs none of the test
    // functions after it.
    void initTestCase() { QVERIFY(telquinta::InstallQtGerman(*QCoreApplication::instance())); }

    // A new form for each test function and each data row, so one row's input cannot leak into the
    // next.
    void init() { Open(); }
    void cleanup() { Close(); }

    void DecodeText_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("cleaned");
        QTest::addColumn<QString>("text");
        // Spaces are kept in the cleaned input and skipped when decoding, so two of them between
        // the groups still give AB.
        QTest::newRow("two spaces") << "11000  10011"
                                    << "11000  10011"
                                    << "AB";
        // Every character other than '0', '1' and the plain space is removed from Memo2 before
        // decoding, so the groups meet without a gap.
        QTest::newRow("other character") << "11000x10011"
                                         << "1100010011"
                                         << "AB";
        QTest::newRow("line break") << "11000\n10011"
                                    << "1100010011"
                                    << "AB";
        // The group 00100 decodes to a space, which appears between A and B.
        QTest::newRow("space group") << "11000 00100 10011"
                                     << "11000 00100 10011"
                                     << "A B";
        // Only whole groups of five are read: the sixth bit is left over and adds nothing.
        QTest::newRow("sixth bit unread") << "110001"
                                          << "110001"
                                          << "A";
        // Seven bits: 11000 gives A and the two bits left over give '?', while the single leftover
        // bit in the row above gives nothing.
        QTest::newRow("short group") << "1100011"
                                     << "1100011"
                                     << "A?";
        // The group 11111 decodes to '?', not to a letter.
        QTest::newRow("no entry") << "11111"
                                  << "11111"
                                  << "?";
        // Cleaning leaves nothing, yet no empty-input box appears, since the typed text itself was
        // not empty; Memo1 stays empty.
        QTest::newRow("nothing usable") << "abc"
                                        << ""
                                        << "";
    }

    void DecodeText() {
        QFETCH(QString, input);
        QFETCH(QString, cleaned);
        QFETCH(QString, text);
        ClickItem(RadioGroup1(), 1);
        Type(Memo(2), input);
        Click(Button(1));
        QVERIFY(Boxes().Seen().isEmpty());
        QCOMPARE(Memo(2)->Text(), cleaned);
        QCOMPARE(Memo(1)->Text(), text);
        // Decoding leaves Edit2 at 0 and Label2 with its caption for bits, unlike function 0,
        // which writes its count there.
        QCOMPARE(Edit(2)->text(), QString("0"));
        QCOMPARE(Caption("Label2"), QString("Bits ohne Leerzeichen verarbeitet"));
        QVERIFY(!Button(1)->isEnabled());
    }

    void UnusualDecode_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("cleaned");
        QTest::addColumn<QString>("text");
        // Cleaning keeps "0", "1" and the plain space, nothing that merely looks like them.
        const QString ab = "1100010011";
        // NUL between the groups is removed like any other character outside '0', '1' and the
        // space.
        QTest::newRow("NUL") << "11000" + QString(QChar(0)) + "10011" << ab << "AB";
        QTest::newRow("C0 controls") << "11000" + Controls(0x01, 0x1F) + "10011" << ab << "AB";
        QTest::newRow("DEL and C1 controls")
            << "11000" + Controls(0x7F, 0x9F) + "10011" << ab << "AB";
        // A surrogate pair and then a lone high half: all three units are removed, none counts as
        // a bit.
        QTest::newRow("lone surrogates")
            << "11000" + QString(QChar(0xDBFF)) + QChar(0xDC00) + QChar(0xD800) + "10011" << ab
            << "AB";
        // These two digits beyond the BMP look like bits but are removed, each as a pair of
        // halves.
        QTest::newRow("digits beyond the BMP")
            << Code("11000\U0001D7CF\U0001D7CE10011") << ab << "AB";
        // Full-width digits are not '0' and '1' and are removed.
        QTest::newRow("full-width digits") << Code("11000\uFF11\uFF1010011") << ab << "AB";
        // The right-to-left letter and the direction mark are removed; the two plain spaces around
        // them stay, and decoding skips them.
        QTest::newRow("right-to-left text") << Code("11000 \u05D0\u200F 10011") << "11000  10011"
                                            << "AB";
        // The combining mark is removed, leaving its bit and the plain space.
        QTest::newRow("combining mark on a bit") << Code("11000\u0301 10011") << "11000 10011"
                                                 << "AB";
        // Only control characters: everything is removed, nothing is decoded and no box appears.
        QTest::newRow("only unusual characters") << Controls(0x00, 0x1F) << ""
                                                 << "";
    }

    void UnusualDecode() {
        QFETCH(QString, input);
        QFETCH(QString, cleaned);
        QFETCH(QString, text);
        ClickItem(RadioGroup1(), 1);
        // Pasted rather than typed, since most of these characters have no key.
        Paste(Memo(2), input);
        Click(Button(1));
        QVERIFY(Boxes().Seen().isEmpty());
        QCOMPARE(Memo(2)->Text(), cleaned);
        QCOMPARE(Memo(1)->Text(), text);
        // grab() paints the whole form with the pasted text in place.
        QVERIFY(!Form()->grab().isNull());
    }
};

// QTEST_MAIN builds the application object and runs the private slots in declaration order.
QTEST_MAIN(Form1DecodeTest)
#include "form1_decode_test.moc"
