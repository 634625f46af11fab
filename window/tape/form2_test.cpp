// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the tape window with the real main window: opening it, the tape following Memo1
// whoever writes it, the selection both ways, punching and its undo, and the tape saved as PNG
// and SVG and printed to a PDF file, errors included.
#include "main/form1.h"
#include "memo/memo_view.h"
#include "tape/code_table_view.h"
#include "tape/form2.h"
#include "tape/signal_view.h"
#include "tape/tape_model.h"
#include "tape/tape_paint.h"
#include "tape/tape_view.h"
#include "testing/test_support.h"

#include <QAccessible>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <memory>

using telquinta::TForm2;
using telquinta::TMemo;
using telquinta::TMemoDocument;
using telquinta::TTapeModel;
using telquinta::TTapeView;
using telquinta::testing::Click;

namespace TG = telquinta::TapeGeometry;

// Each test opens the main window from the fixture in init; a test that needs the tape window
// opens it through Open.
class Form2Test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { telquinta::testing::FormFixture::SetUp(); }
    void init() { Fixture_.Open(); }
    void cleanup() { Fixture_.Close(); }

    void Button4OpensOneWindow();
    void ClosesWithForm1();
    void FollowsEveryWriter();
    void TapeToMemo1_data();
    void TapeToMemo1();
    void Memo1ToTape_data();
    void Memo1ToTape();
    void SelectionToTape_data();
    void SelectionToTape();
    void PunchKeepsPlace_data();
    void PunchKeepsPlace();
    void ClicksPunchOnce_data();
    void ClicksPunchOnce();
    void PunchAndUndo_data();
    void PunchAndUndo();
    void ShiftRead();
    void NoWaitCursorUnderBoxes_data();
    void NoWaitCursorUnderBoxes();
    void DialogOpensInPictures_data();
    void DialogOpensInPictures();
    void SaveImage_data();
    void SaveImage();
    void SaveThroughDialog();
    void SaveErrors();
    void PrintToPdf();
    void PrintError();

private:
    // Looked up by object name in the main window.
    TMemo* Memo1() const { return Fixture_.Find<TMemo>("Memo1"); }
    // Returns a pointer, and QVERIFY can only return from a void function, so a missing or
    // unexposed window aborts the whole run with qFatal instead.
    TForm2* Open() {
        Click(Fixture_.Find<QPushButton>("Button4"));
        auto* form2 = Fixture_.Form()->findChild<TForm2*>("Form2");
        if (form2 == nullptr) {
            qFatal("no Form2");
        }
        if (!QTest::qWaitForWindowExposed(form2)) {
            qFatal("Form2 not exposed");
        }
        return form2;
    }
    // Found by object name; nullptr if the window has no such child.
    static TTapeView* Tape(TForm2* form2) { return form2->findChild<TTapeView*>("PaintBox1"); }
    // Memo1's text set as a run sets it, and the tape brought up to date as the event loop does.
    void SetMemo1(const QString& text) {
        Memo1()->SetText(text);
        QCoreApplication::processEvents();
    }
    // Clicks at the horizontal centre of the column and at the track's centre height, counted from
    // the column's top, in viewport coordinates.
    static void ClickTrack(TTapeView* tape, int column, int track) {
        const QRect rect = tape->ColumnRect(column);
        QTest::mouseClick(
            tape->viewport(), Qt::LeftButton, {},
            QPoint(rect.center().x(), rect.top() + static_cast<int>(TG::TrackCenter(track))));
    }

    telquinta::testing::FormFixture Fixture_;
};

// Checks the button, the window it opens, and that opening it again gives back the same window in
// the same place.
void Form2Test::Button4OpensOneWindow() {
    auto* button = Fixture_.Find<QPushButton>("Button4");
    QCOMPARE(button->text(), QStringLiteral("&Lochstreifen …"));
    // The geometry is relative to GroupBox2, the button's parent.
    QCOMPARE(button->geometry(), QRect(16, 624, 225, 25));
    QCOMPARE(button->parentWidget()->objectName(), QStringLiteral("GroupBox2"));
    QVERIFY(button->isVisible() && button->isEnabled());
    TForm2* form2 = Open();
    QCOMPARE(form2->windowTitle(), QStringLiteral("Lochstreifen - Telquinta"));
    QVERIFY(form2->isWindow());
    // The tape window is a child of the main window yet a window of its own, and non-modal.
    QCOMPARE(form2->parentWidget(), Fixture_.Form());
    QCOMPARE(form2->windowModality(), Qt::NonModal);
    QCOMPARE(QAccessible::queryAccessibleInterface(form2)->role(), QAccessible::Window);
    QCOMPARE(QAccessible::queryAccessibleInterface(Tape(form2))->text(QAccessible::Name),
             QStringLiteral("Lochstreifen der Ergebnisanzeige"));
    for (const char* name : {"PaintBox1", "PaintBox2", "PaintBox3", "Button1", "Button2"}) {
        QVERIFY2(form2->findChild<QWidget*>(QString::fromLatin1(name)) != nullptr, name);
    }
    // The code table's order, by groups at first, by letters at a click.
    auto* table = form2->findChild<telquinta::TCodeTableView*>("PaintBox3");
    // The code table starts ordered by groups; RadioButton2 orders it by letters, with A in the
    // first row, and RadioButton1 puts 00000 first again.
    QCOMPARE(table->CurrentOrder(), telquinta::TCodeTableView::Order::Groups);
    Click(form2->findChild<QRadioButton*>("RadioButton2"));
    QCOMPARE(table->CurrentOrder(), telquinta::TCodeTableView::Order::Letters);
    QCOMPARE(table->Rows().first().Letters, QStringLiteral("A"));
    Click(form2->findChild<QRadioButton*>("RadioButton1"));
    QCOMPARE(table->Rows().first().Group, QStringLiteral("00000"));
    // Moved and resized, closed and opened again: the same window, where it was left.
    form2->resize(900, 560);
    // Moving the window as well as resizing it shows that both the place and the size survive a
    // close and an Open.
    form2->move(form2->pos() + QPoint(30, 20));
    const QRect geometry = form2->geometry();
    form2->close();
    QVERIFY(!form2->isVisible());
    // A second click on Button4 shows the same object again rather than a new one.
    QCOMPARE(Open(), form2);
    QCOMPARE(form2->geometry(), geometry);
    // Works beside Form1: the main window still takes clicks.
    Click(Fixture_.Find<QPushButton>("Button1"));
    // The main window still takes clicks with the tape window open; QTRY because Memo1 may be
    // filled only later.
    QTRY_VERIFY(Memo1()->Length() > 0);
}

