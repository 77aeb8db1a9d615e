/*
 * Searches relations, reads their open invoices and works out how much of an entry line can still
 * be booked on one. KiesZoekwijze turns the typed text into a search mode, and
 * ZoekSubAdminRelaties turns that mode into a WHERE clause with its bound values. The amount
 * functions work without the database: SubAdminTeBoeken gives what is left of the line,
 * SubAdminVoorstel limits it to an invoice's balance. SaveSubAdmRegel hands the chosen amount to
 * the entry code.
 */
#include "relations/JournaliseringSubAdmin.h"

#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "entry/SubAdministratie.h"
#include "platform/db/Database.h"
#include "platform/db/JetLike.h"
#include "platform/db/Query.h"

namespace tv::relations {

using db::Value;

SubAdminZoekwijze KiesZoekwijze(const Session& s, bool automatisch, SubAdminZoeksleutel sleutel, const QString& tekst)
{
    if (tekst == u"*")
        return automatisch ? SubAdminZoekwijze::AllesVanSoort : SubAdminZoekwijze::Alles;
    if (automatisch)
        return common::IsNumeriek(s, tekst, false) ? SubAdminZoekwijze::FactuurOfRelatienr : SubAdminZoekwijze::Naam;
    switch (sleutel) {
    case SubAdminZoeksleutel::Relatienr:
        return SubAdminZoekwijze::Relatienr;
    case SubAdminZoeksleutel::Factuurnr:
        return SubAdminZoekwijze::Factuurnr;
    case SubAdminZoeksleutel::Bedrijfsnaam:
        break;
    }
    return SubAdminZoekwijze::Naam;
}

namespace {

// "col begins with the bound text", compared without regard to case: the text is a value,
// so no character in it acts as a pattern.
QString begintMet(const char* kolom)
{
    // The fragment holds two placeholders, so every use needs the text twice in the bound values.
    // With "12" the first two characters of the column are compared, so 1203 matches and 312 does
    // not.
    return QStringLiteral("substr(%1, 1, length(?)) = ? COLLATE NOCASE").arg(QLatin1String(kolom));
}

} // namespace

std::vector<SubAdminRelatie> ZoekSubAdminRelaties(db::Database& d, SubAdminZoekwijze wijze, const QString& tekst,
                                                  int soort)
{
    QString waar;
    std::vector<Value> p;
    const Value t(tekst);
    // The parenthesis stays open so that a mode can add a condition on the item before closing it.
    const QString heeftPost = QStringLiteral("EXISTS (SELECT 1 FROM OpenstaandePosten o WHERE o.relnr = r.relnr");
    switch (wijze) {
    case SubAdminZoekwijze::Alles:
        waar = QStringLiteral("1");
        break;
    case SubAdminZoekwijze::AllesVanSoort:
        waar = QStringLiteral("r.Relsoort = ?");
        p = {Value(soort)};
        break;
    case SubAdminZoekwijze::Naam:
        // The name begins with the text, or a blank in it is directly followed by the text,
        // without case in every letter, not in A to Z alone.
        db::RegistreerVouw(d);
        waar = QStringLiteral("r.Relsoort = ? AND (") + db::BegintMetSql(QStringLiteral("r.bedrijfsnaam"))
            + QStringLiteral(" OR ") + db::WoordBegintMetSql(QStringLiteral("r.bedrijfsnaam")) + QStringLiteral(")");
        p = {Value(soort), t, t, t};
        break;
    case SubAdminZoekwijze::Relatienr:
        waar = QStringLiteral("r.Relsoort = ? AND ") + begintMet("r.relnr");
        p = {Value(soort), t, t};
        break;
    case SubAdminZoekwijze::Factuurnr:
        waar = QStringLiteral("r.Relsoort = ? AND ") + heeftPost + QStringLiteral(" AND ") + begintMet("o.Faktuurnr")
            + QStringLiteral(")");
        p = {Value(soort), t, t};
        break;
    case SubAdminZoekwijze::FactuurOfRelatienr:
        // The first EXISTS demands an item in both branches, and the outer parentheses keep the OR
        // from bypassing it. For "12" and kind 0, a relation of kind 1 with invoice 1203 is found,
        // but relation 1250 is found by its number only if its kind is 0.
        waar = heeftPost + QStringLiteral(") AND (") + heeftPost + QStringLiteral(" AND ") + begintMet("o.Faktuurnr")
            + QStringLiteral(") OR (r.Relsoort = ? AND ") + begintMet("r.relnr") + QStringLiteral("))");
        p = {t, t, Value(soort), t, t};
        break;
    }
    auto q = d.query(QStringLiteral("SELECT r.relnr, r.bedrijfsnaam, r.Bedrijfsadres1, r.bedrijfshuisnr, "
                                    "r.Bedrijfswoonplaats, r.BedrijfsKontakt, r.TelefoonNr1 FROM RelatieGegevens r WHERE ")
                         + waar + QStringLiteral(" ORDER BY r.bedrijfsnaam, r.relnr, r.rowid"),
                     p);
    std::vector<SubAdminRelatie> uit;
    while (q.next()) {
        SubAdminRelatie r;
        r.relnr = q.value(0).toString();
        r.bedrijfsnaam = q.value(1).toString();
        // The outer trim removes the joining blank when street or house number is empty.
        r.adres = (q.value(2).toString().trimmed() + u' ' + q.value(3).toString().trimmed()).trimmed();
        r.woonplaats = q.value(4).toString();
        r.kontakt = q.value(5).toString().trimmed();
        r.telefoon = q.value(6).toString().trimmed();
        uit.push_back(std::move(r));
    }
    return uit;
}

namespace {

std::vector<SubAdminFactuur> leesFacturen(db::Database& d, const QString& relnr, int soort, const QString* faktuurnr)
{
    // The unposted bookings are summed per invoice before the join, so several bookings do not
    // repeat an invoice row. They do not count in the filter: an invoice of 100 with 40 paid and
    // 60 booked stays in the list, one with 100 paid drops out.
    QString sql = QStringLiteral(
        "SELECT o.Faktuurnr, o.Faktuurdatum, o.Faktuurbedrag, o.bedragbetaald, COALESCE(j.geboekt, 0) "
        "FROM OpenstaandePosten o LEFT JOIN (SELECT FAKTNR, SUM(Bedrag) AS geboekt FROM JournaalSubAdministratie "
        "WHERE relnr = ? AND Relsoort = ? AND MutatieGeboekt = 0 GROUP BY FAKTNR) j ON j.FAKTNR = o.Faktuurnr "
        "WHERE o.relnr = ? AND COALESCE(o.Faktuurbedrag, 0) - COALESCE(o.bedragbetaald, 0) <> 0");
    // The values follow the placeholders: two for the subquery, one for the outer WHERE, and the
    // invoice number last.
    std::vector<Value> p{Value(relnr), Value(soort), Value(relnr)};
    if (faktuurnr) {
        sql += QStringLiteral(" AND o.Faktuurnr = ?");
        p.emplace_back(*faktuurnr);
    }
    sql += QStringLiteral(" ORDER BY o.relnr, o.rowid");
    auto q = d.query(sql, p);
    std::vector<SubAdminFactuur> uit;
    while (q.next()) {
        SubAdminFactuur f;
        f.Faktuurnr = q.value(0).toString();
        f.Faktuurdatum = q.value(1).toString();
        f.Faktuurbedrag = q.currency(2);
        f.bedragbetaald = q.currency(3);
        f.geboekt = q.currency(4);
        uit.push_back(std::move(f));
    }
    return uit;
}

} // namespace

std::vector<SubAdminFactuur> OpenstaandeFacturen(db::Database& d, const QString& relnr, int soort)
{
    return leesFacturen(d, relnr, soort, nullptr);
}

std::optional<SubAdminFactuur> OpenstaandeFactuur(db::Database& d, const QString& relnr, int soort,
                                                   const QString& faktuurnr)
{
    auto f = leesFacturen(d, relnr, soort, &faktuurnr);
    if (f.empty())
        return std::nullopt;
    // Should the number occur twice, the row with the lowest rowid wins.
    return f.front();
}

Currency SubAdminVoorstel(Currency teBoeken, Currency saldo)
{
    // With 60 left, a balance of 100 gives 60 and one of -100 gives -60; with 150 left they give
    // 100 and -100.
    if (saldo >= Currency())
        return teBoeken >= saldo ? saldo : teBoeken;
    return teBoeken >= saldo.abs() ? saldo : -teBoeken;
}

int GetRelatiesoort(const QString& rekeningTekst)
{
    return rekeningTekst.toLower().contains(QLatin1String("deb")) ? 0 : 1;
}

int SubAdminTeken(int soort, const QString& dc)
{
    // Blanks and case are ignored, and a text other than D or C gives 1 for both kinds.
    const QString k = dc.trimmed().toUpper();
    return (soort == 0 && k == u"D") || (soort == 1 && k == u"C") ? -1 : 1;
}

Currency SubAdminTeBoeken(Currency regelBedrag, Currency geboekt, int soort, const QString& dc)
{
    // A line of 100 has 60 left in both cases: 100 - 40 after receipts of 40, and 100 + -40 after
    // refunds booked as -40.
    return SubAdminTeken(soort, dc) > 0 ? regelBedrag - geboekt : regelBedrag + geboekt;
}

void SaveSubAdmRegel(Session& s, const SubAdmBoeking& b)
{
    // The amount goes on with the sign it came with; subadmsoort is 0 for every row booked here.
    entry::SubAdminRegel r;
    r.BoekStukRecordTeller = b.sleutel;
    r.BoekstukNr = b.boekstukNr;
    r.subadmsoort = 0;
    r.relnr = b.relnr;
    r.FAKTNR = b.faktuurnr;
    r.Relsoort = b.relsoort;
    r.Bedrag = b.bedrag;
    entry::BoekSubAdminRegel(s, r);
}

} // namespace tv::relations
