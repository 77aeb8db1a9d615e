/*
 * Collects the choices for the invoicing report and starts its printing; the report itself is made
 * by FaktureringsVerslagRapport. The constructor builds the controls, gives the report a callback
 * to Selectie() and loads the settings, so the report reads the choices when it needs them. The
 * user takes either the whole history or a range of numbers, and the sort order decides which kind
 * of number the range holds. The print button first has the selection checked and only then opens
 * the print dialog, which comes back through Afdrukken.
 */
#include "invoicing/frmPrintenFaktureringsverslag.h"

#include "common/KeyFilter.h"
#include "common/Kleuren.h"
#include "common/Run.h"
#include "common/Schermregels.h"
#include "common/Schermschaal.h"
#include "common/Selectievelden.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/TwipsFormulier.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "common/tabellen/BTWKoderingen.h"
#include "common/tabellen/Tellingen.h"
#include "common/tabellen/UserGegevens.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Ui.h"
#include "printing/PrintService.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace tv::invoicing {

using namespace tv::common;

void OpenFrmPrintenFaktureringsverslag(Session& s, QWidget* parent)
{
    frmPrintenFaktureringsverslag f(s, parent);
    f.exec();
}

frmPrintenFaktureringsverslag::frmPrintenFaktureringsverslag(Session& s, QWidget* parent) : QDialog(parent), s_(s)
{
    bouw();
    rapport_ = std::make_unique<FaktureringsVerslagRapport>(s_);
    // The report asks for the selection through this callback, so it gets what the controls hold
    // at that time and not what they held when the screen opened.
    rapport_->selectie = [this] { return Selectie(); };
    handel("Form_Load", [this] { Form_Load(); });
}

frmPrintenFaktureringsverslag::~frmPrintenFaktureringsverslag() = default;

void frmPrintenFaktureringsverslag::bouw()
{
    setObjectName(QStringLiteral("frmPrintenFaktureringsverslag"));
    setWindowTitle(ProductNaam);
    VastFormulier(this, 7500, 2940);
    auto label = [&](const QString& tekst, int x, int y, bool kop = false) { return TwipsLabel(this, tekst, x, y, kop); };
    label(QStringLiteral("Printen van factureringsverslag"), 180, 120, true);
    label(QStringLiteral("Selectiegegevens"), 180, 540, true);
    label(QStringLiteral("Sorteervolgorde:"), 180, 960);
    label(QStringLiteral("Soort factuurverslag:"), 180, 1320);
    for (int i : {0, 1}) {
        auto* c = new QComboBox(this);
        c->setObjectName(QStringLiteral("Usercombo%1").arg(i));
        PlaatsTwips(c, 2760, i == 0 ? 900 : 1260, 2955, 315);
        Usercombo[std::size_t(i)] = c;
        connect(c, &QComboBox::activated, this, [this, i] { handel("Usercombo_Click", [this, i] { Usercombo_Click(i); }); });
    }
    const char* vinkTekst[] = {"Integraal overzicht:", "Selectie vanaf:"};
    for (int i : {0, 1}) {
        auto* c = new QCheckBox(QString::fromUtf8(vinkTekst[i]), this);
        c->setObjectName(QStringLiteral("OverzichtCheck%1").arg(i));
        PlaatsTwips(c, 180, i == 0 ? 1680 : 2040, 2500, 285);
        OverzichtCheck[std::size_t(i)] = c;
        connect(c, &QCheckBox::clicked, this, [this, i] { handel("OverzichtCheck_Click", [this, i] { OverzichtCheck_Click(i); }); });
    }
    for (int i = 0; i < 3; ++i) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("Usertext%1").arg(i));
        e->setReadOnly(true);
        ZetAchtergrond(e, Knopvlak());
        Usertext[std::size_t(i)] = e;
    }
    PlaatsTwips(Usertext[0], 2760, 1620, 2955, 315);
    PlaatsTwips(Usertext[1], 2760, 1980, 1035, 315);
    label(QStringLiteral("t/m:"), 4080, 2040);
    PlaatsTwips(Usertext[2], 4680, 1980, 1035, 315);
    // The two range fields take digits only. Their length is still 0 here and is set later by
    // bereikLengte(), when the range is ticked or the sort order changes. Field 0 only displays
    // text and needs no filter.
    for (int i : {1, 2})
        installKeyFilter(s_, Usertext[std::size_t(i)], QStringLiteral("numeriek"), 0);
    auto knop = [&](const char* naam, const QString& tekst, int y) {
        auto* b = new QPushButton(tekst, this);
        b->setObjectName(QString::fromLatin1(naam));
        b->setAutoDefault(false);
        PlaatsTwips(b, 6000, y, 1260, 375);
        return b;
    };
    cmdPrinten = knop("cmdPrinten", QStringLiteral("Af&drukken"), 900);
    cmdCancel = knop("cmdCancel", QStringLiteral("&Sluiten"), 1350);

    regels_ = new Veldregels(s_, this, cmdCancel);
    Bereikregels(*regels_, Usertext[1], Usertext[2]);
    regels_->knop(cmdPrinten, [this] { handel("cmdPrinten_Click", [this] { cmdPrinten_Click(); }); });
    regels_->knop(cmdCancel, [this] { reject(); });
}

