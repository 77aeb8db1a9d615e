/*
 * Builds the rule set of both kinds of annual report: the screens with their numbered fields, the
 * routing of rubrics to those fields and the steps that calculate the totals. The three meet only
 * in the field number, so a number changed in one needs the same change in the others.
 * Soortregels::Voor builds both kinds on first use; maakGemeente and maakDiaconie fill the parts
 * and then call afronden, which derives the lookups from the screens. After that the rules are
 * only read, through the lookup methods, beside two helpers for the year and the column captions.
 */
#include "annual/Soortregels.h"

#include <algorithm>
#include <array>
#include <functional>
#include <span>
#include <stdexcept>

namespace tv::annual {

namespace {

using K = Kolomkop;
using V = Vulling;

// The mark tells where the amount comes from: R a field of a routing table, A the balance of an
// extra column (ExtraField), T the target of a total step, N a field that none of these fills.
// Nothing here compares the marks with the tables, so they have to be kept in step by hand.
Cel R(int v) { return {v, V::Rubriek}; }
Cel A(int v) { return {v, V::Saldo}; }
Cel T(int v) { return {v, V::Totaal}; }
Cel N(int v) { return {v, V::Niets}; }
// Typed on the cemetery screen: a field of its own, or one the routing fills that may be typed over.
Cel H(int v) { return {v, V::Invoer, true}; }
Cel RH(int v) { return {v, V::Rubriek, true}; }
// Holds a column's place in a row that has no field there, so that the row keeps as many cells as
// its section has columns.
Cel geen() { return {}; }

// A row with a button needs a caption that starts with its code and a space, because afronden cuts
// the button's code from it. Without a button knop is -1; 0 is a real button, that of cost group
// 40 on the church's screen.
Rij rij(const char* kop, std::vector<Cel> cellen, int knop = -1)
{
    return {QString::fromUtf8(kop), std::move(cellen), knop};
}
Rij totaal(const char* kop, std::vector<Cel> cellen)
{
    // A total row gets no button: knop keeps the default of Rij, and the caption holds no code
    // that afronden could cut out.
    Rij r{QString::fromUtf8(kop), std::move(cellen)};
    r.totaal = true;
    return r;
}
Sectie sectie(const char* kop, std::vector<Kolomkop> kolommen, std::vector<Rij> rijen, bool kolomkoppen = true)
{
    return {QString::fromUtf8(kop), std::move(kolommen), kolomkoppen, std::move(rijen)};
}

// A balance row of opening, change (a total) and closing, and one with a fourth column.
Rij balans(const char* kop, int begin, int mutatie, int eind, int knop)
{
    // The change is no rubric but closing minus opening, calculated by a verschil step: for 00.10
    // field 33 less field 17 goes into 25. A new balance row therefore also needs its step in the
    // totals of each kind that shows it.
    return rij(kop, {R(begin), T(mutatie), R(eind)}, knop);
}
Rij balans(const char* kop, int begin, int mutatie, int eind, int knop, Cel vierde)
{
    // The fourth cell is given whole, because it may be a balance (A) or an empty place (geen).
    return rij(kop, {R(begin), T(mutatie), R(eind), vierde}, knop);
}

std::vector<AlgemeenVeld> algemeneVelden(Soort soort)
{
    // The kind changes only the last number of fields 2 and 3. These fields stand in no section,
    // so afronden does not find them by walking the screens; it adds 0 to 16 by number.
    const bool gemeente = soort == Soort::Gemeente;
    const QString num = QStringLiteral("numeriek");
    return {
        {2, QStringLiteral("Registratienummer gemeente"), num, gemeente ? 16 : 10},
        {3, QStringLiteral("Classis (nummer)"), num, gemeente ? 16 : 5},
        {4, QStringLiteral("Aantal wijkgemeenten"), num, 2},
        {5, QStringLiteral("Aantal predikanten"), num, 2},
        {6, QStringLiteral("- voor normale werkzaamheden"), num, 2},
        {7, QStringLiteral("- voor bijzondere werkzaamheden"), num, 2},
        {8, QStringLiteral("Bezetting predikanten"), num, 2, true, true},
        {9, QStringLiteral("- volledig"), num, 2},
        {10, QStringLiteral("- dagdelen parttime"), num, 2},
        {11, QStringLiteral("Combinatie/Federatie met"), QString(), 100, false, false, true},
        {12, QStringLiteral("Aantal belijdende leden"), num, 6},
        {13, QStringLiteral("Aantal doopleden"), num, 6},
        {14, QStringLiteral("Aantal leden register verbondenen"), num, 6},
        {15, QStringLiteral("Totaal aantal leden"), QString(), 0, false, true},
        {16, QStringLiteral("Aantal pastorale eenheden"), num, 6},
    };
}

Scherm algemeen()
{
    // This screen has no sections; its content is the list of algemeneVelden.
    return {1, QStringLiteral("#1"), QStringLiteral("Algemene informatie"), QStringLiteral("Algemene informatie jaarrapportage"), {}};
}

// Installations and inventories (the organs on the church's only) and financial assets.
Scherm installaties(bool orgels)
{
    // Each column is a run of field numbers with its total right behind it: opening 44 to 49 with
    // total 50, change 51 to 56 with 57, closing 58 to 63 with 64.
    std::vector<Rij> inst{balans("01.10 - installatie kerkelijke gebouwen", 44, 51, 58, 28),
                          balans("01.20 - installatie overige gebouwen", 45, 52, 59, 29),
                          balans("01.30 - inventarissen kerk. gebouwen", 46, 53, 60, 30),
                          balans("01.40 - inventarissen overige gebouwen", 47, 54, 61, 31)};
    // The organ rows take the last two numbers of each run. Without them 48, 49, 55, 56, 62 and 63
    // are on no screen, and the deacons' total steps stop at 47, 54 and 61. They go in before the
    // total row, which has to stay last.
    if (orgels) {
        inst.push_back(balans("01.90 - monumentale orgels", 48, 55, 62, 32));
        inst.push_back(balans("01.95 - niet monumentale orgels", 49, 56, 63, 33));
    }
    inst.push_back(totaal("Totaal installaties en inventarissen", {T(50), T(57), T(64)}));
    return {3, QStringLiteral("#3"), QStringLiteral("Inst./inventaris etc."),
            QStringLiteral("Specificatie installaties en inventarissen / financiële activa"),
            {sectie("01 -installaties en inventarissen", {K::Begin, K::Mutatie, K::Eind}, std::move(inst)),
             sectie("02 - financiële activa", {K::Begin, K::Mutatie, K::Eind, K::Rente},
                    {balans("02.10 - kapitaaldeelname in stichtingen", 65, 68, 71, 34, geen()),
                     balans("02.20 - verstrekte hypotheken/leningen", 66, 69, 72, 35, A(242)),
                     totaal("Totaal financiële activa", {T(67), T(70), T(73), T(243)})})}};
}

// Real estate: the rows of the kind, then the total with the kind's rent total.
Scherm onroerendeZaken(std::vector<Rij> rijen, int huurTotaal)
{
    // The total of the rent column is a parameter because the kinds number their rent fields
    // differently: 401 to 407 with total 408 for the church, 400 to 403 with total 404 for the
    // deacons.
    rijen.push_back(totaal("Totaal onroerende zaken", {T(41), T(42), T(43), T(huurTotaal)}));
    return {2, QStringLiteral("#2"), QStringLiteral("Onroerende zaken"), QStringLiteral("Specificatie onroerende zaken"),
            {sectie("00 - specificatie onroerende zaken", {K::Begin, K::Mutatie, K::Eind, K::HuurPacht}, std::move(rijen))}};
}

// The screens that both kinds hold alike: investments, stocks, debtors (4) and cash and
// reserves (5).
Scherm beleggingen()
{
    // The fourth column gets its amounts from income rubrics through the extra columns, in
    // descending order of code: 81.50 goes beside the shares (244), 81.40 beside the bonds (245)
    // and 81.30 beside the registrations (246). No step totals those three, hence the empty last
    // cell in the total row.
    return {4, QStringLiteral("#4"), QStringLiteral("Beleggingen etc."),
            QStringLiteral("Specificatie beleggingen/voorraden/debiteuren en kortlopende vorderingen etc."),
            {sectie("03 - beleggingen", {K::Begin, K::Mutatie, K::Eind, K::DivRente},
                    {balans("03.10 - aandelen", 74, 78, 82, 36, A(244)),
                     balans("03.20 - obligaties", 75, 79, 83, 37, A(245)),
                     balans("03.30 - inschrijvingen", 76, 80, 84, 38, A(246)),
                     totaal("Totaal beleggingen", {T(77), T(81), T(85), geen()})}),
             sectie("07 - voorraden", {K::Begin, K::Eind},
                    {rij("07.10 - voorraden", {R(86), R(88)}, 39), totaal("Totaal voorraden", {T(87), T(89)})}),
             sectie("10 - specificatie debiteuren", {K::Begin, K::Eind},
                    {rij("10.10 - debiteuren", {R(92), R(94)}, 40), totaal("Totaal debiteuren", {T(93), T(95)})}),
             sectie("11 - kortlopende vorderingen etc.", {K::Begin, K::Eind},
                    {rij("11.10 - kortlopende vorderingen etc.", {R(98), R(100)}, 41),
                     totaal("Totaal kortlopende vorderingen etc.", {T(99), T(101)})})}};
}

Scherm geldmiddelen()
{
    // The rows of the reserves have no button, unlike those of the cash section, so knoppen_ holds
    // no entry for the codes 20.10 to 20.90.
    return {5, QStringLiteral("#5"), QStringLiteral("Geldmiddelen/reserves etc."),
            QStringLiteral("Specificatie geldmiddelen en reserves"),
            {sectie("12 - geldmiddelen", {K::Begin, K::Eind},
                    {rij("12.10 - kassen", {R(104), R(109)}, 42), rij("12.20 - bankrekeningen", {R(105), R(110)}, 43),
                     rij("12.30 - deposito's", {R(106), R(111)}, 44), rij("12.40 - kruisposten", {R(107), R(112)}, 45),
                     totaal("Totaal geldmiddelen", {T(108), T(113)})}),
             sectie("20 - reserves", {K::Begin, K::Eind},
                    {rij("20.10 - algemene reserves", {R(119), R(124)}),
                     rij("20.20 - reserve koersverschillen", {R(120), R(125)}),
                     rij("20.30 - herwaarderingsreserve", {R(121), R(126)}),
                     rij("20.90 - overige reserves", {R(122), R(127)}), totaal("Totaal reserves", {T(123), T(128)})})}};
}

// Funds, provisions, loans; the third fund row is the organ fund (church) or the deacons' fund.
Scherm fondsen(const char* derdeFonds)
{
    // The closing balance stands last, after the interest, so a row lists its fields in another
    // order than the routing table. For 21.10 the cells are 134, 145, 156, 90 and 102, while
    // Balansrubriek gives opening 134, closing 102 and the two changes 145 and 156. The interest
    // cells are filled by no rubric.
    const std::vector<Kolomkop> fk{K::Begin, K::Toevoeging, K::Onttrekking, K::Rente, K::Eind};
    return {6, QStringLiteral("#6"), QStringLiteral("Fondsen/voorzieningen etc."),
            QStringLiteral("Specificatie fondsen/voorzieningen/hypotheken en leningen"),
            {sectie("21 - fondsen", fk,
                    {rij("21.10 - nieuw- en verbouwfondsen", {R(134), R(145), R(156), N(90), R(102)}, 46),
                     rij("21.20 - restauratiefonds", {R(135), R(146), R(157), N(91), R(103)}, 47),
                     rij(derdeFonds, {R(136), R(147), R(158), N(96), R(114)}, 48),
                     rij("21.90 - overige fondsen", {R(137), R(148), R(159), N(97), R(115)}, 49),
                     totaal("Totaal fondsen", {T(138), T(149), T(160), T(116), T(117)})}),
             sectie("22 - voorzieningen", fk,
                    {rij("22.10 - onderhoudsvoorzieningen", {R(139), R(150), R(161), N(118), R(130)}, 50),
                     rij("22.90 - overige voorzieningen", {R(140), R(151), R(162), N(129), R(131)}, 51),
                     totaal("Totaal reserves", {T(141), T(152), T(163), T(132), T(133)})},
                    false),
             sectie("23 - hypotheken en leningen", {K::Begin, K::Mutatie, K::Eind, K::BetaaldeRente},
                    {balans("23.10 - hypotheken en leningen", 142, 153, 164, 52, A(247)),
                     balans("23.20 - obligatieleningen", 143, 154, 165, 53, A(248)),
                     totaal("Totaal hypotheken en leningen", {T(144), T(155), T(166), T(250)})})}};
}

Scherm crediteuren(bool collectebonnen)
{
    // The closing balance is in the first column here and last year's in the second. Last year's
    // closing is this year's opening, so the routing sends the opening of 25.10 to 179 and its
    // closing to 173; swapping the cells would swap the years.
    std::vector<Rij> kort{rij("25.10 - kortl. schulden etc.", {R(173), R(179)}, 55),
                          rij("25.11 - af te dragen pensioenpremie", {R(174), R(180)}, 56),
                          rij("25.12 - af te dragen soc. lasten", {R(175), R(181)}, 57),
                          rij("25.13 - af te dragen loonheffing", {R(176), R(182)}, 58)};
    // Without this row 177 and 183 are on no screen. The shared total steps still run up to those
    // two numbers, which then add nothing because no rubric of the deacons leads there.
    if (collectebonnen)
        kort.push_back(rij("25.20 - collectebonnen/munten", {R(177), R(183)}, 59));
    kort.push_back(totaal("Totaal kortl. schulden etc.", {T(178), T(184)}));
    return {7, QStringLiteral("#7"), QStringLiteral("Crediteuren/kortl. verpl. etc."),
            QStringLiteral("Specificatie crediteuren/kortlopende schulden etc."),
            {sectie("24 - crediteuren", {K::Eind, K::EindVorigJaar},
                    {rij("24.10 - crediteuren", {R(167), R(169)}, 54), totaal("Totaal crediteuren", {T(168), T(171)})}),
             sectie("25 - kortlopende schulden etc.", {K::Eind, K::EindVorigJaar}, std::move(kort), false)}};
}

const char* const BatenKoppen[] = {"80 - Totaal baten onroerende zaken", "81 - Totaal rente baten en dividenden",
                                   "82 - Totaal opbrengsten stichtingen etc.", "83 - Totaal bijdragen levend geld",
                                   "84 - Totaal door te zenden collecten", "85 - Subsidies en bijdragen"};

Scherm baten(int groepen)
{
    // The i-th caption gets fields 290 + i, 297 + i and 304 + i and button 14 + i. At most six
    // groups fit: BatenKoppen has six captions, and a seventh row would take 296, 303 and 310, the
    // totals. With five, 295, 302 and 309 drop out and the deacons' totals stop one field earlier.
    std::vector<Rij> rijen;
    for (int i = 0; i < groepen; ++i)
        rijen.push_back(rij(BatenKoppen[i], {R(290 + i), R(297 + i), R(304 + i)}, 14 + i));
    rijen.push_back(totaal("Totaal batenrekeningen", {T(296), T(303), T(310)}));
    return {8, QStringLiteral("#8"), QStringLiteral("Batenrekeningen"), QStringLiteral("Verdichtingen batenrekeningen"),
            {sectie("", {K::Begroting, K::Rekening, K::RekeningVorigJaar}, std::move(rijen))}};
}

// A cost group's row on the expenditure screen: budget, this year, last year.
Rij lasten(const char* kop, int begroting, int rekening, int vorigJaar, int knop)
{
    // The budget comes first on the row, but a Resultaatgroep starts with this year's field: group
    // 41 is 192, 207, 222 here and 207, 192, 222 in the routing.
    return rij(kop, {R(begroting), R(rekening), R(vorigJaar)}, knop);
}

Scherm lastenScherm(std::vector<Rij> rijen)
{
    return {9, QStringLiteral("#9"), QStringLiteral("Lastenrekeningen"), QStringLiteral("Verdichtingen lastenrekeningen"),
            {sectie("", {K::Begroting, K::Rekening, K::RekeningVorigJaar}, std::move(rijen))}};
}

// The church council's cost groups 53 to 58 (the deacons' have them too), buttons 9 to 13.
std::vector<Rij> lasten53tot58()
{
    // The fields follow straight on those of groups 41 to 48 (200 after 199, 215 after 214, 230
    // after 229), so each column stays one run that a single step can add up.
    return {lasten("53 - donatie fondsen/voorzieningen", 200, 215, 230, 9),
            lasten("54 - onttrekking fondsen/voorzieningen", 201, 216, 231, 10),
            lasten("56 - streekgemeenten", 202, 217, 232, 11), lasten("57 - aandeel in federatie", 203, 218, 233, 12),
            lasten("58 - overige lasten en baten", 204, 219, 234, 13)};
}

std::vector<Rij> lasten41tot48(const char* pastoraat)
{
    // Group 43 is the only caption in which the kinds differ. The text passed in must still begin
    // with "43 ", since its button's code is cut from it.
    return {lasten("41 - lasten ov. eigendommen en inv.", 192, 207, 222, 1),
            lasten("42 - afschrijvingen", 193, 208, 223, 2),
            lasten(pastoraat, 194, 209, 224, 3),
            lasten("44 - lasten kerkdiensten, catechese etc.", 195, 210, 225, 4),
            lasten("45 - verpl/bijdragen andere organen", 196, 211, 226, 5),
            lasten("46 - salarissen en vergoedingen", 197, 212, 227, 6),
            lasten("47 - kosten beheer en administratie", 198, 213, 228, 7),
            lasten("48 - rentelasten/bankkosten", 199, 214, 229, 8)};
}

std::vector<Scherm> gemeenteSchermen()
{
    std::vector<Scherm> s;
    s.push_back(algemeen());
    // Openings run from 17 to 24, changes from 25 to 32 and closings from 33 to 40, in the order
    // of the rows; gemeenteTotalen counts on that with its loop over eight rows. The row 00.20 has
    // no rent cell, and no extra column leads to one.
    s.push_back(onroerendeZaken({balans("00.10 - monumentale kerkgebouwen", 17, 25, 33, 20, A(401)),
                                 balans("00.20 - niet monumentale kerkgebouwen", 18, 26, 34, 21, geen()),
                                 balans("00.30 - verenigingsgebouw/kerkelijk centrum", 19, 27, 35, 22, A(402)),
                                 balans("00.40 - pastorieën", 20, 28, 36, 23, A(403)),
                                 balans("00.50 - kosterswoning(en)", 21, 29, 37, 24, A(404)),
                                 balans("00.60 - ov. monumentale gebouwen", 22, 30, 38, 25, A(405)),
                                 balans("00.70 - overige gebouwen", 23, 31, 39, 26, A(406)),
                                 balans("00.80 - onbebouwde eigendommen", 24, 32, 40, 27, A(407))},
                                408));
    s.push_back(installaties(true));
    s.push_back(beleggingen());
    s.push_back(geldmiddelen());
    s.push_back(fondsen("21.30 - orgelfonds"));
    s.push_back(crediteuren(true));
    s.push_back(baten(6));
    // Group 40 comes first with fields 191, 206 and 221, the start of the runs that end at 204,
    // 219 and 234.
    std::vector<Rij> l{lasten("40 - lasten kerk. gebouwen excl. afschr.", 191, 206, 221, 0)};
    // The helper returns its rows by value, so they can be moved out of it while the loop runs.
    for (Rij& r : lasten41tot48("43 - pastoraat"))
        l.push_back(std::move(r));
    for (Rij& r : lasten53tot58())
        l.push_back(std::move(r));
    l.push_back(totaal("Totaal lastenrekeningen", {T(205), T(220), T(235)}));
    s.push_back(lastenScherm(std::move(l)));
    const std::vector<Kolomkop> bg{K::Begin, K::Eind};
    // On the income and cost rows the first column can only be typed (311 to 316 and 332), while
    // the second is filled by a rubric and may be typed over. The result is the income total 331
    // less the cost total 338, in 341; its neighbour 339 is filled by nothing.
    s.push_back({10, QStringLiteral("#10"), QStringLiteral("Begraafplaats"), QStringLiteral("Balans en resultaat begraafplaats"),
                 {sectie("Balansrekeningen begraafplaats", bg,
                         {rij("11.11 - vooruitbetaalde grafrechten", {RH(239), RH(237)}),
                          rij("25.14 - vooruitontvangen grafrechten", {RH(238), RH(236)}),
                          totaal("Totaal balansrekeningen begraafplaats", {T(241), T(240)})}),
                  sectie("Batenrekeningen begraafplaats", bg,
                         {rij("86.10 - inkomsten verkoop graven", {H(311), RH(323)}),
                          rij("86.20 - inkomsten begrafenisrechten", {H(312), RH(324)}),
                          rij("86.30 - inkomsten diverse grafrechten", {H(313), RH(325)}),
                          rij("86.40 - inkomsten afkoop onderhoud graven", {H(314), RH(326)}),
                          rij("86.50 - inkomsten jaarl. verg. grafonderhoud", {H(315), RH(327)}),
                          rij("86.90 - overige inkomsten begraafplaats", {H(316), RH(328)}),
                          totaal("Totaal batenrekeningen begraafplaats", {T(329), T(331)})},
                         false),
                  sectie("Kostenrekeningen begraafplaats", bg,
                         {rij("41.86 - onderhoud graven", {H(332), RH(335)}),
                          totaal("Totaal kostenrekeningen begraafplaats", {T(336), T(338)}),
                          totaal("Resultaat begraafplaats", {N(339), T(341)})},
                         false)}});
    return s;
}

std::vector<Scherm> diaconieSchermen()
{
    std::vector<Scherm> s;
    s.push_back(algemeen());
    // The buildings keep the field numbers they have on the church's screen, with gaps where a row
    // is missing, but the rent fields are numbered anew. So 401 is the rent of 00.60 here and of
    // 00.10 at the church: a field number has a meaning only together with its kind.
    s.push_back(onroerendeZaken({balans("00.30 - verenigingsgebouw/kerkelijk centrum", 19, 27, 35, 22, A(400)),
                                 balans("00.60 - ov. monumentale gebouwen", 22, 30, 38, 25, A(401)),
                                 balans("00.70 - overige gebouwen", 23, 31, 39, 26, A(402)),
                                 balans("00.80 - onbebouwde eigendommen", 24, 32, 40, 27, A(403))},
                                404));
    s.push_back(installaties(false));
    s.push_back(beleggingen());
    s.push_back(geldmiddelen());
    s.push_back(fondsen("21.40 - diaconaal fonds"));
    s.push_back(crediteuren(false));
    s.push_back(baten(5));
    std::vector<Rij> l = lasten41tot48("43 - diaconaal pastoraat");
    // Groups 50 to 52 have numbers outside the runs of the other groups, such as 172, 185 and 186
    // for group 50. That is why diaconieTotalen adds them in separate steps.
    l.push_back(lasten("50 - diaconaal plaatselijk werk", 172, 185, 186, 60));
    l.push_back(lasten("51 - diaconaal werk reg./prov./landelijk", 187, 188, 189, 61));
    l.push_back(lasten("52 - diaconaal werk wereldwijd", 190, 249, 251, 62));
    for (Rij& r : lasten53tot58())
        l.push_back(std::move(r));
    l.push_back(totaal("Totaal lastenrekeningen", {T(205), T(220), T(235)}));
    // Group 40 stands below the total, out of sight; nothing fills it and its button opens nothing.
    Rij veertig = rij("40 - lasten kerk. gebouwen excl. afschr.", {N(191), N(206), N(221)});
    // The three cells still count as existing fields in afronden. They stay out of the totals,
    // whose runs begin at 192, 207 and 222.
    veertig.verborgen = true;
    l.push_back(veertig);
    s.push_back(lastenScherm(std::move(l)));
    return s;
}

// ---- the church council's routing

struct Balansrubriek {
    const char* code;
    // A 0 in the last two means that the rubric has no field for additions and withdrawals. Funds
    // and provisions do: 21.10 has 145 for the additions and 156 for the withdrawals. For the
    // other rows with a change column a total step works out the change.
    int opening, closing, mutatie1, mutatie2;
};

// Balance-sheet rubrics: a rubric of its own each, no budget, no figure of last year.
const Balansrubriek Balansrubrieken[] = {
    {"00.10", 17, 33, 0, 0},    {"00.20", 18, 34, 0, 0},    {"00.30", 19, 35, 0, 0},    {"00.40", 20, 36, 0, 0},
    {"00.50", 21, 37, 0, 0},    {"00.60", 22, 38, 0, 0},    {"00.70", 23, 39, 0, 0},    {"00.80", 24, 40, 0, 0},
    {"01.10", 44, 58, 0, 0},    {"01.20", 45, 59, 0, 0},    {"01.30", 46, 60, 0, 0},    {"01.40", 47, 61, 0, 0},
    {"01.90", 48, 62, 0, 0},    {"01.95", 49, 63, 0, 0},    {"02.10", 65, 71, 0, 0},    {"02.20", 66, 72, 0, 0},
    {"03.10", 74, 82, 0, 0},    {"03.20", 75, 83, 0, 0},    {"03.30", 76, 84, 0, 0},    {"07.10", 86, 88, 0, 0},
    {"10.10", 92, 94, 0, 0},    {"11.10", 98, 100, 0, 0},   {"12.10", 104, 109, 0, 0},  {"12.20", 105, 110, 0, 0},
    {"12.30", 106, 111, 0, 0},  {"12.40", 107, 112, 0, 0},  {"20.10", 119, 124, 0, 0},  {"20.20", 120, 125, 0, 0},
    {"20.30", 121, 126, 0, 0},  {"20.90", 122, 127, 0, 0},  {"21.10", 134, 102, 145, 156}, {"21.20", 135, 103, 146, 157},
    {"21.30", 136, 114, 147, 158}, {"21.90", 137, 115, 148, 159}, {"22.10", 139, 130, 150, 161},
    {"22.90", 140, 131, 151, 162}, {"23.10", 142, 164, 0, 0}, {"23.20", 143, 165, 0, 0},  {"24.10", 169, 167, 0, 0},
    {"25.10", 179, 173, 0, 0},  {"25.11", 180, 174, 0, 0},  {"25.12", 181, 175, 0, 0},  {"25.13", 182, 176, 0, 0},
    {"25.20", 183, 177, 0, 0},  {"11.11", 239, 237, 0, 0},  {"25.14", 238, 236, 0, 0},
};

struct Resultaatgroep {
    // `veld` is the field of this year's amount; groepen uses it both as opening and as closing
    // field.
    int veld, begroting, vorigJaar;
    std::vector<const char*> codes; // the lowest first: it starts the group's running totals
};

// Income and expense groups: every code of a group feeds the group's row of this year, with
// the accounts' budgets and last year's figures.
const std::vector<Resultaatgroep>& Resultaatgroepen()
{
    // The rubric 41.86 is not among the codes of group 41, because the church routes it to field
    // 335 of the cemetery. Every code may occur once over all the tables of a kind, or zet throws.
    static const std::vector<Resultaatgroep> g = {
        {206, 191, 221, {"40.10", "40.11", "40.12", "40.13", "40.14", "40.19", "40.20", "40.21", "40.22", "40.23",
                         "40.24", "40.29", "40.30", "40.31", "40.32", "40.33", "40.34", "40.39", "40.40", "40.41",
                         "40.42", "40.43", "40.44", "40.49", "40.50", "40.51", "40.52", "40.53", "40.54", "40.59",
                         "40.60", "40.90", "40.91", "40.93", "40.94", "40.95", "40.96", "40.98", "40.99"}},
        {207, 192, 222, {"41.60", "41.61", "41.62", "41.63", "41.64", "41.69", "41.70", "41.71", "41.72", "41.73",
                         "41.74", "41.79", "41.80", "41.81", "41.82", "41.89", "41.90", "41.91", "41.92", "41.93"}},
        {208, 193, 223, {"42.10", "42.30", "42.40", "42.50", "42.60", "42.70", "42.90", "42.98", "42.99"}},
        {209, 194, 224, {"43.10", "43.11", "43.12", "43.13", "43.14", "43.20", "43.21", "43.30", "43.31", "43.32",
                         "43.33", "43.40", "43.41", "43.42", "43.43", "43.44", "43.49"}},
        {210, 195, 225, {"44.10", "44.20", "44.40", "44.50", "44.60", "44.90"}},
        {211, 196, 226, {"45.10", "45.30", "45.60", "45.90"}},
        {212, 197, 227, {"46.10", "46.11", "46.12", "46.13", "46.14", "46.20", "46.21", "46.22", "46.23", "46.24",
                         "46.30", "46.31", "46.32", "46.33", "46.34", "46.40", "46.41", "46.42", "46.43", "46.44"}},
        {213, 198, 228, {"47.10", "47.11", "47.20", "47.30", "47.40", "47.41", "47.42", "47.50", "47.60", "47.70",
                         "47.90"}},
        {214, 199, 229, {"48.10", "48.11", "48.20", "48.30", "48.40", "48.50", "48.90"}},
        {215, 200, 230, {"53.10", "53.20"}},
        {216, 201, 231, {"54.10", "54.20"}},
        {217, 202, 232, {"56.10", "56.20"}},
        {218, 203, 233, {"57.10"}},
        {219, 204, 234, {"58.10", "58.20", "58.30", "58.40", "58.50", "58.60", "58.61", "58.62", "58.70", "58.80",
                         "58.90", "58.91", "58.92", "58.95", "58.96", "58.97"}},
        {297, 290, 304, {"80.10", "80.30", "80.40", "80.50", "80.60", "80.70", "80.80"}},
        {298, 291, 305, {"81.10", "81.20", "81.30", "81.40", "81.50", "81.90"}},
        {299, 292, 306, {"82.10", "82.20", "82.90"}},
        {300, 293, 307, {"83.10", "83.20", "83.30", "83.40", "83.50", "83.60", "83.70", "83.90"}},
        {301, 294, 308, {"84.10", "84.20"}},
        {302, 295, 309, {"85.10", "85.20"}},
    };
    return g;
}

// Cemetery rubrics: a field of their own each, no budget, no figure of last year.
const std::pair<const char*, int> Begraafplaatsrubrieken[] = {{"86.10", 323}, {"86.20", 324}, {"86.30", 325},
                                                             {"86.40", 326}, {"86.50", 327}, {"86.90", 328},
                                                             {"41.86", 335}};

// The extra columns: the balance of these rubrics' lines also goes into a field of another
// screen (rent beside the buildings, interest and dividends beside the assets, interest paid
// beside the loans).
const std::pair<const char*, int> Extrakolommen[] = {{"80.10", 401}, {"80.30", 402}, {"80.40", 403}, {"80.50", 404},
                                                    {"80.60", 405}, {"80.70", 406}, {"80.80", 407}, {"81.20", 242},
                                                    {"81.50", 244}, {"81.40", 245}, {"81.30", 246}, {"48.20", 247},
                                                    {"48.30", 248}};

// A kind's routing as it is put together from its tables; every code once.
struct Routeringen {
    QHash<QString, Routering> r;
    // Keeps the codes in the order of the tables, which the hash does not.
    QStringList volgorde;