// Closing the main window hides the tape window as well.
void Form2Test::ClosesWithForm1() {
    TForm2* form2 = Open();
    QVERIFY(form2->isVisible());
    Fixture_.Form()->close();
    QVERIFY(!form2->isVisible());
}

// The tape must follow Memo1 whether a button, the keyboard or the reset writes it.
void Form2Test::FollowsEveryWriter() {
    TForm2* form2 = Open();
    TTapeModel& model = form2->Model();
    // Function 2 at its 10 bits.
    Click(Fixture_.Find<QPushButton>("Button1"));
    // Button1's ten bits give two columns. Bits(0) + Bits(1) matching Memo1's text shows that all
    // of its characters are bits.
    QCoreApplication::processEvents();
    QCOMPARE(model.ColumnCount(), 2);
    QCOMPARE(model.Bits(0) + model.Bits(1), Memo1()->Text());
    // Typed by the user, key by key.
    SetMemo1(QString());
    Memo1()->setFocus();
    // "1001" is a short second column and reads as "?". One more "1" makes "10011", read as B;
    // Backspace makes it short again.
    QTest::keyClicks(Memo1(), QStringLiteral("11000 1001"));
    QTRY_COMPARE(model.ColumnCount(), 2);
    QCOMPARE(model.Character(1), QStringLiteral("?"));
    QTest::keyClicks(Memo1(), QStringLiteral("1"));
    QTRY_COMPARE(model.Character(1), QStringLiteral("B"));
    QTest::keyClick(Memo1(), Qt::Key_Backspace);
    QTRY_COMPARE(model.Bits(1), QStringLiteral("1001"));
    // The reset empties it.
    Click(Fixture_.Find<QPushButton>("BitBtn1"));
    // After the reset the tape has no columns and no current column (-1).
    QTRY_COMPARE(model.ColumnCount(), 0);
    QCOMPARE(Tape(form2)->CurrentColumn(), -1);
}

// Each row gives keys pressed on the tape and the text and start Memo1's selection must then have.
// A negative key means the same key with Shift.
void Form2Test::TapeToMemo1_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("keys"); // pressed on the tape; negative: with Shift
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("start");

    // Columns start at 0, 6, 12 and 18, and the last group "1100" is short.
    const QString groups = QStringLiteral("11000 10011 00100 1100");
    QTest::newRow("first column") << groups << QList<int>{Qt::Key_Home} << "11000" << 0;
    QTest::newRow("Right") << groups << QList<int>{Qt::Key_Right} << "10011" << 6;
    QTest::newRow("End: the incomplete group") << groups << QList<int>{Qt::Key_End} << "1100" << 18;
    // Shift+Right from the first column stretches over two columns, so the selection takes in the
    // space between them.
    QTest::newRow("Shift+Right: two groups")
        << groups << QList<int>{Qt::Key_Home, -Qt::Key_Right} << "11000 10011" << 0;
    // Without spaces, every five bits make a column, so the second one starts at 5.
    QTest::newRow("without spaces")
        << "110001001100100" << QList<int>{Qt::Key_Right} << "10011" << 5;
    // Prose is skipped: the second column is "1" at 10 followed by "0011" after the line break, so
    // the selection is "1\n0011".
    QTest::newRow("across prose and a line break")
        << "ab 11000 x1\n0011 yz" << QList<int>{Qt::Key_End} << "1\n0011" << 10;
}

