// The message window F_Erro and its Translate, the module's application exception handler
// (DBSync installs it). Every error that escapes an event handler of a screen ends here:
//
// - ordinary errors: the server's wording of the message (korvo.pkg_erro.mensagem_erro, the
//   message bound as a parameter) in a small modal window; the raw text is kept so that the
//   user can copy both for support;
// - errors carrying the online-accounting marker "CTB_ONLINE": no message; the server records
//   the inconsistencies it found, the inconsistency report lists them when there are any, and
//   the server clears them.
//
// Both paths run on Data_Base, that is on the host's connection inside its transaction. The
// handler never lets an error of its own escape: when the server cannot word the message, the
// window shows the raw text.
#pragma once

#include "platform/ui/Buttons.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdControls.h"

#include <exception>
#include <string>
#include <string_view>

namespace korvo::formulas {

class TF_Erro : public ui::Form {
public:
    explicit TF_Erro(ui::Component* owner);
    ~TF_Erro() override;

    std::string ClassName() const override { return "TF_Erro"; }

    ui::Image* Image1;
    ui::Image* Image2;
    ui::Memo* Memo1;
    ui::SpeedButton* SpeedButton1;
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Copiarinformaestcnicas1;
    ui::MenuItem* Fechar1;

    // The raw text of the last error that took the ordinary path.
    std::string sMensagemTecnica;

    // The exception handler: the online-accounting path when the message carries the marker,
    // otherwise the message window. Returns once the window (or the report) is closed.
    virtual void Translate(ui::Component* sender, const std::exception& error);
    // Closes the window with the result OK (the OK button and "Fechar").
    virtual void SpeedButton1Click(ui::Component* sender);
    // Puts the displayed and the technical message on the clipboard.
    virtual void Copiarinformaestcnicas1Click(ui::Component* sender);

    // Makes Translate the application's exception handler, replacing any earlier one. The
    // window takes it back when it is destroyed, so the application never calls a freed one.
    void InstallExceptionHandler();

private:
    void MostraMensagem(const std::string& message);
    void ProcessaInconsistencias(const std::string& message);

    // The wording shown, whole; Memo1 shows at most kShownCharacters of it.
    std::string mensagemExibida_;
    // Set while the inconsistency report is being prepared or shown: an error raised inside it
    // takes the ordinary path, never the report again.
    bool processandoInconsistencias_ = false;
};

// The most characters of a message the window shows; the clipboard takes the whole text.
inline constexpr std::size_t kShownCharacters = 2000;

// Whether a message carries the online-accounting marker (exact, case-sensitive).
bool MarcadorContabilizacaoOnline(std::string_view message);

// The module's message window, from load to LibExit.
extern TF_Erro* F_Erro;

// Creates the (hidden) message window owned by owner.
TF_Erro* CreateF_Erro(ui::Component* owner);

} // namespace korvo::formulas
