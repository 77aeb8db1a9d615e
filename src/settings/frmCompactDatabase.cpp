/*
 * Shows a modal dialog with a ticked list of databases and passes the names still ticked to the
 * compacting routine of the settings namespace. The constructor builds the widgets and fills the
 * list, and the execute button starts the member CompactDatabaseX. That method collects the ticks,
 * shows the bar and status label while the routine reports back through a callback, and hides them
 * afterwards. Success closes the dialog; failure leaves it open with the ticks as they were. The
 * flag BezigMetComprimeren links the button, the run and bezig().
 */
#include "settings/frmCompactDatabase.h"

#include "common/Run.h"
#include "common/Schermregels.h"
#include "common/SessieKern.h"
#include "settings/Onderhoud.h"
#include "settings/Onderhoudsschermen.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace tv::settings {

using namespace tv::common;

frmCompactDatabase::frmCompactDatabase(Session& s, QWidget* parent) : BezigDialoog(parent), s_(s)
{
    setObjectName(QStringLiteral("frmCompactDatabase"));
    setWindowTitle(ProductNaam);
    auto* hoofd = new QHBoxLayout(this);
    auto* links = new QVBoxLayout;
    auto* kop = new QLabel(QStringLiteral("Comprimeren en repareren database"), this);
    QFont vet = kop->font();
    vet.setBold(true);
    kop->setFont(vet);
    kop->setForegroundRole(QPalette::Highlight);
    links->addWidget(kop);
    for (const char* t : {"Dit onderdeel zal de door u gekozen database(s) herstellen en comprimeren.",
                          "De gegevens binnen de database worden weer op een dusdanige manier georganiseerd dat de "
                          "toegankelijkheid en daardoor de snelheid van werken wordt verbeterd.",
                          "Selecteer de database(s) aan die u wilt herstellen en klik op Uitvoeren:"}) {
        auto* l = new QLabel(QString::fromUtf8(t), this);
        l->setWordWrap(true);
        links->addWidget(l);
    }
    DbList_ = new QListWidget(this);
    DbList_->setObjectName(QStringLiteral("DbList"));
    common::VinkkolomKlikt(DbList_);
    links->addWidget(DbList_);
    // The progress of a run, shown while it is under way.
    ProgressBar_ = new QProgressBar(this);
    ProgressBar_->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar_->setRange(0, 100);
    ProgressBar_->hide();
    lblStatus_ = new QLabel(this);
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));
    lblStatus_->hide();
    links->addWidget(lblStatus_);
    links->addWidget(ProgressBar_);
    hoofd->addLayout(links, 1);
    auto* knoppen = new QVBoxLayout;
    maakUitvoerKnoppen(knoppen, cmdExecute_, cmdClose_);
    knoppen->addStretch();
    hoofd->addLayout(knoppen);

    // Every database of the template folder, ticked.
    for (const QString& n : CompactDatabaseNamen(s_)) {
        // Constructing the item with the list as parent also appends it, so no addItem call
        // follows.
        auto* item = new QListWidgetItem(n, DbList_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    if (DbList_->count() > 0)
        DbList_->setCurrentRow(0);
    DbList_->setFocus();

    connect(cmdExecute_, &QPushButton::clicked, this, [this] {
        cmdExecute_->setFocus();
        // A click that arrives while a run is under way is dropped, so a second run cannot start
        // inside the first.
        if (BezigMetComprimeren)
            return;
        CompactDatabaseX();
    });
    connect(cmdClose_, &QPushButton::clicked, this, [this] {
        cmdClose_->setFocus();
        reject();
    });
}

void frmCompactDatabase::CompactDatabaseX()
{
    // The names are copied out before the run starts. With nothing ticked the list is empty and is
    // passed on as it is.
    QStringList gekozen;
    for (int i = 0; i < DbList_->count(); ++i)
        if (DbList_->item(i)->checkState() == Qt::Checked)
            gekozen << DbList_->item(i)->text();
    bool ok = false;
    {
        // The run object lives only in this block, so it is gone before accept() below closes the
        // dialog.
        const common::Run run(this, BezigMetComprimeren);
        ProgressBar_->setValue(0);
        lblStatus_->clear();
        ProgressBar_->show();
        lblStatus_->show();
        // The qualified name is needed: inside the class the plain name finds this method, which
        // would hide the free function.
        ok = tv::settings::CompactDatabaseX(s_, gekozen, stapHaak, this, [this](const QString&, int deel, int totaal) {
            // While a copy is checked the bar shows that work goes on, without a fraction.
            const bool controle = deel == DeelControle;
            lblStatus_->setText(controle ? QStringLiteral("Controleren van de gecomprimeerde database") : QString());
            // A range of 0 to 0 turns the bar into a busy indicator. The next ordinary report sets
            // 0 to 100 again before its value: after a check, a totaal of 60 shows as 60%.
            ProgressBar_->setRange(0, controle ? 0 : 100);
            if (!controle)
                ProgressBar_->setValue(totaal);
            // The callback returns true at every report; this dialog does not ask for a stop
            // through it.
            return true;
        });
        ProgressBar_->hide();
        lblStatus_->hide();
    }
    if (ok) {
        cmdExecute_->setEnabled(false);
        DbList_->setEnabled(false);
        accept();
    }
}

void OpenFrmCompactDatabase(Session& s, QWidget* parent)
{
    frmCompactDatabase f(s, parent);
    f.exec();
}

} // namespace tv::settings