// Keys on the tape select text in Memo1, and the selection stays put once Memo1's own change has
// come back to the tape.
void Form2Test::TapeToMemo1() {
    QFETCH(QString, text);
    QFETCH(QList<int>, keys);
    QFETCH(QString, selected);
    QFETCH(int, start);
    TForm2* form2 = Open();
    SetMemo1(text);
    TTapeView* tape = Tape(form2);
    tape->setFocus();
    for (const int key : keys) {
        QTest::keyClick(tape, static_cast<Qt::Key>(std::abs(key)),
                        key < 0 ? Qt::ShiftModifier : Qt::NoModifier);
    }
    QCOMPARE(Memo1()->SelectionStart(), start);
    QCOMPARE(Memo1()->SelectedText(), selected);
    // The selection stands where the tape put it; the tape keeps its columns.
    QCoreApplication::processEvents();
    QCOMPARE(Memo1()->SelectionStart(), start);
    // A click on a column below the tape selects it too.
    const QRect first = tape->ColumnRect(0);
    // CharacterTop + 4 lies in the character row under the holes; a click there selects the column
    // from Start(0) to End(0).
    QTest::mouseClick(
        tape->viewport(), Qt::LeftButton, {},
        QPoint(first.center().x(), first.top() + static_cast<int>(TG::CharacterTop) + 4));
    QCOMPARE(Memo1()->SelectionStart(), form2->Model().Start(0));
    QCOMPARE(Memo1()->SelectionEnd(), form2->Model().End(0));
}

// Each row gives a cursor or selection in Memo1 and the tape columns it must select.
void Form2Test::Memo1ToTape_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("anchor"); // -1: no selection
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");

    // "11000 10011 00100 1100"
    QTest::newRow("at the start") << 0 << -1 << 0 << 0;
    // Position 8 lies in "10011", which is column 1.
    QTest::newRow("inside the second group") << 8 << -1 << 1 << 1;
    // A cursor on the space after a group belongs to that group's column.
    QTest::newRow("on the space after a group") << 5 << -1 << 0 << 0;
    QTest::newRow("at the end") << 22 << -1 << 3 << 3;
    // 6..17 ends on the space after "00100", so columns 1 and 2.
    QTest::newRow("selection over two groups") << 17 << 6 << 1 << 2;
    // 5..11 runs from the space after column 0 to the space after column 1; only column 1 is
    // selected.
    QTest::newRow("selection from a space") << 11 << 5 << 1 << 1;
}

// The signal view is checked too: it follows the last column of the selection.
void Form2Test::Memo1ToTape() {
    QFETCH(int, position);
    QFETCH(int, anchor);
    QFETCH(int, first);
    QFETCH(int, last);
    TForm2* form2 = Open();
    SetMemo1(QStringLiteral("11000 10011 00100 1100"));
    // An anchor of -1 means a bare cursor, set as a selection from position to position.
    Memo1()->SetSelection(anchor >= 0 ? anchor : position, position);
    QTRY_COMPARE(Tape(form2)->SelectionFirst(), first);
    QCOMPARE(Tape(form2)->SelectionLast(), last);
    // The signal shows the column the selection ends at.
    QCOMPARE(form2->findChild<telquinta::TSignalView*>("PaintBox2")->Column(), last);
}

// Each row starts Memo1's cursor at a position, runs the space-separated steps, and names the
// tape's selection and current column. A digit at the end of a step repeats it that many times.
void Form2Test::SelectionToTape_data() {
    QTest::addColumn<int>("cursor");    // where Memo1's cursor stands first
    QTest::addColumn<QString>("steps"); // what the user does in Memo1
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("current");

    // "11000 10011 00100 1100": four columns, the last one short.
    QTest::newRow("Ctrl+A at the end") << 22 << "ctrl+a" << 0 << 3 << 3;
    QTest::newRow("Ctrl+A at the start") << 0 << "ctrl+a" << 0 << 3 << 3;
    QTest::newRow("context menu: select all") << 22 << "menu" << 0 << 3 << 3;
    // The drag runs from position 0 to position 14, which lies in the third group (12..16).
    QTest::newRow("mouse from the first to the third group") << 0 << "drag" << 0 << 2 << 2;
    // From 6, seven Shift+Right reach 13, inside column 2: columns 1..2, current 2.
    QTest::newRow("Shift+Right over a group") << 6 << "shift+right7" << 1 << 2 << 2;
    // From 11, eight Shift+Left reach 3: columns 0..1, with the current column at the moving end,
    // 0.
    QTest::newRow("Shift+Left back over a group") << 11 << "shift+left8" << 0 << 1 << 0;
    // Right on a selection drops it at its end, 22, which is column 3.
    QTest::newRow("Right on a selection") << 22 << "ctrl+a right" << 3 << 3 << 3;
    // Selection 3..11; Right puts the cursor at 11, the space after column 1.
    QTest::newRow("Right on a selection made leftwards")
        << 11 << "shift+left8 right" << 1 << 1 << 1;
    // Deleting 6..16 leaves "11000  1100" with the cursor at 6, between the two spaces, which
    // reads as column 0.
    QTest::newRow("Backspace on a selection made leftwards")
        << 17 << "shift+left11 backspace" << 0 << 0 << 0;
    QTest::newRow("cursor alone") << 8 << "" << 1 << 1 << 1;
}

