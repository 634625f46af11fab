// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the output view's grid on a screen of the scale CTest sets (QT_SCALE_FACTOR): the
// five-block view and the code groups stand ten groups to a line under the column marks, the
// lines beside their row numbers, line 25 in view, and the text is what the function wrote.
#include "engine/five_blocks.h"
#include "memo/memo_view.h"
#include "platform/radio_group.h"
#include "platform/text_convert.h"
#include "testing/test_support.h"

#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <cmath>

using telquinta::TMemo;
using telquinta::TRadioGroup;
using telquinta::testing::Click;
using telquinta::testing::ClickItem;

namespace {

constexpr int GroupsPerLine = 10;
constexpr int LineLength = 6 * GroupsPerLine; // five characters and a space a group
constexpr qreal MarkTolerance = 4;
constexpr qreal RowTolerance = 5;

// The column marks over groups 1 to 10, and the row labels with the line each one names.
const QStringList ColumnMarks = {"StaticText5",  "StaticText6",  "StaticText7",  "StaticText8",
                                 "StaticText9",  "StaticText10", "StaticText11", "StaticText12",
                                 "StaticText13", "StaticText14"};
const QList<QPair<QString, int>> RowLabels = {{"Label4", 1},  {"Label5", 5},  {"Label6", 10},
                                              {"Label7", 15}, {"Label8", 20}, {"Label9", 25}};

} // namespace

class GridTest : public QObject {
    Q_OBJECT

private:
    template <class T = QWidget>
    T* Find(const QString& name) const {
        return Fixture_.Find<T>(name);
    }

    // The caret's rectangle before the character at position, in GroupBox2's coordinates.
    QRectF At(int position) const {
        auto* memo = Find<TMemo>("Memo1");
        const QRect caret = memo->PositionRect(position);
        const QPoint topLeft = memo->viewport()->mapTo(Find("GroupBox2"), caret.topLeft());
        return QRectF(topLeft, caret.size());
    }

    telquinta::testing::FormFixture Fixture_;
    qreal Scale_ = 1;

private slots:
    void initTestCase() {
        telquinta::testing::FormFixture::SetUp();
        bool ok = false;
        Scale_ = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
        QVERIFY2(ok && Scale_ >= 1, "run with QT_SCALE_FACTOR set, as CTest does");
    }

    void init() { Fixture_.Open(); }
    void cleanup() { Fixture_.Close(); }

    void TextOnTheGrid_data() {
        QTest::addColumn<QString>("view");
        QTest::newRow("five-block view of 30000 bits") << QString("blocks");
        QTest::newRow("code groups of function 0") << QString("code");
    }

    void TextOnTheGrid() {
        QFETCH(QString, view);
        auto* memo = Find<TMemo>("Memo1");
        QString written;
        if (view == "blocks") {
            Find<QScrollBar>("ScrollBar1")->setValue(30000);
            Click(Find("Button1"));
            Click(Find("Button2"));
            const auto& state = Fixture_.Form()->PatternState();
            written = telquinta::ToQString(telquinta::WriteFiveBlocks(state.PatternText, 30000));
        } else {
            ClickItem(Find<TRadioGroup>("RadioGroup1"), 0);
            // 40 lines of code groups: letters, figures and the shifts between them.
            Find<TMemo>("Memo2")->SetText(QString("Fernschreiber 1924, Zeile 25! ").repeated(14));
            Click(Find("Button1"));
            written = memo->Text();
            QVERIFY(QRegularExpression("^([01]{5} )+$").match(written).hasMatch());
        }
        QVERIFY(Fixture_.Boxes().Seen().isEmpty());
        QCOMPARE(memo->Text(), written);
        QVERIFY(!written.contains(u'\n'));
        QVERIFY(written.size() >= 26 * LineLength);
        QCOMPARE(memo->verticalScrollBar()->value(), 0);

        // Ten groups to a line: a line holds positions 60 (L - 1) to 60 L - 1, the space
        // after the tenth group included, and the next character opens the next line.
        for (int line = 0; line < 26; ++line) {
            const qreal top = At(line * LineLength).top();
            QCOMPARE(At(line * LineLength + LineLength - 1).top(), top);
            QVERIFY2(At(line * LineLength + LineLength).top() > top,
                     qPrintable(QString::number(line)));
        }
        // Each mark's text over the middle of its group, on every line.
        QStringList faults;
        for (int line = 0; line < 25; ++line) {
            for (int group = 0; group < GroupsPerLine; ++group) {
                const int start = line * LineLength + 6 * group;
                const qreal middle = (At(start).left() + At(start + 5).left()) / 2;
                auto* mark = Find<QLabel>(ColumnMarks[group]);
                QVERIFY(mark->isVisible());
                QVERIFY(mark->alignment().testFlag(Qt::AlignHCenter));
                const qreal text = QRectF(mark->geometry()).center().x();
                if (std::abs(text - middle) > MarkTolerance) {
                    faults.append(QStringLiteral("line %1, mark %2 at %3, group at %4")
                                      .arg(line + 1)
                                      .arg(mark->text())
                                      .arg(text)
                                      .arg(middle));
                }
            }
        }
        // Each row number beside the middle of its line.
        for (const auto& [name, line] : RowLabels) {
            auto* label = Find<QLabel>(name);
            QCOMPARE(label->text(), QString::number(line));
            const qreal number = QRectF(label->geometry()).center().y();
            const qreal middle = At((line - 1) * LineLength).center().y();
            if (std::abs(number - middle) > RowTolerance) {
                faults.append(
                    QStringLiteral("row %1 at %2, line at %3").arg(line).arg(number).arg(middle));
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));

        // Line 25 wholly in view, without scrolling; line 26 not.
        const int viewHeight = memo->viewport()->height();
        const auto inView = [&](int line) {
            const QRect caret = memo->PositionRect((line - 1) * LineLength);
            return caret.top() >= 0 && caret.bottom() < viewHeight;
        };
        QVERIFY(inView(1));
        QVERIFY(inView(25));
        QVERIFY(!inView(26));

        // Copy and paste give exactly the text that was written.
        memo->setFocus();
        memo->selectAll();
        memo->copy();
        QCOMPARE(QApplication::clipboard()->text(), written);
    }
};

QTEST_MAIN(GridTest)
#include "grid_test.moc"
