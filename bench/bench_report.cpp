// A listing of 10 columns x 100,000 rows written as PDF by the report engine (layout, then the
// page painter on QPdfWriter), against a plain QPdfWriter loop in the same run that draws the
// same strings at the same places with the same fonts, knowing the geometry beforehand. Then
// the peak memory of the engine's run at 10,000 and 100,000 rows, each in a process of its
// own. Goals: at most 2x the plain loop; memory that does not grow with the rows.
#include "platform/report/Document.h"
#include "platform/report/FontMetrics.h"
#include "platform/report/Report.h"
#include "platform/report/ReportData.h"
#include "platform/report/qt/PagePainter.h"
#include "platform/report/qt/PdfPageSink.h"

#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace {

using namespace korvo::report;

// Ten columns of 62 with gaps of 10 start every 72 pixels. The last starts at 648 and ends at 710,
// inside the 718-pixel body that plainRun draws.
constexpr int kColumns = 10;
constexpr double kColumnWidth = 62, kGap = 10;                        // pixels, as a listing places them
// listing gives these heights to the engine's bands and plainRun computes its page from them, so a
// change here moves both sides of the comparison together.
constexpr double kHeader = 66, kColumnHeader = 20, kDetail = 17, kFooter = 33;  // band heights, pixels
constexpr double kCellTop = 1, kCaptionTop = 3, kFooterTop = 4;

std::string pdfPath(const char* name)
{
    // The process id keeps simultaneous runs apart, and gives each forked memory child a file of
    // its own.
    return (std::filesystem::temp_directory_path() / (std::string("korvo-bench-") + name + "-" +
                                                      std::to_string(getpid()) + ".pdf")).string();
}

// The text of a cell: codes, names, dates and amounts of the sizes a listing prints.
std::string cell(int row, int column)
{
    // The longest text made here is a date of 10 characters, so 32 bytes leave ample room.
    char text[32];
    // The five kinds repeat over the ten columns. Row 0 reads "1", "Emp. 0000", "01/01/2023",
    // "0,00", "UF AE", then the same again, except that column 9 gives "UF AJ".
    switch (column % 5) {
    case 0: std::snprintf(text, sizeof text, "%d", row + 1); break;
    case 1: std::snprintf(text, sizeof text, "Emp. %04d", row % 9973); break;
    case 2: std::snprintf(text, sizeof text, "%02d/%02d/2023", 1 + row % 28, 1 + row % 12); break;
    // At row 99,999 the product is 699,993, well within an int, and the cell reads "99993,99".
    case 3: std::snprintf(text, sizeof text, "%d,%02d", row * 7 % 100000, row % 100); break;
    default: std::snprintf(text, sizeof text, "UF %c%c", 'A' + row % 26, 'A' + column); break;
    }
    return text;
}

std::string caption(int column) { return "Coluna " + std::to_string(column + 1); }

// The listing as the list screens print it.
std::unique_ptr<Report> listing(int rows)
{
    // plainRun repeats this layout by hand. A position, font or text changed here must change
    // there too, or the two timings are of different pages.
    auto report = std::make_unique<Report>(Units::Pixels);
    report->title = "Listagem de desempenho";
    Band& header = report->AddBand(BandKind::PageHeader, "Header");
    header.height = kHeader;
    Label& title = header.Add<Label>("Title");
    title.caption = report->title;
    title.font.points = 14;
    title.autoSize = true;
    title.anchor = Anchor::Right;
    title.top = 40;
    Band& columns = report->AddBand(BandKind::ColumnHeader, "Columns");
    columns.height = kColumnHeader;
    columns.color = kSilver;
    Band& detail = report->AddBand(BandKind::Detail, "Detail");
    detail.height = kDetail;
    std::vector<std::string> fields;
    for (int c = 0; c < kColumns; ++c) {
        // The same names, F0 to F9, go to the detail's DataText items and to RowsByIndex below.
        // Their order is the column number that cell receives.
        fields.push_back("F" + std::to_string(c));
        Label& label = columns.Add<Label>("H" + fields.back());
        label.caption = caption(c);
        label.font.bold = true;
        label.left = c * (kColumnWidth + kGap), label.top = kCaptionTop, label.width = kColumnWidth, label.height = 16;
        DataText& data = detail.Add<DataText>("D" + fields.back());
        data.field = fields.back();
        data.left = label.left, data.top = kCellTop, data.width = kColumnWidth, data.height = 16;
    }
    Band& footer = report->AddBand(BandKind::PageFooter, "Footer");
    footer.height = kFooter;
    footer.frameTop = true;
    Label& suite = footer.Add<Label>("Suite");
    suite.caption = " KORVO - Sistemas Corporativos";
    suite.autoSize = true, suite.anchor = Anchor::Left, suite.top = kFooterTop;
    SystemText& page = footer.Add<SystemText>("Page");
    page.value = SystemValue::PageNumber;
    page.autoSize = true, page.anchor = Anchor::Right, page.top = kFooterTop;
    // The data is a row count and the function cell, not a table of strings, so nothing here grows
    // with the rows.
    report->data = std::make_shared<RowsByIndex>(fields, rows, cell);
    return report;
}

