// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of function 1, a text from Murray code: typed and pasted input, unusual characters.
#include "memo/memo_view.h"
#include "platform/application.h"
#include "platform/radio_group.h"
#include "testing/test_support.h"

#include <QTest>

using telquinta::testing::Click;
using telquinta::testing::ClickItem;
using telquinta::testing::Code;
using telquinta::testing::Controls;
using telquinta::testing::Pasted;
using telquinta::testing::Typed;

// initTestCase runs once, while init and cleanup run around every data row of DecodeText.
class Form1DecodeTest : public QObject, protected telquinta::testing::FormFixture {
    Q_OBJECT

private slots:
    void initTestCase() { SetUp(); }

    void init() { Open(); }
    void cleanup() { Close(); }

    // cleaned is what Memo2 must hold after the run. 11000 decodes to A, 10011 to B and 00100 to a
    // space.
    void DecodeText_data() {
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("cleaned");
        QTest::addColumn<QString>("text");
        const auto row = [](const char* name, bool pasted, const QString& input,
                            const QString& cleaned, const QString& text) {
            QTest::newRow(name) << pasted << input << cleaned << text;
        };
        // Both spaces stay in Memo2 but give no character. The bits are read in fives with the
        // spaces skipped.
        row("two spaces", Typed, "11000  10011", "11000  10011", "AB");
        // The x is removed from Memo2, leaving ten bits: A, then B.
        row("other character", Typed, "11000x10011", "1100010011", "AB");
        row("line break", Typed, "11000\n10011", "1100010011", "AB");
        row("space group", Typed, "11000 00100 10011", "11000 00100 10011", "A B");
        // One bit left over after a full group gives nothing.
        row("sixth bit unread", Typed, "110001", "110001", "A");
        // Two bits left over give a '?', as "1100011" shows: A, then '?'.
        row("short group", Typed, "1100011", "1100011", "A?");
        // A group with no entry in the table also gives '?'.
        row("no entry", Typed, "11111", "11111", "?");
        // Nothing survives cleaning, so both Memo2 and Memo1 end up empty.
        row("nothing usable", Typed, "abc", "", "");
        // Cleaning keeps "0", "1" and the plain space, nothing that merely looks like them.
        const QString ab = "1100010011";
        row("NUL", Pasted, "11000" + QString(QChar(0)) + "10011", ab, "AB");
        row("C0 controls", Pasted, "11000" + Controls(0x01, 0x1F) + "10011", ab, "AB");
        row("DEL and C1 controls", Pasted, "11000" + Controls(0x7F, 0x9F) + "10011", ab, "AB");
        // All three surrogate halves are dropped, paired or not.
        row("lone surrogates", Pasted,
            "11000" + QString(QChar(0xDBFF)) + QChar(0xDC00) + QChar(0xD800) + "10011", ab, "AB");
        // Both halves of each non-BMP digit are removed; they are not read as 0 or 1.
        row("digits beyond the BMP", Pasted, Code("11000\U0001D7CF\U0001D7CE10011"), ab, "AB");
        row("full-width digits", Pasted, Code("11000\uFF11\uFF1010011"), ab, "AB");
        // The letter and the direction mark are dropped. The spaces on either side stay, so two
        // spaces remain between the groups.
        row("right-to-left text", Pasted, Code("11000 \u05D0\u200F 10011"), "11000  10011", "AB");
        // Only the mark goes; the '0' it sits on is kept as a bit.
        row("combining mark on a bit", Pasted, Code("11000\u0301 10011"), "11000 10011", "AB");
        row("only unusual characters", Pasted, Controls(0x00, 0x1F), "", "");
    }

    // Each row selects function 1, enters Memo2 and runs once. Edit2 must stay "0", and Label2
    // must show the bit caption.
    void DecodeText() {
        QFETCH(bool, pasted);
        QFETCH(QString, input);
        QFETCH(QString, cleaned);
        QFETCH(QString, text);
        ClickItem(RadioGroup1(), 1);
        Enter(Memo(2), input, pasted);
        Click(Button(1));
        QVERIFY(Boxes().Seen().isEmpty());
        QCOMPARE(Memo(2)->Text(), cleaned);
        QCOMPARE(Memo(1)->Text(), text);
        QCOMPARE(Edit(2)->text(), QString("0"));
        QCOMPARE(Caption("Label2"), QString("Bits ohne Leerzeichen verarbeitet"));
        QVERIFY(!Button(1)->isEnabled());
        QCOMPARE(DrawsText(Memo(1)), !text.isEmpty());
    }
};

// A separate main and application object for this test executable.
QTEST_MAIN(Form1DecodeTest)
#include "form1_decode_test.moc"
