// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the memo against Qt's own plain text view: the same keys, clicks, clipboard and input
// method sequences, applied to a memo and to a QPlainTextEdit of the same width, font and wrap
// mode, leave the same text, cursor, selection and undo history; and the memo read through the
// accessibility interfaces gives back its text, offsets and lines.
#include "memo/memo_view.h"
#include "platform/application.h"
#include "testing/test_support.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMetaProperty>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

using telquinta::TMemo;

namespace {

// A view under test: the memo or the plain text view, reached through the same few calls.
struct Editor {
    // Exactly one of Memo and Plain is set. Every accessor below branches on Memo alone, so a null
    // Memo means the plain view is used. Widget is the same object seen as a scroll area: Run
    // sends key and input method events to it and mouse events to its viewport.
    QAbstractScrollArea* Widget = nullptr;
    TMemo* Memo = nullptr;
    QPlainTextEdit* Plain = nullptr;

    // toRawText keeps the document's block ends as U+2029 and soft line breaks as U+2028. Mapping
    // both to '\n' lets the plain view's text compare equal to the memo's, whose texts the tests
    // write with '\n'.
    QString Text() const {
        if (Memo != nullptr) {
            return Memo->Text();
        }
        QString text = Plain->document()->toRawText();
        for (QChar& c : text) {
            if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) {
                c = u'\n';
            }
        }
        return text;
    }
    // Position is the moving end of the selection and Anchor its fixed end. The two are equal when
    // nothing is selected, so a State records the selection's direction as well as its extent.
    int Position() const {
        return Memo != nullptr ? Memo->Position() : Plain->textCursor().position();
    }
    int Anchor() const { return Memo != nullptr ? Memo->Anchor() : Plain->textCursor().anchor(); }
    // The plain view's undo stack lives in its document, so availability is asked there.
    // ShadowEditor loops on these two to walk the whole history.
    bool CanUndo() const {
        return Memo != nullptr ? Memo->isUndoAvailable() : Plain->document()->isUndoAvailable();
    }
    bool CanRedo() const {
        return Memo != nullptr ? Memo->isRedoAvailable() : Plain->document()->isRedoAvailable();
    }
    // Both arms of the conditional are void calls, which the language allows, so one line serves
    // either view.
    void Undo() const { Memo != nullptr ? Memo->undo() : Plain->undo(); }
    void Redo() const { Memo != nullptr ? Memo->redo() : Plain->redo(); }
    // QPlainTextEdit::setPlainText clears the plain view's undo and redo history. Each run in
    // ShadowEditor therefore starts its history at the given text.
    void SetText(const QString& text) const {
        if (Memo != nullptr) {
            Memo->SetText(text);
        } else {
            Plain->setPlainText(text);
        }
    }
    // A point just right of the gap before the character at position, in the viewport.
    QPoint PointAt(int position) const {
        // Both branches give a caret rectangle in viewport coordinates: the memo through
        // PositionRect, the plain view through a cursor placed at the same position.
        QRect rect;
        if (Memo != nullptr) {
            rect = Memo->PositionRect(position);
        } else {
            QTextCursor cursor(Plain->document());
            cursor.setPosition(position);
            rect = Plain->cursorRect(cursor);
        }
        // Two pixels right of the caret's left edge and on its middle row. For a left-to-right
        // character wider than four pixels this is nearer its leading edge, so a hit test resolves
        // to position and not to the gap after it. For example, a rect from (40,0) to (47,19)
        // gives the point (42,9).
        return {rect.left() + 2, rect.center().y()};
    }
};

// What a view shows after a sequence: its text, cursor and selection, and the clipboard.
struct State {
    QString Text;
    int Position = 0;
    int Anchor = 0;
    QString Clipboard;

    // The defaulted comparison checks all four members, so the clipboard is part of the outcome. A
    // view that copied or cut different text fails even when its text and cursor match.
    bool operator==(const State& other) const = default;
};

// Formats a State for failure messages, with text and clipboard quoted so leading or trailing
// spaces stay visible.
QString Describe(const State& state) {
    return QStringLiteral("\"%1\" cursor %2 anchor %3 clipboard \"%4\"")
        .arg(state.Text)
        .arg(state.Position)
        .arg(state.Anchor)
        .arg(state.Clipboard);
}

// Reads the clipboard at the moment of the snapshot, so every history entry also shows what the
// clipboard held then.
State Take(const Editor& editor) {
    return {editor.Text(), editor.Position(), editor.Anchor(),
            QGuiApplication::clipboard()->text()};
}

// Key names as the steps write them: an optional "C" (Control) and "S" (Shift) before a dash.
bool SendKey(QWidget* widget, const QString& step) {
    // Built once on first use. The single lower-case letters stand for the letter keys that the
    // rows press with Control: undo, redo, select all, copy, cut and paste.
    static const QHash<QString, Qt::Key> keys = {
        {"Left", Qt::Key_Left},     {"Right", Qt::Key_Right},  {"Up", Qt::Key_Up},
        {"Down", Qt::Key_Down},     {"Home", Qt::Key_Home},    {"End", Qt::Key_End},
        {"PgDn", Qt::Key_PageDown}, {"PgUp", Qt::Key_PageUp},  {"BS", Qt::Key_Backspace},
        {"Del", Qt::Key_Delete},    {"Enter", Qt::Key_Return}, {"Ins", Qt::Key_Insert},
        {"z", Qt::Key_Z},           {"y", Qt::Key_Y},          {"a", Qt::Key_A},
        {"c", Qt::Key_C},           {"x", Qt::Key_X},          {"v", Qt::Key_V},
    };
    // Without a dash the whole step is the key name and no modifier is pressed.
    QString name = step;
    Qt::KeyboardModifiers modifiers;
    const qsizetype dash = step.indexOf(u'-');
    // Only a dash after at least one character splits the step. For example, "CS-Left" gives the
    // prefix "CS" and the name "Left" with Control and Shift. The prefix is only tested for
    // containment, so "SC-Left" means the same.
    if (dash > 0) {
        const QString prefix = step.left(dash);
        name = step.mid(dash + 1);
        if (prefix.contains(u'C')) {
            modifiers |= Qt::ControlModifier;
        }
        if (prefix.contains(u'S')) {
            modifiers |= Qt::ShiftModifier;
        }
    }
    // An unknown name returns false, so Run can stop the whole run instead of skipping the step
    // silently.
    if (!keys.contains(name)) {
        return false;
    }
    // keyClick sends a press followed by a release of the key with the given modifiers.
    QTest::keyClick(widget, keys.value(name), modifiers);
    return true;
}

