// SPDX-License-Identifier: GPL-3.0-or-later
// The window icon drawn from the bitmaps is, at every size the icon theme gets, the installed PNG
// of that size pixel for pixel (both are written by icons/make_icon.py), and offers the window
// manager the sizes from 16 to 128.
#include "main/program_icon.h"
#include "testing/test_support.h"

#include <QTest>

class ProgramIconTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { telquinta::testing::FormFixture::SetUp(); }

    void SameAsThePng_data() {
        QTest::addColumn<int>("size");
        for (const int size : {16, 22, 24, 32, 48, 64, 96, 128, 256}) {
            QTest::newRow(qPrintable(QString::number(size))) << size;
        }
    }

    void SameAsThePng() {
        QFETCH(int, size);
        const QImage png = QImage(QStringLiteral(TELQUINTA_ICON_DIR "/telquinta-%1.png").arg(size))
                               .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(png.size(), QSize(size, size));
        QCOMPARE(telquinta::ProgramIconImage(size), png);
        // Through the icon as a window and a panel ask for it.
        QCOMPARE(telquinta::ProgramIcon()
                     .pixmap(QSize(size, size), 1.0)
                     .toImage()
                     .convertToFormat(QImage::Format_RGB32),
                 png);
    }

    void SizesOffered() {
        const QList<QSize> sizes = telquinta::ProgramIcon().availableSizes();
        QCOMPARE(sizes.front(), QSize(16, 16));
        QCOMPARE(sizes.back(), QSize(128, 128));
    }
};

QTEST_MAIN(ProgramIconTest)
#include "program_icon_test.moc"
