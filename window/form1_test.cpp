// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the main window, driving the real form with clicks and keys: the start-up state, what
// a screen reader is told and the keys, the function selection and its lock, the run command of
// every function, on huge and unusual input too, the reset, the block toggle and the two-stream
// button.
#include "engine/pattern_state.h"
#include "window/application.h"
#include "window/form1.h"
#include "window/memo.h"
#include "window/radio_group.h"
#include "window/test_support.h"
#include "window/text_convert.h"

#include <QAccessible>
#include <QClipboard>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>

using telquinta::TMemo;
using telquinta::TRadioGroup;
using telquinta::testing::Click;
using telquinta::testing::ClickItem;

namespace {

// Object names of the ten column marks above the output view; their captions read 5, 10 and so on
// up to 50.
const QStringList ColumnMarks = {"StaticText5",  "StaticText6",  "StaticText7",  "StaticText8",
                                 "StaticText9",  "StaticText10", "StaticText11", "StaticText12",
                                 "StaticText13", "StaticText14"};

QString Code(const char* text) {
    return QString::fromUtf8(text);
}

// The characters from first to last, in order.
QString Controls(char16_t first, char16_t last) {
    // Both ends are included: Controls(0x00, 0x1F) gives 32 characters and Controls(0x7F, 0x9F)
    // gives 33.
    QString text;
    for (char16_t c = first; c <= last; ++c) {
        text += QChar(c);
    }
    return text;
}

// True only if every character of text occurs in alphabet; an empty text gives true. For example
// "0110" against "01" is true, "012" is false.
bool AllOf(const QString& text, const QString& alphabet) {
    for (QChar c : text) {
        if (!alphabet.contains(c)) {
            return false;
        }
    }
    return true;
}

} // namespace

// Drives the form through Fixture_: the private helpers find controls by object name, type or
// paste input, walk the accessible tree and sum the tally; each private slot is one test function
// run on a fresh form.
class Form1Test : public QObject {
    Q_OBJECT

private:
    // Looks a child of the form up by object name through the fixture, cast to T; callers use the
    // result at once, so each name asked for must exist with that type.
    template <class T = QWidget>
    T* Find(const QString& name) const {
        return Fixture_.Find<T>(name);
    }
    TRadioGroup* RadioGroup1() const { return Find<TRadioGroup>("RadioGroup1"); }
    TRadioGroup* RadioGroup2() const { return Find<TRadioGroup>("RadioGroup2"); }
    // Controls numbered in their names are found by formatting the number in: Memo(2) finds
    // "Memo2", Edit(3) finds "Edit3".
    TMemo* Memo(int n) const { return Find<TMemo>(QStringLiteral("Memo%1").arg(n)); }
    QLineEdit* Edit(int n) const { return Find<QLineEdit>(QStringLiteral("Edit%1").arg(n)); }
    QPushButton* Button(int n) const {
        return Find<QPushButton>(QStringLiteral("Button%1").arg(n));
    }
    QPushButton* BitBtn(int n) const {
        return Find<QPushButton>(QStringLiteral("BitBtn%1").arg(n));
    }
    QScrollBar* ScrollBar1() const { return Find<QScrollBar>("ScrollBar1"); }
    // Caption expects a QLabel of that name and returns its current text.
    QString Caption(const char* name) const { return Find<QLabel>(name)->text(); }
    // isVisible is true only if the control and every parent are shown, so a control in the hidden
    // GroupBox4 counts as not shown.
    bool Shown(const QString& name) const { return Find(name)->isVisible(); }
    bool Enabled(const QString& name) const { return Find(name)->isEnabled(); }

    // Types into a memo as the user does (a line break as Return).
    void Type(TMemo* memo, const QString& text) {
        memo->setFocus();
        // Splitting on '\n' turns each line break into one Return between lines: "0\n1" sends '0',
        // Return, '1'.
        const QStringList lines = text.split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0) {
                QTest::keyClick(memo, Qt::Key_Return);
            }
            // One key event per character, a pair of surrogates being one character.
            const QString& line = lines[i];
            for (qsizetype k = 0; k < line.size(); ++k) {
                // A high half starts a pair, so it and the following low half go out in one event;
                // k then steps past the low half.
                const qsizetype length = line[k].isHighSurrogate() ? 2 : 1;
                // Key_unknown with the character as the event text: the memo inserts the text
                // without a key code for it.
                QTest::sendKeyEvent(QTest::Click, memo, Qt::Key_unknown, line.mid(k, length),
                                    Qt::NoModifier);
                k += length - 1;
            }
        }
    }
    // Every interface reached from the window's own, as a screen reader walks them.
    QList<QAccessibleInterface*> AccessibleTree() const {
        // Depth-first walk with open as a stack: takeLast visits the most recently pushed child
        // first, and every interface reached, hidden and disabled controls included, is collected.
        QList<QAccessibleInterface*> found;
        QList<QAccessibleInterface*> open{QAccessible::queryAccessibleInterface(Fixture_.Form())};
        while (!open.isEmpty()) {
            QAccessibleInterface* node = open.takeLast();
            found.append(node);
            for (int i = 0; i < node->childCount(); ++i) {
                open.append(node->child(i));
            }
        }
        return found;
    }
    // Returns the first interface of the walk whose object bears this name, or nullptr if none
    // does; interfaces without an object are skipped.
    QAccessibleInterface* Accessible(const QString& name) const {
        for (QAccessibleInterface* node : AccessibleTree()) {
            if (node->object() != nullptr && node->object()->objectName() == name) {
                return node;
            }
        }
        return nullptr;
    }
    // Pastes through the clipboard, the way unusual and huge texts come in.
    void Paste(TMemo* memo, const QString& text) {
        // This overwrites whatever the clipboard held before.
        QGuiApplication::clipboard()->setText(text);
        memo->setFocus();
        memo->paste();
    }
    // Sets the bit count as a handler would; ScrollBar1Change follows.
    void SetBitCount(int count) { ScrollBar1()->setValue(count); }
    // Adds up the ten digit counters Edit3 to Edit12; a text that is not a number adds 0, since
    // toInt returns 0 then.
    int TallySum() const {
        int sum = 0;
        for (int n = 3; n <= 12; ++n) {
            sum += Edit(n)->text().toInt();
        }
        return sum;
    }
    // Selects a function and presses the run button at once, without typing any input.
    void ChooseAndRun(int function) {
        ClickItem(RadioGroup1(), function);
        Click(Button(1));
    }

    // The fixture owns the form under test and its record of message boxes; every helper reaches
    // controls through it.
    telquinta::testing::FormFixture Fixture_;

