// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of function 2, the random pattern, and of the block toggle that writes it in fives.
#include "memo/memo_view.h"
#include "platform/application.h"
#include "platform/radio_group.h"
#include "platform/text_convert.h"
#include "testing/test_support.h"

#include <QLabel>
#include <QTest>

using telquinta::TMemo;
using telquinta::testing::AllOf;
using telquinta::testing::Click;
using telquinta::testing::ClickItem;
using telquinta::testing::ColumnMarks;

// The window is reopened for each row, so the decimal choice and bit count of one row do not reach
// the next.
class Form1PatternTest : public QObject, protected telquinta::testing::FormFixture {
    Q_OBJECT

private slots:
    void initTestCase() { SetUp(); }

    void init() { Open(); }
    void cleanup() { Close(); }

    // alphabet lists the only characters allowed in the pattern. label2 is Label2's caption in
    // that mode.
    void RandomPattern_data() {
        QTest::addColumn<bool>("decimal");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("alphabet");
        QTest::addColumn<QString>("label2");
        QTest::newRow("bits 10") << false << 10 << "01"
                                 << "Bits ohne Leerzeichen verarbeitet";
        QTest::newRow("bits 30000") << false << 30000 << "01"
                                    << "Bits ohne Leerzeichen verarbeitet";
        QTest::newRow("digits 20") << true << 20 << "0123456789"
                                   << "Ziffern ohne Leerzeichen verarbeitet";
        QTest::newRow("digits 30000") << true << 30000 << "0123456789"
                                      << "Ziffern ohne Leerzeichen verarbeitet";
    }

    // A pattern of the chosen count is made. Memo1, the pattern state, the tallies and the digit
    // counters must all agree, and the run must leave the list locked with the pattern type
    // hidden.
    void RandomPattern() {
        QFETCH(bool, decimal);
        QFETCH(int, count);
        QFETCH(QString, alphabet);
        QFETCH(QString, label2);
        if (decimal) {
            // Item 1 of RadioGroup2 switches to decimal digits; without it the default bit mode is
            // used.
            ClickItem(RadioGroup2(), 1);
        }
        SetBitCount(count);
        Click(Button(1)); // function 2 is preselected
        const QString pattern = Memo(1)->Text();
        QCOMPARE(pattern.size(), count);
        QVERIFY(AllOf(pattern, alphabet));
        QCOMPARE(pattern, telquinta::ToQString(Form()->PatternState().PatternText));
        // Every character is counted once, so the tallies sum to the pattern length.
        QCOMPARE(TallySum(), count);
        // Edit3 to Edit12 hold the counts of digits 0 to 9. In bit mode only Edit3 and Edit4 can
        // be non-zero.
        for (int d = 0; d < 10; ++d) {
            QCOMPARE(Edit(3 + d)->text().toInt(), int(pattern.count(QChar(u'0' + d))));
        }
        QCOMPARE(Caption("Label2"), label2);
        // Label2 must be at least as wide as its size hint, so that no part of the caption is cut
        // off.
        QVERIFY(Find<QLabel>("Label2")->width() >= Find<QLabel>("Label2")->sizeHint().width());
        QCOMPARE(Edit(2)->text(), QString("0"));
        QVERIFY(!ScrollBar1()->isEnabled());
        QVERIFY(Button(2)->isEnabled());
        QVERIFY(!Button(1)->isEnabled());
        QVERIFY(!RadioGroup1()->isEnabled());
        QVERIFY(!Shown("RadioGroup2"));
        QCOMPARE(Form()->PatternState().BitCount, count);
        // The long unbroken run is wrapped anywhere, at the view's width.
        QCOMPARE(Memo(1)->wordWrapMode(), count >= TMemo::LongRun
                                              ? QTextOption::WrapAnywhere
                                              : QTextOption::WrapAtWordBoundaryOrAnywhere);
    }

    // blocks are the lengths of the parts after splitting at spaces. A trailing space leaves an
    // empty last part, for example 10 bits as "xxxxx xxxxx " give 5, 5, 0.
    void BlockToggle_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("blocks");
        QTest::newRow("12 bits") << 12 << QList<int>{5, 5, 2};
        QTest::newRow("10 bits end with a space") << 10 << QList<int>{5, 5, 0};
        // 30000 bits make 6000 full blocks, and the trailing space adds one empty part.
        QTest::newRow("30000 bits") << 30000 << QList<int>(6000, 5) + QList<int>{0};
    }

    // Two clicks on the toggle must write the pattern in fives and then restore it unchanged.
    // Edit2 keeps the bit count in both states.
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
        // Removing the spaces must give back exactly the original pattern.
        QCOMPARE(QString(blocked).remove(u' '), pattern);
        QCOMPARE(Button(2)->text(), QString("5-er Blöcke entfernen"));
        QCOMPARE(Edit(2)->text(), QString::number(count));
        for (const QString& mark : ColumnMarks) {
            QVERIFY2(Shown(mark), qPrintable(mark));
        }

        // The second click removes the spaces, restores the button caption and hides the column
        // marks.
        Click(Button(2));
        QCOMPARE(Memo(1)->Text(), pattern);
        QCOMPARE(Button(2)->text(), QString("Fünfer-Blöcke schreiben"));
        QCOMPARE(Edit(2)->text(), QString::number(count));
        for (const QString& mark : ColumnMarks) {
            QVERIFY2(!Shown(mark), qPrintable(mark));
        }
    }
};

QTEST_MAIN(Form1PatternTest)
#include "form1_pattern_test.moc"
