// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the colours as the eye sees them, rendered and measured, under the default desktop
// palette and under a dark one set before the window is built: the memos' text, text cursor and
// selection stand out from their background, and the coloured captions keep theirs.
#include "memo/memo_view.h"
#include "platform/radio_group.h"
#include "testing/test_support.h"

#include <QLabel>
#include <QPalette>
#include <QStyle>
#include <QStyleHints>
#include <QTest>
#include <cmath>
#include <map>

using telquinta::TMemo;

namespace {

// The contrast ratio of two colours, from 1 to 21, by their relative luminance.
double Luminance(QColor colour) {
    const auto channel = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

double Contrast(QColor a, QColor b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QString Describe(QColor a, QColor b) {
    return QStringLiteral("%1 on %2: %3 : 1")
        .arg(a.name(), b.name())
        .arg(Contrast(a, b), 0, 'f', 2);
}

// A dark desktop palette: light text on dark grounds.
QPalette DarkPalette() {
    QPalette dark;
    const QColor window(53, 53, 53);
    const QColor base(35, 35, 35);
    const QColor light(230, 230, 230);
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        dark.setColor(group, QPalette::Window, window);
        dark.setColor(group, QPalette::WindowText, light);
        dark.setColor(group, QPalette::Base, base);
        dark.setColor(group, QPalette::AlternateBase, window);
        dark.setColor(group, QPalette::Text, light);
        dark.setColor(group, QPalette::Button, window);
        dark.setColor(group, QPalette::ButtonText, light);
        dark.setColor(group, QPalette::Highlight, QColor(42, 130, 218));
        dark.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    return dark;
}

// The colour most pixels of the area have, and the one that differs from it the most.
struct AreaColours {
    QColor Ground;
    QColor Ink;
};

AreaColours Measure(const QImage& image, QRect area) {
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            ++counts[image.pixel(x, y) | 0xFF000000u];
        }
    }
    QRgb ground = 0;
    int most = -1;
    for (const auto& [rgb, count] : counts) {
        if (count > most) {
            most = count;
            ground = rgb;
        }
    }
    QColor ink(ground);
    for (const auto& [rgb, count] : counts) {
        if (Contrast(QColor(rgb), QColor(ground)) > Contrast(ink, QColor(ground))) {
            ink = QColor(rgb);
        }
    }
    return {QColor(ground), ink};
}

} // namespace

class PaletteTest : public QObject {
    Q_OBJECT

private:
    template <class T = QWidget>
    T* Find(const QString& name) const {
        return Fixture_.Find<T>(name);
    }

