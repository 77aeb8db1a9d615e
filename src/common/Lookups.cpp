#include "common/Lookups.h"

#include "common/Session.h"
#include "common/Tekst.h"
#include "platform/db/Recordset.h"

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
    // Every step is tried on its own: a field the table lacks is simply not written.
    db::Recordset& admin = s.AdminGegevens();
    try {
        if (admin.recordCount() > 0) {
            admin.moveFirst();
            while (!admin.eof()) {
                try {
                    admin.remove();
                } catch (const db::DbError&) {
                }
                admin.moveNext();
            }
        }
    } catch (const db::DbError&) {
    }
    const bool metVersieDatum = FindVeld(admin, QStringLiteral("VersieDatum"));
    db::Recordset* user = nullptr;
    try {
        user = &s.UserGegevens();
        user->moveFirst();
    } catch (const db::DbError&) {
        user = nullptr;
    }
    auto uit = [&](const char* veld) -> db::Value {
        try {
            return user && user->hasCurrent() ? user->field(QLatin1String(veld)) : db::Value();
        } catch (const db::DbError&) {
            return {};
        }
    };
    auto zet = [&](const char* veld, const db::Value& v) {
        try {
            admin.setField(QLatin1String(veld), v);
        } catch (const db::DbError&) {
        }
    };
    try {
        admin.addNew();
        zet("Administratienummer", s.HuidigAdminNr);
        zet("Naam", uit("Naam"));
        zet("Adres", uit("Adres"));
        zet("Huisnummer", uit("Huisnummer"));
        zet("Postkode", uit("Postkode"));
        zet("Woonplaats", uit("Woonplaats"));
        zet("Boekjaar", s.HuidigBoekjaar);
        zet("VersieNr", QStringLiteral("2008"));
        if (metVersieDatum)
            zet("VersieDatum", DataVersieDatum);
        admin.update();
        admin.setBookmark(admin.lastModified());
    } catch (const db::DbError&) {
        admin.cancelUpdate();
    }
}

QString GetDagboekOmschrijving(Session& s, const QString& dagboekKode)
{
    QString result = QStringLiteral("(n/a)");
    db::Recordset& rs = s.Dagboek();
    if (rs.recordCount() > 0) {
        rs.setIndex(QStringLiteral("PrimaryKey"));
        if (rs.seek(QStringLiteral("="), dagboekKode))
            result = rs.field(QStringLiteral("Omschrijving")).toString().trimmed();
        else
            rs.moveFirst();
    }
    return result;
}

QString GetGrootboekOmschrijving(Session& s, const QString& grootboekReknr, const QString& fallback)
{
    QString result = fallback.isEmpty() ? QStringLiteral("(n/a)") : fallback;
    db::Recordset& rs = s.RekeningSchema();
    if (rs.recordCount() > 0) {
        rs.setIndex(QStringLiteral("PrimaryKey"));
        if (rs.seek(QStringLiteral("="), grootboekReknr))
            result = rs.field(QStringLiteral("Omschrijving")).toString().trimmed();
        else
            rs.moveFirst();
    }
    return result;
}

namespace {

// Seeks `key` on "PrimaryKey" and comes back on the found record under the caller's index.
bool seekKeepingIndex(db::Recordset& rs, const QString& key)
{
    const QString vorige = rs.index();
    rs.setIndex(QStringLiteral("PrimaryKey"));
    if (!rs.seek(QStringLiteral("="), key)) {
        rs.setIndex(vorige);
        return false;
    }
    const std::int64_t bm = rs.bookmark();
    rs.setIndex(vorige.isEmpty() ? QStringLiteral("PrimaryKey") : vorige);
    rs.setBookmark(bm);
    return true;
}

} // namespace

bool SeekRelatie(Session& s, const QString& relnr) { return seekKeepingIndex(s.RelatieGegevens(), relnr); }

bool SeekLid(Session& s, const QString& sleutel) { return seekKeepingIndex(s.LedenGegevens(), sleutel); }

QString GetWijknaam(db::Recordset* wijk, const QString& wijkKode)
{
    // Read as a number the way the original did: leading digits only.
    const QString code = wijkKode.trimmed();
    int i = 0;
    if (i < code.size() && (code[i] == u'-' || code[i] == u'+'))
        ++i;
    const int start = i;
    while (i < code.size() && code[i].isDigit())
        ++i;
    const bool leesbaar = i > start;
    const long long waarde = leesbaar ? code.mid(start, i - start).toLongLong() : 0;
    if (waarde == 0 && wijkKode != u"0")
        return {};
    if (!wijk || wijk->recordCount() == 0)
        return {};
    wijk->setIndex(QStringLiteral("PrimaryKey"));
    if (wijk->seek(QStringLiteral("="), wijkKode))
        return wijk->field(QStringLiteral("Wijknaam")).toString().trimmed();
    return {};
}

QString GetFaktuurDagboek(Session& s, const QString& omschrijving, QString& boekstukNr, QString& periode,
                          QString& soortRegel)
{
    boekstukNr.clear();
    periode.clear();
    soortRegel.clear();
    db::Recordset& rs = s.Dagboek();
    if (rs.recordCount() == 0)
        return {};
    rs.setIndex(QStringLiteral("Omschrijving"));
    if (!rs.seek(QStringLiteral("="), omschrijving))
        return {};
    boekstukNr = PadLeftZeros(qint32(rs.field(QStringLiteral("BoekstukNr")).toInt() + 1), s.PositiesBoeknr);
    periode = rs.field(QStringLiteral("Periodenummer")).toString();
    soortRegel = rs.field(QStringLiteral("Omschrijving")).toString().left(7).toLower() == u"verkoop"
                     ? QStringLiteral("--> Inboeken van debiteurfacturen.")
                     : QStringLiteral("--> Inboeken van crediteurfacturen.");
    return rs.field(QStringLiteral("DagboekKode")).toString();
}

} // namespace tv::common