void Form2Test::SelectionToTape() {
    QFETCH(int, cursor);
    QFETCH(QString, steps);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, current);
    TForm2* form2 = Open();
    SetMemo1(QStringLiteral("11000 10011 00100 1100"));
    TMemo* memo = Memo1();
    memo->setFocus();
    memo->SetSelection(cursor, cursor);
    // Waits until the tape has followed the starting cursor, so what comes next starts from a
    // settled tape.
    QTRY_COMPARE(Tape(form2)->CurrentColumn(), form2->Model().ColumnAt(cursor));
    for (const QString& step : steps.split(u' ', Qt::SkipEmptyParts)) {
        // Counts are read after the last 't', which both "right" and "left" end with:
        // "shift+left8" gives 8. Steps without a digit run once.
        const int times = step.back().isDigit() ? step.mid(step.lastIndexOf(u't') + 1).toInt() : 1;
        if (step == QStringLiteral("ctrl+a")) {
            QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
        } else if (step == QStringLiteral("menu")) {
            // Select all from Memo1's standard context menu, found by its object name and
            // triggered as a click on it would be.
            const std::unique_ptr<QMenu> menu(memo->createStandardContextMenu());
            QAction* all = nullptr;
            for (QAction* action : menu->actions()) {
                if (action->objectName() == QStringLiteral("select-all")) {
                    all = action;
                }
            }
            QVERIFY(all != nullptr);
            all->trigger();
        } else if (step == QStringLiteral("drag")) {
            // From before the first group to within the third, with the button held.
            const QRect start = memo->PositionRect(cursor);
            // Position 14 lies inside the third group; the press is 1 px right of the start
            // position's centre.
            const QRect end = memo->PositionRect(14);
            QWidget* view = memo->viewport();
            QTest::mousePress(view, Qt::LeftButton, {}, start.center() + QPoint(1, 0));
            QTest::mouseMove(view, end.center());
            QTest::mouseRelease(view, Qt::LeftButton, {}, end.center());
        } else if (step.startsWith(QStringLiteral("shift+right"))) {
            for (int i = 0; i < times; ++i) {
                QTest::keyClick(memo, Qt::Key_Right, Qt::ShiftModifier);
            }
        } else if (step.startsWith(QStringLiteral("shift+left"))) {
            for (int i = 0; i < times; ++i) {
                QTest::keyClick(memo, Qt::Key_Left, Qt::ShiftModifier);
            }
        } else if (step == QStringLiteral("right")) {
            QTest::keyClick(memo, Qt::Key_Right);
        } else if (step == QStringLiteral("backspace")) {
            QTest::keyClick(memo, Qt::Key_Backspace);
        } else {
            QFAIL(qPrintable(step));
        }
    }
    TTapeView* tape = Tape(form2);
    QTest::qWait(20); // the tape follows once the event loop is free
    QCOMPARE(tape->SelectionFirst(), first);
    QCOMPARE(tape->SelectionLast(), last);
    QCOMPARE(tape->CurrentColumn(), current);
    // What a picture of the selection would show.
    const TForm2::Range range = form2->OutputRange();
    // With one column selected, OutputRange is the whole tape, so the range is checked only for
    // several columns.
    if (first != last) {
        QCOMPARE(range.First, first);
        QCOMPARE(range.Count, last - first + 1);
    }
}

// Each row runs one of the three selections with one of the five tracks, fifteen rows in all.
void Form2Test::PunchKeepsPlace_data() {
    QTest::addColumn<QList<int>>("keys"); // pressed on the tape first; negative: with Shift
    QTest::addColumn<int>("track");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("current");

    // Five columns; the selection starts at the second.
    const QList<std::pair<const char*, QList<int>>> selections = {
        {"one column", {Qt::Key_Home, Qt::Key_Right}},
        {"two columns rightwards", {Qt::Key_Home, Qt::Key_Right, -Qt::Key_Right}},
        {"three columns leftwards",
         {Qt::Key_Home, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, -Qt::Key_Left, -Qt::Key_Left}},
    };
    // First, last and current column per selection. Three columns leftwards starts at column 3 and
    // moves back to 1, so it is 1..3 with current 1.
    const QList<QList<int>> places = {{1, 1, 1}, {1, 2, 2}, {1, 3, 1}};
    for (qsizetype s = 0; s < selections.size(); ++s) {
        // TTapeModel::Tracks rows per selection.
        for (int track = 0; track < TTapeModel::Tracks; ++track) {
            QTest::addRow("%s, track %d", selections[s].first, track + 1)
                << selections[s].second << track << places[s][0] << places[s][1] << places[s][2];
        }
    }
}

// Space on the focused track punches into the current column without moving the selection, the
// current column or the track, and Memo1 keeps the selected columns selected.
void Form2Test::PunchKeepsPlace() {
    QFETCH(QList<int>, keys);
    QFETCH(int, track);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, current);
    TForm2* form2 = Open();
    const QString text = QStringLiteral("11000 10011 00100 01111 10000");
    SetMemo1(text);
    TTapeView* tape = Tape(form2);
    tape->setFocus();
    for (const int key : keys) {
        QTest::keyClick(tape, static_cast<Qt::Key>(std::abs(key)),
                        key < 0 ? Qt::ShiftModifier : Qt::NoModifier);
    }
    // Up as many times as there are tracks reaches track 0 from any track; Down then steps to the
    // wanted one.
    for (int t = 0; t < TTapeModel::Tracks; ++t) {
        QTest::keyClick(tape, Qt::Key_Up);
    }
    for (int t = 0; t < track; ++t) {
        QTest::keyClick(tape, Qt::Key_Down);
    }
    const QString bits = form2->Model().Bits(current);
    // The first Space toggles the bit and the second toggles it back.
    for (int press = 1; press <= 2; ++press) {
        QTest::keyClick(tape, Qt::Key_Space);
        QCoreApplication::processEvents();
        QCOMPARE(tape->CurrentColumn(), current);
        QCOMPARE(tape->CurrentTrack(), track);
        QCOMPARE(tape->SelectionFirst(), first);
        QCOMPARE(tape->SelectionLast(), last);
        QString expected = bits;
        if (press == 1) {
            expected[track] = bits[track] == u'1' ? u'0' : u'1';
        }
        QCOMPARE(form2->Model().Bits(current), expected);
        // Memo1 still shows the columns selected.
        QCOMPARE(Memo1()->SelectionStart(), form2->Model().Start(first));
        // The selection in Memo1 runs from the first column's start to the last column's end.
        QCOMPARE(Memo1()->SelectionEnd(), form2->Model().End(last));
    }
    // Space twice on the same track toggles the same hole back.
    QCOMPARE(Memo1()->Text(), text);
}

