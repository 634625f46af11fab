// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the Vernam cipher in the tape window with the real main window: the strips switched on
// and off, the three keys, the cipher and its check, a key too short, the clipboard, the strips'
// keys, clicks and screen-reader texts, and the strips under a dark palette.
#include "engine/murray_decode.h"
#include "engine/pattern_state.h"
#include "main/form1.h"
#include "memo/memo_view.h"
#include "platform/text_convert.h"
#include "tape/form2.h"
#include "tape/tape_model.h"
#include "tape/tape_paint.h"
#include "tape/tape_view.h"
#include "tape/vernam_tape.h"
#include "tape/vernam_view.h"
#include "testing/test_support.h"

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

using telquinta::TCase;
using telquinta::TForm2;
using telquinta::TMemo;
using telquinta::TTapeModel;
using telquinta::TTapeView;
using telquinta::TVernamStripView;
using telquinta::TVernamTape;
using telquinta::testing::Click;

namespace {

// The bits of a column, as the tape model writes them.
QString Bits(telquinta::TColumnCode code) {
    QString bits;
    for (int element = telquinta::LengthOf(code) - 1; element >= 0; --element) {
        bits += ((telquinta::ValueOf(code) >> element) & 1U) != 0 ? u'1' : u'0';
    }
    return bits;
}

// The columns of a tape as "bits bits ...", NoColumn as "-".
QString Strip(TVernamTape& vernam, bool cipher) {
    QStringList columns;
    for (int c = 0; c < vernam.ColumnCount(); ++c) {
        const telquinta::TColumnCode code = cipher ? vernam.CipherCode(c) : vernam.KeyCode(c);
        columns.append(code == telquinta::NoColumn ? QStringLiteral("-") : Bits(code));
    }
    return columns.join(u' ');
}

// Element by element, from the texts alone: what the cipher must be.
QString XorBits(const QString& a, const QString& b) {
    QString out;
    for (qsizetype i = 0; i < a.size(); ++i) {
        out += a[i] == u' ' ? u' ' : (a[i] == b[i] ? u'0' : u'1');
    }
    return out;
}

// What function 1 decodes from the text.
QString Decoded(const QString& text) {
    using namespace telquinta;
    return ToQString(DecodeBits(ExtractBits(CleanCodeInput(ToText(text)))));
}

} // namespace

class VernamTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { telquinta::testing::FormFixture::SetUp(); }
    void init();
    void cleanup() { Fixture_.Close(); }

    void SwitchedOnAndOff();
    void HiddenStripsLeaveTheTree();
    void ControlsNamedAndReached();
    void Keys_data();
    void Keys();
    void RandomKey();
    void PatternFollowsMemo3();
    void ShortKey_data();
    void ShortKey();
    void CopiesTheCipher();
    void StripsFollowTheTape();
    void StripKeysAndClicks();
    void ScreenReaderHearsTheColumn();
    void CipherReadWithItsShift_data();
    void CipherReadWithItsShift();
    void DarkPalette();

