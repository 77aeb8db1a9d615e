#include "annual/PknSjabloon.h"

#include "annual/Werkmapkaart.h"

#include <QtCore/QFile>
#include <map>
#include <optional>
#include <xlsxwriter.h>

namespace tv::annual {

namespace {

constexpr int KolomB = 2;

QString Kolomletter(int kolom)
{
    QString t;
    for (int k = kolom; k > 0; k = (k - 1) / 26)
        t.prepend(QChar(u'A' + (k - 1) % 26));
    return t;
}

// The rows a detail block may fill.
int Ruimte(const Detailblok& d) { return d.ruimte > 0 ? d.ruimte : RuimteLaatsteBlok; }

// The columns a detail block writes besides B.
std::vector<int> Bedragkolommen(Soort soort, const Detailblok& d)
{
    std::vector<int> k;
    for (int c : DetailKolommen(soort, d.rubriek, d.kolomBegin, d.kolomTwee))
        if (c > 0)
            k.push_back(c);
    return k;
}

// The screen row that shows the field, or whose caption begins with the rubric code.
const Rij* ZoekRij(const Soortregels& r, int veld, const QString& rubriek)
{
    for (const Scherm& sch : r.schermen)
        for (const Sectie& sec : sch.secties)
            for (const Rij& rij : sec.rijen) {
                if (veld > 0) {
                    for (const Cel& c : rij.cellen)
                        if (c.veld == veld)
                            return &rij;
                } else if (!rubriek.isEmpty() && rij.kop.startsWith(rubriek)) {
                    return &rij;
                }
            }
    return nullptr;
}

// The column caption of the screen column that shows the field.
QString Kolomkop(const Soortregels& r, int veld)
{
    for (const Scherm& sch : r.schermen)
        for (const Sectie& sec : sch.secties)
            for (const Rij& rij : sec.rijen)
                for (std::size_t k = 0; k < rij.cellen.size() && k < sec.kolommen.size(); ++k)
                    if (rij.cellen[k].veld == veld) {
                        switch (sec.kolommen[k]) {
                        case Kolomkop::RekeningVorigJaar: return QStringLiteral("Rekening vorig jaar");
                        case Kolomkop::EindVorigJaar: return QStringLiteral("Balans 31/12 vorig jaar");
                        default: {
                            // The caption without its year: "Balans 1/1", "Mutatie".
                            QString t = Kolomkoptekst(sec.kolommen[k], QString()).trimmed();
                            if (t.endsWith(u'/'))
                                t.chop(1);
                            return t;
                        }
                        }
                    }
    return {};
}

// What the template puts where: per sheet the input cells with their kind, the caption of
// each mapped row, the captions of each column.
struct Bladopzet {
    std::map<std::pair<int, int>, bool> invoer; // true: a text cell (general format)
    std::map<int, QString> rijkop;              // column A
    std::map<int, std::map<int, QString>> kolomkop; // per mapped row: column -> caption
};

Bladopzet Opzet(Soort soort, const Bladkaart& kaart)
{
    const Soortregels& r = Soortregels::Voor(soort);
    Bladopzet o;
    for (const Kaartstap& stap : kaart.stappen) {
        if (const auto* c = std::get_if<Kaartcel>(&stap)) {
            const bool tekst = c->bron == Celbron::Naam || c->bron == Celbron::Woonplaats || c->bron == Celbron::Veldtekst;
            o.invoer[{c->rij, c->kolom}] = tekst;
            if (c->kolomNegatief)
                o.invoer[{c->rij, c->kolomNegatief}] = false;
            if (!o.rijkop.count(c->rij)) {
                QString kop;
                if (c->bron == Celbron::Naam)
                    kop = QStringLiteral("Naam");
                else if (c->bron == Celbron::Woonplaats)
                    kop = QStringLiteral("Woonplaats");
                else if (kaart.blad == 2) {
                    for (const AlgemeenVeld& a : r.algemeen)
                        if (a.veld == c->veld)
                            kop = a.label;
                    if (c->veld == 1)
                        kop = QStringLiteral("Boekjaar");
                } else if (const Rij* rij = ZoekRij(r, c->veld, {}); rij && rij->kop.startsWith(c->rubriek)) {
                    kop = rij->kop;
                } else if (const Rij* rij2 = ZoekRij(r, 0, c->rubriek)) {
                    kop = rij2->kop;
                }
                if (kop.isEmpty())
                    kop = c->rubriek;
                else if (!c->rubriek.isEmpty() && !kop.startsWith(c->rubriek))
                    kop = c->rubriek + QStringLiteral(" - ") + kop;
                o.rijkop[c->rij] = kop;
            }
            QString kk;
            switch (c->bron) {
            case Celbron::Begroting: kk = QStringLiteral("Begroting"); break;
            case Celbron::Rekening: kk = QStringLiteral("Rekening"); break;
            case Celbron::VorigJaar: kk = QStringLiteral("Rekening vorig jaar"); break;
            default: kk = c->veld > 0 ? Kolomkop(r, c->veld) : QString(); break;
            }
            if (!kk.isEmpty() && kaart.blad != 2) {
                o.kolomkop[c->rij].emplace(c->kolom, kk);
                if (c->kolomNegatief)
                    o.kolomkop[c->rij].emplace(c->kolomNegatief, kk);
            }
        } else {
            const auto& d = std::get<Detailblok>(stap);
            const std::vector<int> kolommen = Bedragkolommen(soort, d);
            for (int rij = d.rij; rij < d.rij + Ruimte(d); ++rij) {
                o.invoer[{rij, KolomB}] = true;
                for (int k : kolommen)
                    o.invoer.emplace(std::pair{rij, k}, false);
            }
            if (!o.rijkop.count(d.rij))
                if (const Rij* rij = ZoekRij(r, 0, d.rubriek))
                    o.rijkop[d.rij] = rij->kop;
            o.kolomkop[d.rij].emplace(KolomB, QStringLiteral("Omschrijving"));
        }
    }
    return o;
}

// The notes sheet (3 to 15) and cell that write the field.
std::optional<std::pair<int, const Kaartcel*>> ZoekVeld(Soort soort, int veld)
{
    for (const Bladkaart& k : Werkmapkaarten(soort))
        if (k.blad >= 3 && k.blad <= 15)
            for (const Kaartstap& stap : k.stappen)
                if (const auto* c = std::get_if<Kaartcel>(&stap); c && c->veld == veld)
                    return std::pair{k.blad, c};
    return std::nullopt;
}

} // namespace

QString SjabloonBestandsnaam(Soort soort)
{
    return soort == Soort::Gemeente ? QStringLiteral("PKN jaarrekening gemeente.xlsx")
                                    : QStringLiteral("PKN jaarrekening diaconie.xlsx");
}

std::set<std::pair<int, int>> Invoercellen(Soort soort, int blad)
{
    std::set<std::pair<int, int>> s;
    if (const Bladkaart* k = Werkmapkaart(soort, blad))
        for (const auto& [cel, tekst] : Opzet(soort, *k).invoer)
            s.insert(cel);
    return s;
}

std::vector<Bronformule> Bronformules(Soort soort)
{
    // A rubric row of the income and cost sheets without this year's figure: when the routing
    // adds the rubric's balance into a field that a notes sheet writes, that cell is its source.
    const Soortregels& r = Soortregels::Voor(soort);
    std::vector<Bronformule> f;
    for (int blad : {17, 18}) {
        const Bladkaart* kaart = Werkmapkaart(soort, blad);
        if (!kaart)
            continue;
        std::map<int, QString> rubriekVan;
        std::set<int> metD;
        for (const Kaartstap& stap : kaart->stappen)
            if (const auto* c = std::get_if<Kaartcel>(&stap)) {
                rubriekVan[c->rij] = c->rubriek;
                if (c->bron == Celbron::Rekening)
                    metD.insert(c->rij);
            }
        for (const auto& [rij, rubriek] : rubriekVan) {
            if (metD.count(rij))
                continue;
            const Routering* ro = r.routering(rubriek);
            if (!ro || !ro->ExtraField)
                continue;
            if (auto bron = ZoekVeld(soort, ro->ExtraField))
                f.push_back({blad, rij, 4,
                             QStringLiteral("='%1'!%2%3").arg(Bladnaam(soort, bron->first), Kolomletter(bron->second->kolom)).arg(bron->second->rij)});
        }
    }
    return f;
}

bool SchrijfPknSjabloon(Soort soort, const QString& pad, QString* fout)
{
    const QString tijdelijk = pad + QStringLiteral(".new");
    QFile::remove(tijdelijk);
    const QByteArray bestand = QFile::encodeName(tijdelijk);
    lxw_workbook* wb = workbook_new(bestand.constData());
    auto mislukt = [&](const QString& reden) {
        QFile::remove(tijdelijk);
        if (fout)
            *fout = reden;
        return false;
    };
    if (!wb)
        return mislukt(QStringLiteral("Het bestand %1 kan niet worden aangemaakt.").arg(tijdelijk));

    lxw_format* bedrag = workbook_add_format(wb);
    format_set_num_format(bedrag, "#,##0");
    format_set_unlocked(bedrag);
    lxw_format* tekst = workbook_add_format(wb);
    format_set_unlocked(tekst);
    lxw_format* kop = workbook_add_format(wb);
    format_set_bold(kop);
    lxw_format* totaal = workbook_add_format(wb);
    format_set_num_format(totaal, "#,##0");
    format_set_bold(totaal);

    std::map<int, std::vector<Bronformule>> formules;
    for (Bronformule& b : Bronformules(soort))
        formules[b.blad].push_back(std::move(b));

    for (int positie = 1; positie <= AantalBladen(soort); ++positie) {
        const QByteArray naam = Bladnaam(soort, positie).toUtf8();
        lxw_worksheet* ws = workbook_add_worksheet(wb, naam.constData());
        if (!ws)
            return mislukt(QStringLiteral("Het blad %1 kan niet worden aangemaakt.").arg(QString::fromUtf8(naam)));
        worksheet_protect(ws, nullptr, nullptr);
        worksheet_set_column(ws, 0, 0, 48, nullptr);
        worksheet_set_column(ws, 1, 1, 36, nullptr);
        worksheet_set_column(ws, 2, 11, 14, nullptr);
        const Bladkaart* kaart = Werkmapkaart(soort, positie);
        // A sheet the export never fills ("Blad1", "Blad19" to "Blad22") keeps its position,
        // by which the export finds the sheets after it, but is hidden.
        if (!kaart && positie != 16)
            worksheet_hide(ws);
        if (positie == 2) {
            worksheet_activate(ws);
            worksheet_set_first_sheet(ws);
        }
        if (!kaart)
            continue;
        const Bladopzet o = Opzet(soort, *kaart);
        auto schrijfTekst = [&](int rij, int kolom, const QString& t, lxw_format* f) {
            worksheet_write_string(ws, lxw_row_t(rij - 1), lxw_col_t(kolom - 1), t.toUtf8().constData(), f);
        };
        for (const auto& [rij, t] : o.rijkop)
            schrijfTekst(rij, 1, t, nullptr);
        for (const auto& [cel, isTekst] : o.invoer)
            worksheet_write_blank(ws, lxw_row_t(cel.first - 1), lxw_col_t(cel.second - 1), isTekst ? tekst : bedrag);
        for (const Bronformule& b : formules[positie])
            worksheet_write_formula(ws, lxw_row_t(b.rij - 1), lxw_col_t(b.kolom - 1), b.formule.toUtf8().constData(), totaal);

        // The blocks: runs of rows that hold input cells, a caption row above and a total row
        // below each where that row is free.
        if (positie == 2)
            continue;
        std::set<int> bezet;
        for (const auto& [cel, t] : o.invoer)
            bezet.insert(cel.first);
        std::set<int> gebruikt = bezet;
        std::vector<std::pair<int, int>> blokken;
        for (int rij : bezet) {
            if (!blokken.empty() && blokken.back().second + 1 == rij)
                blokken.back().second = rij;
            else
                blokken.emplace_back(rij, rij);
        }
        for (const auto& [van, tot] : blokken) {
            std::map<int, QString> koppen;
            std::set<int> bedragkolommen;
            for (int rij = van; rij <= tot; ++rij) {
                if (auto k = o.kolomkop.find(rij); k != o.kolomkop.end())
                    for (const auto& [kolom, t] : k->second)
                        koppen.emplace(kolom, t);
                for (const auto& [cel, isTekst] : o.invoer)
                    if (cel.first == rij && !isTekst)
                        bedragkolommen.insert(cel.second);
            }
            for (const Bronformule& b : formules[positie])
                if (b.rij >= van && b.rij <= tot)
                    bedragkolommen.insert(b.kolom);
            if (van > 1 && !gebruikt.count(van - 1)) {
                gebruikt.insert(van - 1);
                for (const auto& [kolom, t] : koppen)
                    schrijfTekst(van - 1, kolom, t, kop);
            }
            if (!gebruikt.count(tot + 1)) {
                gebruikt.insert(tot + 1);
                schrijfTekst(tot + 1, 1, QStringLiteral("Totaal"), kop);
                for (int kolom : bedragkolommen) {
                    const QString l = Kolomletter(kolom);
                    const QString f = QStringLiteral("=SUM(%1%2:%1%3)").arg(l).arg(van).arg(tot);
                    worksheet_write_formula(ws, lxw_row_t(tot), lxw_col_t(kolom - 1), f.toUtf8().constData(), totaal);
                }
            }
        }
    }
    const lxw_error e = workbook_close(wb);
    if (e != LXW_NO_ERROR)
        return mislukt(QString::fromUtf8(lxw_strerror(e)));
    QFile::remove(pad);
    if (!QFile::rename(tijdelijk, pad))
        return mislukt(QStringLiteral("Het bestand %1 kan niet worden geschreven.").arg(pad));
    return true;
}

} // namespace tv::annual
