// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the main window on huge input: pasted, run and shown under the wait cursor.
#include "memo/memo_view.h"
#include "platform/application.h"
#include "platform/radio_group.h"
#include "testing/test_support.h"

#include <QTest>

using telquinta::testing::Click;
using telquinta::testing::ClickItem;
using telquinta::testing::Code;

// Each HugePaste row runs between Open and Close, so the cursor connections made in one row end
// with that row's window.
class Form1HugeTest : public QObject, protected telquinta::testing::FormFixture {
    Q_OBJECT

private slots:
    void initTestCase() { SetUp(); }

    void init() { Open(); }
    void cleanup() { Close(); }

    // firstAfter is Memo2 after the run. second is empty for every function except 3.
    void HugePaste_data() {
        QTest::addColumn<int>("function");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("firstAfter");
        QTest::addColumn<QString>("result");
        // A quarter of a megabyte each: long enough for one line of it to need the memo's
        // linear wrapping, short enough for the sanitizer build.
        constexpr qsizetype size = 256 * 1024;
        const QString sentence = Code("Grüße aus 1924: der Fernschreiber tickt!\n");
        // The 41-character sentence fits 262144 / 41 = 6393 times. The integer division leaves the
        // text slightly under size.
        QString prose = sentence.repeated(size / sentence.size());
        // 1924 becomes four digit words, each with its space. The colon is dropped but the space
        // after it stays, which gives two spaces. The '!' and the line break vanish, so the
        // sentences join directly.
        QString prepared = Code("GRUESSE AUS EINS NEUN ZWEI VIER  DER FERNSCHREIBER TICKT")
                               .repeated(size / sentence.size());
        QTest::newRow("function 0, prose") << 0 << prose << QString() << prepared << QString();
        // 12 characters per repeat, 21845 repeats, and one "AB" decoded from each.
        const QString groups = QStringLiteral("11000 10011 ").repeated(size / 12);
        QTest::newRow("function 1, code groups")
            << 1 << groups << QString() << groups << QStringLiteral("AB").repeated(size / 12);
        // The line breaks are removed in cleaning, so the groups run together without spaces but
        // still decode to "AB".
        QString broken = QStringLiteral("11000\n10011\n").repeated(size / 12);
        QTest::newRow("function 1, code groups in lines")
            << 1 << broken << QString() << QStringLiteral("1100010011").repeated(size / 12)
            << QStringLiteral("AB").repeated(size / 12);
        // 0110 against 0101 differs only in the last two places, which gives 0011 per repeat.
        const QString bits = QStringLiteral("0110").repeated(size / 4);
        const QString key = QStringLiteral("0101").repeated(size / 4);
        QTest::newRow("function 3, two bit streams")
            << 3 << bits << key << bits << QStringLiteral("0011").repeated(size / 4);
    }

    // The test pastes, runs and compares the result, while every text change in the three memos
    // records the cursor showing at that moment.
    void HugePaste() {
        QFETCH(int, function);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, firstAfter);
        QFETCH(QString, result);
        ClickItem(RadioGroup1(), function);
        // The views are filled and written while the wait cursor shows.
        QList<Qt::CursorShape> cursors;
        // ArrowCursor is recorded when no override cursor is set, so any change made outside the
        // wait cursor shows up in the list.
        const auto noteCursor = [&cursors] {
            const QCursor* cursor = QApplication::overrideCursor();
            cursors.append(cursor != nullptr ? cursor->shape() : Qt::ArrowCursor);
        };
        for (int n = 1; n <= 3; ++n) {
            // Form() is the context object, so the connections go away with the window.
            connect(Memo(n), &telquinta::TMemo::textChanged, Form(), noteCursor);
        }
        Paste(Memo(2), first);
        if (!second.isEmpty()) {
            Paste(Memo(3), second);
        }
        QCOMPARE(Memo(2)->Text(), first);
        QCOMPARE(Memo(3)->Text(), second);
        Click(Button(1));
        QVERIFY(Boxes().Seen().isEmpty());
        QCOMPARE(Memo(2)->Text(), firstAfter);
        QCOMPARE(Memo(3)->Text(), second);
        // The function 0 result is too large to build here. Only its length, six characters per
        // prepared character, and its first eight groups are checked.
        if (function == 0) {
            QCOMPARE(Edit(2)->text(), QString::number(firstAfter.size()));
            QCOMPARE(Memo(1)->Text().size(), 6 * firstAfter.size());
            QVERIFY(Memo(1)->Text().startsWith("01011 01010 11100 10000 10100 10100 10000 00100"));
        } else {
            QCOMPARE(Memo(1)->Text(), result);
        }
        // At least one text change must have been seen, and every change must have happened under
        // WaitCursor.
        QVERIFY(!cursors.isEmpty());
        QCOMPARE(cursors, QList<Qt::CursorShape>(cursors.size(), Qt::WaitCursor));
        // No override cursor may be left after the run.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }
};

QTEST_MAIN(Form1HugeTest)
#include "form1_huge_test.moc"