private:
    TMemo* Memo(int n) const { return Fixture_.Memo(n); }
    template <class T = QWidget>
    T* Control(const char* name) const {
        return telquinta::testing::FindControl<T>(*Form2_, QString::fromLatin1(name));
    }
    TTapeView* Tape() const { return Control<TTapeView>("PaintBox1"); }
    TVernamStripView* KeyStrip() const { return Control<TVernamStripView>("PaintBox4"); }
    TVernamStripView* CipherStrip() const { return Control<TVernamStripView>("PaintBox5"); }
    QString Line() const { return Control<QLabel>("Label3")->text(); }
    // Memo1's text set as a run sets it, and the tape brought up to date as the event loop does.
    void SetMemo1(const QString& text) {
        Memo(1)->SetText(text);
        QCoreApplication::processEvents();
    }
    void SwitchOn() {
        Click(Control<QCheckBox>("CheckBox2"));
        QVERIFY(Control<QCheckBox>("CheckBox2")->isChecked());
    }
    // The key source chosen as the user chooses it.
    void Choose(int source) {
        auto* item = Control<QRadioButton>(source == 0   ? "RadioButton3"
                                           : source == 1 ? "RadioButton4"
                                                         : "RadioButton5");
        QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(8, item->height() / 2));
        QCoreApplication::processEvents();
    }

    // Types the key text into its field as the user does, umlauts included.
    void TypeKey(const QString& text) const {
        auto* edit = Control<QLineEdit>("Edit1");
        edit->setFocus();
        for (const QChar c : text) {
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    telquinta::testing::FormFixture Fixture_;
    TForm2* Form2_ = nullptr;
};

void VernamTest::init() {
    Fixture_.Open();
    Click(Fixture_.Find<QPushButton>("Button4"));
    Form2_ = Fixture_.Form()->findChild<TForm2*>("Form2");
    QVERIFY(Form2_ != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(Form2_));
}

void VernamTest::SwitchedOnAndOff() {
    SetMemo1(QStringLiteral("00101 11000 01001 01001 00011"));
    auto* vernam = Control<QCheckBox>("CheckBox2");
    QCOMPARE(vernam->text(), QStringLiteral("&Vernam"));
    QVERIFY(!vernam->isChecked());
    for (const char* name : {"PaintBox4", "PaintBox5", "Label3", "GroupBox4", "Button4"}) {
        QVERIFY2(!Control(name)->isVisible(), name);
    }
    const int height = Form2_->height();
    SwitchOn();
    for (const char* name : {"PaintBox4", "PaintBox5", "Label3", "GroupBox4", "Button4"}) {
        QVERIFY2(Control(name)->isVisible(), name);
    }
    // The window grew by the strips, which have the room they ask for, as the controls below.
    QVERIFY(Form2_->height() > height);
    for (const char* name : {"PaintBox4", "PaintBox5", "PaintBox2", "PaintBox3", "Button1"}) {
        QVERIFY2(Control(name)->height() >= Control(name)->minimumSizeHint().height(), name);
    }
    QCOMPARE(Line(), QStringLiteral("Chiffre XOR Schlüssel ergibt wieder den Klartext, in allen 5 "
                                    "Spalten."));
    // Off again: the room given back; the tape as it was.
    Click(vernam);
    QVERIFY(!Control("PaintBox4")->isVisible());
    QCOMPARE(Form2_->height(), height);
    QCOMPARE(Form2_->Model().ColumnCount(), 5);
}

void VernamTest::HiddenStripsLeaveTheTree() {
    SetMemo1(QStringLiteral("00101 11000 01001 01001 00011 ").repeated(2));
    // The list items a screen reader finds, walking the window's tree from its top; "showing"
    // those not invisible.
    const auto items = [this](bool showing) {
        int count = 0;
        QList<QAccessibleInterface*> open{QAccessible::queryAccessibleInterface(Form2_)};
        while (!open.isEmpty()) {
            QAccessibleInterface* node = open.takeLast();
            if (node->role() == QAccessible::ListItem && (!showing || !node->state().invisible)) {
                ++count;
            }
            for (int i = 0; i < node->childCount(); ++i) {
                open.append(node->child(i));
            }
        }
        return count;
    };
    // Off: the tape's ten columns alone.
    QCOMPARE(items(false), 10);
    QCOMPARE(items(true), 10);
    SwitchOn();
    QCOMPARE(items(false), 30);
    QCOMPARE(items(true), 30);
    Click(Control<QCheckBox>("CheckBox2"));
    QCOMPARE(items(false), 10);
    for (TVernamStripView* strip : {KeyStrip(), CipherStrip()}) {
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(strip);
        QVERIFY(list->state().invisible);
        QCOMPARE(list->childCount(), 0);
        QVERIFY(list->focusChild() == nullptr);
        // An item kept from before it was hidden is no longer showing.
        QVERIFY(strip->ColumnInterface(0)->state().invisible);
    }
}

void VernamTest::ControlsNamedAndReached() {
    SwitchOn();
    // Every new control by name, caption and accelerator, and what a screen reader calls it.
    const QList<std::pair<const char*, const char*>> names = {
        {"CheckBox2", "Vernam"},
        {"RadioButton3", "zufällig"},
        {"RadioButton4", "aus Key-Muster"},
        {"RadioButton5", "aus Text:"},
        {"Edit1", "Schlüsseltext"},
        {"Button3", "Neuer Schlüssel"},
        {"Button4", "Chiffre kopieren"},
        {"PaintBox4", "Schlüsselstreifen"},
        {"PaintBox5", "Chiffrestreifen (Klartext XOR Schlüssel)"},
        {"Button5", "Anhören"},
        {"Button6", "Anhalten"},
        {"Button7", "Ton speichern …"},
    };
    for (const auto& [name, spoken] : names) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(Control(name));
        QVERIFY2(iface != nullptr, name);
        QCOMPARE(iface->text(QAccessible::Name), QString::fromUtf8(spoken));
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(Control("GroupBox4"))->text(QAccessible::Name),
             QStringLiteral("Schlüssel"));
    // No two controls of the window share an accelerator, Vernam's own among them.
    const QStringList clashes = telquinta::testing::AltLetterClashes(Form2_);
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(u'\n')));
    // Tab walks the tape, "Vernam", the key's controls and the strips in the order they stand.
    Tape()->setFocus();
    QStringList reached;
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(reached.mid(0, 5),
             (QStringList{"CheckBox2", "RadioButton3", "Button3", "Button4", "PaintBox4"}));
    QCOMPARE(reached.at(5), QStringLiteral("PaintBox5"));
    // The key text is reached with its item, which enables it.
    QTest::keyClick(Form2_, Qt::Key_T, Qt::AltModifier);
    QTRY_COMPARE(QApplication::focusWidget(), Control("Edit1"));
    QVERIFY(Control("Edit1")->isEnabled());
    QVERIFY(!Control("Button3")->isEnabled());
}