// Each row gives a mouse sequence on one hole that must punch it exactly once.
void Form2Test::ClicksPunchOnce_data() {
    // The mouse events the viewport gets: p press, r release, d double click; "window" through
    // the window system, as this desktop delivers a click or a double click.
    QTest::addColumn<QString>("events");
    QTest::newRow("click") << "window click";
    QTest::newRow("double click") << "window double";
    // A double click arrives as press, release, press, double click, release, or without the
    // second press.
    QTest::newRow("double click with a second press") << "prpdr";
    QTest::newRow("double click without a second press") << "prdr";
}

// The sequence must give one PunchRequested, "10011" becoming "11011" on track 1, and a single
// undo step.
void Form2Test::ClicksPunchOnce() {
    QFETCH(QString, events);
    TForm2* form2 = Open();
    const QString text = QStringLiteral("11000 10011");
    SetMemo1(text);
    TMemoDocument& document = Memo1()->Document();
    // SetMemo1 leaves Memo1 with nothing to undo, so one Undo later must take the text back and
    // leave nothing to undo again.
    QVERIFY(!document.CanUndo());
    TTapeView* tape = Tape(form2);
    const QRect rect = tape->ColumnRect(1);
    const QPoint hole(rect.center().x(), rect.top() + static_cast<int>(TG::TrackCenter(1)));
    QWindow* window = form2->windowHandle();
    // Events through the window need the point in the tape window's coordinates, so the hole is
    // mapped from the viewport.
    const QPoint at = tape->viewport()->mapTo(form2, hole);
    QSignalSpy punches(tape, &TTapeView::PunchRequested);
    if (events == QStringLiteral("window click")) {
        QTest::mouseClick(window, Qt::LeftButton, {}, at);
    } else if (events == QStringLiteral("window double")) {
        QTest::mouseDClick(window, Qt::LeftButton, {}, at);
    } else {
        for (const QChar event : events) {
            const QEvent::Type type = event == u'p'   ? QEvent::MouseButtonPress
                                      : event == u'd' ? QEvent::MouseButtonDblClick
                                                      : QEvent::MouseButtonRelease;
            // Press and double click hold the left button; on release no button is held any more.
            const Qt::MouseButtons held = type == QEvent::MouseButtonRelease
                                              ? Qt::MouseButtons()
                                              : Qt::MouseButtons(Qt::LeftButton);
            // Sent straight to the viewport, bypassing the window system, so exactly the listed
            // events arrive.
            QMouseEvent mouse(type, QPointF(hole), tape->viewport()->mapToGlobal(QPointF(hole)),
                              Qt::LeftButton, held, {});
            QApplication::sendEvent(tape->viewport(), &mouse);
        }
    }
    QCoreApplication::processEvents();
    // One punch, one step to undo.
    QCOMPARE(punches.count(), 1);
    // Column 1, track 1: "10011" becomes "11011".
    QCOMPARE(Memo1()->Text(), QStringLiteral("11000 11011"));
    document.Undo();
    QCOMPARE(Memo1()->Text(), text);
    QVERIFY(!document.CanUndo());
}