void frmPrintenFaktureringsverslag::Form_Load()
{
    Wachtpointer z;
    SetFormLines(this);
    cmdPrinten->setEnabled(true);
    Usercombo[0]->addItems({QStringLiteral("Factuurnummer"), QStringLiteral("Relatienummer")});
    Usercombo[0]->setCurrentIndex(0);
    Usercombo[1]->addItems({QStringLiteral("Uitgebreid"), QStringLiteral("Gecomprimeerd")});
    Usercombo[1]->setCurrentIndex(1);
    db::Database& d = s_.database();
    const auto u = tabellen::LeesUserGegevens(d);
    rapport_->btwOptie = u.BTWOptie;
    // The VAT codes are read only when the administration uses VAT; otherwise the report keeps its
    // own initial table. With the option on but no codes, the selection controls are closed.
    if (rapport_->btwOptie) {
        const std::vector<tabellen::BTWKoderingRij> codes = tabellen::LeesBTWKoderingen(d);
        if (codes.empty())
            DisableSelectie();
        rapport_->btw = BtwTabel::uit(codes);
    }
    if (!tabellen::HeeftFaktuurHistorie(d)) {
        DisableSelectie();
        // Without history there is nothing to print, so the button is closed as well. Usercombo[1]
        // is disabled here because DisableSelectie leaves it alone.
        cmdPrinten->setEnabled(false);
        Usercombo[0]->setEnabled(false);
        Usercombo[1]->setEnabled(false);
    }
}

void frmPrintenFaktureringsverslag::DisableSelectie()
{
    ZetUit(Usercombo[0]);
    for (QLineEdit* e : Usertext)
        ZetUit(e);
    for (QCheckBox* c : OverzichtCheck)
        c->setEnabled(false);
}

VerslagSelectie frmPrintenFaktureringsverslag::Selectie() const
{
    // Usertext[0] is left out, since it only shows a caption; the range comes from fields 1 and 2
    // as typed, untrimmed.
    return {.volgorde = Usercombo[0]->currentIndex(),
            .soort = Usercombo[1]->currentIndex(),
            .integraal = OverzichtCheck[0]->isChecked(),
            .selectie = OverzichtCheck[1]->isChecked(),
            .van = Usertext[1]->text(),
            .tm = Usertext[2]->text()};
}

int frmPrintenFaktureringsverslag::bereikLengte() const
{
    // The number of positions follows the chosen order: invoice numbers and relation numbers have
    // their own lengths in the session.
    return Usercombo[0]->currentIndex() == VerslagOpFactuurnummer ? s_.PositiesFaktnr : s_.PositiesRelnr;
}

void frmPrintenFaktureringsverslag::OverzichtCheck_Click(int i)
{
    const bool aan = OverzichtCheck[std::size_t(i)]->isChecked();
    // The two choices exclude each other.
    OverzichtCheck[std::size_t(1 - i)]->setEnabled(!aan);
    if (i == 0) {
        // The caption only confirms the choice on screen. The report learns of it from the check
        // box, through Selectie().
        Usertext[0]->setText(aan ? QStringLiteral("Integraal faktureringsverslag") : QString());
        for (QLineEdit* e : Usertext)
            e->setReadOnly(true);
        return;
    }
    Usertext[0]->clear();
    for (int k : {1, 2}) {
        QLineEdit* e = Usertext[std::size_t(k)];
        e->setReadOnly(!aan);
        if (aan) {
            // The length is set at each tick, because the sort order may have been changed while
            // the range was off.
            ZetAchtergrond(e, Kleuren::Venster);
            setKeyFilterMaxLengte(e, bereikLengte());
        } else {
            e->clear();
        }
    }
}

void frmPrintenFaktureringsverslag::Usercombo_Click(int i)
{
    // A range typed for invoice numbers means nothing for relation numbers, so it is emptied. This
    // happens for a change of the report kind too, which then needs nothing more.
    Usertext[1]->clear();
    Usertext[2]->clear();
    if (i != 0)
        return;
    // The caption names the number asked for: with "Relatienummer" chosen it becomes "Selectie
    // relatienummer van:".
    OverzichtCheck[1]->setText(QStringLiteral("Selectie ") + Usercombo[0]->currentText().toLower() + QStringLiteral(" van:"));
    for (int k : {1, 2})
        setKeyFilterMaxLengte(Usertext[std::size_t(k)], bereikLengte());
}

void frmPrintenFaktureringsverslag::cmdPrinten_Click()
{
    if (const auto w = ControleerVerslagSelectie(Selectie())) {
        // A refusal with VerslagSelectieMelding passes the first range field along, as the place
        // the message is about; other refusals pass no field.
        ToonWeigering(s_, this, *w, w->melding == VerslagSelectieMelding ? Usertext[1] : nullptr);
        return;
    }
    printing::ToonAfdrukbeheer(s_, *rapport_, this);
}

void frmPrintenFaktureringsverslag::Afdrukken(int iMethod, int num_copies, bool blnPrintPreview)
{
    printing::printService(s_).Afdrukken(*rapport_, iMethod, num_copies, blnPrintPreview, this);
}

} // namespace tv::invoicing
