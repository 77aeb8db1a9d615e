// The payments (Betalingen): one row per payment booked on a relation's open item, and one per
// gift of a member of the own register. A gift row carries the gift kind as its Relsoort, the
// invoice number "-1" and the gift key below; a relation's payment carries the relation's kind
// (0 debtor, 1 creditor) and an empty key. The names of that gift row live here, for the
// posting that writes it and the member screens and letters that read it.
#pragma once

#include "platform/db/Currency.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <cstdint>
#include <vector>

namespace tv::db { class Database; }

namespace tv::tabellen {

// The kind of a gift of an own member: the subadmsoort of its sub-administration line, and the
// Relsoort its Betalingen row carries.
inline constexpr int GiftSoort = 7;
// The invoice number of a gift row: a gift pays no invoice.
inline const QString GiftFaktuurnr = QStringLiteral("-1");

// The key of a gift (GrbNrRelNrBetDatum): the account and the member number, each as a whole
// number zero-filled to 10 digits (a number beyond 32 bits gives no digits), then the date of
// receipt "yyyymmdd" as given (none gives a key of 20 characters).
QString GiftSleutel(double grootboeknr, const QString& relnr, const QString& datumOntvangen);
// The account of a gift key: its first ten characters as a number, without leading zeros
// ("0000000800..." gives "800").
QString GiftSleutelRekening(const QString& sleutel);
// The date of receipt of a gift key: its last eight characters.
QString GiftSleutelDatum(const QString& sleutel);

// One row of Betalingen, its fields in their stored order; Null reads as "" or 0.
struct BetalingRij {
    std::int64_t rowid = 0;
    QString relnr;      // the relation's number; a member's Regnr on a gift row
    int Relsoort = 0;   // 0 debtor, 1 creditor, GiftSoort a gift
    QString Faktuurnr;  // GiftFaktuurnr on a gift row
    QString Betaaldatum; // "yyyymmdd"
    Currency bedragbetaald;
    QString BoekstukNr;
    QString Periodenr;
    QString Dagboekcode;
    QString Boekjaar;
    QString datumOntvangen; // "yyyymmdd" or ""
    QString GrbNrRelNrBetDatum; // the gift key; "" on a relation's payment

    template <class R, class F>
    static void velden(R& r, F&& f)
    {
        f("relnr", r.relnr);
        f("Relsoort", r.Relsoort);
        f("Faktuurnr", r.Faktuurnr);
        f("Betaaldatum", r.Betaaldatum);
        f("bedragbetaald", r.bedragbetaald);
        f("BoekstukNr", r.BoekstukNr);
        f("Periodenr", r.Periodenr);
        f("Dagboekcode", r.Dagboekcode);
        f("Boekjaar", r.Boekjaar);
        f("datumOntvangen", r.datumOntvangen);
        f("GrbNrRelNrBetDatum", r.GrbNrRelNrBetDatum);
    }
};

// The payments of the relation dated from `van` up to (not including) `tot` (dates and years
// compare as text: "2012" up to "2013" is the year 2012), in invoice-number order, then by
// date, equal ones in the order they were added. Gift rows of a member of that number too.
std::vector<BetalingRij> BetalingenVanRelatie(db::Database& d, const QString& relnr, const QString& van,
                                               const QString& tot);
// The sum of the payments of that Relsoort dated from `van` up to `tot`, whoever they name.
Currency BetaaldVanSoort(db::Database& d, int relsoort, const QString& van, const QString& tot);

// A relation of one kind with the sum of the payments dated in a period that carry its number.
struct RelatieBetaald {
    QString relnr, bedrijfsnaam, Bedrijfsadres1, bedrijfshuisnr, Bedrijfspostkode, Bedrijfswoonplaats;
    Currency betaald; // of any Relsoort, gifts too; 0 without payments
};
// Every relation of that kind (deactivated ones too) in the order of the index "PrimaryKey",
// each with the sum of the payments dated from `van` up to `tot` whose relnr equals its number.
std::vector<RelatieBetaald> RelatiesMetBetaald(db::Database& d, int relsoort, const QString& van, const QString& tot);

// The gifts of the member `regnr` in the fiscal year `boekjaar` (as text, as stored), in the
// order of their keys (so by account, then date), equal keys in the order they were added.
std::vector<BetalingRij> GiftenVan(db::Database& d, const QString& regnr, const QString& boekjaar);
// The sum of the gifts of the fiscal year per member number (as stored), in one grouped read.
QHash<QString, Currency> GiftTotalenVanJaar(db::Database& d, const QString& boekjaar);
// The sum of a member's gifts on one account (GiftSleutelRekening), of every year.
struct GiftRekeningTotaal {
    QString regnr;
    QString rekening;
    Currency som;
};
// Every member's gifts summed per account, by member number and then in account order (the
// order of the keys' first ten characters). Two keys of one account number written apart (a
// blank in the key) make one entry.
std::vector<GiftRekeningTotaal> GiftTotalenPerRekening(db::Database& d);

} // namespace tv::tabellen
