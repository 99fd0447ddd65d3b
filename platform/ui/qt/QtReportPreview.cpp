/*
 * Shows a laid-out report page by page and sends it to a printer or a PDF file. For a preview,
 * layOut renders the document into a spool while the window is already visible; paging, saving and
 * printing then read from that spool, so the report is not laid out again. printReport does
 * without window and spool and renders straight to the printer. Page changes go through showPage
 * and scale changes through setZoom, whichever button, key or box asked for them, and
 * updateControls then brings the buttons and the page number into line.
 */
#include "platform/ui/qt/QtReportPreview.h"

#include "platform/report/Document.h"
#include "platform/report/PdfOutput.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/qt/PagePainter.h"
#include "platform/report/qt/PdfPageSink.h"
#include "platform/ui/qt/QtLook.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace korvo::ui::qt {

namespace {

constexpr int kPaperMargin = 12;  // grey around the page, pixels

// The wait cursor while a long piece of work runs, whatever way it ends.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor a second time and upset Qt's stack of override cursors.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

const report::Document& reportOf(const Printable& document)
{
    // Other kinds of Printable are refused here, before a window or printer dialog opens.
    const auto* report = dynamic_cast<const report::Document*>(&document);
    if (report == nullptr)
        throw std::invalid_argument("Only a laid-out report can be shown or printed.");
    return *report;
}

QPageLayout layoutOf(const report::Page& page)
{
    const bool portrait = page.orientation == report::Orientation::Portrait;
    // The page size is given upright and the orientation turns it. A landscape page of 297 x 210
    // mm becomes the size 210 x 297 with Landscape; passing 297 x 210 as it is would turn it
    // twice.
    const QSizeF upright = portrait ? QSizeF(page.width, page.height) : QSizeF(page.height, page.width);
    return QPageLayout(QPageSize(upright, QPageSize::Millimeter), portrait ? QPageLayout::Portrait : QPageLayout::Landscape,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// Pages drawn on a printer as they come, the printer's page turned with each page.
class PrinterSink : public report::PageSink {
public:
    // Full page puts the origin at the corner of the paper instead of the printable area, which
    // matches the zero margins in layoutOf.
    explicit PrinterSink(QPrinter& printer) : printer_(printer) { printer_.setFullPage(true); }

    void AddPage(const report::Page& page, const report::Resources& resources) override
    {
        // The first page starts the print job, so its layout must be set before begin. Starting
        // here rather than in the constructor means a report without pages prints nothing.
        if (!painter_.isActive()) {
            printer_.setPageLayout(layoutOf(page));
            if (!painter_.begin(&printer_))
                throw report::ReportError("Não foi possível começar a impressão.");
            pages_.emplace(painter_);
        } else {
            // The layout has to be set before newPage to hold for the page about to start.
            printer_.setPageLayout(layoutOf(page));
            printer_.newPage();
        }
        // Resolution is in dots per inch and the page in millimetres: 600 dpi gives about 23.6
        // dots per mm.
        pages_->draw(page, resources, printer_.resolution() / 25.4);
    }
    void Finish() override
    {
        // end() is called here so that a failure can be reported; left to the painter's destructor
        // it would pass unnoticed. With no pages the painter was never active and there is nothing
        // to end.
        if (painter_.isActive() && !painter_.end())
            throw report::ReportError("A impressão não foi concluída.");
    }

private:
    QPrinter& printer_;
    QPainter painter_;
    // Built only once the painter is active. Declared after painter_, so it is destroyed before
    // the painter it was built on.
    std::optional<report::qt::PagePainter> pages_;
};

// Asks for a printer; false when the user cancelled.
bool choosePrinter(QPrinter& printer, const report::Document& document, QWidget* parent)
{
    printer.setDocName(toQString(document.Title()));
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

// One page on grey, at the window's zoom.
class PageView : public QWidget {
public:
    explicit PageView(const report::PageSpool& spool) : spool_(spool)
    {
        setObjectName(QStringLiteral("Page"));
        // paintEvent fills the whole widget, so Qt need not clear it first, which avoids flicker.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    void setPage(int index)
    {
        page_ = spool_.ReadPage(index);
        // The scroll area does not resize its widget, so the view follows each page's size and
        // each zoom itself.
        resize(sizeHint());
        update();
    }
    bool hasPage() const { return page_.number > 0; }
    const report::Page& page() const { return page_; }
    void setScale(double pixelsPerMm)
    {
        scale_ = pixelsPerMm;
        resize(sizeHint());
        update();
    }
    QSize sizeHint() const override
    {
        // At 96 dpi (about 3.78 pixels per mm) a page of 210 x 297 mm is 793 x 1122 pixels, and
        // with the grey margin on both sides 817 x 1146.
        return QSize(static_cast<int>(page_.width * scale_) + 2 * kPaperMargin,
                     static_cast<int>(page_.height * scale_) + 2 * kPaperMargin);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Dark));
        if (!hasPage())
            return;
        const QRectF paper(kPaperMargin, kPaperMargin, page_.width * scale_, page_.height * scale_);
        painter.fillRect(paper.translated(3, 3), QColor(0, 0, 0, 90));
        painter.fillRect(paper, Qt::white);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        // From here on the corner of the paper is the origin, and the clip keeps whatever a page
        // draws beyond its edge off the grey.
        painter.translate(kPaperMargin, kPaperMargin);
        painter.setClipRect(QRectF(0, 0, paper.width(), paper.height()));
        report::qt::PagePainter(painter).draw(page_, spool_.GetResources(), scale_);
    }

private:
    const report::PageSpool& spool_;
    report::Page page_;
    double scale_ = 1;
};

ReportPreview::ReportPreview(const report::Document& document, QWidget* parent)
    : QDialog(parent), document_(document)
{
    report::qt::installPdfOutput();
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(toQString(document.Title()));
    // Set here and not left to exec, because layOut handles events with the window shown before
    // exec is reached.
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    // Needs the dialog's layout, to which it adds the bar, and must precede updateControls, which
    // uses the bar's widgets.
    buildToolBar();
    scroll_ = new QScrollArea;
    scroll_->setObjectName(QStringLiteral("Pages"));
    scroll_->setBackgroundRole(QPalette::Dark);
    scroll_->setAlignment(Qt::AlignCenter);
    view_ = new PageView(spool_);
    scroll_->setWidget(view_);
    // The keys of the pages belong to the pages, not to the page number box.
    scroll_->setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(scroll_);
    layout->addWidget(scroll_, 1);
    auto* statusRow = new QHBoxLayout;
    status_ = new QLabel;
    status_->setObjectName(QStringLiteral("Status"));
    progress_ = new QProgressBar;
    progress_->setObjectName(QStringLiteral("Progress"));
    // An empty range makes the bar show activity without a percentage; the number of pages is not
    // known beforehand.
    progress_->setRange(0, 0);
    progress_->setMaximumWidth(240);
    progress_->hide();
    statusRow->addWidget(status_, 1);
    statusRow->addWidget(progress_);
    layout->addLayout(statusRow);
    resize(900, 700);
    updateControls();
}

ReportPreview::~ReportPreview() = default;

QToolButton* ReportPreview::addButton(const QString& name, const QString& text, const QString& hint)
{
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    return button;
}

void ReportPreview::buildToolBar()
{
    auto* bar = new QHBoxLayout;
    print_ = addButton(QStringLiteral("Print"), QStringLiteral("&Imprimir"), QStringLiteral("Imprimir o relatório"));
    save_ = addButton(QStringLiteral("SavePdf"), QStringLiteral("&Salvar PDF"), QStringLiteral("Salvar o relatório como PDF"));
    first_ = addButton(QStringLiteral("FirstPage"), QStringLiteral("|<"), QStringLiteral("Primeira página"));
    prior_ = addButton(QStringLiteral("PriorPage"), QStringLiteral("<"), QStringLiteral("Página anterior"));
    next_ = addButton(QStringLiteral("NextPage"), QStringLiteral(">"), QStringLiteral("Próxima página"));
    last_ = addButton(QStringLiteral("LastPage"), QStringLiteral(">|"), QStringLiteral("Última página"));
    pageNumber_ = new QSpinBox;
    pageNumber_->setObjectName(QStringLiteral("PageNumber"));
    pageNumber_->setMinimum(1);
    pageNumber_->setFocusPolicy(Qt::ClickFocus);
    pageTotal_ = new QLabel;
    pageTotal_->setObjectName(QStringLiteral("PageTotal"));
    zoomBox_ = new QComboBox;
    zoomBox_->setObjectName(QStringLiteral("Zoom"));
    zoomBox_->setFocusPolicy(Qt::ClickFocus);
    // The entries must stay in the order of Zoom, since the index is cast to Zoom here and back
    // again in setZoom.
    zoomBox_->addItems({QStringLiteral("Página inteira"), QStringLiteral("Largura da página"), QStringLiteral("50%"),
                        QStringLiteral("75%"), QStringLiteral("100%"), QStringLiteral("150%"), QStringLiteral("200%")});
    auto* close = addButton(QStringLiteral("Close"), QStringLiteral("&Fechar"), QStringLiteral("Fechar a visualização"));

    // The boxes are filled before their signals are connected: setMinimum and addItems already
    // change the value and the index, and the slots would then use view_, which the constructor
    // makes later.
    connect(print_, &QToolButton::clicked, this, [this] { print(); });
    connect(save_, &QToolButton::clicked, this, [this] { askSavePdf(); });
    connect(first_, &QToolButton::clicked, this, [this] { showPage(0); });
    connect(prior_, &QToolButton::clicked, this, [this] { showPage(current_ - 1); });
    connect(next_, &QToolButton::clicked, this, [this] { showPage(current_ + 1); });
    connect(last_, &QToolButton::clicked, this, [this] { showPage(pageCount() - 1); });
    // The box counts from 1 and showPage from 0, so typing 5 shows index 4.
    connect(pageNumber_, &QSpinBox::valueChanged, this, [this](int number) { showPage(number - 1); });
    connect(zoomBox_, &QComboBox::currentIndexChanged, this, [this](int index) { setZoom(static_cast<Zoom>(index)); });
    connect(close, &QToolButton::clicked, this, &QDialog::reject);

    // Keys: pages with Page Up, Page Down, Home and End; Ctrl+1 the whole page, Ctrl+2 100 %;
    // Ctrl+P prints, Ctrl+S saves.
    const auto key = [this](const QKeySequence& keys, auto action) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    key(QKeySequence(Qt::Key_PageDown), [this] { showPage(current_ + 1); });
    key(QKeySequence(Qt::Key_PageUp), [this] { showPage(current_ - 1); });
    key(QKeySequence(Qt::Key_Home), [this] { showPage(0); });
    key(QKeySequence(Qt::Key_End), [this] { showPage(pageCount() - 1); });
    key(QKeySequence(Qt::CTRL | Qt::Key_1), [this] { setZoom(Zoom::WholePage); });
    key(QKeySequence(Qt::CTRL | Qt::Key_2), [this] { setZoom(Zoom::Percent100); });
    key(QKeySequence(Qt::CTRL | Qt::Key_P), [this] {
        // A shortcut does not know about its button, so it asks whether the button is enabled;
        // printing and saving thus wait for the complete report on this path too.
        if (print_->isEnabled())
            print();
    });
    key(QKeySequence(Qt::CTRL | Qt::Key_S), [this] {
        if (save_->isEnabled())
            askSavePdf();
    });

    for (QWidget* widget : std::initializer_list<QWidget*>{print_, save_, first_, prior_, pageNumber_, pageTotal_, next_, last_, zoomBox_})
        bar->addWidget(widget);
    bar->addStretch(1);
    bar->addWidget(close);
    static_cast<QVBoxLayout*>(layout())->addLayout(bar);
}

// Returns what Render returns, which previewReport uses to decide whether the window goes on. The
// window must be visible already, as the first page is shown while later ones are still being
// made.
bool ReportPreview::layOut()
{
    const WaitCursor wait;
    scroll_->setFocus();
    progress_->show();
    QElapsedTimer sinceShown;
    sinceShown.start();
    const bool complete = document_.Render(spool_, [this, &sinceShown](int pages) {
        if (!view_->hasPage() && spool_.PageCount() > 0) {
            showPage(0);
            // An invalid timer makes the next test pass at once, so the first page is painted
            // without waiting out the interval.
            sinceShown.invalidate();
        }
        // Handling events after every page would slow the work down, so it happens only when more
        // than 100 ms have passed.
        if (!sinceShown.isValid() || sinceShown.elapsed() > 100) {
            status_->setText(QStringLiteral("Preparando a página %1...").arg(pages));
            updateControls();
            // The user can page, zoom or close the window during this call, while Render is still
            // running. laidOut_ is set only afterwards, which keeps printing and saving disabled
            // until then.
            QCoreApplication::processEvents();
            sinceShown.start();
        }
        // reject sets closed_ when the user closes the window, and the answer then becomes false.
        return !closed_;
    });
    progress_->hide();
    laidOut_ = complete;
    status_->setText(complete ? QStringLiteral("%1 página(s)").arg(pageCount()) : QString());
    // Covers a report whose pages were spooled without the callback having had a chance to show
    // the first.
    if (!view_->hasPage() && pageCount() > 0)
        showPage(0);
    updateControls();
    return complete;
}

int ReportPreview::pageCount() const { return spool_.PageCount(); }

void ReportPreview::showPage(int index)
{
    // Callers may pass an index out of range: with 10 pages, -1 becomes 0 and 12 becomes 9. With
    // no pages the upper bound is held at 0 and the next line returns.
    index = std::clamp(index, 0, std::max(0, pageCount() - 1));
    // The hasPage test lets page 0 through the first time, even if current_ is already 0.
    if (pageCount() == 0 || (index == current_ && view_->hasPage()))
        return;
    current_ = index;
    view_->setPage(index);
    // Pages may differ in size, so a zoom that fits the window is worked out anew for each.
    setZoom(zoom_);
    updateControls();
}

double ReportPreview::pixelsPerMm() const
{
    const report::Page& page = view_->page();
    // Leaves room for the grey margin, so a viewport of 900 x 700 offers 876 x 676 to the paper.
    const QSize room = scroll_->viewport()->size() - QSize(2 * kPaperMargin, 2 * kPaperMargin);
    const double actual = 96.0 / 25.4;
    switch (zoom_) {
    case Zoom::WholePage:
        // The tighter side decides: 876 x 676 for a page of 210 x 297 mm gives 4.17 and 2.28, so
        // 2.28. The floor of 0.1 keeps the scale positive when the window is smaller than the
        // margins, and the width test avoids dividing by zero before a page is loaded.
        return page.width > 0 ? std::max(0.1, std::min(room.width() / page.width, room.height() / page.height)) : actual;
    case Zoom::PageWidth:
        // The scroll bar's width is taken off whether or not it is showing, so its appearance does
        // not cover part of the page.
        return page.width > 0 ? std::max(0.1, (room.width() - scroll_->verticalScrollBar()->sizeHint().width()) / page.width)
                              : actual;
    case Zoom::Percent50: return actual * 0.5;
    case Zoom::Percent75: return actual * 0.75;
    case Zoom::Percent100: return actual;
    case Zoom::Percent150: return actual * 1.5;
    case Zoom::Percent200: return actual * 2;
    }
    return actual;
}

void ReportPreview::setZoom(Zoom zoom)
{
    zoom_ = zoom;
    if (zoomBox_->currentIndex() != static_cast<int>(zoom)) {
        // Without the blocker the new index would call setZoom a second time.
        const QSignalBlocker quiet(zoomBox_);
        zoomBox_->setCurrentIndex(static_cast<int>(zoom));
    }
    view_->setScale(pixelsPerMm());
}

void ReportPreview::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Fixed percentages do not depend on the window's size, so only the two fitting zooms are
    // worked out again.
    if (zoom_ == Zoom::WholePage || zoom_ == Zoom::PageWidth)
        view_->setScale(pixelsPerMm());
}

void ReportPreview::reject()
{
    // While layOut runs there is no exec loop to end, so this flag is what tells it that the
    // window was closed.
    closed_ = true;
    QDialog::reject();
}

void ReportPreview::updateControls()
{
    const int count = pageCount();
    {
        // Setting the maximum or the value would emit valueChanged and call showPage from within
        // an update.
        const QSignalBlocker quiet(pageNumber_);
        // The box starts at 1, so its maximum stays at 1 even while there are no pages.
        pageNumber_->setMaximum(std::max(1, count));
        pageNumber_->setValue(current_ + 1);
    }
    // The dots show that the count is still growing.
    pageTotal_->setText(laidOut_ ? QStringLiteral("de %1").arg(count) : QStringLiteral("de %1...").arg(count));
    first_->setEnabled(current_ > 0);
    prior_->setEnabled(current_ > 0);
    next_->setEnabled(current_ + 1 < count);
    last_->setEnabled(current_ + 1 < count);
    print_->setEnabled(laidOut_ && count > 0);
    save_->setEnabled(laidOut_ && count > 0);
}

void ReportPreview::savePdf(const QString& path)
{
    const report::Report& report = document_.GetReport();
    // Replays the spooled pages into the PDF. Errors are left to the caller; askSavePdf shows them
    // in a message.
    report::WritePdfFile(toStd(path), {report.title, report.creator}, [this](report::PageSink& pdf) { spool_.Replay(pdf); });
}

void ReportPreview::askSavePdf()
{
    // A slash in the title would be read as a folder: "Vendas 1/2" is suggested as "Vendas
    // 1-2.pdf".
    const QString suggested = toQString(document_.Title()).replace(QLatin1Char('/'), QLatin1Char('-')) + QStringLiteral(".pdf");
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar como PDF"), suggested,
                                                      QStringLiteral("Documento PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    try {
        // Ends with the try block, so the normal cursor is back before a warning opens.
        const WaitCursor wait;
        // "conta" becomes "conta.pdf", while "conta.PDF" is kept as typed.
        savePdf(path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive) ? path : path + QStringLiteral(".pdf"));
    } catch (const std::exception& error) {
        QMessageBox::warning(this, windowTitle(), QString::fromStdString(error.what()));
    }
}

void ReportPreview::print()
{
    QPrinter printer(QPrinter::HighResolution);
    if (!choosePrinter(printer, document_, this))
        return;
    try {
        const WaitCursor wait;
        // Declared after the printer, so the sink and its painter are gone before the printer is
        // destroyed.
        PrinterSink sink(printer);
        spool_.Replay(sink);
    } catch (const std::exception& error) {
        QMessageBox::warning(this, windowTitle(), QString::fromStdString(error.what()));
    }
}

void previewReport(const Printable& document)
{
    ReportPreview window(reportOf(document), QApplication::activeWindow());
    // Returns at once, so layOut can fill a visible window. exec follows only for a complete
    // layout; a window closed in the meantime is not opened again.
    window.showMaximized();
    if (window.layOut())
        window.exec();
}

void printReport(const Printable& document)
{
    const report::Document& report = reportOf(document);
    QPrinter printer(QPrinter::HighResolution);
    if (!choosePrinter(printer, report, QApplication::activeWindow()))
        return;
    const WaitCursor wait;
    PrinterSink sink(printer);
    // Pages go to the printer as they are laid out, with no spool between. Unlike
    // ReportPreview::print, nothing is caught here, so the caller has to handle a failed print.
    report.Render(sink);
}

} // namespace korvo::ui::qt
