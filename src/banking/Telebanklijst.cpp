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

namespace {

// The line of the session: the columns as AfschriftKolom gives them; a column the detail writes
// changes the line's value behind it.
class SessieDetailregel : public Detailregel {
public:
    SessieDetailregel(const common::Session& s, Afschriftregel& r, std::function<void()> gewijzigd)
        : s_(s), r_(r), gewijzigd_(std::move(gewijzigd))
    {
    }
    QString kolom(int k) const override { return AfschriftKolom(s_, r_, k); }
    void zetKolom(int k, const QString& tekst) override
    {
        using Stand = Afschriftkoppeling::Stand;
        Afschriftkoppeling& kp = r_.koppeling;
        auto nummer = [](const QString& t) { return t.trimmed() == GeenKoppelingTekst || t.trimmed() == u"-" ? QString() : t; };
        switch (k) {
        case Kol::Koppeling:
            if (tekst.trimmed() == u"aangepast!") {
                kp.stand = Stand::Aangepast;
                kp.rest = Currency(); // the posting weighs the line anew against its invoice
            }
            break;
        case Kol::Grbrek:
            kp.grootboek = tekst;
            if (kp.stand == Stand::Open)
                kp.stand = Stand::Aangepast;
            break;
        case Kol::BoekDatum:
            r_.boekdatum = common::ConvertDatum(common::ParseDatum(tekst), true);
            break;
        case Kol::Tegenrekening:
            r_.tegenrekening = tekst;
            break;
        case Kol::Relatienr:
            kp.relnr = nummer(tekst);
            kp.streep = tekst.trimmed() == u"-";
            break;
        case Kol::Factuurnr:
            kp.faktuurnr = nummer(tekst);
            break;
        case Kol::Omschrijving1:
        case Kol::Omschrijving2:
        case Kol::Omschrijving3:
            r_.omschrijving[std::size_t(k - Kol::Omschrijving1)] = tekst;
            break;
        default:
            break;
        }
        if (gewijzigd_)
            gewijzigd_();
    }
    QString tag() const override { return r_.tag; }
    void zetTag(const QString& tag) override
    {
        r_.tag = tag;
        if (gewijzigd_)
            gewijzigd_();
    }
    QColor kleur() const override { return r_.kleur; }
    void zetKleur(const QColor& kleur) override
    {
        r_.kleur = kleur;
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
