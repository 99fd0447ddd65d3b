// Showing and printing a laid-out report. The document only knows how to write itself as PDF;
// its pages are turned into pictures by poppler's pdftoppm (scripts/install-deps.sh installs
// poppler-utils) for the preview window and for printers that do not take PDF.
#pragma once

#include "platform/ui/Printable.h"

#include <QImage>
#include <QString>

#include <vector>

namespace korvo::ui::qt {

// The pages of a PDF file as pictures at the given resolution; throws std::runtime_error with
// a message for the user when they cannot be made.
std::vector<QImage> renderPdfPages(const QString& pdfPath, int dotsPerInch);

// A modal window with the document's pages, a print button and a close button.
void previewReport(const Printable& document);
// The platform's print dialog, then the pages to the chosen printer (or PDF file).
void printReport(const Printable& document);

} // namespace korvo::ui::qt
