#include "platform/ui/Ui.h"

#include <QtWidgets/QFileDialog>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QMessageBox>

namespace tv::ui {

namespace {

class QtUi final : public UiServices {
public:
    int message(QWidget* parent, const QString& text, int flags, const QString& title) override
    {
        QMessageBox box(parent);
        box.setWindowTitle(title);
        box.setText(text);
        switch (flags & 0x70) {
        case vbCritical: box.setIcon(QMessageBox::Critical); break;
        case vbQuestion: box.setIcon(QMessageBox::Question); break;
        case vbExclamation: box.setIcon(QMessageBox::Warning); break;
        case vbInformation: box.setIcon(QMessageBox::Information); break;
        default: box.setIcon(QMessageBox::NoIcon); break;
        }
        struct B { QMessageBox::StandardButton qt; int result; };
        std::vector<B> buttons;
        switch (flags & 0x7) {
        case vbOKCancel: buttons = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}}; break;
        case vbAbortRetryIgnore:
            buttons = {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
            break;
        case vbYesNoCancel:
            buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
            break;
        case vbYesNo: buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}}; break;
        case vbRetryCancel: buttons = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}}; break;
        default: buttons = {{QMessageBox::Ok, vbOK}}; break;
        }
        for (const auto& b : buttons) {
            QAbstractButton* w = box.addButton(b.qt);
            // Dutch captions whatever the machine's language.
            switch (b.qt) {
            case QMessageBox::Ok: w->setText(QStringLiteral("OK")); break;
            case QMessageBox::Cancel: w->setText(QStringLiteral("Annuleren")); break;
            case QMessageBox::Yes: w->setText(QStringLiteral("&Ja")); break;
            case QMessageBox::No: w->setText(QStringLiteral("&Nee")); break;
            case QMessageBox::Abort: w->setText(QStringLiteral("&Afbreken")); break;
            case QMessageBox::Retry: w->setText(QStringLiteral("&Opnieuw")); break;
            case QMessageBox::Ignore: w->setText(QStringLiteral("&Negeren")); break;
            default: break;
            }
        }
        const int def = (flags & 0x300) >> 8;
        if (def < int(buttons.size()))
            box.setDefaultButton(buttons[def].qt);
        if (buttons.size() == 1)
            box.setEscapeButton(buttons[0].qt);
        else
            for (const auto& b : buttons)
                if (b.result == vbCancel || b.result == vbNo)
                    box.setEscapeButton(b.qt);
        box.exec();
        const auto clicked = box.standardButton(box.clickedButton());
        for (const auto& b : buttons)
            if (b.qt == clicked)
                return b.result;
        return buttons.size() == 1 ? buttons[0].result : vbCancel;
    }

    bool inputText(QWidget* parent, const QString& prompt, const QString& title, QString& value) override
    {
        bool ok = false;
        const QString v = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, value, &ok);
        if (ok)
            value = v;
        return ok;
    }

    QString openFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) override
    {
        return QFileDialog::getOpenFileName(parent, caption, dir, filter);
    }

    QString saveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) override
    {
        return QFileDialog::getSaveFileName(parent, caption, dir, filter);
    }

    QString folderName(QWidget* parent, const QString& caption, const QString& dir) override
    {
        return QFileDialog::getExistingDirectory(parent, caption, dir);
    }
};

} // namespace

UiServices& qtUiServices()
{
    static QtUi ui;
    return ui;
}

} // namespace tv::ui
