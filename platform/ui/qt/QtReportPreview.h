// The report preview: a window that lays the report out once into a page spool (showing its
// progress under the wait cursor) and then shows the pages, with navigation, zoom, printing
// and saving as PDF. Pages are drawn by the same page painter that writes PDF, so what the
// window shows is what prints.
#pragma once

#include "platform/common/Export.h"
#include "platform/report/PageSpool.h"
#include "platform/ui/Printable.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QProgressBar;
class QScrollArea;
class QSpinBox;
class QToolButton;

namespace korvo::report {
class Document;
}

namespace korvo::ui::qt {

class PageView;

class KORVO_API ReportPreview : public QDialog {
    Q_OBJECT
public:
    // Zoom steps of the zoom box; the first two follow the window's size.
    enum class Zoom { WholePage, PageWidth, Percent50, Percent75, Percent100, Percent150, Percent200 };

    explicit ReportPreview(const report::Document& document, QWidget* parent = nullptr);
    ~ReportPreview() override;

    // Lays the pages out, showing each as it comes (the first at once); false when the window
    // was closed before the end. Errors of the report pass through.
    bool layOut();

    int pageCount() const;
    int currentPage() const { return current_; }  // from 0
    void showPage(int index);
    void setZoom(Zoom zoom);
    // Pixels a millimetre of paper takes on the screen now.
    double pixelsPerMm() const;

    // Writes the pages laid out as a PDF file; throws report::ReportError when it cannot.
    void savePdf(const QString& path);
    // The platform's print dialog, then the pages to the printer chosen.
    void print();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void reject() override;

private:
    void buildToolBar();
    void updateControls();
    void askSavePdf();
    QToolButton* addButton(const QString& name, const QString& text, const QString& hint);

    const report::Document& document_;
    report::PageSpool spool_;
    int current_ = 0;
    Zoom zoom_ = Zoom::WholePage;
    bool laidOut_ = false;
    bool closed_ = false;

    QScrollArea* scroll_ = nullptr;
    PageView* view_ = nullptr;
    QSpinBox* pageNumber_ = nullptr;
    QLabel* pageTotal_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* status_ = nullptr;
    QToolButton* print_ = nullptr;
    QToolButton* save_ = nullptr;
    QToolButton* first_ = nullptr;
    QToolButton* prior_ = nullptr;
    QToolButton* next_ = nullptr;
    QToolButton* last_ = nullptr;
};

// Shows a report in the preview, maximized and zoomed to the whole page, until the user
// closes it. The document must be a report (report::Document).
KORVO_API void previewReport(const Printable& document);
// The platform's print dialog, then the report's pages to the printer chosen.
KORVO_API void printReport(const Printable& document);

} // namespace korvo::ui::qt
