/*
 * Fills the address dialog from one relation record and writes the edited fields back to it. The
 * opener builds the dialog, calls Laden to fill the lists and fields, and then runs it modally.
 * Loading and saving both pass through zoekRelatie, so the caller name held in the session's
 * Overdracht decides whether the database is touched. Both buttons first empty DialoogVelden 0 to
 * 50, the slots shared with other dialogs through the session.
 */
#include "relations/frmOrderAdres.h"

#include "common/CodeLijst.h"
#include "common/Datum.h"
#include "common/Foutafhandeling.h"
#include "common/Namen.h"
#include "common/Schermregels.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "common/Veldregels.h"
#include "common/tabellen/Relaties.h"
#include "platform/db/DbError.h"
#include "platform/ui/Ui.h"
#include "relations/Adresgegevens.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>

namespace tv::relations {

using namespace tv::common;

void OpenFrmOrderAdres(Session& s, QWidget* parent, const QString& relnr)
{
    frmOrderAdres f(s, relnr, parent);
    f.Laden();
    f.exec();
}

frmOrderAdres::frmOrderAdres(Session& s, QString relnr, QWidget* parent)
    : Adresdialoog(s, parent,
                   {QStringLiteral("Adresgegevens"), QStringLiteral("Bedrijfs - adresgegevens"),
                    QStringLiteral("Factuur - adresgegevens"), QStringLiteral("Gegevens contactpersoon"),
                    QStringLiteral("--> Kopiëren")}),
      relnr_(std::move(relnr))
{
    setObjectName(QStringLiteral("frmOrderAdres"));
    // The cast is unchecked: the base class must have given knoppenVlak a QBoxLayout before this
    // body runs.
    auto* rij = static_cast<QBoxLayout*>(knoppenVlak->layout());
    cmdSaveChange = common::NieuweKnop(knoppenVlak, rij, "cmdSaveChange", QStringLiteral("Wijzigingen opslaan..."));
    cmdTerug = common::NieuweKnop(knoppenVlak, rij, "cmdTerug", QString());
    cmdTerug->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    cmdTerug->setToolTip(QStringLiteral("Terug"));
    regels_->knop(cmdSaveChange, [this] { cmdSaveChange_Click(); });
    regels_->knop(cmdTerug, [this] { cmdTerug_Click(); });
}

bool frmOrderAdres::zoekRelatie()
{
    // Only invoice entry hands a relation to this dialog; another caller changes nothing.
    return s_.overdracht.AanroepNotitieAdres.toLower() == u"frmrelatiesfakturen" && !relnr_.isEmpty() &&
           tabellen::BestaatRelatie(s_.database(), relnr_);
}

void frmOrderAdres::Laden()
{
    vulLijsten();
    gevonden_ = zoekRelatie();
    if (!gevonden_)
        return;
    const auto r = tabellen::LeesRelatie(s_.database(), relnr_);
    // The record can disappear between the existence test and this read, so the flag is taken
    // back.
    if (!r) {
        gevonden_ = false;
        return;
    }
    // AdresLijsten pairs a combo index with a member of the row; scanning it per index fixes the
    // filling order whatever the order of that table.
    for (int i : {10, 11, 12})
        for (const auto& l : AdresLijsten())
            if (l.index == i)
                SetCodeComboValue(usercombo(i), (*r).*l.lid);
    for (const auto& v : AdresVelden()) {
        QString tekst = ((*r).*v.lid).trimmed();
        // Field 0 and the postcodes 4 and 24 are formatted from the raw column, not from the
        // trimmed text the other fields show.
        if (v.index == 0)
            tekst = JoinVoorvoegsel(r->bedrijfsnaam);
        else if (v.index == 4 || v.index == 24)
            tekst = FormatPostcode((*r).*v.lid);
        usertext(v.index)->setText(tekst);
    }
    for (int i : {13, 14, 15})
        for (const auto& l : AdresLijsten())
            if (l.index == i)
                SetCodeComboValue(usercombo(i), (*r).*l.lid);
}

void frmOrderAdres::cmdSaveChange_Click()
{
    for (int i = 0; i <= 50; ++i)
        s_.overdracht.DialoogVelden[size_t(i)].clear();
    if (zoekRelatie()) {
        tabellen::RelatieRij adres;
        leesIn(adres);
        // Set after leesIn, so the key is the relation the dialog was opened for, whatever the
        // controls held.
        adres.relnr = relnr_;
        if (!common::MetFoutafhandeling([&] { SlaAdresgegevensOp(s_.database(), adres, Vandaag(s_)); },
                                        common::MeldOnverwachteFout(s_, this)))
            return; // the dialog stays open with what was typed
    }
    accept();
}

void frmOrderAdres::cmdTerug_Click()
{
    for (int i = 0; i <= 50; ++i)
        s_.overdracht.DialoogVelden[size_t(i)].clear();
    reject();
}

} // namespace tv::relations
