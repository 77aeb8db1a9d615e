/*
 * Lets the user pick a target file for a backup and then packs the data into it, on top of the
 * shared OnderhoudWizard. browse() proposes a name, asks for a path and tests that it can be
 * written before the way to the next step opens. starten() reads the path back from the text
 * field, so that field is what carries the choice from one step to the other. done() runs when the
 * dialog closes and refreshes an active reminder window.
 */
#include "settings/wizBackup.h"

#include "common/Run.h"
#include "common/SessieKern.h"
#include "common/Vensterstaat.h"
#include "platform/ui/Ui.h"
#include "settings/Onderhoud.h"
#include "settings/Onderhoudsschermen.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace tv::settings {

using namespace tv::common;

using namespace ui;

wizBackup::wizBackup(Session& s, QWidget* parent)
    : OnderhoudWizard(s,
                      {QStringLiteral("Backup maken"),
                       QStringLiteral("Dit onderdeel zal uw datagegevens inpakken en plaatsen op een doelbestemming van uw keuze."),
                       QStringLiteral("Selecteer de doelbestemming waar de backup moet komen te staan:"),
                       QStringLiteral("Klik op 'Starten' om het veiligstellen te beginnen..."),
                       QStringLiteral("Op dit moment worden de datagegevens gecomprimeerd en opgeslagen..."), true},
                      parent)
{
    setObjectName(QStringLiteral("wizBackup"));
    ShowLaatsteBackup();
    lblStatus_->setText(QStringLiteral("Selectie doelbestemming"));
    lblStatusDetail_->setText(QStringLiteral("Selecteer de doelbestemming voor de backup..."));
}

void wizBackup::browse()
{
    const QString voorstel = VoorgesteldeBackupNaam(s_);
    const QString map = UserText_->text().isEmpty() ? QDir::homePath() : QFileInfo(UserText_->text()).absolutePath();
    const QString pad = s_.ui.saveFileName(this, QStringLiteral("Opslaan veiligheidsbestand"), QDir(map).filePath(voorstel),
                                           QStringLiteral("Veiligheidsbestand (tvData*.ZIP tvData*.zip)"));
    // An earlier choice that exists on disk survives a cancelled dialog; otherwise the way forward
    // is closed.
    if (pad.isEmpty()) { // cancelled
        if (!QFileInfo::exists(UserText_->text())) {
            lblVolgende1_->hide();
            Verder_->setEnabled(false);
        }
        return;
    }
    UserText_->setText(QDir::toNativeSeparators(pad));
    bool ok = false;
    {
        // The inner block ends the Run before the result is handled, so the message box below does
        // not open while it is still active.
        const common::Run run(this, Bezig, {.wachtPointer = false});
        ok = TestDoelbestemming(pad);
    }
    if (ok) {
        Verder_->setEnabled(true);
        lblVolgende1_->show();
    } else {
        s_.MsgBox(QStringLiteral("Er kan op de gekozen doelbestemming niet worden geschreven. Selecteer een andere bestemming."),
                  vbExclamation, {}, this);
        cmdBrowse_->setFocus();
        Verder_->setEnabled(false);
        lblVolgende1_->hide();
    }
}

void wizBackup::starten()
{
    lblStatus_->setText(QStringLiteral("Comprimeren datagegevens"));
    lblStatusDetail_->setText(QStringLiteral("Comprimeren en plaatsen van de datagegevens"));
    {
        const common::Run run(this, Bezig, {.wachtPointer = false});
        // The field shows native separators, so the path is turned back to '/' first. The callback
        // hands voortgang()'s answer back to MaakBackup.
        MaakBackup(s_, QDir::fromNativeSeparators(UserText_->text()),
                   [this](const QString& naam, int pb, int pt) {
                       return voortgang(BestandOmschrijving(naam.toLower()), pb, pt);
                   },
                   this);
    }
    accept();
}

void wizBackup::done(int r)
{
    // accept() and reject() both end up here, so the reminder is rebuilt after a cancelled wizard
    // too. The dialog is closed first, and the new window gets the wizard's parent rather than the
    // wizard itself.
    QDialog::done(r);
    // The reminder window is rebuilt for the administration as it now is.
    if (s_.venster.ReminderActief)
        s_.openForm(QStringLiteral("Reminder"), parentWidget());
}

void OpenWizBackup(Session& s, QWidget* parent)
{
    wizBackup w(s, parent);
    w.exec();
}

} // namespace tv::settings
