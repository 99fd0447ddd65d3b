/*
 * Lays out the template page in the constructor and fetches the logo when printing starts. Both
 * before-print handlers end in CarregaLogotipo, and the image's tag lets the first one do the
 * work. Preview and Print hand the same document_, bound to QuickRep, to the platform driver. A
 * derived constructor runs after this one, so its changes to the items replace the values set
 * here.
 */
#include "framework/U_Relatorio_Default5.h"

#include "platform/report/Picture.h"
#include "platform/ui/Application.h"
#include "platform/ui/Driver.h"
#include "session/DatabaseRoutines.h"

namespace korvo::formulas {

namespace {

using report::Anchor;

report::Label& FooterText(report::Band& band, const char* name, const char* caption)
{
    report::Label& label = band.Add<report::Label>(name);
    label.caption = caption;
    label.autoSize = true;
    // The shared height for footer texts; callers set left or anchor afterwards.
    label.top = 8;
    return label;
}

report::Shape& BandLine(report::Band& band, const char* name, double top)
{
    report::Shape& line = band.Add<report::Shape>(name);
    // The line fills its band, so no left or width is set.
    line.anchor = Anchor::Fill;
    line.top = top;
    return line;
}

} // namespace

TF_Relatorio_Default5::TF_Relatorio_Default5(ui::Component* owner) : ui::Component(owner)
{
    SetName("F_Relatorio_Default5");
    QuickRep.title = "Visualização";
    QuickRep.font = report::ReportFont{"Arial", 10};
    QuickRep.marginTop = QuickRep.marginBottom = QuickRep.marginLeft = QuickRep.marginRight = 10;
    QuickRep.headerOnFirstPage = true;
    QuickRep.footerOnLastPage = true;
    // The handler is virtual and runs at print time, after construction, so an override in a
    // derived report is what gets called. It holds this, so the object must live as long as the
    // report may print.
    QuickRep.OnBeforePrint = [this](report::Report& sender) { QuickRepBeforePrint(sender); };

    QRBand2 = &QuickRep.AddBand(report::BandKind::PageHeader, "QRBand2");
    QRBand2->height = 56;
    QRBand2->OnBeforePrint = [this](report::Band& sender) { QRBand2BeforePrint(sender); };
    QRImage1 = &QRBand2->Add<report::ImageItem>("QRImage1");
    QRImage1->left = 4, QRImage1->top = 2, QRImage1->width = 145, QRImage1->height = 47;
    QRLabel1 = &QRBand2->Add<report::Label>("QRLabel1");
    QRLabel1->caption = "Título do Relatório";
    QRLabel1->font.points = 14;
    QRLabel1->autoSize = true;
    QRLabel1->anchor = Anchor::Right;
    QRLabel1->top = 26;
    // The logo starts at 2 and is 47 high, so it ends at 49, where this line begins.
    QRShape2 = &BandLine(*QRBand2, "QRShape2", 49);

    QRBand4 = &QuickRep.AddBand(report::BandKind::PageFooter, "QRBand4");
    QRBand4->height = 33;
    ShapeRodape = &BandLine(*QRBand4, "ShapeRodape", 4);
    QRLabel4 = &FooterText(*QRBand4, "QRLabel4", " KORVO - Sistemas Corporativos");
    QRLabel4->anchor = Anchor::Left;
    QRLabel5 = &FooterText(*QRBand4, "QRLabel5", "Emissão:");
    QRLabel5->left = 388;
    QRSysData1 = &QRBand4->Add<report::SystemText>("QRSysData1");
    QRSysData1->value = report::SystemValue::DateTime;
    QRSysData1->autoSize = true;
    QRSysData1->left = 446, QRSysData1->top = 8;
    QRLabel6 = &FooterText(*QRBand4, "QRLabel6", "Página:");
    QRLabel6->left = 624;
    QRSysData2 = &QRBand4->Add<report::SystemText>("QRSysData2");
    QRSysData2->value = report::SystemValue::PageNumber;
    QRSysData2->autoSize = true;
    QRSysData2->anchor = Anchor::Right;
    QRSysData2->top = 8;
}

TF_Relatorio_Default5::~TF_Relatorio_Default5() = default;

void TF_Relatorio_Default5::QuickRepBeforePrint(report::Report&) { CarregaLogotipo(); }
void TF_Relatorio_Default5::QRBand2BeforePrint(report::Band&) { CarregaLogotipo(); }

void TF_Relatorio_Default5::CarregaLogotipo()
{
    if (!QRImage1->enabled || QRImage1->tag != 0)
        return;
    // Marked before loading, so a failed attempt is not repeated by the other handler.
    QRImage1->tag = 1;
    // Cleared first, so that a company without a logo, or an error, leaves the area empty.
    QRImage1->picture = nullptr;
    try {
        if (const std::optional<Bitmap> logo = LogotipoEmpresa())
            QRImage1->picture = report::Picture::FromBitmap(logo->pictureBytes());
    } catch (...) {
        // Whatever goes wrong, the report prints without a logo.
    }
}

void TF_Relatorio_Default5::Preview() { ui::Application::Instance().GetDriver().PreviewReport(document_); }
void TF_Relatorio_Default5::Print() { ui::Application::Instance().GetDriver().PrintReport(document_); }

} // namespace korvo::formulas
