// SPDX-License-Identifier: GPL-3.0-or-later
// The print module: pages on a printer chosen in the desktop's print dialog (QPrintDialog), and
// pictures as SVG (QSvgGenerator). Built as a plugin of its own and loaded on the first printout or
// SVG picture.
#include "print/print_output.h"

#include <QIODevice>
#include <QObject>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRect>
#include <QSvgGenerator>

namespace telquinta {

class TPrintOutputModule : public QObject, public TPrintOutput {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TELQUINTA_PRINT_OUTPUT_IID)
    Q_INTERFACES(telquinta::TPrintOutput)

public:
    TPrintResult Print(QWidget* parent, const QString& title, const QString& docName,
                       const PagePainter& paint) override {
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(docName);
        QPrintDialog dialog(&printer, parent);
        dialog.setWindowTitle(title);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange);
        dialog.setMinMax(1, 9999);
        if (dialog.exec() != QDialog::Accepted) {
            return TPrintResult::Cancelled;
        }
        const bool painted = paint(printer, printer.fromPage(), printer.toPage());
        return painted && printer.printerState() != QPrinter::Error ? TPrintResult::Printed
                                                                    : TPrintResult::Failed;
    }

    bool WriteSvg(QIODevice& device, QSize size, const QString& title, const QString& description,
                  const PicturePainter& paint) override {
        QSvgGenerator generator;
        generator.setOutputDevice(&device);
        generator.setSize(size);
        generator.setViewBox(QRect(QPoint(), size));
        generator.setResolution(96);
        generator.setTitle(title);
        generator.setDescription(description);
        QPainter painter;
        if (!painter.begin(&generator)) {
            return false;
        }
        paint(painter);
        return painter.end();
    }
};

} // namespace telquinta

#include "print_output_module.moc"
