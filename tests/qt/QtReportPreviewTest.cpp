// The report preview: the document's PDF pages shown as pictures in a modal window.
#include "platform/ui/Application.h"
#include "platform/ui/Printable.h"
#include "platform/ui/qt/QtDriver.h"
#include "platform/ui/qt/QtReportPreview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <stdexcept>

namespace korvo::ui::qt::test {
namespace {

class TwoPageListing : public Printable {
public:
    std::string Title() const override { return "Listagem Fórmulas"; }
    int PageCount() const override { return 2; }
    void WritePdf(const std::string& path) const override
    {
        if (fail)
            throw std::runtime_error("disk full");
        QPdfWriter writer(QString::fromStdString(path));
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&writer);
        painter.drawText(200, 400, QString::fromUtf8("Página 1"));
        writer.newPage();
        painter.drawText(200, 400, QString::fromUtf8("Página 2"));
    }
    bool fail = false;
};

TEST(ReportPreview, ShowsEveryPageInAModalWindow)
{
    QtDriver driver;
    DriverScope scope(driver);
    TwoPageListing listing;
    int pages = -1;
    std::string title;
    QTimer::singleShot(0, [&] {
        QWidget* window = QApplication::activeModalWidget();
        ASSERT_NE(window, nullptr);
        title = window->windowTitle().toStdString();
        pages = static_cast<int>(window->findChildren<QLabel*>("Page").size());
        window->findChild<QAbstractButton*>("Close")->click();
    });
    Application::Instance().GetDriver().PreviewReport(listing);
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(title, "Listagem Fórmulas");
}

TEST(ReportPreview, ADocumentThatCannotBeWrittenShowsNothingAndSaysWhy)
{
    TwoPageListing listing;
    listing.fail = true;
    EXPECT_THROW(previewReport(listing), std::runtime_error);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_THROW(renderPdfPages("/nonexistent/report.pdf", 96), std::runtime_error);
}

} // namespace
} // namespace korvo::ui::qt::test