// Both the timed benchmark and the memory measurement come through here. Building the report falls
// inside the timed call, just as plainRun's font setup does.
void engineRun(int rows, const std::string& path)
{
    const std::unique_ptr<Report> report = listing(rows);
    Document(*report).WritePdf(path);
}

// The same page contents, drawn straight from the known geometry.
void plainRun(int rows, const std::string& path)
{
    // Device units per millimetre, about 47.24. The 1200 must equal the writer's resolution set
    // below, or the whole page is scaled wrongly.
    const double mm = 1200 / 25.4;
    const auto px = [mm](double pixels) { return PixelsToMm(pixels) * mm; };
    QFile file(QString::fromStdString(path));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QPdfWriter writer(&file);
    writer.setResolution(1200);
    // Zero margins put the origin at the paper's corner; the 10 mm margins are added by hand in
    // left, top and footerTop.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    const auto font = [](const ReportFont& wanted) {
        QFont f(korvo::report::qt::familyOfFile(QStringLiteral("/usr/share/fonts/truetype/liberation/") +
                                                (wanted.bold ? "LiberationSans-Bold.ttf" : "LiberationSans-Regular.ttf")));
        // The regular and bold files share one family name, so the weight has to be asked for as
        // well.
        f.setBold(wanted.bold);
        // Kerning and hinting can shift glyph advances. Without them text widths follow the font's
        // own advances in proportion to its size.
        f.setKerning(false);
        f.setHintingPreference(QFont::PreferNoHinting);
        f.setStyleStrategy(QFont::PreferOutline);
        f.setPointSizeF(wanted.points);
        return f;
    };
    // plainSpec keeps the default ReportFont, as the data cells and footer of listing do; the
    // other two match its bold captions and 14-point title.
    const ReportFont plainSpec, boldSpec{"Arial", 10, true}, titleSpec{"Arial", 14};
    const QFont plain = font(plainSpec), bold = font(boldSpec), title = font(titleSpec);
    // FontMetrics answers in millimetres, hence the factor mm wherever a width or an ascent is
    // used.
    const FontMetrics plainMetrics(plainSpec), boldMetrics(boldSpec), titleMetrics(titleSpec);
    const double left = 10 * mm, top = 10 * mm, width = px(718);
    const double footerTop = (297 - 10) * mm - px(kFooter);
    // Whole detail rows between the column header and the footer. At 96 pixels to the inch that is
    // about 245.5 mm over 4.5 mm, or 54 rows, and 100,000 rows take 1,852 pages. The small addend
    // keeps an exact fit from being rounded down to one row fewer.
    const int perPage = static_cast<int>(std::floor((footerTop - top - px(kHeader + kColumnHeader)) / px(kDetail) + 1e-6));
    QPainter painter(&writer);
    int page = 0;
    // The inner loop advances row. The test on page gives an empty listing one page with its
    // header and footer.
    for (int row = 0; row < rows || page == 0;) {
        // The writer already has its first page when the painter starts, so only later pages are
        // asked for. After the increment, page is the one-based number printed in the footer.
        if (page++ > 0)
            writer.newPage();
        painter.setFont(title);
        const QString titleText = QStringLiteral("Listagem de desempenho");
        // drawText places the baseline, so the ascent is added to the top edge. Subtracting the
        // measured width aligns the title to the right.
        painter.drawText(QPointF(left + width - titleMetrics.Width(titleText.toStdString()) * mm,
                                 top + px(40) + titleMetrics.Ascent() * mm), titleText);
        const double columnsTop = top + px(kHeader);
        painter.fillRect(QRectF(left, columnsTop, width, px(kColumnHeader)), QColor(0xC0, 0xC0, 0xC0));
        painter.setFont(bold);
        painter.setPen(Qt::black);
        for (int c = 0; c < kColumns; ++c)
            painter.drawText(QPointF(left + px(c * (kColumnWidth + kGap)), columnsTop + px(kCaptionTop) + boldMetrics.Ascent() * mm),
                             QString::fromStdString(caption(c)));
        painter.setFont(plain);
        double y = columnsTop + px(kColumnHeader);
        // Stops at a full page or at the last row; row keeps its value, so the next page continues
        // where this one ended.
        for (int n = 0; n < perPage && row < rows; ++n, ++row, y += px(kDetail))
            for (int c = 0; c < kColumns; ++c)
                painter.drawText(QPointF(left + px(c * (kColumnWidth + kGap)), y + px(kCellTop) + plainMetrics.Ascent() * mm),
                                 QString::fromStdString(cell(row, c)));
        QPen pen(Qt::black, 0.26 * mm);
        // A flat cap ends the line exactly at the body's edges; a square one would stick out by
        // half the pen's width.
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.drawLine(QPointF(left, footerTop), QPointF(left + width, footerTop));
        painter.setPen(Qt::black);
        const double baseline = footerTop + px(kFooterTop) + plainMetrics.Ascent() * mm;
        painter.drawText(QPointF(left, baseline), QStringLiteral(" KORVO - Sistemas Corporativos"));
        const std::string number = std::to_string(page);
        painter.drawText(QPointF(left + width - plainMetrics.Width(number) * mm, baseline), QString::fromStdString(number));
    }
    // Painting ends while the writer and the file still exist, which completes the PDF inside the
    // timed call.
    painter.end();
}

