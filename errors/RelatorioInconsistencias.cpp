/*
 * Builds the fixed layout of the report in millimetres: a page header, a detail band repeated per
 * row and a page footer, each filled by its own function. Fixed captions are written here, row
 * values are bound by field name, and the company and period labels are handed back for the caller
 * to fill. Those pointers refer to items inside the report, so they are of use only while it
 * exists.
 */
#include "errors/RelatorioInconsistencias.h"

namespace korvo::formulas {

namespace {

constexpr double kLineWidth = 202.142;
constexpr double kLineWeight = 0.265;  // three quarters of a point

// For fixed captions: no width is given, because autoSize fits the label to its text. The returned
// reference lets the caller adjust the font.
report::Label& Texto(report::Band& band, const char* name, const char* caption, double left, double top,
                     double points)
{
    report::Label& label = band.Add<report::Label>(name);
    label.caption = caption;
    label.left = left, label.top = top;
    label.font.points = points;
    label.autoSize = true;
    return label;
}

// A shape of height 0 prints as a horizontal rule, its thickness set by weight alone.
void Linha(report::Band& band, const char* name, double left, double top)
{
    report::Shape& line = band.Add<report::Shape>(name);
    line.left = left, line.top = top, line.width = kLineWidth, line.height = 0;
    line.weight = kLineWeight;
}

// For text that changes or needs alignment: the box has a fixed size, and the caller sets the
// caption.
report::Label& Caixa(report::Band& band, const char* name, double left, double top, double width, double height,
                     double points)
{
    report::Label& label = band.Add<report::Label>(name);
    label.left = left, label.top = top, label.width = width, label.height = height;
    label.font.points = points;
    return label;
}

void Cabecalho(report::Band& band, CabecalhoInconsistencias& labels)
{
    // Right alignment needs the fixed box, which ends at 99.748 + 97.102 = 196.85 mm.
    report::Label& title = Caixa(band, "pplbTitulo", 99.748, 11.377, 97.102, 5.821, 14);
    title.caption = "Relação Inconsistências Contabilização";
    title.font.bold = true;
    title.alignment = report::TextAlign::Right;
    Linha(band, "ppLine1", 0.265, 18.256);

    Texto(band, "pplbEmpresaTitulo", "Empresa:", 0.794, 20.638, 9).font.italic = true;
    labels.pplbEmpresa = &Caixa(band, "pplbEmpresa", 15.61, 20.638, 113.242, 3.969, 9);
    Texto(band, "pplbPeriodoTitulo", "Período:", 2.117, 25.4, 9).font.italic = true;
    labels.pplbPeriodo = &Caixa(band, "pplbPeriodo", 15.61, 25.4, 67.733, 3.969, 9);
    // Both pointers must be set by now. The dash stands in until the caller supplies the real
    // text.
    for (report::Label* label : {labels.pplbEmpresa, labels.pplbPeriodo}) {
        label->caption = "-";
        label->font.italic = true;
    }
    Linha(band, "ppLine2", 0, 32.808);

    struct Titulo {
        const char* name;
        const char* caption;
        double left;
    };
    // These positions pair with kCampos in Detalhe, so moving a column means changing both tables.
    // "Chave" starts at 40.217 because its values are right-aligned and end at 30.956 + 17.463 =
    // 48.419.
    constexpr Titulo kTitulos[] = {{"pplbTituloEmpresa", "Empresa", 0.794},   {"pplbTituloData", "Data", 13.229},
                                   {"pplbTituloChave", "Chave", 40.217},       {"pplbTituloEspecie", "Espécie", 49.477},
                                   {"pplbTituloDocumento", "Documento", 86.519}, {"pplbTituloDescricao", "Descrição", 107.95}};
    for (const Titulo& titulo : kTitulos)
        Texto(band, titulo.name, titulo.caption, titulo.left, 33.338, 8);
    Linha(band, "ppLine3", 0, 37.306);
}

void Detalhe(report::Band& band)
{
    struct Campo {
        const char* field;
        double left;
        double width;
        report::TextAlign alignment;
    };
    constexpr auto kLeft = report::TextAlign::Left;
    constexpr auto kRight = report::TextAlign::Right;
    // DESCRICAO_ERRO must stay last, since the code after the loop takes the last item as the
    // description. It is the full text, not the shortened DESCRICAO of the screen's grid.
    constexpr Campo kCampos[] = {{"CODIGO_EMPRESA", 0.529, 11.113, kRight}, {"DATA", 13.229, 16.933, kLeft},
                                 {"CHAVE", 30.956, 17.463, kRight},         {"ESPECIE", 49.213, 35.983, kLeft},
                                 {"DOCUMENTO", 86.519, 20.638, kLeft},      {"DESCRICAO_ERRO", 107.95, 85.461, kLeft}};
    for (const Campo& campo : kCampos) {
        report::DataText& text = band.Add<report::DataText>(std::string("ppDB") + campo.field);
        text.field = campo.field;
        // The text ends at 0.265 + 3.175 = 3.44 mm, within the detail band's 3.704.
        text.left = campo.left, text.top = 0.265, text.width = campo.width, text.height = 3.175;
        text.alignment = campo.alignment;
    }
    // The cast holds because the loop has just added a DataText as the band's last item. Adding
    // another item before this line would make the wrong one wrap and stretch.
    auto& descricao = static_cast<report::DataText&>(*band.Items().back());
    descricao.wordWrap = true;
    descricao.stretch = true;
}

// Date and page number are system values resolved by the report, so the caller has nothing to fill
// in here.
void Rodape(report::Band& band)
{
    Linha(band, "ppLine4", 0, 0);
    Texto(band, "pplbRodape", "Korvo - Sistemas Corporativos - RB", 0, 0.529, 9);
    Texto(band, "pplbEmissao", "Emissão:", 138.377, 0.529, 9);
    report::SystemText& date = band.Add<report::SystemText>("ppSysData");
    date.value = report::SystemValue::Date;
    date.left = 153.723, date.top = 0.529;
    date.font.points = 9;
    date.autoSize = true;
    Texto(band, "pplbPagina", "Pag.:", 178.859, 0.529, 9);
    // The number ends at the band's right edge whatever its digits.
    report::SystemText& page = band.Add<report::SystemText>("ppSysPagina");
    page.value = report::SystemValue::PageNumber;
    page.anchor = report::Anchor::Right;
    page.top = 0.529;
    page.font.points = 9;
    page.autoSize = true;
}

} // namespace

// Call it once per report: a second call would add three more bands.
CabecalhoInconsistencias MontaRelatorioInconsistencias(report::Report& Relatorio)
{
    Relatorio.title = "Relação Inconsistências Contabilização";
    // Side margins of 6.35 leave 210.079 - 12.7 = 197.379 mm across.
    Relatorio.paperWidth = 210.079, Relatorio.paperHeight = 296.863;
    Relatorio.marginTop = 6.35, Relatorio.marginBottom = 19.05;
    Relatorio.marginLeft = Relatorio.marginRight = 6.35;
    Relatorio.font = report::ReportFont{"Arial", 8};

    CabecalhoInconsistencias labels;
    report::Band& header = Relatorio.AddBand(report::BandKind::PageHeader, "ppHeaderBand1");
    // Must hold the lowest header item, the rule at 37.306.
    header.height = 38.1;
    Cabecalho(header, labels);
    report::Band& detail = Relatorio.AddBand(report::BandKind::Detail, "ppDetailBand1");
    detail.height = 3.704;
    Detalhe(detail);
    report::Band& footer = Relatorio.AddBand(report::BandKind::PageFooter, "ppFooterBand1");
    footer.height = 5.027;
    Rodape(footer);
    return labels;
}

} // namespace korvo::formulas