void VernamTest::Keys_data() {
    QTest::addColumn<int>("source"); // 1 the key pattern, 2 the key text
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("key"); // Memo3 or Edit1
    QTest::addColumn<QString>("keyColumns");

    // H A L against the example: 00101 with 10110 gives 10011, B.
    QTest::newRow("pattern") << 1 << "00101 11000 01001"
                             << "10110 00000 11111"
                             << "10110 00000 11111";
    QTest::newRow("pattern read as the tape reads it") << 1 << "00101 11000 01001"
                                                       << "Key: 1011\n0 0000011111 und mehr"
                                                       << "10110 00000 11111";
    QTest::newRow("pattern longer than the message") << 1 << "00101 11000"
                                                     << "10110 00000 11111 1"
                                                     << "10110 00000";
    QTest::newRow("message with a short last column") << 1 << "00101 11000 010"
                                                      << "10110 00000 11111"
                                                      << "10110 00000 11111";
    // "Hallo" is prepared to "HALLO": 00101 11000 01001 01001 00011.
    QTest::newRow("text") << 2 << "11111 11111 11111 11111 11111"
                          << "Hallo"
                          << "00101 11000 01001 01001 00011";
    QTest::newRow("text with a digit and an umlaut")
        << 2 << "00000 00000 00000 00000 00000 00000 00000"
        << "1ü"
        << "10000 01100 00110 10100 00100 11100 10000";
}

