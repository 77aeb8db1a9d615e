/*
 * Finds last year's database beside this year's and turns its chart into report lines.
 * VorigJaarMap works out the folder, and InlezenVorigJaar passes a row of gates before it opens
 * the file. A missing folder, file or chart ends the reading without a message, while a database
 * that is in use or gives a database error ends it with one.
 */
#include "annual/VorigJaar.h"

#include "annual/JaarrapportWerkruimte.h"
#include "common/Aanwezigheid.h"
#include "common/Bestand.h"
#include "common/SessieKern.h"
#include "common/tabellen/Rekeningen.h"
#include "common/tabellen/Tellingen.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

namespace tv::annual {

QString VorigJaarMap(const QString& rootPad, const QString& adminNr, const QString& boekjaar)
{
    static const QRegularExpression twee(QStringLiteral("^[0-9]{2}$"));
    static const QRegularExpression vier(QStringLiteral("^[0-9]{4}$"));
    if (rootPad.isEmpty() || !twee.match(adminNr).hasMatch() || !vier.match(boekjaar).hasMatch())
        return {};
    // Year 2024 of administration 01 gives 012023. The padding keeps the year at four digits, as
    // 1000 less one is 999 and becomes 0999.
    const QString jaar = QString::number(boekjaar.toInt() - 1).rightJustified(4, u'0');
    return QDir(common::MetSlash(rootPad)).filePath(adminNr + jaar);
}

VorigJaarLezing InlezenVorigJaar(const common::Session& s)
{
    VorigJaarLezing uit;
    const QString map = VorigJaarMap(s.RootPad, s.HuidigAdminNr, s.HuidigBoekjaar);
    if (map.isEmpty() || !QFileInfo(map).isDir())
        return uit;
    const QString pad = common::BestaandBestandPad(map, common::DatabaseBestandsnaam);
    if (pad.isEmpty() || !QFileInfo(pad).isFile())
        return uit;
    // Not read while it is in use elsewhere where this program cannot share it.
    const common::Jaarbezoek bezoek = common::BezoekJaar(s, map);
    if (!bezoek.toegestaan) {
        uit.melding = VorigJaarFoutTekst + common::CrLf
                    + (bezoek.bezet.empty() ? common::GeenAanwezigheidTekst(bezoek.systeemFout)
                                            : common::InGebruikBijTekst(bezoek.bezet));
        return uit;
    }
    try {
        auto d = db::Database::open(pad, db::Database::Mode::ReadOnly);
        std::vector<tabellen::PknRekening> rekeningen;
        {
            // The count and the chart are read in one transaction, so both see the same state of
            // the database.
            db::ReadTransaction t(*d);
            // An empty chart gives the same result as no database: aanwezig stays false and
            // melding empty.
            if (tabellen::AantalRekeningen(*d) == 0)
                return uit;
            rekeningen = tabellen::LeesPknRekeningen(*d);
        }
        uit.regels.reserve(rekeningen.size());
        for (const tabellen::PknRekening& r : rekeningen)
            uit.regels.push_back(ImportRegelVan(r));
        uit.aanwezig = true;
    } catch (const db::DbError& e) {
        // Starting afresh drops whatever was filled in before the error, so a message never comes
        // with half a chart.
        uit = {};
        uit.melding = VorigJaarFoutTekst + common::CrLf + e.message();
    }
    return uit;
}

} // namespace tv::annual
