// TF_Relatorio_Default5: the suite's default report template. An A4 portrait page with 10 mm
// margins, a page header with the company logo and the report title, and a page footer with the
// suite's name, the moment of printing and the page number; positions in screen pixels. The
// company's logo is loaded when the report prints (CarregaLogotipo). Derived reports add their
// bands and change the template's items.
#pragma once

#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/ui/Component.h"

namespace korvo::formulas {

class TF_Relatorio_Default5 : public ui::Component {
public:
    explicit TF_Relatorio_Default5(ui::Component* owner);
    ~TF_Relatorio_Default5() override;
    std::string ClassName() const override { return "TF_Relatorio_Default5"; }

    report::Report QuickRep{report::Units::Pixels};
    report::Band* QRBand2;            // page header
    report::ImageItem* QRImage1;      // the company's logo
    report::Label* QRLabel1;          // the title
    report::Shape* QRShape2;
    report::Band* QRBand4;            // page footer
    report::Shape* ShapeRodape;
    report::Label* QRLabel4;
    report::Label* QRLabel5;
    report::SystemText* QRSysData1;   // the moment of printing
    report::Label* QRLabel6;
    report::SystemText* QRSysData2;   // the page number

    virtual void QuickRepBeforePrint(report::Report& sender);
    virtual void QRBand2BeforePrint(report::Band& sender);
    // Puts the current company's logo into QRImage1, once per report (QRImage1's tag then says
    // 1): nothing when the item is disabled or its tag is not 0; no logo when the company has
    // none or it cannot be read (the area prints empty). Never fails.
    void CarregaLogotipo();

    // The report in the platform's preview window, from which the user may print or save it.
    void Preview();
    // The report straight to the printer.
    void Print();

private:
    report::Document document_{QuickRep};
};

} // namespace korvo::formulas
