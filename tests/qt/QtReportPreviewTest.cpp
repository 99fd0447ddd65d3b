// The report preview: pages laid out once into the window with their progress, then navigation,
// zoom, saving as PDF; closing it while it lays out stops the layout.
#include "tests/report/ReportFixture.h"

#include "platform/report/ReportError.h"
#include "platform/ui/Application.h"
#include "platform/ui/qt/QtDriver.h"
#include "platform/ui/qt/QtReportPreview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>

namespace korvo::ui::qt::test {
namespace {

using report::test::SmallPage;

// The document member is built before the constructor body fills the rows, and tests below change
// the report again later, so the tests rely on the document reading the report when it is laid
// out. Fifteen rows at six a page give 6 + 6 + 3.
struct Preview : SmallPage {
  Preview() { NumberedRows(15); }  // three pages
  report::Document document{report};
};

// Looks a control up by type and object name together, so a renamed or retyped control is reported
// with the name that was asked for.
template <class T>
T* Child(QWidget& window, const char* name) {
  T* child = window.findChild<T*>(name);
  EXPECT_NE(child, nullptr) << name;
  return child;
}

TEST_F(Preview, LaysOutOnceThenPagesThroughAndZooms) {
  ReportPreview window(document);
  window.show();
  ASSERT_TRUE(window.layOut());
  EXPECT_EQ(window.pageCount(), 3);
  EXPECT_EQ(Child<QLabel>(window, "PageTotal")->text(), "de 3");
  EXPECT_FALSE(Child<QAbstractButton>(window, "PriorPage")->isEnabled());

  Child<QAbstractButton>(window, "NextPage")->click();
  // The window counts pages from 0 while the spin box shows them from 1: after one step the index
  // is 1 and the box reads 2.
  EXPECT_EQ(window.currentPage(), 1);
  EXPECT_EQ(Child<QSpinBox>(window, "PageNumber")->value(), 2);
  Child<QAbstractButton>(window, "LastPage")->click();
  EXPECT_EQ(window.currentPage(), 2);
  EXPECT_FALSE(Child<QAbstractButton>(window, "NextPage")->isEnabled());
  Child<QSpinBox>(window, "PageNumber")->setValue(1);
  EXPECT_EQ(window.currentPage(), 0);

  Child<QComboBox>(window, "Zoom")->setCurrentIndex(static_cast<int>(ReportPreview::Zoom::Percent200));
  // 96 pixels an inch over 25.4 mm an inch, doubled for 200 percent: about 7.56 pixels per mm.
  EXPECT_DOUBLE_EQ(window.pixelsPerMm(), 2 * 96 / 25.4);
  QWidget* page = Child<QWidget>(window, "Page");
  // The paper is 100 mm wide, about 756 pixels at this zoom, and the page widget has to be wider
  // than that.
  EXPECT_GT(page->width(), 2 * 96 / 25.4 * 100);

  // The page shows ink: text and lines drawn on white.
  const QImage picture = page->grab().toImage();
  int dark = 0;
  // Sampling every second pixel both ways is enough to tell a drawn page from a blank one.
  for (int y = 0; y < picture.height(); y += 2)
    for (int x = 0; x < picture.width(); x += 2) dark += qGray(picture.pixel(x, y)) < 60;
  EXPECT_GT(dark, 50);
}

TEST_F(Preview, SavesThePagesItShowsAsPdf) {
  ReportPreview window(document);
  ASSERT_TRUE(window.layOut());
  const QTemporaryDir dir;
  const QString path = dir.filePath("listagem.pdf");
  window.savePdf(path);
  EXPECT_GT(std::filesystem::file_size(path.toStdString()), 1000u);
  EXPECT_THROW(window.savePdf(dir.filePath("missing/listagem.pdf")), report::ReportError);
}

TEST_F(Preview, ClosingWhileItLaysOutStopsTheLayout) {
  // At six rows a page this would be 500 pages, the number the last check compares with.
  NumberedRows(3000);
  ReportPreview window(document);
  window.show();
  int pagesSeen = 0;
  // Queued before the layout starts, so it fires when layOut lets events through; the click then
  // lands in the middle of the work.
  QTimer::singleShot(0, &window, [&] {
    pagesSeen = window.pageCount();
    Child<QAbstractButton>(window, "Close")->click();
  });
  EXPECT_FALSE(window.layOut());
  EXPECT_GE(pagesSeen, 1) << "the first page shows before the rest is laid out";
  EXPECT_LT(window.pageCount(), 500);
}

TEST_F(Preview, TheDriverShowsAReportModallyUntilClosed) {
  QtDriver driver;
  DriverScope scope(driver);
  std::string title;
  report.title = "Listagem Fórmulas";
  // PreviewReport blocks until the window closes, so the check and the click have to be queued
  // first and run inside its modal loop.
  QTimer::singleShot(0, [&] {
    QWidget* window = QApplication::activeModalWidget();
    ASSERT_NE(window, nullptr);
    title = window->windowTitle().toStdString();
    window->findChild<QAbstractButton*>("Close")->click();
  });
  Application::Instance().GetDriver().PreviewReport(document);
  EXPECT_EQ(title, "Listagem Fórmulas");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace korvo::ui::qt::test