// Runs the steps: "t:text" types, "clip:text" puts text on the clipboard, "click:N",
// "sclick:N", "dclick:N", "tclick:N" click before character N (with Shift, twice, three
// times), "drag:N-M" selects by dragging, "dnd:N-M" drags the selection from character N and
// drops it before character M, "im:text" composes and "imc:text" commits through the input
// method, "ins:text" inserts as a program does, "psel:text" makes text the primary selection and
// "mclick:N" pastes it by a middle click before character N, "at:X,Y" clicks at that point of the
// viewport, anything else is a key.
void Run(const Editor& editor, const QStringList& steps) {
    // QAbstractScrollArea receives mouse input on its viewport, so clicks and drags go there. Keys
    // and input method events go to the scroll area itself.
    QWidget* widget = editor.Widget;
    QWidget* viewport = editor.Widget->viewport();
    for (const QString& step : steps) {
        // Only a colon after the first character makes a verb. Key steps such as "C-z" have none,
        // so their verb stays empty and they fall through to SendKey at the end.
        const qsizetype colon = step.indexOf(u':');
        const QString verb = colon > 0 ? step.left(colon) : QString();
        const QString argument = colon > 0 ? step.mid(colon + 1) : QString();
        if (verb == "t") {
            // Each character is sent as the text of its own key click with Key_unknown, so the
            // views see typing rather than one insertion. A high surrogate is sent together with
            // the unit after it. For example, "a😀" sends "a" and then the two-unit pair, and k
            // skips past the pair's second unit.
            for (qsizetype k = 0; k < argument.size(); ++k) {
                const qsizetype length = argument[k].isHighSurrogate() ? 2 : 1;
                QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, argument.mid(k, length),
                                    Qt::NoModifier);
                k += length - 1;
            }
        } else if (verb == "clip") {
            QGuiApplication::clipboard()->setText(argument);
        } else if (verb == "psel") {
            QGuiApplication::clipboard()->setText(argument, QClipboard::Selection);
        } else if (verb == "mclick") {
            // A middle click on X11 pastes the primary selection that a "psel" step has set.
            QTest::mouseClick(viewport, Qt::MiddleButton, {}, editor.PointAt(argument.toInt()));
        } else if (verb == "at") {
            // "at:16,8" clicks at viewport pixel (16,8), whatever text lies there. The
            // right-to-left rows use it to click beside the text instead of before a given
            // character.
            const QStringList xy = argument.split(u',');
            QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(xy[0].toInt(), xy[1].toInt()));
        } else if (verb == "click" || verb == "sclick") {
            // A Shift+click extends the selection from the anchor to the clicked gap.
            QTest::mouseClick(viewport, Qt::LeftButton,
                              verb == "sclick" ? Qt::ShiftModifier : Qt::NoModifier,
                              editor.PointAt(argument.toInt()));
        } else if (verb == "dclick" || verb == "tclick") {
            // A single click precedes mouseDClick, so the views get the whole press and release
            // sequence of a double click at one point. The "tclick" step's third click falls
            // inside the short interval set in initTestCase.
            const QPoint point = editor.PointAt(argument.toInt());
            QTest::mouseClick(viewport, Qt::LeftButton, {}, point);
            QTest::mouseDClick(viewport, Qt::LeftButton, {}, point);
            if (verb == "tclick") {
                QTest::mouseClick(viewport, Qt::LeftButton, {}, point);
            }
        } else if (verb == "ddrag") {
            // A double click held down and dragged: the selection grows by words.
            const QStringList ends = argument.split(u'-');
            const QPoint from = editor.PointAt(ends[0].toInt());
            const QPoint to = editor.PointAt(ends[1].toInt());
            // The double-click event is built by hand and sent while the button is still held
            // after the second press, so the moves that follow drag a word-wise selection until
            // the release.
            QTest::mouseClick(viewport, Qt::LeftButton, {}, from);
            QTest::mousePress(viewport, Qt::LeftButton, {}, from);
            QMouseEvent twice(QEvent::MouseButtonDblClick, from, viewport->mapToGlobal(from),
                              Qt::LeftButton, Qt::LeftButton, {});
            QApplication::sendEvent(viewport, &twice);
            QTest::mouseMove(viewport, (from + to) / 2);
            QTest::mouseMove(viewport, to);
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
        } else if (verb == "drag") {
            // Press at one end, pass the midpoint and release at the other, so the view sees
            // motion before the destination. When N is greater than M, as in "drag:45-3", the
            // selection is made backwards.
            const QStringList ends = argument.split(u'-');
            const QPoint from = editor.PointAt(ends[0].toInt());
            const QPoint to = editor.PointAt(ends[1].toInt());
            QTest::mousePress(viewport, Qt::LeftButton, {}, from);
            QTest::mouseMove(viewport, (from + to) / 2);
            QTest::mouseMove(viewport, to);
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
        } else if (verb == "dnd") {
            // The drag runs its own event loop from the first move on; the drop comes from
            // within it, through the platform's drag, as the pointer would bring it.
            const QStringList ends = argument.split(u'-');
            const QPoint from = editor.PointAt(ends[0].toInt());
            const QPoint to = editor.PointAt(ends[1].toInt());
            // The single shot is queued before the move because that move starts the drag, and the
            // call does not return until the drag ends. The timer then fires inside the drag's own
            // loop.
            QTest::mousePress(viewport, Qt::LeftButton, {}, from);
            QTimer::singleShot(0, viewport, [viewport, to] {
                QTest::mouseMove(viewport, to);
                QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
            });
            // Two pixels beyond the start drag distance, so the move is sure to cross the
            // threshold that starts a drag.
            QTest::mouseMove(viewport, from + QPoint(QApplication::startDragDistance() + 2, 0));
            // Lets events queued by the drop be handled before Take reads the state.
            QCoreApplication::processEvents();
        } else if (verb == "ins") {
            // A program's insertion goes straight to each view's insertion call, with no key
            // events.
            if (editor.Memo != nullptr) {
                editor.Memo->InsertText(argument);
            } else {
                editor.Plain->insertPlainText(argument);
            }
        } else if (verb == "im") {
            // The preedit string has no attributes and no commit string, so nothing is committed
            // by this event.
            QInputMethodEvent event(argument, {});
            QApplication::sendEvent(widget, &event);
        } else if (verb == "imc") {
            // Carries only a commit string. An empty one, as in "imc:", ends a composition without
            // adding text.
            QInputMethodEvent event;
            event.setCommitString(argument);
            QApplication::sendEvent(widget, &event);
        } else if (!SendKey(widget, step)) {
            // qFatal stops the whole run, so a misspelt step in a data row cannot pass unnoticed.
            qFatal("unknown step %s", qPrintable(step));
        }
    }
}

