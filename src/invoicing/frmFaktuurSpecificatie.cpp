/*
 * Shows one invoice of one relation in read-only fields with its lines, and can print a copy of
 * it. The opener takes both numbers from the session's hand-over fields; the constructor builds
 * the controls and then runs Form_Load, which reads the whole specification into g_. The fields,
 * the line list and the copy button all work from that one g_, so it has to be filled before any
 * of them is used. An invoice marked FaktuurOnbekend still opens the screen, with a message and
 * without amounts or lines.
 */
#include "invoicing/frmFaktuurSpecificatie.h"

#include "common/Foutafhandeling.h"
#include "common/RapportLijst.h"
#include "common/Schermregels.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "invoicing/FaktuurSpecificatieRapport.h"
#include "platform/ui/Ui.h"

#include <QtGui/QFocusEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace tv::invoicing {

using namespace tv::common;

frmFaktuurSpecificatie::frmFaktuurSpecificatie(Session& s, const QString& relnr, const QString& faktuurnr,
                                               QWidget* parent)
    : QDialog(parent), s_(s)
{
    setObjectName(QStringLiteral("frmFaktuurSpecificatie"));
    setWindowTitle(ProductNaam);
    setModal(true);
    auto* hoofd = new QVBoxLayout(this);
    Titelregel(this, hoofd, QStringLiteral("Factuurspecificatie"));
    auto* boven = new QHBoxLayout;
    hoofd->addLayout(boven);

    // Makes box i and files it under that index. The left column takes 0 to 4 and the right column
    // 5 to 9; Form_Load and ToonFaktuurGegevens rely on exactly this numbering.
    auto veld = [&](int i, int breedte, bool rechts) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("Usertext%1").arg(i));
        e->setReadOnly(true);
        e->setFixedWidth(TwipsNaarPixels(this, breedte));
        if (rechts)
            e->setAlignment(Qt::AlignRight);
        Usertext_[i] = e;
        // Entered by Tab the whole text is selected, otherwise nothing.
        BijBinnenkomst(e, [e](bool tab) {
            if (tab)
                e->selectAll();
            else
                e->deselect();
        });
        return e;
    };
    auto* links = new QGridLayout;
    links->addWidget(VetLabel(this, QStringLiteral("Relatiegegevens")), 0, 0, 1, 2);
    const char* linksLabels[] = {"Relnr.:", "Bedrijfsnaam:", "Adres:", "Woonplaats:", "Telnr.:"};
    for (int i = 0; i < 5; ++i) {
        links->addWidget(new QLabel(QString::fromUtf8(linksLabels[i]), this), i + 1, 0);
        links->addWidget(veld(i, i == 0 ? 1200 : 3480, false), i + 1, 1);
    }
    boven->addLayout(links);
    auto* rechts = new QGridLayout;
    rechts->addWidget(VetLabel(this, QStringLiteral("Factuurspecificatie")), 0, 0, 1, 3);
    const char* rechtsLabels[] = {"Factuurnr.:", "Factuurdatum:", "Factuurbedrag:", "Factuursaldo:", "Ouderdom:"};
    for (int i = 0; i < 5; ++i) {
        rechts->addWidget(new QLabel(QString::fromUtf8(rechtsLabels[i]), this), i + 1, 0);
        rechts->addWidget(veld(5 + i, i == 4 ? 540 : 1200, true), i + 1, 1);
    }
    // Row 5 is the row of the last field, i = 4 placed at i + 1, so the unit lands beside the age
    // in box 9.
    rechts->addWidget(new QLabel(QStringLiteral("dagen"), this), 5, 2);
    boven->addLayout(rechts);
    auto* knoppen = new QVBoxLayout;
    cmdFaktuur_ = NieuweKnop(this, knoppen, "cmdFaktuur", QStringLiteral("&Kopiefactuur"));
    cmdAnnuleren_ = NieuweKnop(this, knoppen, "cmdAnnuleren", QStringLiteral("&Terug..."));
    knoppen->addStretch(1);
    boven->addLayout(knoppen);

    hoofd->addWidget(VetLabel(this, QStringLiteral("Facturen")));
    // The invoice's lines in their stored order; a head click does not sort them.
    regels_ = new RapportLijstModel(s_,
                                    {{QStringLiteral("artnr."), 750},
                                     {QStringLiteral("omschrijving"), 3375 - s_.ScrollbalkBreedte},
                                     {.kop = QStringLiteral("verk.prijs"), .breedte = 1250, .rechts = true},
                                     {.kop = QStringLiteral("korting-%"), .breedte = 1000, .rechts = true},
                                     {.kop = QStringLiteral("aantal"), .breedte = 750, .rechts = true}},
                                    this);
    regels_->zetVasteVolgorde();
    lvwFakturen_ = NieuweLijst(this, "lvwFakturen", regels_);
    // The column widths above add up to 7125 less the scroll bar, which stays 90 under this
    // minimum width.
    lvwFakturen_->setMinimumSize(TwipsNaarPixels(this, 7215), TwipsNaarPixels(this, 3075));
    hoofd->addWidget(lvwFakturen_, 1);

    auto* veldregels = new Veldregels(s_, this, cmdAnnuleren_);
    veldregels->knop(cmdFaktuur_, [this] { handel("cmdFaktuur_Click", [this] { cmdFaktuur_Click(); }); });
    veldregels->knop(cmdAnnuleren_, [this] { cmdAnnuleren_Click(); });
    // Comes last among the building steps because it writes to the boxes, the list and both
    // buttons.
    handel("Form_Load", [&] { Form_Load(relnr, faktuurnr); });
    // Form_Load sets the busy pointer, and an exception inside it would skip its own reset; this
    // call puts the pointer back once handel returns.
    SetDefaultPointer();
}

