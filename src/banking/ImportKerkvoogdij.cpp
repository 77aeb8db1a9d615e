/*
 * Turns the text of a chart file into a checked list of rows and writes that list to the database.
 * LeesKerkschema sorts the lines into groupings and accounts, MaakImportplan calls it, adds the
 * subtotal rows and returns either a plan or a message, and VoerImportUit writes a plan without
 * checking it again. Reading and planning touch no database, so a refused file has changed
 * nothing. LeesOrigineelSchema is a separate, looser pass over the same bytes for printing. The
 * line numbers kept with the groupings and accounts serve the messages about duplicates.
 */
#include "banking/ImportKerkvoogdij.h"

#include "common/Ansi.h"
#include "common/Tekst.h"
#include "common/tabellen/Tellingen.h"
#include "common/tabellen/UserGegevens.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <QtCore/QHash>

#include <algorithm>
#include <map>

namespace tv::banking {

namespace {

// Only blanks are trimmed: a tab stays part of the line.
QString ZonderSpaties(QStringView t)
{
    // The range b to e shrinks from both ends; for a text of blanks alone b meets e, and the
    // result is empty.
    qsizetype b = 0, e = t.size();
    while (b < e && t[b] == u' ')
        ++b;
    while (e > b && t[e - 1] == u' ')
        --e;
    return t.sliced(b, e - b).toString();
}

// The value of a text's leading digits; 0 when it begins with none.
int Getalwaarde(QStringView t)
{
    // Reading stops once n passes 99999, so a long row of digits cannot overflow the int; "41;"
    // gives 41, as the ";" ends the number.
    int n = 0;
    for (QChar c : t) {
        if (!c.isDigit() || c.unicode() > u'9')
            break;
        n = n * 10 + (c.unicode() - u'0');
        if (n > 99999)
            break;
    }
    return n;
}

// With zeros put in front this pads to a fixed width: "000" + "41" is "00041", of which the last
// three characters are "041".
QString Rechts(const QString& t, int n) { return t.right(n); }

// A key of 14 characters, 3 for the main grouping, 3 for the sub grouping and 8 for the account:
// 4, 41 and "4186" give "00404100004186". The fixed widths make a comparison as text follow the
// order of the numbers.
QString HoofdSubReknr(int hoofd, int sub, const QString& reknr)
{
    return Rechts(QStringLiteral("000") + QString::number(hoofd), 3) + Rechts(QStringLiteral("000") + QString::number(sub), 3) +
           Rechts(QStringLiteral("00000000") + reknr, 8);
}

QString Tweemaal(const QString& wat, const QString& wie, int eerste, int tweede)
{
    // The first arg call fills %1 and %2 together, the two after it the lowest places left, so the
    // line numbers must come in this order.
    return QStringLiteral("Het rekeningschema bevat %1 %2 twee keer (regel %3 en regel %4)").arg(wat, wie).arg(eerste).arg(tweede);
}

} // namespace

QString SchemaBestandsnaam(Instantie i)
{
    return i == Instantie::Gemeente ? QStringLiteral("Kelva RekeningSchema gemeente.txt")
                                    : QStringLiteral("Kelva RekeningSchema diaconie.txt");
}

QString SchemaKop(Instantie i)
{
    return i == Instantie::Gemeente ? QStringLiteral("REKENINGSCHEMA Gemeente") : QStringLiteral("REKENINGSCHEMA Diaconie");
}

std::optional<int> LeesPositiesGrbnr(const QString& tekst)
{
    // Blanks around the number are allowed: " 6 " gives 6, while "", "6a", "3" and "9" give no
    // value.
    bool ok = false;
    const int n = tekst.trimmed().toInt(&ok);
    if (!ok || n < MinPositiesGrbnr || n > MaxPositiesGrbnr)
        return std::nullopt;
    return n;
}

Schemalezing LeesKerkschema(const QByteArray& bestand, Instantie i, int posities, bool begraafplaats)
{
    Schemalezing l;
    const QStringList regels = common::Tekstregels(common::VanAnsi(bestand));
    // Both carry over from line to line: soort follows the last section heading, sub the last sub
    // grouping. Accounts before the first heading count as profit and loss, those before the first
    // sub grouping get 0.
    int soort = 1;
    int sub = 0;
    bool kopGelezen = false;
    for (qsizetype r = 0; r < regels.size(); ++r) {
        const QString& regel = regels[r];
        const QString t = ZonderSpaties(regel);
        if (t.isEmpty())
            break; // the chart ends at the first empty line
        if (!kopGelezen) {
            // The first line must equal the header of the chosen kind, blanks around it aside, so
            // a deacons' chart is refused when the council's is asked for.
            if (t != SchemaKop(i)) {
                l.fout = OnjuistSchemaMelding;
                return l;
            }
            kopGelezen = true;
            continue;
        }
        if (t == QLatin1String("Balansrekeningen:")) {
            soort = 0;
            continue;
        }
        if (t == QLatin1String("Batenrekeningen:") || t == QLatin1String("Lastenrekeningen:") || t == QLatin1String("Lastenrekening")) {
            soort = 1;
            continue;
        }
        if (t == QLatin1String("Bijlage Begraafplaats:")) {
            // When the appendix is taken its heading is skipped like any other, and soort and sub
            // keep their values until a later line changes them.
            if (begraafplaats)
                continue;
            break;
        }
        // The position of the first ";" counted from 1, so that 0 means there is none; such a line
        // is neither grouping nor account and is passed over.
        const qsizetype p = regel.indexOf(u';') + 1;
        if (p == 0)
            continue;
        const QString rest = ZonderSpaties(QStringView(regel).sliced(p));
        const int nr = int(r) + 1;
        // A grouping's name goes without its tabs, as an account's description does.
        const auto groepNaam = [&] { return ZonderSpaties(regel.mid(p).remove(u'\t')); };
        // The position alone decides the kind of line: "4;Lasten" has p = 2, "41;Pastoraat" p = 3
        // and "41.86;Begraafplaats" p = 6.
        if (p == 2) {
            l.hoofdverdichtingen.push_back({Getalwaarde(QStringView(regel).left(2)), groepNaam(), nr});
        } else if (p == 3) {
            // "41;Pastoraat" makes sub 41 and links it to main grouping 4, its first digit. The
            // accounts that follow take this sub until the next such line; a main grouping's line
            // does not reset it.
            sub = Getalwaarde(QStringView(regel).left(3));
            l.subverdichtingen.push_back({sub, Getalwaarde(QStringView(regel).left(1)), groepNaam(), nr});
        } else {
            // The code loses its dots, is filled with zeros on the right and cut to the length
            // asked: "41.86" becomes "4186" at 4 positions and "418600" at 6.
            QString code = ZonderSpaties(QStringView(regel).left(p - 1));
            code.remove(u'.');
            const QString reknr = (code + QString(15, u'0')).left(posities);
            // The cut to 30 comes before the tabs go, so a description with tabs among its first
            // 30 characters ends up shorter than 30.
            QString oms = rest.left(30);
            oms.remove(u'\t');
            l.rekeningen.push_back({reknr, oms, soort, sub, reknr.left(2) + u'.' + reknr.mid(2, 2), nr});
        }
    }
    // A file with the right header but no account line is refused as well, even when it holds
    // groupings.
    if (!kopGelezen || l.rekeningen.empty())
        l.fout = OnjuistSchemaMelding;
    return l;
}

std::vector<OrigineleRekening> LeesOrigineelSchema(const QByteArray& bestand, bool begraafplaats)
{
    // The header is not checked here; it drops out because it has no ";". An empty line is passed
    // over instead of ending the chart, so lines behind it are listed too.
    std::vector<OrigineleRekening> uit;
    for (const QString& regel : common::Tekstregels(common::VanAnsi(bestand))) {
        const QString t = ZonderSpaties(regel);
        if (t.isEmpty())
            continue;
        if (t == QLatin1String("Bijlage Begraafplaats:") && !begraafplaats)
            break;
        const qsizetype p = regel.indexOf(u';') + 1;
        // Positions 2 and 3 are the groupings, which the print of the accounts leaves out.
        if (p == 0 || p == 2 || p == 3)
            continue;
        uit.push_back({ZonderSpaties(QStringView(regel).left(p - 1)), ZonderSpaties(QStringView(regel).sliced(p))});
    }
    return uit;
}

Importvoorbereiding MaakImportplan(const QByteArray& bestand, Instantie i, int posities, bool begraafplaats)
{
    Importvoorbereiding v;
    Schemalezing l = LeesKerkschema(bestand, i, posities, begraafplaats);
    if (l.fout) {
        v.fout = *l.fout;
        return v;
    }
    Importplan plan;
    plan.posities = posities;
    // Duplicates are gathered instead of stopping at the first, so one message names them all. The
    // hashes keep the line where a number first stood, and each repeat is reported against that
    // line.
    QStringList dubbel;
    QHash<int, int> hoofdRegel, subRegel;
    for (const auto& h : l.hoofdverdichtingen) {
        if (hoofdRegel.contains(h.nummer))
            dubbel << Tweemaal(QStringLiteral("hoofdverdichting"), QString::number(h.nummer), hoofdRegel[h.nummer], h.regel);
        else
            hoofdRegel.insert(h.nummer, h.regel);
    }
    for (const auto& s : l.subverdichtingen) {
        if (subRegel.contains(s.nummer))
            dubbel << Tweemaal(QStringLiteral("subverdichting"), QString::number(s.nummer), subRegel[s.nummer], s.regel);
        else
            subRegel.insert(s.nummer, s.regel);
    }
    // Every account number once, the subtotals' among them (a subtotal stands on its grouping's line).
    QHash<QString, int> reknrRegel;
    // Accounts and subtotals both enter the plan through here, which keeps the numbers distinct.
    // Cutting can cause a clash: at 4 positions "41.861" and "41.862" both become "4186".
    auto rekening = [&](Importrekening r, int regel) {
        if (const auto it = reknrRegel.constFind(r.GrootboekReknr); it != reknrRegel.constEnd()) {
            // Subtotals are added after the accounts but may stand on an earlier line, hence the
            // sorting of the two line numbers.
            dubbel << Tweemaal(QStringLiteral("rekeningnummer"), r.GrootboekReknr, std::min(*it, regel), std::max(*it, regel));
            return;
        }
        // The number must be stored before r is moved into the plan.
        reknrRegel.insert(r.GrootboekReknr, regel);
        plan.rekeningen.push_back(std::move(r));
    };
    for (const SchemaRekening& s : l.rekeningen) {
        // The main grouping comes from the account number's own first digit, the sub grouping from
        // the account's place in the file.
        const int hoofd = Getalwaarde(QStringView(s.reknr).left(1));
        // Costs (the rubrics of 4 and 5) are booked debit, income (8) credit.
        const QChar groep = s.reknr.isEmpty() ? QChar() : s.reknr.front();
        const QString teken = groep == u'4' || groep == u'5' ? QStringLiteral("D") : groep == u'8' ? QStringLiteral("C") : QString();
        rekening({.GrootboekReknr = s.reknr, .Omschrijving = s.omschrijving, .SoortRek = s.soortRek, .Hoofdverdichting = hoofd,
                  .Subverdichting = s.subverdichting, .BoekingsTeken = teken, .pknnr = s.pknnr,
                  .HoofdSubReknr = HoofdSubReknr(hoofd, s.subverdichting, s.reknr)},
                 s.regel);
    }
    // Counted before the subtotals are added, as they go into the same vector.
    plan.aantalRekeningen = int(plan.rekeningen.size());
    // The subtotals in the groupings' number order: the main groupings', then the sub groupings'.
    const QString sterren(11, u'*');
    // The maps order the groupings by number and point into the vectors of l, which must stay
    // unchanged while the maps are in use.
    std::map<int, const SchemaHoofdverdichting*> hoofden;
    for (const auto& h : l.hoofdverdichtingen)
        hoofden.emplace(h.nummer, &h);
    std::map<int, const SchemaSubverdichting*> subs;
    for (const auto& s : l.subverdichtingen)
        subs.emplace(s.nummer, &s);
    // Main grouping 4 becomes "4***" at 4 positions and "4*******" at 8. Its key "9" sorts as text
    // behind the accounts' keys, which begin with "00" because their main grouping is a single
    // digit.
    for (const auto& [nr, h] : hoofden)
        rekening({.GrootboekReknr = (QString::number(nr) + sterren).left(posities), .Omschrijving = h->omschrijving.left(30),
                  .HoofdSubReknr = QStringLiteral("9")},
                 h->regel);
    // Two digits before the asterisks keep a sub grouping's number apart from a main grouping's:
    // 41 gives "41**".
    for (const auto& [nr, s] : subs)
        rekening({.GrootboekReknr = (common::PadLeftZeros(nr, 2) + sterren).left(posities), .Omschrijving = s->omschrijving.left(30),
                  .HoofdSubReknr = QStringLiteral("9")},
                 s->regel);
    if (!dubbel.isEmpty()) {
        v.fout = dubbel.join(QStringLiteral(";\r\n")) + QStringLiteral("; het importeren wordt gestopt.");
        return v;
    }
    for (const auto& [nr, h] : hoofden)
        plan.hoofdverdichtingen.push_back(*h);
    for (const auto& [nr, s] : subs)
        plan.subverdichtingen.push_back(*s);
    v.plan = std::move(plan);
    return v;
}

const QStringList& TeLegenTabellen()
{
    // UserGegevens is not among these, so the settings survive the emptying and can take the new
    // length afterwards.
    static const QStringList t = {
        QStringLiteral("Artikelen"),      QStringLiteral("Betalingen"),        QStringLiteral("BTWAangifteReknrs"),
        QStringLiteral("BTWKodering"),    QStringLiteral("Budget"),            QStringLiteral("Dagboek"),
        QStringLiteral("FaktuurHistorie"), QStringLiteral("FaktuurMutaties"),  QStringLiteral("GrootboekMutaties"),
        QStringLiteral("Hoofdverdichting"), QStringLiteral("Journaal"),        QStringLiteral("JournaalSubAdministratie"),
        QStringLiteral("OpenstaandePosten"), QStringLiteral("Ordergegevens"),  QStringLiteral("RekeningSchema"),
        QStringLiteral("RelatieGegevens"), QStringLiteral("Sluitregel"),       QStringLiteral("Subverdichting"),
        QStringLiteral("TempOrdergegevens"),
    };
    return t;
}

bool HeeftRekeningschema(db::Database& d)
{
    return tabellen::HeeftRekeningen(d) || tabellen::HeeftHoofdverdichtingen(d) || tabellen::HeeftSubverdichtingen(d);
}

bool HeeftAndereGegevens(db::Database& d)
{
    return tabellen::HeeftDagboeken(d) || tabellen::HeeftBTWKoderingen(d) || tabellen::HeeftRelaties(d)
        || tabellen::HeeftOpenstaandePosten(d) || tabellen::HeeftArtikelen(d) || tabellen::HeeftBudgetten(d)
        || tabellen::HeeftJournaalregels(d) || tabellen::HeeftMutaties(d);
}

void VoerImportUit(db::Database& d, const Importplan& plan, bool legen, const QString& vandaag)
{
    // Everything up to the commit belongs to this one transaction, the emptying included; an
    // exception on the way leaves the function before the commit is reached.
    db::Transaction t(d);
    if (legen)
        for (const QString& tabel : TeLegenTabellen())
            if (d.hasTable(tabel))
                d.execute(QStringLiteral("DELETE FROM \"%1\"").arg(tabel), {});
    // Grouping names come from the reading uncut, so the limit of 30 characters is applied here.
    for (const auto& h : plan.hoofdverdichtingen)
        d.execute(QStringLiteral("INSERT INTO Hoofdverdichting (Hoofdverdichting, HoofdOmschrijving) VALUES (?, ?)"),
                  {h.nummer, h.omschrijving.left(30)});
    for (const auto& s : plan.subverdichtingen)
        d.execute(QStringLiteral("INSERT INTO Subverdichting (Subverdichting, SubOmschrijving, HoofdLink) VALUES (?, ?, ?)"),
                  {s.nummer, s.omschrijving.left(30), s.hoofdLink});
    // The nine question marks are filled by position: five values up to the sub grouping, then the
    // booking sign, the date, the sort key and the pknnr. A column added or moved must shift the
    // values in the loop below along with it.
    const QString invoegen = QStringLiteral(
        "INSERT INTO RekeningSchema (GrootboekReknr, Omschrijving, SoortRek, Hoofdverdichting, Subverdichting, BTWKODE, "
        "BTWRekening, BTWTeVorderen, BTWVoorheffing, Kostenplaats, LiquiditeitsRekening, MutatieVerdichting, BoekingsTeken, "
        "DCpresentatie, BeginsaldoDebet, BeginsaldoCredit, MutatieCumDebet, MutatieCumCredit, MutatieLopendDebet, "
        "MutatieLopendCredit, MutatieDatum, SubAdmin, SubadminPlus, SubAdminLeden, HoofdSubReknr, pknnr) "
        "VALUES (?, ?, ?, ?, ?, -1, 0, 0, 0, 0, 0, 0, ?, '', 0, 0, 0, 0, 0, 0, ?, 0, 0, 0, ?, ?)");
    for (const Importrekening& r : plan.rekeningen)
        d.execute(invoegen, {r.GrootboekReknr, r.Omschrijving, r.SoortRek, r.Hoofdverdichting, r.Subverdichting, r.BoekingsTeken,
                             vandaag, r.HoofdSubReknr, r.pknnr.isEmpty() ? db::Value() : db::Value(r.pknnr)});
    // Without a settings row the length is not stored, but the chart is still committed.
    if (tabellen::HeeftUserGegevens(d))
        d.execute(QStringLiteral("UPDATE UserGegevens SET PositiesGrbnr = ? WHERE ") + tabellen::EersteUserGegevensSql(),
                  {plan.posities});
    t.commit();
}

} // namespace tv::banking
