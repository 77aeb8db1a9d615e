// Sub-administration rows of entry lines (JournaalSubAdministratie) as the dialogs store them,
// for the tests of the dialogs and of the posting.
#pragma once

#include "platform/db/Currency.h"
#include "platform/db/Database.h"

#include <QtCore/QString>
#include <optional>

namespace tv::test {

struct SubAdminVelden {
    int soort = 0; // subadmsoort: 0 relation, 1 linked member, 7 own member
    QString relnr, faktnr;
    int relsoort = 0;
    Currency bedrag;
    QString lokaalNr, jaar;
    int fonds = 0, betaalwijze = 0, maand = 0;
    QString bankNr, postbankNr;
    double grootboeknr = 0;
    QString datumOntvangen;
    std::optional<bool> geboekt = false; // MutatieGeboekt; nothing stores Null
};

// A row of the entry line with key `sleutel` of document `boekstukNr` (zero-filled as stored).
inline void subAdminRegel(db::Database& d, const QString& sleutel, const QString& boekstukNr, const SubAdminVelden& v)
{
    d.execute(QStringLiteral("INSERT INTO JournaalSubAdministratie (BoekStukRecordTeller, BoekstukNr, subadmsoort, relnr, "
                             "FAKTNR, Relsoort, Bedrag, LokaalNr, Jaar, FondsNr, BETAALWIJZE, MaandBetaald, BankNr, "
                             "PostbankNr, Grootboeknr, MutatieGeboekt, datumOntvangen) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {db::Value(sleutel), db::Value(boekstukNr), db::Value(v.soort), db::Value(v.relnr), db::Value(v.faktnr),
               db::Value(v.relsoort), db::Value(v.bedrag), db::Value(v.lokaalNr), db::Value(v.jaar), db::Value(v.fonds),
               db::Value(v.betaalwijze), db::Value(v.maand), db::Value(v.bankNr), db::Value(v.postbankNr),
               db::Value(v.grootboeknr), v.geboekt ? db::Value(*v.geboekt) : db::Value(), db::Value(v.datumOntvangen)});
}

} // namespace tv::test
