/*
 * Prints the two reports on the groupings. Each loads both tables into Groep rows, joins them in
 * memory through a hash on the main grouping's number, and prints cells in the columns of its
 * Rapportkop. Paginering ties the line loops to the page breaks: controleer() follows a finished
 * line and voorRegel() precedes the next, and both loops depend on that order.
 */
#include "ledger/VerdichtingRapport.h"

#include "common/SessieKern.h"
#include "common/tabellen/Verdichtingen.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "printing/PrintService.h"
#include "printing/Rapportkop.h"

#include <QtCore/QHash>
#include <vector>

namespace tv::ledger {

using namespace tv::common;
using namespace tv::printing;

namespace {

// A grouping of either level. For a sub grouping link is the number of its main grouping; for a
// main grouping it stays 0.
struct Groep {
    QString nummer, omschrijving;
    int link = 0;
};

// A new page only when something follows: the page check after a line asks for one, the
// next line starts it.
class Paginering {
public:
    Paginering(PrintService& p, const printing::Rapportkop& kop) : p_(p), kop_(kop) {}
    void controleer()
    {
        if (p_.IsPageFull(4))
            nodig_ = true;
    }
    void voorRegel()
    {
        if (!nodig_)
            return;
        // Cleared at once, so a full page gives one new page however often controleer() asked for
        // it.
        nodig_ = false;
        kop_.nieuwBlad(p_);
    }

private:
    PrintService& p_;
    const printing::Rapportkop& kop_;
    bool nodig_ = false;
};

std::vector<Groep> hoofdGroepen(Session& s)
{
    std::vector<Groep> r;
    for (const tabellen::HoofdverdichtingRij& h : tabellen::LeesHoofdverdichtingen(s.database()))
        r.push_back({QString::number(h.Hoofdverdichting), h.HoofdOmschrijving});
    return r;
}

std::vector<Groep> subGroepen(Session& s, tabellen::SubverdichtingVolgorde volgorde)
{
    std::vector<Groep> r;
    for (const tabellen::SubverdichtingRij& sv : tabellen::LeesSubverdichtingen(s.database(), volgorde))
        r.push_back({QString::number(sv.Subverdichting), sv.SubOmschrijving, sv.HoofdLink});
    return r;
}

} // namespace

void HoofdverdichtingRapport::Afdrukken(PrintService& p, int, int, bool)
{
    // The sub groupings stand beside their main grouping, the first on its line.
    enum { Nummer, Omschrijving, SubKop, SubNummer, SubOmschrijving };
    // The columns stand in the order of the enum above, whose names pick them in cel(); moving or
    // adding one means changing both. SubKop is a caption only, no row prints a cell in it.
    const printing::Rapportkop kop{.titel = QStringLiteral("Hoofdverdichtingen"),
                                   .kolommen = {{.x = 0, .kop = "Nummer"},
                                                {.x = 750, .kop = "Omschrijving"},
                                                {.x = 3000, .kop = "Subverdichting:"},
                                                {.x = 4250, .kop = "Nummer"},
                                                {.x = 5500, .kop = "Omschrijving"}}};
    const printing::Kolommen& k = kop.kolommen;
    kop.bovenaan(p);
    const auto hoofden = hoofdGroepen(s_);
    // The sub groupings by their main grouping, in number order.
    QHash<int, std::vector<Groep>> subs;
    // The rows come sorted by main grouping and then by number, so appending keeps each list in
    // number order.
    for (auto& g : subGroepen(s_, tabellen::SubverdichtingVolgorde::Hoofdlink))
        subs[g.link].push_back(g);
    Paginering pag(p, kop);
    for (const auto& h : hoofden) {
        pag.controleer();
        pag.voorRegel();
        k.cel(p, Nummer, h.nummer);
        k.cel(p, Omschrijving, h.omschrijving);
        // The lookup starts from the main groupings, so a sub grouping whose link matches none of
        // them does not appear here. SubverdichtingRapport does print it, with a text in place of
        // the description.
        const auto it = subs.constFind(h.nummer.toInt());
        if (it != subs.constEnd() && !it->empty()) {
            bool eerste = true;
            for (const auto& sv : *it) {
                // The first sub grouping shares the line on which the main grouping already
                // stands, so a page break here would part them. Only the later ones may start a
                // page: with three sub groupings the second and third can, the first cannot.
                if (!eerste)
                    pag.voorRegel();
                eerste = false;
                k.cel(p, SubNummer, sv.nummer);
                k.cel(p, SubOmschrijving, sv.omschrijving);
                p.NewLine();
                pag.controleer();
            }
        } else {
            // Without sub groupings nothing has ended the main grouping's line yet.
            p.NewLine();
            pag.controleer();
        }
        // An empty line closes each main grouping and counts towards the page like a printed one.
        pag.voorRegel();
        p.NewLine();
        pag.controleer();
    }
}

void SubverdichtingRapport::Afdrukken(PrintService& p, int, int, bool)
{
    enum { Nummer, Omschrijving, HoofdKop, HoofdNummer, HoofdOmschrijving };
    const printing::Rapportkop kop{.titel = QStringLiteral("Subverdichtingen"),
                                   .kolommen = {{.x = 0, .kop = "Nummer"},
                                                {.x = 750, .kop = "Omschrijving"},
                                                {.x = 2250, .kop = "Hoofdverdichting:"},
                                                {.x = 3750, .kop = "Nummer"},
                                                {.x = 5000, .kop = "Omschrijving"}}};
    const printing::Kolommen& k = kop.kolommen;
    PageCanvas& o = p.PrintUitvoer();
    const int x = p.PrintMarge;
    kop.bovenaan(p);
    QHash<int, QString> hoofden;
    for (const auto& h : hoofdGroepen(s_))
        hoofden.insert(h.nummer.toInt(), h.omschrijving);
    // Number order here, since each sub grouping looks up its main grouping by itself and needs no
    // grouping by link.
    const auto subs = subGroepen(s_, tabellen::SubverdichtingVolgorde::Nummer);
    Paginering pag(p, kop);
    int rij = 0;
    for (const auto& sv : subs) {
        // The page break has to come before CurrentY is read below, because a new page moves the
        // print position.
        pag.voorRegel();
        ++rij;
        // The shading is drawn before the cells so that the text lands on top of it. rij starts at
        // 1 and runs on over page breaks.
        p.DrawArcering(x, int(o.CurrentY), o.ScaleWidth() - x, rij, int(o.TextHeight(QStringLiteral("X"))));
        k.cel(p, Nummer, sv.nummer);
        k.cel(p, Omschrijving, sv.omschrijving);
        k.cel(p, HoofdNummer, QString::number(sv.link));
        const auto h = hoofden.constFind(sv.link);
        // A link to a main grouping that does not exist still prints its number, with this text
        // beside it.
        k.cel(p, HoofdOmschrijving, h != hoofden.constEnd() ? *h : QStringLiteral("onbekende hoofdverdichting!"));
        p.NewLine();
        pag.controleer();
    }
}

} // namespace tv::ledger
