// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the main window's refusals: the message box each one shows, and what it leaves as it
// was for the user to mend and run again.
#include "window/application.h"
#include "window/memo.h"
#include "window/radio_group.h"
#include "window/test_support.h"

#include <QTest>

using telquinta::testing::Click;
using telquinta::testing::ClickItem;
using telquinta::testing::Code;

class Form1ErrorsTest : public QObject, protected telquinta::testing::FormFixture {
    Q_OBJECT

private slots:
    // Runs once before the tests; if it fails, QtTest runs none of them.
    void initTestCase() { QVERIFY(telquinta::InstallQtGerman(*QCoreApplication::instance())); }

    // Every test function and data row starts from a newly opened form.
    void init() { Open(); }
    void cleanup() { Close(); }

    void EmptyInput_data() {
        QTest::addColumn<int>("function");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("result");
        // Function 0 first refuses the empty input; then "A" is typed, which codes as 11000 and a
        // space.
        QTest::newRow("function 0") << 0 << "A"
                                    << "11000 ";
        // Function 1 likewise; then the group 11000 is typed, which decodes to A.
        QTest::newRow("function 1") << 1 << "11000"
                                    << "A";
    }

    void EmptyInput() {
        QFETCH(int, function);
        QFETCH(QString, second);
        QFETCH(QString, result);
        // Selects the function and presses the run button with Memo2 still empty.
        ChooseAndRun(function);
        QCOMPARE(Boxes().Seen().size(), 1);
        const telquinta::testing::SeenBox box = Boxes().Seen().first();
        QCOMPARE(box.Caption, QString("Achtung"));
        QCOMPARE(box.Text, QString("Die Eingabeseite darf nicht leer sein!"));
        QCOMPARE(box.Icon, QMessageBox::NoIcon);
        // The box offers exactly one button, OK.
        QCOMPARE(box.Buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
        QVERIFY(box.ApplicationModal);
        QVERIFY(!box.UnderWaitCursor);
        // This refusal keeps the run button enabled for another try, while the list stays locked
        // by the choice of function.
        QVERIFY(Button(1)->isEnabled());
        QVERIFY(!RadioGroup1()->isEnabled());
        QCOMPARE(Memo(1)->Text(), QString());
        // The user types a text and runs again.
        Type(Memo(2), second);
        Click(Button(1));
        // Still one box: the second run is accepted without a new refusal.
        QCOMPARE(Boxes().Seen().size(), 1);
        QCOMPARE(Memo(1)->Text(), result);
        QVERIFY(!Button(1)->isEnabled());
    }

    void CodeTooLongForOutputView_data() {
        QTest::addColumn<int>("maxLength"); // 0: as the form has it
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("refused");
        // With Memo1 limited to 60, "Hallo Welt" makes ten characters, and ten groups of six code
        // characters fill exactly 60.
        QTest::newRow("just fits") << 60 << "Hallo Welt" << false;
        // Comma and "!" are dropped before coding, so the code is again 10 × 6 = 60.
        QTest::newRow("punctuation takes no room") << 60 << "Hallo, Welt!" << false;
        // The full stop is dropped and the x kept: eleven characters, 66 code characters against
        // 60.
        QTest::newRow("one character more") << 60 << "Hallo Welt." + QString("x") << true;
        // The digit becomes SIEBEN and a space, so "HALLO SIEBEN " has 13 characters and 78 code
        // characters.
        QTest::newRow("a digit grows") << 60 << "Hallo 7" << true;
        // The output view holds 32 Mi characters: a megabyte of digits makes more code.
        QTest::newRow("a megabyte of digits")
            << 0 << QString("0123456789").repeated(104858) << true;
    }

    void CodeTooLongForOutputView() {
        QFETCH(int, maxLength);
        QFETCH(QString, input);
        QFETCH(bool, refused);
        // A maxLength of 0 leaves the limit the form itself gives Memo1.
        if (maxLength > 0) {
            Memo(1)->setMaxLength(maxLength);
        }
        ClickItem(RadioGroup1(), 0);
        Paste(Memo(2), input);
        Click(Button(1));
        if (!refused) {
            QVERIFY(Boxes().Seen().isEmpty());
            // Only rows with the limit 60 are accepted, so this check never compares against 0.
            QVERIFY(Memo(1)->Text().size() <= maxLength);
            QVERIFY(!Button(1)->isEnabled());
            return;
        }
        QCOMPARE(Boxes().Seen().size(), 1);
        QCOMPARE(Boxes().Seen().first().Caption, QString("Achtung"));
        QCOMPARE(Boxes().Seen().first().Text,
                 Code("Der Murray Code wäre zu lang für die Ergebnisanzeige!"));
        QVERIFY(!Boxes().Seen().first().UnderWaitCursor);
        // Nothing written; the input stays for the user to shorten and run again.
        QCOMPARE(Memo(2)->Text(), input);
        QCOMPARE(Memo(1)->Text(), QString());
        // Edit2 and Label2 show their start values, so nothing of the refused run is left behind.
        QCOMPARE(Edit(2)->text(), QString("0"));
        QCOMPARE(Caption("Label2"), QString("Bits ohne Leerzeichen verarbeitet"));
        QVERIFY(Button(1)->isEnabled());
        QVERIFY(!RadioGroup1()->isEnabled());
        Memo(2)->SetText("Hallo");
        Click(Button(1));
        QCOMPARE(Memo(2)->Text(), QString("HALLO"));
        // HALLO is five characters, five groups of six: H 00101, A 11000, L 01001 twice, O 00011,
        // 30 characters in all.
        QCOMPARE(Memo(1)->Text(), QString("00101 11000 01001 01001 00011 "));
    }
};

// QTEST_MAIN builds the application object and runs the private slots in order.
QTEST_MAIN(Form1ErrorsTest)
#include "form1_errors_test.moc"
