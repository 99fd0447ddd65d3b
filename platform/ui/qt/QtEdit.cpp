/*
 * Keeps a Qt text widget and a model text box in step in both directions. The user's typing and
 * caret moves come in through Qt signals and go to the model; the model's changes come back
 * through sync, which writes to the widget. Each write can set off a notice from the other side,
 * so typing_, selecting_ and, in the memo, loading_ mark who is at work and stop the echo. Every
 * position is converted when it crosses between the two.
 */
#include "platform/ui/qt/QtEdit.h"

#include "platform/ui/qt/QtLook.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <algorithm>

namespace korvo::ui::qt {

namespace {

// Positions: the model counts characters, Qt counts UTF-16 units.
int toQtPosition(const QString& text, int characters)
{
    // With an emoji between a and b, character 2 gives position 3: one unit for a, two for the
    // surrogate pair. A count beyond the end stops at the text's size, so the result is a valid
    // position.
    int position = 0;
    for (int i = 0; i < characters && position < text.size(); ++i)
        position += text.at(position).isHighSurrogate() && position + 1 < text.size() ? 2 : 1;
    return position;
}

int toCharacters(const QString& text, int position)
{
    // The reverse way: position 3 in that text gives 2 characters.
    return static_cast<int>(text.left(position).toUcs4().size());
}

} // namespace

QtEdit::QtEdit(QtDriver& driver, Edit& edit) : QtControl(driver, edit), edit_(edit), line_(new QLineEdit)
{
    line_->setFocusPolicy(Qt::StrongFocus);
    setWidget(line_);
    // textEdited is emitted for the user's edits but not for setText, so showing the model's text
    // does not come back as typing.
    QObject::connect(line_, &QLineEdit::textEdited, this, [this](const QString& text) { userEdited(text); });
    QObject::connect(line_, &QLineEdit::cursorPositionChanged, this, [this] { userSelected(); });
    QObject::connect(line_, &QLineEdit::selectionChanged, this, [this] { userSelected(); });
}

// While the model takes the text it may show the field's old value for a moment (a data-aware
// box puts its record into edit state first); the box shows only where the model ends, with
// the text cursor kept where the user typed.
void QtEdit::userEdited(const QString& text)
{
    // Taken before the model is told, because setText in sync moves the caret to the end.
    const int cursor = line_->cursorPosition();
    typing_ = true;
    edit_.UserSetText(toStd(text));
    typing_ = false;
    sync(Aspect::Text);
    // The model may keep a shorter text: a caret at 5 goes to 3 if three units remain.
    line_->setCursorPosition(std::min(cursor, static_cast<int>(line_->text().size())));
    // Selection signals were ignored while typing_ was set, and the caret may not have moved
    // since, so the model is told explicitly.
    userSelected();
}

void QtEdit::userSelected()
{
    if (selecting_ || typing_)
        return;
    const QString text = line_->text();
    const bool selected = line_->hasSelectedText();
    // Without a selection selectionStart is -1, so the caret serves as an empty range.
    const int start = selected ? line_->selectionStart() : line_->cursorPosition();
    const int end = selected ? start + static_cast<int>(line_->selectedText().size()) : start;
    // Both ends are converted before subtracting, as a length in UTF-16 units may differ from one
    // in characters. Selecting just the emoji, units 1 to 3, gives start 1 and length 1.
    const int first = toCharacters(text, start);
    selecting_ = true;
    edit_.UserSetSelection(first, toCharacters(text, end) - first);
    selecting_ = false;
}

void QtEdit::showSelection()
{
    if (selecting_)
        return;
    // Silences the signals that the calls below emit, which would otherwise report the model's own
    // selection back to it.
    selecting_ = true;
    const QString text = line_->text();
    const int start = toQtPosition(text, edit_.SelStart());
    const int end = toQtPosition(text, edit_.SelStart() + edit_.SelLength());
    if (end > start)
        line_->setSelection(start, end - start);
    else
        line_->setCursorPosition(start);
    selecting_ = false;
}

void QtEdit::sync(Aspect aspect)
{
    switch (aspect) {
    case Aspect::Text: {
        const QString text = toQString(edit_.Text());
        // An equal text is not written again, which leaves the caret and the undo history alone.
        if (!typing_ && line_->text() != text) {
            // Without this the caret jump made by setText would overwrite the model's selection.
            // It is cleared before showSelection, which does nothing while it is set.
            selecting_ = true;
            line_->setText(text);
            selecting_ = false;
            showSelection();
        }
        break;
    }
    case Aspect::Selection:
        if (!typing_)
            showSelection();
        break;
    case Aspect::ReadOnly:
    case Aspect::Enabled:
    case Aspect::Other:
        line_->setReadOnly(!edit_.AcceptsText());
        // Zero or less means no limit of the model's own; 32767 is QLineEdit's default.
        line_->setMaxLength(edit_.MaxLength() > 0 ? edit_.MaxLength() : 32767);
        break;
    default:
        break;
    }
}

QtMemo::QtMemo(QtDriver& driver, Memo& memo) : QtControl(driver, memo), memo_(memo), text_(new QPlainTextEdit)
{
    text_->setFocusPolicy(Qt::StrongFocus);
    setWidget(text_);
    // In a scrolling text widget the mouse events go to the viewport, not to the widget itself.
    watch(text_->viewport());
    QObject::connect(text_, &QPlainTextEdit::textChanged, this, [this] { userEdited(); });
    QObject::connect(text_, &QPlainTextEdit::cursorPositionChanged, this, [this] { userSelected(); });
    QObject::connect(text_, &QPlainTextEdit::selectionChanged, this, [this] { userSelected(); });
}

void QtMemo::userEdited()
{
    // textChanged fires for setPlainText too, unlike the line edit's textEdited, so text loaded
    // from the model has to be told apart from typing.
    if (loading_)
        return;
    const int cursor = text_->textCursor().position();
    typing_ = true;
    memo_.UserSetText(toStd(text_->toPlainText()));
    typing_ = false;
    sync(Aspect::Text);
    QTextCursor place = text_->textCursor();
    // Moving the position without KeepAnchor also drops any selection. The limit matters when the
    // model kept less text than was typed.
    place.setPosition(std::min(cursor, static_cast<int>(text_->toPlainText().size())));
    text_->setTextCursor(place);
    userSelected();
}

void QtMemo::userSelected()
{
    if (selecting_ || typing_ || loading_)
        return;
    // A line break is one position for the text cursor and one character in the plain text, so the
    // cursor's positions can index this string.
    const QString text = text_->toPlainText();
    const QTextCursor cursor = text_->textCursor();
    const int first = toCharacters(text, cursor.selectionStart());
    selecting_ = true;
    memo_.UserSetSelection(first, toCharacters(text, cursor.selectionEnd()) - first);
    selecting_ = false;
}

void QtMemo::showSelection()
{
    if (selecting_)
        return;
    selecting_ = true;
    const QString text = text_->toPlainText();
    QTextCursor cursor = text_->textCursor();
    // The first call sets anchor and caret, the second moves only the caret. With a length of 0
    // they meet and no text is selected.
    cursor.setPosition(toQtPosition(text, memo_.SelStart()));
    cursor.setPosition(toQtPosition(text, memo_.SelStart() + memo_.SelLength()), QTextCursor::KeepAnchor);
    text_->setTextCursor(cursor);
    selecting_ = false;
}

void QtMemo::sync(Aspect aspect)
{
    switch (aspect) {
    case Aspect::Text: {
        const QString text = toQString(memo_.Text());
        if (!typing_ && text_->toPlainText() != text) {
            // Mutes both the edit and the selection signals while the whole text is replaced.
            loading_ = true;
            text_->setPlainText(text);
            loading_ = false;
            showSelection();
        }
        break;
    }
    case Aspect::Selection:
        if (!typing_)
            showSelection();
        break;
    case Aspect::ReadOnly:
    case Aspect::Enabled:
    case Aspect::Other:
        text_->setReadOnly(!memo_.AcceptsText());
        text_->setLineWrapMode(memo_.WordWrap() ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        text_->setVerticalScrollBarPolicy(memo_.VerticalScrollBar() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
        text_->setFrameStyle(memo_.BorderVisible() ? QFrame::StyledPanel | QFrame::Sunken : QFrame::NoFrame);
        break;
    default:
        break;
    }
}

} // namespace korvo::ui::qt
