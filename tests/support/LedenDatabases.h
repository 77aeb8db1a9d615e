// Member databases of the sister products for the tests: SQLite files with their tables in
// the layouts the link tells apart.
//
//     LedenDb::tiskel(map, 1).lid("1234").toezegging("1234", 2012, 3, euro(120), euro(30));
//     LedenDb::zorbel(map, 3, "200409").lid("1234");
#pragma once

#include "platform/db/Currency.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QtCore/QDir>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace tv::test {

class LedenDb {
public:
    // A Tiskel "TiskelDB.MDB" in `map`: layout 1 (Bydragen with LokaalNrIndex) or 2.
    static LedenDb tiskel(const QString& map, int layout, bool llrParticipatie = false)
    {
        LedenDb l(QDir(map).filePath(QStringLiteral("TiskelDB.MDB")), true, layout);
        auto& d = *l.db_;
        d.execute(QStringLiteral("CREATE TABLE Leden (LokaalNr TEXT(10) COLLATE NOCASE, PEKode TEXT(10), BankNr TEXT(12), "
                                 "PostbankNr TEXT(10), Achternaam TEXT(40))"));
        d.execute(QStringLiteral("CREATE UNIQUE INDEX Leden__PrimaryKey ON Leden (LokaalNr)"));
        d.execute(QStringLiteral("CREATE TABLE Kerkgegevens (Naam TEXT(40), LLRparticipatie BIT)"));
        d.execute(QStringLiteral("INSERT INTO Kerkgegevens VALUES ('Gemeente', ?)"), {db::Value(llrParticipatie)});
        for (const char* t : {"PostkodeTabel", "WijkGegevens", "SectieGegevens", "FondsGegevens", "Termijnen"})
            d.execute(QStringLiteral("CREATE TABLE %1 (Code INTEGER, Omschrijving TEXT(40))").arg(QLatin1String(t)));
        d.execute(QStringLiteral("CREATE TABLE Bydragen (Recordnummer INTEGER, LokaalNr TEXT(10) COLLATE NOCASE, "
                                 "PEKode TEXT(10), Jaar TEXT(4), %1 Fonds SMALLINT, Bedrag CURRENCY, "
                                 "bedragbetaald CURRENCY, SALDO CURRENCY, BETAALWIJZE SMALLINT, Termijnen SMALLINT, "
                                 "MaandenToezegging TEXT(12), MaandenBetaald TEXT(12), Opmerking TEXT(30), Rappel BIT, "
                                 "MutVerzendFlag BIT)")
                      .arg(layout == 1 ? QStringLiteral("LokaalNrIndex TEXT(12), JaarIndex TEXT(12),") : QString()));
        d.execute(QStringLiteral("CREATE INDEX Bydragen__Recordnummer ON Bydragen (Recordnummer)"));
        d.execute(layout == 1 ? QStringLiteral("CREATE INDEX Bydragen__LokaalNrIndex ON Bydragen (LokaalNrIndex)")
                              : QStringLiteral("CREATE INDEX Bydragen__LokaalNr ON Bydragen (LokaalNr)"));
        d.execute(QStringLiteral("CREATE TABLE Betaling (Recordnummer INTEGER, LokaalNr TEXT(10) COLLATE NOCASE, "
                                 "PEKode TEXT(10), Jaar TEXT(4), BoekstukNr TEXT(5), Betaaldatum TEXT(8), Fonds SMALLINT, "
                                 "Bedrag CURRENCY, MaandBetaald SMALLINT, Opmerking TEXT(30), MutVerzendFlag BIT)"));
        d.execute(QStringLiteral("CREATE INDEX Betaling__Recordnummer ON Betaling (Recordnummer)"));
        return l;
    }

