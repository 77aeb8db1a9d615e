#include "ledger/VerdichtingRapport.h"

#include "common/Session.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "printing/PrintService.h"

#include <QtCore/QHash>
#include <vector>

namespace tv::ledger {

using namespace tv::common;
using namespace tv::printing;

namespace {

struct Groep {
    QString nummer, omschrijving;
    int link = 0;
};

// A new page only when something follows: the page check after a line asks for one, the
// next line starts it.
class Paginering {
public:
    Paginering(PrintService& p, std::function<void()> kop) : p_(p), kop_(std::move(kop)) {}
    void controleer()
    {
        if (p_.IsPageFull(4))
            nodig_ = true;
    }
    void voorRegel()
    {
        if (!nodig_)
            return;
        nodig_ = false;
        PageCanvas& o = p_.PrintUitvoer();
        o.NewPage();
        o.CurrentX = p_.PrintLinks;
        o.CurrentY = p_.PrintBoven;
        p_.PrintPageHeader();
        kop_();
    }

private:
    PrintService& p_;
    std::function<void()> kop_;
    bool nodig_ = false;
};

void tekst(PageCanvas& o, double x, const QString& t)
{
    o.CurrentX = x;
    o.Print(t, false);
}

void kopblok(PrintService& p, const QString& titel, const std::vector<std::pair<int, QString>>& kolommen)
{
    PageCanvas& o = p.PrintUitvoer();
    const int x = p.PrintMarge;
    tekst(o, x, QStringLiteral("Overzicht"));
    tekst(o, x + 1700, QStringLiteral(":"));
    tekst(o, x + 1950, titel);
    p.NewLine();
    p.NewLine(0.5);
    p.DrawHorizontalLine();
    p.NewLine(0.5);
    for (const auto& [dx, kop] : kolommen)
        tekst(o, x + dx, kop);
    p.NewLine();
    p.NewLine(0.5);
    p.DrawHorizontalLine();
    p.NewLine(0.5);
}

std::vector<Groep> lees(Session& s, const QString& sql)
{
    std::vector<Groep> r;
    auto q = s.database().query(sql);
    while (q.next())
        r.push_back({q.value(0).toString(), q.value(1).toString(), int(q.integer(2))});
    return r;
}

} // namespace

void HoofdverdichtingRapport::Afdrukken(PrintService& p, int, int, bool)
{
    PageCanvas& o = p.PrintUitvoer();
    const int x = p.PrintMarge;
    auto kop = [&p] {
        kopblok(p, QStringLiteral("Hoofdverdichtingen"),
                {{0, QStringLiteral("Nummer")}, {750, QStringLiteral("Omschrijving")},
                 {3000, QStringLiteral("Subverdichting:")}, {4250, QStringLiteral("Nummer")},
                 {5500, QStringLiteral("Omschrijving")}});
    };
    p.PrintPageHeader();
    kop();
    const auto hoofden = lees(s_, QStringLiteral("SELECT Hoofdverdichting, HoofdOmschrijving, 0 FROM Hoofdverdichting "
                                                 "ORDER BY Hoofdverdichting"));
    // The sub groupings by their main grouping, in number order.
    QHash<int, std::vector<Groep>> subs;
    for (auto& g : lees(s_, QStringLiteral("SELECT Subverdichting, SubOmschrijving, HoofdLink FROM Subverdichting "
                                           "ORDER BY HoofdLink, Subverdichting")))
        subs[g.link].push_back(g);
    Paginering pag(p, kop);
    for (const auto& h : hoofden) {
        pag.controleer();
        pag.voorRegel();
        tekst(o, x, h.nummer);
        tekst(o, x + 750, h.omschrijving);
        const auto it = subs.constFind(h.nummer.toInt());
        if (it != subs.constEnd() && !it->empty()) {
            bool eerste = true;
            for (const auto& sv : *it) {
                if (!eerste)
                    pag.voorRegel();
                eerste = false;
                tekst(o, x + 4250, sv.nummer);
                tekst(o, x + 5500, sv.omschrijving);
                p.NewLine();
                pag.controleer();
            }
        } else {
            p.NewLine();
            pag.controleer();
        }
        pag.voorRegel();
        p.NewLine();
        pag.controleer();
    }
}

void SubverdichtingRapport::Afdrukken(PrintService& p, int, int, bool)
{
    PageCanvas& o = p.PrintUitvoer();
    const int x = p.PrintMarge;
    auto kop = [&p] {
        kopblok(p, QStringLiteral("Subverdichtingen"),
                {{0, QStringLiteral("Nummer")}, {750, QStringLiteral("Omschrijving")},
                 {2250, QStringLiteral("Hoofdverdichting:")}, {3750, QStringLiteral("Nummer")},
                 {5000, QStringLiteral("Omschrijving")}});
    };
    p.PrintPageHeader();
    kop();
    QHash<int, QString> hoofden;
    for (const auto& h : lees(s_, QStringLiteral("SELECT Hoofdverdichting, HoofdOmschrijving, 0 FROM Hoofdverdichting")))
        hoofden.insert(h.nummer.toInt(), h.omschrijving);
    const auto subs = lees(s_, QStringLiteral("SELECT Subverdichting, SubOmschrijving, HoofdLink FROM Subverdichting "
                                              "ORDER BY Subverdichting"));
    Paginering pag(p, kop);
    int rij = 0;
    for (const auto& sv : subs) {
        pag.voorRegel();
        ++rij;
        p.DrawArcering(x, int(o.CurrentY), o.ScaleWidth() - x, rij, int(o.TextHeight(QStringLiteral("X"))));
        tekst(o, x, sv.nummer);
        tekst(o, x + 750, sv.omschrijving);
        tekst(o, x + 3750, QString::number(sv.link));
        const auto h = hoofden.constFind(sv.link);
        tekst(o, x + 5000, h != hoofden.constEnd() ? *h : QStringLiteral("onbekende hoofdverdichting!"));
        p.NewLine();
        pag.controleer();
    }
}

} // namespace tv::ledger
