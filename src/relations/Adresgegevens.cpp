/*
 * Two static tables tie each box or list index to a column name and to a member pointer into
 * RelatieRij. SlaAdresgegevensOp walks both tables to build its UPDATE, so an entry added there is
 * saved without further code, and a wrong member pointer would write one field's value into
 * another's column. PostcodeToets and NaamVorm are the typing rules; they work on the text handed
 * to them and leave showing the result to the caller.
 */
#include "relations/Adresgegevens.h"

#include "common/KeyFilter.h"
#include "common/Namen.h"
#include "common/Tekst.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "relations/Relaties.h"

namespace tv::relations {

using namespace tv::common;

// The invoice block repeats entries 0 to 8 of the company block 20 higher: the postcode is 4 and
// 24, the town 5 and 25. The gap from 15 to 19 is therefore part of the numbering, and a box's
// index is not its position in the vector.
const std::vector<AdresVeld>& AdresVelden()
{
    using I = Invoer;
    static const std::vector<AdresVeld> velden = {
        {0, "bedrijfsnaam", 40, I::Vrij, false, &tabellen::RelatieRij::bedrijfsnaam},
        {1, "Bedrijfsadres1", 35, I::Vrij, true, &tabellen::RelatieRij::Bedrijfsadres1},
        {2, "bedrijfshuisnr", 10, I::Hoofdletter, false, &tabellen::RelatieRij::bedrijfshuisnr},
        {3, "Bedrijfsadres2", 35, I::Vrij, true, &tabellen::RelatieRij::Bedrijfsadres2},
        {4, "Bedrijfspostkode", 8, I::Postcode, false, &tabellen::RelatieRij::Bedrijfspostkode},
        // The stored width (the design's box took 325).
        {5, "Bedrijfswoonplaats", 35, I::Hoofdletter, false, &tabellen::RelatieRij::Bedrijfswoonplaats},
        {6, "BedrijfsKontakt", 35, I::Alpha, true, &tabellen::RelatieRij::BedrijfsKontakt},
        {7, "BedrijfsKontaktTelnr1", 16, I::Telefoon, false, &tabellen::RelatieRij::BedrijfsKontaktTelnr1},
        {8, "BedrijfsKontaktTelnr2", 16, I::Telefoon, false, &tabellen::RelatieRij::BedrijfsKontaktTelnr2},
        {9, "TelefoonNr1", 16, I::Telefoon, false, &tabellen::RelatieRij::TelefoonNr1},
        {10, "TelefoonNr2", 16, I::Telefoon, false, &tabellen::RelatieRij::TelefoonNr2},
        {11, "Faxnr", 16, I::Telefoon, false, &tabellen::RelatieRij::Faxnr},
        {12, "Email", 0, I::Vrij, false, &tabellen::RelatieRij::Email},
        {13, "KVKNR", 10, I::Vrij, false, &tabellen::RelatieRij::KVKNR},
        {14, "KvkPlaats", 24, I::Hoofdletter, false, &tabellen::RelatieRij::KvkPlaats},
        {20, "Faktuurnaam", 40, I::Vrij, false, &tabellen::RelatieRij::Faktuurnaam},
        {21, "Faktuuradres1", 35, I::Vrij, true, &tabellen::RelatieRij::Faktuuradres1},
        {22, "FaktuurHuisnr", 10, I::Hoofdletter, false, &tabellen::RelatieRij::FaktuurHuisnr},
        {23, "FaktuurAdres2", 35, I::Vrij, true, &tabellen::RelatieRij::FaktuurAdres2},
        {24, "FaktuurPostkode", 8, I::Postcode, false, &tabellen::RelatieRij::FaktuurPostkode},
        {25, "FaktuurWoonplaats", 35, I::Hoofdletter, false, &tabellen::RelatieRij::FaktuurWoonplaats},
        {26, "Faktuurkontakt", 35, I::Alpha, true, &tabellen::RelatieRij::Faktuurkontakt},
        {27, "FaktuurKontaktTelnr1", 16, I::Telefoon, false, &tabellen::RelatieRij::FaktuurKontaktTelnr1},
        {28, "FaktuurKontaktTelnr2", 16, I::Telefoon, false, &tabellen::RelatieRij::FaktuurKontaktTelnr2},
    };
    return velden;
}

const std::vector<AdresLijst>& AdresLijsten()
{
    // Entries 13 to 15 are the invoice counterparts of 10 to 12 and read the same three files, so
    // a code means the same in both blocks.
    static const std::vector<AdresLijst> lijsten = {
        {10, "BedrijfsLandkode", "landkd.dat", &tabellen::RelatieRij::BedrijfsLandkode},
        {11, "BedrijfsAdelKode", "adelkd.dat", &tabellen::RelatieRij::BedrijfsAdelKode},
        {12, "BedrijfsTitelKode", "titelkd.dat", &tabellen::RelatieRij::BedrijfsTitelKode},
        {13, "FaktuurLandkode", "landkd.dat", &tabellen::RelatieRij::FaktuurLandkode},
        {14, "FaktuurAdelKode", "adelkd.dat", &tabellen::RelatieRij::FaktuurAdelKode},
        {15, "FaktuurTitelKode", "titelkd.dat", &tabellen::RelatieRij::FaktuurTitelKode},
    };
    return lijsten;
}

PostcodeTypen PostcodeToets(const Session& s, const QString& tekst, int selStart, int selLengte, int caret, int teken)
{
    PostcodeTypen uit;
    QString t = tekst;
    // A key typed over a fully selected text replaces it, so the rules below must see an empty box
    // with the caret at 0. Otherwise a digit typed over a selected "1234 AB" would be judged by
    // the old digits. An empty box does not count as selected.
    if (!t.isEmpty() && selStart == 0 && selLengte >= t.size()) {
        uit.eerstLeegmaken = true;
        t.clear();
        caret = 0;
    }
    // Letters are raised before filtering: 'a' (97) becomes 'A' (65). Above 127 the capital is
    // taken only if it still fits in one byte; that of 255 is U+0178, so 255 stays as it is.
    int k = teken;
    if (k >= 'a' && k <= 'z')
        k -= 32;
    else if (k >= 128 && k <= 255)
        k = QChar(k).toUpper().unicode() <= 255 ? QChar(k).toUpper().unicode() : k;
    // The caret decides first: from position 4 on the letter filter applies, whatever stands
    // before it. Further left, a box that already has four digits takes only Backspace and '.', so
    // a '5' typed at position 2 of "1234" becomes 0 and is dropped. With fewer digits the numeric
    // filter applies.
    if (caret >= 4) {
        k = FilterKeyAscii(s, k, QStringLiteral("Alpha"));
    } else if (CountDigits(t) >= 4) {
        if (k != 8 && k != '.')
            k = 0;
    } else {
        k = FilterKeyAscii(s, k, QStringLiteral("numeriek"));
    }
    uit.teken = k;
    return uit;
}

QString NaamVorm(const Session& s, const QString& tekst)
{
    // Capitals come first because they also touch the prefixes; in the reverse order the lowered
    // prefixes would be raised again.
    QString t = FormatHoofdletters(tekst, 1);
    return LowerVoorvoegsels(s, t);
}

bool SlaAdresgegevensOp(db::Database& db, const tabellen::RelatieRij& adres, const QString& vandaag)
{
    // The markers are positional, so each name added here needs its value pushed in the same
    // order.
    QStringList namen;
    std::vector<db::Value> waarden;
    for (const auto& l : AdresLijsten()) {
        namen << u'"' + QLatin1String(l.veld) + QStringLiteral("\" = ?");
        waarden.push_back(adres.*l.lid);
    }
    for (const auto& v : AdresVelden()) {
        namen << u'"' + QLatin1String(v.veld) + QStringLiteral("\" = ?");
        waarden.push_back(NullToBlank(adres.*v.lid));
    }
    // The search key is worked out anew from the company postcode and house number at each save,
    // so it cannot lag behind them; the invoice address plays no part in it.
    namen << QStringLiteral("\"MutatieDatum\" = ?") << QStringLiteral("\"PostcodeHuisnrIndex\" = ?");
    waarden.push_back(vandaag);
    waarden.push_back(PostcodeHuisnrIndex(NullToBlank(adres.Bedrijfspostkode), NullToBlank(adres.bedrijfshuisnr)));
    // The number comes last because the WHERE marker follows all those of the SET list.
    waarden.push_back(adres.relnr);
    db::Transaction tx(db);
    const int n = db.execute(
        QStringLiteral("UPDATE RelatieGegevens SET %1 WHERE relnr = ?").arg(namen.join(QStringLiteral(", "))), waarden);
    // The commit also runs when no row matched; n is then 0 and the caller gets false.
    tx.commit();
    return n > 0;
}

} // namespace tv::relations
