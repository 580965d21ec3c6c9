#pragma once

#include <QString>

class QPrinter;
class VistaGrafo;

// Prints the graph of a view on a printer (or a PDF or a preview): the
// pages the view's arithmetic gives, each drawn through QtCanvas at the
// printer's resolution; the pages of the printer's range only when it has
// one. False, with a Spanish message, when the printer cannot be started.
bool Imprime(VistaGrafo& vista, QPrinter& impresora, QString& error);

// Prints into a PDF file on A4 with 10 mm margins, through the same path.
bool ImprimePdf(VistaGrafo& vista, const QString& salida, QString& error);
