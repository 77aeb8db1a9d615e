/*
 * Shows the articles of a chosen overview in a list with columns that fit its kind. The selection
 * arrives in the session's DialoogVelden: the constructor reads the kind from it and the fill
 * reads the filter from it. Each article that passes the filter gets its computed values and
 * becomes one or two rows. Cells match columns by position alone, so the function that builds the
 * columns and the one that builds the rows must change together. A busy flag keeps a second fill
 * and closing out while a fill runs.
 */
#include "invoicing/frmArtikelRecap.h"

#include "common/Bedrag.h"
#include "common/Run.h"
#include "common/Schermregels.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/Veldregels.h"
#include "invoicing/Artikelen.h"
#include "platform/db/Database.h"

#include <QtWidgets/QHBoxLayout>

#include <cmath>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace tv::invoicing {

using namespace tv::common;

// Widths are in twips. Four columns are common to the kinds; Artikellijst adds seven (11 in all),
// Prijslijst three (7) and Omzetlijst five (9), in the order in which VoegRecapRijenToe adds its
// cells.
std::vector<LijstKolom> RecapKolommen(OverzichtSoort soort)
{
    auto l = [](const char* kop, int breedte) { return LijstKolom{.kop = QString::fromUtf8(kop), .breedte = breedte}; };
    // Right-aligned and sorted by value. The loop at the end takes the value sorting off two code
    // columns, which then keep just the alignment.
    auto r = [](const char* kop, int breedte) {
        return LijstKolom{.kop = QString::fromUtf8(kop), .breedte = breedte, .rechts = true, .opWaarde = true};
    };
    std::vector<LijstKolom> k{l("artnr.", 750), l("omschrijving", 2950), l("artgroep", 1950), r("verkoopprijs", 1150)};
    switch (soort) {
    case OverzichtSoort::Artikellijst:
        k.insert(k.end(), {r("inkoopprijs", 1000), r("marge-%", 1000), r("prijs per", 800), r("BTWkode", 1300), r("incl. BTW", 1150),
                           r("grbreknr.", 1000), l("omschrijving", 2500)});
        break;
    case OverzichtSoort::Prijslijst:
        k.insert(k.end(), {r("prijs per", 800), r("BTWkode", 1300), r("incl. BTW", 1150)});
        break;
    case OverzichtSoort::Omzetlijst:
        k.insert(k.end(), {r("aantal", 800), r("gem. prijs", 1300), r("omzetbedrag", 1250), r("margebedrag", 1250), r("marge-%", 750)});
        break;
    }
    // Texts sort as words; a column of numbers by their stored values.
    for (LijstKolom& c : k)
        if (c.kop == u"BTWkode" || c.kop == u"grbreknr.")
            c.opWaarde = false;
    return k;
}

// The four common cells come first, then those of the kind. A new cell here needs its column at
// the same place in RecapKolommen.
void VoegRecapRijenToe(const Session& s, OverzichtSoort soort, const tabellen::ArtikelRij& a, const OverzichtWaarden& w,
                       std::vector<LijstRij>& rijen)
{
    // Amounts are formatted by the list when a row is shown; a ratio shown as an amount is kept
    // as one (four decimals), a ratio in another form or a number as stored brings its text.
    auto bedrag = [](Currency c) { return LijstWaarde::bedrag(c); };
    auto alsBedrag = [](double q) { return LijstWaarde::bedrag(Currency::fromDouble(q).value_or(Currency())); };
    // Without a ratio the cell reads NietVanToepassing. With `vorm` the cell shows that text but
    // still carries the ratio as an amount, so the column can sort by value.
    auto verhouding = [&](const std::optional<double>& q, const std::function<QString(double)>& vorm) {
        if (!q)
            return LijstWaarde::tekst(NietVanToepassing);
        if (!vorm)
            return alsBedrag(*q);
        return LijstWaarde::metTekst(alsBedrag(*q), vorm(*q));
    };
    auto getal = [&](double g) {
        // A whole number prints without decimals: 100.0 gives "100", while 2.5 goes through
        // PlatteTekst. The 1e15 bound keeps the cast within the range of int64.
        const bool heel = g == std::trunc(g) && std::abs(g) < 1e15;
        return LijstWaarde::metTekst(alsBedrag(g), heel ? QString::number(std::int64_t(g)) : PlatteTekst(s, g));
    };
    LijstRij& rij = rijen.emplace_back();
    rij.tag = a.Artikelnummer;
    rij.cellen.reserve(11);
    rij.cellen = {LijstWaarde::tekst(a.Artikelnummer), LijstWaarde::tekst(a.Omschrijving1), LijstWaarde::tekst(w.groep),
                  bedrag(a.Verkoopprijs1)};
    // Three cases fill the two VAT cells: without the VAT option both read NietVanToepassing, with
    // the option but no VAT for this article both stay empty, otherwise they hold the VAT text and
    // the price including VAT.
    auto btw = [&] {
        if (!w.btwOptie)
            return std::pair{LijstWaarde::tekst(NietVanToepassing), LijstWaarde::tekst(NietVanToepassing)};
        if (!w.btw)
            return std::pair{LijstWaarde::tekst(QString()), LijstWaarde::tekst(QString())};
        return std::pair{LijstWaarde::tekst(w.btwTekst), bedrag(w.prijsInclBtw)};
    };
    switch (soort) {
    case OverzichtSoort::Artikellijst: {
        const auto [tekst, incl] = btw();
        rij.cellen.insert(rij.cellen.end(), {bedrag(a.Inkoopprijs),
                                             verhouding(w.margeArtikel, {}),
                                             getal(a.PrijsPer), tekst, incl, LijstWaarde::tekst(a.Grootboeknummer),
                                             LijstWaarde::tekst(w.rekening.value_or(QString()))});
        break;
    }
    case OverzichtSoort::Prijslijst: {
        const auto [tekst, incl] = btw();
        rij.cellen.insert(rij.cellen.end(), {getal(a.PrijsPer), tekst, incl});
        break;
    }
    case OverzichtSoort::Omzetlijst:
        rij.cellen.insert(rij.cellen.end(),
                          {LijstWaarde::getal(a.aantallopendjaar), verhouding(w.gemiddeldePrijs, {}),
                           bedrag(a.omzetlopendjaar), bedrag(a.margelopendjaar),
                           verhouding(w.margeOmzet, [&](double q) { return FormatGetal(s, q).value_or(QString()); })});
        break;
    }
    if (soort == OverzichtSoort::Artikellijst && !a.Omschrijving2.trimmed().isEmpty()) {
        // Adding a row can move the others in memory, so `rij` must not be used from here on. The
        // tag repeats the article number although the number cell is empty.
        LijstRij& vervolg = rijen.emplace_back();
        vervolg.tag = a.Artikelnummer;
        vervolg.cellen = {LijstWaarde::tekst(QString()), LijstWaarde::tekst(a.Omschrijving2)};
    }
}

