// The Qt6 Widgets driver of the UI component model: a peer per control, modal showing in
// nested Qt event loops, message boxes, the system clipboard, the wait cursors.
//
// Keys: every key pressed in a form's window goes to the model first. A menu shortcut of the
// form (Form::FindShortCut) or Tab, Enter, Esc run through Form::UserKey; in a text box or a
// list the model's key handlers (key preview, the control's own) see the key and Qt then edits
// with whatever they left; other controls get their keys through the model only.
#pragma once

#include "platform/common/Export.h"
#include "platform/ui/Driver.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

class QKeyEvent;

namespace korvo::ui {
class Control;
}

namespace korvo::ui::qt {

class QtForm;

class KORVO_API QtDriver : public QObject, public Driver {
public:
    // Needs a QApplication; watches its key events while it lives.
    QtDriver();
    ~QtDriver() override;

    std::unique_ptr<ComponentPeer> CreatePeer(Component& component) override;
    void RunModal(Form& form) override;
    int ShowMessageBox(const MessageBoxRequest& request) override;
    void SetClipboardText(const std::string& text) override;
    std::string ClipboardText() override;
    void CursorChanged(Cursor cursor) override;
    void ProcessEvents() override;
    void PreviewReport(const Printable& document) override;
    void PrintReport(const Printable& document) override;

    // The window of a shown form, for tests and screenshots; nullptr when it has none.
    static QWidget* windowOf(const Form& form);
    // The widget of a control's peer; nullptr when it has none.
    static QWidget* widgetOf(const Control& control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool routeKey(QtForm& form, QWidget* receiver, QKeyEvent& event);
    bool claimsShortcut(QtForm& form, const QKeyEvent& event) const;

    const QEvent* lastKey_ = nullptr;
    quint64 lastKeyTime_ = 0;
    QPointer<QWidget> lastKeyReceiver_;
    const QEvent* replayed_ = nullptr;
    bool overrideCursor_ = false;
};

} // namespace korvo::ui::qt