// Checks CheckBox1's text, place, accessible name and keyboard reach, then that turning it on
// makes the tape, the signal view, the code table and Label1 all read the second column as "3"
// under figures.
void Form2Test::ShiftRead() {
    TForm2* form2 = Open();
    auto* box = form2->findChild<QCheckBox*>("CheckBox1");
    QVERIFY(box != nullptr);
    QCOMPARE(box->text(), QStringLiteral("&Umschaltung beachten"));
    QVERIFY(!box->isChecked());
    QCOMPARE(box->parentWidget()->objectName(), QStringLiteral("GroupBox2"));
    QCOMPARE(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name),
             QStringLiteral("Umschaltung beachten"));
    // Reached by Tab after the order, and by Alt+U.
    form2->activateWindow();
    // Focus and the mnemonic need the tape window to be active.
    QTRY_VERIFY(form2->isActiveWindow());
    form2->findChild<QRadioButton*>("RadioButton1")->setFocus();
    // Tab from the order's radio buttons reaches the check box next.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), box);
    // "11011" shifts to figures and "11111" back to letters, so "10000" reads as 3 in column 1 and
    // as E in column 3.
    SetMemo1(QStringLiteral("11011 10000 11111 10000"));
    TTapeView* tape = Tape(form2);
    auto* signal = form2->findChild<telquinta::TSignalView*>("PaintBox2");
    auto* table = form2->findChild<telquinta::TCodeTableView*>("PaintBox3");
    // Column 1 selected, so it is the column the signal view and the code table show.
    tape->SetSelection(1, 1);
    QCoreApplication::processEvents();
    // Without shift reading, column 1 reads as E.
    QCOMPARE(tape->ColumnText(1), QStringLiteral("Spalte 2: E, 10000"));
    form2->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form2));
    tape->setFocus(Qt::TabFocusReason);
    // Alt+U is the mnemonic from "&Umschaltung beachten".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_U, Qt::AltModifier);
    QTRY_VERIFY(box->isChecked()); // a mnemonic clicks as an animated click does, a moment later
    QVERIFY(form2->Model().ShiftRead());
    QCoreApplication::processEvents();
    // The tape, its screen reader texts, the signal and the code table read the figure.
    QCOMPARE(form2->Model().Character(1), QStringLiteral("3"));
    // A shift column names the case it shifts to, and the others add the case they are read in.
    QCOMPARE(tape->ColumnText(0), QStringLiteral("Spalte 1: Ziffern, 11011"));
    QCOMPARE(tape->ColumnText(1), QStringLiteral("Spalte 2: 3 (Ziffern), 10000"));
    QCOMPARE(tape->ColumnText(3), QStringLiteral("Spalte 4: E (Buchstaben), 10000"));
    QCOMPARE(signal->Character(), QStringLiteral("3 (Ziffern)"));
    QVERIFY(signal->StepsText().startsWith(QStringLiteral("Spalte 2 (3 (Ziffern)), 150 ms")));
    // The code table marks the figure case and the row of the group "10000".
    QCOMPARE(table->MarkedCase(), telquinta::TCase::Figures);
    QCOMPARE(table->Rows().at(table->MarkedRow()).Group, QStringLiteral("10000"));
    QVERIFY(form2->findChild<QLabel*>("Label1")->text().contains(QStringLiteral("3 (Ziffern)")));
    // Off again, as function 1 reads.
    Click(box);
    // Turning it off reads column 1 as E again, and the shift column 0 as "?".
    QVERIFY(!box->isChecked());
    QCOMPARE(form2->Model().Character(1), QStringLiteral("E"));
    QCOMPARE(form2->Model().Character(0), QStringLiteral("?"));
    QCOMPARE(table->MarkedCase(), telquinta::TCase::Letters);
}

// Each row gives a text, a hole to click, the text afterwards and how the punched column then
// reads.
void Form2Test::PunchAndUndo_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("track");
    QTest::addColumn<QString>("punched");
    QTest::addColumn<QString>("character");

    // Track 1 of "10011" is punched: "11011", which still reads "?".
    QTest::newRow("hole punched") << "11000 10011" << 1 << 1 << "11000 11011"
                                  << "?";
    // Track 0 of "11000" had a hole, which the click closes.
    QTest::newRow("hole closed") << "11000 10011" << 0 << 0 << "01000 10011"
                                 << "?";
    // "10000" with track 1 punched is "11000", A.
    QTest::newRow("E to A") << "10000" << 0 << 1 << "11000"
                            << "A";
    // The column is split by a line break; track 4 is the final "0" after it, which becomes "1".
    QTest::newRow("across a line break") << "110\n00" << 0 << 4 << "110\n01"
                                         << "W";
}