    // Builds the window under the desktop palette of the row.
    void Open(bool dark) {
        QApplication::setPalette(dark ? DarkPalette() : QApplication::style()->standardPalette());
        Fixture_.Open();
        // Function 3 shows all three memos.
        telquinta::testing::ClickItem(Find<telquinta::TRadioGroup>("RadioGroup1"), 3);
        Fixture_.Form()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Fixture_.Form()));
    }

    // The memo's viewport as drawn, in device pixels.
    static QImage Render(TMemo* memo) {
        QApplication::processEvents();
        return memo->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    static QRect Device(QRect rect, qreal ratio) {
        return QRectF(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio).toAlignedRect();
    }

    telquinta::testing::FormFixture Fixture_;

private slots:
    void initTestCase() {
        telquinta::testing::FormFixture::SetUp();
        // A steady text cursor, so that a picture shows it.
        QGuiApplication::styleHints()->setCursorFlashTime(0);
    }

    void cleanup() {
        Fixture_.Close();
        QApplication::setPalette(QApplication::style()->standardPalette());
    }

    void Memos_data() {
        QTest::addColumn<QString>("memo");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QColor>("text");       // the colour the layout gives the text
        QTest::addColumn<QColor>("background"); // and its background
        const QColor yellow(255, 255, 0);
        const QColor desktopBlue(58, 110, 165);
        const QColor skyBlue(166, 202, 240);
        const QColor white(255, 255, 255);
        const QColor gray(128, 128, 128);
        for (const bool dark : {false, true}) {
            const char* desktop = dark ? "dark desktop" : "default desktop";
            QTest::addRow("Memo1, %s", desktop) << "Memo1" << dark << yellow << desktopBlue;
            QTest::addRow("Memo2, %s", desktop) << "Memo2" << dark << QColor(Qt::black) << skyBlue;
            QTest::addRow("Memo3, %s", desktop) << "Memo3" << dark << white << gray;
        }
    }

    void Memos() {
        QFETCH(QString, memo);
        QFETCH(bool, dark);
        QFETCH(QColor, text);
        QFETCH(QColor, background);
        Open(dark);
        auto* view = Find<TMemo>(memo);
        QVERIFY(view->isVisible());
        view->SetText(QStringLiteral("01101 00111 10100 01011 HALLO"));
        view->setFocus();
        view->SetSelection(8, 8);
        QVERIFY(view->CaretShown());
        const qreal ratio = view->devicePixelRatioF();

        // The text and its ground, as drawn: the ground is the layout's colour, and the text
        // stands out from it by 4.5 : 1 (Memo3's white on grey by what the layout gives it).
        QImage picture = Render(view);
        const QRect firstGroup(view->PositionRect(0).topLeft(),
                               view->PositionRect(5).bottomLeft() - QPoint(1, 0));
        const AreaColours plain = Measure(picture, Device(firstGroup, ratio));
        QCOMPARE(plain.Ground, background);
        QCOMPARE(plain.Ink, text);
        const double needed = memo == "Memo3" ? Contrast(Qt::white, QColor(128, 128, 128)) : 4.5;
        QVERIFY2(Contrast(plain.Ink, plain.Ground) >= needed,
                 qPrintable(Describe(plain.Ink, plain.Ground)));

        // The text cursor in the text colour, 3 : 1 from the ground.
        const QRect caret = view->PositionRect(8).adjusted(0, 2, 0, -2);
        const QRect caretPixels =
            Device(QRect(caret.left(), caret.top(), TMemo::CaretWidth, caret.height()), ratio);
        for (int y = caretPixels.top(); y <= caretPixels.bottom(); ++y) {
            for (int x = caretPixels.left(); x <= caretPixels.right(); ++x) {
                const QColor pixel = picture.pixelColor(x, y);
                QVERIFY2(
                    pixel == text,
                    qPrintable(
                        QStringLiteral("caret pixel %1,%2 is %3").arg(x).arg(y).arg(pixel.name())));
            }
        }
        QVERIFY(Contrast(text, background) >= 3);

        // A selection of the first group: its ground 3 : 1 from the view's, the selected text
        // 4.5 : 1 from the selection's ground.
        view->SetSelection(0, 5);
        picture = Render(view);
        const AreaColours marked =
            Measure(picture, Device(firstGroup.adjusted(TMemo::CaretWidth, 0, 0, 0), ratio));
        QVERIFY2(Contrast(marked.Ground, background) >= 3,
                 qPrintable(Describe(marked.Ground, background)));
        QVERIFY2(Contrast(marked.Ink, marked.Ground) >= 4.5,
                 qPrintable(Describe(marked.Ink, marked.Ground)));

        // Without the focus, the cursor is gone.
        Find("Button1")->setFocus();
        QVERIFY(!view->CaretShown());
    }

    void CaptionsKeepTheirGround_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<bool>("dark");
        const QColor red(255, 0, 0);
        const QColor green(0, 128, 0);
        for (const bool dark : {false, true}) {
            const char* desktop = dark ? "dark desktop" : "default desktop";
            QTest::addRow("StaticText3, %s", desktop) << "StaticText3" << red << dark;
            QTest::addRow("Label1, %s", desktop) << "Label1" << red << dark;
            QTest::addRow("StaticText4, %s", desktop) << "StaticText4" << green << dark;
            QTest::addRow("Label2, %s", desktop) << "Label2" << green << dark;
        }
    }

    void CaptionsKeepTheirGround() {
        // A caption in a colour of its own keeps the face colour it was chosen for behind it.
        QFETCH(QString, label);
        QFETCH(QColor, text);
        QFETCH(bool, dark);
        Open(dark);
        auto* caption = Find<QLabel>(label);
        QVERIFY(caption->isVisible());
        const QImage picture = caption->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const AreaColours drawn = Measure(picture, picture.rect());
        QCOMPARE(drawn.Ground, QColor(240, 240, 240));
        QVERIFY2(Contrast(drawn.Ink, text) < 1.2, qPrintable(Describe(drawn.Ink, text)));
    }
};

QTEST_MAIN(PaletteTest)
#include "palette_test.moc"
