/*
 * Writes the empty .xlsx template of the annual accounts with libxlsxwriter, for the church
 * council or the deacons. Opzet turns the map of a sheet into input cells and captions, which
 * Invoercellen reports and SchrijfPknSjabloon writes, so both follow one source. Bronformules adds
 * links from the income and cost sheets to the notes sheets, and Balansregels builds the balance
 * sheet at position 16 from formulas over those notes. Rows, columns and sheet positions count
 * from 1 throughout and are lowered by one only in the libxlsxwriter calls.
 */
#include "annual/PknSjabloon.h"

#include "annual/Werkmapkaart.h"

#include <QtCore/QFile>
#include <QtCore/QStringList>
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <xlsxwriter.h>

namespace tv::annual {

namespace {

constexpr int KolomB = 2;

QString Kolomletter(int kolom)
{
    // The letters have no zero digit, hence the k - 1 in both steps: 26 gives Z, and 28 gives B
    // first and then A in front of it, so AB.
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
    // DetailKolommen can hold entries of 0 for a column that is not used; these are dropped, so
    // callers can write to every column they get.
    std::vector<int> k;
    for (int c : DetailKolommen(soort, d.rubriek, d.kolomBegin, d.kolomTwee))
        if (c > 0)
            k.push_back(c);
    return k;
}

// The screen row that shows the field, or whose caption begins with the rubric code.
const Rij* ZoekRij(const Soortregels& r, int veld, const QString& rubriek)
{
    // A field number above 0 decides alone and the rubric is then ignored. The first hit in screen
    // order wins, and without a field or a rubric the result is nullptr.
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
                        // Before "::" the compiler looks only for types and namespaces, so
                        // Kolomkop here means the caption type and not this function of the same
                        // name.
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

// Walks the steps of the map in order. A single cell sets its own kind and the captions of its row
// and column; a detail block claims every row of its room, filled or not. Because the first
// caption of a row or column is kept, the order of the steps decides which one shows.
Bladopzet Opzet(Soort soort, const Bladkaart& kaart)
{
    const Soortregels& r = Soortregels::Voor(soort);
    Bladopzet o;
    for (const Kaartstap& stap : kaart.stappen) {
        if (const auto* c = std::get_if<Kaartcel>(&stap)) {
            const bool tekst = c->bron == Celbron::Naam || c->bron == Celbron::Woonplaats || c->bron == Celbron::Veldtekst;
            // Assigning replaces what an earlier step set for this cell, whereas the amount
            // columns of a detail block use emplace and leave an existing kind alone.
            o.invoer[{c->rij, c->kolom}] = tekst;
            if (c->kolomNegatief)
                o.invoer[{c->rij, c->kolomNegatief}] = false;
            // Several cells can share a row, such as budget and actual; only the first one sets
            // the caption in column A.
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
                    // On sheet 2 field 1 is captioned "Boekjaar" whatever label the general fields
                    // give it.
                    if (c->veld == 1)
                        kop = QStringLiteral("Boekjaar");
                } else if (const Rij* rij = ZoekRij(r, c->veld, {}); rij && rij->kop.startsWith(c->rubriek)) {
                    kop = rij->kop;
                } else if (const Rij* rij2 = ZoekRij(r, 0, c->rubriek)) {
                    kop = rij2->kop;
                }
                // The caption ends up starting with the rubric code: a caption that already does
                // so stays as it is, another gets the code and " - " in front, and a missing one
                // becomes the bare code.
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
            // A column for negative amounts gets the same caption as its partner, since both show
            // one figure split by sign. Sheet 2 has no column captions.
            if (!kk.isEmpty() && kaart.blad != 2) {
                o.kolomkop[c->rij].emplace(c->kolom, kk);
                if (c->kolomNegatief)
                    o.kolomkop[c->rij].emplace(c->kolomNegatief, kk);
            }
        } else {
            const auto& d = std::get<Detailblok>(stap);
            const std::vector<int> kolommen = Bedragkolommen(soort, d);
            // The last row is d.rij + Ruimte(d) - 1: a block at row 11 with room for 69 rows runs
            // from 11 to 79.
            for (int rij = d.rij; rij < d.rij + Ruimte(d); ++rij) {
                o.invoer[{rij, KolomB}] = true;
                for (int k : kolommen)
                    o.invoer.emplace(std::pair{rij, k}, false);
            }
            if (!o.rijkop.count(d.rij))
                if (const Rij* rij = ZoekRij(r, 0, d.rubriek))
                    o.rijkop[d.rij] = rij->kop;
            // Only column B gets a caption from the block. Its amount columns show one only if a
            // single cell in the same run of rows supplies it.
            o.kolomkop[d.rij].emplace(KolomB, QStringLiteral("Omschrijving"));
        }
    }
    return o;
}

// The notes sheet (3 to 15) and cell that write the field.
std::optional<std::pair<int, const Kaartcel*>> ZoekVeld(Soort soort, int veld)
{
    // The pointer in the result refers into the maps of Werkmapkaarten, so those must outlive it.
    // The first cell that carries the field wins, in the order of sheets and steps.
    for (const Bladkaart& k : Werkmapkaarten(soort))
        if (k.blad >= 3 && k.blad <= 15)
            for (const Kaartstap& stap : k.stappen)
                if (const auto* c = std::get_if<Kaartcel>(&stap); c && c->veld == veld)
                    return std::pair{k.blad, c};
    return std::nullopt;
}

// ---- the church's balance sheet, from the notes sheets

constexpr int KolomC = 3, KolomD = 4, KolomE = 5, KolomF = 6, KolomG = 7, KolomH = 8;

// A column of rows of a notes sheet whose numbers a figure of the balance sheet adds up.
struct Term {
    // Rows r1 to r2, both included; a single cell has r1 equal to r2.
    int blad = 0, kolom = 0, r1 = 0, r2 = 0;
};

// A figure of the balance sheet: the terms it adds and those it takes off.
struct Som {
    std::vector<Term> plus, min;
    void operator+=(const Term& t) { plus.push_back(t); }
    void operator-=(const Term& t) { min.push_back(t); }
};

// "=SUM('Toelichting 00'!E11:E79)+'Toelichting 00'!J11-...": the terms, adjacent rows of one
// column of one sheet taken together.
QString Somformule(Soort soort, const Som& som)
{
    // Sorting comes first because merging compares a term only with the last one kept. Rows 11 to
    // 20 and 21 to 79 of one column become 11 to 79, while a gap of one row keeps two terms apart.
    // Overlapping runs merge as well, so a row named twice counts once.
    const auto delen = [&](std::vector<Term> t) {
        std::sort(t.begin(), t.end(), [](const Term& a, const Term& b) {
            return std::tie(a.blad, a.kolom, a.r1) < std::tie(b.blad, b.kolom, b.r1);
        });
        std::vector<Term> samen;
        for (const Term& x : t) {
            if (!samen.empty() && samen.back().blad == x.blad && samen.back().kolom == x.kolom && x.r1 <= samen.back().r2 + 1)
                samen.back().r2 = std::max(samen.back().r2, x.r2);
            else
                samen.push_back(x);
        }
        QStringList d;
        for (const Term& x : samen)
            d << (x.r1 == x.r2 ? QStringLiteral("'%1'!%2%3").arg(Bladnaam(soort, x.blad), Kolomletter(x.kolom)).arg(x.r1)
                               : QStringLiteral("SUM('%1'!%2%3:%2%4)")
                                     .arg(Bladnaam(soort, x.blad), Kolomletter(x.kolom))
                                     .arg(x.r1)
                                     .arg(x.r2));
        return d;
    };
    const QStringList plus = delen(som.plus), min = delen(som.min);
    // Without terms to add the formula starts from 0, so that it stays valid when only deductions
    // follow or when a group has no terms at all.
    QString f = plus.isEmpty() ? QStringLiteral("=0") : u'=' + plus.join(u'+');
    for (const QString& m : min)
        f += u'-' + m;
    return f;
}

// One row of the balance sheet. The two column texts are formulas when they begin with "=", and
// plain captions otherwise, as in the heading row.
struct Balansregel {
    int rij = 0;
    QString kop;
    QString eind, begin; // the formulas of the year's closing (C) and of the opening (D); "" none
    bool vet = false;
};

// The rows of the printed balance sheet of the kind: per group its closing and opening as the
// notes sheets carry them, on the church's in either export mode (the rows of each rubric's
// room, so that the rubric total and the accounts listed in its place count alike): the assets' opening and
// the change beside it, or the opening and the closing; the funds and provisions their
// opening, additions and withdrawals; the loans their opening and change; the creditors and
// short-term debts their closing and last year's. The reserves' closing is on no notes sheet:
// it is what the assets leave after the other liabilities.
std::vector<Balansregel> Balansregels(Soort soort)
{
    std::map<QString, Som> eind, begin;
    const auto kerk = [&](const Bladkaart& k, const Detailblok& d) {
        // The group is the first two digits of the rubric, so 21.10 adds to the funds under 21.
        const QString g = d.rubriek.left(2);
        const int r2 = d.rij + Ruimte(d) - 1;
        const auto t = [&](int kolom) { return Term{k.blad, kolom, d.rij, r2}; };
        Som& e = eind[g];
        Som& b = begin[g];
        // The form of the block tells which columns make up the closing. Where the sheet holds
        // changes, the closing is the opening plus those columns: an opening of 100 with 20 in F
        // and -5 in G closes at 115. EindTwee and SlotBegin have both balances on the sheet, in
        // opposite column order, and need no changes.
        switch (DetailvormVan(d.rubriek)) {
        case Detailvorm::Wijziging:
            b += t(d.kolomBegin);
            e += t(d.kolomBegin), e += t(KolomF), e += t(KolomG);
            break;
        case Detailvorm::WijzigingG:
            b += t(d.kolomBegin);
            e += t(d.kolomBegin), e += t(KolomG);
            break;
        case Detailvorm::WijzigingH:
            b += t(d.kolomBegin);
            e += t(d.kolomBegin), e += t(KolomH);
            break;
        case Detailvorm::WijzigingTwee:
            b += t(d.kolomBegin);
            e += t(d.kolomBegin), e += t(d.kolomTwee);
            break;
        case Detailvorm::EindTwee:
            b += t(d.kolomBegin);
            e += t(d.kolomTwee);
            break;
        case Detailvorm::SlotBegin:
            e += t(d.kolomBegin);
            b += t(d.kolomTwee);
            break;
        case Detailvorm::Begin:
            b += t(d.kolomBegin);
            e += t(d.kolomBegin);
            // For the other groups of this form the closing is the opening alone.
            if (g == u"21" || g == u"22")
                e += t(KolomD), e += t(KolomE); // the additions, the withdrawals negated
            else if (g == u"23")
                e += t(KolomH); // the change
            break;
        case Detailvorm::Geen: break;
        }
    };
    // The deacons' notes sheets hold one row per rubric (the bank accounts of 12.20 a row
    // each): by sheet and column its opening, its closing, or a change added or taken off.
    enum class Rol { Geen, Begin, Eind, Plus, Min };
    // The column alone does not fix the meaning, as each sheet has its own layout, and on sheet 5
    // rubric 02.10 even stands one column to the left of the others. A column that matches nothing
    // gets Geen and is left out of the balance.
    const auto rolDiaconie = [](int blad, int kolom, const QString& rubriek) {
        switch (blad) {
        case 3:
        case 4: return kolom == KolomE ? Rol::Begin : kolom == KolomF ? Rol::Plus : Rol::Geen;
        case 5:
            if (rubriek == u"02.10")
                return kolom == KolomF ? Rol::Begin : kolom == KolomG ? Rol::Plus : Rol::Geen;
            return kolom == KolomG ? Rol::Begin : kolom == KolomH ? Rol::Plus : Rol::Geen;
        case 6: return kolom == KolomD ? Rol::Begin : kolom == KolomE ? Rol::Plus : Rol::Geen;
        case 7:
        case 8: return kolom == KolomD ? Rol::Begin : kolom == KolomC ? Rol::Eind : Rol::Geen;
        case 9: return kolom == KolomF ? Rol::Begin : kolom == KolomE ? Rol::Eind : Rol::Geen;
        // This sheet gives only an opening, which the loop below also takes as the closing until a
        // closing of its own turns up.
        case 10: return kolom == KolomC ? Rol::Begin : Rol::Geen;
        case 11:
        // Withdrawals stand here as positive amounts and are subtracted: 500 at the start, 120
        // added and 70 withdrawn close at 550. On the church's sheets they are already negated and
        // are added instead.
        case 12: return kolom == KolomC ? Rol::Begin : kolom == KolomD ? Rol::Plus : kolom == KolomE ? Rol::Min : Rol::Geen;
        case 13: return kolom == KolomG ? Rol::Begin : kolom == KolomH ? Rol::Plus : Rol::Geen;
        case 14:
        case 15: return kolom == KolomC ? Rol::Eind : kolom == KolomD ? Rol::Begin : Rol::Geen;
        default: return Rol::Geen;
        }
    };
    std::set<QString> eigenEind; // the deacons' groups whose closing stands on their sheet
    for (const Bladkaart& k : Werkmapkaarten(soort)) {
        if (k.blad < 3 || k.blad > 15)
            continue;
        for (const Kaartstap& stap : k.stappen) {
            // For the church the detail blocks supply the terms. Of the single cells only those of
            // rubric 20 on sheet 10 count, and only towards the opening, because the closing of
            // the reserves is derived further down.
            if (soort == Soort::Gemeente) {
                if (const auto* d = std::get_if<Detailblok>(&stap))
                    kerk(k, *d);
                else if (const auto& c = std::get<Kaartcel>(stap); k.blad == 10 && c.rubriek.startsWith(QLatin1String("20")))
                    begin[QStringLiteral("20")] += Term{k.blad, c.kolom, c.rij, c.rij};
                continue;
            }
            QString rubriek;
            std::vector<std::pair<int, Term>> cellen; // column, rows
            if (const auto* d = std::get_if<Detailblok>(&stap)) {
                rubriek = d->rubriek;
                // A kolomTwee of 0 may come along here, since column 0 has no role on any sheet
                // and is skipped below.
                for (int kolom : {d->kolomBegin, d->kolomTwee})
                    cellen.push_back({kolom, Term{k.blad, kolom, d->rij, d->rij + Ruimte(*d) - 1}});
            } else {
                const auto& c = std::get<Kaartcel>(stap);
                rubriek = c.rubriek;
                cellen.push_back({c.kolom, Term{k.blad, c.kolom, c.rij, c.rij}});
            }
            const QString g = rubriek.left(2);
            for (const auto& [kolom, t] : cellen) {
                switch (rolDiaconie(k.blad, kolom, rubriek)) {
                case Rol::Begin:
                    begin[g] += t;
                    // An opening serves as the base of the closing only while the group has no
                    // closing of its own. Together with the reset under Eind this makes the result
                    // independent of which of the two columns comes first.
                    if (!eigenEind.count(g))
                        eind[g] += t;
                    break;
                case Rol::Eind:
                    // The reset happens once per group, at its first closing column; later ones,
                    // such as further bank accounts, add up. It also drops changes gathered so
                    // far, so a group should not mix a closing of its own with an opening plus
                    // changes.
                    if (!eigenEind.count(g)) {
                        eigenEind.insert(g);
                        eind[g] = {}; // a closing of its own: the openings added so far go
                    }
                    eind[g] += t;
                    break;
                case Rol::Plus: eind[g] += t; break;
                case Rol::Min: eind[g] -= t; break;
                case Rol::Geen: break;
                }
            }
        }
    }
    struct Groep {
        const char* code;
        const char* kop;
    };
    const Groep activa[] = {{"00", "00 - onroerende zaken"},
                            {"01", "01 - installaties en inventarissen"},
                            {"02", "02 - financi\u00eble activa"},
                            {"03", "03 - beleggingen"},
                            {"07", "07 - voorraden"},
                            {"10", "10 - debiteuren"},
                            {"11", "11 - kortlopende vorderingen en overl.financi\u00eble activa"},
                            {"12", "12 - geldmiddelen"}};
    const Groep passiva[] = {{"20", "20 - reserves"},
                             {"21", "21 - fondsen"},
                             {"22", "22 - voorzieningen"},
                             {"23", "23 - hypotheken en leningen"},
                             {"24", "24 - crediteuren"},
                             {"25", "25 - kortlopende schulden en overl. passiva"}};
    std::vector<Balansregel> r;
    r.push_back({1, QStringLiteral("Balans per 31 december"), {}, {}, true});
    r.push_back({3, {}, QStringLiteral("Balans 31/12"), QStringLiteral("Balans 1/1"), true});
    r.push_back({4, QStringLiteral("Activa"), {}, {}, true});
    // The eight groups of assets take rows 5 to 12, their total row 13. The liabilities get their
    // heading in row 15, their groups rows 16 to 21 and their total row 22. The total formulas
    // follow the counter, apart from the fixed start at row 5.
    int rij = 5;
    for (const Groep& g : activa) {
        const QString code = QLatin1String(g.code);
        // A group for which no term was found gets an empty Som here through operator[], and shows
        // as 0.
        r.push_back({rij++, QString::fromUtf8(g.kop), Somformule(soort, eind[code]), Somformule(soort, begin[code])});
    }
    const int totaalActiva = rij;
    r.push_back({rij, QStringLiteral("totaal activa"), QStringLiteral("=SUM(C5:C%1)").arg(rij - 1),
                 QStringLiteral("=SUM(D5:D%1)").arg(rij - 1), true});
    rij += 2;
    r.push_back({rij++, QStringLiteral("Passiva"), {}, {}, true});
    const int eerstePassiva = rij;
    for (const Groep& g : passiva) {
        const QString code = QLatin1String(g.code);
        QString e = Somformule(soort, eind[code]);
        // The reserves become =C13-SUM(C17:C21), which makes both closing totals equal by
        // construction. This relies on group 20 being the first liability with exactly five groups
        // after it; adding or moving a group means changing the offsets 1 and 5. The opening in
        // column D is not balanced this way.
        if (code == u"20")
            e = QStringLiteral("=C%1-SUM(C%2:C%3)").arg(totaalActiva).arg(eerstePassiva + 1).arg(eerstePassiva + 5);
        r.push_back({rij++, QString::fromUtf8(g.kop), e, Somformule(soort, begin[code])});
    }
    r.push_back({rij, QStringLiteral("totaal passiva"), QStringLiteral("=SUM(C%1:C%2)").arg(eerstePassiva).arg(rij - 1),
                 QStringLiteral("=SUM(D%1:D%2)").arg(eerstePassiva).arg(rij - 1), true});
    return r;
}

} // namespace

QString SjabloonBestandsnaam(Soort soort)
{
    return soort == Soort::Gemeente ? QStringLiteral("PKN jaarrekening gemeente.xlsx")
                                    : QStringLiteral("PKN jaarrekening diaconie.xlsx");
}

// Gives the cells as pairs of row and column, text cells and the whole room of the detail blocks
// included. A sheet without a map gives an empty set.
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
        // The rows are gathered before any formula is made, because the cell with this year's
        // figure may come after other cells of its row.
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
            // The formula goes into column 4, D, and refers to a single cell: a field found in
            // column 5, row 30 is read from E30 of its notes sheet. A field that no notes sheet
            // holds gets no formula.
            if (auto bron = ZoekVeld(soort, ro->ExtraField))
                f.push_back({blad, rij, 4,
                             QStringLiteral("='%1'!%2%3").arg(Bladnaam(soort, bron->first), Kolomletter(bron->second->kolom)).arg(bron->second->rij)});
        }
    }
    return f;
}

