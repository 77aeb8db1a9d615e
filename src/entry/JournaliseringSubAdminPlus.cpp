#include "entry/JournaliseringSubAdminPlus.h"

#include "common/Session.h"
#include "common/Tekst.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace tv::entry {

using db::Value;

LedenZoekwijze KiesLedenZoekwijze(const Session& s, bool automatisch, LedenZoeksleutel sleutel, const QString& tekst)
{
    if (tekst == u"*")
        return LedenZoekwijze::Alles;
    if (automatisch)
        return common::IsNumeriek(s, tekst, false) ? LedenZoekwijze::Lidnummer : LedenZoekwijze::Achternaam;
    return sleutel == LedenZoeksleutel::Lidnummer ? LedenZoekwijze::Lidnummer : LedenZoekwijze::Achternaam;
}

namespace {

const char* const LidKolommen =
    "SELECT Regnr, Achternaam, Voorletters, Adres, Huisnr, Woonplaats, BankNr, TelefoonNr, recordcode, lidsoort "
    "FROM LedenGegevens ";

EigenLid leesLid(db::Query& q)
{
    EigenLid l;
    l.Regnr = q.value(0).toString();
    l.naam = q.value(1).toString() + QStringLiteral(" / ") + q.value(2).toString();
    l.adres = (q.value(3).toString().trimmed() + u' ' + q.value(4).toString().trimmed()).trimmed();
    l.Woonplaats = q.value(5).toString();
    l.BankNr = q.value(6).toString();
    l.TelefoonNr = q.value(7).toString().trimmed();
    l.recordcode = q.value(8).toInt32();
    l.lidsoort = q.value(9).toInt32();
    return l;
}

} // namespace

std::vector<EigenLid> ZoekEigenLeden(db::Database& d, LedenZoekwijze wijze, const QString& tekst)
{
    QString sql = QString::fromLatin1(LidKolommen);
    std::vector<Value> p;
    switch (wijze) {
    case LedenZoekwijze::Alles:
        sql += QStringLiteral("ORDER BY Achternaam, Regnr");
        break;
    case LedenZoekwijze::Achternaam:
        // The text is a value: no character in it acts as a pattern.
        sql += QStringLiteral("WHERE substr(Achternaam, 1, length(?)) = ? COLLATE NOCASE "
                              "OR instr(lower(Achternaam), ' ' || lower(?)) > 0 ORDER BY Achternaam, Regnr");
        p = {Value(tekst), Value(tekst), Value(tekst)};
        break;
    case LedenZoekwijze::Lidnummer:
        sql += QStringLiteral("WHERE substr(Regnr, 1, length(?)) = ? COLLATE NOCASE ORDER BY Regnr");
        p = {Value(tekst), Value(tekst)};
        break;
    }
    auto q = d.query(sql, p);
    std::vector<EigenLid> uit;
    while (q.next())
        uit.push_back(leesLid(q));
    return uit;
}

std::optional<EigenLid> LeesEigenLid(db::Database& d, const QString& regnr)
{
    auto q = d.query(QString::fromLatin1(LidKolommen) + QStringLiteral("WHERE Regnr = ? LIMIT 1"), {Value(regnr)});
    if (!q.next())
        return std::nullopt;
    return leesLid(q);
}

void SaveEigenLidRegel(Session& s, const EigenLidBoeking& b)
{
    db::Database& d = s.database();
    db::Transaction tx(d);
    d.execute(QStringLiteral("DELETE FROM JournaalSubAdministratie WHERE BoekStukRecordTeller = ? AND subadmsoort = 7 "
                             "AND MutatieGeboekt = 0"),
              {Value(b.sleutel)});
    d.execute(QStringLiteral("INSERT INTO JournaalSubAdministratie (BoekStukRecordTeller, BoekstukNr, subadmsoort, relnr, "
                             "FAKTNR, Relsoort, Bedrag, LokaalNr, Jaar, FondsNr, BETAALWIJZE, MaandBetaald, BankNr, "
                             "PostbankNr, Grootboeknr, MutatieGeboekt, datumOntvangen) "
                             "VALUES (?, ?, 7, ?, '', ?, ?, '', ?, 0, 0, 0, '', '', ?, 0, ?)"),
              {Value(b.sleutel), Value(b.boekstukNr), Value(b.regnr), Value(b.lidsoort), Value(b.bedrag), Value(b.jaar),
               Value(b.grootboeknr), Value(b.datumOntvangen)});
    tx.commit();
}

} // namespace tv::entry
