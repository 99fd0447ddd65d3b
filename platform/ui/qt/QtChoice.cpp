/*
 * Connects labels, check boxes, radio buttons and combo boxes of the model to their Qt widgets. A
 * user's action is passed to the model first, and then sync copies the model's state back, so the
 * widget shows what the model accepted rather than what Qt did by itself. In the combo box,
 * loading_ keeps changes made by sync from being taken for the user's.
 */
#include "platform/ui/qt/QtChoice.h"

#include "platform/ui/qt/QtLook.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace korvo::ui::qt {

namespace {

// A combo box that can be made read-only: the list does not open and the text stays.
class ReadOnlyCombo : public QComboBox {
public:
    bool readOnly = false;
    // Mouse and keyboard both open the list through this method, so blocking it here covers both.
    void showPopup() override
    {
        if (!readOnly)
            QComboBox::showPopup();
    }
};

} // namespace

QtLabel::QtLabel(QtDriver& driver, Label& label) : QtControl(driver, label), label_(label), qlabel_(new QLabel)
{
    setWidget(qlabel_);
}

void QtLabel::sync(Aspect aspect)
{
    if (aspect != Aspect::Caption && aspect != Aspect::Other)
        return;
    // The buddy is null until the named control has a peer, which is why formShowing runs this
    // again.
    QtControl* buddy = QtControl::of(label_.FocusControl());
    qlabel_->setBuddy(buddy ? buddy->focusTarget() : nullptr);
    // Without a control to focus, Qt would show the "&" itself.
    qlabel_->setText(buddy ? toCaption(label_.Caption()) : plainCaption(label_.Caption()));
    qlabel_->setAlignment(toAlignment(label_.Alignment()));
}

QtCheckBox::QtCheckBox(QtDriver& driver, CheckBox& box) : QtControl(driver, box), box_(box), check_(new QCheckBox)
{
    setWidget(check_);
    QObject::connect(check_, &QCheckBox::clicked, this, [this](bool checked) {
        box_.UserSetChecked(checked);
        // Qt has already toggled the box when clicked arrives; this puts it back if the model did
        // not take the change.
        sync(Aspect::Checked);
    });
}

void QtCheckBox::sync(Aspect aspect)
{
    if (aspect == Aspect::Caption)
        check_->setText(toCaption(box_.Caption()));
    if (aspect == Aspect::Checked && check_->isChecked() != box_.Checked())
        check_->setChecked(box_.Checked());
}

QtRadioButton::QtRadioButton(QtDriver& driver, RadioButton& button)
    : QtControl(driver, button), button_(button), radio_(new QRadioButton)
{
    radio_->setAutoExclusive(false);  // the model unchecks the siblings
    setWidget(radio_);
    QObject::connect(radio_, &QRadioButton::clicked, this, [this] {
        button_.UserClick();
        // With auto-exclusion off, a click on a checked button unchecks it in Qt; this restores
        // the model's state.
        sync(Aspect::Checked);
    });
}

void QtRadioButton::sync(Aspect aspect)
{
    if (aspect == Aspect::Caption)
        radio_->setText(toCaption(button_.Caption()));
    if (aspect == Aspect::Checked && radio_->isChecked() != button_.Checked())
        radio_->setChecked(button_.Checked());
}

QtComboBox::QtComboBox(QtDriver& driver, ComboBox& combo)
    : QtControl(driver, combo), combo_(combo), qcombo_(new ReadOnlyCombo)
{
    qcombo_->setFocusPolicy(Qt::StrongFocus);
    qcombo_->setInsertPolicy(QComboBox::NoInsert);
    setWidget(qcombo_);
    // Qt emits activated only for a user's choice, even of the item already current, and not for
    // setCurrentIndex.
    QObject::connect(qcombo_, &QComboBox::activated, this, [this](int index) { userPicked(index); });
}

void QtComboBox::userPicked(int index)
{
    if (loading_)
        return;
    const auto& items = combo_.Items();
    if (index >= 0 && index < static_cast<int>(items.size()))
        combo_.UserSelect(items[static_cast<size_t>(index)]);
    sync(Aspect::ItemIndex);
}

void QtComboBox::userEdited(const QString& text)
{
    if (loading_)
        return;
    combo_.UserSetText(toStd(text));
    sync(Aspect::Text);
}

void QtComboBox::sync(Aspect aspect)
{
    loading_ = true;
    switch (aspect) {
    case Aspect::Items:
        // Clearing the list loses the current entry, so the case goes on to restore the selection
        // or text from the model.
        qcombo_->clear();
        for (const std::string& item : combo_.Items())
            qcombo_->addItem(toQString(item));
        [[fallthrough]];
    case Aspect::ItemIndex:
    case Aspect::Text:
        if (qcombo_->isEditable()) {
            // After userEdited the texts usually agree; setting the same text again would move the
            // caret to the end while the user types.
            if (qcombo_->currentText() != toQString(combo_.Text()))
                qcombo_->setEditText(toQString(combo_.Text()));
        } else {
            qcombo_->setCurrentIndex(combo_.ItemIndex());
        }
        break;
    case Aspect::ReadOnly:
    case Aspect::Other: {
        const bool editable = combo_.Style() == ComboStyle::DropDown;
        // Each switch to editable creates a new line edit, which needs its own event filter and
        // connection; the test avoids connecting the same one twice.
        if (qcombo_->isEditable() != editable) {
            qcombo_->setEditable(editable);
            if (QLineEdit* line = qcombo_->lineEdit()) {
                watch(line);
                QObject::connect(line, &QLineEdit::textEdited, this, [this](const QString& t) { userEdited(t); });
            }
        }
        static_cast<ReadOnlyCombo*>(qcombo_)->readOnly = combo_.ReadOnly();
        if (QLineEdit* line = qcombo_->lineEdit())
            line->setReadOnly(!combo_.AcceptsText());
        // The nested call sets loading_ back to false, so nothing that emits signals may follow it
        // in this case.
        sync(Aspect::Text);
        break;
    }
    default:
        break;
    }
    loading_ = false;
}

} // namespace korvo::ui::qt