void BM_ListingThroughTheEngine(benchmark::State& state)
{
    const std::string path = pdfPath("engine");
    for (auto _ : state)
        engineRun(static_cast<int>(state.range(0)), path);
    // Each iteration overwrites the same file, and the removal stays outside the loop so that it
    // is not timed.
    std::filesystem::remove(path);
}

void BM_ListingPlainQPdfWriter(benchmark::State& state)
{
    const std::string path = pdfPath("plain");
    for (auto _ : state)
        plainRun(static_cast<int>(state.range(0)), path);
    std::filesystem::remove(path);
}

// The argument and the iteration count become part of the benchmark's name, which main looks up.
// Change them there too, or the ratio is not printed.
BENCHMARK(BM_ListingThroughTheEngine)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ListingPlainQPdfWriter)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);

// Prints the usual console table and also keeps each run's adjusted times under its name, for main
// to divide afterwards. A later run of the same name replaces the earlier one.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            real[r.benchmark_name()] = r.GetAdjustedRealTime();
            cpu[r.benchmark_name()] = r.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> real, cpu;
};

// Peak resident memory of a child process that runs the engine's listing, in MiB; the child
// starts from nothing, so earlier runs do not count.
double peakMemory(int rows)
{
    // The child never returns from this function: it writes the listing and leaves by _exit, so
    // the benchmarks run in the parent alone.
    const pid_t child = fork();
    if (child == 0) {
        {
            // The inner block destroys pdf before _exit, which runs no destructors.
            const korvo::report::qt::PdfSupport pdf;
            const std::string path = pdfPath(("memory-" + std::to_string(rows)).c_str());
            engineRun(rows, path);
            std::filesystem::remove(path);
        }
        // Unlike exit, this runs no exit handlers and does not flush stdio buffers inherited from
        // the parent.
        _exit(0);
    }
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this one child. The process-wide figure for children would keep
    // the largest of them and blur the two sizes.
    wait4(child, &status, 0, &usage);
    // Linux gives ru_maxrss in KiB, so 51,200 becomes 50.0 MiB.
    return usage.ru_maxrss / 1024.0;
}

} // namespace

int main(int argc, char** argv)
{
    // Measured first, before this process loads fonts or makes pages of its own.
    const double at10k = peakMemory(10000), at100k = peakMemory(100000);
    // Made after both forks, so no child inherits it, and kept until main returns, around both
    // benchmarks.
    const korvo::report::qt::PdfSupport pdf;
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const char* engine = "BM_ListingThroughTheEngine/100000/iterations:2";
    const char* plain = "BM_ListingPlainQPdfWriter/100000/iterations:2";
    // A filter on the command line may leave one of them out; count tests for that without
    // inserting a zero entry, as operator[] would.
    if (reporter.cpu.count(engine) && reporter.cpu.count(plain))
        std::printf("listing 10 x 100,000 to PDF: engine / plain QPdfWriter = %.2f CPU, %.2f real (goal <= 2)\n",
                    reporter.cpu[engine] / reporter.cpu[plain], reporter.real[engine] / reporter.real[plain]);
    std::printf("peak memory of the engine's run: %.1f MiB at 10,000 rows, %.1f MiB at 100,000 rows\n", at10k, at100k);
    benchmark::Shutdown();
    return 0;
}
