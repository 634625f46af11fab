// SPDX-License-Identifier: GPL-3.0-or-later
// The program's icon engine: each pixel of the picture takes the colour of the bitmap pixel it
// lies in.
#include "main/program_icon.h"

#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <array>
#include <vector>

namespace telquinta {

namespace {

// Size is the side length, and zero marks a bitmap that could not be read; ProgramIconImage never
// draws from such a one. Pixels then holds Size * Size entries.
struct TBitmap {
    int Size = 0;
    std::vector<QRgb> Pixels; // row by row, black or white
};

// Reads a raw PBM (P4) of a square bitmap; an empty bitmap where it is not one.
TBitmap ReadPbm(const QByteArray& bytes) {
    // The read position, shared by both lambdas below and by the pixel loop.
    qsizetype at = 0;
    const auto skipSpaceAndComments = [&] {
        while (at < bytes.size()) {
            // A comment runs up to the newline; the newline itself is then skipped as white space
            // on the next pass.
            if (bytes[at] == '#') {
                while (at < bytes.size() && bytes[at] != '\n') {
                    ++at;
                }
            } else if (QChar::isSpace(static_cast<uchar>(bytes[at]))) {
                ++at;
            } else {
                break;
            }
        }
    };
    const auto number = [&] {
        skipSpaceAndComments();
        int value = 0;
        // Digits stop being taken once the value reaches 4096, so the result stays below 40960 and
        // cannot overflow; any digits left over stay unread and make the checks below fail.
        while (at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9' && value < 4096) {
            value = value * 10 + (bytes[at++] - '0');
        }
        return value;
    };
    if (!bytes.startsWith("P4")) {
        return {};
    }
    at = 2;
    const int width = number();
    const int height = number();
    // Only one byte is skipped here, because the first byte of bits may itself look like white
    // space.
    ++at; // the one white space before the bits
    // Rows are padded to whole bytes: a width of 22 gives (22 + 7) / 8 = 3 bytes per row.
    const qsizetype rowBytes = (width + 7) / 8;
    // Rejects a zero width, a non-square bitmap, or too few bytes for every row. Bytes beyond the
    // last row are ignored.
    if (width <= 0 || width != height || bytes.size() - at < rowBytes * height) {
        return {};
    }
    TBitmap bitmap;
    bitmap.Size = width;
    bitmap.Pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto byte = static_cast<uchar>(bytes[at + y * rowBytes + x / 8]);
            // The most significant bit comes first, and a set bit is black: x = 9 reads bit 6 of
            // the row's second byte.
            bitmap.Pixels[static_cast<std::size_t>(y * width + x)] =
                ((byte >> (7 - x % 8)) & 1) != 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        }
    }
    return bitmap;
}

// The designs, smallest first, from the resources (which SetUpApplication makes known).
const std::array<TBitmap, 4>& Designs() {
    // The bitmaps are read on the first call only. A file that does not open leaves an empty
    // bitmap in its slot.
    static const std::array<TBitmap, 4> designs = [] {
        std::array<TBitmap, 4> read;
        const std::array<int, 4> sizes = {16, 22, 24, 32};
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            QFile file(QStringLiteral(":/icons/telquinta-%1.pbm").arg(sizes[i]));
            if (file.open(QIODevice::ReadOnly)) {
                read[i] = ReadPbm(file.readAll());
            }
        }
        return read;
    }();
    return designs;
}

class TProgramIconEngine : public QIconEngine {
public:
    // Mode and state are ignored, and a request that is not square gets a square of the smaller
    // side.
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        return QPixmap::fromImage(ProgramIconImage(std::min(size.width(), size.height())));
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        // The side is asked for in device pixels (32 logical pixels at ratio 1.5 give 48). The
        // ratio set on the result makes it draw back at logical size, centred in rect.
        const qreal scale = painter->device()->devicePixelRatioF();
        const int side = static_cast<int>(std::min(rect.width(), rect.height()) * scale);
        QPixmap picture = pixmap(QSize(side, side), mode, state);
        picture.setDevicePixelRatio(scale);
        const QSizeF drawn = QSizeF(picture.size()) / scale;
        painter->drawPixmap(QPointF(rect.x() + (rect.width() - drawn.width()) / 2,
                                    rect.y() + (rect.height() - drawn.height()) / 2),
                            picture);
    }

    QIconEngine* clone() const override { return new TProgramIconEngine; }
    QString key() const override { return QStringLiteral("telquinta-program-icon"); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const int size : {16, 22, 24, 32, 48, 64, 96, 128}) {
            sizes.append(QSize(size, size));
        }
        return sizes;
    }
};

} // namespace

QImage ProgramIconImage(int size) {
    const std::array<TBitmap, 4>& designs = Designs();
    // Designs are ordered smallest first, so the last match is the largest that fits. Sizes below
    // 16 fall back to the first design, which is then shrunk.
    const TBitmap* design = &designs.front();
    for (const TBitmap& candidate : designs) {
        if (candidate.Size > 0 && candidate.Size <= size) {
            design = &candidate;
        }
    }
    // Covers a size of zero or less, and the case where no bitmap could be read.
    if (size <= 0 || design->Size == 0) {
        return {};
    }
    QImage image(size, size, QImage::Format_RGB32);
    const int d = design->Size;
    // Where each column comes from, worked out once: the window manager asks for eight sizes
    // as the main window is first shown.
    std::vector<std::size_t> columns(static_cast<std::size_t>(size));
    for (int x = 0; x < size; ++x) {
        // Nearest pixel by integer division: at size 48 from a 32 bitmap, x = 47 takes column 47 *
        // 32 / 48 = 31.
        columns[static_cast<std::size_t>(x)] = static_cast<std::size_t>(x * d / size);
    }
    for (int y = 0; y < size; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // The row is found the same way as the columns: y * d / size is divided first and then
        // multiplied by d.
        const QRgb* row = design->Pixels.data() + static_cast<std::size_t>(y * d / size * d);
        for (int x = 0; x < size; ++x) {
            line[x] = row[columns[static_cast<std::size_t>(x)]];
        }
    }
    return image;
}

QIcon ProgramIcon() {
    // The QIcon takes ownership of the engine.
    return QIcon(new TProgramIconEngine);
}

} // namespace telquinta
