#include "platform/ui/qt/QtMessageBox.h"

#include "platform/ui/qt/QtLook.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <map>

namespace korvo::ui::qt {

namespace {

QMessageBox::Icon iconOf(MsgType type)
{
    switch (type) {
    case MsgType::Warning:
        return QMessageBox::Warning;
    case MsgType::Error:
        return QMessageBox::Critical;
    case MsgType::Information:
        return QMessageBox::Information;
    case MsgType::Confirmation:
        return QMessageBox::Question;
    case MsgType::Custom:
        break;
    }
    return QMessageBox::NoIcon;
}

// Every answer but Help shares one role: the desktop's button order (which puts Cancel between
// Yes and No on some) gives way to the order the caller asked for. Enter and Esc are set apart.
QMessageBox::ButtonRole roleOf(int result)
{
    return result == mr::Help ? QMessageBox::HelpRole : QMessageBox::ActionRole;
}

} // namespace

int execMessageBox(const MessageBoxRequest& request)
{
    QMessageBox box(iconOf(request.type), toQString(request.title), toQString(request.text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    box.setObjectName(QStringLiteral("MessageBox"));
    box.setWindowModality(Qt::ApplicationModal);
    std::map<QAbstractButton*, int> results;
    for (const MessageBoxButton& button : request.buttons) {
        QPushButton* push = box.addButton(toCaption(button.caption), roleOf(button.result));
        push->setObjectName(toQString(ButtonKey(button.button)));
        results[push] = button.result;
        if (button.result == request.defaultResult)
            box.setDefaultButton(push);
        if (button.result == request.cancelResult)
            box.setEscapeButton(push);
    }
    box.exec();
    const auto chosen = results.find(box.clickedButton());
    if (chosen != results.end())
        return chosen->second;
    // Closed without a button (close box, or Esc with no cancel button).
    if (request.cancelResult != mr::None)
        return request.cancelResult;
    if (request.defaultResult != mr::None)
        return request.defaultResult;
    return request.buttons.empty() ? mr::Ok : request.buttons.front().result;
}

} // namespace korvo::ui::qt
