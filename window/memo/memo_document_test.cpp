// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the memo's document without a view (its edits, undo steps, signals and storage) and
// of the memo's whole text, wrap choice, limit and context menu.
#include "memo/memo_document.h"
#include "memo/memo_moves.h"
#include "memo/memo_view.h"
#include "testing/test_support.h"

#include <QClipboard>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <memory>

using telquinta::TMemo;
using telquinta::TMemoDocument;
using telquinta::TMemoUndo;

class MemoDocumentTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { telquinta::testing::FormFixture::SetUp(); }

    // --- the document alone ----------------------------------------------------------------

    // Edits, undo and redo on a document with no view: each row a series of replacements, then
    // undo steps, and the text and the undo cursor after each.
    void DocumentEditsAndUndo_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QList<int>>("edits"); // from, to, index into added, kind
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<QStringList>("afterUndo");
        QTest::addColumn<QList<int>>("cursors");
        const int typing = static_cast<int>(TMemoUndo::Kind::Typing);
        const int separate = static_cast<int>(TMemoUndo::Kind::Separate);
        const int erasing = static_cast<int>(TMemoUndo::Kind::Erasing);
        QTest::newRow("typing merges")
            << "ab" << QList<int>{2, 2, 0, typing, 3, 3, 1, typing} << QStringList{"c", "d"}
            << QStringList{"ab"} << QList<int>{2};
        QTest::newRow("a paste is a step of its own")
            << "ab" << QList<int>{2, 2, 0, typing, 3, 3, 1, separate} << QStringList{"c", "XYZ"}
            << QStringList{"abc", "ab"} << QList<int>{3, 2};
        QTest::newRow("backspaces merge")
            << "abcd" << QList<int>{3, 4, 0, erasing, 2, 3, 0, erasing} << QStringList{""}
            << QStringList{"abcd"} << QList<int>{4};
        QTest::newRow("a replaced selection")
            << "Fernschreiber" << QList<int>{0, 4, 0, separate} << QStringList{"Tele"}
            << QStringList{"Fernschreiber"} << QList<int>{4};
    }

    void DocumentEditsAndUndo() {
        QFETCH(QString, start);
        QFETCH(QList<int>, edits);
        QFETCH(QStringList, added);
        QFETCH(QStringList, afterUndo);
        QFETCH(QList<int>, cursors);
        TMemoDocument document;
        QVERIFY(document.SetText(start));
        QVERIFY(!document.CanUndo());
        QString expected = start;
        for (qsizetype k = 0; k + 3 < edits.size(); k += 4) {
            const QString& text = added[edits[k + 2]];
            document.Replace(edits[k], edits[k + 1], text,
                             static_cast<TMemoUndo::Kind>(edits[k + 3]));
            expected.replace(edits[k], edits[k + 1] - edits[k], text);
            QCOMPARE(document.Text(), expected);
        }
        const QString done = document.Text();
        for (qsizetype k = 0; k < afterUndo.size(); ++k) {
            QCOMPARE(document.Undo(), cursors[k]);
            QCOMPARE(document.Text(), afterUndo[k]);
        }
        QVERIFY(!document.CanUndo());
        QCOMPARE(document.Undo(), -1);
        while (document.CanRedo()) {
            document.Redo();
        }
        QCOMPARE(document.Text(), done);
    }

    // What follows the document hears every change once, in order, with the lines already up to
    // date; a text set anew is one change and a reset.
    void DocumentSignals() {
        TMemoDocument document;
        document.SetLayout(QFont(), 200);
        QList<QList<int>> changes;
        QList<qsizetype> linesSeen;
        int resets = 0;
        connect(&document, &TMemoDocument::ContentsChange, this,
                [&](int position, int removed, int added) {
                    changes.append({position, removed, added});
                    // A reader in the signal sees the new text and its lines.
                    linesSeen.append(document.Lines().LineOf(static_cast<int>(document.Length())));
                });
        connect(&document, &TMemoDocument::Reset, this, [&] { ++resets; });
        QSignalSpy undo(&document, &TMemoDocument::undoAvailable);
        document.SetText("eins\nzwei");
        document.Replace(4, 4, "\ndrei", TMemoUndo::Kind::Separate);
        document.Replace(0, 0, QString(), TMemoUndo::Kind::Separate); // changes nothing
        document.Undo();
        QCOMPARE(changes, (QList<QList<int>>{{0, 0, 9}, {4, 0, 5}, {4, 5, 0}}));
        QCOMPARE(linesSeen, (QList<qsizetype>{1, 2, 1}));
        QCOMPARE(resets, 1);
        QCOMPARE(undo.count(), 2); // on with the edit, off with its undo
        QCOMPARE(document.UndoStack().Count(), std::size_t{1});
    }

    // A line break however it came in is one "\n", in a text set and in an edit alike.
    void DocumentNormalizesBreaks() {
        TMemoDocument document;
        document.SetText(QStringLiteral("a\r\nb\rc") + QChar(0x2028) + "d" + QChar(0x2029));
        QCOMPARE(document.Text(), QString("a\nb\nc\nd\n"));
    }

    // The text keeps room ahead: neither the first key after a text is set, however it was
    // given, nor the keys after it copy the text to a new place.
    void DocumentStorageDoesNotCopyOnTyping_data() {
        QTest::addColumn<int>("given");
        QTest::newRow("made by Storage") << 0;
        QTest::newRow("a copy the caller keeps") << 1;
        QTest::newRow("exactly sized, handed over") << 2;
    }

    void DocumentStorageDoesNotCopyOnTyping() {
        QFETCH(int, given);
        constexpr qsizetype size = 1 << 20;
        QString text;
        if (given == 0) {
            text = TMemoDocument::Storage(size);
            std::fill(text.data(), text.data() + size, QChar(u'0'));
        } else {
            text = QString(size, u'0');
        }
        TMemoDocument document;
        if (given == 1) {
            document.SetText(text);
        } else {
            document.SetText(std::move(text));
        }
        const QChar* place = document.TextView().data();
        for (int key = 0; key < 100; ++key) {
            document.Replace(0, 0, "1", TMemoUndo::Kind::Typing);
            document.Replace(key, key, "1", TMemoUndo::Kind::Typing);
            QCOMPARE(document.TextView().data(), place);
        }
        QCOMPARE(document.Length(), size + 200);
        if (given == 1) {
            // The caller's copy untouched.
            QCOMPARE(text.size(), size);
            QVERIFY(text.count(u'1') == 0);
        }
    }

    // The moves against Qt's own cursor, on a text with words, separators, spaces and
    // paragraphs: every position, each way.
    void MovesAsQtsCursor() {
        const QString text = QStringLiteral("Ein  Wort, noch (ein) Wort...\n\n  zwei-drei ab.cd ");
        QTextDocument reference(text);
        for (int position = 0; position <= text.size(); ++position) {
            const auto qt = [&](QTextCursor::MoveOperation operation) {
                QTextCursor cursor(&reference);
                cursor.setPosition(position);
                cursor.movePosition(operation);
                return cursor.position();
            };
            QCOMPARE(telquinta::memo::NextWord(text, position), qt(QTextCursor::NextWord));
            QCOMPARE(telquinta::memo::PreviousWord(text, position), qt(QTextCursor::PreviousWord));
            QCOMPARE(telquinta::memo::NextCharacter(text, position),
                     qt(QTextCursor::NextCharacter));
            QCOMPARE(telquinta::memo::PreviousCharacter(text, position),
                     qt(QTextCursor::PreviousCharacter));
        }
    }

    // --- the memo's whole text, its wrap and its limit
    // ----------------------------------------------------------------------------------

    void MemoWholeText_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("lines") << QString("ab\ncd\n\nef");
        QTest::newRow("no-break space") << QString("a") + QChar(0x00A0) + "b";
        QTest::newRow("beyond the BMP") << QString::fromUtf8("x\U0001F600y");
        QTest::newRow("trailing line break") << QString("abc\n");
    }

    void MemoWholeText() {
        QFETCH(QString, text);
        TMemo memo;
        memo.SetText(text);
        QCOMPARE(memo.Text(), text);
        memo.Clear();
        QCOMPARE(memo.Text(), QString());
    }

    void MemoShape() {
        TMemo memo;
        QCOMPARE(memo.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QVERIFY(!memo.isReadOnly());
        QVERIFY(memo.tabChangesFocus());
        // Lines wrap at the widget's width, whatever it is: every line ends inside the view,
        // and a narrower memo takes more of them.
        memo.SetText(QStringLiteral("Fernschreiber übertragen jedes Zeichen in fünf Schritten. ")
                         .repeated(6));
        const auto linesAt = [&memo](int width) {
            memo.resize(width, 200);
            memo.show();
            if (!QTest::qWaitForWindowExposed(&memo)) {
                return qsizetype{-1};
            }
            for (qsizetype line = 0; line < memo.LineCount(); ++line) {
                // The last character shown, its spaces hanging beyond the edge not counted.
                qsizetype end = memo.LineEnd(line);
                while (end > memo.LineStart(line) && memo.Text()[end - 1].isSpace()) {
                    --end;
                }
                if (memo.PositionRect(static_cast<int>(end)).left() > memo.viewport()->width()) {
                    return qsizetype{-1};
                }
            }
            return memo.LineCount();
        };
        const qsizetype wide = linesAt(400);
        const qsizetype narrow = linesAt(220);
        QVERIFY(wide > 1);
        QVERIFY(narrow > wide);
    }

    void MemoWrapOnSet_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("anywhere");
        const QString run(TMemo::LongRun, u'1');
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("words") << QString("ein paar Worte\nund mehr") << false;
        QTest::newRow("code groups") << QString("11000 ").repeated(5000) << false;
        QTest::newRow("long run") << run << true;
        QTest::newRow("just short of a long run") << run.left(TMemo::LongRun - 1) << false;
        QTest::newRow("long run after words") << "Worte " + run << true;
        QTest::newRow("no-break spaces do not break")
            << run.left(500) + QChar(0x00A0) + run.left(500) << true;
        QTest::newRow("line breaks break") << run.left(500) + "\n" + run.left(500) << false;
    }

    void MemoWrapOnSet() {
        QFETCH(QString, text);
        QFETCH(bool, anywhere);
        TMemo memo;
        memo.SetText(QString(TMemo::LongRun * 2, u'x')); // starts from the other mode
        memo.SetText(text);
        QCOMPARE(memo.wordWrapMode() == QTextOption::WrapAnywhere, anywhere);
        QCOMPARE(TMemo::HasLongRun(text), anywhere);
    }

    void MemoWrapOnPasteAndTyping() {
        TMemo memo;
        memo.resize(300, 200);
        memo.show();
        QVERIFY(QTest::qWaitForWindowActive(&memo));
        QGuiApplication::clipboard()->setText(QString(20000, u'7'));
        memo.paste();
        QCOMPARE(memo.wordWrapMode(), QTextOption::WrapAnywhere);
        QCOMPARE(memo.Text().size(), 20000);
        // Deleting it all and typing words wraps at word boundaries again.
        memo.selectAll();
        QTest::keyClick(&memo, Qt::Key_Delete);
        QTest::keyClicks(&memo, "zwei Worte");
        QCOMPARE(memo.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
        // Typing grows a run until it is long.
        memo.Clear();
        QTest::keyClicks(&memo, QString(TMemo::LongRun - 1, u'0'));
        QCOMPARE(memo.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
        QTest::keyClicks(&memo, "1");
        QCOMPARE(memo.wordWrapMode(), QTextOption::WrapAnywhere);
        // A small paste that joins two runs into a long one.
        memo.SetText(QString(600, u'a') + " " + QString(600, u'b'));
        QCOMPARE(memo.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
        memo.Document().Replace(600, 601, QString(), TMemoUndo::Kind::Separate);
        QCOMPARE(memo.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
        memo.Document().Replace(600, 600, "c", TMemoUndo::Kind::Separate);
        QCOMPARE(memo.wordWrapMode(), QTextOption::WrapAnywhere);
    }

    void MemoPasteLimit_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("selectFrom");
        QTest::addColumn<int>("selectTo");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("after");
        // At most six characters; the cursor, or the selection, is where the text goes in.
        QTest::newRow("fits exactly") << "abcd" << 4 << 4 << "ef"
                                      << "abcdef";
        QTest::newRow("one too many") << "abcd" << 4 << 4 << "efg"
                                      << "abcd";
        QTest::newRow("the selection gives way") << "abcdef" << 1 << 5 << "XYZ"
                                                 << "aXYZf";
        QTest::newRow("the selection frees room") << "abcdef" << 0 << 6 << "123456"
                                                  << "123456";
        QTest::newRow("too long even for the selection") << "abcdef" << 0 << 6 << "1234567"
                                                         << "abcdef";
        QTest::newRow("a line break is a character") << "ab" << 2 << 2 << "\ncd\n"
                                                     << "ab\ncd\n";
        QTest::newRow("into an empty memo") << "" << 0 << 0 << "1234567"
                                            << "";
    }

    void MemoPasteLimit() {
        QFETCH(QString, before);
        QFETCH(int, selectFrom);
        QFETCH(int, selectTo);
        QFETCH(QString, pasted);
        QFETCH(QString, after);
        TMemo memo;
        QCOMPARE(memo.MaxLength(), TMemo::DefaultMaxLength);
        memo.setMaxLength(6);
        memo.SetText(before);
        memo.SetSelection(selectFrom, selectTo);
        QGuiApplication::clipboard()->setText(pasted);
        memo.paste();
        QCOMPARE(memo.Text(), after);
    }

    void MemoSetLimit_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("taken");
        // At most six characters: a longer text is refused whole, the view keeps what it showed.
        QTest::newRow("fits exactly") << "abcdef" << true;
        QTest::newRow("one too many") << "abcdefg" << false;
        QTest::newRow("a line break is a character") << "abc\nde" << true;
        QTest::newRow("empty") << "" << true;
    }

    void MemoSetLimit() {
        QFETCH(QString, text);
        QFETCH(bool, taken);
        TMemo memo;
        memo.setMaxLength(6);
        QVERIFY(memo.SetText("alt"));
        QCOMPARE(memo.SetText(text), taken);
        QCOMPARE(memo.Text(), taken ? text : QString("alt"));
    }

    void MemoContextMenuInGerman() {
        TMemo memo;
        std::unique_ptr<QMenu> menu(memo.createStandardContextMenu());
        QStringList texts;
        for (QAction* action : menu->actions()) {
            texts.append(action->text());
        }
        QVERIFY2(texts.join('|').contains(QString::fromUtf8("Rückgängig")),
                 qPrintable(texts.join('|')));
    }
};

QTEST_MAIN(MemoDocumentTest)
#include "memo_document_test.moc"