private slots:
    // Runs once before every test; if it fails, QtTest runs none of the test functions.
    void initTestCase() { QVERIFY(telquinta::InstallQtGerman(*QCoreApplication::instance())); }

    // Opening here and closing in cleanup gives each test function and each data row a new form.
    void init() { Fixture_.Open(); }
    void cleanup() { Fixture_.Close(); }

    // --- start-up ---------------------------------------------------------------------------

    void StartGeometry_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<bool>("growsWithCaption");
        // A row gives a control's name, its laid-out rectangle and whether it is a caption that
        // may grow; label defaults to false, an exact match.
        const auto row = [](const char* name, int x, int y, int w, int h, bool label = false) {
            QTest::newRow(name) << QString(name) << QRect(x, y, w, h) << label;
        };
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
        row("StatusBar1", 0, 801, 1247, 19);
        row("StaticText5", 168, 24, 10, 17, true);
        // Left edges of ColumnMarks[1] to ColumnMarks[9]; ColumnMarks[0], StaticText5, has its own
        // row at x 168.
        const int markLefts[] = {224, 288, 344, 408, 464, 528, 584, 648, 704};
        for (int i = 0; i < 9; ++i) {
            QTest::newRow(qPrintable(ColumnMarks[i + 1]))
                << ColumnMarks[i + 1] << QRect(markLefts[i], 24, 16, 17) << true;
        }
        // Six rows: the "Zeile" captions StaticText15 to StaticText20 at x 40 and the number
        // labels Label4 to Label9 at the same tops, the first two at x 128, the rest at 120.
        const int rowTops[] = {56, 128, 216, 304, 392, 480};
        for (int i = 0; i < 6; ++i) {
            const QString zeile = QStringLiteral("StaticText%1").arg(15 + i);
            QTest::newRow(qPrintable(zeile)) << zeile << QRect(40, rowTops[i], 27, 17) << true;
            const QString number = QStringLiteral("Label%1").arg(4 + i);
            QTest::newRow(qPrintable(number))
                << number << QRect(i == 0 || i == 1 ? 128 : 120, rowTops[i], 1, 13) << true;
        }
        // Ten digit counters in two columns of five: d 0 to 4 at x 8, d 5 to 9 at x 200, each 32
        // pixels below the one before. For d = 7: Edit10 at (200, 24 + 32 × 2 = 88), its caption
        // StaticText28 at x 256.
        for (int d = 0; d < 10; ++d) {
            const int left = d < 5 ? 8 : 200;
            const int top = 24 + 32 * (d % 5);
            const QString counter = QStringLiteral("Edit%1").arg(3 + d);
            QTest::newRow(qPrintable(counter)) << counter << QRect(left, top, 49, 21) << false;
            const QString caption = QStringLiteral("StaticText%1").arg(21 + d);
            // The caption's 1 by 1 rectangle only fixes its position; its size is then checked
            // against its text.
            QTest::newRow(qPrintable(caption)) << caption << QRect(left + 56, top, 1, 1) << true;
        }
    }

    void StartGeometry() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(bool, growsWithCaption);
        const QWidget* control = Find(name);
        if (growsWithCaption) {
            // A label keeps its place and is at least as large as laid out and as its caption.
            QCOMPARE(control->pos(), geometry.topLeft());
            QVERIFY(control->width() >= geometry.width());
            QVERIFY(control->height() >= geometry.height());
            QVERIFY(control->width() >= control->sizeHint().width());
        } else {
            // Every other control must match its laid-out rectangle exactly, position and size.
            QCOMPARE(control->geometry(), geometry);
        }
    }

    void StartWindow() {
        QCOMPARE(Fixture_.Form()->windowTitle(), QString("Telquinta"));
        QCOMPARE(Fixture_.Form()->size(), QSize(1247, 820));
        // The icon is drawn at 32 by 32 and checked pixel by pixel.
        const QImage icon = Fixture_.Form()->windowIcon().pixmap(32, 32).toImage();
        QCOMPARE(icon.size(), QSize(32, 32));
        int black = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                // Masking with 0xFFFFFF drops the alpha byte, so only the colour is compared.
                const QRgb pixel = icon.pixel(x, y) & 0xFFFFFF;
                QVERIFY2(pixel == 0 || pixel == 0xFFFFFF, "black and white only");
                black += pixel == 0 ? 1 : 0;
            }
        }
        // Upper left half white with a black "0", lower right half black with a white "1".
        QCOMPARE(icon.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
        QCOMPARE(icon.pixel(31, 31) & 0xFFFFFF, 0u);
        // 32 × 32 is 1024 pixels, so the black share must lie between about 39 and 61 percent.
        QVERIFY(black > 400 && black < 624);
        // The group laid over the function list takes the clicks aimed at its items.
        QWidget* groupBox1 = Find("GroupBox1");
        // Item(1) of RadioGroup2 is the Dezimal slot.
        QRadioButton* dezimal = RadioGroup2()->Item(1);
        const QPoint inBox1 = dezimal->mapTo(groupBox1, dezimal->rect().center());
        // RadioGroup2 at (264, 40) lies within RadioGroup1's rectangle (16, 24, 369, 121) inside
        // GroupBox1; childAt returns the topmost child at a point, so this holds only if
        // RadioGroup2 is stacked above the list.
        QCOMPARE(groupBox1->childAt(inBox1), dezimal);
    }

    void StartTexts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        const auto row = [](const char* name, const char* text) {
            // fromUtf8 because some captions hold umlauts and ß.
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
        // ColumnMarks[i] reads 5 × (i + 1): StaticText5 reads 5, StaticText14 reads 50.
        const char* marks[] = {"5", "10", "15", "20", "25", "30", "35", "40", "45", "50"};
        for (int i = 0; i < 10; ++i) {
            QTest::newRow(qPrintable(ColumnMarks[i])) << ColumnMarks[i] << QString(marks[i]);
        }
        // Each "Zeile" caption StaticText(15 + i) pairs with the number label Label(4 + i): 1, 5,
        // 10, 15, 20, 25.
        const char* numbers[] = {"1", "5", "10", "15", "20", "25"};
        for (int i = 0; i < 6; ++i) {
            QTest::newRow(qPrintable(QStringLiteral("StaticText%1").arg(15 + i)))
                << QStringLiteral("StaticText%1").arg(15 + i) << QString("Zeile");
            QTest::newRow(qPrintable(QStringLiteral("Label%1").arg(4 + i)))
                << QStringLiteral("Label%1").arg(4 + i) << QString(numbers[i]);
        }
        const char* values[] = {"Null", "Eins",  "Zwei",   "Drei", "Vier",
                                "Fünf", "Sechs", "Sieben", "Acht", "Neun"};
        // Counter Edit(3 + d) starts at "0"; its caption StaticText(21 + d) is "mal die" followed
        // by the German word for d.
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
        // The text compared depends on the control's class: label or button text, group box title,
        // line edit text or memo Text(); a control matching none fails its row.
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
        // Function 2 is preselected and the pattern type Bits, which the stored pattern state
        // mirrors as BitMode.
        QCOMPARE(RadioGroup1()->ItemIndex(), 2);
        QCOMPARE(RadioGroup2()->Items(), QStringList({"Bits", "Dezimal"}));
        QCOMPARE(RadioGroup2()->ItemIndex(), 0);
        QVERIFY(Fixture_.Form()->PatternState().BitMode);
        // One column of equal slots, each inside the group below its caption.
        for (TRadioGroup* group : {RadioGroup1(), RadioGroup2()}) {
            // Each item i must start at first.top() + i × the slot height, all at one left edge
            // and one size; with slots 20 high, say, the third starts 40 below the first.
            const int count = group->Count();
            const QRect first = group->Item(0)->geometry();
            for (int i = 0; i < count; ++i) {
                const QRect item = group->Item(i)->geometry();
                QCOMPARE(item.size(), first.size());
                QCOMPARE(item.left(), first.left());
                QCOMPARE(item.top(), first.top() + i * first.height());
                QVERIFY(group->rect().contains(item));
            }
            // The first slot starts at least one line of the group's font below its top, leaving
            // room for the caption.
            QVERIFY(first.top() >= group->fontMetrics().height());
        }
        // Range 10 to 30000, page step 50, single step 1, starting at the minimum; BitCount relies
        // on these steps.
        const QScrollBar* bar = ScrollBar1();
        QCOMPARE(bar->orientation(), Qt::Horizontal);
        QCOMPARE(bar->minimum(), 10);
        QCOMPARE(bar->maximum(), 30000);
        QCOMPARE(bar->value(), 10);
        QCOMPARE(bar->pageStep(), 50);
        QCOMPARE(bar->singleStep(), 1);
    }

    void StartVisibleAndEnabled() {
        // isVisibleTo(form) is false when the control or any parent below the form is hidden,
        // whether or not the form itself is shown.
        const QStringList hidden = QStringList{"GroupBox4", "Button3", "Memo3"} + ColumnMarks;
        for (const QString& name : hidden) {
            QVERIFY2(!Find(name)->isVisibleTo(Fixture_.Form()), qPrintable(name));
        }
        for (const char* name : {"RadioGroup2", "GroupBox5", "ScrollBar1", "Edit1", "StaticText1",
                                 "StaticText2", "StaticText3", "Memo1", "StatusBar1"}) {
            QVERIFY2(Shown(name), name);
        }
        // Measured against GroupBox4, these three are not hidden themselves: they appear as soon
        // as the box does.
        QVERIFY(Find("Label3")->isVisibleTo(Find("GroupBox4")));
        QVERIFY(Find("Label1")->isVisibleTo(Find("GroupBox4")));
        QVERIFY(Find("Memo2")->isVisibleTo(Find("GroupBox4")));
        // Button2 starts disabled; a pattern run enables it, as RandomPattern checks.
        QVERIFY(!Enabled("Button2"));
        QVERIFY(!Enabled("Edit2"));
        for (const char* name : {"RadioGroup1", "RadioGroup2", "Button1", "ScrollBar1", "BitBtn1",
                                 "BitBtn2", "Edit1", "Memo1", "Edit3"}) {
            QVERIFY2(Enabled(name), name);
        }
        // Memo1 and the line edits accept typing; BitCount and TallyStartsAgainAfterReset show
        // that what is typed there is not read.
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
        // A row gives the requested family, the resolved pixel size and the bold and italic flags.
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
            row(name, "MS Sans Serif", 11, false, false);
        }
    }

    void StartFonts() {
        QFETCH(QString, name);
        QFETCH(QString, family);
        QFETCH(int, pixels);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        // font() returns the requested family, while QFontInfo reports the pixel size of the font
        // actually resolved.
        const QFont font = Find(name)->font();
        QCOMPARE(font.family(), family);
        QCOMPARE(QFontInfo(font).pixelSize(), pixels);
        QCOMPARE(font.bold(), bold);
        QCOMPARE(font.italic(), italic);
    }

    void StartColours_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("role");
        QTest::addColumn<QColor>("colour");
        // The tag joins the name and the role number, so the two rows for Memo1 and the two for
        // Memo3 get different tags.
        const auto row = [](const char* name, QPalette::ColorRole role, QColor colour) {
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
        // Form1 and StaticText1 have no colour of their own and must match the application
        // palette.
        const QPalette style = QApplication::palette();
        row("Form1", QPalette::Window, style.color(QPalette::Window));
        row("StaticText1", QPalette::WindowText, style.color(QPalette::WindowText));
    }

    void StartColours() {
        QFETCH(QString, name);
        QFETCH(int, role);
        QFETCH(QColor, colour);
        // "Form1" is the window itself, reached through the fixture rather than by Find.
        const QWidget* control = name == "Form1" ? Fixture_.Form() : Find(name);
        // Colours are read from the Active colour group.
        QCOMPARE(control->palette().color(QPalette::Active, QPalette::ColorRole(role)), colour);
    }

    void TabOrder_data() {
        // The function column: -1 changes nothing, 2 runs the preselected function, any other
        // value selects that function without running it.
        QTest::addColumn<int>("function");
        QTest::addColumn<QStringList>("order");
        const QStringList counters = {"Edit3", "Edit4", "Edit5",  "Edit6",  "Edit7",
                                      "Edit8", "Edit9", "Edit10", "Edit11", "Edit12"};
        // At start: Button2 and Edit2 are disabled, the input box is hidden.
        QTest::newRow("start") << -1
                               << QStringList{"RadioGroup1Item2", "ScrollBar1", "BitBtn1",
                                              "BitBtn2",          "Edit1",      "Button1",
                                              "RadioGroup2Item0", "Memo1",      "Button4"} +
                                      counters;
        // After a pattern: the list, the run button and the scroll bar are locked, Button2 is open.
        QTest::newRow("after a pattern")
            << 2
            << QStringList{"Button2", "BitBtn1", "BitBtn2", "Edit1", "Memo1", "Button4"} + counters;
        // Function 3: the list is locked, the input box is shown with both memos and Button3.
        QTest::newRow("function 3")
            << 3
            << QStringList{"ScrollBar1", "BitBtn1", "BitBtn2", "Edit1", "Button1",
                           "Memo3",      "Memo2",   "Button3", "Memo1", "Button4"} +
                   counters;
    }

    void TabOrder() {
        QFETCH(int, function);
        QFETCH(QStringList, order);
        // Function 2 is already selected, so it is run instead of clicked; a click on the selected
        // item would not lock the list.
        if (function == 2) {
            Click(Button(1));
        } else if (function >= 0) {
            ClickItem(RadioGroup1(), function);
        }
        // Tab keys need an active window; qWaitForWindowActive waits until the windowing system
        // reports it.
        Fixture_.Form()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Fixture_.Form()));
        Find(order.first())->setFocus(Qt::TabFocusReason);
        QStringList seen;
        // order.size() + 1 steps, so the last Tab must bring the focus back round to the first
        // control.
        for (qsizetype i = 0; i <= order.size(); ++i) {
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus != nullptr);
            seen.append(focus->objectName());
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        QCOMPARE(seen, order + QStringList{order.first()}); // and round again
        // Backwards as well.
        Find(order.first())->setFocus(Qt::TabFocusReason);
        seen.clear();
        // Each Backtab steps back from the first control, to the last, then the one before it;
        // prepending turns the visits into forward order again, so for a, b, c the visits c, b, a
        // give a, b, c.
        for (qsizetype i = 0; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            seen.prepend(QApplication::focusWidget()->objectName());
        }
        QCOMPARE(seen, order);
    }

    void TabReachesSelectedItem() {
        // The arrow keys move the selection; Tab then leaves the group from the new item.
        Fixture_.Form()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Fixture_.Form()));
        RadioGroup2()->setFocus(Qt::TabFocusReason);
        // Tab focus into the group lands on its selected item, Item(0).
        QCOMPARE(QApplication::focusWidget(), RadioGroup2()->Item(0));
        QTest::keyClick(RadioGroup2()->Item(0), Qt::Key_Down);
        QCOMPARE(RadioGroup2()->ItemIndex(), 1);
        // The arrow key relabels the run button exactly as a click on Dezimal does.
        QCOMPARE(Button(1)->text(), QString("Dezimalziffern-Stream"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // From the group Tab goes on to Memo1, the next control of the start order.
        QCOMPARE(QApplication::focusWidget(), Memo(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        // Backtab returns to the now selected Item(1), not to Item(0).
        QCOMPARE(QApplication::focusWidget(), RadioGroup2()->Item(1));
    }

    // --- screen reader and keyboard ------------------------------------------------------------

    void AccessibleNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("spoken");
        QTest::addColumn<QString>("label"); // the label Qt reports as the control's label, if any
        const auto row = [](const char* name, QAccessible::Role role, const char* spoken,
                            const char* label = "") {
            // fromUtf8 for umlauts and ß; an empty label means no label relation is checked for
            // that row.
            QTest::newRow(name) << QString(name) << int(role) << QString::fromUtf8(spoken)
                                << QString(label);
        };
        row("Form1", QAccessible::Window, "Telquinta");
        row("GroupBox1", QAccessible::Grouping, "Eingabeseite");
        row("RadioGroup1", QAccessible::Grouping, "Funktionsauswahl");
        row("RadioGroup1Item0", QAccessible::RadioButton, "Murray Code aus Text genereiren");
        row("RadioGroup1Item3", QAccessible::RadioButton,
            "XOR-Verknüfung zweier Eingabe-Bitstreams");
        row("RadioGroup2", QAccessible::Grouping, "Mustertyp");
        row("RadioGroup2Item0", QAccessible::RadioButton, "Bits");
        row("RadioGroup2Item1", QAccessible::RadioButton, "Dezimal");
        row("GroupBox3", QAccessible::Grouping, "Bedienkonsole");
        row("Button1", QAccessible::Button, "... und ab der Fisch!!!");
        row("Button2", QAccessible::Button, "Fünfer-Blöcke schreiben");
        row("ScrollBar1", QAccessible::ScrollBar, "Anzalh der Bits");
        row("StaticText3", QAccessible::StaticText, "Anzalh der Bits");
        row("Edit1", QAccessible::EditableText, "Anzalh der Bits", "StaticText3");
        row("BitBtn1", QAccessible::Button, "Wiederholen");
        row("BitBtn2", QAccessible::Button, "Schließen");
        row("GroupBox4", QAccessible::Grouping, "Eingabedaten");
        row("Memo2", QAccessible::EditableText, "Plaintext", "Label1");
        row("Memo3", QAccessible::EditableText, "Key-Muster", "Label3");
        row("Button3", QAccessible::Button, "Leerzeichen eleminieren");
        row("GroupBox2", QAccessible::Grouping, "Ausgabeseite");
        row("Memo1", QAccessible::EditableText, "Ergebnisanzeige");
        row("Edit2", QAccessible::EditableText, "Bits ohne Leerzeichen verarbeitet", "Label2");
        row("GroupBox5", QAccessible::Grouping, "Registratur");
        const char* values[] = {"Null", "Eins",  "Zwei",   "Drei", "Vier",
                                "Fünf", "Sechs", "Sieben", "Acht", "Neun"};
        // Counter Edit(3 + d) is named after its caption StaticText(21 + d) and labelled by it;
        // for example Edit5 is "mal die Zwei", labelled by StaticText23.
        for (int d = 0; d < 10; ++d) {
            const QString counter = QStringLiteral("Edit%1").arg(3 + d);
            QTest::newRow(qPrintable(counter))
                << counter << int(QAccessible::EditableText)
                << QStringLiteral("mal die ") + QString::fromUtf8(values[d])
                << QStringLiteral("StaticText%1").arg(21 + d);
        }
        // The status bar has an empty name.
        row("StatusBar1", QAccessible::StatusBar, "");
    }

    void AccessibleNames() {
        QFETCH(QString, name);
        QFETCH(int, role);
        QFETCH(QString, spoken);
        QFETCH(QString, label);
        // Found by walking from the window's interface, so a control missing from that tree fails
        // here instead of being queried directly.
        QAccessibleInterface* control = Accessible(name);
        QVERIFY2(control != nullptr, "not reached from the window's interface");
        QCOMPARE(int(control->role()), role);
        QCOMPARE(control->text(QAccessible::Name), spoken);
        if (!label.isEmpty()) {
            QStringList labels;
            // Each relation pairs the other interface with the relation type; only the names of
            // the label side's objects are kept.
            for (const auto& [other, relation] : control->relations(QAccessible::Label)) {
                labels.append(other->object()->objectName());
            }
            QVERIFY2(labels.contains(label), qPrintable(labels.join(u' ')));
        }
    }

    void EveryFocusableControlIsNamed() {
        // Named, and not merely after the group box it sits in, which is what Qt falls back on.
        QStringList named;
        for (QAccessibleInterface* control : AccessibleTree()) {
            auto* widget = qobject_cast<QWidget*>(control->object());
            // Controls that cannot take focus by Tab are skipped.
            if (widget == nullptr || !(widget->focusPolicy() & Qt::TabFocus)) {
                continue;
            }
            const QString spoken = control->text(QAccessible::Name);
            QVERIFY2(!spoken.isEmpty(), qPrintable(widget->objectName()));
            // Every enclosing group box up the parent chain is checked, not just the nearest one.
            for (QWidget* outer = widget->parentWidget(); outer != nullptr;
                 outer = outer->parentWidget()) {
                if (auto* box = qobject_cast<QGroupBox*>(outer)) {
                    QVERIFY2(spoken != box->title(), qPrintable(widget->objectName()));
                }
            }
            named.append(widget->objectName());
        }
        // The walk reached every control of the tab order, hidden and disabled ones included.
        QStringList tabOrder = {"RadioGroup1", "Button2", "ScrollBar1", "BitBtn1", "BitBtn2",
                                "Edit1",       "Button1", "Memo3",      "Memo2",   "Button3",
                                "RadioGroup2", "Memo1",   "Edit2"};
        // The ten digit counters Edit3 to Edit12 close the list.
        for (int n = 3; n <= 12; ++n) {
            tabOrder.append(QStringLiteral("Edit%1").arg(n));
        }
        for (const QString& name : tabOrder) {
            QVERIFY2(named.contains(name), qPrintable(name));
        }
    }

    void AccessibleNamesFollowCaptions_data() {
        // Steps are space-separated tokens: f0 or f1 selects that function, decimal picks Dezimal,
        // run, toggle and reset press their buttons; any other token does nothing.
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("prompt of function 1")
            << "f1"
            << "Memo2" << Code("Nur Murray-Code als Bitstream mit oder ohne 5-er-Blöcke!!!");
        QTest::newRow("count of function 0") << "f0 run"
                                             << "Edit2"
                                             << "Anzahl der verarbeiteten Zeichen";
        QTest::newRow("digits counted") << "decimal run"
                                        << "Edit2"
                                        << "Ziffern ohne Leerzeichen verarbeitet";
        QTest::newRow("run button relabelled") << "f0"
                                               << "Button1"
                                               << "Murray-Code generieren";
        QTest::newRow("block toggle relabelled") << "run toggle"
                                                 << "Button2" << Code("5-er Blöcke entfernen");
        QTest::newRow("prompt kept by the reset") << "f1 reset"
                                                  << "Memo2"
                                                  << Code("Nur Murray-Code als Bitstream mit "
                                                          "oder ohne 5-er-Blöcke!!!");
    }

    void AccessibleNamesFollowCaptions() {
        QFETCH(QString, steps);
        QFETCH(QString, name);
        QFETCH(QString, spoken);
        for (const QString& step : steps.split(u' ')) {
            if (step == "f0" || step == "f1") {
                ClickItem(RadioGroup1(), step.mid(1).toInt());
            } else if (step == "decimal") {
                ClickItem(RadioGroup2(), 1);
            } else if (step == "run") {
                // In function 0 an empty input would be refused, so "A" is typed first; other
                // functions run as they are.
                if (RadioGroup1()->ItemIndex() == 0) {
                    Type(Memo(2), "A");
                }
                Click(Button(1));
            } else if (step == "toggle") {
                Click(Button(2));
            } else if (step == "reset") {
                Click(BitBtn(1));
            }
        }
        // After the steps, the named control speaks its new caption.
        QCOMPARE(Accessible(name)->text(QAccessible::Name), spoken);
        // Whatever changed, every described control is spoken by its label's caption.
        for (const QLabel* label : Fixture_.Form()->findChildren<QLabel*>()) {
            if (label->buddy() != nullptr) {
                QCOMPARE(
                    QAccessible::queryAccessibleInterface(label->buddy())->text(QAccessible::Name),
                    label->text());
            }
        }
    }

    void AltKeysPressBitButtons_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("closes");
        // Alt+W and Alt+C follow from the mnemonics in "&Wiederholen" and "S&chließen": Alt+W
        // resets, Alt+C closes the window.
        QTest::newRow("Alt+W in the input view") << "Memo2" << int(Qt::Key_W) << false;
        QTest::newRow("Alt+W in the bit count") << "Edit1" << int(Qt::Key_W) << false;
        QTest::newRow("Alt+C in the output view") << "Memo1" << int(Qt::Key_C) << true;
        QTest::newRow("Alt+C on the two-stream button") << "Button3" << int(Qt::Key_C) << true;
    }

    void AltKeysPressBitButtons() {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(bool, closes);
        // A run first, so the run button is disabled and the reset has something to undo.
        ClickItem(RadioGroup1(), 0);
        Type(Memo(2), "abc");
        Click(Button(1));
        QVERIFY(!Button(1)->isEnabled());
        Fixture_.Form()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Fixture_.Form()));
        Find(focus)->setFocus(Qt::TabFocusReason);
        // The key goes to whatever holds the focus, a memo, an edit or a button, with Alt held.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::AltModifier);
        if (closes) {
            // QTRY_VERIFY retries until the condition holds or its timeout runs out, in case the
            // window is hidden only after the key event returns.
            QTRY_VERIFY(!Fixture_.Form()->isVisible());
        } else {
            // The reset: the run button open again, function 2 selected, the input box hidden.
            QTRY_VERIFY(Button(1)->isEnabled());
            QCOMPARE(RadioGroup1()->ItemIndex(), 2);
            QVERIFY(!Shown("GroupBox4"));
            QCOMPARE(Memo(2)->Text(), QString());
        }
    }

    // --- function selection, pattern type, bit count -----------------------------------------

    void SelectFunction_data() {
        QTest::addColumn<int>("function");
        QTest::addColumn<QString>("button1");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QString>("label1");
        // The bit-count controls and the key view, which functions 0 and 1 hide.
        const QStringList counting = {"ScrollBar1",  "Edit1",  "StaticText1", "StaticText2",
                                      "StaticText3", "Label3", "Memo3"};
        QTest::newRow("0 code from text")
            << 0 << "Murray-Code generieren" << QStringList{"GroupBox4", "Memo2", "Label1"}
            << QStringList{"RadioGroup2", "GroupBox5"} + counting << "Plaintext";
        QTest::newRow("1 text from code")
            << 1 << "Text aus Murray-Code generieren" << QStringList{"GroupBox4", "Memo2"}
            << QStringList{"RadioGroup2", "GroupBox5"} + counting
            << Code("Nur Murray-Code als Bitstream mit oder ohne 5-er-Blöcke!!!");
        // Function 3 shows the key view and the two-stream button and keeps the bit count for the
        // two streams; Button1 keeps its start caption.
        QTest::newRow("3 comparison")
            << 3 << "... und ab der Fisch!!!"
            << QStringList{"GroupBox4", "GroupBox5", "Memo2",      "Memo3",
                           "Label3",    "Button3",   "ScrollBar1", "Edit1"}
            << QStringList{"RadioGroup2"} << "Plaintext";
        // Function 4 hides both boxes and the pattern type but keeps the scroll bar.
        QTest::newRow("4 Vernam") << 4 << "... und ab der Fisch!!!" << QStringList{"ScrollBar1"}
                                  << QStringList{"GroupBox4", "GroupBox5", "RadioGroup2"}
                                  << "Plaintext";
    }

    void SelectFunction() {
        QFETCH(int, function);
        QFETCH(QString, button1);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        QFETCH(QString, label1);
        ClickItem(RadioGroup1(), function);
        QCOMPARE(RadioGroup1()->ItemIndex(), function);
        // Choosing any function other than the preselected one locks the list.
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
        // Label1 is at least as wide as its caption needs, so a long prompt is not cut off.
        QVERIFY(prompt->width() >= prompt->sizeHint().width());
        if (function == 3) {
            // In function 3 Button3 has a caption of its own, not the one a function 0 run gives
            // it.
            QCOMPARE(Button(3)->text(), QString("zwei Zufallsmuster generieren?"));
        }
    }

    void ListIsLocked() {
        ClickItem(RadioGroup1(), 0);
        // The list is locked by the first choice, so the second click changes neither the index
        // nor the captions.
        ClickItem(RadioGroup1(), 1);
        QCOMPARE(RadioGroup1()->ItemIndex(), 0);
        QCOMPARE(Button(1)->text(), QString("Murray-Code generieren"));
        QCOMPARE(Caption("Label1"), QString("Plaintext"));
    }

    void ClickOnSelectedItemRaisesNothing() {
        // Item 2 is already selected: the click neither locks the list nor hides the pattern type.
        ClickItem(RadioGroup1(), 2);
        QVERIFY(RadioGroup1()->isEnabled());
        QVERIFY(Shown("RadioGroup2"));
        QCOMPARE(Button(1)->text(), QString("... und ab der Fisch!!!"));
        // Clicking Bits, also already selected, leaves Button1's caption unchanged; only a change
        // of selection relabels it.
        ClickItem(RadioGroup2(), 0);
        QCOMPARE(Button(1)->text(), QString("... und ab der Fisch!!!"));
    }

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
        // Each row first switches to Dezimal and then clicks its item: 1 again keeps decimal, 0
        // goes back to bits.
        ClickItem(RadioGroup2(), 1);
        ClickItem(RadioGroup2(), item);
        QCOMPARE(Fixture_.Form()->PatternState().BitMode, bitMode);
        QCOMPARE(Button(1)->text(), button1);
        QVERIFY(RadioGroup1()->isEnabled()); // the pattern type does not lock the list
    }

    void BitCount() {
        // A click in the trough moves by 50, an arrow key by 1; Edit1 follows either way.
        QScrollBar* bar = ScrollBar1();
        // A click 40 pixels from the right end lands in the trough right of the slider and moves
        // one page step: 10 + 50 = 60.
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 40, bar->height() / 2));
        QCOMPARE(bar->value(), 60);
        QCOMPARE(Edit(1)->text(), QString("60"));
        bar->setFocus();
        // Right adds one step (61), two Lefts take two (59), PageDown adds a page (109), End jumps
        // to the maximum 30000.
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
        // "12" typed into Edit1 does not change the count: the run uses the scroll bar's 20.
        QTest::keyClicks(Edit(1), "12");
        SetBitCount(20);
        Click(Button(1));
        QCOMPARE(Memo(1)->Text().size(), 20);
    }

    // --- run command --------------------------------------------------------------------------

    void EncodeText_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("prepared");
        QTest::addColumn<QString>("code");
        // "Hallo 2x!" becomes twelve prepared characters: upper case, ZWEI with its space for the
        // digit, "!" dropped; twelve groups of six code characters make 72.
        QTest::newRow("letters, digit, punctuation")
            << "Hallo 2x!"
            << "HALLO ZWEI X"
            << "00101 11000 01001 01001 00011 00100 10001 11001 10000 01100 00100 10111 ";
        // A digit turns into its word and one space, seven characters and seven groups.
        QTest::newRow("digit with its space") << "7"
                                              << "SIEBEN "
                                              << "10100 01100 10000 10011 10000 00110 00100 ";
        // ü becomes UE and ß becomes SS, five letters growing to seven.
        QTest::newRow("umlauts") << Code("Grüße") << "GRUESSE"
                                 << "01011 01010 11100 10000 10100 10100 10000 ";
        // The line break is dropped without a space in its place.
        QTest::newRow("lines joined") << "AB\nCD"
                                      << "ABCD"
                                      << "11000 10011 01110 10010 ";
        // Plain spaces are kept and each is coded as 00100.
        QTest::newRow("spaces stay") << "   "
                                     << "   "
                                     << "00100 00100 00100 ";
        // Everything is dropped; the run is accepted all the same and writes nothing.
        QTest::newRow("all removed") << Code("é!?") << ""
                                     << "";
        // The character beyond the BMP is dropped with both of its halves.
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
        QVERIFY(Fixture_.Boxes().Seen().isEmpty());
        QCOMPARE(Memo(2)->Text(), prepared);
        // Edit2 counts prepared characters, not typed ones.
        QCOMPARE(Edit(2)->text(), QString::number(prepared.size()));
        QCOMPARE(Caption("Label2"), QString("Anzahl der verarbeiteten Zeichen"));
        QCOMPARE(Memo(1)->Text(), code);
        QVERIFY(!Button(1)->isEnabled());
        QVERIFY(!RadioGroup1()->isEnabled());
        // After a function 0 run Button3 and all column marks appear.
        QVERIFY(Shown("Button3"));
        QCOMPARE(Button(3)->text(), QString("Leerzeichen eleminieren"));
        for (const QString& mark : ColumnMarks) {
            QVERIFY2(Shown(mark), qPrintable(mark));
        }
    }

    void DecodeText_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("cleaned");
        QTest::addColumn<QString>("text");
        // Spaces stay in the cleaned input and are skipped when decoding.
        QTest::newRow("two spaces") << "11000  10011"
                                    << "11000  10011"
                                    << "AB";
        // Characters other than '0', '1' and the space are removed, joining the groups.
        QTest::newRow("other character") << "11000x10011"
                                         << "1100010011"
                                         << "AB";
        // The line break is removed too, leaving ten bits back to back.
        QTest::newRow("line break") << "11000\n10011"
                                    << "1100010011"
                                    << "AB";
        // 00100 decodes to a space between A and B.
        QTest::newRow("space group") << "11000 00100 10011"
                                     << "11000 00100 10011"
                                     << "A B";
        // Only whole groups of five are decoded; the single sixth bit adds nothing.
        QTest::newRow("sixth bit unread") << "110001"
                                          << "110001"
                                          << "A";
        // Two bits left over after A give '?', unlike the single bit in the row above.
        QTest::newRow("short group") << "1100011"
                                     << "1100011"
                                     << "A?";
        // The group 11111 decodes to '?'.
        QTest::newRow("no entry") << "11111"
                                  << "11111"
                                  << "?";
        // Cleaning leaves nothing, yet the typed text was not empty, so no box appears and nothing
        // is written.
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
        QVERIFY(Fixture_.Boxes().Seen().isEmpty());
        QCOMPARE(Memo(2)->Text(), cleaned);
        QCOMPARE(Memo(1)->Text(), text);
        // Decoding leaves Edit2 at 0 and Label2 with its caption for bits.
        QCOMPARE(Edit(2)->text(), QString("0"));
        QCOMPARE(Caption("Label2"), QString("Bits ohne Leerzeichen verarbeitet"));
        QVERIFY(!Button(1)->isEnabled());
    }

    void EmptyInput_data() {
        QTest::addColumn<int>("function");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("result");
        // Function 0 refuses the empty input, then "A" is typed, which codes as 11000 and a space.
        QTest::newRow("function 0") << 0 << "A"
                                    << "11000 ";
        // Function 1 the same, then 11000 is typed, which decodes to A.
        QTest::newRow("function 1") << 1 << "11000"
                                    << "A";
    }

    void EmptyInput() {
        QFETCH(int, function);
        QFETCH(QString, second);
        QFETCH(QString, result);
        ChooseAndRun(function);
        QCOMPARE(Fixture_.Boxes().Seen().size(), 1);
        const telquinta::testing::SeenBox box = Fixture_.Boxes().Seen().first();
        QCOMPARE(box.Caption, QString("Achtung"));
        QCOMPARE(box.Text, QString("Die Eingabeseite darf nicht leer sein!"));
        QCOMPARE(box.Icon, QMessageBox::NoIcon);
        // The box offers only OK.
        QCOMPARE(box.Buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
        QVERIFY(box.ApplicationModal);
        QVERIFY(!box.UnderWaitCursor);
        // This refusal keeps the run button enabled, while the list stays locked by the choice of
        // function.
        QVERIFY(Button(1)->isEnabled());
        QVERIFY(!RadioGroup1()->isEnabled());
        QCOMPARE(Memo(1)->Text(), QString());
        // The user types a text and runs again.
        Type(Memo(2), second);
        Click(Button(1));
        // Still one box: the second run goes through.
        QCOMPARE(Fixture_.Boxes().Seen().size(), 1);
        QCOMPARE(Memo(1)->Text(), result);
        QVERIFY(!Button(1)->isEnabled());
    }

    void RandomPattern_data() {
        QTest::addColumn<bool>("decimal");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("alphabet");
        QTest::addColumn<QString>("label2");
        // Bit rows allow only '0' and '1', digit rows all ten digits; 10 and 30000 are the scroll
        // bar's limits, and the digit rows use 20 in place of the minimum.
        QTest::newRow("bits 10") << false << 10 << "01"
                                 << "Bits ohne Leerzeichen verarbeitet";
        QTest::newRow("bits 30000") << false << 30000 << "01"
                                    << "Bits ohne Leerzeichen verarbeitet";
        QTest::newRow("digits 20") << true << 20 << "0123456789"
                                   << "Ziffern ohne Leerzeichen verarbeitet";
        QTest::newRow("digits 30000") << true << 30000 << "0123456789"
                                      << "Ziffern ohne Leerzeichen verarbeitet";
    }

    void RandomPattern() {
        QFETCH(bool, decimal);
        QFETCH(int, count);
        QFETCH(QString, alphabet);
        QFETCH(QString, label2);
        if (decimal) {
            ClickItem(RadioGroup2(), 1);
        }
        SetBitCount(count);
        Click(Button(1)); // function 2 is preselected
        const QString pattern = Memo(1)->Text();
        QCOMPARE(pattern.size(), count);
        QVERIFY(AllOf(pattern, alphabet));
        // The memo shows the pattern the form stores, converted with ToQString.
        QCOMPARE(pattern, telquinta::ToQString(Fixture_.Form()->PatternState().PatternText));
        QCOMPARE(TallySum(), count);
        // Counter Edit(3 + d) holds how often digit d occurs in the pattern: Edit3 the zeros,
        // Edit4 the ones; in bit mode Edit5 to Edit12 stay 0.
        for (int d = 0; d < 10; ++d) {
            QCOMPARE(Edit(3 + d)->text().toInt(), int(pattern.count(QChar(u'0' + d))));
        }
        QCOMPARE(Caption("Label2"), label2);
        // Label2 is wide enough for its whole new caption.
        QVERIFY(Find<QLabel>("Label2")->width() >= Find<QLabel>("Label2")->sizeHint().width());
        QCOMPARE(Edit(2)->text(), QString("0"));
        // After a pattern run the scroll bar is locked, the block toggle opened, the run button
        // and list locked and the pattern type hidden, and the stored BitCount equals the count
        // asked for.
        QVERIFY(!ScrollBar1()->isEnabled());
        QVERIFY(Button(2)->isEnabled());
        QVERIFY(!Button(1)->isEnabled());
        QVERIFY(!RadioGroup1()->isEnabled());
        QVERIFY(!Shown("RadioGroup2"));
        QCOMPARE(Fixture_.Form()->PatternState().BitCount, count);
        // The long unbroken run is wrapped anywhere, at the view's width.
        QCOMPARE(Memo(1)->wordWrapMode(), count >= TMemo::LongRun
                                              ? QTextOption::WrapAnywhere
                                              : QTextOption::WrapAtWordBoundaryOrAnywhere);
    }

    void TallyStartsAgainAfterReset() {
        // What is typed into a counter is only shown, never read.
        Edit(3)->clear();
        // "99" typed into Edit3 is replaced by the first run's count, not added to.
        QTest::keyClicks(Edit(3), "99");
        // Two runs, each followed by a reset: both must count only the ten bits of their own
        // pattern, so the reset clears the tally instead of letting it reach 20.
        for (int run = 0; run < 2; ++run) {
            Click(Button(1));
            // In bit mode only Edit3 (zeros) and Edit4 (ones) count, and together they give the
            // bit count 10.
            QCOMPARE(Edit(3)->text().toInt() + Edit(4)->text().toInt(), 10);
            QCOMPARE(TallySum(), 10);
            Click(BitBtn(1));
        }
    }

    void Compare_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("result");
        // Equal characters at every position give all zeros.
        QTest::newRow("equal bits") << "0110"
                                    << "0110"
                                    << "0000";
        // 0/1 gives 1, 1/1 gives 0, 1/0 gives 1, 0/0 gives 0: 1010.
        QTest::newRow("differences") << "0110"
                                     << "1100"
                                     << "1010";
        // The result takes the first stream's length; the key's last two characters are not read.
        QTest::newRow("longer key") << "01"
                                    << "0111"
                                    << "00";
        // The space differs from the key's '1' and gives '1'; characters are compared, not bit
        // values.
        QTest::newRow("space against 1") << "0 1"
                                         << "011"
                                         << "010";
        // The typed Return is one character and matches; only the last pair differs.
        QTest::newRow("line breaks take part") << "0\n1"
                                               << "0\n0"
                                               << "001";
        // Two UTF-16 units, one position, so two result characters.
        QTest::newRow("beyond the BMP is one character")
            << Code("\U0001F600x") << Code("\U0001F600y") << "01";
        // Both empty: accepted, no box, empty result.
        QTest::newRow("both empty") << ""
                                    << ""
                                    << "";
    }

    void Compare() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, result);
        ClickItem(RadioGroup1(), 3);
        Type(Memo(2), first);
        Type(Memo(3), second);
        Click(Button(1));
        QVERIFY(Fixture_.Boxes().Seen().isEmpty());
        QCOMPARE(Memo(1)->Text(), result);
        QVERIFY(!Button(1)->isEnabled());
    }

    void CompareKeyTooShort() {
        ClickItem(RadioGroup1(), 3);
        // Memo1 is filled first to show that the refusal leaves it untouched.
        Type(Memo(1), "bleibt");
        Type(Memo(2), "0110");
        Type(Memo(3), "011");
        Click(Button(1));
        QCOMPARE(Fixture_.Boxes().Seen().size(), 1);
        QCOMPARE(Fixture_.Boxes().Seen().first().Caption, QString("Achtung"));
        QCOMPARE(Fixture_.Boxes().Seen().first().Text, QString("Key-Stream zu kurz!"));
        QCOMPARE(Fixture_.Boxes().Seen().first().Icon, QMessageBox::NoIcon);
        QCOMPARE(Fixture_.Boxes().Seen().first().OkText, QString("OK"));
        QVERIFY(!Fixture_.Boxes().Seen().first().UnderWaitCursor);
        QCOMPARE(Memo(1)->Text(), QString("bleibt"));
        // The refusal still leaves the run button disabled.
        QVERIFY(!Button(1)->isEnabled());
    }

    void Vernam() {
        // Function 4 runs without input, writes nothing and shows no box.
        ChooseAndRun(4);
        QVERIFY(!RadioGroup1()->isEnabled());
        QVERIFY(!Button(1)->isEnabled());
        QVERIFY(Fixture_.Boxes().Seen().isEmpty());
        QVERIFY(!Shown("GroupBox4"));
        QVERIFY(!Shown("GroupBox5"));
        QVERIFY(Shown("ScrollBar1"));
        QVERIFY(!Button(2)->isEnabled());
        QCOMPARE(Memo(1)->Text(), QString());
        QCOMPARE(Button(1)->text(), QString("... und ab der Fisch!!!"));
    }

    // --- huge and unusual input ------------------------------------------------------------

    void HugePaste_data() {
        QTest::addColumn<int>("function");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("firstAfter");
        QTest::addColumn<QString>("result");
        // A quarter of a megabyte each: long enough for one line of it to need the memo's
        // linear wrapping, short enough for the sanitizer build.
        constexpr qsizetype size = 256 * 1024;
        // The sentence is 41 characters with its line break, repeated 262144 / 41 = 6393 times.
        const QString sentence = Code("Grüße aus 1924: der Fernschreiber tickt!\n");
        QString prose = sentence.repeated(size / sentence.size());
        // In the prepared text each digit becomes its word and a space, while ':', '!' and the
        // line break are dropped; so "VIER " meets the space before DER, and each repetition's
        // TICKT runs straight into the next GRUESSE.
        QString prepared = Code("GRUESSE AUS EINS NEUN ZWEI VIER  DER FERNSCHREIBER TICKT")
                               .repeated(size / sentence.size());
        // For function 0 the result column stays empty: the code is checked by its length and its
        // start instead.
        QTest::newRow("function 0, prose") << 0 << prose << QString() << prepared << QString();
        // "11000 10011 " is 12 characters, repeated 262144 / 12 = 21845 times, decoding to AB each
        // time.
        const QString groups = QStringLiteral("11000 10011 ").repeated(size / 12);
        QTest::newRow("function 1, code groups")
            << 1 << groups << QString() << groups << QStringLiteral("AB").repeated(size / 12);
        // Cleaning removes the line breaks, leaving the groups back to back.
        QString broken = QStringLiteral("11000\n10011\n").repeated(size / 12);
        QTest::newRow("function 1, code groups in lines")
            << 1 << broken << QString() << QStringLiteral("1100010011").repeated(size / 12)
            << QStringLiteral("AB").repeated(size / 12);
        // 0110 against 0101 differs in the last two places, 0011, repeated 65536 times.
        const QString bits = QStringLiteral("0110").repeated(size / 4);
        const QString key = QStringLiteral("0101").repeated(size / 4);
        QTest::newRow("function 3, two bit streams")
            << 3 << bits << key << bits << QStringLiteral("0011").repeated(size / 4);
    }

    void HugePaste() {
        QFETCH(int, function);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, firstAfter);
        QFETCH(QString, result);
        ClickItem(RadioGroup1(), function);
        // The views are filled and written while the wait cursor shows.
        QList<Qt::CursorShape> cursors;
        // Records the override cursor's shape, or an arrow if none is set, at each change of a
        // memo's text.
        const auto noteCursor = [&cursors] {
            const QCursor* cursor = QApplication::overrideCursor();
            cursors.append(cursor != nullptr ? cursor->shape() : Qt::ArrowCursor);
        };
        for (int n = 1; n <= 3; ++n) {
            // With the form as context object the connections end when the form is destroyed.
            connect(Memo(n), &QPlainTextEdit::textChanged, Fixture_.Form(), noteCursor);
        }
        Paste(Memo(2), first);
        if (!second.isEmpty()) {
            Paste(Memo(3), second);
        }
        // Both pastes arrive whole; in rows without a key Memo3 stays empty.
        QCOMPARE(Memo(2)->Text(), first);
        QCOMPARE(Memo(3)->Text(), second);
        Click(Button(1));
        QVERIFY(Fixture_.Boxes().Seen().isEmpty());
        QCOMPARE(Memo(2)->Text(), firstAfter);
        QCOMPARE(Memo(3)->Text(), second);
        if (function == 0) {
            QCOMPARE(Edit(2)->text(), QString::number(firstAfter.size()));
            // Every prepared character becomes five bits and a space: six code characters each.
            QCOMPARE(Memo(1)->Text().size(), 6 * firstAfter.size());
            // The code starts with G, R, U, E, S, S, E and the space: 01011 01010 11100 10000
            // 10100 10100 10000 00100.
            QVERIFY(Memo(1)->Text().startsWith("01011 01010 11100 10000 10100 10100 10000 00100"));
        } else {
            QCOMPARE(Memo(1)->Text(), result);
        }
        // At least one change was recorded, each one, pastes and run alike, under the wait cursor,
        // and no override cursor is left afterwards.
        QVERIFY(!cursors.isEmpty());
        QCOMPARE(cursors, QList<Qt::CursorShape>(cursors.size(), Qt::WaitCursor));
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void CodeTooLongForOutputView_data() {
        QTest::addColumn<int>("maxLength"); // 0: as the form has it
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("refused");
        // Ten characters, 10 × 6 = 60, exactly the limit.
        QTest::newRow("just fits") << 60 << "Hallo Welt" << false;
        // Comma and "!" are dropped, so the code is again 60.
        QTest::newRow("punctuation takes no room") << 60 << "Hallo, Welt!" << false;
        // The full stop is dropped and the x kept: 11 characters, 66 against 60.
        QTest::newRow("one character more") << 60 << "Hallo Welt." + QString("x") << true;
        // "HALLO SIEBEN " is 13 characters, 78 code characters.
        QTest::newRow("a digit grows") << 60 << "Hallo 7" << true;
        // The output view holds 32 Mi characters: a megabyte of digits makes more code.
        QTest::newRow("a megabyte of digits")
            << 0 << QString("0123456789").repeated(104858) << true;
    }

    void CodeTooLongForOutputView() {
        QFETCH(int, maxLength);
        QFETCH(QString, input);
        QFETCH(bool, refused);
        // 0 leaves Memo1's limit as the form sets it.
        if (maxLength > 0) {
            Memo(1)->setMaxLength(maxLength);
        }
        ClickItem(RadioGroup1(), 0);
        Paste(Memo(2), input);
        Click(Button(1));
        if (!refused) {
            QVERIFY(Fixture_.Boxes().Seen().isEmpty());
            // Only rows limited to 60 are accepted, so this never compares against 0.
            QVERIFY(Memo(1)->Text().size() <= maxLength);
            QVERIFY(!Button(1)->isEnabled());
            return;
        }
        QCOMPARE(Fixture_.Boxes().Seen().size(), 1);
        QCOMPARE(Fixture_.Boxes().Seen().first().Caption, QString("Achtung"));
        QCOMPARE(Fixture_.Boxes().Seen().first().Text,
                 Code("Der Murray Code wäre zu lang für die Ergebnisanzeige!"));
        QVERIFY(!Fixture_.Boxes().Seen().first().UnderWaitCursor);
        // Nothing written; the input stays for the user to shorten and run again.
        QCOMPARE(Memo(2)->Text(), input);
        QCOMPARE(Memo(1)->Text(), QString());
        // Edit2 and Label2 keep their start values after the refusal.
        QCOMPARE(Edit(2)->text(), QString("0"));
        QCOMPARE(Caption("Label2"), QString("Bits ohne Leerzeichen verarbeitet"));
        QVERIFY(Button(1)->isEnabled());
        QVERIFY(!RadioGroup1()->isEnabled());
        Memo(2)->SetText("Hallo");
        Click(Button(1));
        QCOMPARE(Memo(2)->Text(), QString("HALLO"));
        // H 00101, A 11000, L 01001 twice, O 00011: five groups, 30 characters.
        QCOMPARE(Memo(1)->Text(), QString("00101 11000 01001 01001 00011 "));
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
        // A lone surrogate half, high or low, is dropped like any character the code cannot carry.
        QTest::newRow("lone high surrogate") << "A" + QString(QChar(0xD800)) + "B" << ab;
        QTest::newRow("lone low surrogate") << "A" + QString(QChar(0xDFFF)) + "B" << ab;
        QTest::newRow("beyond the BMP") << Code("A\U0001F600B\U0001D11E") << ab;
        // The right-to-left letters go, the two plain spaces stay: "A  B".
        QTest::newRow("right-to-left text") << Code("A \u05E9\u05DC\u05D5\u05DD B") << "A  B";
        // Direction and isolate marks are dropped.
        QTest::newRow("direction marks") << Code("A\u200F\u202E\u2066B") << ab;
        QTest::newRow("combining marks") << Code("A\u0301B\u0308") << ab;
        // The combining diaeresis is dropped; no umlaut is formed from it.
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
        QVERIFY(Fixture_.Boxes().Seen().isEmpty());
        QCOMPARE(Memo(2)->Text(), prepared);
        QCOMPARE(Edit(2)->text(), QString::number(prepared.size()));
        // Every row's prepared text holds only A, B and plain spaces, so three group codes build
        // the expected output.
        QString code;
        for (QChar c : prepared) {
            code += c == u'A' ? "11000 " : c == u'B' ? "10011 " : "00100 ";
        }
        QCOMPARE(Memo(1)->Text(), code);
        QVERIFY(!Fixture_.Form()->grab().isNull()); // and it all paints
    }

    void UnusualDecode_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("cleaned");
        QTest::addColumn<QString>("text");
        // Cleaning keeps "0", "1" and the plain space, nothing that merely looks like them.
        const QString ab = "1100010011";
        // NUL is removed from the bits.
        QTest::newRow("NUL") << "11000" + QString(QChar(0)) + "10011" << ab << "AB";
        QTest::newRow("C0 controls") << "11000" + Controls(0x01, 0x1F) + "10011" << ab << "AB";
        QTest::newRow("DEL and C1 controls")
            << "11000" + Controls(0x7F, 0x9F) + "10011" << ab << "AB";
        // A surrogate pair followed by a lone high half: all removed.
        QTest::newRow("lone surrogates")
            << "11000" + QString(QChar(0xDBFF)) + QChar(0xDC00) + QChar(0xD800) + "10011" << ab
            << "AB";
        // Digits beyond the BMP are not '0' or '1' and go, each as two halves.
        QTest::newRow("digits beyond the BMP")
            << Code("11000\U0001D7CF\U0001D7CE10011") << ab << "AB";
        // Full-width digits are removed as well.
        QTest::newRow("full-width digits") << Code("11000\uFF11\uFF1010011") << ab << "AB";
        // The right-to-left letter and its mark are removed, both spaces kept.
        QTest::newRow("right-to-left text") << Code("11000 \u05D0\u200F 10011") << "11000  10011"
                                            << "AB";
        // The combining mark is removed, the bit and the space kept.
        QTest::newRow("combining mark on a bit") << Code("11000\u0301 10011") << "11000 10011"
                                                 << "AB";
        // Only control characters: nothing remains, nothing is decoded, no box.
        QTest::newRow("only unusual characters") << Controls(0x00, 0x1F) << ""
                                                 << "";
    }

    void UnusualDecode() {
        QFETCH(QString, input);
        QFETCH(QString, cleaned);
        QFETCH(QString, text);
        ClickItem(RadioGroup1(), 1);
        // Pasted, since most of these characters have no key.
        Paste(Memo(2), input);
        Click(Button(1));
        QVERIFY(Fixture_.Boxes().Seen().isEmpty());
        QCOMPARE(Memo(2)->Text(), cleaned);
        QCOMPARE(Memo(1)->Text(), text);
        QVERIFY(!Fixture_.Form()->grab().isNull());
    }

    void UnusualCompare_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("result");
        // Characters are compared by identity: no folding, no normalisation, and a character
        // beyond the BMP is one position.
        const QString nul(QChar(0));
        // NUL matches NUL and differs from a space.
        QTest::newRow("NUL against NUL") << nul << nul << "0";
        QTest::newRow("NUL against space") << nul << " "
                                           << "1";
        // 32 control characters less CR leave 31, so 31 zeros are expected.
        QString controls = Controls(0x00, 0x1F).remove(u'\r');
        QTest::newRow("C0 controls against themselves")
            << controls << controls << QString(controls.size(), u'0');
        // 32 C1 controls against 32 DELs, each pair different: 32 ones.
        QTest::newRow("C1 controls against DEL")
            << Controls(0x80, 0x9F) << QString(0x20, QChar(0x7F)) << QString(0x20, u'1');
        // Two low or high halves in a row, or a low before a high, are two characters each.
        QTest::newRow("lone surrogates") << QString(QChar(0xD800)) + QChar(0xD800) + "x"
                                         << QString(QChar(0xDC00)) + QChar(0xD800) + "x"
                                         << "100";
        // Five UTF-16 units, three positions, only the middle pair different: 010.
        QTest::newRow("beyond the BMP is one position")
            << Code("\U0001F600\U0001F600a") << Code("\U0001F600\U0001F601a") << "010";
        // Compared in stored order: only the last letters differ.
        QTest::newRow("right-to-left in logical order")
            << Code("\u05E9\u05DC\u05D5\u05DD") << Code("\u05E9\u05DC\u05D5\u05E1") << "0001";
        // One composed character against two: only the first pair is compared, and it differs.
        QTest::newRow("combining mark against composed letter")
            << Code("\u00E9") << Code("e\u0301") << "1";
        // Two equal characters each: 00.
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
        Paste(Memo(2), first);
        Paste(Memo(3), second);
        Click(Button(1));
        QVERIFY(Fixture_.Boxes().Seen().isEmpty());
        QCOMPARE(Memo(1)->Text(), result);
        QVERIFY(!Fixture_.Form()->grab().isNull());
    }

    void UnusualCompareKeyTooShort_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        // Two characters against one composed character: the key is short by one.
        QTest::newRow("composed letter against combining mark")
            << Code("e\u0301") << Code("\u00E9");
        // The key's single character beyond the BMP counts once against two.
        QTest::newRow("two characters against one beyond the BMP") << "ab" << Code("\U0001F600");
    }

    void UnusualCompareKeyTooShort() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        ClickItem(RadioGroup1(), 3);
        Paste(Memo(2), first);
        Paste(Memo(3), second);
        Click(Button(1));
        QCOMPARE(Fixture_.Boxes().Seen().size(), 1);
        QCOMPARE(Fixture_.Boxes().Seen().first().Text, QString("Key-Stream zu kurz!"));
        QCOMPARE(Memo(2)->Text(), first);
        QCOMPARE(Memo(3)->Text(), second);
    }

    // --- reset --------------------------------------------------------------------------------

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
        // Function 2 needs no typed input; the preselected function is run.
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

    void Reset() {
        QFETCH(int, function);
        QFETCH(QString, input);
        QFETCH(QString, label1);
        QFETCH(QString, label2);
        // The bit count goes to 25 first, so the reset must bring it back to 10.
        SetBitCount(25);
        // Function 2 is preselected and not clicked again.
        if (function != 2) {
            ClickItem(RadioGroup1(), function);
        }
        if (!input.isEmpty()) {
            // The same text in both memos, so function 3 finds a key as long as its stream and the
            // run is accepted.
            Type(Memo(2), input);
            Type(Memo(3), input);
        }
        Click(Button(1));
        if (function == 2) {
            // After a pattern run the block toggle is pressed as well, so the reset starts from
            // the blocked view.
            Click(Button(2));
        }
        // The stored pattern is noted before the reset, which must leave it as it is.
        const auto patternBefore = Fixture_.Form()->PatternState().PatternText;
        Click(BitBtn(1));

        QVERIFY(Fixture_.Boxes().Seen().isEmpty());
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
        // The run button is open again with this caption, the block toggle disabled with its start
        // caption, and the two-stream button enabled again.
        QVERIFY(Button(1)->isEnabled());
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
        for (int n = 3; n <= 12; ++n) {
            QCOMPARE(Edit(n)->text(), QString("0"));
        }
        // The stored tally is cleared along with the counters.
        for (int d = 0; d < 10; ++d) {
            QCOMPARE(Fixture_.Form()->PatternState().Tally[std::size_t(d)], 0);
        }
        // Left as they were.
        QCOMPARE(Caption("Label1"), label1);
        QCOMPARE(Caption("Label2"), label2);
        QCOMPARE(Fixture_.Form()->PatternState().PatternText, patternBefore);
        // Bits stay the pattern type, since no row chose Dezimal.
        QVERIFY(Fixture_.Form()->PatternState().BitMode);
        QCOMPARE(RadioGroup2()->ItemIndex(), 0);
    }

    void ResetWithBitCountAt10() {
        // The position does not change, so only the reset's own step puts "10" back.
        Edit(1)->clear();
        // "77" stays in Edit1 until the reset replaces it.
        QTest::keyClicks(Edit(1), "77");
        Click(BitBtn(1));
        QCOMPARE(ScrollBar1()->value(), 10);
        QCOMPARE(Edit(1)->text(), QString("10"));
    }

    void ResetKeepsPatternType() {
        // Dezimal is chosen and a pattern run before the reset.
        ClickItem(RadioGroup2(), 1);
        Click(Button(1));
        Click(BitBtn(1));
        QCOMPARE(RadioGroup2()->ItemIndex(), 1);
        QVERIFY(!Fixture_.Form()->PatternState().BitMode);
        // The decimal mode still applies after the reset: a new run of 40 writes 40 digits and the
        // digit caption.
        SetBitCount(40);
        Click(Button(1));
        QCOMPARE(Memo(1)->Text().size(), 40);
        QCOMPARE(Caption("Label2"), QString("Ziffern ohne Leerzeichen verarbeitet"));
    }

    void ResetKeepsHiddenKeyLabel() {
        // After function 0 and a reset, function 3 shows Memo3 but not its label.
        ClickItem(RadioGroup1(), 0);
        // Reset right after choosing function 0, without a run.
        Click(BitBtn(1));
        ClickItem(RadioGroup1(), 3);
        QVERIFY(Shown("Memo3"));
        QVERIFY(!Shown("Label3"));
    }

    void ResetKeepsPrompt() {
        // Function 1 sets Label1 to its prompt; neither the reset nor choosing function 0
        // afterwards restores "Plaintext", though Button1 takes function 0's caption.
        ClickItem(RadioGroup1(), 1);
        Click(BitBtn(1));
        ClickItem(RadioGroup1(), 0);
        QCOMPARE(Caption("Label1"),
                 Code("Nur Murray-Code als Bitstream mit oder ohne 5-er-Blöcke!!!"));
        QCOMPARE(Button(1)->text(), QString("Murray-Code generieren"));
    }

    // --- block toggle and two-stream button ----------------------------------------------------

    void BlockToggle_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("blocks");
        // The blocked view is groups of five split by spaces: 12 bits give 5, 5 and 2.
        QTest::newRow("12 bits") << 12 << QList<int>{5, 5, 2};
        // A full last block is followed by a space, so splitting leaves an empty last part.
        QTest::newRow("10 bits end with a space") << 10 << QList<int>{5, 5, 0};
        // 30000 / 5 = 6000 full blocks, then the empty part after the final space.
        QTest::newRow("30000 bits") << 30000 << QList<int>(6000, 5) + QList<int>{0};
    }

    void BlockToggle() {
        QFETCH(int, count);
        QFETCH(QList<int>, blocks);
        SetBitCount(count);
        Click(Button(1));
        const QString pattern = Memo(1)->Text();

        Click(Button(2));
        const QString blocked = Memo(1)->Text();
        const QStringList parts = blocked.split(u' ');
        QCOMPARE(parts.size(), blocks.size());
        for (qsizetype i = 0; i < parts.size(); ++i) {
            QCOMPARE(parts[i].size(), blocks[i]);
        }
        // Removing the spaces gives back the unblocked pattern exactly.
        QCOMPARE(QString(blocked).remove(u' '), pattern);
        QCOMPARE(Button(2)->text(), QString("5-er Blöcke entfernen"));
        // Edit2 shows the bit count in both views.
        QCOMPARE(Edit(2)->text(), QString::number(count));
        for (const QString& mark : ColumnMarks) {
            QVERIFY2(Shown(mark), qPrintable(mark));
        }

        // A second click removes the blocks, restores the caption and hides the marks again.
        Click(Button(2));
        QCOMPARE(Memo(1)->Text(), pattern);
        QCOMPARE(Button(2)->text(), QString("Fünfer-Blöcke schreiben"));
        QCOMPARE(Edit(2)->text(), QString::number(count));
        for (const QString& mark : ColumnMarks) {
            QVERIFY2(!Shown(mark), qPrintable(mark));
        }
    }

    void TwoStreams() {
        ClickItem(RadioGroup1(), 3);
        // Button3 generates two streams of this length.
        SetBitCount(10);
        Click(Button(3));
        const QString first = Memo(2)->Text();
        const QString second = Memo(3)->Text();
        QCOMPARE(first.size(), 10);
        QCOMPARE(second.size(), 10);
        QVERIFY(AllOf(first + second, "01"));
        // The tally covers both streams: 2 × 10 = 20 between Edit3 and Edit4, and none in Edit5.
        QCOMPARE(Edit(3)->text().toInt() + Edit(4)->text().toInt(), 20);
        QCOMPARE(Edit(5)->text(), QString("0"));
        QCOMPARE(Caption("Label2"), QString("Bits ohne Leerzeichen verarbeitet"));
        QVERIFY(!Button(3)->isEnabled());
        QVERIFY(Button(2)->isEnabled());
        QVERIFY(!ScrollBar1()->isEnabled());
        // The key stream is stored as the form's pattern.
        QCOMPARE(telquinta::ToQString(Fixture_.Form()->PatternState().PatternText), second);

        Click(Button(1));
        QString expected;
        // '0' where the bits agree, '1' where they differ, over ten positions.
        for (int k = 0; k < 10; ++k) {
            expected += first[k] == second[k] ? u'0' : u'1';
        }
        QCOMPARE(Memo(1)->Text(), expected);

        // The toggle works on the key stream, whatever Memo1 shows.
        Click(Button(2));
        // The block toggle writes the key stream in fives, each followed by a space, whatever the
        // output view held.
        QCOMPARE(Memo(1)->Text(), second.left(5) + " " + second.mid(5) + " ");
        QCOMPARE(Edit(2)->text(), QString("10"));
    }

    void TwoStreamButtonInFunction0() {
        // Function 0 with a run first, so Button3 is shown.
        ClickItem(RadioGroup1(), 0);
        Type(Memo(2), "abc");
        Click(Button(1));
        const QString code = Memo(1)->Text();
        QVERIFY(Shown("Button3"));
        // In function 0 Button3 only disables itself; output, input and tally stay as they were.
        Click(Button(3));
        QVERIFY(!Button(3)->isEnabled());
        QCOMPARE(Memo(1)->Text(), code);
        QCOMPARE(Memo(2)->Text(), QString("ABC"));
        QCOMPARE(TallySum(), 0);
    }

    void CloseButtonClosesWindow() {
        // BitBtn2 hides the form at once.
        Click(BitBtn(2));
        QVERIFY(!Fixture_.Form()->isVisible());
    }
};

// QTEST_MAIN builds the application object and runs the private slots in declaration order.
QTEST_MAIN(Form1Test)
#include "form1_test.moc"
