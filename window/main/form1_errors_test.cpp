// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the main window's refusals: the message box each one shows, and what it leaves as it
// was for the user to mend and run again.
#include "memo/memo_view.h"
#include "platform/application.h"
#include "platform/radio_group.h"
#include "testing/test_support.h"

#include <QTest>

using telquinta::testing::Click;
using telquinta::testing::ClickItem;
using telquinta::testing::Code;
using telquinta::testing::Pasted;
using telquinta::testing::Typed;

class Form1ErrorsTest : public QObject, protected telquinta::testing::FormFixture {
    Q_OBJECT

private slots:
    void initTestCase() { SetUp(); }

    void init() { Open(); }
    void cleanup() { Close(); }

    void Refusal_data() {
        QTest::addColumn<int>("function");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("input"); // into Memo2
        QTest::addColumn<QString>("key");   // into Memo3
        QTest::addColumn<int>("room");      // Memo1's MaxLength; 0: as the form has it
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("retry"); // set into Memo2 for a second run; empty: none
        QTest::addColumn<QString>("result");
        const QString empty = "Die Eingabeseite darf nicht leer sein!";
        const QString tooLong = Code("Der Murray Code wäre zu lang für die Ergebnisanzeige!");
        const QString keyTooShort = "Key-Stream zu kurz!";
        QTest::newRow("function 0, empty input") << 0 << Typed << ""
                                                 << "" << 0 << empty << "A"
                                                 << "11000 ";
        QTest::newRow("function 1, empty input") << 1 << Typed << ""
                                                 << "" << 0 << empty << "11000"
                                                 << "A";
        // The code of "Hallo Welt" fills 60 characters.
        QTest::newRow("code one character too long") << 0 << Pasted << "Hallo Welt.x"
                                                     << "" << 60 << tooLong << "Hallo"
                                                     << "00101 11000 01001 01001 00011 ";
        QTest::newRow("code too long as a digit grows") << 0 << Pasted << "Hallo 7"
                                                        << "" << 60 << tooLong << "Hallo"
                                                        << "00101 11000 01001 01001 00011 ";
        // The output view holds 32 Mi characters: a megabyte of digits makes more code.
        QTest::newRow("code of a megabyte of digits")
            << 0 << Pasted << QString("0123456789").repeated(104858) << "" << 0 << tooLong
            << "Hallo"
            << "00101 11000 01001 01001 00011 ";
        // The run button stays locked after a key too short.
        QTest::newRow("key too short") << 3 << Typed << "0110"
                                       << "011" << 0 << keyTooShort << ""
                                       << "";
        QTest::newRow("key of a composed letter against a combining mark")
            << 3 << Pasted << Code("e\u0301") << Code("\u00E9") << 0 << keyTooShort << ""
            << "";
        QTest::newRow("key of one character beyond the BMP against two")
            << 3 << Pasted << "ab" << Code("\U0001F600") << 0 << keyTooShort << ""
            << "";
    }

    void Refusal() {
        QFETCH(int, function);
        QFETCH(bool, pasted);
        QFETCH(QString, input);
        QFETCH(QString, key);
        QFETCH(int, room);
        QFETCH(QString, message);
        QFETCH(QString, retry);
        QFETCH(QString, result);
        if (room > 0) {
            Memo(1)->setMaxLength(room);
        }
        Type(Memo(1), "bleibt");
        ClickItem(RadioGroup1(), function);
        Enter(Memo(2), input, pasted);
        Enter(Memo(3), key, pasted);
        Click(Button(1));

        QCOMPARE(Boxes().Seen().size(), 1);
        const telquinta::testing::SeenBox box = Boxes().Seen().first();
        QCOMPARE(box.Caption, QString("Achtung"));
        QCOMPARE(box.Text, message);
        QCOMPARE(box.Icon, QMessageBox::NoIcon);
        QCOMPARE(box.Buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
        QCOMPARE(box.OkText, QString("OK"));
        QVERIFY2(box.BlocksWindow, "a click on the reset button went through the box");
        QVERIFY(!box.UnderWaitCursor);

        // Nothing written; the input stays for the user to mend and run again.
        QCOMPARE(Memo(1)->Text(), QString("bleibt"));
        QCOMPARE(Memo(2)->Text(), input);
        QCOMPARE(Memo(3)->Text(), key);
        QCOMPARE(Edit(2)->text(), QString("0"));
        QCOMPARE(Caption("Label2"), QString("Bits ohne Leerzeichen verarbeitet"));
        QVERIFY(!RadioGroup1()->isEnabled());
        QCOMPARE(Button(1)->isEnabled(), !retry.isEmpty());
        if (retry.isEmpty()) {
            return;
        }
        Memo(2)->SetText(retry);
        Click(Button(1));
        QCOMPARE(Boxes().Seen().size(), 1);
        QCOMPARE(Memo(1)->Text(), result);
        QVERIFY(!Button(1)->isEnabled());
    }
};

QTEST_MAIN(Form1ErrorsTest)
#include "form1_errors_test.moc"
