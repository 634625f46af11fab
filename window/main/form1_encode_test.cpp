// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of function 0, Murray code from a text: typed and pasted input, unusual characters.
#include "memo/memo_view.h"
#include "platform/application.h"
#include "platform/radio_group.h"
#include "testing/test_support.h"

#include <QTest>

using telquinta::testing::Click;
using telquinta::testing::ClickItem;
using telquinta::testing::Code;
using telquinta::testing::ColumnMarks;
using telquinta::testing::Controls;
using telquinta::testing::Pasted;
using telquinta::testing::Typed;

// The window is opened before and closed after every EncodeText row, so a MaxLength set by one row
// does not carry over.
class Form1EncodeTest : public QObject, protected telquinta::testing::FormFixture {
    Q_OBJECT

private slots:
    void initTestCase() { SetUp(); }

    void init() { Open(); }
    void cleanup() { Close(); }

    // prepared is what Memo2 holds after the run: upper case, with unknown characters dropped.
    // code is Memo1: one five-bit group and a space per prepared character.
    void EncodeText_data() {
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("prepared");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("room"); // Memo1's MaxLength; 0: as the form has it
        const auto row = [](const char* name, bool pasted, const QString& input,
                            const QString& prepared, const QString& code, int room = 0) {
            QTest::newRow(name) << pasted << input << prepared << code << room;
        };
        // Lower case is raised, the digit is replaced by a word and a space, and the '!' is
        // dropped. That leaves 12 prepared characters and 12 groups.
        row("letters, digit, punctuation", Typed, "Hallo 2x!", "HALLO ZWEI X",
            "00101 11000 01001 01001 00011 00100 10001 11001 10000 01100 00100 10111 ");
        // One digit grows to seven prepared characters, the trailing space included, and so to
        // seven groups.
        row("digit with its space", Typed, "7", "SIEBEN ",
            "10100 01100 10000 10011 10000 00110 00100 ");
        // ü becomes UE and ß becomes SS, so five typed characters give seven groups.
        row("umlauts", Typed, Code("Grüße"), "GRUESSE",
            "01011 01010 11100 10000 10100 10100 10000 ");
        // The line break is removed, not turned into a space.
        row("lines joined", Typed, "AB\nCD", "ABCD", "11000 10011 01110 10010 ");
        row("spaces stay", Typed, "   ", "   ", "00100 00100 00100 ");
        // Only unusual characters: both views end up empty and nothing is drawn.
        row("all removed", Typed, Code("é!?"), "", "");
        row("beyond the BMP", Typed, Code("a\U0001F600b"), "AB", "11000 10011 ");
        // The code fills the output view exactly; what is dropped takes no room.
        const QString halloWelt = "00101 11000 01001 01001 00011 00100 11001 10000 01001 00001 ";
        row("just fits", Pasted, "Hallo Welt", "HALLO WELT", halloWelt, 60);
        // The comma and '!' are dropped before the length is checked, so this row also fits in 60.
        row("punctuation takes no room", Pasted, "Hallo, Welt!", "HALLO WELT", halloWelt, 60);
        // Whatever the code cannot carry is dropped: only A to Z, digits, umlauts, ß and the
        // plain space are kept.
        const auto unusual = [&row](const char* name, const QString& input, const QString& kept) {
            QString code;
            for (QChar c : kept) {
                code += c == u'A' ? "11000 " : c == u'B' ? "10011 " : "00100 ";
            }
            row(name, Pasted, input, kept, code);
        };
        const QString ab = "AB";
        unusual("NUL", "A" + QString(QChar(0)) + "B", ab);
        unusual("C0 controls", "A" + Controls(0x01, 0x1F) + "B", ab);
        unusual("DEL and C1 controls", "A" + Controls(0x7F, 0x9F) + "B", ab);
        unusual("lone high surrogate", "A" + QString(QChar(0xD800)) + "B", ab);
        unusual("lone low surrogate", "A" + QString(QChar(0xDFFF)) + "B", ab);
        unusual("pasted beyond the BMP", Code("A\U0001F600B\U0001D11E"), ab);
        // The Hebrew letters are dropped but both spaces stay, giving "A  B".
        unusual("right-to-left text", Code("A \u05E9\u05DC\u05D5\u05DD B"), "A  B");
        unusual("direction marks", Code("A\u200F\u202E\u2066B"), ab);
        unusual("combining marks", Code("A\u0301B\u0308"), ab);
        // The combining diaeresis is dropped, so only the A is left and no umlaut is formed.
        unusual("a with a combining diaeresis is no umlaut", Code("a\u0308"), "A");
        // The no-break space is dropped; it does not become a plain space.
        unusual("no-break space", Code("A\u00A0B"), ab);
        unusual("only unusual characters", Controls(0x00, 0x1F), "");
    }

    // A positive room sets Memo1's MaxLength before the function is chosen, so the run is measured
    // against it.
    void EncodeText() {
        QFETCH(bool, pasted);
        QFETCH(QString, input);
        QFETCH(QString, prepared);
        QFETCH(QString, code);
        QFETCH(int, room);
        if (room > 0) {
            Memo(1)->setMaxLength(room);
        }
        ClickItem(RadioGroup1(), 0);
        Enter(Memo(2), input, pasted);
        Click(Button(1));
        QVERIFY(Boxes().Seen().isEmpty());
        QCOMPARE(Memo(2)->Text(), prepared);
        // Edit2 counts the prepared characters, not the typed ones.
        QCOMPARE(Edit(2)->text(), QString::number(prepared.size()));
        QCOMPARE(Caption("Label2"), QString("Anzahl der verarbeiteten Zeichen"));
        QCOMPARE(Memo(1)->Text(), code);
        QVERIFY(!Button(1)->isEnabled());
        QVERIFY(!RadioGroup1()->isEnabled());
        QVERIFY(Shown("Button3"));
        QCOMPARE(Button(3)->text(), QString("Leerzeichen eleminieren"));
        // After an encoding, every column mark must be visible.
        for (const QString& mark : ColumnMarks) {
            QVERIFY2(Shown(mark), qPrintable(mark));
        }
        QCOMPARE(DrawsText(Memo(1)), !code.isEmpty());
    }
};

QTEST_MAIN(Form1EncodeTest)
#include "form1_encode_test.moc"