    void zet(const char* code, const Routering& x)
    {
        // A double code shows itself on the first call of Soortregels::Voor. That call builds both
        // kinds, so a mistake in the tables of one kind also keeps the other from being built.
        if (r.contains(QLatin1String(code)))
            throw std::logic_error("rubric routed twice");
        r.insert(QLatin1String(code), x);
        volgorde << QLatin1String(code);
    }
    void balans(std::span<const Balansrubriek> rijen)
    {
        // A balance rubric leaves the budget, last year's figure and the restart of the running
        // totals at their defaults.
        for (const Balansrubriek& b : rijen)
            zet(b.code, {.OpeningField = b.opening, .ClosingField = b.closing, .MutationField1 = b.mutatie1,
                         .MutationField2 = b.mutatie2});
    }
    // `nieuw` tells whether the i-th code of a group restarts the running totals.
    void groepen(const std::vector<Resultaatgroep>& groepen, const std::function<bool(const char*, std::size_t)>& nieuw)
    {
        // Opening and closing get the same field, since an income or cost group has one amount for
        // this year and no opening balance on the screen. For 40.11 both are 206, with budget 191
        // and last year 221.
        for (const Resultaatgroep& g : groepen)
            for (std::size_t i = 0; i < g.codes.size(); ++i)
                zet(g.codes[i], {.OpeningField = g.veld, .ClosingField = g.veld, .NewGroup = nieuw(g.codes[i], i),
                                 .WithBudget = true, .BudgetField = g.begroting, .PrevYearField = g.vorigJaar});
    }
    void extra(std::span<const std::pair<const char*, int>> kolommen)
    {
        // Has to run after balans and groepen. The index operator adds an entry for a code it does
        // not find, so running it earlier would make zet throw for that code, and a code in no
        // table would get an entry that is missing from volgorde.
        for (const auto& [code, veld] : kolommen)
            r[QLatin1String(code)].ExtraField = veld;
    }
};

Routeringen gemeenteRoutering()
{
    Routeringen r;
    r.balans(Balansrubrieken);
    // Only the first code of a group restarts the totals: 40.10 does, 40.11 and later ones do not.
    // The order of the codes within a group therefore matters.
    r.groepen(Resultaatgroepen(), [](const char*, std::size_t i) { return i == 0; });
    for (const auto& [code, veld] : Begraafplaatsrubrieken)
        r.zet(code, {.OpeningField = veld, .ClosingField = veld});
    // These rubrics keep their normal place and get a second one: 80.10 counts in income group 297
    // and its balance also goes to 401, beside the building.
    r.extra(Extrakolommen);
    return r;
}

using Stap = Totaalstap;
using B = Totaalstap::Bewerking;
// Puts a less b in the target, so the closing field goes first: verschil(33, 17, 25) is the change
// of 00.10.
Stap verschil(int a, int b, int doel) { return {B::Verschil, a, b, doel}; }
// Adds the run of fields from a up to and including b. With one row both ends are the same, as in
// som(86, 86, 87).
Stap som(int a, int b, int doel) { return {B::Som, a, b, doel}; }
// Takes the fields one by one, for columns whose numbers do not form a run, such as the closing
// balances of the funds: 102, 103, 114 and 115.
Stap haken(std::vector<int> velden, int doel) { return {B::HakenSom, 0, 0, doel, std::move(velden)}; }

// The totals of the screens both kinds hold alike, from the financial assets (02) to the
// short-term debts (25): each row's change before its column total.
void gedeeldeTotalen(std::vector<Stap>& s)
{
    // Field 70 is written twice, first as the sum of the changes and at the end as total closing
    // less total opening. The two agree: with openings 10 and 20 and closings 15 and 18 the
    // changes 5 and -2 make 3, and 33 less 30 is 3 as well. The last step needs 67 and 73, so it
    // cannot move forward.
    s.insert(s.end(), {verschil(71, 65, 68), verschil(72, 66, 69), som(65, 66, 67), som(68, 69, 70), som(71, 72, 73),
                       verschil(73, 67, 70), som(242, 242, 243)});
    // The investments follow the same pattern, with the total change in 81 written last from 85
    // and 77.
    s.insert(s.end(), {verschil(82, 74, 78), verschil(83, 75, 79), verschil(84, 76, 80), som(74, 76, 77),
                       som(78, 80, 81), som(82, 84, 85), verschil(85, 77, 81)});
    // Stocks, debtors and short-term claims have one row each, so their totals simply take over
    // that row's amount.
    s.insert(s.end(), {som(86, 86, 87), som(88, 88, 89), som(92, 92, 93), som(94, 94, 95), som(98, 98, 99),
                       som(100, 100, 101)});
    s.insert(s.end(), {som(104, 107, 108), som(109, 112, 113), som(119, 122, 123), som(124, 127, 128)});
    // The interest cells of the funds are added up too, although no rubric fills them, so that the
    // total row has a figure in 116; the provisions do the same in 132.
    s.insert(s.end(), {som(134, 137, 138), som(145, 148, 149), som(156, 159, 160), haken({90, 91, 96, 97}, 116),
                       haken({102, 103, 114, 115}, 117)});
    s.insert(s.end(), {som(139, 140, 141), som(150, 151, 152), som(161, 162, 163), haken({118, 129}, 132),
                       som(130, 131, 133)});
    // The change of a loan is calculated like that of an asset, closing less opening; repaying
    // part of a loan of 1000 down to 800 gives -200 in 153.
    s.insert(s.end(), {verschil(164, 142, 153), verschil(165, 143, 154), som(142, 143, 144), som(153, 154, 155),
                       som(164, 165, 166), som(247, 248, 250)});
    // The total of last year's creditors goes to 171 and not to 170, which afronden adds as a
    // field of its own.
    s.insert(s.end(), {som(167, 167, 168), som(169, 169, 171), som(173, 177, 178), som(179, 183, 184)});
}

// The church council's screen totals, in their binding order (a later step may read an
// earlier one's target).
std::vector<Totaalstap> gemeenteTotalen()
{
    std::vector<Stap> s;
    // Takes the eight buildings in turn: the first pass puts 33 less 17 in 25, the last 40 less 24
    // in 32.
    for (int i = 0; i < 8; ++i)
        s.push_back(verschil(33 + i, 17 + i, 25 + i));
    // The sum in 42 reads the changes from the loop above, and the closing step reads 43 and 41,
    // so both have to come after the steps that fill these.
    s.insert(s.end(), {som(17, 24, 41), som(25, 32, 42), som(33, 40, 43), som(401, 407, 408), verschil(43, 41, 42)});
    // Six rows, the organs included. A seventh pass would read the totals 64 and 50 as if they
    // were a row.
    for (int i = 0; i < 6; ++i)
        s.push_back(verschil(58 + i, 44 + i, 51 + i));
    s.insert(s.end(), {som(44, 49, 50), som(51, 56, 57), som(58, 63, 64), verschil(64, 50, 57)});
    gedeeldeTotalen(s);
    s.insert(s.end(), {som(290, 295, 296), som(297, 302, 303), som(304, 309, 310)});
    // The runs begin at 191, 206 and 221, so group 40 counts for the church. Between them and the
    // totals no number may be given to anything but a cost row.
    s.insert(s.end(), {som(191, 204, 205), som(206, 219, 220), som(221, 234, 235)});
    // The result in 341 comes last because it needs the income total 331 and the cost total 338.
    s.insert(s.end(), {som(238, 239, 241), som(236, 237, 240), som(311, 316, 329), som(323, 328, 331),
                       som(332, 332, 336), som(335, 335, 338), verschil(331, 338, 341)});
    return s;
}

// ---- the deacons' routing

// Balance-sheet rubrics: a rubric of its own each, no budget, no figure of last year; the
// funds and provisions (21, 22) also show their additions (credit) and withdrawals (debit).
const Balansrubriek DiaconieBalansrubrieken[] = {
    {"00.30", 19, 35, 0, 0},    {"00.60", 22, 38, 0, 0},    {"00.70", 23, 39, 0, 0},    {"00.80", 24, 40, 0, 0},
    {"01.10", 44, 58, 0, 0},    {"01.20", 45, 59, 0, 0},    {"01.30", 46, 60, 0, 0},    {"01.40", 47, 61, 0, 0},
    {"02.10", 65, 71, 0, 0},    {"02.20", 66, 72, 0, 0},    {"03.10", 74, 82, 0, 0},    {"03.20", 75, 83, 0, 0},
    {"03.30", 76, 84, 0, 0},    {"07.10", 86, 88, 0, 0},    {"10.10", 92, 94, 0, 0},    {"11.10", 98, 100, 0, 0},
    {"12.10", 104, 109, 0, 0},  {"12.20", 105, 110, 0, 0},  {"12.30", 106, 111, 0, 0},  {"12.40", 107, 112, 0, 0},
    {"20.10", 119, 124, 0, 0},  {"20.20", 120, 125, 0, 0},  {"20.30", 121, 126, 0, 0},  {"20.90", 122, 127, 0, 0},
    {"21.10", 134, 102, 145, 156}, {"21.20", 135, 103, 146, 157}, {"21.40", 136, 114, 147, 158},
    {"21.90", 137, 115, 148, 159}, {"22.10", 139, 130, 150, 161}, {"22.90", 140, 131, 151, 162},
    {"23.10", 142, 164, 0, 0},  {"23.20", 143, 165, 0, 0},  {"24.10", 169, 167, 0, 0},  {"25.10", 179, 173, 0, 0},
    {"25.11", 180, 174, 0, 0},  {"25.12", 181, 175, 0, 0},  {"25.13", 182, 176, 0, 0},
};

// Income and cost groups: every code of a group feeds the group's row with the accounts'
// budgets and last year's figures; the income groups first, as the routing tests them.
const std::vector<Resultaatgroep>& DiaconieGroepen()
{
    // Groups that the church has too use the same fields, but often with other codes: 83.80 exists
    // only here, 83.60 and 83.70 only there. Groups 50 to 52 feed 185, 188 and 249, which the
    // church does not use.
    static const std::vector<Resultaatgroep> g = {
        {297, 290, 304, {"80.30", "80.60", "80.70", "80.80"}},
        {298, 291, 305, {"81.10", "81.20", "81.30", "81.40", "81.50", "81.90"}},
        {299, 292, 306, {"82.10", "82.20", "82.90"}},
        {300, 293, 307, {"83.10", "83.20", "83.30", "83.40", "83.50", "83.80", "83.90"}},
        {301, 294, 308, {"84.10", "84.11", "84.12", "84.13", "84.14", "84.19", "84.21", "84.22", "84.23", "84.24",
                         "84.26", "84.29"}},
        {207, 192, 222, {"41.31", "41.32", "41.33", "41.34", "41.39", "41.61", "41.62", "41.63", "41.64", "41.69",
                         "41.70", "41.71", "41.72", "41.73", "41.74", "41.79", "41.80", "41.81", "41.82", "41.89",
                         "41.90", "41.91", "41.92", "41.93"}},
        {208, 193, 223, {"42.30", "42.60", "42.70", "42.98", "42.99"}},
        {209, 194, 224, {"43.10", "43.11", "43.12", "43.13", "43.14", "43.20", "43.21", "43.30", "43.31", "43.33",
                         "43.40", "43.41", "43.42", "43.43", "43.44", "43.49"}},
        {210, 195, 225, {"44.10", "44.20", "44.40", "44.50", "44.60", "44.90"}},
        {211, 196, 226, {"45.10", "45.30", "45.90"}},
        {212, 197, 227, {"46.30", "46.31", "46.32", "46.33", "46.34", "46.40", "46.41", "46.42", "46.43", "46.44"}},
        {213, 198, 228, {"47.10", "47.20", "47.30", "47.40", "47.42", "47.50", "47.60", "47.70", "47.90"}},
        {214, 199, 229, {"48.10", "48.11", "48.20", "48.30", "48.40", "48.50", "48.90"}},
        {185, 172, 186, {"50.10", "50.20", "50.30", "50.40", "50.50", "50.60", "50.70", "50.80", "50.90"}},
        {188, 187, 189, {"51.11", "51.12", "51.13", "51.14", "51.15", "51.17", "51.19"}},
        {249, 190, 251, {"52.21", "52.22", "52.23", "52.24", "52.25", "52.26", "52.27", "52.29"}},
        {215, 200, 230, {"53.10", "53.20"}},
        {216, 201, 231, {"54.10", "54.20"}},
        {217, 202, 232, {"56.10", "56.20"}},
        {218, 203, 233, {"57.10"}},
        {219, 204, 234, {"58.50", "58.80", "58.90", "58.91", "58.92", "58.95", "58.96", "58.97"}},
    };
    return g;
}

// The codes of the deacons' income and cost groups that restart the running totals at a
// change of rubric; the others run on (a new group restarts them anyway).
const char* const DiaconieNieuweTelling[] = {"81.10", "82.10", "83.10", "84.10", "41.31", "43.10", "44.10",
                                             "45.10", "47.10", "48.10", "53.10", "54.10", "56.10", "57.10"};

// Rent beside the buildings, interest and dividends beside the assets, interest paid beside
// the loans.
const std::pair<const char*, int> DiaconieExtrakolommen[] = {{"80.30", 400}, {"80.60", 401}, {"80.70", 402},
                                                             {"80.80", 403}, {"81.20", 242}, {"81.30", 246},
                                                             {"81.40", 245}, {"81.50", 244}, {"48.20", 247},
                                                             {"48.30", 248}};

Routeringen diaconieRoutering()
{
    Routeringen r;
    r.balans(DiaconieBalansrubrieken);
    // Unlike at the church, the place in the group does not count here; the named list decides. So
    // 41.31 restarts the totals, while 42.30, the first code of its group, does not. The
    // comparison is on the text, since equal literals need not share one address.
    r.groepen(DiaconieGroepen(), [](const char* code, std::size_t) {
        return std::any_of(std::begin(DiaconieNieuweTelling), std::end(DiaconieNieuweTelling),
                           [code](const char* c) { return qstrcmp(c, code) == 0; });
    });
    r.extra(DiaconieExtrakolommen);
    return r;
}

// Takes a run like som does, but several of these steps may follow each other with the same
// target, so that a total can be made up of separate runs.
Stap optellen(int a, int b, int doel) { return {B::Optellen, a, b, doel}; }
// Names no fields and no target; it stands in front of a new series of Optellen steps.
Stap nul() { return {B::Nul}; }

// The deacons' screen totals, in their binding order: each row's change before its column
// total, a column total before the difference of totals; the three cost totals add the rows
// of groups 50 to 52 to the run of the other groups.
std::vector<Totaalstap> diaconieTotalen()
{
    std::vector<Stap> s;
    // The offsets are those of the rows the deacons have: 0 is 00.30 (35 less 19 into 27), and 3,
    // 4 and 5 are 00.60 to 00.80. Offsets 1 and 2 would be the parsonages and the sexton's houses,
    // which only the church shows.
    for (int i : {0, 3, 4, 5})
        s.push_back(verschil(35 + i, 19 + i, 27 + i));
    // The runs pass over numbers that have no row here, such as 20 and 21 in the openings. They
    // must stay unused for this kind, or they would count in the total.
    s.insert(s.end(), {som(19, 24, 41), som(27, 32, 42), som(35, 40, 43), som(400, 403, 404)});
    // Four rows instead of the church's six, as the organs are missing.
    for (int i = 0; i < 4; ++i)
        s.push_back(verschil(58 + i, 44 + i, 51 + i));
    s.insert(s.end(), {som(44, 47, 50), som(51, 54, 57), som(58, 61, 64), verschil(64, 50, 57)});
    gedeeldeTotalen(s);
    s.insert(s.end(), {som(290, 294, 296), som(297, 301, 303), som(304, 308, 310)});
    // One pass for each column: budget, this year, last year. For the budget 192 to 204 are added
    // first, then 172, 187 and 190 for groups 50, 51 and 52, all into 205. The nul step at the
    // start keeps the columns apart.
    for (auto [van, tot, doel, a, b, c] : {std::array{192, 204, 205, 172, 187, 190}, std::array{207, 219, 220, 185, 188, 249},
                                          std::array{222, 234, 235, 186, 189, 251}})
        s.insert(s.end(), {nul(), optellen(van, tot, doel), optellen(a, a, doel), optellen(b, b, doel),
                           optellen(c, c, doel)});
    s.push_back(nul());
    return s;
}

Soortregels maakGemeente()
{
    Soortregels r;
    r.soort = Soort::Gemeente;
    r.venstertitel = QStringLiteral("Tresvana");
    r.titel = QStringLiteral("Jaarrapportage t.b.v. PKN - Gemeente");
    r.algemeen = algemeneVelden(Soort::Gemeente);
    r.schermen = gemeenteSchermen();
    r.totaalstappen = gemeenteTotalen();
    r.nulpasVan = 17;
    r.nulpasTot = 408;
    r.nultoets = true;
    const Routeringen routering = gemeenteRoutering();
    r.routering_ = routering.r;
    r.routeringcodes_ = routering.volgorde;
    r.apart_ = {QStringLiteral("41.86")};
    // Comes after the screens are filled, because afronden reads them; a cell added later would be
    // missing from the lookups.
    r.afronden();
    return r;
}

Soortregels maakDiaconie()
{
    Soortregels r;
    r.soort = Soort::Diaconie;
    r.venstertitel = QStringLiteral("Tresvana");
    r.titel = QStringLiteral("Model jaarrekening t.b.v. rapportage PKN - Diaconie");
    r.algemeen = algemeneVelden(Soort::Diaconie);
    r.schermen = diaconieSchermen();
    r.totaalstappen = diaconieTotalen();
    r.nulpasVan = 17;
    r.nulpasTot = 405;
    r.nultoets = false;
    const Routeringen routering = diaconieRoutering();
    r.routering_ = routering.r;
    r.routeringcodes_ = routering.volgorde;
    // As for the church, this follows the filling of the screens from which the field and button
    // lookups are made.
    r.afronden();
    return r;
}

} // namespace

const Soortregels& Soortregels::Voor(Soort soort)
{
    // Both kinds are built at the first call, whichever one is asked for, and live until the
    // program ends, so callers may keep the reference and pointers into it.
    static const Soortregels gemeente = maakGemeente();
    static const Soortregels diaconie = maakDiaconie();
    return soort == Soort::Gemeente ? gemeente : diaconie;
}

void Soortregels::afronden()
{
    // Starts with the fields that are no cell in a section: 0 to 16, which include those of the
    // general information, and 170 and 999. The rest comes from walking the screens.
    std::vector<int> v;
    for (int n = 0; n <= 16; ++n)
        v.push_back(n);
    v.push_back(170);
    v.push_back(999);
    std::vector<int> invoer;
    knoppen_.clear();
    for (const Scherm& s : schermen)
        for (const Sectie& sec : s.secties)
            for (const Rij& r : sec.rijen) {
                for (const Cel& c : r.cellen) {
                    // An empty place in a row has no field to record.
                    if (c.veld == 0)
                        continue;
                    v.push_back(c.veld);
                    if (c.invoer)
                        invoer.push_back(c.veld);
                }
                // The button's code is the caption up to its first space: "00.10 - monumentale
                // kerkgebouwen" gives "00.10", and "40 - lasten kerk. gebouwen excl. afschr."
                // gives "40". Rows with -1 are passed over.
                if (r.knop >= 0)
                    knoppen_.insert(r.knop, r.kop.section(u' ', 0, 0));
            }
    // Sorting has to come first, since unique removes only equal neighbours. The result lists the
    // fields in ascending order, each once.
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    velden_ = v;
    // Tables indexed by field number, with room for 0 to 999. The loops below do not test the
    // number, so a screen may not use a field above 999 without making these larger.
    bestaat_.assign(1000, false);
    invoer_.assign(1000, false);
    for (int n : v)
        bestaat_[std::size_t(n)] = true;
    for (int n : invoer)
        invoer_[std::size_t(n)] = true;
}

bool Soortregels::isInvoer(int veld) const
{
    // The range is tested first, so any number may be asked for: a negative one, or one past the
    // table, is simply no input field. Before afronden has run the table is empty and the answer
    // is false throughout.
    return veld >= 0 && veld < int(invoer_.size()) && invoer_[std::size_t(veld)];
}

const Routering* Soortregels::routering(const QString& code) const
{
    // The code must match exactly, spaces included. A code without a routing gives a null pointer,
    // which the caller has to test; otherwise the pointer leads into this rule set and lives as
    // long as it does.
    auto it = routering_.constFind(code);
    return it == routering_.constEnd() ? nullptr : &it.value();
}

const Scherm* Soortregels::scherm(int nummer) const
{
    // Searches by the number of the screen and not by its place in the list. A number the kind
    // lacks gives a null pointer, as 10 does for the deacons, who have no cemetery screen.
    for (const Scherm& s : schermen)
        if (s.nummer == nummer)
            return &s;
    return nullptr;
}

int JaartalWaarde(const QString& jaar)
{
    // Reads a leading whole number and stops at the first other character: " 2024/25" gives 2024,
    // "-5" gives -5, and an empty text or one that starts with a letter gives 0.
    const QString t = jaar.trimmed();
    qsizetype i = 0;
    bool negatief = false;
    if (i < t.size() && (t.at(i) == u'-' || t.at(i) == u'+'))
        negatief = t.at(i++) == u'-';
    long long n = 0;
    // Only the digits 0 to 9 count; isDigit alone also accepts those of other scripts, for which
    // subtracting '0' gives no digit value. The cap at 1,000,000,000 after each digit keeps a long
    // row of digits from overflowing, and the result always fits an int.
    for (; i < t.size() && t.at(i).isDigit() && t.at(i).unicode() < 128; ++i)
        n = std::min<long long>(n * 10 + (t.at(i).unicode() - u'0'), 1'000'000'000LL);
    return int(negatief ? -n : n);
}

QString Kolomkoptekst(Kolomkop kop, const QString& jaar)
{
    const QString y = jaar.trimmed();
    // The year itself is shown as typed, but the previous one has to be calculated: "2024" gives
    // "Balans 31/12/2024" for the closing column and "Balans 31/12/2023" for last year's.
    const QString p = QString::number(JaartalWaarde(jaar) - 1);
    switch (kop) {
    case K::Begin: return QStringLiteral("Balans 1/1/") + y;
    case K::Mutatie: return QStringLiteral("Mutatie ") + y;
    case K::Eind: return QStringLiteral("Balans 31/12/") + y;
    case K::HuurPacht: return QStringLiteral("Huur/Pacht ") + y;
    case K::Rente: return QStringLiteral("Rente ") + y;
    case K::DivRente: return QStringLiteral("Div./Rente ") + y;
    case K::Toevoeging: return QStringLiteral("Toevoeging ") + y;
    case K::Onttrekking: return QStringLiteral("Onttrekking ") + y;
    case K::BetaaldeRente: return QStringLiteral("Betaalde rente ") + y;
    case K::Begroting: return QStringLiteral("Begroting ") + y;
    case K::Rekening: return QStringLiteral("Rekening ") + y;
    case K::RekeningVorigJaar: return QStringLiteral("Rekening ") + p;
    case K::EindVorigJaar: return QStringLiteral("Balans 31/12/") + p;
    }
    // Reached only with a value outside the cases above. Because the switch has no default, a
    // compiler can warn when a new column kind is left out.
    return {};
}

} // namespace tv::annual
