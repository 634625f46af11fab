// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the window on a scaled screen (QT_SCALE_FACTOR, set by CTest): it is drawn at the
// screen's resolution, its icon stays sharp, and in every state no caption is cut off and no
// control sticks out of its container.
#include "main/form1.h"
#include "memo/memo_view.h"
#include "platform/application.h"
#include "platform/radio_group.h"
#include "testing/test_support.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <cmath>

using telquinta::TMemo;
using telquinta::TRadioGroup;
using telquinta::testing::Click;
using telquinta::testing::ClickItem;

namespace {

// Where a caption does not fit the room its control gives it, or a control its container; empty
// when all is well. Sizes are logical pixels, as the layout gives them.
QString CutOff(const QWidget& control) {
    const QFontMetrics metrics = control.fontMetrics();
    const QStyle* style = control.style();
    const auto needs = [&](const QString& text, int roomWidth, int roomHeight) -> QString {
        const QSize size = metrics.size(Qt::TextShowMnemonic, text);
        if (size.width() <= roomWidth && size.height() <= roomHeight) {
            return {};
        }
        return QStringLiteral("\"%1\" needs %2 x %3, has %4 x %5")
            .arg(text)
            .arg(size.width())
            .arg(size.height())
            .arg(roomWidth)
            .arg(roomHeight);
    };
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        const QRect room = label->contentsRect();
        return needs(label->text(), room.width(), room.height());
    }
    if (const auto* radio = qobject_cast<const QRadioButton*>(&control)) {
        QStyleOptionButton option;
        option.initFrom(radio);
        option.text = radio->text();
        const QRect room = style->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
        return needs(radio->text(), room.width(), room.height());
    }
    if (const auto* button = qobject_cast<const QPushButton*>(&control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        const QRect room = style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        // The glyph stands left of the caption, 4 pixels apart, as the style draws it.
        const int glyph = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        return needs(button->text(), room.width() - glyph, room.height());
    }
    if (const auto* box = qobject_cast<const QGroupBox*>(&control)) {
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        option.lineWidth = 1;
        const QRect title =
            style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
        if (!box->rect().contains(title)) {
            return QStringLiteral("title \"%1\" at %2 x %3 beyond the box's width %4")
                .arg(box->title())
                .arg(title.right())
                .arg(title.bottom())
                .arg(box->width());
        }
        return needs(box->title(), title.width(), title.height());
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(&control)) {
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
        const QRect room = style->subElementRect(QStyle::SE_LineEditContents, &option, edit);
        constexpr int margin = 2; // a line edit keeps this much free on each side of its text
        return needs(edit->text(), room.width() - 2 * margin, room.height());
    }
    return {};
}

} // namespace

class ScaleTest : public QObject, protected telquinta::testing::FormFixture {
    Q_OBJECT

private:
    qreal Scale_ = 1;

private slots:
    void initTestCase() {
        SetUp();
        bool ok = false;
        Scale_ = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
        QVERIFY2(ok && Scale_ >= 1, "run with QT_SCALE_FACTOR set, as CTest does");
    }

    void init() { Open(); }
    void cleanup() { Close(); }

    void DrawnAtScreenResolution() {
        // The layout stays in logical pixels; the picture has the screen's pixels, so text is
        // drawn at full resolution rather than blown up.
        QCOMPARE(Form()->devicePixelRatio(), Scale_);
        QCOMPARE(Form()->size(), QSize(1247, 820));
        const QPixmap picture = Form()->grab();
        QCOMPARE(picture.devicePixelRatio(), Scale_);
        QCOMPARE(picture.size(), (QSizeF(1247, 820) * Scale_).toSize());
    }

    void IconStaysSharp() {
        // Black and white only: a smoothed blow-up of the small icon would add greys.
        const QPixmap pixmap = Form()->windowIcon().pixmap(QSize(32, 32));
        const QImage icon = pixmap.toImage();
        const int pixels = static_cast<int>(std::lround(32 * Scale_));
        QCOMPARE(icon.size(), QSize(pixels, pixels));
        for (int y = 0; y < pixels; ++y) {
            for (int x = 0; x < pixels; ++x) {
                const QRgb pixel = icon.pixel(x, y) & 0xFFFFFF;
                QVERIFY2(pixel == 0 || pixel == 0xFFFFFF, qPrintable(QString::number(pixel, 16)));
            }
        }
    }

    void NothingCutOff_data() {
        // The form's steps (FormFixture::FormSteps) that lead to each state.
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("start") << QStringList{};
        QTest::newRow("function 0 run") << QStringList{"f0", "type", "run"};
        QTest::newRow("function 1 prompt") << QStringList{"f1"};
        QTest::newRow("function 1 run") << QStringList{"f1", "type", "run"};
        QTest::newRow("prompt kept into function 0") << QStringList{"f1", "reset", "f0"};
        QTest::newRow("function 3 two streams") << QStringList{"f3", "streams", "run"};
        QTest::newRow("function 4") << QStringList{"f4", "run"};
        QTest::newRow("decimal pattern in blocks") << QStringList{"dec", "run", "blocks"};
        QTest::newRow("30000 bits in blocks") << QStringList{"bits30000", "run", "blocks"};
    }

    void NothingCutOff() {
        QFETCH(QStringList, steps);
        QCOMPARE(telquinta::testing::RunSteps(steps, FormSteps()), QString());
        QVERIFY(Boxes().Seen().isEmpty());
        QStringList faults;
        QStringList looked;
        for (QWidget* control : Form()->findChildren<QWidget*>()) {
            if (!control->isVisible() || control->objectName().isEmpty() ||
                control->objectName().startsWith("qt_")) {
                continue; // Qt's own parts of a control come with it
            }
            looked.append(control->objectName());
            const QString fault = CutOff(*control);
            if (!fault.isEmpty()) {
                faults.append(control->objectName() + ": " + fault);
            }
            if (!control->parentWidget()->rect().contains(control->geometry())) {
                faults.append(control->objectName() + ": sticks out of " +
                              control->parentWidget()->objectName());
            }
        }
        for (const char* always : {"Button1", "BitBtn2", "StaticText4", "Label2", "StatusBar1"}) {
            QVERIFY2(looked.contains(always), always);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
    }
};

QTEST_MAIN(ScaleTest)
#include "scale_test.moc"
