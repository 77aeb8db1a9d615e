/*
 * Lets the user choose a backup archive and unpacks it over the data of the session, on top of the
 * shared OnderhoudWizard. browse() refuses unsuitable paths before they reach the text field, and
 * starten() takes its path from that field. The unpacking reports back through a callback that
 * drives both the progress display and the status text, and the wizard closes when the call
 * returns.
 */
#include "settings/wizRestore.h"

#include "common/Bestand.h"
#include "common/Run.h"
#include "common/SessieKern.h"
#include "common/Veldregels.h"
#include "platform/ui/Ui.h"
#include "settings/Onderhoud.h"
#include "settings/Onderhoudsschermen.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace tv::settings {

using namespace tv::common;

wizRestore::wizRestore(Session& s, QWidget* parent)
    : OnderhoudWizard(s,
                      {QStringLiteral("Terugplaatsen datagegevens"),
                       QStringLiteral("Dit onderdeel zal de eerder gecomprimeerde datagegevens weer inlezen."),
                       QStringLiteral("Selecteer het veiligheidsbestand:"),
                       QStringLiteral("Klik op 'Starten' om het terugplaatsen te beginnen..."),
                       QStringLiteral("Op dit moment wordt het veiligheidsbestand ingelezen en teruggeplaatst."), false},
                      parent)
{
    setObjectName(QStringLiteral("wizRestore"));
    // This changes the session's own root path, not a copy. An empty path is left empty, because a
    // lone '/' would point at the root of the file system.
    if (!s_.RootPad.isEmpty() && !s_.RootPad.endsWith(u'/'))
        s_.RootPad += u'/';
    ShowLaatsteBackup();
    lblStatus_->setText(QStringLiteral("Veiligheidsbestand terugplaatsen"));
    lblStatusDetail_->setText(QStringLiteral("Selecteer de locatie van veiligheidsbestand..."));
}

void wizRestore::browse()
{
    const QString map = UserText_->text().isEmpty() ? QDir::homePath() : QFileInfo(UserText_->text()).absolutePath();
    const QString pad = s_.ui.openFileName(this, QStringLiteral("Openen veiligheidsbestand..."), map,
                                           QStringLiteral("Veiligheidsbestand (tvData*.ZIP tvData*.zip)"));
    if (pad.isEmpty()) {
        // After a cancelled dialog an earlier archive stays selected as long as it still exists.
        if (!QFileInfo::exists(QDir::fromNativeSeparators(UserText_->text()))) {
            lblVolgende1_->hide();
            Verder_->setEnabled(false);
        }
        return;
    }
    // A folder, a named pipe or a device is refused at once: another archive can be chosen.
    if (const std::optional<Weigering> w = BestandWeigeringVooraf(pad)) {
        // Leaving before setText() keeps an earlier choice, and the state of the Verder_ button,
        // as they were.
        ToonWeigering(s_, this, *w);
        return;
    }
    UserText_->setText(QDir::toNativeSeparators(pad));
    lblVolgende1_->show();
    Verder_->setEnabled(true);
}

void wizRestore::starten()
{
    const QString detail = QStringLiteral("Uitpakken en terugplaatsen van de datagegevens");
    lblStatus_->setText(QStringLiteral("Veiligheidsbestand terugplaatsen"));
    lblStatusDetail_->setText(detail);
    {
        // The Run covers just the unpacking; it has ended by the time accept() closes the dialog.
        const common::Run run(this, Bezig, {.wachtPointer = false});
        UnzipDatagegevens(s_, QDir::fromNativeSeparators(UserText_->text()),
                          [&](const QString& naam, int pb, int pt) {
                              // pb also serves as a stage marker: DeelControle switches the label
                              // to the checking text, and another value puts the unpacking text
                              // back. The label therefore follows the run in both directions.
                              // `detail` is captured by reference and must outlive the call, which
                              // is why it is declared outside the block.
                              lblStatusDetail_->setText(pb == DeelControle
                                                            ? QStringLiteral("Controleren van de uitgepakte database")
                                                            : detail);
                              return voortgang(BestandOmschrijvingTerug(naam.toLower()), pb, pt);
                          },
                          stapHaak, this);
    }
    accept();
}

void OpenWizRestore(Session& s, QWidget* parent)
{
    wizRestore w(s, parent);
    w.exec();
}

} // namespace tv::settings
