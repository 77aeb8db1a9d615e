/*
 * Turns statement lines into list rows, and changes from the line detail back into the line.
 * AfschriftRij builds a complete row from the column texts and puts the amount and dates behind
 * them; SchrijfLijstRij compares such a row with the one in the model and calls a setter only
 * where they differ. SessieDetailregel writes a change into the Afschriftregel alone and then runs
 * the callback, so nothing here refreshes the list row by itself.
 */
#include "banking/Telebanklijst.h"

#include "common/Datum.h"

namespace tv::banking {

using common::LijstKolom;
using common::LijstRij;
using common::LijstWaarde;
using common::RapportLijstModel;

namespace {

// Kind, number and text must all agree: cells that show the same text over different values
// differ, so the value the list sorts by is rewritten too.
bool Gelijk(const LijstWaarde& a, const LijstWaarde& b)
{
    return a.soort() == b.soort() && a.alsGetal() == b.alsGetal() && a.alsTekst() == b.alsTekst();
}

} // namespace

LijstWaarde DatumCel(const QString& opgeslagen, const QString& getoond)
{
    const LijstWaarde w = LijstWaarde::datum(opgeslagen);
    if (w.soort() != LijstWaarde::Soort::Datum)
        return LijstWaarde::tekst(getoond);
    return LijstWaarde::metTekst(w, getoond);
}

QString OpgeslagenDatum(const LijstWaarde& w)
{
    return w.soort() == LijstWaarde::Soort::Datum ? QString::number(w.alsGetal()) : QString();
}

void SchrijfLijstRij(RapportLijstModel& m, int rij, const LijstRij& nieuw)
{
    const LijstRij& r = m.rij(rij);
    // A cell the row does not have yet counts as different; the size is tested first, so
    // r.cellen[k] is not read past its end. Cells beyond those of nieuw stay, and nieuw.id is not
    // carried over.
    for (std::size_t k = 0; k < nieuw.cellen.size(); ++k)
        if (k >= r.cellen.size() || !Gelijk(r.cellen[k], nieuw.cellen[k]))
            m.zetCel(rij, int(k), nieuw.cellen[k]);
    if (r.tag != nieuw.tag)
        m.zetTag(rij, nieuw.tag);
    if (r.kleur != nieuw.kleur)
        m.zetKleur(rij, nieuw.kleur);
    if (r.vet != nieuw.vet)
        m.zetVet(rij, nieuw.vet);
    if (r.aangevinkt != nieuw.aangevinkt)
        m.zetAangevinkt(rij, nieuw.aangevinkt);
}

std::vector<LijstKolom> TelebankKolommen()
{
    auto k = [](const char* kop, int breedte, bool rechts, bool opWaarde = false) {
        return LijstKolom{QString::fromUtf8(kop), breedte, rechts, opWaarde};
    };
    // The order must follow Kol: AfschriftRij fills the cells by Kol number, and the two widened
    // columns below are picked by it.
    std::vector<LijstKolom> kolommen{
        k("nr.", 750, false),          k("koppeling", 1050, false),     k("grbrek.", 1100, false),
        k("bedrag", 1250, true, true), k("d/c", 500, true),             k("val.datum", 1300, true, true),
        k("boekdatum", 1300, true, true), k("tegenrekening", 1300, true), k("relatienr.", 1000, true),
        k("factuurnr.", 1300, true),   k("omschrijving-1", 3250, false), k("omschrijving-2", 3250, false),
        k("omschrijving-3", 3250, false)};
    // An MT940 statement number ("00001/001") and an IBAN are wider than the columns were
    // made for: these two widen to their widest text.
    kolommen[Kol::Nr].naarInhoud = true;
    kolommen[Kol::Tegenrekening].naarInhoud = true;
    return kolommen;
}

LijstRij AfschriftRij(const common::Session& s, const Afschriftregel& r)
{
    LijstRij rij;
    rij.cellen.reserve(Kol::Aantal);
    for (int k = 0; k < Kol::Aantal; ++k) {
        const QString t = AfschriftKolom(s, r, k);
        // The value is the line's own amount, not one read back from the text.
        if (k == Kol::Bedrag)
            rij.cellen.push_back(LijstWaarde::metTekst(LijstWaarde::bedrag(r.bedrag), t));
        else if (k == Kol::ValDatum)
            rij.cellen.push_back(DatumCel(r.valutadatum, t));
        else if (k == Kol::BoekDatum)
            rij.cellen.push_back(DatumCel(r.boekdatum, t));
        else
            rij.cellen.push_back(LijstWaarde::tekst(t));
    }
    rij.tag = r.tag;
    rij.kleur = r.kleur;
    rij.vet = r.vet;
    rij.aangevinkt = r.aangevinkt;
    rij.id = r.id;
    return rij;
}

namespace {

// The line of the session: the columns as AfschriftKolom gives them, the change written into
// its match, booking date and descriptions.
class SessieDetailregel : public Detailregel {
public:
    // Keeps references, so the session and the line must outlive this object; a vector of lines
    // that reallocates meanwhile would leave r_ dangling.
    SessieDetailregel(const common::Session& s, Afschriftregel& r, std::function<void()> gewijzigd)
        : s_(s), r_(r), gewijzigd_(std::move(gewijzigd))
    {
    }
    bool interpay() const override { return false; }
    QString kolom(int k) const override { return AfschriftKolom(s_, r_, k); }
    QString grootboek() const override
    {
        return r_.koppeling.stand == Afschriftkoppeling::Stand::Open ? QString() : r_.koppeling.grootboek;
    }
    QString relnr() const override { return r_.koppeling.relnr; }
    void schrijf(const DetailWijziging& w) override
    {
        Afschriftkoppeling& kp = r_.koppeling;
        // The match fields are set on every change, while the optional ones further down overwrite
        // only when given: a tag left out keeps the old one.
        kp.stand = Afschriftkoppeling::Stand::Aangepast;
        kp.rest = Currency(); // the posting weighs the line anew against its invoice
        kp.grootboek = w.grootboek;
        kp.relnr = w.relnr;
        kp.streep = w.streep;
        kp.faktuurnr = w.faktuurnr;
        if (w.boekdatum)
            r_.boekdatum = *w.boekdatum;
        if (w.omschrijving)
            r_.omschrijving = *w.omschrijving;
        if (w.tegenrekening)
            r_.tegenrekening = *w.tegenrekening;
        if (w.tag)
            r_.tag = *w.tag;
        // Runs last, so that the callback sees the complete change; calling an empty std::function
        // would throw.
        if (gewijzigd_)
            gewijzigd_();
    }

private:
    const common::Session& s_;
    Afschriftregel& r_;
    std::function<void()> gewijzigd_;
};

} // namespace

std::unique_ptr<Detailregel> AfschriftDetailregel(const common::Session& s, Afschriftregel& r, std::function<void()> gewijzigd)
{
    return std::make_unique<SessieDetailregel>(s, r, std::move(gewijzigd));
}

} // namespace tv::banking