void VernamTest::Keys() {
    QFETCH(int, source);
    QFETCH(QString, message);
    QFETCH(QString, key);
    QFETCH(QString, keyColumns);
    SetMemo1(message);
    SwitchOn();
    if (source == 1) {
        Memo(3)->SetText(key);
    }
    Choose(source);
    if (source == 2) {
        TypeKey(key);
    }
    QCoreApplication::processEvents();
    TVernamTape& vernam = Form2_->Vernam();
    QCOMPARE(Strip(vernam, false), keyColumns);
    // Each cipher column the message's XOR the key's, element by element.
    QStringList messageColumns;
    for (int c = 0; c < Form2_->Model().ColumnCount(); ++c) {
        messageColumns.append(Form2_->Model().Bits(c));
    }
    const QString bits = messageColumns.join(u' ');
    QCOMPARE(Strip(vernam, true), XorBits(bits, keyColumns.left(bits.size())));
    // Cipher XOR key gives back the message, column by column.
    for (int c = 0; c < vernam.ColumnCount(); ++c) {
        QCOMPARE(telquinta::XorColumns(vernam.CipherCode(c), vernam.KeyCode(c)),
                 vernam.MessageCode(c));
    }
    QCOMPARE(Line().left(43), QStringLiteral("Chiffre XOR Schlüssel ergibt wieder den Kla"));
    // Each character under the cipher is what function 1 reads of its group.
    QString characters;
    for (int c = 0; c < vernam.ColumnCount(); ++c) {
        characters += vernam.CipherCharacter(c);
    }
    QCOMPARE(characters, Decoded(Strip(vernam, true)));
}

void VernamTest::RandomKey() {
    SetMemo1(QStringLiteral("00101 11000 01001 01001 00011 ").repeated(8));
    const QStringList tally = [this] {
        QStringList counts;
        for (int n = 3; n <= 12; ++n) {
            counts.append(Fixture_.Edit(n)->text());
        }
        return counts;
    }();
    SwitchOn();
    TVernamTape& vernam = Form2_->Vernam();
    QCOMPARE(vernam.Source(), TVernamTape::KeySource::Random);
    const QString key = Strip(vernam, false);
    // Full columns for every message column, none missing.
    QCOMPARE(key.size(), 40 * 6 - 1);
    QVERIFY(!key.contains(u'-'));
    QCOMPARE(vernam.ColumnsWithoutKey(), 0);
    // Drawn again by "Neuer Schlüssel": another key (the same one once in 2^200 draws).
    auto* again = Control<QPushButton>("Button3");
    QVERIFY(again->isEnabled());
    Click(again);
    QVERIFY(Strip(vernam, false) != key);
    for (int c = 0; c < vernam.ColumnCount(); ++c) {
        QCOMPARE(telquinta::XorColumns(vernam.CipherCode(c), vernam.KeyCode(c)),
                 vernam.MessageCode(c));
    }
    // The message grows: the key keeps its columns and grows with it.
    const QString drawn = Strip(vernam, false);
    Memo(1)->SetSelection(static_cast<int>(Memo(1)->Length()), static_cast<int>(Memo(1)->Length()));
    Memo(1)->InsertText(QStringLiteral("10011"));
    QCoreApplication::processEvents();
    QCOMPARE(Strip(vernam, false).left(drawn.size()), drawn);
    QCOMPARE(vernam.ColumnCount(), 41);
    QCOMPARE(vernam.ColumnsWithoutKey(), 0);
    // The pattern tally is not touched.
    for (int n = 3; n <= 12; ++n) {
        QCOMPARE(Fixture_.Edit(n)->text(), tally.at(n - 3));
    }
}

void VernamTest::PatternFollowsMemo3() {
    SetMemo1(QStringLiteral("00101 11000"));
    Memo(3)->SetText(QStringLiteral("10110"));
    SwitchOn();
    Choose(1);
    TVernamTape& vernam = Form2_->Vernam();
    QCOMPARE(Strip(vernam, false), QStringLiteral("10110 -"));
    QCOMPARE(Line(), QStringLiteral("Schlüssel zu kurz: 1 Spalte ohne Schlüssel"));
    // Typed on by the user, key by key.
    Memo(3)->setFocus();
    Memo(3)->SetSelection(static_cast<int>(Memo(3)->Length()), static_cast<int>(Memo(3)->Length()));
    QTest::keyClicks(Memo(3), QStringLiteral(" 1111"));
    QTRY_COMPARE(Strip(vernam, false), QStringLiteral("10110 1111"));
    QTest::keyClicks(Memo(3), QStringLiteral("1"));
    QTRY_COMPARE(Strip(vernam, false), QStringLiteral("10110 11111"));
    QCOMPARE(Line(), QStringLiteral("Chiffre XOR Schlüssel ergibt wieder den Klartext, in allen 2 "
                                    "Spalten."));
    // Another source and back: the pattern is still the key it was.
    Choose(0);
    Choose(1);
    QCOMPARE(Strip(vernam, false), QStringLiteral("10110 11111"));
}

