// SPDX-License-Identifier: GPL-3.0-or-later
// Between the print room and the print module: the module alone links Qt Print Support (and,
// through the desktop's print system, its libraries) and Qt SVG, so that they come into the
// process when a tape is first printed or saved as SVG, not when the program starts. The room
// loads the module (print_module.h); its root object is the output.
#pragma once

#include <QSize>
#include <QString>
#include <QtPlugin>
#include <functional>

class QIODevice;
class QPagedPaintDevice;
class QPainter;
class QWidget;

namespace telquinta {

// Paints the pages fromPage to toPage (counted from 1; 0 for the first or the last) on the
// device; false where it failed.
using PagePainter = std::function<bool(QPagedPaintDevice& device, int fromPage, int toPage)>;
// Paints a picture, from (0, 0) to its size.
using PicturePainter = std::function<void(QPainter& painter)>;

enum class TPrintResult { Printed, Cancelled, Failed };

// The module's root object.
class TPrintOutput {
public:
    virtual ~TPrintOutput() = default;
    // Shows the desktop's print dialog over parent, titled title, with a page range to choose,
    // and paints the chosen pages on the chosen printer (the job named docName).
    virtual TPrintResult Print(QWidget* parent, const QString& title, const QString& docName,
                               const PagePainter& paint) = 0;
    // Writes the picture to device, opened for writing, as an SVG file of size pixels at 96 dpi;
    // false where it could not be written.
    virtual bool WriteSvg(QIODevice& device, QSize size, const QString& title,
                          const QString& description, const PicturePainter& paint) = 0;
};

} // namespace telquinta

#define TELQUINTA_PRINT_OUTPUT_IID "org.telquinta.Telquinta.PrintOutput/1"
Q_DECLARE_INTERFACE(telquinta::TPrintOutput, TELQUINTA_PRINT_OUTPUT_IID)