    // A Zorbel "leden.mdb" in `map`: receipts of layout 1, 2 (LastEditor) or 3 (EbankIndex);
    // the version in Kerkgegevens.DatabaseVersion, or no such field (nullopt).
    static LedenDb zorbel(const QString& map, int layout, std::optional<QString> versie = QStringLiteral("200409"))
    {
        LedenDb l(QDir(map).filePath(QStringLiteral("leden.mdb")), false, layout);
        auto& d = *l.db_;
        d.execute(QStringLiteral("CREATE TABLE Leden (LokaalNr TEXT(10) COLLATE NOCASE, PEKode TEXT(10), BankNr TEXT(12), "
                                 "PostbankNr TEXT(10), Wijk TEXT(10), Wijkvoorkeur TEXT(10), Achternaam TEXT(40))"));
        d.execute(QStringLiteral("CREATE UNIQUE INDEX Leden__PrimaryKey ON Leden (LokaalNr)"));
        if (versie) {
            d.execute(QStringLiteral("CREATE TABLE Kerkgegevens (Naam TEXT(40), DatabaseVersion TEXT(10))"));
            d.execute(QStringLiteral("INSERT INTO Kerkgegevens VALUES ('Gemeente', ?)"),
                      {versie->isNull() ? db::Value() : db::Value(*versie)});
        } else {
            d.execute(QStringLiteral("CREATE TABLE Kerkgegevens (Naam TEXT(40))"));
            d.execute(QStringLiteral("INSERT INTO Kerkgegevens VALUES ('Gemeente')"));
        }
        for (const char* t : {"PostkodeTabel", "PostcodeTabel", "WijkGegevens", "Fondsen", "Termijnen"})
            d.execute(QStringLiteral("CREATE TABLE %1 (Code INTEGER, Omschrijving TEXT(40))").arg(QLatin1String(t)));
        const QString extra = layout >= 2 ? QStringLiteral(", OpnameDatum TEXT(8), MutDatum TEXT(8), LastEditor TEXT(50), "
                                                           "AantalEdits INTEGER, Ontvangen BIT, OntvangenDatum TEXT(8), "
                                                           "Verzonden BIT, verzenddatum TEXT(8), Notitie TEXT(255)")
                                          : QString();
        d.execute(QStringLiteral("CREATE TABLE Toezeggingen (Recordnummer INTEGER, LokaalNr TEXT(10) COLLATE NOCASE, "
                                 "PEKode TEXT(10), Jaar TEXT(4), LokaalNrJaarIndex TEXT(16), JaarLokaalNrIndex TEXT(16), "
                                 "FondsNr SMALLINT, Toezegging CURRENCY, BETAALWIJZE SMALLINT, Termijnen SMALLINT, "
                                 "MaandenToezegging TEXT(12), Opmerking TEXT(30), Rappel SMALLINT%1%2)")
                      .arg(extra, layout == 3 ? QStringLiteral(", Stapel SMALLINT") : QString()));
        d.execute(QStringLiteral("CREATE INDEX Toezeggingen__LokaalNrJaarIndex ON Toezeggingen (LokaalNrJaarIndex)"));
        d.execute(QStringLiteral("CREATE TABLE Ontvangsten (Recordnummer INTEGER, LokaalNr TEXT(10) COLLATE NOCASE, "
                                 "PEKode TEXT(10), Jaar TEXT(4), JaarLokaalNrIndex TEXT(16), BoekstukNr TEXT(10), "
                                 "DatumBetaald TEXT(8), FondsNr SMALLINT, bedragbetaald CURRENCY, MaandBetaald SMALLINT, "
                                 "RunNr TEXT(10), Opmerking TEXT(30)%1%2)")
                      .arg(layout >= 2 ? QStringLiteral(", Wijk TEXT(10), LastEditor TEXT(50), Ontvangen BIT, "
                                                        "OntvangenDatum TEXT(8), Verzonden BIT, verzenddatum TEXT(8), "
                                                        "Notitie TEXT(255)")
                                       : QString(),
                           layout == 3 ? QStringLiteral(", EbankIndex TEXT(20)") : QString()));
        d.execute(QStringLiteral("CREATE UNIQUE INDEX Ontvangsten__PrimaryKey ON Ontvangsten (Recordnummer)"));
        return l;
    }