void VernamTest::ShortKey_data() {
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("cipher");

    // The message: 14 columns, "00101" each.
    QTest::newRow("two letters for 14 columns")
        << 2 << "ab"
        << "Schlüssel zu kurz: 12 Spalten ohne Schlüssel"
        << "11101 10110" + QStringLiteral(" -").repeated(12);
    QTest::newRow("no key text") << 2 << ""
                                 << "Schlüssel zu kurz: 14 Spalten ohne Schlüssel"
                                 << QStringLiteral("- ").repeated(13) + "-";
    QTest::newRow("the pattern ends inside a column")
        << 1 << QStringLiteral("00000 ").repeated(13) + "0000"
        << "Schlüssel zu kurz: 1 Spalte ohne Schlüssel"
        << QStringLiteral("00101 ").repeated(13) + "-";
    QTest::newRow("no bits in the pattern") << 1 << "kein Schlüssel"
                                            << "Schlüssel zu kurz: 14 Spalten ohne Schlüssel"
                                            << QStringLiteral("- ").repeated(13) + "-";
}

void VernamTest::ShortKey() {
    QFETCH(int, source);
    QFETCH(QString, key);
    QFETCH(QString, line);
    QFETCH(QString, cipher);
    SetMemo1(QStringLiteral("00101 ").repeated(14));
    SwitchOn();
    if (source == 1) {
        Memo(3)->SetText(key);
    }
    Choose(source);
    if (source == 2) {
        TypeKey(key);
    }
    QCoreApplication::processEvents();
    TVernamTape& vernam = Form2_->Vernam();
    QCOMPARE(Strip(vernam, true), cipher);
    QCOMPARE(Line(), line);
    QCOMPARE(vernam.ColumnText(13).endsWith(QStringLiteral("kein Schlüssel, keine Chiffre")), true);
    // The missing columns are drawn without paper: the cipher strip shows the window's colour
    // where the last column's paper would be, and paper where the first column has a key.
    const QImage strip = CipherStrip()->grab().toImage();
    const QRect last = CipherStrip()->ColumnRect(13);
    const qreal ratio = strip.devicePixelRatio();
    const QPoint paper(qRound((last.left() + 3) * ratio),
                       qRound((last.top() + telquinta::TapeGeometry::Edge + 2) * ratio));
    QCOMPARE(strip.pixelColor(paper), CipherStrip()->palette().color(QPalette::Window));
    // "Chiffre kopieren" refuses half a cipher, and says why.
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    Click(Control<QPushButton>("Button4"));
    QTRY_COMPARE(Fixture_.Boxes().Seen().size(), 1);
    QCOMPARE(Fixture_.Boxes().Seen()[0].Caption, QStringLiteral("Achtung"));
    QCOMPARE(Fixture_.Boxes().Seen()[0].Text, line + ".\nDie Chiffre wurde nicht kopiert.");
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("vorher"));
}

