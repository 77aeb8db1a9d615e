#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/db/Transaction.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

using namespace tv;
using namespace tv::db;

namespace {

// The bank-account fields as a book of version 5 has them, before they took an IBAN.
struct OudVeld {
    const char* tabel;
    const char* veld;
    int lengte;
};
const OudVeld OudeBankvelden[] = {
    {"Dagboek", "Bankrekening", 10},          {"RelatieGegevens", "PostbankNr", 10},
    {"RelatieGegevens", "BankNr", 12},        {"UserGegevens", "GiroNr", 10},
    {"UserGegevens", "BankNr", 12},           {"UserGegevens", "incassorekening", 12},
    {"JournaalSubAdministratie", "BankNr", 12}, {"JournaalSubAdministratie", "PostbankNr", 10},
    {"LedenGegevens", "BankNr", 12},          {"LedenGegevens", "PostbankNr", 10},
};

// A book of version 5: today's tables with the old lengths of the bank-account fields.
void MaakBoekVersie5(const QString& pad)
{
    auto db = Database::create(pad);
    Transaction tx(*db);
    for (TableDef t : schemaTables()) {
        for (FieldDef& f : t.fields)
            for (const OudVeld& o : OudeBankvelden)
                if (std::strcmp(t.name, o.tabel) == 0 && std::strcmp(f.name, o.veld) == 0)
                    f.size = o.lengte;
        for (const QString& sql : createStatements(t))
            db->execute(sql);
    }
    // Rows added out of key order, so that a copy in key order would show; the bank numbers
    // in every form stored books hold.
    db->execute(QStringLiteral(
        "INSERT INTO RelatieGegevens (relnr, Relsoort, bedrijfsnaam, BankNr, PostbankNr) VALUES "
        "('0003', 0, 'Kerk', '123456789', ''), ('0001', 1, 'Drukker', '0123456789', '1234567'), "
        "('0002', 0, 'Bakker', '12.34.56.789', NULL), ('0005', 0, 'Dubbel', '123456789', 'P7654321');"
        "DELETE FROM RelatieGegevens WHERE bedrijfsnaam = 'Bakker';"
        "INSERT INTO RelatieGegevens (relnr, bedrijfsnaam, BankNr) VALUES ('0004', 'Koster', '1234.567.890');"
        "INSERT INTO Dagboek (DagboekKode, Omschrijving, Bankrekening) VALUES (3, 'Bank', '123456789'), "
        "(1, 'Kas', NULL);"
        "INSERT INTO UserGegevens (Naam, GiroNr, BankNr, incassorekening) VALUES "
        "('Gemeente', '1234567', '12.34.56.789', '0123456789');"
        "INSERT INTO JournaalSubAdministratie (BoekstukNr, BankNr, PostbankNr, Bedrag) VALUES ('7', '123456789', '', 1250000);"
        "INSERT INTO LedenGegevens (Regnr, BankNr, PostbankNr) VALUES ('12', '0123456789', '12345');"));
    tx.commit();
    db->setUserVersion(5);
}

// Every row of every table with its row number, as text.
std::map<QString, std::vector<QString>> Inhoud(Database& db)
{
    std::map<QString, std::vector<QString>> r;
    for (const TableDef& t : schemaTables()) {
        auto q = db.query(QStringLiteral("SELECT rowid, * FROM \"%1\" ORDER BY rowid").arg(QLatin1String(t.name)));
        auto& rijen = r[QLatin1String(t.name)];
        while (q.next()) {
            QString rij;
            for (int c = 0; c < q.columnCount(); ++c)
                rij += (q.value(c).isNull() ? QStringLiteral("<null>") : q.value(c).toString()) + u'|';
            rijen.push_back(rij);
        }
    }
    return r;
}

TEST(Migration, ABookOfVersion5KeepsEveryStoredNumberAndTakesAnIban)
{
    QTemporaryDir dir;
    const QString pad = dir.filePath(QStringLiteral("TresvanaDB.mdb"));
    MaakBoekVersie5(pad);
    std::map<QString, std::vector<QString>> voor;
    {
        auto db = Database::open(pad);
        voor = Inhoud(*db);
        // The old layout refuses an IBAN, as the book of today does.
        auto rs = db->openTable(QStringLiteral("RelatieGegevens"));
        rs->addNew();
        EXPECT_THROW(rs->setField(QStringLiteral("BankNr"), Value(QStringLiteral("NL44RABO0123456789"))), DbError);
        rs->cancelUpdate();
    }
    {
        auto db = Database::open(pad);
        migrate(*db);
        EXPECT_EQ(db->userVersion(), schemaVersion());
    }
    auto db = Database::open(pad);
    // Every value and row number as it was, the layout the program's own, the indexes there.
    EXPECT_EQ(Inhoud(*db), voor);
    EXPECT_EQ(SchemaAfwijking(*db), QString());
    for (const OudVeld& o : OudeBankvelden) {
        const TableInfo& info = db->tableInfo(QLatin1String(o.tabel));
        for (const ColumnInfo& c : info.columns)
            if (c.name == QLatin1String(o.veld)) {
                EXPECT_EQ(c.size, 34) << o.tabel << "." << o.veld;
            }
    }
    // The index on the bank number finds the stored numbers in the order they were added.
    auto q = db->query(QStringLiteral("SELECT bedrijfsnaam FROM RelatieGegevens INDEXED BY \"RelatieGegevens__BankNr\" "
                                      "WHERE BankNr = '123456789' ORDER BY BankNr, rowid"));
    std::vector<QString> namen;
    while (q.next())
        namen.push_back(q.value(0).toString());
    EXPECT_EQ(namen, (std::vector<QString>{QStringLiteral("Kerk"), QStringLiteral("Dubbel")}));
    // An IBAN of the longest kind now fits.
    auto rs = db->openTable(QStringLiteral("RelatieGegevens"));
    rs->addNew();
    rs->setField(QStringLiteral("relnr"), Value(QStringLiteral("0006")));
    rs->setField(QStringLiteral("BankNr"), Value(QStringLiteral("MT84MALT011000012345MTLCAST001S")));
    rs->update();
    // A second opening changes nothing more.
    const auto na = Inhoud(*db);
    migrate(*db);
    EXPECT_EQ(Inhoud(*db), na);
}

// A book of version 19: its posted statement lines without the entry's reference and amount, and
// no table of the own SEPA batches; both come, the lines posted stay as they were.
TEST(Migration, ABookOfVersion19KeepsItsPostedStatementLinesAndTakesTheEntriesFields)
{
    QTemporaryDir dir;
    const QString pad = dir.filePath(QStringLiteral("TresvanaDB.mdb"));
    {
        auto db = Database::create(pad);
        Transaction tx(*db);
        for (TableDef t : schemaTables()) {
            if (std::strcmp(t.name, "Betaalbestandposten") == 0)
                continue;
            if (std::strcmp(t.name, "Telebankregels") == 0)
                std::erase_if(t.fields, [](const auto& v) {
                    return std::strcmp(v.name, "Postreferentie") == 0 || std::strcmp(v.name, "Postbedrag") == 0
                           || std::strcmp(v.name, "EindeTotEinde") == 0 || std::strcmp(v.name, "Verrekend") == 0
                           || std::strcmp(v.name, "Uitzoekrest") == 0;
                });
            for (const QString& sql : createStatements(t))
                db->execute(sql);
        }
        db->execute(QStringLiteral("INSERT INTO Telebankregels (Rekening, Boekdatum, Zijde, Bedrag, Bankreferentie, DagboekKode, "
                                   "BoekstukNr, Boekingsjaar) VALUES ('123456789', '20260302', 'C', 12668000, 'R-1', 5, "
                                   "'000042', '2026')"));
        tx.commit();
        db->setUserVersion(19);
    }
    auto db = Database::open(pad);
    migrate(*db);
    EXPECT_EQ(db->userVersion(), schemaVersion());
    EXPECT_EQ(SchemaAfwijking(*db), QString());
    auto q = db->query(QStringLiteral("SELECT Bankreferentie, Bedrag, Postreferentie IS NULL, Postbedrag IS NULL FROM Telebankregels"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("R-1"));
    EXPECT_EQ(q.currency(1), Currency::fromRaw(12668000));
    EXPECT_EQ(q.integer(2), 1);
    EXPECT_EQ(q.integer(3), 1);
    EXPECT_FALSE(q.next());
    // A second opening changes nothing.
    migrate(*db);
    EXPECT_EQ(SchemaAfwijking(*db), QString());
}

TEST(Migration, WideningLeavesAWiderOrMissingFieldAlone)
{
    QTemporaryDir dir;
    auto db = Database::create(dir.filePath(QStringLiteral("t.mdb")));
    db->execute(QStringLiteral("CREATE TABLE \"T\" (\"A\" TEXT(50) COLLATE NOCASE, \"B\" TEXT(5)); "
                               "INSERT INTO T VALUES ('x', 'y')"));
    const auto sqlVan = [&] {
        auto q = db->query(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'T'"));
        q.next();
        return q.value(0).toString();
    };
    const QString voor = sqlVan();
    VerbreedTekstvelden(*db, QStringLiteral("T"), {QStringLiteral("A"), QStringLiteral("C")}, 34);
    EXPECT_EQ(sqlVan(), voor);
    VerbreedTekstvelden(*db, QStringLiteral("Geen"), {QStringLiteral("A")}, 34);
    VerbreedTekstvelden(*db, QStringLiteral("t"), {QStringLiteral("b")}, 34);
    EXPECT_EQ(sqlVan(), QStringLiteral("CREATE TABLE \"T\" (\"A\" TEXT(50) COLLATE NOCASE, \"B\" TEXT(34))"));
    auto q = db->query(QStringLiteral("SELECT A, B FROM T"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toString(), u"y");
}

} // namespace