    LedenDb& lid(const QString& lokaalNr, const QString& pekode = QStringLiteral("7"), const QString& wijk = QStringLiteral("3"),
                 const QString& wijkvoorkeur = QStringLiteral("-1"))
    {
        if (tiskel_)
            db_->execute(QStringLiteral("INSERT INTO Leden (LokaalNr, PEKode, BankNr) VALUES (?, ?, '111222333')"),
                         {db::Value(lokaalNr), db::Value(pekode)});
        else
            db_->execute(QStringLiteral("INSERT INTO Leden (LokaalNr, PEKode, BankNr, Wijk, Wijkvoorkeur) "
                                        "VALUES (?, ?, '111222333', ?, ?)"),
                         {db::Value(lokaalNr), db::Value(pekode), db::Value(wijk), db::Value(wijkvoorkeur)});
        return *this;
    }
    // The church fields of the members the annual report counts by, or of them those named;
    // before the first kerklid.
    LedenDb& kerkvelden(std::initializer_list<const char*> velden = {"Status", "KerkGezindte", "KerkStaat"})
    {
        for (const char* v : velden)
            db_->execute(QStringLiteral("ALTER TABLE Leden ADD COLUMN %1 SMALLINT").arg(QLatin1String(v)));
        return *this;
    }
    // Members (`aantal` alike) of that pastoral unit with their church state, status and
    // denomination (Null where not given); the fields the table lacks are left out.
    LedenDb& kerklid(const db::Value& pekode, const db::Value& kerkStaat, const db::Value& status = {},
                     const db::Value& kerkgezindte = {}, int aantal = 1)
    {
        auto q = db_->query(QStringLiteral("SELECT COUNT(*) FROM Leden"));
        q.next();
        const std::int64_t eerste = q.integer(0) + 1;
        QStringList velden{QStringLiteral("LokaalNr"), QStringLiteral("PEKode")};
        std::vector<db::Value> waarden{db::Value(), pekode};
        const std::pair<const char*, const db::Value*> kerk[] = {
            {"KerkStaat", &kerkStaat}, {"Status", &status}, {"KerkGezindte", &kerkgezindte}};
        for (const auto& [veld, waarde] : kerk)
            if (db_->tableInfo(QStringLiteral("Leden")).columnIndex(QLatin1String(veld)) >= 0) {
                velden << QLatin1String(veld);
                waarden.push_back(*waarde);
            }
        const QString sql = QStringLiteral("INSERT INTO Leden (%1) VALUES (%2)")
                                .arg(velden.join(u','), QStringList(velden.size(), QStringLiteral("?")).join(u','));
        db_->execute(QStringLiteral("BEGIN"));
        for (int i = 0; i < aantal; ++i) {
            waarden[0] = db::Value(QString::number(eerste + i));
            db_->execute(sql, waarden);
        }
        db_->execute(QStringLiteral("COMMIT"));
        return *this;
    }
    // A pledge; Tiskel with the amount pledged and paid, Zorbel with the amount pledged.
    LedenDb& toezegging(const QString& lokaalNr, int jaar, int fonds, Currency bedrag, Currency betaald = {},
                        const QString& maanden = QStringLiteral("------------"))
    {
        const QString lid8 = QStringLiteral("%1").arg(lokaalNr.toInt(), 8, 10, QLatin1Char('0'));
        const QString j = QString::number(jaar);
        auto q = db_->query(QStringLiteral("SELECT COALESCE(MAX(Recordnummer), 0) + 1 FROM %1")
                                .arg(tiskel_ ? QStringLiteral("Bydragen") : QStringLiteral("Toezeggingen")));
        q.next();
        const std::int64_t nr = q.integer(0);
        if (tiskel_ && layout_ == 1)
            db_->execute(QStringLiteral("INSERT INTO Bydragen (Recordnummer, LokaalNr, Jaar, LokaalNrIndex, JaarIndex, Fonds, "
                                        "Bedrag, bedragbetaald, SALDO, MaandenToezegging, MaandenBetaald) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {db::Value(nr), db::Value(lokaalNr), db::Value(j), db::Value(lid8 + j), db::Value(j + lid8),
                          db::Value(fonds), db::Value(bedrag), db::Value(betaald), db::Value(bedrag - betaald),
                          db::Value(maanden), db::Value(maanden)});
        else if (tiskel_)
            db_->execute(QStringLiteral("INSERT INTO Bydragen (Recordnummer, LokaalNr, Jaar, Fonds, Bedrag, bedragbetaald, "
                                        "SALDO, MaandenToezegging, MaandenBetaald) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {db::Value(nr), db::Value(lokaalNr), db::Value(j), db::Value(fonds), db::Value(bedrag),
                          db::Value(betaald), db::Value(bedrag - betaald), db::Value(maanden), db::Value(maanden)});
        else
            db_->execute(QStringLiteral("INSERT INTO Toezeggingen (Recordnummer, LokaalNr, Jaar, LokaalNrJaarIndex, "
                                        "JaarLokaalNrIndex, FondsNr, Toezegging, MaandenToezegging) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                         {db::Value(nr), db::Value(lokaalNr), db::Value(j), db::Value(lid8 + j), db::Value(j + lokaalNr),
                          db::Value(fonds), db::Value(bedrag), db::Value(maanden)});
        return *this;
    }
    // A receipt with that number (to start the numbering elsewhere than 1).
    LedenDb& ontvangst(std::int64_t recordnummer)
    {
        db_->execute(QStringLiteral("INSERT INTO %1 (Recordnummer, LokaalNr) VALUES (?, '1')")
                         .arg(tiskel_ ? QStringLiteral("Betaling") : QStringLiteral("Ontvangsten")),
                     {db::Value(recordnummer)});
        return *this;
    }
    const QString& pad() const { return pad_; }
    // Closes the file (the link opens it itself).
    void sluit() { db_.reset(); }

private:
    LedenDb(QString pad, bool tiskel, int layout) : pad_(std::move(pad)), tiskel_(tiskel), layout_(layout)
    {
        db_ = db::Database::create(pad_);
    }
    QString pad_;
    bool tiskel_;
    int layout_;
    std::unique_ptr<db::Database> db_;
};

} // namespace tv::test