void frmFaktuurSpecificatie::Form_Load(const QString& relnr, const QString& faktuurnr)
{
    SetBusyPointer();
    SetFormLines(this);
    cmdAnnuleren_->setEnabled(true);
    // Today's date comes from the session's clock, not straight from the system, so the
    // specification follows the date the session works with.
    g_ = LeesFaktuurSpecificatie(s_, relnr, faktuurnr, s_.klok.vandaag());
    // Relation and invoice number are filled before the unknown case is looked at, so the user can
    // see which invoice the message is about.
    Usertext_[0]->setText(g_.relnr);
    Usertext_[1]->setText(g_.naam);
    Usertext_[2]->setText(g_.adres);
    Usertext_[3]->setText(g_.woonplaats);
    Usertext_[4]->setText(g_.telefoon);
    Usertext_[5]->setText(g_.faktuurnr);
    ToonFaktuurGegevens();
    // Needs the list already filled by the call above. A known invoice without lines has nothing
    // to copy, so the button goes off; an unknown one also has an empty list but keeps the button,
    // because cmdFaktuur_Click can still look for its lines in the history.
    if (!g_.FaktuurOnbekend && regels_->aantal() == 0)
        cmdFaktuur_->setEnabled(false);
    SetDefaultPointer();
}

// The list is emptied first, so the early return for an unknown invoice leaves no rows behind;
// boxes 6 to 9 are then not written.
void frmFaktuurSpecificatie::ToonFaktuurGegevens()
{
    regels_->leeg();
    if (g_.FaktuurOnbekend) {
        // Form_Load has the busy pointer on at this point; it is reset first so the user does not
        // face a message box with a waiting pointer.
        SetDefaultPointer();
        s_.MsgBox(FaktuurOnbekendMelding, ui::vbExclamation, s_.MeldingTitel, this);
        return;
    }
    Usertext_[6]->setText(g_.datum);
    Usertext_[7]->setText(g_.bedrag);
    Usertext_[8]->setText(g_.saldo);
    Usertext_[9]->setText(g_.ouderdom);
    VulFaktuurRegels();
}

// Builds all rows first and hands them to the model in one go. The texts are only for display:
// g_.regels stays as read, and the copy is made from those records.
void frmFaktuurSpecificatie::VulFaktuurRegels()
{
    std::vector<LijstRij> rijen;
    for (const FaktuurHistorieRegel& r : g_.regels) {
        LijstRij rij;
        // The cells have no column names, so the texts must come in the order of the list's heads:
        // article number, description, price, discount, quantity.
        for (const QString& t : FaktuurRegelTeksten(s_, r))
            rij.cellen.push_back(LijstWaarde::tekst(t));
        rijen.push_back(std::move(rij));
    }
    regels_->zet(std::move(rijen));
}

void frmFaktuurSpecificatie::cmdFaktuur_Click()
{
    // The lines the screen lists; an invoice that is not among the relation's open items has
    // none listed, and its copy is sought in the relation's history by its number.
    const std::optional<KopieFaktuur> k =
        g_.regels.empty() ? MaakKopieFaktuur(s_, g_.relnr, g_.faktuurnr, g_.BTWPercentages, g_.FaktuurBTWOptie)
                          : std::optional<KopieFaktuur>(MaakKopieFaktuur(s_, g_.regels, g_.BTWPercentages, g_.FaktuurBTWOptie));
    // Only the search in the history can come back empty, and then nothing is printed; with listed
    // lines k always holds a copy.
    if (k)
        KopieFaktuurAfdrukken(s_, *k, this);
}

void frmFaktuurSpecificatie::cmdAnnuleren_Click()
{
    // Empties the slot the opener reads the invoice number from, so this number does not linger
    // there after the screen is left. Slot 91, the relation number, is kept.
    s_.overdracht.DialoogVelden[90].clear();
    accept();
}

// The caller must have put the relation number in slot 91 and the invoice number in slot 90
// beforehand; note that the constructor takes them in that order, 91 first.
void OpenFrmFaktuurSpecificatie(Session& s, QWidget* parent)
{
    frmFaktuurSpecificatie f(s, s.overdracht.DialoogVelden[91], s.overdracht.DialoogVelden[90], parent);
    f.exec();
}

} // namespace tv::invoicing