void VernamTest::CopiesTheCipher() {
    // "HALLO" under the key "TELQU".
    SetMemo1(QStringLiteral("00101 11000 01001 01001 00011"));
    SwitchOn();
    Choose(2);
    TypeKey(QStringLiteral("telqu"));
    QCoreApplication::processEvents();
    Click(Control<QPushButton>("Button4"));
    QVERIFY(Fixture_.Boxes().Seen().isEmpty());
    const QString copied = QGuiApplication::clipboard()->text();
    // As function 0 writes groups: the cipher's columns, each with one space.
    QCOMPARE(copied, Strip(Form2_->Vernam(), true) + u' ');
    QCOMPARE(copied, XorBits(QStringLiteral("00101 11000 01001 01001 00011 "),
                             QStringLiteral("00001 10000 01001 11101 11100 ")));
    // Pasted into function 1, it reads as the cipher tape's characters, "?" where the strip
    // names a group that prints nothing.
    QString characters;
    for (int c = 0; c < Form2_->Vernam().ColumnCount(); ++c) {
        const QString name = Form2_->Vernam().CipherCharacter(c);
        characters += name.size() == 1 ? name : QStringLiteral("?");
    }
    telquinta::testing::ClickItem(Fixture_.RadioGroup1(), 1);
    telquinta::testing::FormFixture::Paste(Memo(2), copied);
    Click(Fixture_.Button(1));
    QCOMPARE(Memo(1)->Text(), characters);
    // Nothing on the tape: said so.
    SetMemo1(QString());
    Click(Control<QPushButton>("Button4"));
    QTRY_COMPARE(Fixture_.Boxes().Seen().size(), 1);
    QCOMPARE(Fixture_.Boxes().Seen()[0].Text,
             QStringLiteral("Die Ergebnisanzeige enthält keine Bits."));
}

void VernamTest::StripsFollowTheTape() {
    // 2000 columns, far more than the view shows.
    SetMemo1(QStringLiteral("00101 11000 01001 01001 00011 ").repeated(400));
    SwitchOn();
    TTapeView* tape = Tape();
    for (const int value : {0, 12345, tape->horizontalScrollBar()->maximum()}) {
        tape->horizontalScrollBar()->setValue(value);
        QCoreApplication::processEvents();
        for (const int column : {0, 700, 1999}) {
            const QRect onTape = tape->ColumnRect(column);
            const QPoint tapeLeft = tape->viewport()->mapToGlobal(onTape.topLeft());
            for (TVernamStripView* strip : {KeyStrip(), CipherStrip()}) {
                const QPoint stripLeft = strip->mapToGlobal(strip->ColumnRect(column).topLeft());
                QCOMPARE(stripLeft.x(), tapeLeft.x());
                QCOMPARE(strip->ColumnAt(strip->ColumnRect(column).center()), column);
            }
        }
    }
}

