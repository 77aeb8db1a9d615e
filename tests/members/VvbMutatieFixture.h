// The mutation file of a linked member administration: records of 79 bytes built field by
// field, written in the temporary folder, and an administration to post them in: the bank
// journal 2 on account 1100 (the journal the records name), the journal 8 "Bijdragen" on
// 8100, the memorial journal 1 without an account and journal 9 whose account is not in the
// chart; balances on 1100 and 8100 so that a change shows; document numbers of 3 positions.
#pragma once

#include "common/Ledenkoppeling.h"
#include "common/SessieKern.h"
#include "members/VvbMutatiebestand.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "support/Administratie.h"
#include "support/Bedragen.h"
#include "support/DatabaseDump.h"
#include "support/Fixture.h"
#include "support/Invarianten.h"
#include "support/Mapinhoud.h"

#include <gtest/gtest.h>

#include <optional>

namespace tv::test {

// One record; every field blank-padded to its width (the amount right-aligned).
struct VvbRecord {
    const char* periode = " 3";
    const char* dagboek = "02";
    const char* boekstuk = "12";
    const char* datum = "20120305";
    const char* omschrijving = "Kerkelijke bijdrage";
    const char* bedrag = "10,00";
    const char* dc = "C";
    const char* relatie = "  00042";
};

inline QByteArray VvbRecordBytes(const VvbRecord& r)
{
    QByteArray b = QByteArray(r.periode).leftJustified(2, ' ', true) + QByteArray(r.dagboek).leftJustified(2, ' ', true)
                   + QByteArray(r.boekstuk).leftJustified(8, ' ', true) + QByteArray(r.datum).leftJustified(8, ' ', true)
                   + QByteArray("LID00042") + QByteArray(r.omschrijving).leftJustified(30, ' ', true)
                   + QByteArray(r.bedrag).rightJustified(12, ' ', true) + QByteArray(r.dc).leftJustified(1, ' ', true)
                   + QByteArray(r.relatie).leftJustified(8, ' ', true);
    return b;
}

inline QByteArray VvbBestand(std::initializer_list<VvbRecord> records)
{
    QByteArray b;
    for (const VvbRecord& r : records)
        b += VvbRecordBytes(r);
    return b;
}

// The file of the examples: C 10,00, C 25,50 and D 5,00 with the document numbers 12, 0 and
// A12, the last in period 4 on another date.
inline QByteArray DrieMutaties()
{
    return VvbBestand({{.boekstuk = "12", .bedrag = "10,00", .dc = "C", .relatie = "  00042 "},
                       {.boekstuk = "0", .omschrijving = "Collecte jeugdwerk", .bedrag = "25,50", .dc = "C", .relatie = "7"},
                       {.periode = " 4", .boekstuk = "A12", .datum = "20120410", .omschrijving = "Terugbetaling",
                        .bedrag = "-5,00", .dc = "D", .relatie = ""}});
}

class VvbTest : public ::testing::Test {
protected:
    TestAdministratie t;
    Session& s = t.session;

    VvbTest()
    {
        s.RootPad = t.root();
        s.PositiesBoeknr = 3;
        s.HuidigBoekjaar = QStringLiteral("2012");
        s.koppeling.TiskelKoppeling = true;
    }
    // Whatever a test posted, refused or undid: the ledger and the relations kept in step.
    void TearDown() override
    {
        EXPECT_TRUE(t.ui.allShown());
        controleerBoeken();
    }
    // Since the books were taken: the balances moved with the mutations and the relations with
    // their open items, and what was posted balances as a whole: each record stands under its
    // own document number and their net in one line under the last one's.
    void controleerBoeken()
    {
        if (!voor)
            return;
        ExpectSaldiGelijkAanMutaties(s.database(), voor->grootboek);
        ExpectMutatiesInEvenwicht(s.database(), voor->laatsteMutatie);
        ExpectRelatieSaldiVolgenOpenPosten(s.database(), voor->relaties);
    }
    void neemBoeken() { voor = LeesBoekenstand(s.database()); }

    void vul(std::function<void(Administratie&)> extra = {})
    {
        Administratie a(s);
        a.instellingen({.positiesBoeknr = 3});
        a.rekening(QStringLiteral("1100"), QStringLiteral("Bank"),
                   {.mutatieDatum = QStringLiteral("20120101"), .lopendD = euro(200), .lopendC = euro(100)})
            .rekening(QStringLiteral("8100"), QStringLiteral("Vrijwillige bijdragen"),
                      {.soort = 1, .mutatieDatum = QStringLiteral("20120101")})
            .rekening(QStringLiteral("8***"), QStringLiteral("Bijdragen totaal"))
            .dagboek(1, QStringLiteral("Memoriaal"))
            .dagboek(2, QStringLiteral("Bank"), {.reknr = QStringLiteral("1100"), .boekstukNr = QStringLiteral("041"),
                                                 .boekingsDatum = QStringLiteral("20120228"), .periode = QStringLiteral("2")})
            .dagboek(8, QStringLiteral("Bijdragen"), {.reknr = QStringLiteral("8100"), .boekstukNr = QStringLiteral("007"),
                                                      .boekingsDatum = QStringLiteral("20120115"), .periode = QStringLiteral("1")})
            .dagboek(9, QStringLiteral("Opgeheven"), {.reknr = QStringLiteral("7777")});
        if (extra)
            extra(a);
        a.klaar();
        neemBoeken();
    }

    QString bestand(const QByteArray& inhoud, const QString& naam = QStringLiteral("ultimut.dat"))
    {
        const QString pad = t.root() + naam;
        schrijfBestand(pad, inhoud);
        return pad;
    }

    db::Value waarde(const QString& q, const std::vector<db::Value>& p = {})
    {
        auto r = s.database().query(q, p);
        return r.next() ? r.value(0) : db::Value();
    }
    // Every mutation, one line each: account|period|journal|number|date|description|D/C|amount|
    // relation|kind|printed.
    QStringList mutaties()
    {
        QStringList l;
        auto q = s.database().query(QStringLiteral(
            "SELECT GrootboekReknr, Periode, DagboekKode, BoekstukNr, BoekingsDatum, Omschrijving, DCKode, Bedrag, "
            "RelatieNr, Relsoort, RecordPrinted FROM GrootboekMutaties ORDER BY rowid"));
        while (q.next()) {
            QStringList r;
            for (int c = 0; c < q.columnCount(); ++c)
                r << (c == 7 ? q.value(c).toCurrency().toPlainString() : q.value(c).toString());
            l << r.join(u'|');
        }
        return l;
    }
    QString dump() { return dumpDatabase(s.database()); }
    std::optional<Boekenstand> voor; // the books as filled
};

} // namespace tv::test