bool SchrijfPknSjabloon(Soort soort, const QString& pad, QString* fout)
{
    // All writing goes to a temporary file beside the target, so that an existing template stays
    // in place until the new one is complete.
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
    // Cells are locked by default once a sheet is protected, so only the two unlocked formats
    // leave a cell open for input. Totals, captions and links keep the default.
    format_set_unlocked(bedrag);
    lxw_format* tekst = workbook_add_format(wb);
    format_set_unlocked(tekst);
    lxw_format* kop = workbook_add_format(wb);
    format_set_bold(kop);
    lxw_format* totaal = workbook_add_format(wb);
    format_set_num_format(totaal, "#,##0");
    format_set_bold(totaal);
    lxw_format* bedragVast = workbook_add_format(wb);
    format_set_num_format(bedragVast, "#,##0");

    std::map<int, std::vector<Bronformule>> formules;
    for (Bronformule& b : Bronformules(soort))
        formules[b.blad].push_back(std::move(b));

    // Sheets appear in the order in which they are added, so every position needs its sheet even
    // when it stays empty.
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
        // The balance sheet has no map and is filled from Balansregels here, before the check
        // below moves on to the next sheet.
        if (positie == 16)
            for (const Balansregel& b : Balansregels(soort)) {
                const auto cel = [&](int kolom, const QString& t) {
                    if (t.startsWith(u'='))
                        worksheet_write_formula(ws, lxw_row_t(b.rij - 1), lxw_col_t(kolom - 1), t.toUtf8().constData(),
                                                b.vet ? totaal : bedragVast);
                    else if (!t.isEmpty())
                        worksheet_write_string(ws, lxw_row_t(b.rij - 1), lxw_col_t(kolom - 1), t.toUtf8().constData(),
                                               b.vet ? kop : nullptr);
                };
                cel(1, b.kop);
                cel(KolomC, b.eind);
                cel(KolomD, b.begin);
            }
        // A workbook opens on its first sheet by default, and a hidden sheet cannot be the active
        // one; hence the second sheet is made both active and first in view.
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
        // An empty cell is stored only for its format, which here carries the number format and
        // the unlocked state.
        for (const auto& [cel, isTekst] : o.invoer)
            worksheet_write_blank(ws, lxw_row_t(cel.first - 1), lxw_col_t(cel.second - 1), isTekst ? tekst : bedrag);
        // These come after the blanks, since a later write to the same cell replaces the earlier
        // one.
        for (const Bronformule& b : formules[positie])
            worksheet_write_formula(ws, lxw_row_t(b.rij - 1), lxw_col_t(b.kolom - 1), b.formule.toUtf8().constData(), totaal);

        // The blocks: runs of rows that hold input cells, a caption row above and a total row
        // below each where that row is free.
        if (positie == 2)
            continue;
        std::set<int> bezet;
        for (const auto& [cel, t] : o.invoer)
            bezet.insert(cel.first);
        // Starts with the input rows and grows with each caption and total row placed, so that no
        // row is used twice.
        std::set<int> gebruikt = bezet;
        std::vector<std::pair<int, int>> blokken;
        // The set is sorted, so comparing with the end of the last run is enough: rows 11, 12, 13
        // and 20 give the runs 11 to 13 and 20 to 20.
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
                // For each column the topmost row of the run that has a caption supplies it,
                // because emplace keeps the first.
                if (auto k = o.kolomkop.find(rij); k != o.kolomkop.end())
                    for (const auto& [kolom, t] : k->second)
                        koppen.emplace(kolom, t);
                for (const auto& [cel, isTekst] : o.invoer)
                    if (cel.first == rij && !isTekst)
                        bedragkolommen.insert(cel.second);
            }
            // Linked cells are not input cells, so their column has to be added separately to get
            // a total.
            for (const Bronformule& b : formules[positie])
                if (b.rij >= van && b.rij <= tot)
                    bedragkolommen.insert(b.kolom);
            // Runs are handled from top to bottom and a total is placed before the next caption.
            // With runs 11 to 13 and 15 to 18, row 14 holds the total of the first and the second
            // goes without a caption row; two free rows between them fit both.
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
                    // Row tot, counted from 0, is row tot + 1 of the sheet: a run of 11 to 13 has
                    // SUM(E11:E13) in row 14.
                    worksheet_write_formula(ws, lxw_row_t(tot), lxw_col_t(kolom - 1), f.toUtf8().constData(), totaal);
                }
            }
        }
    }
    // Closing writes the file and frees the workbook with its sheets and formats, also when it
    // fails, so none of them may be used after this.
    const lxw_error e = workbook_close(wb);
    if (e != LXW_NO_ERROR)
        return mislukt(QString::fromUtf8(lxw_strerror(e)));
    // QFile::rename does not overwrite an existing file, so the old template has to go first.
    QFile::remove(pad);
    if (!QFile::rename(tijdelijk, pad))
        return mislukt(QStringLiteral("Het bestand %1 kan niet worden geschreven.").arg(pad));
    return true;
}

} // namespace tv::annual
