/*
 * Keeps the session in step with the settings record, works out the reminders and tidies the VAT
 * percentages. ReminderVlaggen gathers the state of the administration into a text of ten marks,
 * and ReminderRegels turns such a text into the lines to show, so both depend on the same
 * positions. LeesUserGegevens and FormatBTWPercentages work on the session's open database; only
 * the latter tests that it is open.
 */
#include "shell/Hoofdmenu.h"

#include "common/Bestand.h"
#include "common/Ledenkoppeling.h"
#include "common/SessieKern.h"
#include "common/tabellen/BTWKoderingen.h"
#include "common/tabellen/Tellingen.h"
#include "common/tabellen/UserGegevens.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "shell/Administraties.h"

#include <QtCore/QDir>
#include <QtPrintSupport/QPrinterInfo>
#include <cmath>
#include <cstdlib>

namespace tv::shell {

using namespace tv::common;

void LeesPosities(Session& s, const tabellen::UserGegevensRij& u)
{
    s.breedtes() = u;
}

// The test for a record comes before anything is copied, so on false the session keeps its earlier
// values.
bool LeesUserGegevens(Session& s)
{
    if (!tabellen::HeeftUserGegevens(s.database()))
        return false;
    const tabellen::UserGegevensRij u = tabellen::LeesUserGegevens(s.database());
    s.Denominatie = u.Denominatie;
    LeesPosities(s, u);
    s.SubadminSoort = u.subadminsoort;
    s.BTWOptie = u.BTWOptie;
    return true;
}

QString ReminderVlaggen(Session& s, bool heeftPrinter)
{
    QString v(10, u'-');
    // Positions count from 1, while the text and the array in ReminderRegels count from 0: zet(9)
    // marks index 8.
    auto zet = [&](int pos) { v[pos - 1] = u'X'; };
    if (!heeftPrinter)
        zet(1);
    // Without an open database, or in one that lacks the table, a table counts as empty.
    db::Database* d = s.DatabaseOpen() ? &s.database() : nullptr;
    // Takes one of the table checks as a function pointer, so that every check gets the same
    // treatment of a closed database or a database error.
    const auto leeg = [d](bool (*heeft)(db::Database&)) {
        try {
            return !d || !heeft(*d);
        } catch (const db::DbError&) {
            return true;
        }
    };
    if (leeg(tabellen::HeeftDagboeken))
        zet(6);
    if (leeg(tabellen::HeeftRekeningen))
        zet(5);
    if (!s.VVBDataPad.trimmed().isEmpty()) {
        if (s.koppeling.ZorbelKoppeling && !FileExistsNoCase(s.VVBDataPad, QStringLiteral("leden.mdb")))
            zet(2);
        if (s.koppeling.TiskelKoppeling && !FileExistsNoCase(s.VVBDataPad, QStringLiteral("TiskelDB.MDB")))
            zet(2);
    }
    if (leeg(tabellen::HeeftHoofdverdichtingen))
        zet(3);
    if (leeg(tabellen::HeeftSubverdichtingen))
        zet(4);
    // Flag 9 looks for the database of the following year: administration "001" in year "2025"
    // gives the folder "0012026" under RootPad. It is set only if that database exists and the
    // open year is not the calendar year.
    const int jaar = s.HuidigBoekjaar.toInt();
    const QString volgend = MetSlash(s.RootPad) + s.HuidigAdminNr + QStringLiteral("%1").arg(jaar + 1, 4, 10, QChar(u'0'));
    if (FileExistsNoCase(volgend, QStringLiteral("TresvanaDB.MDB"))
        && QString::number(s.klok.vandaag().year()).rightJustified(4, u'0') != s.HuidigBoekjaar)
        zet(9);
    // The one table check that is reversed: rows are the reason to warn, so a table that cannot be
    // read leaves the flag off.
    if (!leeg(tabellen::HeeftFaktuurMutaties))
        zet(8);
    return v;
}

QStringList ReminderRegels(const QString& vlaggen)
{
    static const char* teksten[10] = {
        "Er is geen printer aangesloten.",
        "De folder van het VVB pakket is incorrect.",
        "Er zijn nog geen hoofdverdichtingen.",
        "Er zijn nog geen subverdichtingen.",
        "Er zijn nog geen grootboekrekeningen.",
        "Er zijn nog geen dagboeken.",
        nullptr,
        "Factuurmutaties zijn niet doorgeboekt!",
        "Controleer het gekozen boekjaar.",
        nullptr,
    };
    QStringList regels;
    for (int i = 0; i < vlaggen.size() && i < 10; ++i) {
        if (vlaggen[i].toUpper() != u'X' || !teksten[i] || regels.size() >= 8)
            continue;
        // Index 8 is the fiscal-year check. Seven texts can come before it, and if all seven are
        // set this one is dropped.
        if (i == 8 && regels.size() >= 7)
            continue;
        regels << QString::fromUtf8(teksten[i]);
    }
    return regels;
}

bool HeeftPrinter()
{
    // Only real printers count, not the PDF writer.
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

void FormatBTWPercentages(Session& s)
{
    if (!s.DatabaseOpen() || !s.database().hasTable(QStringLiteral("BTWKodering")))
        return;
    db::Database& db = s.database();
    try {
        for (const tabellen::BTWKoderingRij& c : tabellen::LeesBTWKoderingen(db)) {
            const QString& oud = c.BTWPercentage;
            if (!oud.trimmed().isEmpty()) {
                QString t = oud.trimmed();
                t.remove(u'%');
                t.replace(u',', u'.');
                bool ok = false;
                const double d = t.trimmed().toDouble(&ok);
                // Large whole numbers are left out, which also keeps a huge value from overflowing
                // the conversion to long long below.
                if (ok && !(d == std::floor(d) && std::fabs(d) > 1000)) {
                    // Two decimals, cut rather than rounded.
                    const long long honderdsten = static_cast<long long>(d * 100 + (d < 0 ? -1e-7 : 1e-7));
                    // The sign is left off here and added afterwards, because a whole part of 0
                    // cannot carry it: "-0,5" gives -50 hundredths, then "0,50", then "-0,50". The
                    // small addition above keeps 0.29 * 100, which is just under 29 in binary,
                    // from being cut to 28.
                    QString nieuw = QString::number(std::llabs(honderdsten) / 100) + s.DecimaalTeken
                                  + QString::number(std::llabs(honderdsten) % 100).rightJustified(2, u'0');
                    if (honderdsten < 0)
                        nieuw.prepend(u'-');
                    if (nieuw != oud)
                        db.execute(QStringLiteral("UPDATE BTWKodering SET BTWPercentage = ? WHERE BTWKODE = ?"),
                                  {nieuw, c.BTWKODE});
                }
            }
        }
    } catch (const db::DbError&) {
        // A percentage that cannot be written stays as it was.
    }
}

} // namespace tv::shell
