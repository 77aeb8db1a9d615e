/*
 * Draws the annual accounts from the numbered boxes of the workspace onto the print service's
 * canvas. A run prints the frame of the first page and then walks the chapter table in order. A
 * breakdown chapter is a static table of box numbers handed to one shared drawer; the exploitation
 * summary and the balance sheet first compute their figures and then draw them. The chapters share
 * one canvas, so the pen, the weight and the text colour carry over from step to step and the
 * order of calls matters.
 */
#include "annual/JaarRapportageRapport.h"

#include "annual/JaarrapportWerkruimte.h"
#include "common/Bedrag.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "platform/ui/Ui.h"
#include "printing/PageCanvas.h"
#include "printing/PrintService.h"

#include <stdexcept>

namespace tv::annual {

using printing::PageCanvas;
using K = Kolomkop;

// ---- the exploitation summary's figures

namespace {

// The boxes of one column of the exploitation summary.
struct Exploitatiekolom {
    int batenTotaal;           // the income total box
    int lastenVan, lastenTot;  // rubrics 40 to 48
    // Five boxes, not six: the rubrics are 53, 54, 56, 57 and 58.
    int overigVan, overigTot;  // rubrics 53 to 58
};
// The ranges must match the rows that TekenExploitatie prints: for the budget, 191 to 199 are the
// first cells of Lastenrijen, 200 to 204 those of Overigerijen, and 296 is the box of "Totaal
// baten". A box changed in one place only gives totals that do not belong to the rows above them.
constexpr std::array<Exploitatiekolom, 3> Exploitatiekolommen{{
    {296, 191, 199, 200, 204}, // budget
    {303, 206, 214, 215, 219}, // this year
    {310, 221, 229, 230, 234}, // last year
}};

} // namespace

// Works column by column. With an income box of 1000, expenses of 700 and other rubrics of 50,
// saldo is 300 and resultaat 250.
ExploitatieCijfers BerekenExploitatie(JaarrapportWerkruimte& w)
{
    ExploitatieCijfers c;
    for (std::size_t k = 0; k < 3; ++k) {
        const Exploitatiekolom& e = Exploitatiekolommen[k];
        // SumVelden leaves its sum in WerkBedrag, so the sum must be copied out before the second
        // call below replaces it.
        w.SumVelden(e.lastenVan, e.lastenTot, 999, true);
        c.lasten[k] = w.WerkBedrag;
        c.saldo[k] = w.VeldBedrag(e.batenTotaal) - c.lasten[k];
        w.SumVelden(e.overigVan, e.overigTot, 999, true);
        c.totaal[k] = w.WerkBedrag;
        c.resultaat[k] = c.saldo[k] - c.totaal[k];
        // The last pass is last year's column, so that is the result the scratch amount holds
        // afterwards.
        w.WerkBedrag = c.resultaat[k];
    }
    return c;
}

// ---- the balance sheet's figures

const std::vector<Balansrij>& Balansactiva()
{
    // The boxes are those of the totals rows in the breakdown chapters: the end balance for the
    // year, the begin balance for the year before. Chapter 00 totals in 41, 42 and 43, so its row
    // reads 43 and 41. The wider space of 1.5 after the last row sets off the total.
    static const std::vector<Balansrij> r{
        {"00 - onroerende zaken", 43, 41, 0.3},
        {"01 - installaties en inventarissen", 64, 50, 0.3},
        {"02 - financiële activa", 73, 67, 0.3},
        {"03 - beleggingen", 85, 77, 0.3},
        {"07 - voorraden", 89, 87, 0.3},
        {"10 - debiteuren", 95, 93, 0.3},
        {"11 - kortlopende vorderingen en overl.financiële activa", 101, 99, 0.3},
        {"12 - geldmiddelen", 113, 108, 1.5},
    };
    return r;
}

const std::vector<Balansrij>& Balanspassiva()
{
    // Follows the totals rows of chapters 20 to 25. The end balance does not always have the
    // higher number: funds begin in 138 and end in 117. Chapters 24 and 25 have no begin column,
    // so their second box is the end of the year before.
    static const std::vector<Balansrij> r{
        {"20 - reserves", 128, 123, 0.3},
        {"21 - fondsen", 117, 138, 0.3},
        {"22 - voorzieningen", 133, 141, 0.3},
        {"23 - hypotheken en leningen", 166, 144, 0.3},
        {"24 - crediteuren", 168, 171, 0.3},
        {"25 - kortlopende schulden en overl. passiva", 178, 184, 1.5},
    };
    return r;
}

QString BalansBedragFoutTekst(const QString& tekst, const QString& rij)
{
    // Both texts go in with one arg call, which replaces in a single pass: a "%2" typed in the box
    // stays as it is and is not taken for the place of the row's label.
    return QStringLiteral("Het bedrag \"%1\" bij \"%2\" kan niet als bedrag worden gelezen.").arg(tekst, rij);
}

BalansCijfers BerekenBalans(const common::Session& s, const JaarrapportWerkruimte& w)
{
    auto lees = [&](int veld, const Balansrij& rij) {
        // An empty optional means that the box holds no amount. It is not counted as 0, since the
        // totals would then silently miss a row.
        if (const std::optional<Currency> b = w.VeldAlsBedrag(veld))
            return *b;
        // The labels contain letters outside ASCII ("financiële"), hence fromUtf8; toStdString
        // gives UTF-8 back, so a catcher must decode what() as UTF-8.
        throw std::runtime_error(BalansBedragFoutTekst(w.veld(veld), QString::fromUtf8(rij.label)).toStdString());
    };
    auto kant = [&](const std::vector<Balansrij>& rijen, std::vector<std::array<Currency, 2>>& bedragen,
                    std::array<Currency, 2>& totaal) {
        for (const Balansrij& rij : rijen) {
            // Index 0 is the year, index 1 the year before, here and in the totals. A braced list
            // is evaluated from left to right, so when both boxes are unreadable the message names
            // the year's.
            const std::array<Currency, 2> b{lees(rij.jaar, rij), lees(rij.vorigJaar, rij)};
            totaal[0] += b[0];
            totaal[1] += b[1];
            // One entry per row, in the order of the table: TekenBalans finds the amounts of row i
            // at index i.
            bedragen.push_back(b);
        }
    };
    // The totals start at zero through the initialisers in the struct; kant only adds to them.
    BalansCijfers c;
    kant(Balansactiva(), c.activa, c.totaalActiva);
    kant(Balanspassiva(), c.passiva, c.totaalPassiva);
    return c;
}

// ---- the run

Jaarrekeningrun::Jaarrekeningrun(printing::PrintService& ps, JaarrapportWerkruimte& ws)
    : p(ps), w(ws), h(ps, ws, [this] { PaginaOvergang(); })
{
}

void Jaarrekeningrun::HeaderBlok()
{
    PageCanvas& o = p.PrintUitvoer();
    // The report's left margin (LinkerMarge) is the print service's PrintMarge: the same 250 twips.
    const int marge = p.PrintMarge;
    // Box 0 holds the church's name and box 1 the year; TekenBalans takes its year from the same
    // box 1.
    const std::array<std::pair<const char*, int>, 2> regels{{{"Naam kerk", 0}, {"Jaarrekening", 1}}};
    for (const auto& [kop, veld] : regels) {
        o.CurrentX = marge;
        // With false the pen stays on the line, so caption, colon and value share it; the value's
        // Print ends the line. CurrentX is set before each part, so the length of a caption does
        // not shift the value.
        o.Print(QString::fromUtf8(kop), false);
        o.CurrentX = marge + 1700;
        o.Print(QStringLiteral(":"), false);
        o.CurrentX = marge + 1950;
        o.Print(w.veld(veld), true);
    }
    p.NewLine();
    p.DrawHorizontalLine();
}

// Has two users: Afdrukken, before a chapter that opens a page, and the chapter drawer h, which
// received it as a callback in the constructor. That callback holds the address of this run, so a
// run must stay where it was built and not be copied.
void Jaarrekeningrun::PaginaOvergang()
{
    PageCanvas& o = p.PrintUitvoer();
    o.NewPage();
    o.CurrentX = p.PrintLinks;
    o.CurrentY = p.PrintBoven;
    p.PrintPageHeader();
    HeaderBlok();
}

void Jaarrekeningrun::Afdrukken()
{
    // The first page has no page break before it.
    p.PrintPageHeader();
    HeaderBlok();
    for (const Jaarrekeninghoofdstuk& c : Jaarrekeninghoofdstukken()) {
        if (c.paginaOvergang)
            PaginaOvergang();
        // An exception from a chapter ends the loop: an unreadable box on the balance sheet leaves
        // the earlier chapters drawn and the cemetery page undrawn.
        c.tekenen(*this);
    }
}

const std::vector<Jaarrekeninghoofdstuk>& Jaarrekeninghoofdstukken()
{
    // The table function is a template argument of PrintSpecificatie, so each breakdown chapter
    // becomes a plain function with the signature that the struct stores. In the breakdown tables
    // the second value is 1 for the three chapters that have true here and 2 for the others.
    static const std::vector<Jaarrekeninghoofdstuk> h{
        {"Algemene informatie jaarrapportage", false, PrintAlgemeneInformatie},
        {"Specificatie onroerende zaken", false, PrintSpecificatie<Specificatie00>},
        {"Specificatie installaties en inventarissen", false, PrintSpecificatie<Specificatie01>},
        {"Specificatie financiële activa", false, PrintSpecificatie<Specificatie02>},
        {"Specificatie beleggingen", true, PrintSpecificatie<Specificatie03>},
        {"Specificatie voorraden", false, PrintSpecificatie<Specificatie07>},
        {"Specificatie debiteuren", false, PrintSpecificatie<Specificatie10>},
        {"Specificatie kortlopende vorderingen etc.", false, PrintSpecificatie<Specificatie11>},
        {"Specificatie geldmiddelen", false, PrintSpecificatie<Specificatie12>},
        {"Specificatie reserves", false, PrintSpecificatie<Specificatie20>},
        {"Specificatie fondsen", true, PrintSpecificatie<Specificatie21>},
        {"Specificatie voorzieningen", false, PrintSpecificatie<Specificatie22>},
        {"Specificatie hypotheken en leningen", false, PrintSpecificatie<Specificatie23>},
        {"Specificatie crediteuren", false, PrintSpecificatie<Specificatie24>},
        {"Specificatie kortlopende schulden en overlopende passiva", false, PrintSpecificatie<Specificatie25>},
        {"Specificatie batenrekeningen", true, PrintSpecificatie<Batenrekeningen>},
        {"Specificatie lastenrekeningen", false, PrintSpecificatie<Lastenrekeningen>},
        {"Totaal exploitatie", true, PrintExploitatie},
        {"Balans per 31 december", true, PrintBalans},
        // The cemetery chapters open their own page.
        {"Balans begraafplaats", false, PrintBegraafplaats},
    };
    return h;
}

// ---- the general information

void PrintAlgemeneInformatie(Jaarrekeningrun& r)
{
    // A value wider than the sample amount widens its own box.
    r.p.NewLine();
    r.h.AlgemeneInformatie(Vakbreedte::Eigen);
}

// ---- breakdown chapters 00 to 02

// The column captions: chapter 00 takes "Balans 1/1/" and "Balans 31/12/" from the real
// estate screen's captions and "Mutatie " from the investments screen's; 01 and 02 take
// theirs from the installations screen's. Every caption is the workspace's, as
// VullenKolomkoppen (once called SetKolomKoppen) last set it.
const SpecificatieHoofdstuk& Specificatie00()
{
    // In a row the first number selects the label and the list gives one box per column, in column
    // order: 00.10 takes its label by 17 and its amounts from 17, 25 and 33, at 4000, 5750 and
    // 7500. The last entry is the totals row, built the same way.
    static const SpecificatieHoofdstuk h{
        QStringLiteral("Specificatie onroerende zaken"),
        2,
        {{4000, K::Begin}, {5750, K::Mutatie}, {7500, K::Eind}},
        {
            {17, {17, 25, 33}}, // 00.10
            {18, {18, 26, 34}}, // 00.20
            {19, {19, 27, 35}}, // 00.30
            {20, {20, 28, 36}}, // 00.40
            {21, {21, 29, 37}}, // 00.50
            {22, {22, 30, 38}}, // 00.60
            {23, {23, 31, 39}}, // 00.70
            {24, {24, 32, 40}}, // 00.80
        },
        Hoofdstukrij{41, {41, 42, 43}},
    };
    return h;
}

const SpecificatieHoofdstuk& Specificatie01()
{
    // The columns lie seven boxes apart, six rows and their total: 44 to 49 with 50, 51 to 56 with
    // 57, 58 to 63 with 64.
    static const SpecificatieHoofdstuk h{
        QStringLiteral("Specificatie installaties en inventarissen"),
        2,
        {{4000, K::Begin}, {5750, K::Mutatie}, {7500, K::Eind}},
        {
            {44, {44, 51, 58}}, // 01.10
            {45, {45, 52, 59}}, // 01.20
            {46, {46, 53, 60}}, // 01.30
            {47, {47, 54, 61}}, // 01.40
            {48, {48, 55, 62}}, // 01.90
            {49, {49, 56, 63}}, // 01.95
        },
        Hoofdstukrij{50, {50, 57, 64}},
    };
    return h;
}

const SpecificatieHoofdstuk& Specificatie02()
{
    // The 0 keeps the place of the fourth column, so that each row has as many entries as there
    // are columns. The interest boxes 242 and 243 lie outside the numbering of the other three
    // columns.
    static const SpecificatieHoofdstuk h{
        QStringLiteral("Specificatie financiële activa"),
        2,
        {{4000, K::Begin}, {5750, K::Mutatie}, {7500, K::Eind}, {9250, K::Rente}},
        {
            {65, {65, 68, 71, 0}},   // 02.10: no interest cell
            {66, {66, 69, 72, 242}}, // 02.20
        },
        Hoofdstukrij{67, {67, 70, 73, 243}},
    };
    return h;
}

// ---- breakdown chapters 03 to 25

namespace {

// These shared column lists are function-local statics, built at the first call. A chapter table
// that uses one while it is being built itself therefore finds it ready, whatever the order in
// which the chapters are first asked for.
const std::vector<Hoofdstukkolom>& Balanskolommen()
{
    static const std::vector<Hoofdstukkolom> k{{4000, K::Begin}, {5750, K::Eind}};
    return k;
}

// Funds and provisions: the year's movement in five columns.
const std::vector<Hoofdstukkolom>& Fondskolommen()
{
    // The boxes of a fund row must follow this order. For 21.10 that is 134 begin, 145 addition,
    // 156 withdrawal, 90 interest and 102 end.
    static const std::vector<Hoofdstukkolom> k{
        {3000, K::Begin}, {4600, K::Toevoeging}, {6200, K::Onttrekking}, {7800, K::Rente}, {9400, K::Eind}};
    return k;
}

// Creditors and short-term debts: the end of this year beside the end of the year before.
const std::vector<Hoofdstukkolom>& Schuldkolommen()
{
    // The year stands first here, whereas Balanskolommen starts with the older figure. The rows of
    // chapters 24 and 25 list their boxes accordingly: 167 for this year, then 169 for last year.
    static const std::vector<Hoofdstukkolom> k{{4600, K::Eind}, {6200, K::EindVorigJaar}};
    return k;
}

} // namespace

const SpecificatieHoofdstuk& Specificatie03()
{
    // It opens page 2.
    static const SpecificatieHoofdstuk h{
        QStringLiteral("Specificatie beleggingen"),
        1,
        {{4000, K::Begin}, {5750, K::Mutatie}, {7500, K::Eind}, {9250, K::DivRente}},
        {
            {74, {74, 78, 82, 244}}, // 03.10
            {75, {75, 79, 83, 245}}, // 03.20
            {76, {76, 80, 84, 246}}, // 03.30
        },
        Hoofdstukrij{77, {77, 81, 85, 0}}, // no dividend or interest cell
    };
    return h;
}

const SpecificatieHoofdstuk& Specificatie07()
{
    // Row and total alternate in the numbering: 86 and 87 are the begin of the row and of the
    // total, 88 and 89 the end. Chapters 10 and 11 are numbered the same way, from 92 and from 98.
    static const SpecificatieHoofdstuk h{
        QStringLiteral("Specificatie voorraden"), 2, Balanskolommen(), {{86, {86, 88}}}, Hoofdstukrij{87, {87, 89}}};
    return h;
}

const SpecificatieHoofdstuk& Specificatie10()
{
    static const SpecificatieHoofdstuk h{
        QStringLiteral("Specificatie debiteuren"), 2, Balanskolommen(), {{92, {92, 94}}}, Hoofdstukrij{93, {93, 95}}};
    return h;
}

const SpecificatieHoofdstuk& Specificatie11()
{
    static const SpecificatieHoofdstuk h{QStringLiteral("Specificatie kortlopende vorderingen etc."), 2,
                                         Balanskolommen(), {{98, {98, 100}}}, Hoofdstukrij{99, {99, 101}}};
    return h;
}

const SpecificatieHoofdstuk& Specificatie12()
{
    // Each end box is its begin box plus five, the total included: 104 and 109, 108 and 113.
    static const SpecificatieHoofdstuk h{
        QStringLiteral("Specificatie geldmiddelen"),
        2,
        Balanskolommen(),
        {
            {104, {104, 109}}, // 12.10
            {105, {105, 110}}, // 12.20
            {106, {106, 111}}, // 12.30
            {107, {107, 112}}, // 12.40
        },
        Hoofdstukrij{108, {108, 113}},
    };
    return h;
}

const SpecificatieHoofdstuk& Specificatie20()
{
    // Begin plus five gives the end here too: 119 and 124, with the total in 123 and 128.
    static const SpecificatieHoofdstuk h{
        QStringLiteral("Specificatie reserves"),
        2,
        Balanskolommen(),
        {
            {119, {119, 124}}, // 20.10
            {120, {120, 125}}, // 20.20
            {121, {121, 126}}, // 20.30
            {122, {122, 127}}, // 20.90
        },
        Hoofdstukrij{123, {123, 128}},
    };
    return h;
}

// The interest and the end balance of the funds and provisions stand in boxes of their own
// numbering, row by row.
const SpecificatieHoofdstuk& Specificatie21()
{
    // It opens page 3.
    static const SpecificatieHoofdstuk h{
        QStringLiteral("Specificatie fondsen"),
        1,
        Fondskolommen(),
        {
            {134, {134, 145, 156, 90, 102}}, // 21.10
            {135, {135, 146, 157, 91, 103}}, // 21.20
            {136, {136, 147, 158, 96, 114}}, // 21.30
            {137, {137, 148, 159, 97, 115}}, // 21.90
        },
        Hoofdstukrij{138, {138, 149, 160, 116, 117}},
    };
    return h;
}

// The first three columns lie 11 boxes apart (139, 150, 161), but interest and end follow no fixed
// step: 118 and 130 in the first row, 129 and 131 in the second. Those boxes cannot be worked out
// from the row above.
const SpecificatieHoofdstuk& Specificatie22()
{
    // The totals row has the screen's caption "Totaal reserves".
    static const SpecificatieHoofdstuk h{
        QStringLiteral("Specificatie voorzieningen"),
        2,
        Fondskolommen(),
        {
            {139, {139, 150, 161, 118, 130}}, // 22.10
            {140, {140, 151, 162, 129, 131}}, // 22.90
        },
        Hoofdstukrij{141, {141, 152, 163, 132, 133}},
    };
    return h;
}

const SpecificatieHoofdstuk& Specificatie23()
{
    // Chapters 21, 22 and 23 share three blocks of 11 boxes: 134 to 144, 145 to 155 and 156 to
    // 166. The third block means the withdrawal in 21 and 22 but the end balance here, so the
    // balance sheet reads 166 for loans.
    static const SpecificatieHoofdstuk h{
        QStringLiteral("Specificatie hypotheken en leningen"),
        2,
        {{4600, K::Begin}, {6200, K::Mutatie}, {7800, K::Eind}, {9400, K::BetaaldeRente}},
        {
            {142, {142, 153, 164, 247}}, // 23.10
            {143, {143, 154, 165, 248}}, // 23.20
        },
        Hoofdstukrij{144, {144, 155, 166, 250}}, // the interest total is box 250
    };
    return h;
}

const SpecificatieHoofdstuk& Specificatie24()
{
    // Box 170 is the workbook's path: the total of last year is box 171.
    static const SpecificatieHoofdstuk h{
        QStringLiteral("Specificatie crediteuren"), 2, Schuldkolommen(), {{167, {167, 169}}}, Hoofdstukrij{168, {168, 171}}};
    return h;
}

const SpecificatieHoofdstuk& Specificatie25()
{
    // Last year's box is this year's plus six: 173 and 179, with the total in 178 and 184.
    static const SpecificatieHoofdstuk h{
        QStringLiteral("Specificatie kortlopende schulden en overlopende passiva"),
        2,
        Schuldkolommen(),
        {
            {173, {173, 179}}, // 25.10
            {174, {174, 180}}, // 25.11
            {175, {175, 181}}, // 25.12
            {176, {176, 182}}, // 25.13
            {177, {177, 183}}, // 25.20
        },
        Hoofdstukrij{178, {178, 184}},
    };
    return h;
}

// ---- the exploitation summary

const std::vector<Hoofdstukkolom>& Exploitatiekoppen()
{
    // The order budget, this year, last year is also that of Exploitatiekolommen and of the arrays
    // in ExploitatieCijfers. The columns are matched by index alone, so all three must change
    // together.
    static const std::vector<Hoofdstukkolom> k{{4000, K::Begroting}, {5750, K::Rekening}, {7500, K::RekeningVorigJaar}};
    return k;
}

const std::vector<Hoofdstukrij>& Overigerijen()
{
    // The first cells, 200 to 204, are the budget range that BerekenExploitatie sums for "Totaal";
    // the other years lie 15 and 30 boxes higher.
    static const std::vector<Hoofdstukrij> r{
        {200, {200, 215, 230}}, {201, {201, 216, 231}}, {202, {202, 217, 232}},
        {203, {203, 218, 233}}, {204, {204, 219, 234}},
    };
    return r;
}

namespace {

// Income rubrics 80 to 85.
const std::vector<Hoofdstukrij>& Batenrijen()
{
    // Six rows and a total make a step of seven: 290 to 295 with the total in 296, then 297 to 302
    // with 303, and 304 to 309 with 310.
    static const std::vector<Hoofdstukrij> r{
        {290, {290, 297, 304}}, {291, {291, 298, 305}}, {292, {292, 299, 306}},
        {293, {293, 300, 307}}, {294, {294, 301, 308}}, {295, {295, 302, 309}},
    };
    return r;
}

// Operating expense rubrics 40 to 48.
const std::vector<Hoofdstukrij>& Lastenrijen()
{
    // A column takes 15 boxes: these nine, the five of Overigerijen and the total of
    // Lastenrekeningen. For the budget that is 191 to 199, 200 to 204 and 205.
    static const std::vector<Hoofdstukrij> r{
        {191, {191, 206, 221}}, {192, {192, 207, 222}}, {193, {193, 208, 223}},
        {194, {194, 209, 224}}, {195, {195, 210, 225}}, {196, {196, 211, 226}},
        {197, {197, 212, 227}}, {198, {198, 213, 228}}, {199, {199, 214, 229}},
    };
    return r;
}

// The fixed captions stand in bold at the margin + 1750.
constexpr int VasteKopX = 1750;

} // namespace

// ---- the income and expense accounts: the rubric rows of the exploitation summary, each
// chapter with its totals row

const SpecificatieHoofdstuk& Batenrekeningen()
{
    // It opens page 4.
    static const SpecificatieHoofdstuk h{
        QStringLiteral("Specificatie batenrekeningen"), 1, Exploitatiekoppen(), Batenrijen(), Hoofdstukrij{296, {296, 303, 310}}};
    return h;
}

const SpecificatieHoofdstuk& Lastenrekeningen()
{
    static const SpecificatieHoofdstuk h = [] {
        // A copy, because the other rubrics are appended to it. Appending to the shared list
        // itself would print them twice in the exploitation summary, once among the expenses and
        // once as its own group.
        std::vector<Hoofdstukrij> rijen = Lastenrijen();
        rijen.insert(rijen.end(), Overigerijen().begin(), Overigerijen().end());
        return SpecificatieHoofdstuk{QStringLiteral("Specificatie lastenrekeningen"), 2, Exploitatiekoppen(), std::move(rijen),
                                     Hoofdstukrij{205, {205, 220, 235}}};
    }();
    return h;
}

// Mixes two sources: the rubrics and "Totaal baten" are printed from the boxes, the four other
// totals come from c. The caller must have computed c from the same boxes, or the totals will not
// fit the rows.
void TekenExploitatie(Jaarrekeningrun& r, const Exploitatierijen& rijen, const ExploitatieCijfers& c)
{
    printing::PrintService& p = r.p;
    JaarrapportHoofdstuk& h = r.h;
    PageCanvas& o = p.PrintUitvoer();
    const std::vector<Hoofdstukkolom>& kolommen = Exploitatiekoppen();
    auto rubrieken = [&](const std::vector<Hoofdstukrij>& l) {
        for (const Hoofdstukrij& rij : l)
            h.Detailrij(h.Rijkoptekst(rij.label), h.Cellen(kolommen, rij.velden));
    };
    // A computed row: its fixed caption in bold, its amounts in whole units.
    auto berekend = [&](const char* kop, const std::array<Currency, 3>& bedragen) {
        std::vector<Waarde> cellen;
        for (std::size_t k = 0; k < 3; ++k)
            cellen.push_back({kolommen[k].x, common::FormatBedrag(p.s, bedragen[k], false, true)});
        // Bold is switched on here and not off again in this lambda, so the drawing below sets the
        // weight back to normal before it prints the next group of rubrics.
        o.setFontBold(true);
        h.Regel(QString::fromUtf8(kop), cellen, VasteKopX);
    };

    // The title keeps the pen: the captions stand on its line.
    h.Banner(QStringLiteral("Totaal exploitatie"), false);
    h.CelBreedte();
    h.Kolomkoppen(kolommen);
    rubrieken(rijen.baten);
    h.Totaalrij(QStringLiteral("Totaal baten"), h.Cellen(kolommen, {296, 303, 310}), VasteKopX);
    o.setFontBold(false);
    p.NewLine();
    p.NewLine();
    rubrieken(rijen.lasten);
    p.NewLine(0.5);
    berekend("Totaal lasten", c.lasten);
    p.NewLine();
    p.NewLine(0.5);
    berekend("Saldo baten - lasten", c.saldo);
    p.NewLine();
    p.NewLine();
    o.setFontBold(false);
    rubrieken(rijen.overige);
    p.NewLine(0.8);
    berekend("Totaal", c.totaal);
    p.NewLine();
    p.NewLine(0.5);
    berekend("Resultaat", c.resultaat);
    h.HoofdstukEinde();
}

void PrintExploitatie(Jaarrekeningrun& r)
{
    r.p.NewLine();
    // The struct holds references only; they stay valid because the three lists are statics. The
    // figures are an argument, so they are complete before the title is drawn.
    TekenExploitatie(r, {Batenrijen(), Lastenrijen(), Overigerijen()}, BerekenExploitatie(r.w));
}

// ---- the balance sheet

void TekenBalans(Jaarrekeningrun& r, const BalansCijfers& c, const std::function<void(bool activa)>& naTotaal)
{
    printing::PrintService& p = r.p;
    JaarrapportHoofdstuk& h = r.h;
    PageCanvas& o = p.PrintUitvoer();
    const int marge = h.marge();
    auto bedrag = [&](Currency b) { return common::FormatBedrag(p.s, b, false, true); };
    // Both amounts stand at fixed columns; kopX is 0 for the rows and VasteKopX for a side's
    // total.
    auto regel = [&](const QString& kop, const std::array<Currency, 2>& b, int kopX) {
        h.Regel(kop, {{4000, bedrag(b[0])}, {5750, bedrag(b[1])}}, kopX);
    };
    // A side: its heading in bold, its rows, its total.
    auto kant = [&](bool activa, const char* kop, bool kopEindigtRegel, const std::vector<Balansrij>& rijen,
                    const std::vector<std::array<Currency, 2>>& bedragen, const char* totaal,
                    const std::array<Currency, 2>& totalen) {
        h.RegelPast();
        o.CurrentX = marge;
        o.setFontBold(true);
        o.Print(QString::fromUtf8(kop), kopEindigtRegel);
        o.setFontBold(false);
        p.NewLine(1.5);
        // Relies on bedragen having an entry for every row of the table, as BerekenBalans delivers
        // it. A caller that fills BalansCijfers itself must keep the same number and order.
        for (std::size_t i = 0; i < rijen.size(); ++i) {
            regel(QString::fromUtf8(rijen[i].label), bedragen[i], 0);
            p.NewLine(rijen[i].ruimteNa);
        }
        o.setFontBold(true);
        regel(QString::fromUtf8(totaal), totalen, VasteKopX);
        // The default argument is an empty function, and calling that would throw
        // std::bad_function_call.
        if (naTotaal)
            naTotaal(activa);
    };

    // The band is measured with the blank before the title, the title printed without it.
    const QString jaar = r.w.veld(1);
    const QString titel = QStringLiteral("Balans per 31 december ") + jaar;
    h.Banner(titel, u' ' + titel, false);
    h.CelBreedte();
    // The two year captions stand 500 to the right of the amount columns at 4000 and 5750.
    o.CurrentX = marge + 4500;
    o.Print(jaar, false);
    o.CurrentX = marge + 6250;
    // The year is printed as the box holds it, but the year before is calculated from its leading
    // number: "2023" gives 2022.
    o.Print(common::GetalAfdruk(common::leadingNumber(jaar) - 1), false);
    p.NewLine();
    p.NewLine();
    // "Activa" keeps the pen on its line, "Passiva" ends its line: the first liability row
    // stands one text line further below its heading.
    kant(true, "Activa", false, Balansactiva(), c.activa, "totaal activa", c.totaalActiva);
    p.NewLine();
    p.NewLine();
    kant(false, "Passiva", true, Balanspassiva(), c.passiva, "totaal passiva", c.totaalPassiva);
}

void PrintBalans(Jaarrekeningrun& r)
{
    r.p.NewLine();
    // BerekenBalans reads all boxes before TekenBalans starts, so an unreadable amount leaves no
    // half-drawn balance sheet.
    TekenBalans(r, BerekenBalans(r.p.s, r.w));
}

// ---- the cemetery

void PrintBegraafplaats(Jaarrekeningrun& r)
{
    printing::PrintService& p = r.p;
    JaarrapportHoofdstuk& h = r.h;
    PageCanvas& o = p.PrintUitvoer();
    // The amounts end at the right edge of their box.
    auto cellen = [&](int begin, int eind) {
        h.Waardecel(4000, r.w.veld(begin), false, Celvorm::Boxrand);
        h.Waardecel(5750, r.w.veld(eind), true, Celvorm::Boxrand);
    };
    auto rij = [&](const char* kop, int begin, int eind) {
        h.RegelPast();
        h.Rijkop(QString::fromUtf8(kop));
        cellen(begin, eind);
    };
    auto totaal = [&](const char* kop, int begin, int eind) {
        o.setFontBold(true);
        rij(kop, begin, eind);
        p.NewLine();
    };

    // A page of its own: the new page puts the pen at the top left.
    o.NewPage();
    // The same frame as PaginaOvergang gives, made here because the chapter table has false for
    // this chapter. With true there, a page holding nothing but the frame would come before this
    // one.
    p.PrintPageHeader();
    r.HeaderBlok();
    p.NewLine();

    h.Banner(QStringLiteral("Balans begraafplaats"));
    h.CelBreedte();
    h.Kolomkoppen({{4000, K::Begin}, {5750, K::Eind}});
    p.NewLine();
    // In this block the begin box has the higher number: 239 begins and 237 ends, as with 238 and
    // 236, and 241 and 240 in the total.
    rij("11.11 - vooruitbetaalde grafrechten", 239, 237);
    p.NewLine(0.3);
    rij("25.14 - vooruitontvangen grafrechten", 238, 236);
    p.NewLine(0.8);
    totaal("Totaal balansrekeningen begraafplaats", 241, 240);

    h.Banner(QStringLiteral("Batenrekeningen begraafplaats"));
    h.CelBreedte();
    p.NewLine();
    static const char* const baten[] = {
        "86.10 - inkomsten verkoop graven",          "86.20 - inkomsten begrafenisrechten",
        "86.30 - inkomsten diverse grafrechten",     "86.40 - inkomsten afkoop onderhoud graven",
        "86.50 - inkomsten jaarl. verg. grafonderhoud", "86.90 - overige inkomsten begraafplaats",
    };
    // The label is found at k - 311 and the second amount 12 boxes further: 311 takes the first
    // label and box 323, 316 the sixth and box 328. The bounds must agree with the number of
    // labels, or the index runs outside the array.
    for (int k = 311; k <= 316; ++k) {
        rij(baten[k - 311], k, k + 12);
        p.NewLine(0.3);
    }
    p.NewLine(0.8);
    totaal("Totaal batenrekeningen begraafplaats", 329, 331);

    h.Banner(QStringLiteral("Kostenrekeningen begraafplaats"));
    h.CelBreedte();
    p.NewLine();
    rij("41.86 - onderhoud graven", 332, 335);
    p.NewLine(0.8);
    totaal("Totaal kostenrekeningen begraafplaats", 336, 338);

    // The result stands on its band's line: the title in red, the amounts in black.
    o.ForeColor = QColor(Qt::red);
    h.Banner(QStringLiteral("Resultaat begraafplaats"), false);
    // Back to black before the amounts; the colour belongs to the canvas and would otherwise stay
    // red for whatever is drawn next.
    o.ForeColor = QColor(Qt::black);
    h.CelBreedte();
    cellen(339, 341);
}

// ---- the report

bool JaarRapportageRapport::voorafControle(common::Session& s, QWidget* parent)
{
    // Only this flag is tested, not the boxes themselves, so a box without a readable amount comes
    // to light during printing.
    if (w_.GegevensIngelezen)
        return true;
    s.MsgBox(GeenAfdrukgegevensTekst, ui::vbInformation, {}, parent);
    return false;
}

void JaarRapportageRapport::Afdrukken(printing::PrintService& p, int, int, bool)
{
    // A new run for each call, reading the boxes as they are at that moment: a box changed between
    // preview and print shows in the print. The exception of BerekenBalans is not caught here and
    // reaches the caller.
    Jaarrekeningrun run(p, w_);
    run.Afdrukken();
}

} // namespace tv::annual
