// An administration with its identity record and the registry keys, for the settings tests.
#pragma once

#include "common/SessieKern.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/registry/Registry.h"
#include "support/Fixture.h"

#include <QtCore/QDir>
#include <gtest/gtest.h>

using namespace tv::registry;
using namespace tv::common;

namespace tv::test {

// Seeds a test administration with one identity record and an empty settings key under both
// registry roots before the test body runs. The helpers then add ledger accounts and read back
// what the settings code stored, through the same session and registry that code uses.
struct InstellingenAdministratie : TestAdministratie {
    InstellingenAdministratie()
    {
        db::Recordset& a = session.AdminGegevens();
        a.addNew();
        a.setField("Administratienummer", "01");
        a.setField("Naam", "Kerk Centrum");
        a.setField("Adres", "Kerkstraat");
        a.setField("Huisnummer", "12");
        // Stored without a space; the settings screen shows it as "1234 AB".
        a.setField("Postkode", "1234AB");
        a.setField("Woonplaats", "UTRECHT");
        a.setField("Boekjaar", "2012");
        a.update();
        registry.CreateRegistryKey(HKEY_CURRENT_USER, RegistrySleutel);
        registry.CreateRegistryKey(HKEY_LOCAL_MACHINE, RegistrySleutel);
    }
    // The number is stored as given, so pass it at full width: with a width of 4, typing "12"
    // finds "0012". Kind 0 passes as a balance account, kind 1 is refused.
    void rekening(const QString& nr, const QString& oms, int soort)
    {
        db::Recordset& r = session.RekeningSchema();
        r.addNew();
        r.setField("GrootboekReknr", nr);
        r.setField("Omschrijving", oms);
        r.setField("SoortRek", soort);
        r.update();
    }
    db::Value veld(const char* naam)
    {
        db::Recordset& u = session.UserGegevens();
        // This moves the session's shared recordset, so a caller's own position in it is lost.
        u.moveFirst();
        return u.field(QString::fromLatin1(naam));
    }
    QString reg(RegistryRoot root, const QString& naam) { return registry.GetRegistryValue(root, RegistrySleutel, naam); }
};

// A member database in the program's own format: the congregation table with one record.
inline void maakLedenDatabase(const QString& folder, const QString& bestand, const QString& kerk, const QString& plaats)
{
    QDir().mkpath(folder);
    // The folder comes without a trailing slash, as one is added here.
    auto db = db::Database::create(folder + u'/' + bestand);
    db->execute(QStringLiteral("CREATE TABLE Kerkgegevens (Kerknaam TEXT, Woonplaats TEXT)"));
    db->execute(QStringLiteral("INSERT INTO Kerkgegevens VALUES (?, ?)"), {db::Value(kerk), db::Value(plaats)});
}

} // namespace tv::test
