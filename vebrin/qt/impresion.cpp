/*
 * Drives a view's controller through one print job: begin, prepare and draw each page, end. The
 * PDF entry point only configures a printer and hands it to the general one, so both give the same
 * pages.
 */
#include "vebrin/qt/impresion.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "plataforma/qt/qt_canvas.h"
#include "vebrin/qt/vista_grafo.h"

bool Imprime(VistaGrafo& vista, QPrinter& impresora, QString& error) {
    QPainter p;
    if (!p.begin(&impresora)) {
        error = "No se pudo empezar a imprimir en «" +
                (impresora.outputFileName().isEmpty() ? impresora.printerName()
                                                      : impresora.outputFileName()) +
                "».";
        return false;
    }
    CVebrinView& v = vista.Controlador();
    bool bien = true;
    {
        // The inner block destroys the canvas while its painter is still active, before p.end().
        plat::QtCanvas dc(&p, true);
        const QRectF mm = impresora.pageRect(QPrinter::Millimeter);
        const int ultima =
            v.OnBeginPrinting(&dc, static_cast<int>(mm.width()), static_cast<int>(mm.height()));
        int desde = 1, hasta = ultima;
        if (impresora.printRange() == QPrinter::PageRange && impresora.fromPage() > 0) {
            // The range is clipped to the real pages: asking for 4 to 9 of a 5-page document
            // prints 4 and 5.
            desde = std::max(1, impresora.fromPage());
            hasta = std::min(ultima, impresora.toPage());
        }
        for (int n = desde; n <= hasta; ++n) {
            // The painter starts on a first blank page, so a new one is requested only before the
            // later pages.
            if (n > desde && !impresora.newPage()) {
                bien = false;
                break;
            }
            v.OnPrepareDC(&dc, n);
            v.OnPrint(&dc);
        }
        // Also reached when newPage fails, so each OnBeginPrinting is matched.
        v.OnEndPrinting();
    }
    p.end();
    if (!bien) error = "La impresión no se pudo completar.";
    return bien;
}

bool ImprimePdf(VistaGrafo& vista, const QString& salida, QString& error) {
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setOutputFileName(salida);
    impresora.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                        QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    impresora.setCreator("Vebrin");
    impresora.setDocName(QFileInfo(salida).completeBaseName());
    return Imprime(vista, impresora, error);
}
