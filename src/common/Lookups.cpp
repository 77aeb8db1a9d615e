/*
 * Looks up journals, members and districts for a session and rewrites the administration's
 * identity record. Journal lookups go through the tabellen readers, while the member and district
 * lookups seek on the primary key and so move the recordset they use. A miss comes back as false,
 * an empty text or a placeholder; exceptions pass on to the caller.
 */
#include "common/Lookups.h"

#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/tabellen/Dagboeken.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

namespace tv::common {

bool FindVeld(const db::Recordset& rs, const QString& veldnaam)
{
    for (int i = 0; i < rs.fieldCount(); ++i)
        if (rs.fieldName(i).toLower() == veldnaam.toLower())
            return true;
    return false;
}

void WriteAdminGegevens(Session& s)
{
    db::Recordset& admin = s.AdminGegevens();
    db::Recordset& user = s.UserGegevens();
    user.moveFirst();
    // A field the table of an older layout lacks is simply not written (or read as empty).
    auto uit = [&](const char* veld) -> db::Value {
        const QString naam = QLatin1String(veld);
        return user.hasCurrent() && FindVeld(user, naam) ? user.field(naam) : db::Value();
    };
    auto zet = [&](const char* veld, const db::Value& v) {
        const QString naam = QLatin1String(veld);
        if (FindVeld(admin, naam))
            admin.setField(naam, v);
    };
    // The old records go and the new one comes in one transaction: a failing step leaves the
    // table as it was and reaches the caller.
    db::Transaction tx(admin.database());
    try {
        // Removing every record, not just the first, leaves exactly one even if the table held
        // several.
        for (admin.moveFirst(); !admin.eof(); admin.moveNext())
            admin.remove();
        admin.addNew();
        zet("Administratienummer", s.HuidigAdminNr);
        zet("Naam", uit("Naam"));
        zet("Adres", uit("Adres"));
        zet("Huisnummer", uit("Huisnummer"));
        zet("Postkode", uit("Postkode"));
        zet("Woonplaats", uit("Woonplaats"));
        zet("Boekjaar", s.HuidigBoekjaar);
        zet("VersieNr", QStringLiteral("2008"));
        zet("VersieDatum", DataVersieDatum);
        admin.update();
        tx.commit();
    } catch (...) {
        // Drops the record begun by addNew, so the recordset is not left half way through an edit;
        // the uncommitted transaction ends when tx goes out of scope.
        admin.cancelUpdate();
        throw;
    }
    admin.setBookmark(admin.lastModified());
}

QString GetDagboekOmschrijving(Session& s, const QString& dagboekKode)
{
    const auto d = tabellen::LeesDagboek(s.database(), dagboekKode);
    return d ? d->Omschrijving.trimmed() : QStringLiteral("(n/a)");
}

namespace {

// Seeks `key` on "PrimaryKey" and comes back on the found record under the caller's index.
bool seekKeepingIndex(db::Recordset& rs, const QString& key)
{
    const QString vorige = rs.index();
    rs.setIndex(QStringLiteral("PrimaryKey"));
    // On a miss only the index goes back, not the earlier position.
    if (!rs.seek(QStringLiteral("="), key)) {
        rs.setIndex(vorige);
        return false;
    }
    // The bookmark carries the found record across the index change, which may lose the position.
    // A recordset that had no index keeps PrimaryKey.
    const std::int64_t bm = rs.bookmark();
    rs.setIndex(vorige.isEmpty() ? QStringLiteral("PrimaryKey") : vorige);
    rs.setBookmark(bm);
    return true;
}

} // namespace

bool SeekLid(Session& s, const QString& sleutel) { return seekKeepingIndex(s.LedenGegevens(), sleutel); }

QString GetWijknaam(db::Recordset* wijk, const QString& wijkKode)
{
    // Read as a number from its leading digits after an optional sign ("12a" is 12, "a12" none).
    const QString code = wijkKode.trimmed();
    int i = 0;
    if (i < code.size() && (code[i] == u'-' || code[i] == u'+'))
        ++i;
    const int start = i;
    while (i < code.size() && code[i].isDigit())
        ++i;
    const bool leesbaar = i > start;
    const long long waarde = leesbaar ? code.mid(start, i - start).toLongLong() : 0;
    // A code that reads as zero is refused unless it is exactly "0": "00", "a12" and an empty code
    // give no name. "12a" passes and is then sought whole, not as 12.
    if (waarde == 0 && wijkKode != u"0")
        return {};
    if (!wijk || wijk->recordCount() == 0)
        return {};
    // Unlike SeekLid, this leaves the recordset on PrimaryKey.
    wijk->setIndex(QStringLiteral("PrimaryKey"));
    if (wijk->seek(QStringLiteral("="), wijkKode))
        return wijk->field(QStringLiteral("Wijknaam")).toString().trimmed();
    return {};
}

QString GetFaktuurDagboek(Session& s, const QString& omschrijving, QString& boekstukNr, QString& periode,
                          QString& soortRegel)
{
    // Cleared first, so a miss leaves no values of an earlier journal.
    boekstukNr.clear();
    periode.clear();
    soortRegel.clear();
    const auto d = tabellen::LeesDagboekMetOmschrijving(s.database(), omschrijving);
    if (!d)
        return {};
    // The next number is one above the stored one: "0041" gives 42, padded to PositiesBoeknr. Text
    // that is no number counts as 0 and gives 1.
    boekstukNr = PadLeftZeros(qint32(d->BoekstukNr.trimmed().toInt() + 1), s.PositiesBoeknr);
    periode = d->Periodenummer;
    soortRegel = d->Omschrijving.left(7).toLower() == u"verkoop" ? QStringLiteral("--> Inboeken van debiteurfacturen.")
                                                                 : QStringLiteral("--> Inboeken van crediteurfacturen.");
    return QString::number(d->DagboekKode);
}

} // namespace tv::common
