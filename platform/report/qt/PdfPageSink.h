// Pages written into a PDF file through QPdfWriter as they come: fonts embedded (subsets of
// the files layout measured with, so text stays selectable and searchable), each picture once,
// title and creator in the document's information. Needs a QGuiApplication.
#pragma once

#include "platform/common/Export.h"
#include "platform/report/PdfOutput.h"

#include <QFile>
#include <QPainter>

#include <memory>

class QPdfWriter;

namespace korvo::report::qt {

class PagePainter;

class KORVO_API PdfPageSink : public PageSink {
public:
    // Throws ReportError when the file cannot be opened.
    PdfPageSink(const std::string& path, const DocumentInfo& info);
    ~PdfPageSink() override;

    void AddPage(const Page& page, const Resources& resources) override;
    // Completes the file; throws ReportError when it could not be written whole.
    void Finish() override;

private:
    QFile file_;
    std::unique_ptr<QPdfWriter> writer_;
    QPainter painter_;
    std::unique_ptr<PagePainter> pages_;
};

// Makes PdfPageSink the PDF output of every report (see report/PdfOutput.h).
KORVO_API void installPdfOutput();

// For a program that may have no Qt application (a headless run): while it lives, the PDF
// output is installed, and writing a PDF starts a QGuiApplication on Qt's offscreen platform
// when there is none yet (it ends with this object).
class KORVO_API PdfSupport {
public:
    PdfSupport();
    ~PdfSupport();
    PdfSupport(const PdfSupport&) = delete;
    PdfSupport& operator=(const PdfSupport&) = delete;

private:
    struct Application;
    std::unique_ptr<Application> application_;
    PdfOutputFactory previous_;
};

} // namespace korvo::report::qt
