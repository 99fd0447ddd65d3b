/*
 * Writes report pages to a PDF file with QPdfWriter and registers that as the PDF output. The
 * constructor opens the file, each AddPage puts one page into it through a shared PagePainter, and
 * Finish completes the document and reports write errors, so it comes after the last page.
 * PdfSupport also provides the Qt application the writer needs, for programs that have none.
 */
#include "platform/report/qt/PdfPageSink.h"

#include "platform/report/ReportError.h"
#include "platform/report/qt/PagePainter.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

namespace korvo::report::qt {

namespace {

constexpr int kDotsPerInch = 1200;

QString toQString(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QPageLayout layoutOf(const Page& page)
{
    const bool portrait = page.orientation == Orientation::Portrait;
    // QPageSize takes the upright size and the orientation turns it: a landscape page of 297 x 210
    // is passed as 210 x 297. Zero margins keep the painter's origin at the paper's corner.
    const QSizeF upright = portrait ? QSizeF(page.width, page.height) : QSizeF(page.height, page.width);
    return QPageLayout(QPageSize(upright, QPageSize::Millimeter), portrait ? QPageLayout::Portrait : QPageLayout::Landscape,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

} // namespace

PdfPageSink::PdfPageSink(const std::string& path, const DocumentInfo& info) : file_(toQString(path))
{
    if (qGuiApp == nullptr)
        throw ReportError("O relatório não pode ser gravado em PDF sem a interface gráfica iniciada.");
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ReportError("Não foi possível gravar o relatório \"" + path + "\": " + file_.errorString().toStdString() + ".");
    writer_ = std::make_unique<QPdfWriter>(&file_);
    writer_->setResolution(kDotsPerInch);
    writer_->setTitle(toQString(info.title));
    writer_->setCreator(toQString(info.creator));
}

PdfPageSink::~PdfPageSink()
{
    // A painter has to end before its device is destroyed; it is still active here when Finish was
    // not reached.
    if (painter_.isActive())
        painter_.end();
}

void PdfPageSink::AddPage(const Page& page, const Resources& resources)
{
    const QPageLayout layout = layoutOf(page);
    if (!painter_.isActive()) {
        // The first page takes the layout in force when painting begins, so the painter starts
        // here and not in the constructor.
        writer_->setPageLayout(layout);
        if (!painter_.begin(writer_.get()))
            throw ReportError("Não foi possível começar o arquivo PDF.");
        // Pictures (a company's logo) stay as they are, not recompressed as photographs.
        painter_.setRenderHint(QPainter::LosslessImageRendering);
        pages_ = std::make_unique<PagePainter>(painter_);
    } else {
        // A layout applies from the next new page on, so it has to be set before newPage.
        if (!writer_->pageLayout().isEquivalentTo(layout))
            writer_->setPageLayout(layout);
        writer_->newPage();
    }
    pages_->draw(page, resources, kDotsPerInch / 25.4);
}

void PdfPageSink::Finish()
{
    if (!painter_.isActive())
        throw ReportError("O relatório não tem páginas.");
    // Ending the painter writes the rest of the document into the file, so flushing and the error
    // check can only follow it.
    const bool ended = painter_.end();
    if (!ended || file_.error() != QFileDevice::NoError || !file_.flush())
        throw ReportError("O arquivo PDF não pôde ser gravado inteiro: " + file_.errorString().toStdString() + ".");
    file_.close();
}

void installPdfOutput()
{
    SetPdfOutput([](const std::string& path, const DocumentInfo& info) -> std::unique_ptr<PageSink> {
        return std::make_unique<PdfPageSink>(path, info);
    });
}

// A QGuiApplication on Qt's offscreen platform (unless the environment chose one), made
// when the first PDF is written: only fonts are needed, never a screen.
struct PdfSupport::Application {
    void ensure()
    {
        // Qt allows a single application object, so one that already exists is used.
        if (QCoreApplication::instance() != nullptr)
            return;
        // Only the program name is passed then, so the -platform option does not override the
        // environment.
        if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            argc = 1;
        application = std::make_unique<QGuiApplication>(argc, argv);
    }

    // QGuiApplication keeps references to argc and argv, so they live beside it and, being
    // declared earlier, are destroyed after it.
    int argc = 3;
    char name[6] = "korvo";
    char option[10] = "-platform";
    char platform[10] = "offscreen";
    char* argv[4] = {name, option, platform, nullptr};
    std::unique_ptr<QGuiApplication> application;
};

PdfSupport::PdfSupport() : application_(std::make_unique<Application>())
{
    // The output function holds a plain pointer, valid only while this object lives.
    Application* application = application_.get();
    previous_ = SetPdfOutput([application](const std::string& path, const DocumentInfo& info) -> std::unique_ptr<PageSink> {
        application->ensure();
        return std::make_unique<PdfPageSink>(path, info);
    });
}

PdfSupport::~PdfSupport()
{
    // Putting the previous output back keeps the function above from being called once its
    // application is gone. Nested objects must go in reverse order of creation.
    SetPdfOutput(std::move(previous_));
}

} // namespace korvo::report::qt