frmArtikelRecap::frmArtikelRecap(Session& s, QWidget* parent)
    : QDialog(parent), s_(s), handel_(s, this, QStringLiteral("Overzicht artikelgegevens"))
{
    Wachtpointer wacht;
    setObjectName(QStringLiteral("frmArtikelRecap"));
    setWindowTitle(ProductNaam);
    auto* hoofd = new QVBoxLayout(this);
    Label10 = Titelregel(this, hoofd, QStringLiteral("Overzicht artikelgegevens - ") + s_.overdracht.DialoogVelden[0]);
    Label10->setObjectName(QStringLiteral("Label10"));
    // Kept for the life of the screen, so that the rows of a later fill have the kind the columns
    // were made for.
    soort_ = OverzichtUitVelden(s_.overdracht.DialoogVelden).soort;
    artikelen = new RapportLijstModel(s_, RecapKolommen(soort_), this);
    artikelen->eersteKlikAflopend();
    lvwArtikelen = NieuweLijst(this, "lvwArtikelen", artikelen);
    hoofd->addWidget(lvwArtikelen, 1);
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    cmdStart = NieuweKnop(this, knoppen, "cmdStart", QStringLiteral("Artikel gegevens weergeven..."));
    cmdClose = NieuweKnop(this, knoppen, "cmdClose", QStringLiteral("Terug..."));
    hoofd->addLayout(knoppen);
    auto* regels = new Veldregels(s_, this, cmdClose);
    regels->knop(cmdStart, handel_.wikkel("cmdStart_Click", [this] { cmdStart_Click(); }));
    regels->knop(cmdClose, [this] { cmdClose_Click(); });
    // Wide enough for every column of the kind.
    int breedte = 0;
    for (const LijstKolom& k : artikelen->kolommen())
        breedte += k.breedte;
    // 1440 twips make an inch. Prijslijst totals 10050 twips, at 96 dpi 670 pixels, plus 40 makes
    // 710.
    resize(std::max(width(), breedte * logicalDpiX() / 1440 + 40), 480);
}

frmArtikelRecap::~frmArtikelRecap() = default;

void frmArtikelRecap::cmdStart_Click()
{
    if (bezig_)
        return;
    Run run(this, bezig_, {.uit = {cmdStart, cmdClose}, .tussendoor = tussendoor});
    artikelen->leeg();
    const OverzichtSelectie sel = OverzichtUitVelden(s_.overdracht.DialoogVelden);
    db::Database& d = s_.database();
    const OverzichtBronnen bronnen = LeesOverzichtBronnen(s_, d);
    // The rows are gathered outside the model and handed over in one go after the read, so the
    // list stays empty until then.
    std::vector<LijstRij> rijen;
    std::int64_t gelezen = 0;
    LeesOverzichtArtikelen(d, sel, [&](const tabellen::ArtikelRij& a) {
                                if (InOverzicht(a, sel))
                                    VoegRecapRijenToe(s_, soort_, a, WaardenVan(a, bronnen), rijen);
                                // Counts articles read, not articles kept, so a narrow selection
                                // that drops nearly all of them still ticks every fifty.
                                if (++gelezen % 50 == 0)
                                    run.tik();
                            });
    artikelen->zet(std::move(rijen));
    run.pomp();
}

void frmArtikelRecap::cmdClose_Click()
{
    if (bezig_)
        return;
    // These fields hold the selection that cmdStart_Click reads, which is why closing is refused
    // while a fill runs.
    for (int i = 0; i <= 50; ++i)
        s_.overdracht.DialoogVelden[std::size_t(i)].clear();
    accept();
}

// Escape and the window's close button arrive here in a QDialog. They take the path of cmdClose,
// so the selection fields are cleared on that way out too; during a fill they do nothing.
void frmArtikelRecap::reject()
{
    if (!bezig_)
        cmdClose_Click();
}

} // namespace tv::invoicing
