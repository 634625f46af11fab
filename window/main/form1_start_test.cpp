// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the main window as it starts: where each control sits, its caption, font and colour,
// the function list and the bit count, what shows and what is enabled.
#include "memo/memo_view.h"
#include "platform/application.h"
#include "platform/label.h"
#include "platform/radio_group.h"
#include "testing/test_support.h"

#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

using telquinta::TMemo;
using telquinta::TRadioGroup;
using telquinta::testing::Code;
using telquinta::testing::ColumnMarks;

// Each test slot runs on a freshly opened main window through the fixture's helpers, so every
// check sees the window exactly as it starts, before any click or key.
class Form1StartTest : public QObject, protected telquinta::testing::FormFixture {
    Q_OBJECT

private slots:
    // SetUp runs once for the whole run, while init and cleanup open and close the window around
    // every slot and data row, so no test inherits another's state.
    void initTestCase() { SetUp(); }

    void init() { Open(); }
    void cleanup() { Close(); }

    // Each row gives a control's name, its laid-out rectangle in its parent's coordinates, and
    // whether it is a caption that may grow beyond that rectangle.
    void StartGeometry_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<bool>("growsWithCaption");
        const auto row = [](const char* name, int x, int y, int w, int h, bool label = false) {
            QTest::newRow(name) << QString(name) << QRect(x, y, w, h) << label;
        };
        // The panel is 1241 by 793 inside a window of 1247 by 820, as StartWindow checks.
        row("Panel1", 0, 0, 1241, 793);
        row("GroupBox1", 16, 8, 401, 769);
        row("RadioGroup1", 16, 24, 369, 121);
        row("RadioGroup2", 264, 40, 89, 89);
        row("GroupBox3", 16, 160, 369, 169);
        row("Button1", 16, 24, 169, 25);
        row("Button2", 216, 24, 137, 25);
        row("ScrollBar1", 16, 64, 337, 16);
        row("StaticText1", 16, 88, 16, 17, true);
        row("StaticText3", 72, 88, 89, 20, true);
        row("Edit1", 176, 88, 49, 23);
        row("StaticText2", 320, 88, 34, 17, true);
        row("BitBtn1", 16, 128, 169, 25);
        row("BitBtn2", 216, 128, 137, 25);
        row("GroupBox4", 16, 344, 369, 417);
        row("Label1", 8, 24, 51, 16, true);
        row("Button3", 144, 16, 217, 25);
        row("Memo2", 8, 56, 353, 153);
        row("Label3", 8, 224, 64, 16, true);
        row("Memo3", 8, 248, 353, 161);
        row("StaticText4", 432, 16, 149, 28, true);
        row("GroupBox2", 432, 56, 777, 729);
        row("Memo1", 144, 48, 625, 457);
        row("Edit2", 16, 528, 81, 30);
        row("Label2", 16, 576, 223, 19, true);
        row("GroupBox5", 272, 520, 497, 201);
        // The status bar's top 801 plus its height 19 reaches 820, the bottom edge of the window.
        row("StatusBar1", 0, 801, 1247, 19);
        row("StaticText5", 168, 24, 10, 17, true);
        // Only marks 1 to 9 are listed here; consecutive lefts differ by 64 and 56 in turn, 60 on
        // average.
        const int markLefts[] = {224, 288, 344, 408, 464, 528, 584, 648, 704};
        for (int i = 0; i < 9; ++i) {
            QTest::newRow(qPrintable(ColumnMarks[i + 1]))
                << ColumnMarks[i + 1] << QRect(markLefts[i], 24, 16, 17) << true;
        }
        // Six rows, each a "Zeile" caption at left 40 and a number label on the same top.
        const int rowTops[] = {56, 128, 216, 304, 392, 480};
        for (int i = 0; i < 6; ++i) {
            const QString zeile = QStringLiteral("StaticText%1").arg(15 + i);
            QTest::newRow(qPrintable(zeile)) << zeile << QRect(40, rowTops[i], 27, 17) << true;
            const QString number = QStringLiteral("Label%1").arg(4 + i);
            // The first two number labels, whose texts are one digit, sit at 128; the four
            // two-digit ones start at 120.
            QTest::newRow(qPrintable(number))
                << number << QRect(i == 0 || i == 1 ? 128 : 120, rowTops[i], 1, 13) << true;
        }
        // Ten counters in two columns of five: for d = 7 the counter is Edit10 at left 200 and top
        // 24 + 32 * 2 = 88, with its caption StaticText28 at left 256.
        for (int d = 0; d < 10; ++d) {
            const int left = d < 5 ? 8 : 200;
            const int top = 24 + 32 * (d % 5);
            const QString counter = QStringLiteral("Edit%1").arg(3 + d);
            QTest::newRow(qPrintable(counter)) << counter << QRect(left, top, 49, 21) << false;
            const QString caption = QStringLiteral("StaticText%1").arg(21 + d);
            // The 1 by 1 size is only a lower bound, because captions are checked for position and
            // minimum size alone.
            QTest::newRow(qPrintable(caption)) << caption << QRect(left + 56, top, 1, 1) << true;
        }
    }

    void StartGeometry() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(bool, growsWithCaption);
        const QWidget* control = Find(name);
        // Captions are checked loosely so that a desktop font wider than the laid-out one cannot
        // fail the row, as long as the caption is not clipped below its own hint.
        if (growsWithCaption) {
            // A label keeps its place and is at least as large as laid out and as its caption.
            QCOMPARE(control->pos(), geometry.topLeft());
            QVERIFY(control->width() >= geometry.width());
            QVERIFY(control->height() >= geometry.height());
            QVERIFY(control->width() >= control->sizeHint().width());
        } else {
            // Every other control must keep its rectangle exactly.
            QCOMPARE(control->geometry(), geometry);
        }
    }

    void StartWindow() {
        QCOMPARE(Form()->windowTitle(), QString("Telquinta"));
        QCOMPARE(Form()->size(), QSize(1247, 820));
        // The icon is drawn at 32 by 32 and each pixel is masked to its colour bytes, so
        // transparency does not count.
        const QImage icon = Form()->windowIcon().pixmap(32, 32).toImage();
        QCOMPARE(icon.size(), QSize(32, 32));
        int black = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const QRgb pixel = icon.pixel(x, y) & 0xFFFFFF;
                QVERIFY2(pixel == 0 || pixel == 0xFFFFFF, "black and white only");
                black += pixel == 0 ? 1 : 0;
            }
        }
        // Upper left half white with a black "0", lower right half black with a white "1".
        QCOMPARE(icon.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
        QCOMPARE(icon.pixel(31, 31) & 0xFFFFFF, 0u);
        // Half of the 1024 pixels is 512, and the band from 400 to 624 allows 112 either way for
        // the two digits.
        QVERIFY(black > 400 && black < 624);
        // The group laid over the function list takes the clicks aimed at its items.
        QWidget* groupBox1 = Find("GroupBox1");
        QRadioButton* dezimal = RadioGroup2()->Item(1);
        // childAt returns the deepest child under the point, so getting the radio button back
        // shows that nothing else lies over its centre.
        const QPoint inBox1 = dezimal->mapTo(groupBox1, dezimal->rect().center());
        QCOMPARE(groupBox1->childAt(inBox1), dezimal);
    }

    // Every caption of the window measured in one layout as QLabel measures it in three: the
    // labels keep the sizes they would have from QLabel's own hint.
    void StartCaptionSizes() {
        const QList<QLabel*> labels = Form()->findChildren<QLabel*>();
        // More than 30 labels ensures the loop covers the window's captions rather than passing on
        // an empty list.
        QVERIFY(labels.size() > 30);
        for (const QLabel* label : labels) {
            // CaptionSize must agree with QLabel's own hint for every label, and each label must
            // be at least that wide.
            QVERIFY2(telquinta::CaptionSize(*label) == label->sizeHint(),
                     qPrintable(label->objectName()));
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->objectName()));
        }
    }

    // Texts are compared exactly as written, and fromUtf8 keeps the umlauts and ß intact.
    void StartTexts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        const auto row = [](const char* name, const char* text) {
            QTest::newRow(name) << QString(name) << QString::fromUtf8(text);
        };
        row("GroupBox1", "Eingabeseite");
        row("RadioGroup1", "Funktionsauswahl");
        row("RadioGroup2", "Mustertyp");
        row("GroupBox3", "Bedienkonsole");
        row("Button1", "... und ab der Fisch!!!");
        row("Button2", "Fünfer-Blöcke schreiben");
        row("StaticText1", "10");
        row("StaticText3", "Anzalh der Bits");
        row("Edit1", "10");
        row("StaticText2", "30000");
        // An ampersand marks the Alt letter, and text() returns it along with the caption.
        row("BitBtn1", "&Wiederholen");
        row("BitBtn2", "S&chließen");
        row("GroupBox4", "Eingabedaten");
        row("Label1", "Plaintext");
        row("Button3", "Leerzeichen eleminieren");
        row("Memo2", "");
        row("Label3", "Key-Muster");
        row("Memo3", "");
        row("StaticText4", "Ergebnisanzeige");
        row("GroupBox2", "Ausgabeseite");
        row("Memo1", "");
        row("Edit2", "0");
        row("Label2", "Bits ohne Leerzeichen verarbeitet");
        row("GroupBox5", "Registratur");
        // The ten column marks read 5 to 50 in steps of 5.
        const char* marks[] = {"5", "10", "15", "20", "25", "30", "35", "40", "45", "50"};
        for (int i = 0; i < 10; ++i) {
            QTest::newRow(qPrintable(ColumnMarks[i])) << ColumnMarks[i] << QString(marks[i]);
        }
        const char* numbers[] = {"1", "5", "10", "15", "20", "25"};
        for (int i = 0; i < 6; ++i) {
            QTest::newRow(qPrintable(QStringLiteral("StaticText%1").arg(15 + i)))
                << QStringLiteral("StaticText%1").arg(15 + i) << QString("Zeile");
            QTest::newRow(qPrintable(QStringLiteral("Label%1").arg(4 + i)))
                << QStringLiteral("Label%1").arg(4 + i) << QString(numbers[i]);
        }
        // For d = 3 the counter Edit6 must read "0" and its caption StaticText24 "mal die Drei".
        const char* values[] = {"Null", "Eins",  "Zwei",   "Drei", "Vier",
                                "Fünf", "Sechs", "Sieben", "Acht", "Neun"};
        for (int d = 0; d < 10; ++d) {
            QTest::newRow(qPrintable(QStringLiteral("Edit%1").arg(3 + d)))
                << QStringLiteral("Edit%1").arg(3 + d) << QString("0");
            QTest::newRow(qPrintable(QStringLiteral("StaticText%1").arg(21 + d)))
                << QStringLiteral("StaticText%1").arg(21 + d)
                << QStringLiteral("mal die ") + QString::fromUtf8(values[d]);
        }
    }

    void StartTexts() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QWidget* control = Find(name);
        // Each control is read through the first of these types it casts to, and a control
        // matching none of them fails the row.
        if (auto* label = qobject_cast<QLabel*>(control)) {
            QCOMPARE(label->text(), text);
        } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            QCOMPARE(button->text(), text);
        } else if (auto* box = qobject_cast<QGroupBox*>(control)) {
            QCOMPARE(box->title(), text);
        } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            QCOMPARE(edit->text(), text);
        } else if (auto* memo = qobject_cast<TMemo*>(control)) {
            QCOMPARE(memo->Text(), text);
        } else {
            QFAIL("control without a text");
        }
    }

    void StartItems() {
        const QStringList functions = {
            "Murray Code aus Text genereiren", "Text aus Murray Code-Bitmuster genereiren",
            "Zufallsmuster generieren", Code("XOR-Verknüfung zweier Eingabe-Bitstreams"),
            "VERNAM-Chiffrierung von Eingabetexten"};
        QCOMPARE(RadioGroup1()->Items(), functions);
        // The function list starts on item 2 and the pattern type on item 0, "Bits", which matches
        // BitMode being set.
        QCOMPARE(RadioGroup1()->ItemIndex(), 2);
        QCOMPARE(RadioGroup2()->Items(), QStringList({"Bits", "Dezimal"}));
        QCOMPARE(RadioGroup2()->ItemIndex(), 0);
        QVERIFY(Form()->PatternState().BitMode);
        // One column of equal slots, each inside the group below its caption.
        for (TRadioGroup* group : {RadioGroup1(), RadioGroup2()}) {
            const int count = group->Count();
            const QRect first = group->Item(0)->geometry();
            for (int i = 0; i < count; ++i) {
                const QRect item = group->Item(i)->geometry();
                QCOMPARE(item.size(), first.size());
                QCOMPARE(item.left(), first.left());
                // Item i must start i full heights below the first, e.g. item 3 at first.top() + 3
                // * height, so the slots neither overlap nor leave gaps.
                QCOMPARE(item.top(), first.top() + i * first.height());
                QVERIFY(group->rect().contains(item));
            }
            // The first slot must begin at least one text line down so that it stays clear of the
            // group's caption.
            QVERIFY(first.top() >= group->fontMetrics().height());
        }
        const QScrollBar* bar = ScrollBar1();
        QCOMPARE(bar->orientation(), Qt::Horizontal);
        // The range 10 to 30000 and the start value 10 agree with the captions "10" and "30000"
        // and with Edit1's text.
        QCOMPARE(bar->minimum(), 10);
        QCOMPARE(bar->maximum(), 30000);
        QCOMPARE(bar->value(), 10);
        QCOMPARE(bar->pageStep(), 50);
        QCOMPARE(bar->singleStep(), 1);
    }

    void StartVisibleAndEnabled() {
        // isVisibleTo(Form()) tests the controls' own hidden state, independent of whether the
        // window itself is on screen.
        const QStringList hidden = QStringList{"GroupBox4", "Button3", "Memo3"} + ColumnMarks;
        for (const QString& name : hidden) {
            QVERIFY2(!Find(name)->isVisibleTo(Form()), qPrintable(name));
        }
        for (const char* name : {"RadioGroup2", "GroupBox5", "ScrollBar1", "Edit1", "StaticText1",
                                 "StaticText2", "StaticText3", "Memo1", "StatusBar1"}) {
            QVERIFY2(Shown(name), name);
        }
        // These three are checked against GroupBox4 rather than the form, so each is set visible
        // itself even though the box hides them.
        QVERIFY(Find("Label3")->isVisibleTo(Find("GroupBox4")));
        QVERIFY(Find("Label1")->isVisibleTo(Find("GroupBox4")));
        QVERIFY(Find("Memo2")->isVisibleTo(Find("GroupBox4")));
        // Button2 and Edit2 start disabled, while the controls listed next must be enabled.
        QVERIFY(!Enabled("Button2"));
        QVERIFY(!Enabled("Edit2"));
        for (const char* name : {"RadioGroup1", "RadioGroup2", "Button1", "ScrollBar1", "BitBtn1",
                                 "BitBtn2", "Edit1", "Memo1", "Edit3"}) {
            QVERIFY2(Enabled(name), name);
        }
        QVERIFY(!Memo(1)->isReadOnly());
        QVERIFY(!Edit(1)->isReadOnly());
        QVERIFY(!Edit(12)->isReadOnly());
    }

    void StartFonts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        // Sizes are given in pixels, and the bold and italic flags must match exactly.
        const auto row = [](const char* name, const char* family, int px, bool b, bool i) {
            QTest::newRow(name) << QString(name) << QString(family) << px << b << i;
        };
        for (const char* name : {"StaticText3", "Label1", "Label3"}) {
            row(name, "Times New Roman", 13, true, true);
        }
        row("Edit1", "Times New Roman", 13, true, false);
        row("StaticText4", "Times New Roman", 21, true, true);
        row("Label2", "Times New Roman", 16, true, true);
        for (const char* name : {"Memo1", "Memo2", "Memo3"}) {
            row(name, "Courier New", 16, true, false);
        }
        row("Edit2", "Courier New", 19, true, false);
        // The window's own font, for every control without one of its own.
        for (const char* name : {"Button1", "RadioGroup1", "RadioGroup1Item0", "GroupBox5",
                                 "StaticText1", "Label4", "Edit3", "StaticText21", "BitBtn2"}) {
            // One control of each kind, a radio item among them, must carry the window's default
            // font.
            row(name, "MS Sans Serif", 11, false, false);
        }
    }

    void StartFonts() {
        QFETCH(QString, name);
        QFETCH(QString, family);
        QFETCH(int, pixels);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        const QFont font = Find(name)->font();
        // The font named, or the one the desktop draws for that name.
        QCOMPARE(QFontInfo(font).family(), QFontInfo(QFont(family)).family());
        // The pixel size is taken from QFontInfo, so a font set in points is checked at the size
        // it is actually drawn.
        QCOMPARE(QFontInfo(font).pixelSize(), pixels);
        QCOMPARE(font.bold(), bold);
        QCOMPARE(font.italic(), italic);
    }

    void StartColours_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("role");
        QTest::addColumn<QColor>("colour");
        const auto row = [](const char* name, QPalette::ColorRole role, QColor colour) {
            // The row name adds the role's number because Memo1 and Memo3 each have two rows, and
            // row names must differ.
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(name).arg(int(role))))
                << QString(name) << int(role) << colour;
        };
        const QColor red(255, 0, 0), green(0, 128, 0);
        for (const char* name : {"StaticText3", "Label1", "Label3"}) {
            row(name, QPalette::WindowText, red);
        }
        row("StaticText4", QPalette::WindowText, green);
        row("Label2", QPalette::WindowText, green);
        row("Memo2", QPalette::Base, QColor(166, 202, 240));
        row("Memo3", QPalette::Text, QColor(255, 255, 255));
        row("Memo3", QPalette::Base, QColor(128, 128, 128));
        row("Memo1", QPalette::Text, QColor(255, 255, 0));
        row("Memo1", QPalette::Base, QColor(58, 110, 165));
        // The window and StaticText1 must follow the application palette, which is read here when
        // the rows are built.
        const QPalette style = QApplication::palette();
        row("Form1", QPalette::Window, style.color(QPalette::Window));
        row("StaticText1", QPalette::WindowText, style.color(QPalette::WindowText));
    }

    void StartColours() {
        QFETCH(QString, name);
        QFETCH(int, role);
        QFETCH(QColor, colour);
        // "Form1" names the window itself, which is not searched for among its children.
        const QWidget* control = name == "Form1" ? Form() : Find(name);
        // Only the Active colour group is compared, so inactive or disabled colours may differ.
        QCOMPARE(control->palette().color(QPalette::Active, QPalette::ColorRole(role)), colour);
    }
};

QTEST_MAIN(Form1StartTest)
#include "form1_start_test.moc"
