/*
 * Finds own members for the sub-administration dialog and stores an entry line as the gift of one
 * of them. A search text first becomes a way of searching, the member table is read that way, and
 * each stored row is turned into the form the dialog shows. The chosen member comes back in a
 * booking, which replaces the line's unposted gift row inside one transaction.
 */
#include "entry/JournaliseringSubAdminPlus.h"

#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/tabellen/Betalingen.h"
#include "common/tabellen/Leden.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

namespace tv::entry {

using db::Value;

LedenZoekwijze KiesLedenZoekwijze(const Session& s, bool automatisch, LedenZoeksleutel sleutel, const QString& tekst)
{
    // Tested before the other rules, so "*" gives the full list whatever key is chosen.
    if (tekst == u"*")
        return LedenZoekwijze::Alles;
    if (automatisch)
        return common::IsNumeriek(s, tekst, false) ? LedenZoekwijze::Lidnummer : LedenZoekwijze::Achternaam;
    return sleutel == LedenZoeksleutel::Lidnummer ? LedenZoekwijze::Lidnummer : LedenZoekwijze::Achternaam;
}

namespace {

EigenLid eigenLid(const tabellen::LidRij& r)
{
    EigenLid l;
    l.Regnr = r.Regnr;
    l.naam = r.Achternaam + QStringLiteral(" / ") + r.Voorletters;
    // The outer trim removes the joining blank when one part is empty: "Dorpsstraat" without a
    // house number stays "Dorpsstraat", with "12" it becomes "Dorpsstraat 12".
    l.adres = (r.Adres.trimmed() + u' ' + r.Huisnr.trimmed()).trimmed();
    l.Woonplaats = r.Woonplaats;
    l.BankNr = r.BankNr;
    l.TelefoonNr = r.TelefoonNr.trimmed();
    l.recordcode = r.recordcode;
    l.lidsoort = r.lidsoort;
    return l;
}

} // namespace

std::vector<EigenLid> ZoekEigenLeden(db::Database& d, LedenZoekwijze wijze, const QString& tekst)
{
    std::vector<EigenLid> uit;
    for (const tabellen::LidRij& r : tabellen::ZoekLeden(d, wijze, tekst))
        uit.push_back(eigenLid(r));
    return uit;
}

std::optional<EigenLid> LeesEigenLid(db::Database& d, const QString& regnr)
{
    const auto r = tabellen::LeesLid(d, regnr);
    if (!r)
        return std::nullopt;
    return eigenLid(*r);
}

void SaveEigenLidRegel(Session& s, const EigenLidBoeking& b)
{
    db::Database& d = s.database();
    db::Transaction tx(d);
    // Only a row with MutatieGeboekt = 0 is replaced; a row already marked as posted stays.
    d.execute(QStringLiteral("DELETE FROM JournaalSubAdministratie WHERE BoekStukRecordTeller = ? AND subadmsoort = ? "
                             "AND MutatieGeboekt = 0"),
              {Value(b.sleutel), Value(tabellen::GiftSoort)});
    // The new row starts with MutatieGeboekt 0, so saving the same line again finds and replaces
    // it. The member number goes into relnr and the member kind into Relsoort; LokaalNr stays
    // empty.
    d.execute(QStringLiteral("INSERT INTO JournaalSubAdministratie (BoekStukRecordTeller, BoekstukNr, subadmsoort, relnr, "
                             "FAKTNR, Relsoort, Bedrag, LokaalNr, Jaar, FondsNr, BETAALWIJZE, MaandBetaald, BankNr, "
                             "PostbankNr, Grootboeknr, MutatieGeboekt, datumOntvangen) "
                             "VALUES (?, ?, ?, ?, '', ?, ?, '', ?, 0, 0, 0, '', '', ?, 0, ?)"),
              {Value(b.sleutel), Value(b.boekstukNr), Value(tabellen::GiftSoort), Value(b.regnr), Value(b.lidsoort), Value(b.bedrag), Value(b.jaar),
               Value(b.grootboeknr), Value(b.datumOntvangen)});
    tx.commit();
}

} // namespace tv::entry
