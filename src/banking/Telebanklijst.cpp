#include "banking/Telebanklijst.h"

#include "common/Datum.h"

namespace tv::banking {

using common::LijstKolom;
using common::LijstRij;
using common::LijstWaarde;
using common::RapportLijstModel;

namespace {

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

LijstWaarde TelebankCel(const Telebankregel& t, int kolom)
{
    switch (kolom) {
    case Kol::Bedrag:
        return LijstWaarde::metTekst(LijstWaarde::bedrag(t.bedrag), t[Kol::Bedrag]);
    case Kol::ValDatum:
        return DatumCel(t.valDatum, t[Kol::ValDatum]);
    case Kol::BoekDatum:
        return DatumCel(t.boekDatum, t[Kol::BoekDatum]);
    default:
        return LijstWaarde::tekst(t[kolom]);
    }
}

LijstRij AlsLijstRij(const Telebankregel& t)
{
    LijstRij r;
    r.cellen.reserve(Extrakol::Einde);
    for (int k = 0; k < Kol::Aantal; ++k)
        r.cellen.push_back(TelebankCel(t, k));
    for (const QString* e : {&t.naam, &t.eindeTotEinde, &t.referentie, &t.kenmerk})
        r.cellen.push_back(LijstWaarde::tekst(*e));
    r.tag = t.tag;
    r.kleur = t.kleur;
    r.vet = t.vet;
    r.aangevinkt = t.aangevinkt;
    return r;
}

std::vector<LijstRij> AlsLijstRijen(std::vector<Telebankregel> regels)
{
    std::vector<LijstRij> rijen;
    rijen.reserve(regels.size());
    for (const Telebankregel& t : regels)
        rijen.push_back(AlsLijstRij(t));
    return rijen;
}

Telebankregel TelebankregelVan(const RapportLijstModel& m, int rij)
{
    const LijstRij& r = m.rij(rij);
    Telebankregel t;
    for (int k = 0; k < Kol::Aantal; ++k)
        t[k] = m.tekst(rij, k);
    if (r.cellen.size() > std::size_t(Kol::BoekDatum)) {
        t.bedrag = r.cellen[Kol::Bedrag].alsBedrag();
        t.valDatum = OpgeslagenDatum(r.cellen[Kol::ValDatum]);
        t.boekDatum = OpgeslagenDatum(r.cellen[Kol::BoekDatum]);
    }
    if (r.cellen.size() >= std::size_t(Extrakol::Einde)) {
        t.naam = r.cellen[Extrakol::Naam].alsTekst();
        t.eindeTotEinde = r.cellen[Extrakol::EindeTotEinde].alsTekst();
        t.referentie = r.cellen[Extrakol::Referentie].alsTekst();
        t.kenmerk = r.cellen[Extrakol::Kenmerk].alsTekst();
    }
    t.tag = r.tag;
    t.kleur = r.kleur;
    t.vet = r.vet;
    t.aangevinkt = r.aangevinkt;
    return t;
}

std::vector<Telebankregel> TelebankregelsVan(const RapportLijstModel& m)
{
    std::vector<Telebankregel> regels;
    regels.reserve(std::size_t(m.aantal()));
    for (int i = 0; i < m.aantal(); ++i)
        regels.push_back(TelebankregelVan(m, i));
    return regels;
}

void SchrijfTelebankregel(RapportLijstModel& m, int rij, const Telebankregel& t) { SchrijfLijstRij(m, rij, AlsLijstRij(t)); }

namespace {

class LijstDetailregel : public Detailregel {
public:
    LijstDetailregel(RapportLijstModel& m, int rij) : m_(m), rij_(rij) {}

    QString kolom(int k) const override { return k < m_.columnCount() ? m_.tekst(rij_, k) : QString(); }
    void zetKolom(int k, const QString& tekst) override
    {
        if (k < 0 || k >= m_.columnCount())
            return;
        const LijstRij& r = m_.rij(rij_);
        const LijstWaarde oud = std::size_t(k) < r.cellen.size() ? r.cellen[std::size_t(k)] : LijstWaarde();
        if (k == Kol::ValDatum || k == Kol::BoekDatum)
            m_.zetCel(rij_, k, DatumCel(common::ConvertDatum(common::ParseDatum(tekst), true), tekst));
        else if (k == Kol::Bedrag && oud.soort() == LijstWaarde::Soort::Bedrag)
            m_.zetCel(rij_, k, LijstWaarde::metTekst(oud, tekst));
        else
            m_.zetCel(rij_, k, LijstWaarde::tekst(tekst));
    }
    QString tag() const override { return m_.rij(rij_).tag; }
    void zetTag(const QString& tag) override { m_.zetTag(rij_, tag); }
    QColor kleur() const override { return m_.rij(rij_).kleur; }
    void zetKleur(const QColor& kleur) override { m_.zetKleur(rij_, kleur); }

private:
    RapportLijstModel& m_;
    int rij_;
};

} // namespace

std::unique_ptr<Detailregel> DetailregelOp(RapportLijstModel& m, int positie)
{
    if (positie < 1 || positie > m.aantal())
        return nullptr;
    return std::make_unique<LijstDetailregel>(m, positie - 1);
}

Telebanktotalen TelTelebanklijst(const RapportLijstModel& m)
{
    Telebanktotalen t;
    t.aantal = m.aantal();
    for (int i = 0; i < m.aantal(); ++i) {
        const LijstRij& r = m.rij(i);
        if (r.cellen.size() <= std::size_t(Kol::DC))
            continue;
        const QString dc = r.cellen[Kol::DC].alsTekst().trimmed().toUpper();
        const Currency bedrag = r.cellen[Kol::Bedrag].alsBedrag();
        if (dc == u"C")
            t.somC += bedrag;
        else if (dc == u"D")
            t.somD += bedrag;
    }
    return t;
}

} // namespace tv::banking