void VernamTest::StripKeysAndClicks() {
    SetMemo1(QStringLiteral("00101 11000 01001 01001 00011"));
    SwitchOn();
    TVernamStripView* cipher = CipherStrip();
    // A click on the cipher's column selects it, on the tape and in Memo1.
    QTest::mouseClick(cipher, Qt::LeftButton, {}, cipher->ColumnRect(2).center());
    QCOMPARE(QApplication::focusWidget(), cipher);
    QCOMPARE(Tape()->CurrentColumn(), 2);
    QCOMPARE(Memo(1)->SelectedText(), QStringLiteral("01001"));
    // The arrow keys move on as on the tape, Shift extends.
    QTest::keyClick(cipher, Qt::Key_Right);
    QCOMPARE(Tape()->CurrentColumn(), 3);
    QTest::keyClick(cipher, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(cipher, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(Tape()->SelectionFirst(), 1);
    QCOMPARE(Tape()->SelectionLast(), 3);
    QCOMPARE(Memo(1)->SelectedText(), QStringLiteral("11000 01001 01001"));
    QTest::keyClick(KeyStrip(), Qt::Key_End);
    QCOMPARE(Tape()->CurrentColumn(), 4);
    // Shift+click on the key strip extends from where the selection began.
    QTest::mouseClick(KeyStrip(), Qt::LeftButton, {}, KeyStrip()->ColumnRect(0).center());
    QTest::mouseClick(KeyStrip(), Qt::LeftButton, Qt::ShiftModifier,
                      KeyStrip()->ColumnRect(2).center());
    QCOMPARE(Tape()->SelectionFirst(), 0);
    QCOMPARE(Tape()->SelectionLast(), 2);
    // Space punches nothing from a strip.
    QTest::keyClick(KeyStrip(), Qt::Key_Space);
    QCOMPARE(Memo(1)->Text(), QStringLiteral("00101 11000 01001 01001 00011"));
}

void VernamTest::ScreenReaderHearsTheColumn() {
    SetMemo1(QStringLiteral("11000 11000 00100 00101 1"));
    Memo(3)->SetText(QStringLiteral("00000 11111 00000 10110 11111"));
    SwitchOn();
    Choose(1);
    for (TVernamStripView* strip : {KeyStrip(), CipherStrip()}) {
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(strip);
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(list->childCount(), 5);
        QCOMPARE(list->child(3)->role(), QAccessible::ListItem);
        QCOMPARE(list->child(3)->text(QAccessible::Name),
                 QStringLiteral("Spalte 4: Klartext H 00101, Schlüssel 10110, Chiffre 10011 B"));
        QCOMPARE(list->child(2)->text(QAccessible::Name),
                 QStringLiteral("Spalte 3: Klartext Zwischenraum 00100, Schlüssel 00000, Chiffre "
                                "00100 Zwischenraum"));
        QCOMPARE(list->child(1)->text(QAccessible::Name),
                 QStringLiteral("Spalte 2: Klartext A 11000, Schlüssel 11111, Chiffre 00111 M"));
        // The single trailing bit is on the tape but not read.
        QCOMPARE(list->child(4)->text(QAccessible::Name),
                 QStringLiteral("Spalte 5: Klartext nicht gelesen 1, Schlüssel 11111, Chiffre 0 "
                                "nicht gelesen"));
        QCOMPARE(list->indexOfChild(list->child(3)), 3);
        // The focused column is the tape's current one.
        strip->setFocus();
        Tape()->SetSelection(3, 3);
        QCOMPARE(list->focusChild(), list->child(3));
        QVERIFY(list->child(3)->state().selected);
    }
}

void VernamTest::CipherReadWithItsShift_data() {
    QTest::addColumn<bool>("shift"); // "Umschaltung beachten"
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("key");        // Memo3
    QTest::addColumn<QString>("characters"); // under the cipher strip, "|" between columns
    QTest::addColumn<QString>("second");     // the screen reader's text of column 2

    // H E R T enciphered to 11011 11000 11111 11000: a figures shift, a group, the letters
    // shift and the same group again.
    const QString hert = QStringLiteral("00101 10000 01010 00001");
    const QString hertKey = QStringLiteral("11110 01000 10101 11001");
    QTest::newRow("cipher shifts, read in letters")
        << false << hert << hertKey << "Ziffern|A|Buchstaben|A"
        << "Spalte 2: Klartext E 10000, Schlüssel 01000, Chiffre 11000 A";
    QTest::newRow("cipher shifts, read with the shift")
        << true << hert << hertKey << "Ziffern|-|Buchstaben|A"
        << "Spalte 2: Klartext E 10000, Schlüssel 01000, Chiffre 11000 -";
    // Ziffern 3 8, whose shift the key cancels: the message is in figures, the cipher is not.
    const QString figures = QStringLiteral("11011 10000 01100");
    const QString cancel = QStringLiteral("11011 00000 00000");
    QTest::newRow("message shift cancelled, read in letters")
        << false << figures << cancel << "unbelegt|E|I"
        << "Spalte 2: Klartext E 10000, Schlüssel 00000, Chiffre 10000 E";
    // Groups that print nothing, named in the letters reading too, never "?", the figure of B.
    QTest::newRow("line feed and letters shift, read in letters")
        << false << QStringLiteral("01000 11111 11000") << QStringLiteral("00000 00000 00000")
        << "Zeilenvorschub|Buchstaben|A"
        << "Spalte 2: Klartext ? 11111, Schlüssel 00000, Chiffre 11111 Buchstaben";
    QTest::newRow("message shift cancelled, read with the shift")
        << true << figures << cancel << "unbelegt|E|I"
        << "Spalte 2: Klartext 3 10000, Schlüssel 00000, Chiffre 10000 E";
}

void VernamTest::CipherReadWithItsShift() {
    QFETCH(bool, shift);
    QFETCH(QString, message);
    QFETCH(QString, key);
    QFETCH(QString, characters);
    QFETCH(QString, second);
    SetMemo1(message);
    Memo(3)->SetText(key);
    SwitchOn();
    Choose(1);
    TVernamTape& vernam = Form2_->Vernam();
    // The characters as the strip draws them, each checked against the cipher's name.
    const auto read = [&vernam] {
        QStringList shown;
        for (int c = 0; c < vernam.ColumnCount(); ++c) {
            const QString drawn = vernam.CipherColumns().Character(c);
            shown.append(drawn == vernam.CipherCharacter(c) ? drawn : QStringLiteral("≠"));
        }
        return shown.join(u'|');
    };
    // Read first in the other case, so that a reading kept from before would show.
    auto* box = Control<QCheckBox>("CheckBox1");
    if (!shift) {
        Click(box);
    }
    const QString before = read() + vernam.ColumnText(1);
    Click(box);
    QCOMPARE(box->isChecked(), shift);
    QCOMPARE(read(), characters);
    QVERIFY(before != characters + second || !shift);
    QCOMPARE(vernam.ColumnText(1), second);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(CipherStrip());
    QCOMPARE(list->child(1)->text(QAccessible::Name), second);
    QCOMPARE(Line(), QStringLiteral(
                         "Chiffre XOR Schlüssel ergibt wieder den Klartext, in allen %1 Spalten.")
                         .arg(vernam.ColumnCount()));

    // A new key reads the cipher anew: the message's own columns, in their own case.
    QStringList plain;
    TTapeModel& model = Form2_->Model();
    for (int c = 0; c < model.ColumnCount(); ++c) {
        plain.append(model.ShiftRead() ? model.Character(c)
                                       : telquinta::ToQString(telquinta::NameOfColumn(
                                             model.Value(c), model.Length(c), TCase::Letters)));
    }
    Memo(3)->SetText(QStringLiteral("00000 00000 00000 00000"));
    QTRY_COMPARE(Strip(vernam, false),
                 QStringLiteral("00000 00000 00000 00000").left(message.size()));
    QCOMPARE(read(), plain.join(u'|'));
}

void VernamTest::DarkPalette() {
    const QPalette desktop = QApplication::palette();
    for (const bool dark : {false, true}) {
        // A dark desktop palette, light text on dark grounds, set before the window is built as
        // the desktop sets it.
        QPalette palette = desktop;
        if (dark) {
            palette.setColor(QPalette::Window, QColor(30, 30, 30));
            palette.setColor(QPalette::Base, QColor(20, 20, 20));
            palette.setColor(QPalette::Text, QColor(235, 235, 235));
            palette.setColor(QPalette::WindowText, QColor(235, 235, 235));
        }
        QApplication::setPalette(palette);
        cleanup();
        init();
        SetMemo1(QStringLiteral("11111 00000"));
        Memo(3)->SetText(QStringLiteral("00000 00000"));
        SwitchOn();
        Choose(1);
        // The cipher: all holes in column 1, none in column 2; a hole stands out from the
        // paper on either palette.
        const QImage image = CipherStrip()->grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        const auto at = [&](int column, int track) {
            const QRect rect = CipherStrip()->ColumnRect(column);
            return image.pixelColor(
                qRound(rect.center().x() * ratio),
                qRound((rect.top() + telquinta::TapeGeometry::TrackCenter(track) -
                        telquinta::TapeGeometry::BandTop) *
                       ratio));
        };
        const QColor hole = at(0, 0);
        const QColor paperPlace = at(1, 0);
        QVERIFY2(std::abs(hole.lightness() - paperPlace.lightness()) > 100,
                 qPrintable(hole.name() + u' ' + paperPlace.name()));
        QVERIFY2((hole.lightness() > 128) == dark,
                 qPrintable(hole.name() + u' ' + paperPlace.name()));
    }
    QApplication::setPalette(desktop);
}

QTEST_MAIN(VernamTest)
#include "vernam_test.moc"