// A text of several wrapped lines at the views' width.
QString Prose() {
    // Four copies of a sentence with umlauts and ß, long enough to wrap over several lines at the
    // 300-pixel width set in initTestCase.
    return QStringLiteral("Fernschreiber übertragen jedes Zeichen in fünf Schritten, "
                          "und der Lochstreifen hält sie fest. ")
        .repeated(4);
}

} // namespace

// One memo and one QPlainTextEdit stand side by side in one window, created once and reused by
// every test function. Each test therefore sets its own text, and resets MaxLength or the
// read-only flag where it changes them.
class MemoTest : public QObject {
    Q_OBJECT

private:
    // Owns both views through the layout's reparenting, so deleting it in cleanupTestCase deletes
    // them too.
    QWidget* Window_ = nullptr;
    TMemo* Memo_ = nullptr;
    QPlainTextEdit* Plain_ = nullptr;

private slots:
    void initTestCase() {
        telquinta::testing::FormFixture::SetUp();
        // Short, so that waiting it out between the rows costs little.
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(150);
        Window_ = new QWidget;
        auto* layout = new QHBoxLayout(Window_);
        Memo_ = new TMemo;
        Plain_ = new QPlainTextEdit;
        // The font and frame of the program's memos, at one width.
        QFont font(QStringLiteral("Courier New"));
        font.setPixelSize(16);
        font.setBold(true);
        // Both views get the same font, fixed size and an always-on vertical scroll bar. Their
        // viewports therefore keep the same width whether or not the text overflows, and the
        // wrapping that the shadow rows compare depends on that width.
        for (QAbstractScrollArea* view : {static_cast<QAbstractScrollArea*>(Memo_),
                                          static_cast<QAbstractScrollArea*>(Plain_)}) {
            view->setFont(font);
            view->setFixedSize(300, 160);
            view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            layout->addWidget(view);
        }
        // The plain view then lets a Tab key move focus instead of typing a tab. The tab row sends
        // its tab as the text of an unknown key instead.
        Plain_->setTabChangesFocus(true);
        Window_->show();
        // The window must be exposed before the viewport widths are read, or the sizes compared
        // below may not yet be final.
        QVERIFY(QTest::qWaitForWindowExposed(Window_));
        QCOMPARE(Memo_->viewport()->width(), Plain_->viewport()->width());
    }

    void cleanupTestCase() { delete Window_; }