// A click on a hole changes one character in Memo1 and Ctrl+Z undoes it. Space on the same track
// does the same punch and leaves Memo1's selection on the column.
void Form2Test::PunchAndUndo() {
    QFETCH(QString, text);
    QFETCH(int, column);
    QFETCH(int, track);
    QFETCH(QString, punched);
    QFETCH(QString, character);
    TForm2* form2 = Open();
    SetMemo1(text);
    const QString before = form2->Model().Bits(column);
    TTapeView* tape = Tape(form2);
    // ClickTrack works in viewport coordinates.
    ClickTrack(tape, column, track);
    QCOMPARE(Memo1()->Text(), punched);
    QCOMPARE(form2->Model().Character(column), character);
    // Ctrl+Z in Memo1 undoes the one replaced character.
    Memo1()->setFocus();
    // Ctrl+Z goes to Memo1, which must have the focus for it.
    QTest::keyClick(Memo1(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Memo1()->Text(), text);
    QCoreApplication::processEvents();
    // processEvents lets the tape read the undone text before its bits are compared.
    QCOMPARE(form2->Model().Bits(column), before);
    // Space on the focused track punches the same bit.
    tape->setFocus();
    // Up as many times as there are tracks reaches track 0; Down then reaches the clicked track.
    tape->SetSelection(column, column);
    for (int t = 0; t < TTapeModel::Tracks; ++t) {
        QTest::keyClick(tape, Qt::Key_Up);
    }
    for (int t = 0; t < track; ++t) {
        QTest::keyClick(tape, Qt::Key_Down);
    }
    QTest::keyClick(tape, Qt::Key_Space);
    QCOMPARE(Memo1()->Text(), punched);
    // After the punch, Memo1's selection starts where the column does.
    QCOMPARE(Memo1()->SelectionStart(), form2->Model().Start(column));
    Memo1()->setFocus();
    QTest::keyClick(Memo1(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Memo1()->Text(), text);
}

// Each row picks a format and either the whole tape or the selection.
void Form2Test::SaveImage_data() {
    QTest::addColumn<QString>("suffix");
    // true selects columns 1 and 2; false leaves one column selected, and so the whole tape is
    // saved.
    QTest::addColumn<bool>("selection"); // columns 2 to 3 selected, or one column
    QTest::newRow("PNG, whole tape") << "png" << false;
    QTest::newRow("SVG, whole tape") << "svg" << false;
    QTest::newRow("PNG, selected columns") << "png" << true;
    QTest::newRow("SVG, selected columns") << "svg" << true;
}

// Saves, reads the picture back and checks its size per strip and the holes of its first column.
void Form2Test::SaveImage() {
    QFETCH(QString, suffix);
    QFETCH(bool, selection);
    TForm2* form2 = Open();
    // 45 columns: more than one strip of the picture.
    SetMemo1(QStringLiteral("11000 10011 00100 ").repeated(15));
    // The whole tape, 45 columns, fills two strips (40 and 5); the selection, 2 columns, fills
    // one.
    if (selection) {
        Tape(form2)->SetSelection(1, 2);
    }
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("tape.") + suffix);
    QVERIFY(form2->SaveImage(file));
    QVERIFY(Fixture_.Boxes().Seen().isEmpty());

    QImage image;
    if (suffix == QStringLiteral("svg")) {
        QSvgRenderer svg(file);
        QVERIFY(svg.isValid());
        image = QImage(svg.viewBox().size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        svg.render(&painter);
    } else {
        // A picture of this few columns is drawn at twice the size, for printing and zooming.
        QVERIFY(image.load(file, "PNG"));
        // Halved so that both formats compare at the same scale.
        image = image.scaled(image.size() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    const int columns = selection ? 2 : 45;
    // Rounded up: (45 + 39) / 40 = 2 strips, (2 + 39) / 40 = 1.
    const int strips = (columns + TForm2::StripColumns - 1) / TForm2::StripColumns;
    // The width follows the widest strip: 40 columns for the tape, 2 for the selection.
    const int wide = std::min(columns, TForm2::StripColumns);
    // Plus a margin of 16 on each side; the hole checks below also start at x = 16.
    QCOMPARE(image.width(), static_cast<int>(std::ceil(32 + wide * TG::ColumnWidth)));
    // At least one tape height per strip, but less than one more.
    QVERIFY(image.height() >= static_cast<int>(strips * TG::Height));
    QVERIFY(image.height() < static_cast<int>((strips + 1) * TG::Height));
    // The first column drawn: "11000" (A), or "10011" (B) when the selection starts at column 2.
    const QString bits = selection ? QStringLiteral("10011") : QStringLiteral("11000");
    // The first column's centre, one margin in from the left.
    const int x = static_cast<int>(16 + TG::ColumnWidth / 2);
    for (int track = 0; track < TTapeModel::Tracks; ++track) {
        // A hole ('1') must be dark at its centre, with lightness under 80; a track without a hole
        // is light.
        const QColor centre = image.pixelColor(x, static_cast<int>(16 + TG::TrackCenter(track)));
        QVERIFY2((centre.lightness() < 80) == (bits[track] == u'1'),
                 qPrintable(QStringLiteral("track %1: %2").arg(track).arg(centre.name())));
    }
}

// Button1 asks for a file with the save dialog; "chosen.svg" typed there must give a valid SVG
// file.
void Form2Test::SaveThroughDialog() {
    TForm2* form2 = Open();
    SetMemo1(QStringLiteral("11000 10011"));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("chosen.svg"));
    // The dialog answered as a user answers it: a name typed, then Save.
    QTimer::singleShot(100, [&dir] {
        // The timer fires while the dialog is open, since Click returns only after it closes.
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog != nullptr);
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        dialog->setDirectory(dir.path());
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name != nullptr);
        name->setText(QStringLiteral("chosen.svg"));
        static_cast<QDialog*>(dialog)->accept(); // as the Save button does
    });
    // Button1 in the tape window, not the main window's Button1.
    Click(form2->findChild<QPushButton*>("Button1"));
    QVERIFY(QFile::exists(file));
    QVERIFY(QSvgRenderer(file).isValid());
}

// Three failures, each with one box: no bits and no file; a missing folder; and a folder that
// cannot be written, where the old file keeps its contents. Memo1 stays untouched.
void Form2Test::SaveErrors() {
    TForm2* form2 = Open();
    QTemporaryDir dir;
    // Nothing to save: said so, no file.
    SetMemo1(QStringLiteral("keine Bits"));
    // "keine Bits" has no bits, so there are no columns to save.
    QVERIFY(!form2->SaveImage(dir.filePath(QStringLiteral("empty.png"))));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("empty.png"))));
    // A folder that does not exist.
    SetMemo1(QStringLiteral("11000 10011"));
    // The folder "missing" does not exist under the temporary folder.
    QVERIFY(!form2->SaveImage(dir.filePath(QStringLiteral("missing/tape.png"))));
    // A file that cannot be replaced keeps what it held.
    const QString kept = dir.filePath(QStringLiteral("kept.svg"));
    {
        // An existing file with known contents, to show the failed save leaves it alone.
        QFile file(kept);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    // Without write permission on the folder, no replacement file can be created. Permissions are
    // restored before anything is checked, so the folder can be removed again.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    const bool refused = !form2->SaveImage(kept);
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile file(kept);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<telquinta::testing::SeenBox>& boxes = Fixture_.Boxes().Seen();
    // As root the save goes through, leaving only the first two boxes.
    QCOMPARE(boxes.size(), refused ? 3 : 2); // as root the folder stays writable
    if (refused) {
        QCOMPARE(file.readAll(), QByteArray("old"));
    }
    QCOMPARE(boxes[0].Caption, QStringLiteral("Achtung"));
    QCOMPARE(boxes[0].Text, QStringLiteral("Die Ergebnisanzeige enthält keine Bits."));
    QCOMPARE(boxes[1].Caption, QStringLiteral("Achtung"));
    QVERIFY(boxes[1].Text.startsWith(QStringLiteral("Das Bild konnte nicht gespeichert werden:")));
    // Memo1 is as it was.
    QCOMPARE(Memo1()->Text(), QStringLiteral("11000 10011"));
}

