#include "shell/Hoofdmenu.h"

#include "common/Bestand.h"
#include "common/Session.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "shell/Administraties.h"

#include <QtCore/QDir>
#include <QtPrintSupport/QPrinterInfo>
#include <cmath>
#include <cstdlib>

namespace tv::shell {

using namespace tv::common;

void LeesPosities(Session& s, const db::Recordset& rs)
{
    s.PositiesGrbnr = rs.field(QStringLiteral("PositiesGrbnr")).toInt32();
    s.PositiesRelnr = rs.field(QStringLiteral("PositiesRelnr")).toInt32();
    s.PositiesArtnr = rs.field(QStringLiteral("PositiesArtnr")).toInt32();
    s.PositiesFaktnr = rs.field(QStringLiteral("PositiesFaktnr")).toInt32();
    s.PositiesBoeknr = rs.field(QStringLiteral("PositiesBoeknr")).toInt32();
    s.PositiesSubTelling = rs.field(QStringLiteral("PositiesSubTelling")).toInt32();
}

bool LeesUserGegevens(Session& s)
{
    db::Recordset& rs = s.UserGegevens();
    if (rs.recordCount() == 0)
        return false;
    rs.moveFirst();
    s.Denominatie = rs.field(QStringLiteral("Denominatie")).toInt32();
    LeesPosities(s, rs);
    s.SubadminSoort = rs.field(QStringLiteral("subadminsoort")).toInt32();
    s.BTWOptie = rs.field(QStringLiteral("BTWOptie")).toBool();
    return true;
}

namespace {

bool Leeg(Session& s, db::Recordset& (Session::*tabel)())
{
    try {
        return (s.*tabel)().recordCount() == 0;
    } catch (const db::DbError&) {
        return true; // a table the database lacks holds nothing
    }
}

} // namespace

QString ReminderVlaggen(Session& s, bool heeftPrinter)
{
    QString v(10, u'-');
    auto zet = [&](int pos) { v[pos - 1] = u'X'; };
    if (!heeftPrinter)
        zet(1);
    if (Leeg(s, &Session::Dagboek))
        zet(6);
    if (Leeg(s, &Session::RekeningSchema))
        zet(5);
    if (!s.VVBDataPad.trimmed().isEmpty()) {
        if (s.ZorbelKoppeling && !FileExistsNoCase(s.VVBDataPad, QStringLiteral("leden.mdb")))
            zet(2);
        if (s.TiskelKoppeling && !FileExistsNoCase(s.VVBDataPad, QStringLiteral("TiskelDB.MDB")))
            zet(2);
    }
    if (Leeg(s, &Session::Hoofdverdichting))
        zet(3);
    if (Leeg(s, &Session::Subverdichting))
        zet(4);
    const int jaar = s.HuidigBoekjaar.toInt();
    const QString volgend = MetSlash(s.RootPad) + s.HuidigAdminNr + QStringLiteral("%1").arg(jaar + 1, 4, 10, QChar(u'0'));
    if (FileExistsNoCase(volgend, QStringLiteral("TresvanaDB.MDB"))
        && QString::number(s.klok.vandaag().year()).rightJustified(4, u'0') != s.HuidigBoekjaar)
        zet(9);
    if (!Leeg(s, &Session::FaktuurMutaties))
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
    db::Recordset* rs = s.tabel(QStringLiteral("BTWKodering"));
    if (!rs)
        return;
    try {
        rs->moveFirst();
        while (!rs->eof()) {
            const QString oud = rs->field(QStringLiteral("BTWPercentage")).toString();
            if (!oud.trimmed().isEmpty()) {
                QString t = oud.trimmed();
                t.remove(u'%');
                t.replace(u',', u'.');
                bool ok = false;
                const double d = t.trimmed().toDouble(&ok);
                if (ok && !(d == std::floor(d) && std::fabs(d) > 1000)) {
                    // Two decimals, cut rather than rounded.
                    const long long honderdsten = static_cast<long long>(d * 100 + (d < 0 ? -1e-7 : 1e-7));
                    QString nieuw = QString::number(std::llabs(honderdsten) / 100) + s.DecimaalTeken
                                  + QString::number(std::llabs(honderdsten) % 100).rightJustified(2, u'0');
                    if (honderdsten < 0)
                        nieuw.prepend(u'-');
                    if (nieuw != oud) {
                        rs->edit();
                        rs->setField(QStringLiteral("BTWPercentage"), nieuw);
                        rs->update();
                    }
                }
            }
            rs->moveNext();
        }
    } catch (const db::DbError&) {
        // A percentage that cannot be written stays as it was.
    }
}

} // namespace tv::shell
