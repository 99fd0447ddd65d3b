#include "platform/ui/qt/QtReportPreview.h"

#include "platform/ui/qt/QtLook.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <stdexcept>

namespace korvo::ui::qt {

namespace {

// The document written into a private folder that goes with this object.
class PdfFile {
public:
    explicit PdfFile(const Printable& document)
    {
        if (!dir_.isValid())
            throw std::runtime_error("No temporary folder for the report");
        document.WritePdf(toStd(path()));
    }
    QString path() const { return dir_.filePath(QStringLiteral("report.pdf")); }
    QString folder() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

void printPages(const Printable& document, QPrinter& printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        document.WritePdf(toStd(printer.outputFileName()));
        return;
    }
    PdfFile pdf(document);
    const std::vector<QImage> pages = renderPdfPages(pdf.path(), printer.resolution());
    QPainter painter(&printer);
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0)
            printer.newPage();
        const QRect area = painter.viewport();
        const QImage page = pages[i].scaled(area.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        painter.drawImage(0, 0, page);
    }
}

} // namespace

std::vector<QImage> renderPdfPages(const QString& pdfPath, int dotsPerInch)
{
    const QTemporaryDir out;
    const QString prefix = QDir(out.path()).filePath(QStringLiteral("page"));
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dotsPerInch), pdfPath, prefix});
    if (!pdftoppm.waitForFinished(60000) || pdftoppm.exitStatus() != QProcess::NormalExit || pdftoppm.exitCode() != 0)
        throw std::runtime_error("The report's pages could not be drawn (pdftoppm: " +
                                 toStd(QString::fromLocal8Bit(pdftoppm.readAllStandardError()).trimmed()) + ")");
    std::vector<QImage> pages;
    // pdftoppm numbers the pages with as many digits as the last page needs.
    const QStringList files = QDir(out.path()).entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name);
    for (const QString& file : files)
        pages.emplace_back(QDir(out.path()).filePath(file));
    return pages;
}

void previewReport(const Printable& document)
{
    std::vector<QImage> pages;
    {
        PdfFile pdf(document);
        pages = renderPdfPages(pdf.path(), 96);
    }
    QDialog window;
    window.setObjectName(QStringLiteral("ReportPreview"));
    window.setWindowTitle(toQString(document.Title()));
    window.setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(&window);
    auto* scroll = new QScrollArea;
    auto* sheet = new QWidget;
    auto* column = new QVBoxLayout(sheet);
    for (const QImage& page : pages) {
        auto* picture = new QLabel;
        picture->setObjectName(QStringLiteral("Page"));
        picture->setPixmap(QPixmap::fromImage(page));
        picture->setFrameStyle(QFrame::Box);
        column->addWidget(picture, 0, Qt::AlignHCenter);
    }
    scroll->setWidget(sheet);
    scroll->setBackgroundRole(QPalette::Dark);
    layout->addWidget(scroll);
    auto* buttons = new QDialogButtonBox;
    QPushButton* print = buttons->addButton(QStringLiteral("&Imprimir"), QDialogButtonBox::ActionRole);
    print->setObjectName(QStringLiteral("Print"));
    buttons->addButton(QDialogButtonBox::Close)->setObjectName(QStringLiteral("Close"));
    QObject::connect(buttons, &QDialogButtonBox::rejected, &window, &QDialog::reject);
    QObject::connect(print, &QPushButton::clicked, &window, [&document] { printReport(document); });
    layout->addWidget(buttons);
    const int pageWidth = pages.empty() ? 600 : pages.front().width();
    window.resize(pageWidth + 60, 700);
    window.exec();
}

void printReport(const Printable& document)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(toQString(document.Title()));
    QPrintDialog dialog(&printer);
    if (dialog.exec() != QDialog::Accepted)
        return;
    printPages(document, printer);
}

} // namespace korvo::ui::qt
