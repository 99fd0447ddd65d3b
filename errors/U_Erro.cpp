#include "errors/U_Erro.h"

#include "errors/MessagePictures.h"
#include "errors/MessageText.h"
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/MessageBox.h"
#include "session/DataBaseQuery.h"

#include <sstream>

namespace korvo::formulas {

TF_Erro* F_Erro = nullptr;

namespace {

// The window whose Translate the application calls, so that its destruction can take it back.
TF_Erro* g_installed = nullptr;

template <class T>
T* place(ui::Form& form, const char* name, int left, int top, int width, int height)
{
    T* control = ui::Create<T>(&form, name);
    control->SetParent(&form);
    control->SetBounds(left, top, width, height);
    return control;
}

ui::Font navy(bool bold)
{
    ui::Font font;
    font.color = ui::color::Navy;
    font.bold = bold;
    return font;
}

// Runs one anonymous block of the inconsistency package on Data_Base.
void executaBloco(std::initializer_list<std::string_view> parts)
{
    std::string block;
    for (std::string_view part : parts)
        block += part;
    DataBaseQuery query({block});
    query.execSql();
}

void gravaInconsistencias()
{
    executaBloco({"BEGIN", "  KORVO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;", "END;"});
}

void zeraInconsistencias()
{
    executaBloco({"BEGIN", "  KORVO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;",
                  "  DELETE KORVO_FIS.INCONSISTENCIA_CONTABILIZACAO;", "END;"});
}

// The server's wording of a message; the message itself when the server cannot give one.
std::string mensagemDoServidor(const std::string& message)
{
    try {
        DataBaseQuery query({"select korvo.pkg_erro.mensagem_erro(:1) mensagem from dual"});
        query.paramByName("1").setAsText(message);
        query.open();
        const db::Field& wording = query.fieldByName("mensagem");
        return wording.isNull() ? std::string() : readableText(wording.asText());
    } catch (const std::exception&) {
        return message;
    }
}

// A memo's text as a multi-line text property gives it: every line followed by CR LF.
std::string linhasComQuebra(const std::string& text)
{
    std::string lines;
    std::istringstream in(unixLineBreaks(text));
    for (std::string line; std::getline(in, line);)
        lines += line + "\r\n";
    return lines;
}

} // namespace

bool MarcadorContabilizacaoOnline(std::string_view message)
{
    return message.find("CTB_ONLINE") != std::string_view::npos;
}

TF_Erro::TF_Erro(ui::Component* owner) : ui::Form(owner)
{
    SetName("F_Erro");
    SetCaption("Mensagem");
    SetBorderStyle(ui::BorderStyle::None);
    SetColor(ui::color::White);
    SetClientSize(479, 208);
    SetPosition(ui::FormPosition::ScreenCenter);

    Image1 = place<ui::Image>(*this, "Image1", 0, 0, kMessageBackgroundWidth, kMessageBackgroundHeight);
    Image1->SetAlign(ui::Align::Client);
    Image1->SetPicture(MessageBackgroundPicture());
    Image2 = place<ui::Image>(*this, "Image2", 164, 14, 53, 57);
    Image2->SetTransparent(true);
    Image2->SetPicture(MessageIconPicture());

    Memo1 = place<ui::Memo>(*this, "Memo1", 159, 71, 305, 90);
    Memo1->SetReadOnly(true);
    Memo1->SetBorderVisible(false);
    Memo1->SetColor(ui::color::White);
    Memo1->SetFont(navy(false));
    // The only control of the window that takes the focus, so the first in its tab order; its
    // place among the children stays after the pictures, which it is drawn over.
    Memo1->SetTabStop(true);

    SpeedButton1 = place<ui::SpeedButton>(*this, "SpeedButton1", 270, 169, 100, 25);
    SpeedButton1->SetCaption("&OK");
    SpeedButton1->SetFlat(true);
    SpeedButton1->SetFont(navy(true));
    SpeedButton1->SetCursor(ui::Cursor::Hand);

    PopupMenu1 = ui::Create<ui::PopupMenu>(this, "PopupMenu1");
    Copiarinformaestcnicas1 = PopupMenu1->Add("Copiarinformaestcnicas1", "Copiar informações técnicas");
    Fechar1 = PopupMenu1->Add("Fechar1", "Fechar", "Enter");
    Memo1->SetPopupMenu(PopupMenu1);

    SpeedButton1->OnClick.Bind(this, &TF_Erro::SpeedButton1Click);
    Fechar1->OnClick.Bind(this, &TF_Erro::SpeedButton1Click);
    Copiarinformaestcnicas1->OnClick.Bind(this, &TF_Erro::Copiarinformaestcnicas1Click);
}

TF_Erro::~TF_Erro()
{
    if (g_installed == this) {
        ui::Application::Instance().OnException.Clear();
        g_installed = nullptr;
    }
    DestroyComponents();
}

void TF_Erro::InstallExceptionHandler()
{
    ui::Application::Instance().OnException.Bind(this, &TF_Erro::Translate);
    g_installed = this;
}

void TF_Erro::Translate(ui::Component*, const std::exception& error)
{
    const std::string message = readableText(error.what());
    if (Modal()) {
        // An error while the window itself is on view (its copy command, say) cannot reuse
        // it: the platform's error box shows it over the window.
        ui::MessageDlg(shortenedText(message, kShownCharacters), ui::MsgType::Error, ui::MsgButtons::Ok());
        return;
    }
    if (MarcadorContabilizacaoOnline(message) && !processandoInconsistencias_)
        ProcessaInconsistencias(message);
    else
        MostraMensagem(message);
}

// The ordinary path: the server's wording in the window, the raw text kept for the copy.
void TF_Erro::MostraMensagem(const std::string& message)
{
    sMensagemTecnica = message;
    mensagemExibida_ = mensagemDoServidor(message);
    Memo1->SetText(unixLineBreaks(shortenedText(mensagemExibida_, kShownCharacters)));
    ShowModal();
}

// The online-accounting path. When the inconsistencies cannot be recorded or listed, the user
// still learns of the error: the message takes the ordinary path. When they cannot be cleared
// after the list was shown, that failure does.
void TF_Erro::ProcessaInconsistencias(const std::string& message)
{
    try {
        gravaInconsistencias();
    } catch (const std::exception&) {
        MostraMensagem(message);   // nothing recorded, so nothing to clear
        return;
    }
    bool listou = true;
    {
        processandoInconsistencias_ = true;
        struct Guard {
            bool& flag;
            ~Guard() { flag = false; }
        } guard{processandoInconsistencias_};
        TF_ProcessarContabilizacaoInconsistencia* report = nullptr;
        try {
            report = ui::CreateForm<TF_ProcessarContabilizacaoInconsistencia>(nullptr);
            report->Q_Inconsistencia.close();
            report->Q_Inconsistencia.open();
            if (!report->Q_Inconsistencia.isEmpty())
                report->ShowModal();
        } catch (const std::exception&) {
            listou = false;
        }
        if (report)
            report->Release();
    }
    std::string falhaAoZerar;
    try {
        zeraInconsistencias();
    } catch (const std::exception& error) {
        falhaAoZerar = readableText(error.what());
    }
    if (!listou)
        MostraMensagem(message);
    else if (!falhaAoZerar.empty())
        MostraMensagem(falhaAoZerar);
}

void TF_Erro::SpeedButton1Click(ui::Component*) { SetModalResult(ui::mr::Ok); }

void TF_Erro::Copiarinformaestcnicas1Click(ui::Component*)
{
    const std::string items[] = {"****** Mensagem Exibida ******", linhasComQuebra(mensagemExibida_), "",
                                 "****** Mensagem Técnica ******", sMensagemTecnica};
    std::string text;
    for (const std::string& item : items)
        text += item + "\r\n";
    ui::Clipboard::SetAsText(text);
}

TF_Erro* CreateF_Erro(ui::Component* owner) { return ui::CreateForm<TF_Erro>(owner); }

} // namespace korvo::formulas
