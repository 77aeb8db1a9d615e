/*
 * Fills the pick lists of journals and accounts and turns date fields between their editing and
 * display forms. The lists start without a choice, except when a single journal exists. The
 * journal and date rules themselves come from Contributies; here their results are put into the
 * widgets.
 */
#include "members/ContributieKeuzes.h"

#include "common/Datum.h"
#include "common/KeyFilter.h"
#include "common/Schermregels.h"
#include "common/SessieKern.h"
#include "common/Veldregels.h"
#include "common/tabellen/Dagboeken.h"
#include "entry/JournaalRegel.h"
#include "members/Contributies.h"
#include "platform/ui/Ui.h"

#include <QtCore/QScopedValueRollback>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

namespace tv::members {

using namespace tv::common;

std::vector<tabellen::DagboekRij> VulVerkoopdagboeken(Session& s, QComboBox* lijst, QLineEdit* periode,
                                                      QLineEdit* boekstukNr)
{
    std::vector<tabellen::DagboekRij> dagboeken = Verkoopdagboeken(s.database());
    for (const tabellen::DagboekRij& j : dagboeken)
        lijst->addItem(DagboekKeuzeTekst(j));
    // Qt selects the first item added to an empty combo box, so the choice is cleared afterwards;
    // the placeholder also shows just while nothing is chosen.
    lijst->setCurrentIndex(-1);
    lijst->setPlaceholderText(dagboeken.empty() ? GeenVerkoopdagboekLijsttekst : QString());
    lijst->setToolTip(dagboeken.empty() ? GeenVerkoopdagboekTekst : QString());
    if (dagboeken.size() == 1) {
        lijst->setCurrentIndex(0);
        periode->setText(dagboeken[0].Periodenummer.trimmed());
        boekstukNr->setText(entry::VolgendBoekstukNr(s, dagboeken[0].BoekstukNr.trimmed()));
    }
    return dagboeken;
}

void VulResultaatrekeningen(Session& s, QComboBox* lijst)
{
    for (const QString& t : ResultaatrekeningKeuzes(s.database()))
        lijst->addItem(t);
    lijst->setCurrentIndex(-1);
}

void DatumveldBinnen(QLineEdit* veld, bool& omzetten)
{
    // The rollback puts the flag back to its earlier value on leaving the scope, also by an
    // exception.
    const QScopedValueRollback vlag(omzetten, true);
    common::DatumveldBinnen(veld);
}

std::optional<Weigering> DatumveldVerlaten(const Session& s, QLineEdit* veld, bool leegMag)
{
    const DatumOordeel o = KeurDatumveld(s, veld->text(), leegMag);
    if (o.weigering) {
        Weigering w = *o.weigering;
        w.legen = {-1};
        return w;
    }
    // Raised before the text is set, as the display form can exceed the 8 typed digits.
    if (!o.getoond.isEmpty())
        setKeyFilterMaxLengte(veld, 11);
    veld->setText(o.getoond);
    return std::nullopt;
}

} // namespace tv::members