    // Each row is a start text and a list of steps in Run's notation. ShadowEditor runs every row
    // on both views and compares the results.
    void ShadowEditor_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("steps");
        // Holds ü, ß, ö and Ü, so moves and deletions over precomposed non-ASCII letters are
        // compared.
        const QString umlauts = QStringLiteral("Grüße aus Köln, Übermaß");
        QTest::newRow("typing merges into one step") << "" << QStringList{"t:Hallo Welt"};
        QTest::newRow("typing after moving back")
            << "" << QStringList{"t:abc", "Left", "Left", "t:X", "End", "t:yz"};
        QTest::newRow("typing after undo starts a new step")
            << "" << QStringList{"t:abc", "C-z", "t:de"};
        QTest::newRow("Backspace in a row") << umlauts << QStringList{"C-End", "BS", "BS", "BS"};
        QTest::newRow("Delete in a row") << umlauts << QStringList{"Del", "Del", "Del", "t:x"};
        QTest::newRow("Backspace after Delete")
            << umlauts << QStringList{"Right", "Right", "Del", "BS", "BS"};
        QTest::newRow("a typed character replaces the selection, typing joins it")
            << umlauts << QStringList{"S-Right", "S-Right", "t:Z", "t:Y"};
        QTest::newRow("line breaks are steps of their own")
            << "" << QStringList{"t:ab", "Enter", "t:cd", "Enter"};
        QTest::newRow("words and separators")
            << QStringLiteral("eins zwei, drei-vier (fünf)  sechs")
            << QStringList{"C-Right", "C-Right", "C-Right", "C-Right", "C-Right",
                           "CS-Left", "CS-Left", "BS",      "C-End",   "C-Left",
                           "C-Left",  "C-BS",    "C-Home",  "C-Del"};
        QTest::newRow("words across a line break")
            << QStringLiteral("eins\n\nzwei drei")
            << QStringList{"C-Right", "C-Right", "C-Right", "C-Right", "C-Left", "C-Left"};
        // Two characters beyond U+FFFF, each two UTF-16 units, so each Right, Backspace and Delete
        // must treat a pair as one character in both views.
        QTest::newRow("characters beyond U+FFFF")
            << QString::fromUtf8("a\U0001F600b\U0001F914c")
            << QStringList{"Right", "Right",   "BS",      "Left",
                           "Del",   "S-Right", "S-Right", "t:\U0001F600"};
        // An e with a combining acute and an o with two combining marks, so moves and deletions
        // are compared over clusters.
        QTest::newRow("combining marks")
            << QString::fromUtf8("e\u0301x o\u0308\u0323y")
            << QStringList{"Right", "S-Right", "Left", "Right", "BS", "End", "Left", "Left", "Del"};
        QTest::newRow("right-to-left text")
            << QString::fromUtf8("abc \u05E9\u05DC\u05D5\u05DD def")
            << QStringList{"Right",   "Right",   "Right", "Right",  "Right",
                           "S-Right", "S-Right", "t:X",   "C-Right"};
        QTest::newRow("end and start of a wrapped line")
            << Prose()
            << QStringList{"End", "t:|", "Down", "End", "S-Home", "t:_", "Up", "Up", "Home"};
        QTest::newRow("up and down keep the column")
            << Prose() << QStringList{"Right", "Right",  "Right",  "Down", "Down",
                                      "Up",    "S-Down", "S-Down", "BS"};
        QTest::newRow("up on the first line, down on the last")
            << QStringLiteral("ab\ncd")
            << QStringList{"Right", "Up",     "t:x", "Down", "Left", "Down",
                           "t:y",   "S-Left", "Up",  "S-Up", "t:z"};
        QTest::newRow("a selection collapses before a move")
            << umlauts << QStringList{"Right",  "S-Right", "S-Right", "Right",  "S-Left", "S-Left",
                                      "S-Left", "Left",    "S-End",   "C-Left", "t:w"};
        QTest::newRow("document start and end, selected")
            << umlauts << QStringList{"Right", "CS-End", "CS-Home", "C-End", "CS-Home", "t:n"};
        QTest::newRow("clipboard keys")
            << umlauts
            << QStringList{"S-End", "C-c", "C-End", "C-v", "C-Home", "S-Right", "C-x",  "End",
                           "C-v",   "C-a", "C-Ins", "End", "S-Ins",  "S-Left",  "S-Del"};
        // The first paste carries a line break, and the typed "q" after it is compared for whether
        // it joins the paste's undo step.
        QTest::newRow("a paste is one step, typing after it joins it")
            << umlauts
            << QStringList{"Right", "clip:Fern\nschreiber", "C-v", "t:q", "clip:xy", "C-v"};
        QTest::newRow("select all and type")
            << umlauts << QStringList{"C-a", "t:neu", "C-a", "Del", "t:x"};
        QTest::newRow("undo and redo keys")
            << "" << QStringList{"t:abc", "Enter", "t:d", "C-z", "C-z", "C-y", "CS-z", "t:e"};
        QTest::newRow("clicks") << Prose()
                                << QStringList{"click:5", "sclick:40", "t:_", "click:70", "t:^"};
        QTest::newRow("double click selects a word")
            << umlauts << QStringList{"dclick:2", "t:Hallo", "dclick:12", "C-c", "End", "C-v"};
        QTest::newRow("triple click selects the paragraph")
            << QStringLiteral("eins zwei\ndrei vier\nfünf") << QStringList{"tclick:12", "t:X"};
        QTest::newRow("dragging selects") << Prose() << QStringList{"drag:3-45", "BS"};
        QTest::newRow("dragging backwards selects") << Prose() << QStringList{"drag:45-3", "C-x"};
        QTest::newRow("input method composes and commits")
            << umlauts << QStringList{"End", "im:a", "im:ä", "imc:ä", "t:b", "im:x", "imc:"};
        QTest::newRow("input method replaces the selection")
            << umlauts << QStringList{"S-Right", "S-Right", "imc:ü"};
        // Selects "abc" and then pastes an empty clipboard both by Control+V and by Shift+Insert,
        // before a typed x decides what stayed selected.
        QTest::newRow("an empty paste keeps the selection")
            << QStringLiteral("abc def")
            << QStringList{"S-Right", "S-Right", "S-Right", "clip:", "C-v", "S-Ins", "t:x"};
        QTest::newRow("an empty paste after typing")
            << "" << QStringList{"t:ab", "clip:", "C-v", "t:cd"};
        QTest::newRow("a program's empty insertion")
            << QStringLiteral("abc") << QStringList{"End", "t:de", "ins:", "t:f", "S-Left", "ins:"};
        QTest::newRow("word deletion at the ends deletes nothing")
            << QStringLiteral("abc def")
            << QStringList{"t:x", "C-End", "C-Del", "C-Home", "C-BS", "End", "t:y"};
        QTest::newRow("double click on a punctuation mark")
            << QStringLiteral("eins, zwei (drei)")
            << QStringList{"dclick:4", "t:X", "dclick:12", "t:Y"};
        QTest::newRow("double click on a space")
            << QStringLiteral("eins zwei  drei")
            << QStringList{"dclick:4", "t:X", "dclick:11", "t:Y"};
        QTest::newRow("Shift+click after a double click extends by words")
            << QStringLiteral("eins zwei drei vier") << QStringList{"dclick:6", "sclick:12", "t:X"};
        QTest::newRow("Shift+click back after a double click")
            << QStringLiteral("eins zwei drei vier") << QStringList{"dclick:11", "sclick:2", "t:X"};
        QTest::newRow("a double click dragged into the next word")
            << QStringLiteral("eins zwei dreizehn vier") << QStringList{"ddrag:6-11", "t:X"};
        QTest::newRow("a double click dragged past the next word's middle")
            << QStringLiteral("eins zwei dreizehn vier") << QStringList{"ddrag:6-15", "t:X"};
        QTest::newRow("a double click dragged back")
            << QStringLiteral("eins zwei dreizehn vier") << QStringList{"ddrag:12-6", "t:X"};
        QTest::newRow("a tab typed as text")
            << QStringLiteral("ab") << QStringList{"End", "t:\t", "t:c"};
        QTest::newRow("an input method's commit after a paste, then typing")
            << "" << QStringList{"clip:00110 ", "C-v", "imc:x", "t:y"};
        QTest::newRow("typing, an input method's commit, typing")
            << "" << QStringList{"t:ab", "imc:c", "t:de"};
        // Digit groups after a leading "1-", long enough to wrap, so the views must break the line
        // at the same place.
        QTest::newRow("a break after a hyphen")
            << QStringLiteral("1- 12 34 56 78 90 12 34 56 78 90 12 34 56 78")
            << QStringList{"End", "t:|", "Down", "End", "t:_"};
        QTest::newRow("break opportunities of punctuation")
            << QStringLiteral("Fernschreib-Maschinen/Lochstreifen (5-Bit) über-tragen; ja")
            << QStringList{"End", "t:|", "Down", "End", "t:_"};
        QTest::newRow("a line that goes on in another script")
            << QString::fromUtf8("\u0D30\u20DD") + QString(73, u'0') << QStringList{"End", "t:|"};
        // An empty primary selection is pasted by a middle click at 5, and then "yz" is pasted at
        // 1.
        QTest::newRow("a middle click of an empty primary selection")
            << QStringLiteral("abc def")
            << QStringList{"S-Right", "S-Right", "psel:", "mclick:5", "t:x", "psel:yz", "mclick:1"};
        // Drag and drop rows are skipped in ShadowEditor unless the platform is xcb.
        QTest::newRow("a word moved by drag and drop")
            << QStringLiteral("Fernschreiber übertragen jedes Zeichen")
            << QStringList{"CS-Right", "dnd:3-31"};
        QTest::newRow("a word moved back by drag and drop")
            << QStringLiteral("Fernschreiber übertragen jedes Zeichen")
            << QStringList{"C-End", "CS-Left", "dnd:33-3"};
        // A Hebrew letter opens each text, so these paragraphs take a right-to-left direction and
        // the arrow keys move against the text order.
        const QString hebrewAb = QString::fromUtf8("\u05D0 ab");
        const QString hebrewWords =
            QString::fromUtf8("\u05D0\u05D1\u05D2 \u05D3\u05D4 abc de \u05D5\u05D6");
        QTest::newRow("a right-to-left paragraph: Right goes back")
            << hebrewAb << QStringList{"C-End", "Right", "Right", "Right", "t:X"};
        QTest::newRow("a right-to-left paragraph: Left goes on")
            << hebrewAb << QStringList{"Left", "Left", "Left", "t:X"};
        QTest::newRow("a right-to-left paragraph: Home and End")
            << hebrewAb << QStringList{"End", "Right", "Home", "Left", "t:X"};
        QTest::newRow("a right-to-left paragraph: Shift+Right selects back")
            << hebrewAb << QStringList{"C-End", "S-Right", "S-Right", "t:X"};
        QTest::newRow("a right-to-left paragraph: a selection collapses to its end by Left")
            << hebrewAb << QStringList{"Left", "Left", "S-Left", "Left", "t:X"};
        QTest::newRow("a right-to-left paragraph: words")
            << hebrewWords << QStringList{"C-Left", "C-Left", "C-Right", "CS-Left", "t:X"};
        QTest::newRow("a right-to-left paragraph after a left-to-right one")
            << QString::fromUtf8("abc \u05D0\u05D1\u05D2 def\n\u05D0 ab")
            << QStringList{"C-End", "Right", "Right", "Up", "t:X"};
        QTest::newRow("a left-to-right paragraph with a right-to-left run, down")
            << QString::fromUtf8("abc \u05D0\u05D1\u05D2 def\n\u05D0\u05D1\u05D2 abc def")
            << QStringList{"Right", "Right", "Down", "t:X"};
        QTest::newRow("a right-to-left paragraph whose first strong letter is isolated")
            << QString::fromUtf8(" \u2067\u05D0\u2069 x") << QStringList{"Right", "Left", "t:X"};
        // Fixed viewport points near the top row's left and right ends. The second point, at x
        // 250, lies inside the 300-pixel view.
        QTest::newRow("a click on a right-to-left line")
            << hebrewAb << QStringList{"at:16,8", "t:X", "at:250,8", "t:Y"};
        QTest::newRow("a click on a wrapped right-to-left line")
            << QString::fromUtf8("\u05D0\u05D1\u05D2\u05D3 ").repeated(10)
            << QStringList{"at:40,30", "t:X", "at:280,8", "t:Y"};
        // The tag's prefix "at MaxLength" makes ShadowEditor set the memo's MaxLength to the
        // text's 40 characters. The plain view has no limit, so the row agrees only if the memo
        // accepts each step here. For example, the selected x is replaced by y (still 40),
        // Backspace leaves 39, and the paste over all 39 leaves 39.
        QTest::newRow("at MaxLength, within it")
            << QString(40, u'x') << QStringList{"S-Right", "t:y", "BS", "C-a", "C-c", "C-v"};
    }

    void ShadowEditor() {
        // Set before the possible skip below, so a skipped row also leaves the default limit
        // behind it.
        Memo_->setMaxLength(TMemo::DefaultMaxLength);
        QFETCH(QString, text);
        QFETCH(QStringList, steps);
        // A drag and drop, and the primary selection, need a real display: the offscreen
        // platform has neither. These rows run on an X server (window_memo_test_x11).
        const bool needsX11 = std::any_of(steps.begin(), steps.end(), [](const QString& step) {
            return step.startsWith(u"dnd:") || step.startsWith(u"mclick:");
        });
        if (needsX11 && QGuiApplication::platformName() != u"xcb") {
            QSKIP("needs an X server's drag and drop and primary selection");
        }
        // Aggregates in the order Widget, Memo, Plain. Only the memo's Editor has Memo set.
        const Editor memo{Memo_, Memo_, nullptr};
        const Editor plain{Plain_, nullptr, Plain_};
        // A row is matched by its tag's prefix, since a data row has no column for the limit.
        const bool full = QByteArray(QTest::currentDataTag()).startsWith("at MaxLength");
        Memo_->setMaxLength(full ? static_cast<int>(text.size()) : TMemo::DefaultMaxLength);
        // One State per view, the memo's first, and one history per view in the same order.
        QList<State> seen;
        QList<QList<State>> histories;
        // Matching "click:" also catches sclick, dclick, tclick and mclick. Matching "drag:"
        // catches drag and ddrag but not dnd.
        const bool clicks = std::any_of(steps.begin(), steps.end(), [](const QString& step) {
            return step.contains(u"click:") || step.contains(u"drag:");
        });
        for (const Editor& editor : {memo, plain}) {
            if (clicks) {
                // A click within the interval after a double click is a triple click: each
                // view starts afresh.
                QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
            }
            // Both runs start from the same clipboard, so a paste before any copy sees the same
            // text, and the memo's copies cannot reach the plain view's run.
            QGuiApplication::clipboard()->setText(QStringLiteral("Ablage"));
            editor.SetText(text);
            // Each view is focused before its run, as a view that is typed into would be.
            editor.Widget->setFocus();
            Run(editor, steps);
            seen.append(Take(editor));
            // The history backwards to the start and forwards again.
            QList<State> history;
            // Up to 50 undos, each followed by a snapshot, then up to 50 redos, so the histories
            // compare how the edits were grouped into steps. If typing "Hallo Welt" is one step in
            // both views, each history has two entries: the empty text after the undo and the
            // typed text after the redo.
            for (int i = 0; i < 50 && editor.CanUndo(); ++i) {
                editor.Undo();
                history.append(Take(editor));
            }
            for (int i = 0; i < 50 && editor.CanRedo(); ++i) {
                editor.Redo();
                history.append(Take(editor));
            }
            histories.append(history);
        }
        if (needsX11) {
            // Where the X server's pointer ends after a drop, Qt's view puts its cursor; only
            // the text is the drop's own.
            seen[0].Position = seen[0].Anchor = seen[1].Position = seen[1].Anchor = 0;
        }
        // The message shows both States on aligned lines, the memo's first.
        QVERIFY2(seen[0] == seen[1],
                 qPrintable("memo " + Describe(seen[0]) + "\nQt   " + Describe(seen[1])));
        QStringList differences;
        // Walks the longer history. A missing entry shows as "-", so a view with one more step
        // reports a difference at that index instead of being cut off.
        for (qsizetype i = 0; i < std::max(histories[0].size(), histories[1].size()); ++i) {
            const QString mine =
                i < histories[0].size() ? Describe(histories[0][i]) : QStringLiteral("-");
            const QString theirs =
                i < histories[1].size() ? Describe(histories[1][i]) : QStringLiteral("-");
            if (mine != theirs) {
                differences.append(
                    QStringLiteral("step %1: memo %2\n        Qt   %3").arg(i).arg(mine, theirs));
            }
        }
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join(u'\n')));
    }

    // Lines lie as far apart as in Qt's view of the same font, so that a page holds as many.
    void LinePitch() {
        // Seven short lines that do not wrap, so each line's start is also its offset in the plain
        // view's text.
        const QString text = QStringLiteral("eins\nzwei\ndrei\nvier\nfünf\nsechs\nsieben");
        Memo_->SetText(text);
        Plain_->setPlainText(text);
        // Each line's top is measured from the first line's top in both views, so differing top
        // margins do not count, only the distance between lines.
        for (int line = 1; line < 7; ++line) {
            const auto position = static_cast<int>(Memo_->LineStart(line));
            QTextCursor cursor(Plain_->document());
            cursor.setPosition(position);
            QCOMPARE(Memo_->PositionRect(position).top() - Memo_->PositionRect(0).top(),
                     Plain_->cursorRect(cursor).top() -
                         Plain_->cursorRect(QTextCursor(Plain_->document())).top());
        }
    }

    // The cursor stands where Qt's view draws it, before every character, in paragraphs of
    // either direction.
    void CaretPlaces_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("right to left") << QString::fromUtf8("\u05D0 ab");
        QTest::newRow("right to left, spaces at the end") << QString::fromUtf8("\u05D0\u05D1 ab  ");
        QTest::newRow("left to right with a right-to-left run")
            << QString::fromUtf8("abc \u05D0\u05D1\u05D2 def");
        QTest::newRow("digits before the first strong letter")
            << QString::fromUtf8("00110 10011 \u05D0\u05D1");
        QTest::newRow("an isolate before the first strong letter")
            << QString::fromUtf8(" \u2067\u05D0\u2069 x");
        QTest::newRow("wrapped right to left, then left to right")
            << QString::fromUtf8("\u05D0\u05D1\u05D2\u05D3 ").repeated(14) +
                   QString::fromUtf8("\u05D0\nabc \u05D0 def");
        // Each line is laid out on its own: the runs at its end do not see the next line's.
        QTest::newRow("a neutral at a right-to-left line's end before a left-to-right word")
            << QString::fromUtf8("\u05D0\u05D1\u05D2\u05D3 ").repeated(14) +
                   QString::fromUtf8("abc de, fgh");
    }

    // Compares every gap from 0 through text.size(), the gap after the last character included.
    // Only the top-left corner is compared, not the caret's width or height.
    void CaretPlaces() {
        QFETCH(QString, text);
        Memo_->setMaxLength(TMemo::DefaultMaxLength);
        Memo_->SetText(text);
        Plain_->setPlainText(text);
        QStringList differences;
        for (int position = 0; position <= text.size(); ++position) {
            QTextCursor cursor(Plain_->document());
            cursor.setPosition(position);
            const QRect theirs = Plain_->cursorRect(cursor);
            const QRect mine = Memo_->PositionRect(position);
            if (mine.topLeft() != theirs.topLeft()) {
                differences.append(QStringLiteral("%1: memo %2,%3 Qt %4,%5")
                                       .arg(position)
                                       .arg(mine.x())
                                       .arg(mine.y())
                                       .arg(theirs.x())
                                       .arg(theirs.y()));
            }
        }
        // With Continue, only the next check in that one row is expected to fail. All other rows
        // must pass it.
        QEXPECT_FAIL("a neutral at a right-to-left line's end before a left-to-right word",
                     "the line's layout lacks the paragraph's context after it", Continue);
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join(u'\n')));
    }

    // --- the line index -------------------------------------------------------------------

    void LinesAfterEdits_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("alphabet"); // what the edits type
        QTest::newRow("prose") << Prose() << QStringLiteral("ab cdefg hij,. ");
        QTest::newRow("code groups")
            << QStringLiteral("00110 10011 11000 ").repeated(12) << QStringLiteral("01 \n");
        // A right-to-left letter, a run of spaces longer than a line and a letter: the line's
        // first look decides nothing, and the next must stop at the text's end.
        QTest::newRow("a letter after a long run of spaces")
            << QString::fromUtf8("\u05D0") + QString(300, u' ') + u'x'
            << QString::fromUtf8(" x\u05D0");
        QTest::newRow("paragraphs of both directions")
            << QString::fromUtf8("\u05D0\u05D1 abc de\n12 fg \u05D2 ").repeated(8)
            << QString::fromUtf8("\u05D0a1 \n\u2067\u2069");
        QTest::newRow("mixed scripts and controls")
            << QString::fromUtf8("\u0D30\u20DD") + QString(73, u'0') +
                   QString::fromUtf8(" \u4E00\u4E8C \u0085\uFEFF \U0001F1E9\U0001F1EA x")
            << QString::fromUtf8("0 \u4E00\u0085\uFEFF\u05D0-");
    }

    // Random edits through the memo, seeded: after each one the lines it updated, and their
    // directions, are those a fresh layout of the whole text finds.
    void LinesAfterEdits() {
        QFETCH(QString, text);
        QFETCH(QString, alphabet);
        Memo_->setMaxLength(TMemo::DefaultMaxLength);
        // A fixed seed gives the same 150 edits on every run, so a failure repeats with the same
        // message.
        QRandomGenerator random(20261217);
        // For each laid-out line: its start offset and the two direction flags the memo keeps for
        // it.
        const auto starts = [this] {
            QList<std::tuple<qsizetype, bool, bool>> all;
            for (qsizetype line = 0; line < Memo_->LineCount(); ++line) {
                all.append({Memo_->LineStart(line), Memo_->LineRightToLeft(line),
                            Memo_->LineMovesRightToLeft(line)});
            }
            return all;
        };
        Memo_->SetText(text);
        for (int edit = 0; edit < 150; ++edit) {
            // from lies in 0 through length, and to lies up to three further but within the text.
            // For example, with length 10 and from 9, a draw of 3 gives to 10. The added text has
            // 0 to 5 characters, so an edit may delete, insert, replace or do nothing.
            const auto length = static_cast<int>(Memo_->Length());
            const int from = random.bounded(length + 1);
            const int to = std::min(length, from + random.bounded(4));
            QString added;
            for (int k = random.bounded(6); k > 0; --k) {
                added.append(alphabet.at(random.bounded(static_cast<int>(alphabet.size()))));
            }
            Memo_->Replace(from, to, added, telquinta::TMemoUndo::Kind::Separate);
            // The lines as the edit left them. SetText on the same text then lays out the whole
            // text afresh for the comparison, and the text carries over into the next edit.
            const auto updated = starts();
            const QString now = Memo_->Text();
            Memo_->SetText(now);
            QVERIFY2(updated == starts(), qPrintable(QStringLiteral("edit %1: %2..%3 by \"%4\"")
                                                         .arg(edit)
                                                         .arg(from)
                                                         .arg(to)
                                                         .arg(added)));
        }
    }

    // --- screen readers ----------------------------------------------------------------------

    void AccessibleText_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("words and lines") << Prose();
        QTest::newRow("paragraphs") << QStringLiteral("eins zwei\n\ndrei, vier. Fünf!\nsechs");
        QTest::newRow("beyond the BMP and marks")
            << QString::fromUtf8("Gru\u0308\u00DFe \U0001F600 und e\u0301 ende");
        QTest::newRow("empty") << QString();
    }

    void AccessibleText() {
        QFETCH(QString, text);
        Memo_->setMaxLength(TMemo::DefaultMaxLength);
        Memo_->SetText(text);
        // Qt finds the memo's accessible interface through its registered factory. The checks
        // below fail if there is none.
        QAccessibleInterface* memo = QAccessible::queryAccessibleInterface(Memo_);
        QVERIFY(memo != nullptr);
        QCOMPARE(memo->role(), QAccessible::EditableText);
        QVERIFY(memo->state().editable && memo->state().multiLine);
        QAccessibleTextInterface* reading = memo->textInterface();
        QVERIFY(reading != nullptr);
        const auto length = static_cast<int>(text.size());
        QCOMPARE(reading->characterCount(), length);
        QCOMPARE(reading->text(0, length), text);
        // text takes start and end offsets, while mid takes start and length, so (2, 7) matches
        // mid(2, 5).
        QCOMPARE(reading->text(2, 7), text.mid(2, 5));
        // Each kind of unit covers the text without gaps, each unit as the text has it, and the
        // unit after one begins where it ends.
        const QList<QAccessible::TextBoundaryType> kinds = {
            QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::LineBoundary,
            QAccessible::ParagraphBoundary, QAccessible::SentenceBoundary};
        for (const QAccessible::TextBoundaryType kind : kinds) {
            int offset = 0;
            // A failed QVERIFY2 returns from the test, so the loop only goes on when end exceeds
            // offset. Each pass therefore moves forward, and the loop ends.
            while (offset < length) {
                int start = -1;
                int end = -1;
                const QString unit = reading->textAtOffset(offset, kind, &start, &end);
                QVERIFY2(start <= offset && offset < end,
                         qPrintable(QStringLiteral("kind %1 at %2: %3-%4")
                                        .arg(kind)
                                        .arg(offset)
                                        .arg(start)
                                        .arg(end)));
                QCOMPARE(unit, text.mid(start, end - start));
                int nextStart = -1;
                int nextEnd = -1;
                const QString next = reading->textAfterOffset(offset, kind, &nextStart, &nextEnd);
                // Only when a unit follows: it must begin where this one ends, and asking before
                // its start must give this unit back.
                if (end < length) {
                    QCOMPARE(nextStart, end);
                    QCOMPARE(next, text.mid(nextStart, nextEnd - nextStart));
                    int backStart = -1;
                    int backEnd = -1;
                    reading->textBeforeOffset(nextStart, kind, &backStart, &backEnd);
                    QCOMPARE(backStart, start);
                    QCOMPARE(backEnd, end);
                }
                offset = end;
            }
        }
        // Characters: the graphemes; a character beyond the BMP is one of them.
        if (text.contains(QString::fromUtf8("\U0001F600"))) {
            const auto at = static_cast<int>(text.indexOf(QString::fromUtf8("\U0001F600")));
            int start = -1;
            int end = -1;
            reading->textAtOffset(at + 1, QAccessible::CharBoundary, &start, &end);
            QCOMPARE(start, at);
            QCOMPARE(end, at + 2);
        }
        // Lines are the memo's lines as laid out.
        for (qsizetype line = 0; line < Memo_->LineCount(); ++line) {
            int start = -1;
            int end = -1;
            reading->textAtOffset(static_cast<int>(Memo_->LineStart(line)),
                                  QAccessible::LineBoundary, &start, &end);
            QCOMPARE(start, static_cast<int>(Memo_->LineStart(line)));
        }
        // Rectangles of the characters in view lie inside the view, and the offset at a
        // rectangle's middle is its character.
        const QRect view(Memo_->viewport()->mapToGlobal(QPoint(0, 0)), Memo_->viewport()->size());
        for (int offset = 0; offset < length; ++offset) {
            // A newline, the second half of a pair and a nonspacing mark are skipped, since no
            // point leads back to them as a character of their own.
            if (text[offset] == u'\n' || text[offset].isLowSurrogate() ||
                text[offset].category() == QChar::Mark_NonSpacing) {
                continue;
            }
            const QRect rect = reading->characterRect(offset);
            // Stops once a character's top comes within one Pitch of the viewport's bottom, where
            // rows begin to be cut off.
            if (rect.top() >= view.bottom() - Memo_->Pitch()) {
                break; // out of view from here on
            }
            QVERIFY2(view.contains(rect.topLeft()), qPrintable(QString::number(offset)));
            QVERIFY(rect.width() > 0);
            // The point lies a quarter width left of the centre, well inside the character's
            // rectangle.
            QCOMPARE(reading->offsetAtPoint(rect.center() - QPoint(rect.width() / 4, 0)), offset);
        }
        // The caret and the selection, read and set.
        reading->setSelection(0, 1, std::min(4, length));
        if (length >= 4) {
            QCOMPARE(reading->selectionCount(), 1);
            int start = -1;
            int end = -1;
            reading->selection(0, &start, &end);
            QCOMPARE(start, 1);
            QCOMPARE(end, 4);
            QCOMPARE(Memo_->SelectedText(), text.mid(1, 3));
        }
        // Setting the cursor replaces the selection, so none is left.
        reading->setCursorPosition(0);
        QCOMPARE(reading->cursorPosition(), 0);
        QCOMPARE(reading->selectionCount(), 0);
        // Editing: inserted, replaced and deleted as the interface asks, each a step to undo.
        QAccessibleEditableTextInterface* editing = memo->editableTextInterface();
        QVERIFY(editing != nullptr);
        // "Neu " is inserted, its first three characters are replaced by "Alt", and then all four
        // are deleted. One undo brings back "Alt " + text, so the deletion was a step of its own.
        editing->insertText(0, QStringLiteral("Neu "));
        QCOMPARE(Memo_->Text(), "Neu " + text);
        editing->replaceText(0, 3, QStringLiteral("Alt"));
        QCOMPARE(Memo_->Text(), "Alt " + text);
        editing->deleteText(0, 4);
        QCOMPARE(Memo_->Text(), text);
        Memo_->undo();
        QCOMPARE(Memo_->Text(), "Alt " + text);
    }

    void AccessibleReadOnly() {
        Memo_->SetText(QStringLiteral("fest"));
        Memo_->setReadOnly(true);
        QAccessibleInterface* memo = QAccessible::queryAccessibleInterface(Memo_);
        QVERIFY(memo->state().readOnly);
        // An insertion through the interface while read-only must leave the text as it was.
        memo->editableTextInterface()->insertText(0, QStringLiteral("x"));
        QCOMPARE(Memo_->Text(), QStringLiteral("fest"));
        // Restored because the other test functions edit the same memo.
        Memo_->setReadOnly(false);
    }

    // --- drag and drop --------------------------------------------------------------------------

    // Qt's view takes the text out and puts it back, an undo step that changes nothing; the
    // memo records none.
    void DropOntoItself() {
        if (QGuiApplication::platformName() != u"xcb") {
            QSKIP("needs an X server's drag and drop");
        }
        Memo_->setMaxLength(TMemo::DefaultMaxLength);
        Memo_->SetText(QStringLiteral("Fernschreiber übertragen jedes Zeichen"));
        Memo_->setFocus();
        // "Fernschreiber " has 14 characters, so 14 to 24 selects "übertragen".
        Memo_->SetSelection(14, 24);
        // Drags from inside the selection and drops at 19, which is also inside it. The typed x
        // then lands at 19, after "übert".
        Run({Memo_, Memo_, nullptr}, {"dnd:16-19", "t:x"});
        // The selection gave way to the cursor where it was dropped: the key replaced nothing.
        QCOMPARE(Memo_->Text(), QStringLiteral("Fernschreiber übertxragen jedes Zeichen"));
        // A single undo takes out only the x and gives back the text as set.
        Memo_->undo();
        QCOMPARE(Memo_->Text(), QStringLiteral("Fernschreiber übertragen jedes Zeichen"));
    }

    void DropFromOutside() {
        Memo_->setMaxLength(TMemo::DefaultMaxLength);
        Memo_->SetText(QStringLiteral("Fernschreiber"));
        QMimeData data;
        data.setText(QStringLiteral("XY"));
        const auto drop = [&] {
            // Just right of the caret's centre at 4, so the drop resolves to the gap after "Fern".
            const QPoint point = Memo_->PositionRect(4).center() + QPoint(2, 0);
            // The enter event is sent first, and its acceptance is the result, since a view that
            // refuses the enter takes no drop.
            QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(Memo_->viewport(), &enter);
            QDropEvent event(point, Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(Memo_->viewport(), &event);
            return enter.isAccepted();
        };
        QVERIFY(drop());
        QCOMPARE(Memo_->Text(), QStringLiteral("FernXYschreiber"));
        // The cursor ends after the dropped text: 4 + 2 = 6.
        QCOMPARE(Memo_->Position(), 6);
        // Beyond MaxLength the drop is refused whole; read-only, it is not taken at all.
        Memo_->setMaxLength(static_cast<int>(Memo_->Length()) + 1);
        drop();
        QCOMPARE(Memo_->Text(), QStringLiteral("FernXYschreiber"));
        Memo_->setMaxLength(TMemo::DefaultMaxLength);
        Memo_->setReadOnly(true);
        QVERIFY(!drop());
        Memo_->setReadOnly(false);
        QCOMPARE(Memo_->Text(), QStringLiteral("FernXYschreiber"));
        // One undo goes back to "Fernschreiber", so the refused and read-only drops added no
        // steps.
        Memo_->undo();
        QCOMPARE(Memo_->Text(), QStringLiteral("Fernschreiber"));
    }

    // --- the plainText property and the context menu ----------------------------------------

    void PlainTextProperty() {
        // The spy connects by the signal's string signature and counts every emission of
        // textChanged.
        QSignalSpy changed(Memo_, SIGNAL(textChanged()));
        QVERIFY(Memo_->setProperty("plainText", QStringLiteral("von außen")));
        QCOMPARE(Memo_->Text(), QStringLiteral("von außen"));
        QCOMPARE(Memo_->property("plainText").toString(), QStringLiteral("von außen"));
        // At least one emission is required, so a setter that emits more than once still passes.
        QVERIFY(changed.count() >= 1);
        const QMetaProperty property =
            Memo_->metaObject()->property(Memo_->metaObject()->indexOfProperty("plainText"));
        QVERIFY(property.hasNotifySignal());
        // The user property is the one that Qt's item delegates and QDataWidgetMapper read and
        // write by default.
        QVERIFY(property.isUser());
    }

    void ContextMenu_data() {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("edited");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("clipboard");
        // Each row gives selection, edit, read-only state and clipboard text. ContextMenu derives
        // from them which menu entries must exist and be enabled.
        QTest::newRow("fresh text") << false << false << false << "Ablage";
        QTest::newRow("a selection after an edit") << true << true << false << "Ablage";
        QTest::newRow("read-only with a selection") << true << false << true << "Ablage";
        QTest::newRow("an empty clipboard") << true << false << false << "";
    }

    void ContextMenu() {
        QFETCH(bool, selected);
        QFETCH(bool, edited);
        QFETCH(bool, readOnly);
        QFETCH(QString, clipboard);
        Memo_->SetText(QStringLiteral("Lochstreifen"));
        // An edit by keystrokes leaves an undo step, so "Rückgängig" is enabled only in the edited
        // row.
        if (edited) {
            Memo_->setFocus();
            QTest::keyClick(Memo_, Qt::Key_End);
            QTest::keyClicks(Memo_, QStringLiteral("!"));
        }
        if (selected) {
            Memo_->SetSelection(0, 4);
        }
        Memo_->setReadOnly(readOnly);
        QGuiApplication::clipboard()->setText(clipboard);
        // createStandardContextMenu hands the menu to the caller, so unique_ptr deletes it at the
        // end of the test.
        const std::unique_ptr<QMenu> menu(Memo_->createStandardContextMenu());
        // Pasting is offered as Qt's view offers it.
        Plain_->setReadOnly(readOnly);
        const std::unique_ptr<QMenu> theirs(Plain_->createStandardContextMenu());
        Plain_->setReadOnly(false);
        const auto pasteEnabled = [](const QMenu& of) {
            // Both menus are searched for the action named "edit-paste". A missing action counts
            // as disabled.
            const auto* paste = of.findChild<QAction*>(QStringLiteral("edit-paste"));
            return paste != nullptr && paste->isEnabled();
        };
        QCOMPARE(pasteEnabled(*menu), pasteEnabled(*theirs));
        QMap<QString, bool> entries;
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator()) {
                // Removing '&' drops the mnemonic markers, so "&Kopieren" compares as "Kopieren".
                entries.insert(action->text().remove(u'&'), action->isEnabled());
            }
        }
        Memo_->setReadOnly(false);
        QMap<QString, bool> expected;
        // A read-only menu must show only "Kopieren" and "Alles auswählen". The map comparison
        // also fails on an extra or a missing entry.
        if (!readOnly) {
            expected.insert(QString::fromUtf8("Rückgängig"), edited);
            expected.insert(QStringLiteral("Wiederherstellen"), false);
            expected.insert(QStringLiteral("Ausschneiden"), selected);
            expected.insert(QStringLiteral("Einfügen"), !clipboard.isEmpty());
            expected.insert(QStringLiteral("Löschen"), selected);
        }
        expected.insert(QStringLiteral("Kopieren"), selected);
        expected.insert(QStringLiteral("Alles auswählen"), true);
        QCOMPARE(entries, expected);
    }
};

// Creates the application and runs every private slot of MemoTest in declaration order, each data
// function before its test.
QTEST_MAIN(MemoTest)
#include "memo_test.moc"