// One case for a picture and one for a printout, each into a missing folder, each with the
// beginning of its box text.
void Form2Test::NoWaitCursorUnderBoxes_data() {
    QTest::addColumn<bool>("print"); // or save
    QTest::addColumn<QString>("text");
    QTest::newRow("picture into a missing folder")
        << false << "Das Bild konnte nicht gespeichert werden:";
    QTest::newRow("printout into a missing folder")
        << true << "Der Lochstreifen konnte nicht gedruckt werden.";
}

// The failure's box must not come up under a wait cursor, and no override cursor may remain once
// the call returns.
void Form2Test::NoWaitCursorUnderBoxes() {
    QFETCH(bool, print);
    QFETCH(QString, text);
    TForm2* form2 = Open();
    SetMemo1(QStringLiteral("11000 10011"));
    QTemporaryDir dir;
    // The folder "missing" does not exist, so both the save and the print fail.
    const QString file = dir.filePath(print ? QStringLiteral("missing/tape.pdf")
                                            : QStringLiteral("missing/tape.png"));
    if (print) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        QVERIFY(!form2->Print(printer));
    } else {
        QVERIFY(!form2->SaveImage(file));
    }
    const QList<telquinta::testing::SeenBox>& boxes = Fixture_.Boxes().Seen();
    QCOMPARE(boxes.size(), 1);
    QVERIFY(boxes[0].Text.startsWith(text));
    // UnderWaitCursor records whether an override cursor was set while the box was shown.
    QVERIFY(!boxes[0].UnderWaitCursor);
    // The override cursor stack must be empty once the call returns.
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

// Each row says whether the user has a pictures folder: with one, the dialog opens there; without
// one, at home.
void Form2Test::DialogOpensInPictures_data() {
    QTest::addColumn<bool>("pictures"); // the user has a pictures folder
    QTest::newRow("pictures folder") << true;
    QTest::newRow("no pictures folder: home") << false;
}

// HOME and XDG_CONFIG_HOME point at a temporary folder, so the folders the platform reports lie
// inside it.
void Form2Test::DialogOpensInPictures() {
    QFETCH(bool, pictures);
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    // With pictures, "Pictures" under the new home; otherwise the home folder itself.
    const QString folder = pictures ? home.filePath(QStringLiteral("Pictures")) : home.path();
    QVERIFY(QDir().mkpath(folder));
    TForm2* form2 = Open();
    SetMemo1(QStringLiteral("11000 10011"));
    QString opened;
    // Records the folder the dialog opened in, then cancels it.
    QTimer::singleShot(100, [&opened] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog != nullptr);
        opened = dialog->directory().absolutePath();
        dialog->reject();
    });
    Click(form2->findChild<QPushButton*>("Button1"));
    // Restored before the comparison, so a failing compare cannot leave the environment changed
    // for the tests after it.
    qputenv("HOME", oldHome);
    qputenv("XDG_CONFIG_HOME", oldConfig);
    QCOMPARE(opened, QDir(folder).absolutePath());
}

// Prints 500 columns to a PDF file on A4 and expects at least two pages.
void Form2Test::PrintToPdf() {
    TForm2* form2 = Open();
    // 500 columns, twelve and a half strips: more than one page.
    SetMemo1(QStringLiteral("11000 10011 ").repeated(250));
    // "11000 10011 " 250 times is 500 columns: 12.5 strips of 40.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("tape.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QVERIFY(form2->Print(printer));
    QVERIFY(Fixture_.Boxes().Seen().isEmpty());
    QFile pdf(file);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray data = pdf.readAll();
    QVERIFY(data.startsWith("%PDF"));
    // "/Type /Page" is counted only when a newline, CR, space or '>' follows, so the "/Type
    // /Pages" of the page tree is not counted.
    const qsizetype pages = data.count("/Type /Page\n") + data.count("/Type /Page\r") +
                            data.count("/Type /Page ") + data.count("/Type /Page>");
    QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));
}

// A printout into a missing folder fails with exactly one box with this caption and text.
void Form2Test::PrintError() {
    TForm2* form2 = Open();
    SetMemo1(QStringLiteral("11000"));
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The folder "missing" does not exist, so the PDF file cannot be created.
    printer.setOutputFileName(dir.filePath(QStringLiteral("missing/tape.pdf")));
    QVERIFY(!form2->Print(printer));
    QCOMPARE(Fixture_.Boxes().Seen().size(), 1);
    QCOMPARE(Fixture_.Boxes().Seen()[0].Caption, QStringLiteral("Achtung"));
    QCOMPARE(Fixture_.Boxes().Seen()[0].Text,
             QStringLiteral("Der Lochstreifen konnte nicht gedruckt werden."));
}

QTEST_MAIN(Form2Test)
#include "form2_test.moc"
